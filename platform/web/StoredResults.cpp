// What the page's saves (saves.js) ask of the game when another tab stored results: the stored copy
// of r.dat merged into this tab's, room by room, by the game's rule for the better result.

#include <emscripten.h>

#include "game/result/MyResultManager.h"

namespace {

// Where saves.js puts the stored copy before it asks for the merge.
constexpr const char* kStoredCopy = "/tmp/quibo-stored-r.dat";

} // namespace

// The number of rooms that changed here, or -1 when the stored copy cannot be read.
extern "C" EMSCRIPTEN_KEEPALIVE int quibo_merge_stored_results()
{
    return MyResultManager::sharedManager()->mergeFrom(kStoredCopy);
}

