#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The keys a script can press.
enum class ScriptKey { Back, Menu, Enter, Space, Up, Down, Left, Right, Tab, Help };
inline constexpr ScriptKey kScriptKeys[] = {ScriptKey::Back, ScriptKey::Menu,  ScriptKey::Enter, ScriptKey::Space,
                                            ScriptKey::Up,   ScriptKey::Down,  ScriptKey::Left,  ScriptKey::Right,
                                            ScriptKey::Tab,  ScriptKey::Help};
// The script's commands as the help names them, what each does and a line the parser reads.
struct ScriptCommandForm {
    const char* form;
    const char* what;
    const char* example;
};
inline constexpr ScriptCommandForm kScriptCommandForms[] = {
    {"wait N", "let N frames pass", "wait 30"},
    {"tap X Y", "touch down at the point in one frame and up in the next", "tap 360 480"},
    {"down X Y", "a touch goes down at the point", "down 360 480"},
    {"move X Y", "the touch moves to the point", "move 300 480"},
    {"up X Y", "the touch comes up at the point", "up 300 480"},
    {"key KEY", "press a key", "key enter"},
    {"wait-for scene N", "wait until scene N (-1 the logo, 0 the title, 1 the room select, 3 a room) has settled",
     "wait-for scene 0"},
    {"wait-for mode M", "wait until the room's stage mode is M", "wait-for mode 3"},
    {"screenshot FILE", "save the frame as PNG", "screenshot title.png"},
    {"quit", "end the run", "quit"}};
// The key's name in a script ("back", "enter", "tab", ...).
std::string_view scriptKeyName(ScriptKey key);

// One line of a script of input, already checked.
struct ScriptCommand {
    enum class Kind {
        Wait,           // let `frames` frames run
        Tap,            // touch down at (x, y) this frame, up the next
        Down,           // touch id 0 goes down, moves or goes up at (x, y)
        Move,
        Up,
        Key,            // press `key`
        WaitForScene,   // until scene `value` is shown and settled
        WaitForMode,    // until the play scene's room is in stage mode `value`
        Screenshot,     // save the last frame as PNG in `file`
        Quit,           // end the run with status 0
    };

    Kind kind = Kind::Quit;
    int line = 0;          // 1-based line of the script it came from
    long frames = 0;       // Wait
    float x = 0, y = 0;    // Tap, Down, Move, Up: design points, origin at the lower left
    ScriptKey key = ScriptKey::Back;
    int value = 0;         // WaitForScene, WaitForMode
    std::string file;      // Screenshot
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;     // 0 when the whole text was understood
    std::string error;     // what was wrong with that line

    bool ok() const { return errorLine == 0; }
};

// Limits of the values a script may name; anything outside is a malformed line.
constexpr long kScriptMaxWaitFrames = 100000000;
constexpr float kScriptMaxCoordinate = 100000;
constexpr int kScriptFirstScene = -1;     // the logo
constexpr int kScriptLastScene = 3;       // the play scene
constexpr int kScriptLastStageMode = 10;  // the room's paused mode

// Parses a whole script: one command a line, `#` starts a comment, blank lines are skipped.
// Stops at the first line it cannot understand and reports its number; any byte sequence is safe
// to hand in.
ScriptParseResult parseScript(std::string_view text);

} // namespace shell
