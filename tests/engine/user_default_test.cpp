#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/core/Log.h"

#include "engine/app/UserDefault.h"
#include "engine/resources/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/ForkedWriters.h"

using namespace engine;

namespace {

class StoredSettings : public EngineFixture {
protected:
    std::string settingsFile() const { return writablePath() + UserDefault::kFileName; }
    void writeSettingsFile(const std::string& text) const
    {
        // Binary mode keeps line ends and odd bytes exactly as the test wrote them.
        std::ofstream out(settingsFile(), std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
};

} // namespace

TEST_F(StoredSettings, ValuesSurviveARestart)
{
    UserDefault* settings = UserDefault::getInstance();
    EXPECT_FLOAT_EQ(settings->getFloatForKey("bgm", 0.5f), 0.5f);
    settings->setFloatForKey("bgm", 0.25f);
    settings->setFloatForKey("se", 1.0f / 3);
    settings->setFloatForKey("bad=key", 1);  // cannot be written as a line; refused
    ASSERT_TRUE(settings->flush());

    UserDefault::purge();  // as if the program started again
    settings = UserDefault::getInstance();
    EXPECT_FLOAT_EQ(settings->getFloatForKey("bgm", 0.5f), 0.25f);
    EXPECT_EQ(settings->getFloatForKey("se", 0), 1.0f / 3) << "read back to the last bit";
    EXPECT_FALSE(settings->hasKey("bad=key"));

    // Nothing but the file itself and the lock file of its writers is left in the directory: the
    // temporary file was renamed.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(writablePath()))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{UserDefault::kFileName, std::string(UserDefault::kFileName) + ".lock"}));
}

std::vector<std::string>& settingsLog()
{
    // A static inside a function can be reached from the log sinks without a capture. It is shared
    // by the tests, so each one clears it before use.
    static std::vector<std::string> lines;
    return lines;
}

// Four programs change their own settings and flush them at once, again and again, each having read
// the file before the others wrote: every program's last values are in the file at the end.
TEST_F(StoredSettings, ProgramsFlushingAtOnceKeepEachOthersSettings)
{
    writeSettingsFile("shared=0.5\n");
    constexpr int kPrograms = 4;
    constexpr int kFlushes = 20;
    const bool flushed = testsupport::runInChildProcesses(kPrograms, [](int program) {
        UserDefault::purge();
        UserDefault* const settings = UserDefault::getInstance();
        bool ok = true;
        for (int n = 1; n <= kFlushes; ++n) {
            settings->setFloatForKey("program" + std::to_string(program), static_cast<float>(n));
            ok = settings->flush() && ok;
        }
        return ok;
    });
    ASSERT_TRUE(flushed);
    UserDefault::purge();
    const UserDefault* const settings = UserDefault::getInstance();
    for (int program = 0; program < kPrograms; ++program)
        EXPECT_EQ(settings->getFloatForKey("program" + std::to_string(program), 0), kFlushes) << program;
    EXPECT_EQ(settings->getFloatForKey("shared", 0), 0.5f) << "a key nobody set stays";
}

TEST_F(StoredSettings, ADamagedFileKeepsItsReadableLinesAndSaysHowManyItSkipped)
{
    using namespace std::string_literals;
    // Six lines are unreadable: the one without an equals sign, the one without a key, loud, nan,
    // "0." and "1e". The blank line and the comment are not counted. The literal is split after
    // the mark because the b of bgm would otherwise be read as part of the hex escape, and the s
    // suffix keeps the zero byte inside the text.
    writeSettingsFile("\xEF\xBB\xBF"        // a byte-order mark an editor put first
                      "bgm=0.75\n"
                      "garbage without equals\n"
                      "=0.5\n"
                      "se=loud\n"
                      "se=nan\n"
                      "cut=0.\n"            // a value cut short is not 0
                      "cut2=1e\n"
                      "  voice = 0.5 \r\n"
                      "\xff\xfe\x00=1\n"
                      "   \n"
                      "  # a comment\n"
                      "last=2.5"s);
    settingsLog().clear();
    // The sink must be in place before getInstance, because loading the file is what logs.
    setLogSink([](const std::string& line) { settingsLog().push_back(line); });
    UserDefault* settings = UserDefault::getInstance();
    setLogSink(nullptr);

    EXPECT_FLOAT_EQ(settings->getFloatForKey("bgm", 0), 0.75f) << "the mark is not part of the first key";
    // Both se lines were refused, so the key is missing and the default comes back.
    EXPECT_FLOAT_EQ(settings->getFloatForKey("se", 0.1f), 0.1f);
    EXPECT_FALSE(settings->hasKey("cut"));
    EXPECT_FALSE(settings->hasKey("cut2"));
    EXPECT_FLOAT_EQ(settings->getFloatForKey("voice", 0), 0.5f) << "blanks around the key are not part of it";
    EXPECT_FLOAT_EQ(settings->getFloatForKey("\xff\xfe\x00"s, 0), 1.0f) << "any bytes make a key";
    EXPECT_FLOAT_EQ(settings->getFloatForKey("last", 0), 2.5f) << "the last line needs no line end";
    EXPECT_FALSE(settings->hasKey(""));
    // One message sums up the whole file instead of one for each bad line.
    ASSERT_EQ(settingsLog().size(), 1u);
    EXPECT_NE(settingsLog()[0].find("skipped 6 unreadable lines"), std::string::npos) << settingsLog()[0];
    EXPECT_NE(settingsLog()[0].find(settingsFile()), std::string::npos) << settingsLog()[0];
}

// A key with blanks around it, or beginning with a byte-order mark, would read back as another key.
TEST_F(StoredSettings, KeysThatWouldReadBackAsOthersAreRefused)
{
    UserDefault* settings = UserDefault::getInstance();
    // A space in front, a space behind, a tab in front, and a byte-order mark in front.
    for (const std::string key : {" bgm", "bgm ", "\tse", "\xEF\xBB\xBFse"}) {
        settings->setFloatForKey(key, 0.5f);
        EXPECT_FALSE(settings->hasKey(key)) << key;
    }
}

// A named pipe in place of the file would hang the first read: it is left alone and says so.
TEST_F(StoredSettings, ANamedPipeInPlaceOfTheFileIsLeftAlone)
{
    ASSERT_EQ(mkfifo(settingsFile().c_str(), 0600), 0);
    settingsLog().clear();
    setLogSink([](const std::string& line) { settingsLog().push_back(line); });
    UserDefault* settings = UserDefault::getInstance();
    // Gives the flush something to write; it must fail without touching the pipe.
    settings->setFloatForKey("bgm", 0.25f);
    EXPECT_FALSE(settings->flush());
    setLogSink(nullptr);

    EXPECT_FLOAT_EQ(settings->getFloatForKey("bgm", 0), 0.25f) << "kept in memory";
    EXPECT_TRUE(std::filesystem::is_fifo(settingsFile())) << "not replaced";
    // Loading and flushing may each log, so the count is a minimum and the first message is the
    // one checked.
    ASSERT_GE(settingsLog().size(), 1u);
    EXPECT_NE(settingsLog()[0].find("not a regular file"), std::string::npos) << settingsLog()[0];
}

TEST_F(StoredSettings, AnUnwritableDirectoryFailsTheFlush)
{
    // A directory below a plain file can never be made, whatever the rights of the user.
    std::ofstream(writablePath() + "plain-file") << "x";
    FileUtils::getInstance()->setWritablePath(writablePath() + "plain-file/data");
    // Drops the current instance so that the next one starts with the new path.
    UserDefault::purge();
    UserDefault::getInstance()->setFloatForKey("bgm", 1);
    EXPECT_FALSE(UserDefault::getInstance()->flush());
    EXPECT_FLOAT_EQ(UserDefault::getInstance()->getFloatForKey("bgm", 0), 1) << "kept in memory";
}

TEST(StoredSettingsParser, AcceptsAnyBytesWithoutThrowing)
{
    // The fixed seed makes a failing round come up again on the next run.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 200);
    const std::string alphabet = "=\n\r.-+e0123456789 abc\xff";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int n = length(random);
        // Odd rounds use any byte. Even rounds draw from the characters of keys, numbers and line
        // ends, which produces many lines that are almost valid.
        for (int i = 0; i < n; ++i)
            text += round % 2 ? static_cast<char>(byte(random)) : alphabet[byte(random) % alphabet.size()];
        std::map<std::string, float> values;
        ASSERT_NO_THROW(values = UserDefault::parse(text));
        // Whatever was accepted must be a usable setting: a key that is not empty and fits on one
        // line, and a finite value.
        for (const auto& [key, value] : values) {
            EXPECT_FALSE(key.empty());
            EXPECT_EQ(key.find('\n'), std::string::npos);
            EXPECT_TRUE(std::isfinite(value));
        }
    }
}
