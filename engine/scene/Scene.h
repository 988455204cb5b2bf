#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows: the size of the window, placed by its lower left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // A transition scene answers true; the director uses it to hand over between two scenes.
    virtual bool isTransition() const { return false; }
};

} // namespace engine
