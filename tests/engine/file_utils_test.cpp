/*
 * Checks which directory the engine writes to, how relative names are resolved, and what reads and
 * writes do with missing, existing and non-regular paths. The writable path, the asset root and
 * the application's identity are shared by the whole process, so a test that changes one puts it
 * back or clears it before it ends. An empty writable path clears the chosen one, after which the
 * directory follows the environment again. Changes to the environment go through a scoped helper
 * that undoes them, and the file tests work in temporary directories.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/AppIdentity.h"
#include "engine/resources/FileUtils.h"
#include "support/NamedPipe.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Sets environment variables for one test and restores them afterwards.
class ScopedEnvironment {
public:
    // A null value removes the variable, which is not the same as setting it to "".
    void set(const char* name, const char* value)
    {
        // Only the first change of a name saves its value; a later one would save what the test
        // itself had set.
        if (!saved.count(name)) {
            const char* old = std::getenv(name);
            // The text is copied at once, since the pointer from getenv may not survive the next
            // setenv. An empty optional records that the variable was not set.
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Runs as well when a failed ASSERT leaves the test early. Names that were unset before are
    // removed again, not left empty.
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

// The defaults are the application's, by the name it gave the engine, or the engine's own before it did.
TEST(FileUtilsPaths, WritableDirectoryDefaultsFollowTheEnvironmentAndTheApplicationsName)
{
    struct Case {
        const char* application;   // null: none named
        const char *dataDir, *xdg, *home, *expected;
    };
    // The application's own variable wins and is used as it stands; then comes XDG_DATA_HOME and
    // last HOME, both with the name appended. Unset and empty count alike, and a slash already
    // there is not doubled: "/xdg/" gives "/xdg/quibo/".
    const Case cases[] = {
        {"quibo", "/data/q", "/xdg", "/home/u", "/data/q/"},
        {"quibo", nullptr, "/xdg/", "/home/u", "/xdg/quibo/"},
        {"quibo", nullptr, "", "/home/u", "/home/u/.local/share/quibo/"},
        {"quibo", "", nullptr, "/home/u/", "/home/u/.local/share/quibo/"},
        {"heist", "/data/h", "/xdg", "/home/u", "/data/h/"},
        {"heist", nullptr, "/xdg", "/home/u", "/xdg/heist/"},
        {nullptr, nullptr, nullptr, "/home/u", "/home/u/.local/share/app/"},
        // Only an absolute XDG_DATA_HOME counts; a relative one is ignored, as the base directory
        // rules say.
        {"quibo", nullptr, "xdg", "/home/u", "/home/u/.local/share/quibo/"},
        {"quibo", nullptr, "./share", "/home/u", "/home/u/.local/share/quibo/"},
    };
    const AppIdentity before = AppIdentity::current();
    ScopedEnvironment environment;
    FileUtils* files = FileUtils::getInstance();
    // A chosen directory would override every row of the table.
    files->setWritablePath("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        AppIdentity named;
        if (c.application) {
            named.name = c.application;
            // Comparing with a std::string compares the text; two char pointers would compare
            // addresses.
            named.environmentPrefix = c.application == std::string("quibo") ? "QUIBO" : "HEIST";
        }
        AppIdentity::set(named);
        // Clears the variable under each name in the table, so a value from the shell or an
        // earlier row cannot linger. This has to come before the row's own value is set.
        for (const char* prefix : {"QUIBO", "HEIST", "APP"})
            environment.set((std::string(prefix) + "_DATA_DIR").c_str(), nullptr);
        environment.set(named.variable("DATA_DIR").c_str(), c.dataDir);
        environment.set("XDG_DATA_HOME", c.xdg);
        environment.set("HOME", c.home);
        EXPECT_EQ(files->getWritablePath(), c.expected);
    }
    AppIdentity::set(before);
    // XDG_DATA_HOME and HOME are still set from the last row, so the choice really has something
    // to override.
    files->setWritablePath("/chosen");
    EXPECT_EQ(files->getWritablePath(), "/chosen/") << "a chosen directory wins, with a separator";
    files->setWritablePath("");
}

// A relative directory would be an asset path to the reads and the working directory to the writes:
// it is taken against the working directory, chosen or from the environment.
TEST(FileUtilsPaths, RelativeWritableDirectoriesBecomeAbsolute)
{
    ScopedEnvironment environment;
    FileUtils* files = FileUtils::getInstance();
    const std::string cwd = std::filesystem::current_path().string() + "/";
    files->setWritablePath("dd");
    EXPECT_EQ(files->getWritablePath(), cwd + "dd/");
    files->setWritablePath("");
    const std::string dataDir = AppIdentity::current().variable("DATA_DIR");
    // The dots are resolved in the name itself: "dd" is not created here, and the result is still
    // "ee/" under the working directory.
    environment.set(dataDir.c_str(), "./dd/../ee");
    EXPECT_EQ(files->getWritablePath(), cwd + "ee/");
    environment.set(dataDir.c_str(), nullptr);
    environment.set("XDG_DATA_HOME", nullptr);
    environment.set("HOME", nullptr);
    // With all three variables gone, the working directory is the last resort.
    EXPECT_EQ(files->getWritablePath(), cwd);
}

TEST(FileUtilsPaths, RelativeNamesAreAssetPaths)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string before = files->getAssetRoot();
    files->setAssetRoot("/assets");
    EXPECT_EQ(files->getAssetRoot(), "/assets/");
    EXPECT_EQ(files->fullPathForFilename("image/a.png"), "/assets/image/a.png");
    EXPECT_EQ(files->fullPathForFilename("/abs/b.png"), "/abs/b.png");
    // Later tests in this process would otherwise look for their assets under "/assets".
    files->setAssetRoot(before);
}

TEST(FileUtilsFiles, WritesAtomicallyAndReadsBack)
{
    testsupport::TempDir dir;
    FileUtils* files = FileUtils::getInstance();
    const std::string path = dir.file("state.txt");
    // The length is given because the text holds a zero byte: 3 + 1 + 3 = 7. Without it the string
    // would end after "one".
    ASSERT_TRUE(files->writeFileAtomically(path, std::string("one\0two", 7)));
    ASSERT_TRUE(files->writeFileAtomically(path, "second"));
    EXPECT_EQ(files->readText(path), std::optional<std::string>("second"));
    EXPECT_TRUE(files->isFileExist(path));
    // One entry after two writes: the second replaced the first, and no temporary file stays
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);

    // The parent folder does not exist, and the write fails instead of creating it.
    EXPECT_FALSE(files->writeFileAtomically(dir.file("missing/x.txt"), "x"));
    EXPECT_FALSE(files->readFile(dir.file("missing.bin")).has_value());
    EXPECT_FALSE(files->isFileExist(dir.path())) << "a directory is not a file";
}

// Neither a directory nor a named pipe is read: the one threw out of the reader, the other waited
// for a writer for ever. Nor is either replaced by a write.
TEST(FileUtilsFiles, OnlyRegularFilesAreReadOrReplaced)
{
    testsupport::TempDir dir;
    FileUtils* files = FileUtils::getInstance();
    const std::string pipe = dir.file("pipe");
    ASSERT_TRUE(testsupport::makeNamedPipe(pipe));
    std::filesystem::create_directory(dir.file("folder"));
    for (const std::string& path : {pipe, dir.file("folder")}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(FileUtils::isNonRegularFile(path));
        // Starts as true, so the check below passes only if the reads ran to their end and found
        // nothing.
        bool readSomething = true;
        // Opening a pipe for reading normally blocks until a writer appears, so the reads run
        // inside a helper that can tell if they hang.
        EXPECT_TRUE(testsupport::finishesWithoutWaitingOn(pipe, [&] {
            readSomething = files->readFile(path).has_value() || files->readText(path).has_value();
        }));
        EXPECT_FALSE(readSomething);
        EXPECT_FALSE(files->writeFileAtomically(path, "x"));
        EXPECT_TRUE(FileUtils::isNonRegularFile(path)) << "still there";
    }
    // A missing path does not count as non-regular, since a first write has to be able to create
    // its file.
    EXPECT_FALSE(FileUtils::isNonRegularFile(dir.file("missing")));
}
