/*
 * Turns a surface into PNG bytes in memory and hands them to FileUtils in one piece, so a failed
 * encoding never touches the target path. SDL_image writes through an SDL_RWops whose callbacks
 * work on a MemoryFile; encode() wires them up and takes the finished bytes, and savePngFile()
 * logs whichever half fails.
 */
#include "engine/resources/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

// A growing memory file for the encoder to write into.
struct MemoryFile {
    std::string bytes;
    std::size_t position = 0;
};

MemoryFile* memoryOf(SDL_RWops* rw)
{
    return static_cast<MemoryFile*>(rw->hidden.unknown.data1);
}

Sint64 memorySize(SDL_RWops* rw)
{
    return static_cast<Sint64>(memoryOf(rw)->bytes.size());
}

// Seeking past the end is allowed and leaves the size alone; the next write fills the gap with
// zeros. A target before the start gives -1 and keeps the position.
Sint64 memorySeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    MemoryFile* file = memoryOf(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(file->position)
                                                : static_cast<Sint64>(file->bytes.size());
    if (base + offset < 0)
        return -1;
    file->position = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(file->position);
}

size_t memoryRead(SDL_RWops*, void*, size_t, size_t)
{
    return 0;
}

size_t memoryWrite(SDL_RWops* rw, const void* data, size_t size, size_t count)
{
    MemoryFile* file = memoryOf(rw);
    const std::size_t length = size * count;
    // Grows only when the write passes the end, so a write after seeking back overwrites in place:
    // 4 bytes at position 8 of a 33-byte file leave it 33 long.
    if (file->bytes.size() < file->position + length)
        file->bytes.resize(file->position + length);
    std::memcpy(&file->bytes[file->position], data, length);
    file->position += length;
    return count;
}

int memoryClose(SDL_RWops* rw)
{
    // Frees the handle only; the bytes belong to the MemoryFile in encode(), which outlives the
    // close.
    SDL_FreeRW(rw);
    return 0;
}

bool encode(SDL_Surface* surface, std::string& png)
{
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return false;
    MemoryFile file;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &file;
    rw->size = memorySize;
    rw->seek = memorySeek;
    rw->read = memoryRead;
    rw->write = memoryWrite;
    rw->close = memoryClose;
    // The 1 makes SDL_image close rw, so it must not be used or freed after this line.
    const bool encoded = IMG_SavePNG_RW(surface, rw, 1) == 0;
    png = std::move(file.bytes);
    return encoded && !png.empty();
}

} // namespace

bool savePngFile(SDL_Surface* surface, const std::string& path)
{
    std::string png;
    if (!surface || !encode(surface, png)) {
        log("cannot encode the image for %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    std::string error;
    if (!FileUtils::writeFileCompletely(path, png, error)) {
        log("cannot write %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace engine
