#pragma once

#include <cstddef>
#include <string>

namespace engine {
class SdlBackend;
}

// Where a contender draws: one SDL renderer of the engine's backend, named for the table. A peer
// library with a renderer of its own (SFML, ...) may ignore the backend and draw on its own surface.
struct BenchTarget {
    std::string label;              // "software, offscreen", "opengl (llvmpipe), window", ...
    engine::SdlBackend* backend;    // owned by the director
};

// One way of drawing N moving sprites. The driver interleaves the frames of all contenders on one
// target and takes the median frame time of each.
class Contender {
public:
    virtual ~Contender() = default;
    virtual std::string name() const = 0;
    // False when this contender cannot run on the target (the row is left out).
    virtual bool setUp(const BenchTarget& target, std::size_t sprites) = 0;
    // Moves the sprites one step and draws and presents one frame.
    virtual void frame() = 0;
    // Renderer calls of the last frame.
    virtual unsigned drawCalls() const = 0;
    virtual void tearDown() = 0;
};
