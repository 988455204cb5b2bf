#pragma once
// The system clipboard through SDL, for the hosts whose share is a copy (the desktop's, Windows').

#include <string>

namespace shell {

// Puts the text on the clipboard; false, with one log line, when the system refuses it.
bool copyToSdlClipboard(const std::string& text);

// The assets a windowed host shows of its own: the window's icon and the about page.
constexpr const char* kWindowIconAsset = "desktop/quibo.png";
constexpr const char* kAboutPageAsset = "desktop/about.html";

} // namespace shell
