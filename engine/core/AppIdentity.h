#pragma once

#include <string>

namespace engine {

// What the engine calls the application that runs on it, which names itself before it starts the
// engine: the engine knows no game. Until then the engine goes by the neutral defaults.
struct AppIdentity {
    // The folder of its stored data ($XDG_DATA_HOME/<name>/, else ~/.local/share/<name>/) and the
    // prefix of every log line ("<name>: ").
    std::string name = "app";
    // The title of its window.
    std::string title = "app";
    // The prefix of the environment variables the engine reads: <prefix>_DATA_DIR (the writable
    // directory), <prefix>_ASSET_DIR (the assets), <prefix>_RENDERER (software or accelerated).
    std::string environmentPrefix = "APP";

    // The environment variable <prefix>_<what>.
    std::string variable(const char* what) const { return environmentPrefix + "_" + what; }

    static const AppIdentity& current();
    // Set once, before the engine starts (and before any other thread runs).
    static void set(AppIdentity identity);
};

} // namespace engine
