/*
 * Checks how the language is derived from the process environment and how an explicit choice
 * overrides it. A guard object saves the locale variables and restores them at the end, while the
 * test sets them case by case and asks for the language after each change.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/Application.h"

using namespace engine;

namespace {

// Sets the three locale variables for one case and puts the old values back afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment()
    {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(kNames[i]);
            // An unset variable is kept apart from an empty one, so that the destructor can unset
            // it again instead of leaving it empty.
            saved[i] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    ~LocaleEnvironment()
    {
        for (int i = 0; i < 3; ++i)
            set(kNames[i], saved[i] ? saved[i]->c_str() : nullptr);
        // The chosen language is shared state too; without the reset a choice made in the test
        // would carry over into later ones.
        Application::resetCurrentLanguage();
    }
    static void set(const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::optional<std::string> saved[3];
};

} // namespace

TEST(ApplicationLanguage, ComesFromTheFirstLocaleVariableSetUnlessChosen)
{
    struct Case {
        const char *all, *messages, *lang;
        LanguageType expected;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG. An empty value counts as unset, so
    // {"", nullptr, "ja"} falls through to LANG.
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", LanguageType::Japanese},
        {nullptr, nullptr, "en_GB.UTF-8", LanguageType::English},
        {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", LanguageType::Japanese},
        {"en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", LanguageType::English},
        {"", nullptr, "ja", LanguageType::Japanese},
        {nullptr, nullptr, "de_DE.UTF-8", LanguageType::Other},
        {nullptr, nullptr, "C", LanguageType::English},
    };
    // Must be constructed before the first set(), or it would save a test value as the old one.
    LocaleEnvironment restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
                                        << (c.lang ? c.lang : "-"));
        LocaleEnvironment::set("LC_ALL", c.all);
        LocaleEnvironment::set("LC_MESSAGES", c.messages);
        LocaleEnvironment::set("LANG", c.lang);
        EXPECT_EQ(Application::getCurrentLanguage(), c.expected);
    }
    Application::setCurrentLanguage(LanguageType::English);
    LocaleEnvironment::set("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(Application::getCurrentLanguage(), LanguageType::English) << "a chosen language wins";
    // Dropping the choice makes the environment count again, including the LC_ALL value set while
    // the choice was in force.
    Application::resetCurrentLanguage();
    EXPECT_EQ(Application::getCurrentLanguage(), LanguageType::Japanese);
}
