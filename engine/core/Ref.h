#pragma once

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
    Ref* autorelease();      // one release is deferred to the next drain of the pool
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

// Constructs T, runs init(args...), and returns it autoreleased, or null when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args)
{
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
