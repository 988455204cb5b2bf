/*
 * Draws a rectangular frame out of four coloured bars and can read the framed box back from them.
 * create makes the bars, place sizes and positions them, and boxInside undoes place's sums, so the
 * two have to change together.
 */
#include "platform/shell/keyboard/RingOutline.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"

namespace shell {

const engine::ColorRGBA8 RingOutline::kColour(255, 214, 96, 255);

engine::Node* RingOutline::create()
{
    engine::Node* outline = engine::Node::create();
    for (int side = 0; side < 4; ++side)
        outline->addChild(engine::LayerColor::create(kColour, 1, 1));
    return outline;
}

void RingOutline::place(engine::Node* outline, const engine::Rect& box)
{
    const float left = box.getMinX() - kGap - kWidth;
    const float bottom = box.getMinY() - kGap - kWidth;
    const float width = box.size.width + 2 * (kGap + kWidth);
    const float height = box.size.height + 2 * (kGap + kWidth);
    // The order is bottom, top, left, right, and boxInside counts on bottom at 0 and left at 2. A
    // box at (100, 50) of 80 by 40 gives left 91, bottom 41, width 98 and height 58, with the top
    // bar at y 93, 3 above the box.
    const engine::Rect sides[] = {{left, bottom, width, kWidth},
                                  {left, bottom + height - kWidth, width, kWidth},
                                  {left, bottom, kWidth, height},
                                  {left + width - kWidth, bottom, kWidth, height}};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* bar = static_cast<engine::LayerColor*>(outline->getChildren()[i]);
        bar->changeWidthAndHeight(sides[i].size.width, sides[i].size.height);
        bar->setPosition(sides[i].origin);
    }
}

engine::Rect RingOutline::boxInside(const engine::Node* outline)
{
    const engine::Node* bottom = outline->getChildren()[0];
    const engine::Node* left = outline->getChildren()[2];
    const float x = bottom->getPosition().x + kWidth + kGap;
    const float y = bottom->getPosition().y + kWidth + kGap;
    return engine::Rect(outline->getPosition().x + x, outline->getPosition().y + y,
                        bottom->getContentSize().width - 2 * (kWidth + kGap),
                        left->getContentSize().height - 2 * (kWidth + kGap));
}

} // namespace shell
