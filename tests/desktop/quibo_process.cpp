/*
 * Runs programs as child processes for the tests, collects their exit status and output, and
 * follows the trace they write while running. startProcess sends the output to two files and
 * returns a pid; waitProcess collects that pid and then reads the files, and runProcess does both
 * in one call. TraceFollower keeps its place in the trace and checks on the process without
 * collecting it, so waitProcess must still be called afterwards. VirtualDisplay keeps an Xvfb
 * server for the life of the object and accepts it only once a client connection has been
 * answered.
 */
#include "quibo_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

extern char** environ;

namespace desktoptest {

namespace {

// Keyed by variable name, so an extra entry replaces the inherited one instead of standing beside
// it. "HOME=" therefore leaves HOME set but empty; it does not remove it.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra)
{
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        variables[text.substr(0, text.find('='))] = text;
    }
    for (const std::string& text : extra)
        variables[text.substr(0, text.find('='))] = text;
    std::vector<std::string> merged;
    for (const auto& [name, text] : variables)
        merged.push_back(text);
    return merged;
}

// The pointers lead into the strings' own buffers: the vector passed in must outlive the result
// and stay unchanged. The null at the end is how posix_spawn finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> out;
    for (std::string& text : texts)
        out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

} // namespace

// Empty when the build names no program; tests check for that and skip.
std::string quiboExecutable()
{
#ifdef QUIBO_EXECUTABLE
    return QUIBO_EXECUTABLE;
#else
    return {};
#endif
}

