#pragma once

#include <functional>
#include <utility>

namespace engine {

// Intrusive reference count shared by every scene-graph object.
// A new object starts with one reference owned by its creator; `create` functions hand it to the
// autorelease pool so the object dies at frame end unless someone retains it.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();          // deletes the object when the count reaches zero
    Ref* autorelease();      // one release is deferred to the next drain of the pool (AutoreleasePool.cpp)
    unsigned getReferenceCount() const { return referenceCount; }

protected:
    Ref() = default;

private:
    unsigned referenceCount = 1;
};

// Releases `slot`'s current object, retains `value` and stores it (either may be null).
template <class T>
void assignRetained(T*& slot, T* value)
{
    if (slot == value)
        return;
    if (value)
        value->retain();
    if (slot)
        slot->release();
    slot = value;
}

template <class T>
void releaseAndClear(T*& slot)
{
    if (slot)
        slot->release();
    slot = nullptr;
}

// Hands a newly built object to the autorelease pool once its initialisation succeeded; destroys it
// and answers null when it failed.
template <class T>
T* autoreleasedIfInitialised(T* object, bool initialised)
{
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Constructs T, runs init(args...), and returns it autoreleased, or null when init fails. A class
// whose constructor or init is not public names this function a friend.
template <class T, class... Args>
T* createAutoreleased(Args&&... args)
{
    T* const object = new T();
    return autoreleasedIfInitialised(object, object->init(std::forward<Args>(args)...));
}

// Constructs T, runs `initialise` on it with `args` (one of its init functions, &T::initWithFile, or a
// callable that takes the object first, to choose among overloads), and returns it autoreleased, or
// null when that fails. A class whose constructor is not public names this function a friend.
template <class T, class Init, class... Args>
T* createInitialised(Init&& initialise, Args&&... args)
{
    T* const object = new T();
    return autoreleasedIfInitialised(object, std::invoke(initialise, *object, std::forward<Args>(args)...));
}

} // namespace engine
