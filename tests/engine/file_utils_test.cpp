#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/resources/FileUtils.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Sets environment variables for one test and restores them afterwards.
class ScopedEnvironment {
public:
    void set(const char* name, const char* value)
    {
        if (!saved.count(name)) {
            const char* old = std::getenv(name);
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved;
};

} // namespace

TEST(FileUtilsPaths, WritableDirectoryDefaultsFollowTheEnvironment)
{
    struct Case {
        const char *dataDir, *xdg, *home, *expected;
    };
    const Case cases[] = {
        {"/data/q", "/xdg", "/home/u", "/data/q/"},
        {nullptr, "/xdg/", "/home/u", "/xdg/quibo/"},
        {nullptr, "", "/home/u", "/home/u/.local/share/quibo/"},
        {"", nullptr, "/home/u/", "/home/u/.local/share/quibo/"},
    };
    ScopedEnvironment environment;
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        environment.set("QUIBO_DATA_DIR", c.dataDir);
        environment.set("XDG_DATA_HOME", c.xdg);
        environment.set("HOME", c.home);
        EXPECT_EQ(files->getWritablePath(), c.expected);
    }
    files->setWritablePath("/chosen");
    EXPECT_EQ(files->getWritablePath(), "/chosen/") << "a chosen directory wins, with a separator";
    files->setWritablePath("");
}

TEST(FileUtilsPaths, RelativeNamesAreAssetPaths)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string before = files->getAssetRoot();
    files->setAssetRoot("/assets");
    EXPECT_EQ(files->getAssetRoot(), "/assets/");
    EXPECT_EQ(files->fullPathForFilename("image/a.png"), "/assets/image/a.png");
    EXPECT_EQ(files->fullPathForFilename("/abs/b.png"), "/abs/b.png");
    files->setAssetRoot(before);
}

TEST(FileUtilsFiles, WritesAtomicallyAndReadsBack)
{
    testsupport::TempDir dir;
    FileUtils* files = FileUtils::getInstance();
    const std::string path = dir.file("state.txt");
    ASSERT_TRUE(files->writeFileAtomically(path, std::string("one\0two", 7)));
    ASSERT_TRUE(files->writeFileAtomically(path, "second"));
    EXPECT_EQ(files->readText(path), std::optional<std::string>("second"));
    EXPECT_TRUE(files->isFileExist(path));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);

    EXPECT_FALSE(files->writeFileAtomically(dir.file("missing/x.txt"), "x"));
    EXPECT_FALSE(files->readFile(dir.file("missing.bin")).has_value());
    EXPECT_FALSE(files->isFileExist(dir.path())) << "a directory is not a file";
}
