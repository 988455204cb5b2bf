/*
 * Follows reference counts through the autorelease pool, the scene tree and retained slots,
 * watching for the moment an object is destroyed. A new object's single reference belongs to the
 * pool, which gives it up when step() ends a frame; whatever is to live longer needs another
 * holder by then. Destruction shows through a flag that the test owns.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Sets a flag when it dies; may autorelease another object from its destructor.
class Mortal : public Node {
public:
    static Mortal* create(bool* died)
    {
        Mortal* m = new Mortal();
        m->init();
        m->died = died;
        m->autorelease();
        return m;
    }
    ~Mortal() override
    {
        if (died)
            *died = true;
        if (heir)
            heir->autorelease();
    }
    // Borrowed from the test and written by the destructor, so the flag must outlive the object.
    bool* died = nullptr;
    // Not retained here: the destructor passes on a reference that someone else has already taken.
    Ref* heir = nullptr;
};

using RefLifetime = EngineFixture;

} // namespace

TEST_F(RefLifetime, CreatedObjectsDieAtFrameEndUnlessRetained)
{
    bool dropped = false, kept = false;
    Mortal* droppedNode = Mortal::create(&dropped);
    Mortal* keptNode = Mortal::create(&kept);
    keptNode->retain();
    EXPECT_EQ(droppedNode->getReferenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::shared().contains(droppedNode));

    step();
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(kept);
    EXPECT_EQ(keptNode->getReferenceCount(), 1u);
    keptNode->release();
    EXPECT_TRUE(kept);
}

TEST_F(RefLifetime, ParentsHoldTheirChildren)
{
    bool parentDied = false, childDied = false;
    Scene* scene = runNewScene();
    Mortal* parent = Mortal::create(&parentDied);
    Mortal* child = Mortal::create(&childDied);
    parent->addChild(child);
    scene->addChild(parent);
    step();
    EXPECT_FALSE(parentDied);
    EXPECT_FALSE(childDied);
    // The pool's reference went with the frame, leaving the parent's as the sole one. Removing the
    // parent therefore destroys both nodes at once, without another step.
    EXPECT_EQ(child->getReferenceCount(), 1u);

    parent->removeFromParent();
    EXPECT_TRUE(parentDied);
    EXPECT_TRUE(childDied) << "the parent's release of its children";
}

TEST_F(RefLifetime, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain)
{
    bool first = false, second = false;
    Mortal* inner = Mortal::create(&second);
    inner->retain();
    step();  // only the test's reference is left
    Mortal* outer = Mortal::create(&first);
    outer->heir = inner;  // hands that reference to the pool from outer's destructor, during the drain
    step();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second) << "waits for the next drain";
    EXPECT_EQ(AutoreleasePool::shared().size(), 1u);
    step();
    EXPECT_TRUE(second);
}

TEST_F(RefLifetime, AssignRetainedReleasesTheOldValue)
{
    bool a = false, b = false;
    Ref* slot = nullptr;
    Mortal* first = Mortal::create(&a);
    Mortal* second = Mortal::create(&b);
    assignRetained(slot, static_cast<Ref*>(first));
    assignRetained(slot, static_cast<Ref*>(first));  // the same again changes nothing
    // One reference is the pool's and one is the slot's. Had the repeated assignment retained
    // again, this would be 3.
    EXPECT_EQ(first->getReferenceCount(), 2u);
    assignRetained(slot, static_cast<Ref*>(second));
    EXPECT_EQ(first->getReferenceCount(), 1u);
    // Drains the pool's reference to each node. That was the last one for first, while second is
    // still held by the slot.
    step();
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    releaseAndClear(slot);
    EXPECT_TRUE(b);
    EXPECT_EQ(slot, nullptr);
}
