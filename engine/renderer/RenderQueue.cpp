#include "engine/renderer/RenderQueue.h"

#include <cstring>

#include "engine/renderer/Texture2D.h"

namespace engine {

void RenderQueue::clear()
{
    vertexList.clear();
    indexList.clear();
    commandList.clear();
    quads = 0;
}

// Extends the last command when it draws with the same texture and blend mode, so consecutive
// quads of one texture become one renderer call.
DrawCommand& RenderQueue::commandFor(const Texture2D* texture, BlendMode blend)
{
    if (!commandList.empty()) {
        DrawCommand& last = commandList.back();
        if (last.kind == DrawCommand::Kind::Triangles && last.texture == texture && last.blend == blend)
            return last;
    }
    DrawCommand command;
    command.texture = texture;
    if (texture) {
        command.textureSerial = texture->getSerial();
        command.textureVersion = texture->getVersion();
    }
    command.blend = blend;
    command.firstIndex = static_cast<std::uint32_t>(indexList.size());
    commandList.push_back(command);
    return commandList.back();
}

void RenderQueue::addQuad(const Texture2D* texture, BlendMode blend, const Vertex corners[4])
{
    // The reference points into commandList and holds only until the next command is added.
    DrawCommand& command = commandFor(texture, blend);
    // Indices count from the start of the shared list: with 8 vertices stored, this quad adds 8,
    // 9, 10, 10, 9, 11.
    const int base = static_cast<int>(vertexList.size());
    vertexList.insert(vertexList.end(), corners, corners + 4);
    // top left, bottom left, top right; top right, bottom left, bottom right
    const int order[6] = {0, 1, 2, 2, 1, 3};
    for (const int k : order)
        indexList.push_back(base + k);
    command.indexCount += 6;
    ++quads;
}

void RenderQueue::addTriangles(const Texture2D* texture, BlendMode blend, const Vertex* vertices, std::size_t count)
{
    // Drops an incomplete last triangle: 7 vertices give 6, and 2 give 0. Returning before
    // commandFor keeps an empty command out of the list.
    const std::size_t whole = count - count % 3;
    if (!vertices || whole == 0)
        return;
    DrawCommand& command = commandFor(texture, blend);
    const int base = static_cast<int>(vertexList.size());
    vertexList.insert(vertexList.end(), vertices, vertices + whole);
    for (std::size_t k = 0; k < whole; ++k)
        indexList.push_back(base + static_cast<int>(k));
    command.indexCount += static_cast<std::uint32_t>(whole);
}

void RenderQueue::pushClip(const Rect& worldRect, bool inverted)
{
    DrawCommand command;
    command.kind = DrawCommand::Kind::PushClip;
    command.firstIndex = static_cast<std::uint32_t>(indexList.size());
    command.clip = worldRect;
    command.clipInverted = inverted;
    commandList.push_back(command);
}

void RenderQueue::popClip()
{
    DrawCommand command;
    command.kind = DrawCommand::Kind::PopClip;
    command.firstIndex = static_cast<std::uint32_t>(indexList.size());
    commandList.push_back(command);
}

void RenderQueue::addNodeRect(const Texture2D* texture, BlendMode blend, const AffineTransform& nodeToWorld,
                              const Size& size, const ColorRGBA8& color)
{
    const float w = size.width, h = size.height;
    const Point tl = nodeToWorld.apply(Point(0, h)), bl = nodeToWorld.apply(Point(0, 0));
    const Point tr = nodeToWorld.apply(Point(w, h)), br = nodeToWorld.apply(Point(w, 0));
    // World y grows upwards but v grows downwards, so the top corners take v = 0.
    const Vertex corners[4] = {
        {tl.x, tl.y, color, 0, 0},
        {bl.x, bl.y, color, 0, 1},
        {tr.x, tr.y, color, 1, 0},
        {br.x, br.y, color, 1, 1},
    };
    addQuad(texture, blend, corners);
}

std::size_t RenderQueue::matchingPop(std::size_t push) const
{
    int depth = 0;
    for (std::size_t i = push; i < commandList.size(); ++i) {
        if (commandList[i].kind == DrawCommand::Kind::PushClip)
            ++depth;
        else if (commandList[i].kind == DrawCommand::Kind::PopClip && --depth == 0)
            return i;
    }
    return commandList.size();
}

namespace {

// Vertices are compared as bytes: no padding may sit between their fields.
static_assert(sizeof(Vertex) == 4 * sizeof(float) + sizeof(ColorRGBA8), "Vertex has padding");

bool sameCommand(const DrawCommand& a, const DrawCommand& b)
{
    // The serial names the texture for the whole run, so a texture gone and another made at its
    // address are told apart; the pointer itself may be stale in an earlier frame's queue.
    return a.kind == b.kind && a.textureSerial == b.textureSerial && a.textureVersion == b.textureVersion &&
           a.blend == b.blend && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount &&
           a.clipInverted == b.clipInverted && a.clip.origin.x == b.clip.origin.x &&
           a.clip.origin.y == b.clip.origin.y && a.clip.size.width == b.clip.size.width &&
           a.clip.size.height == b.clip.size.height;
}

} // namespace

bool RenderQueue::drawsSameAs(const RenderQueue& other) const
{
    if (commandList.size() != other.commandList.size() || vertexList.size() != other.vertexList.size() ||
        indexList != other.indexList)
        return false;
    for (std::size_t i = 0; i < commandList.size(); ++i)
        if (!sameCommand(commandList[i], other.commandList[i]))
            return false;
    return vertexList.empty() ||
           std::memcmp(vertexList.data(), other.vertexList.data(), vertexList.size() * sizeof(Vertex)) == 0;
}

} // namespace engine
