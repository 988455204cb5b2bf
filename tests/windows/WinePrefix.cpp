// Wine prefixes and the Windows build's files, for the tests of the Windows game.

#include "tests/windows/WinePrefix.h"

#include <filesystem>

namespace windowstest {

std::string wineProgram()
{
    return "/usr/lib/wine/wine64";
}

std::string windowsBuild()
{
    return QUIBO_WINDOWS_BUILD;
}

std::string zipPackage()
{
    return windowsBuild() + "/quibo-" QUIBO_VERSION "-windows-x64.zip";
}

std::string setupProgram()
{
    return windowsBuild() + "/quibo-" QUIBO_VERSION "-setup.exe";
}

std::string missingTools()
{
    std::error_code error;
    if (!std::filesystem::exists(wineProgram(), error))
        return wineProgram() + " is missing: install wine64 (./run test does)";
    if (desktoptest::findOnPath("Xvfb").empty())
        return "Xvfb is missing: install xvfb";
    for (const std::string& file : {zipPackage(), setupProgram()}) {
        if (!std::filesystem::exists(file, error))
            return file + " is missing: the windows-setup test builds it (tools/windows/build)";
    }
    return {};
}

WinePrefix::WinePrefix() = default;

WinePrefix::~WinePrefix()
{
    const std::string server = std::filesystem::path(wineProgram()).parent_path() / "wineserver";
    desktoptest::runProcess(server, {"-k"}, dir.path(), {"WINEPREFIX=" + dir.file("prefix")}, 60);
}

desktoptest::ProcessResult WinePrefix::run(const std::string& program, const std::vector<std::string>& arguments,
                                           const std::string& workDir) const
{
    std::vector<std::string> all = {program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // The first run makes the prefix, which takes a while; the limit is a safety net. Wine reads the
    // program's Linux path in the locale's encoding: UTF-8, for names in any script.
    return desktoptest::runProcess(wineProgram(), all, workDir,
                                   {"WINEPREFIX=" + dir.file("prefix"), "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml=",
                                    "DISPLAY=" + display.name(), "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                                    "SDL_AUDIODRIVER=dummy"},   // a virtual display has no sound card
                                   600);
}

std::string WinePrefix::driveC(const std::string& relative) const
{
    return dir.file("prefix/drive_c/" + relative + "/");
}

std::string WinePrefix::userFolder() const
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(driveC("users"), error)) {
        if (entry.is_directory() && entry.path().filename() != "Public")
            return entry.path().string() + "/";
    }
    return {};
}

} // namespace windowstest
