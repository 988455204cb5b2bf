#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Objects handed to autorelease() are released once when the pool drains: the director drains it at
// the end of every frame, tests may drain it themselves.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object);
    void drain();                       // objects autoreleased while draining wait for the next drain
    std::size_t size() const { return objects.size(); }
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects;
};

} // namespace engine
