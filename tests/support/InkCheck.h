#pragma once

// Whether a label's text is drawn whole: the renderer keeps a pixel clear round the ink inside the
// label's box, so ink on the box's outermost rows or columns is a glyph cut by the box.

#include <string>

#include "engine/resources/FontRenderer.h"

namespace engine {
class Label;
}

namespace testsupport {

// The sides of the text's box where ink touches the edge ("left", "bottom", ...), comma-separated;
// empty when the text is whole.
std::string cutSides(const engine::RenderedText& text);
// The label's text as the renderer draws it now, at the scale it was last drawn for.
engine::RenderedText renderedText(const engine::Label& label);

} // namespace testsupport
