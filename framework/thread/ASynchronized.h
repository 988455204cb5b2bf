#pragma once

class ALock;

// Holds an ALock for the lifetime of a scope: locks it on construction, unlocks it on destruction.
class ASynchronized {
public:
    explicit ASynchronized(ALock& lock);
    virtual ~ASynchronized();
    ASynchronized(const ASynchronized&) = delete;
    ASynchronized& operator=(const ASynchronized&) = delete;

private:
    ALock& held;
};
