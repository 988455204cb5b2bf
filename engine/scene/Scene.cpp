#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create()
{
    return createAutoreleased<Scene>();
}

bool Scene::init()
{
    if (!Node::init())
        return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
