/*
 * Creates autoreleased scenes and initialises them to cover the window.
 */
#include "engine/scene/Scene.h"

namespace engine {

Scene* Scene::create()
{
    return createAutoreleased<Scene>();
}

bool Scene::init()
{
    return initCoveringTheWindow();
}

} // namespace engine
