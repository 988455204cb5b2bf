#pragma once

#include <string>

namespace web {

// What the page around the game does for it, in the browser's own terms.

// Offers a text to the browser's share sheet. False where there is none.
bool openShareSheet(const std::string& text);

// Copies a text to the clipboard. False where the page has no clipboard to write to.
bool copyToClipboard(const std::string& text);

// Opens a link in a new tab.
bool openInNewTab(const std::string& link);

// True when the program runs under node rather than in a page (the tests' runs without video).
bool runsUnderNode();

// Tells the page the game's first frame (the logo) is drawn and presented: the assets past the logo
// are fetched only now, so that the first frame does not share the machine with them.
void reportFirstFrameShown();

// True once the assets past the logo are in the file system (under node: from the start).
bool laterAssetsReady();

// Tells the page the run is over (the player left through the exit question), with its status.
void reportRunEnded(int status);

} // namespace web
