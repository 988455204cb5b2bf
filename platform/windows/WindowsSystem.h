#pragma once

// What the Windows game asks of Windows itself: its command line in UTF-8, the console it was
// started from, the folder for its results and settings, the display language, and the shell that
// opens links and pages.

#include <string>
#include <vector>

namespace windows {

// The arguments after the program's name, from the wide command line, in UTF-8 (main's argv is in
// the ANSI code page, which cannot hold every name).
std::vector<std::string> utf8Arguments();

// Sends standard output and error to the console the program was started from, when there is one
// and they go nowhere else (a program of the Windows subsystem gets no console of its own).
void useStartingConsole();

// %APPDATA%\Quibo\ (the roaming application data folder, from the known-folder API), with '/'
// between the names; empty when Windows does not say where that is.
std::string dataDirectory();

// True when the player's Windows is shown in Japanese (its display language), which the game's
// texts then follow unless --lang says otherwise.
bool displaysJapanese();

// Opens a web link (http or https only, see isWebLink) in the player's browser.
bool openLink(const std::string& link);
// Opens a file that comes with the game (the about page) with the program Windows has for it.
bool openInstalledFile(const std::string& file);

} // namespace windows
