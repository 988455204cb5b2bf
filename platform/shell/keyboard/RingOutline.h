#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace shell {

// The outline the desktop draws around what Enter presses (the focus ring, a dialog's highlighted
// button): four bars a little outside the box, in one colour that stands out on every screen.
struct RingOutline {
    static constexpr float kWidth = 6;
    static constexpr float kGap = 3;   // between the box and the bars
    static const engine::ColorRGBA8 kColour;

    // A node of four bars, autoreleased; place() puts them around a box.
    static engine::Node* create();
    static void place(engine::Node* outline, const engine::Rect& box);
    // The box the outline's bars are drawn around, read back from the bars (what the player sees).
    static engine::Rect boxInside(const engine::Node* outline);
};

} // namespace shell
