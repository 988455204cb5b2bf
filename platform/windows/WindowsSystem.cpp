// The Windows calls behind WindowsSystem.h.

#include "platform/windows/WindowsSystem.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/NativeFiles.h"
#include "engine/resources/WideText.h"
#include "platform/shell/WebLink.h"

namespace windows {

namespace {

// A missing handle is null and a failed query gives INVALID_HANDLE_VALUE; a file, pipe or console
// counts as somewhere.
bool goesSomewhere(DWORD handle)
{
    const HANDLE standard = GetStdHandle(handle);
    return standard != nullptr && standard != INVALID_HANDLE_VALUE && GetFileType(standard) != FILE_TYPE_UNKNOWN;
}

// ShellExecuteW answers a number above 32 when it opened the thing.
bool shellOpen(const std::wstring& target, const std::string& what)
{
    const auto answer = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (answer > 32)
        return true;
    engine::log("could not open %s: Windows found no program to show it (%d)", what.c_str(), static_cast<int>(answer));
    return false;
}

} // namespace

std::vector<std::string> utf8Arguments()
{
    int count = 0;
    LPWSTR* const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // Index 0 is the program's name. If the command line could not be split, wide is null and the
    // list stays empty.
    for (int i = 1; wide && i < count; ++i)
        arguments.push_back(engine::narrowFromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

void useStartingConsole()
{
    // Both streams are judged before attaching, and only those that go nowhere are reopened: with
    // output redirected to a file and no error stream, stdout keeps the file and stderr gets the
    // console.
    const bool out = goesSomewhere(STD_OUTPUT_HANDLE), err = goesSomewhere(STD_ERROR_HANDLE);
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!out)
        std::freopen("CONOUT$", "w", stdout);
    if (!err)
        std::freopen("CONOUT$", "w", stderr);
}

std::string dataDirectory()
{
    PWSTR folder = nullptr;
    std::string directory;
    // KF_FLAG_CREATE concerns the roaming folder; the Quibo folder inside it is only named here,
    // not made. The closing slash lets a file name be added directly.
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder)))
        directory = engine::native::utf8Of(std::filesystem::path(folder) / L"Quibo") + "/";
    // The buffer has to be freed whether or not the call succeeded; null is accepted.
    CoTaskMemFree(folder);
    return directory;
}

bool displaysJapanese()
{
    // Only the primary language is compared, without the region: 0x0411 reduces to 0x11,
    // LANG_JAPANESE.
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
}

bool openLink(const std::string& link)
{
    // ShellExecuteW would also open folders or start programs, so the link is checked before it
    // gets there.
    if (!shell::isWebLink(link)) {
        engine::log("not opening \"%.80s\": only http and https links are opened", link.c_str());
        return false;
    }
    return shellOpen(engine::wideFromNarrow(link), link);
}

bool openInstalledFile(const std::string& file)
{
    std::error_code error;
    // The path is made absolute so that the shell's answer does not depend on how it resolves
    // relative names.
    std::filesystem::path page = std::filesystem::absolute(engine::native::pathOf(file), error);
    if (error || !std::filesystem::is_regular_file(page, error)) {
        engine::log("cannot open the page %s: it is not installed", file.c_str());
        return false;
    }
    // make_preferred turns '/' into '\', the separator Windows itself uses.
    return shellOpen(page.make_preferred().wstring(), file);
}

} // namespace windows
