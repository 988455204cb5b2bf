// The system clipboard through SDL.

#include "platform/shell/SdlClipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace shell {

bool copyToSdlClipboard(const std::string& text)
{
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::log("cannot copy to the clipboard: %s", SDL_GetError());
        return false;
    }
    return true;
}

} // namespace shell
