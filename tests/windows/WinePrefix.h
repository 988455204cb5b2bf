#pragma once

// A Wine prefix of a test's own, in which the test runs the Windows build's programs under a
// virtual X display, as a player on Windows would start them.

#include <string>
#include <vector>

#include "tests/desktop/quibo_process.h"
#include "tests/support/TempDir.h"

namespace windowstest {

// /usr/lib/wine/wine64, and the Windows build's folder (the packages and the game's folder in it).
std::string wineProgram();
std::string windowsBuild();
// The zip and the installer of the Windows build.
std::string zipPackage();
std::string setupProgram();
// What the toolchain of these tests lacks (Wine, Xvfb, the Windows build), in plain words; empty
// when all is there. The tests fail with it rather than skip.
std::string missingTools();

class WinePrefix {
public:
    WinePrefix();
    ~WinePrefix();   // ends the prefix's wineserver
    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;

    // Runs a program (a Linux path to a .exe) with its arguments, in `workDir` (a Linux path).
    desktoptest::ProcessResult run(const std::string& program, const std::vector<std::string>& arguments,
                                   const std::string& workDir) const;
    // The Linux path of a folder of the prefix's drive C: ("users/Public" → <prefix>/drive_c/users/Public/).
    std::string driveC(const std::string& relative) const;
    // The Linux path of the prefix user's folder (C:\users\<name>\).
    std::string userFolder() const;
    const std::string& problem() const { return display.problem(); }

private:
    testsupport::TempDir dir;
    desktoptest::VirtualDisplay display;
};

} // namespace windowstest
