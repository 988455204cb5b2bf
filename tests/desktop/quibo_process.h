#pragma once

// Runs the built quibo program as a person or a script would, for the tests of the whole program.

#include <functional>
#include <string>
#include <vector>

namespace desktoptest {

struct ProcessResult {
    int status = -1;         // the exit status; -1 when it did not exit by itself
    bool killed = false;     // it ran past the safety limit and was killed
    std::string out, err;    // what it wrote
};

// The quibo built with this suite.
std::string quiboExecutable();

// Runs `program` with `arguments` and the current environment plus `environment` ("NAME=value"
// entries, replacing variables of the same name), in `workDir`. A run that goes on past
// `limitSeconds` is killed: a safety net for a hung program, not a measurement.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workDir, const std::vector<std::string>& environment = {},
                         int limitSeconds = 180);

// Starts a program in the background; answers its process id, or -1.
int startProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& workDir, const std::vector<std::string>& environment,
                 const std::string& outFile, const std::string& errFile);
// Waits for a process started with startProcess; kills it after `limitSeconds`.
ProcessResult waitProcess(int pid, int limitSeconds, const std::string& outFile, const std::string& errFile);

// The program's path when it is on PATH, else empty.
std::string findOnPath(const std::string& name);

std::string readFile(const std::string& path);
std::vector<std::string> readLines(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

// The lines of a trace whose event is `event`, with their "frame" field taken off, so a test can
// compare what happened without pinning the frame it happened in.
std::vector<std::string> eventsOf(const std::vector<std::string>& trace, const std::string& event);
// The value of a numeric field of one trace line ("frame", "index", ...); -9999 when absent.
long numberField(const std::string& line, const std::string& field);

// Follows the trace a running program writes, line by line as they come, so that a test waits for
// what the game did (a scene shown, a key taken, a frame saved) rather than for the clock.
class TraceFollower {
public:
    // `pid`: the program writing it (its end ends every wait); 0 when none is watched.
    TraceFollower(std::string path, int pid);
    ~TraceFollower();
    TraceFollower(const TraceFollower&) = delete;
    TraceFollower& operator=(const TraceFollower&) = delete;

    // Waits until a line not looked at yet matches, and answers it; the lines before it are passed
    // by. Empty when the program ended first, or the safety limit passed (a hang, not a measurement).
    std::string waitFor(const std::function<bool(const std::string&)>& matches, int limitSeconds = 300);
    // The next line of `event` that holds `part` (say "\"index\":1").
    std::string waitForEvent(const std::string& event, const std::string& part = "", int limitSeconds = 300);
    // The first line of `event` in the whole trace, waited for if it has not come yet; the lines not
    // looked at stay so. Empty as waitFor's.
    std::string first(const std::string& event, int limitSeconds = 300);
    // Every whole line read so far.
    const std::vector<std::string>& lines() const { return seen; }
    const std::string& file() const { return path; }

private:
    bool readMore();
    bool programEnded() const;

    std::string path;
    int pid;
    int notify = -1;
    std::string partial;
    std::size_t offset = 0;
    std::vector<std::string> seen;
    std::size_t next = 0;   // the first line not looked at yet
};

// An X server of our own (Xvfb) on a free display, for the tests of the real window. A server that
// told its number but takes no client (seen with many starting at once on a busy machine) is
// started anew, at most three times, so a test meets a display a window can open on.
class VirtualDisplay {
public:
    // `screen` is Xvfb's "WIDTHxHEIGHTxDEPTH".
    explicit VirtualDisplay(const std::string& screen = "1280x1024x24");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool isRunning() const { return pid > 0 && !display.empty(); }
    // ":N"
    const std::string& name() const { return display; }
    const std::string& problem() const { return why; }

private:
    // One Xvfb; true once it told its display number.
    bool start(const std::string& screen);
    void stop();

    int pid = -1;
    std::string display;
    std::string why;
};

// Whether an X client can open `display` (":N") now: the connection setup of the X protocol answered
// with success, over the socket a client library tries (the abstract one, then the file).
bool acceptsXClients(const std::string& display);

} // namespace desktoptest
