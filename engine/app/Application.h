#pragma once

#include <string>

namespace engine {

enum class LanguageType { English, Japanese, Other };

// The application object the engine calls at launch and when the app goes to the background or
// comes back. There is one at a time; constructing it registers it.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The device language: set explicitly (the desktop's --lang, tests) or read from LC_ALL,
    // LC_MESSAGES, LANG ("ja*" is Japanese, "en*" English).
    static LanguageType getCurrentLanguage();
    static void setCurrentLanguage(LanguageType language);
    static void resetCurrentLanguage();   // back to the environment
};

} // namespace engine