std::string findOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream directories(path ? path : "");
    for (std::string directory; std::getline(directories, directory, ':');) {
        const std::string candidate = directory + "/" + name;
        // Empty entries of PATH, which a shell takes as the current directory, are passed over.
        if (!directory.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// Returns the child's pid, or -1 when it could not be started. The caller has to collect the child
// with waitProcess.
int startProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& workDir,
                 const std::vector<std::string>& environment, const std::string& outFile, const std::string& errFile)
{
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = mergedEnvironment(environment);
    std::vector<char*> argvPointers = pointers(argv);
    std::vector<char*> envpPointers = pointers(envp);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order added, so relative output paths are resolved from the caller's
    // directory, while the program itself starts in workDir.
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    pid_t pid = -1;
    // The error comes back as the return value, not in errno.
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(), envpPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// A pid of -1 from a failed start gives the default result at once. Otherwise the child has been
// collected on return, so the pid must not be used again.
ProcessResult waitProcess(int pid, int limitSeconds, const std::string& outFile, const std::string& errFile)
{
    ProcessResult result;
    if (pid <= 0)
        return result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    int status = 0;
    for (;;) {
        // Does not block, so the deadline can be checked every 10 milliseconds.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // SIGKILL cannot be caught, so this blocking wait ends, and it leaves no zombie.
            waitpid(pid, &status, 0);
            result.killed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child ended by a signal has no exit status, so the result keeps its default status.
    if (!result.killed && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    // Read only after the child has ended, when all it wrote itself is in the files.
    result.out = readFile(outFile);
    result.err = readFile(errFile);
    return result;
}

// Both output files lie in workDir and are emptied by the next run there; the returned result
// holds its own copy of the text.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workDir, const std::vector<std::string>& environment, int limitSeconds)
{
    const std::string outFile = workDir + "/.stdout";
    const std::string errFile = workDir + "/.stderr";
    const int pid = startProcess(program, arguments, workDir, environment, outFile, errFile);
    return waitProcess(pid, limitSeconds, outFile, errFile);
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A last line without a newline is returned too, unlike in TraceFollower, which holds it back
// until it is whole.
std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::stringstream text(readFile(path));
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

void writeFile(const std::string& path, const std::string& text)
{
    // The temporary stream is closed at the end of this statement, so a program started next finds
    // the whole text.
    std::ofstream(path, std::ios::binary) << text;
}

// Cuts the leading frame number so that runs can be compared when the same events fall on
// different frames: {"frame":12,"event":"scene"} becomes {"event":"scene"}.
std::vector<std::string> eventsOf(const std::vector<std::string>& trace, const std::string& event)
{
    static const std::regex frame(R"(^\{"frame":\d+,)");
    const std::string marker = "\"event\":\"" + event + "\"";
    std::vector<std::string> found;
    for (const std::string& line : trace) {
        if (line.find(marker) != std::string::npos)
            found.push_back(std::regex_replace(line, frame, "{"));
    }
    return found;
}

// Gives the first match on the line, or -9999 when the field is missing or its value does not
// start with a number. Only whole digits are taken: 2.5 gives 2.
long numberField(const std::string& line, const std::string& field)
{
    const std::regex pattern("\"" + field + "\":(-?\\d+)");
    std::smatch match;
    if (!std::regex_search(line, match, pattern))
        return -9999;
    return std::stol(match[1]);
}

TraceFollower::TraceFollower(std::string path_, int pid_) : path(std::move(path_)), pid(pid_)
{
    // The directory is watched: the trace may not be made yet.
    notify = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    const std::string directory = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path, so the current directory is watched. If no watch can be
    // set, waitFor still gets on by its timeout.
    if (notify >= 0)
        inotify_add_watch(notify, directory.empty() ? "." : directory.c_str(), IN_MODIFY | IN_CREATE | IN_MOVED_TO);
}

TraceFollower::~TraceFollower()
{
    if (notify >= 0)
        close(notify);
}

// With no pid to follow, only the time limit ends a wait. While the program runs, waitid returns 0
// and leaves si_pid at 0, which is why info starts zeroed; a failing call, as for a child already
// collected, counts as ended.
bool TraceFollower::programEnded() const
{
    if (pid <= 0)
        return false;
    siginfo_t info{};
    // WNOWAIT: the program is left to be collected by waitProcess.
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == pid;
}

// Takes in what was written since the last look; true when a whole line came.
bool TraceFollower::readMore()
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    // Goes on where the last read stopped. Text after the last newline waits in partial: "ab"
    // followed by "c\nd" yields the line "abc" and keeps "d".
    file.seekg(static_cast<std::streamoff>(offset));
    std::string more((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    offset += more.size();
    partial += more;
    bool whole = false;
    for (std::size_t end = partial.find('\n'); end != std::string::npos; end = partial.find('\n')) {
        seen.push_back(partial.substr(0, end));
        partial.erase(0, end + 1);
        whole = true;
    }
    return whole;
}

// Returns the first matching line not yet passed and moves beyond it, so calls in a row go forward
// through the trace; lines that did not match are passed too. Empty when the program has ended or
// the time is up.
std::string TraceFollower::waitFor(const std::function<bool(const std::string&)>& matches, int limitSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    for (;;) {
        // The program's end is looked at before the last read, so nothing it wrote is missed.
        const bool ended = programEnded();
        readMore();
        for (; next < seen.size(); ++next) {
            if (matches(seen[next]))
                return seen[next++];
        }
        if (ended || std::chrono::steady_clock::now() > deadline)
            return {};
        // Woken by the next write; the timeout only lets the program's end be seen.
        pollfd wait{notify, POLLIN, 0};
        // With no inotify descriptor the count is 0 and poll is merely a pause of 100
        // milliseconds.
        if (poll(&wait, notify >= 0 ? 1 : 0, 100) > 0) {
            char events[4096];
            // Empties the queue, since events left in it would make the next poll return at once.
            // The loop ends because the descriptor does not block; what the events say is not
            // needed.
            while (read(notify, events, sizeof events) > 0) {
            }
        }
    }
}

// Searches from the start of the trace and then puts the position back, so a waitFor in progress
// over the same trace neither loses nor repeats lines.
std::string TraceFollower::first(const std::string& event, int limitSeconds)
{
    const std::string marker = "\"event\":\"" + event + "\"";
    const std::size_t looked = next;
    next = 0;
    const std::string found =
        waitFor([&](const std::string& line) { return line.find(marker) != std::string::npos; }, limitSeconds);
    next = looked;
    return found;
}

std::string TraceFollower::waitForEvent(const std::string& event, const std::string& part, int limitSeconds)
{
    const std::string marker = "\"event\":\"" + event + "\"";
    return waitFor(
        [&](const std::string& line) {
            return line.find(marker) != std::string::npos && line.find(part) != std::string::npos;
        },
        limitSeconds);
}

// On failure why holds the reason. On success pid and display are set, though the server may not
// yet answer clients.
bool VirtualDisplay::start(const std::string& screen)
{
    const std::string server = findOnPath("Xvfb");
    if (server.empty()) {
        why = "Xvfb is not installed (./run installs the xvfb package)";
        return false;
    }
    // Xvfb picks a free display itself and writes its number to the pipe once it takes connections.
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        why = "no pipe";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Both pipe ends close on exec, but the copy made as descriptor 3 stays open; it is the number
    // given to -displayfd.
    posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
    std::vector<std::string> argv = {server, "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char*> argvPointers = pointers(argv);
    pid_t child = -1;
    const int error = posix_spawn(&child, server.c_str(), &actions, nullptr, argvPointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a server that dies early brings end of file here instead
    // of a wait for the full timeout.
    close(ready[1]);
    if (error != 0) {
        close(ready[0]);
        why = std::string("cannot start Xvfb: ") + std::strerror(error);
        return false;
    }
    // Stored before the number is read, so that stop also ends a server that never reports one.
    pid = child;

    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    // The 20 seconds apply to each byte. Reading "99" and a newline gives the display ":99".
    while (poll(&wait, 1, 20000) > 0) {
        char c = 0;
        if (read(ready[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(ready[0]);
    if (number.empty()) {
        why = "Xvfb did not start";
        return false;
    }
    display = ":" + number;
    return true;
}

// Waits for the server to go before forgetting it. With pid back at -1 a second call does nothing,
// so the destructor may follow an earlier stop.
void VirtualDisplay::stop()
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    pid = -1;
    display.clear();
}

// A server that cannot be started is not tried again; only one that starts but answers no client
// is replaced, up to three times. After a failure display is empty or was never set, and why tells
// the reason.
VirtualDisplay::VirtualDisplay(const std::string& screen)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!start(screen))
            return;
        // A server answers its first client within moments of telling its number; give it five seconds.
        for (int look = 0; look < 50; ++look) {
            if (acceptsXClients(display))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::fprintf(stderr, "Xvfb on %s takes no X client; starting another\n", display.c_str());
        stop();
    }
    why = "no Xvfb took X clients in three starts";
}

VirtualDisplay::~VirtualDisplay()
{
    stop();
}

namespace {

// The X protocol's connection setup on an open socket: a little-endian request of version 11.0
// without authorisation; the first byte of the answer is 1 for success.
bool setUpXConnection(int socketFd)
{
    const unsigned char request[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (write(socketFd, request, sizeof request) != static_cast<ssize_t>(sizeof request))
        return false;
    // Bounded to two seconds, so a server that takes the connection but stays silent counts as not
    // ready.
    pollfd wait{socketFd, POLLIN, 0};
    unsigned char answer = 0;
    return poll(&wait, 1, 2000) > 0 && read(socketFd, &answer, 1) == 1 && answer == 1;
}

bool setUpXConnectionAt(const std::string& path, bool abstract)
{
    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;   // an abstract name starts with a zero byte
    std::memcpy(address.sun_path + offset, path.data(), std::min(path.size(), sizeof address.sun_path - 1 - offset));
    // The length ends with the last byte of the name, because every counted byte belongs to an
    // abstract name and trailing zeros would make it a different one. For a path in the file
    // system the zeroed address supplies the closing zero.
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const bool ok = connect(socketFd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                    setUpXConnection(socketFd);
    close(socketFd);
    return ok;
}

} // namespace

// Expects a colon and a number: ":99" gives /tmp/.X11-unix/X99. The abstract socket is tried
// first, then the one in the file system, as a server may listen on either.
bool acceptsXClients(const std::string& display)
{
    const std::string path = "/tmp/.X11-unix/X" + display.substr(1);
    return setUpXConnectionAt(path, true) || setUpXConnectionAt(path, false);
}

} // namespace desktoptest
