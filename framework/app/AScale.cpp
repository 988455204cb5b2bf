/*
 * Stores and compares two scale factors exactly; NaN makes both equals and isValid answer false.
 */
#include "framework/app/AScale.h"

void AScale::setScale(float x, float y)
{
    scaleX = x;
    scaleY = y;
}

bool AScale::equals(const AScale& other) const
{
    return scaleX == other.scaleX && scaleY == other.scaleY;
}

bool AScale::isValid() const
{
    return scaleX > 0 && scaleY > 0;
}
