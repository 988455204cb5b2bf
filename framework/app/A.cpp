/*
 * Checks sizes and finds rectangle centres: origin (10, 20) with size 100 by 40 gives (60, 40).
 */
#include "framework/app/A.h"

namespace A {

bool isInvalidSize(const engine::Size& size)
{
    return size.width <= 0 || size.height <= 0;
}

bool getCenterPointInRect(const engine::Rect& rect, engine::Point& center)
{
    if (isInvalidSize(rect.size))
        return false;
    center = engine::Point(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
    return true;
}

} // namespace A
