/*
 * Supplies the default trap behaviour, which restarts and catches no touch, and casts between a
 * trap's two sides.
 */
#include "game/trap/MyTrapProtocol.h"

#include "engine/scene/Node.h"

void MyTrapProtocol::initailize()
{
    pauseAction();
    restoreAction();
}

bool MyTrapProtocol::collide(const engine::Point&)
{
    return false;
}

engine::Node* MyTrapProtocol::toNode(MyTrapProtocol* trap)
{
    // The two classes are unrelated, so static_cast would not compile; null gives null.
    return dynamic_cast<engine::Node*>(trap);
}

MyTrapProtocol* MyTrapProtocol::fromNode(engine::Node* node)
{
    return dynamic_cast<MyTrapProtocol*>(node);
}
