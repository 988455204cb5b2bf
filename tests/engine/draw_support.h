#pragma once

// Shared pieces of the draw_ tests: the booted engine with a running scene, captured log lines, and
// drawing one subtree into a render queue of its own.
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace drawtest {

// Writes bytes into a file (a test's own image, say) and answers its path.
inline std::string writeBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Collects what the engine logs while it lives.
class LogCapture {
public:
    LogCapture()
    {
        lines().clear();
        engine::setLogSink([](const std::string& line) { lines().push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> captured;
        return captured;
    }
    std::size_t countContaining(const std::string& part) const
    {
        std::size_t n = 0;
        for (const std::string& line : lines())
            n += line.find(part) != std::string::npos;
        return n;
    }
};

class DrawTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = runNewScene();
    }

    // Draws one subtree (placed in world space by its parents) into a fresh queue.
    static engine::RenderQueue drawn(engine::Node* node)
    {
        engine::RenderQueue queue;
        const engine::AffineTransform parentToWorld =
            node->getParent() ? node->getParent()->nodeToWorldTransform() : engine::AffineTransform::IDENTITY;
        node->visit(queue, parentToWorld);
        return queue;
    }

    static std::size_t triangleCommands(const engine::RenderQueue& queue)
    {
        std::size_t n = 0;
        for (const engine::DrawCommand& command : queue.commands())
            n += command.kind == engine::DrawCommand::Kind::Triangles;
        return n;
    }

    engine::Scene* scene = nullptr;
};

} // namespace drawtest
