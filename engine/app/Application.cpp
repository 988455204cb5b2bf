/*
 * Keeps one registered application object and decides which language the program runs in.
 * Construction and destruction maintain a plain pointer to the object, while a chosen language,
 * when not negative, takes precedence over the environment.
 */
#include "engine/app/Application.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

Application* current = nullptr;

// -1: follow the environment.
std::atomic<int> chosenLanguage{-1};

LanguageType languageFromLocale(const char* locale)
{
    if (std::strncmp(locale, "ja", 2) == 0)
        return LanguageType::Japanese;
    // "C" and "POSIX" must match exactly, and "C." admits forms such as "C.UTF-8"; "de_DE" falls
    // through to Other.
    if (std::strncmp(locale, "en", 2) == 0 || std::strcmp(locale, "C") == 0 ||
        std::strncmp(locale, "C.", 2) == 0 || std::strcmp(locale, "POSIX") == 0)
        return LanguageType::English;
    return LanguageType::Other;
}

} // namespace

Application::Application()
{
    current = this;
}

Application::~Application()
{
    // Destroying an older object after a newer one was constructed must leave the newer one
    // registered.
    if (current == this)
        current = nullptr;
}

Application* Application::getInstance()
{
    return current;
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set decides, as for the C library's messages.
LanguageType Application::getCurrentLanguage()
{
    const int chosen = chosenLanguage.load();
    if (chosen >= 0)
        return static_cast<LanguageType>(chosen);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty variable counts as unset, so the search moves on to the next name.
        const char* value = std::getenv(name);
        if (value && *value)
            return languageFromLocale(value);
    }
    return LanguageType::English;
}

void Application::setCurrentLanguage(LanguageType language)
{
    chosenLanguage = static_cast<int>(language);
}

void Application::resetCurrentLanguage()
{
    chosenLanguage = -1;
}

} // namespace engine
