#pragma once

#include "engine/core/Geometry.h"

// Small geometry helpers shared by the whole framework.
namespace A {

// True when the width or the height is 0 or below.
bool isInvalidSize(const engine::Size& size);

// Sets `center` to the middle of `rect` and answers true; answers false and leaves `center` alone when
// the rectangle's size is invalid.
bool getCenterPointInRect(const engine::Rect& rect, engine::Point& center);

} // namespace A
