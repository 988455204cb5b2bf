// bench_process: whole processes side by side, runs of each pair interleaved, medians.
//
//   bench_process --floor BENCH_SDL_FLOOR --png PNG --game QUIBO --journey BENCH_GAME
//                 [--runs N] [--journey-runs N] [--retries N]
//
// Start-up: from the spawn of the process to the first presented frame, for the game (`quibo` in a
// window; the first frame of the logo is presented when its trace says the logo scene is there) and the
// floor (a bare SDL2 program: a window with a renderer, one PNG, one present). Needs a display.
// Memory: peak resident memory of a full journey through the game drawn offscreen (bench_game
// --journey) against the floor drawn offscreen plus the decoded size of the textures the journey drew;
// then the resident and heap memory of the journey's process over retries of one room.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "bench/ReportFigures.h"

extern char** environ;

namespace {

double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Run {
    bool ok = false;
    double markerMs = -1;           // spawn to the marker line
    long peakKb = 0;                // the child's peak resident memory
    std::vector<std::string> lines; // its standard output
};

// Spawns `argv`, reads its standard output line by line, notes when the first line containing
// `marker` arrives, and waits for it to end.
Run runProcess(const std::vector<std::string>& argv, const std::string& marker)
{
    Run run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    const double start = monotonicMs();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return run;
    }
    std::FILE* out = fdopen(pipeEnds[0], "r");
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out)) {
        if (run.markerMs < 0 && !marker.empty() && std::strstr(buffer, marker.c_str()))
            run.markerMs = monotonicMs() - start;
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        run.lines.push_back(line);
    }
    std::fclose(out);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.peakKb = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && (marker.empty() || run.markerMs >= 0);
    return run;
}

// The X server goes on working for a client after it has gone (its window, its shared-memory frame);
// a program started at once waits behind that in its first round trips, which would charge one
// program's exit to the next one's start. Each start-up run begins on an idle server.
void settleDisplay()
{
    constexpr useconds_t kSettle = 300 * 1000;
    usleep(kSettle);
}

struct Settings {
    std::string floor, png, game, journey;
    int runs = 15, journeyRuns = 3, retries = 100;
};

void startUp(const Settings& settings)
{
    if (!std::getenv("DISPLAY")) {
        std::printf("\nStart-up: no display, left out (run under xvfb-run).\n");
        return;
    }
    const std::string dataDir = "/tmp/quibo-bench-startup-" + std::to_string(getpid());
    std::vector<double> floorMs, gameMs, floorKb, gameKb;
    for (int i = 0; i < settings.runs; ++i) {
        settleDisplay();
        const Run floor = runProcess({settings.floor, settings.png, "--video", "window"}, "presented");
        // A fresh data directory each time: every run is a first start.
        std::system(("rm -rf " + dataDir).c_str());
        settleDisplay();
        const Run game = runProcess({settings.game, "--video", "window", "--frames", "1", "--trace", "-",
                                     "--data-dir", dataDir}, "\"event\":\"scene\"");
        if (floor.ok) {
            floorMs.push_back(floor.markerMs);
            floorKb.push_back(floor.peakKb);
        }
        if (game.ok) {
            gameMs.push_back(game.markerMs);
            gameKb.push_back(game.peakKb);
        }
    }
    std::system(("rm -rf " + dataDir).c_str());
    const double floorMedian = bench::median(floorMs), gameMedian = bench::median(gameMs);
    std::printf("\nStart-up, process start to the first presented frame (window, software renderer; median of %d "
                "runs each, interleaved):\n\n| program | runs | median (ms) | fastest (ms) | slowest (ms) | peak memory (MB) | ratio |\n"
                "|---|---:|---:|---:|---:|---:|---:|\n", settings.runs);
    auto row = [](const char* name, const std::vector<double>& ms, const std::vector<double>& kb, double ratio) {
        if (ms.empty()) {
            std::printf("| %s | 0 | - | - | - | - | - |\n", name);
            return;
        }
        std::printf("| %s | %zu | %.1f | %.1f | %.1f | %.1f | %.2f |\n", name, ms.size(), bench::median(ms),
                    *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()),
                    bench::median(kb) / 1024, ratio);
    };
    row("bare SDL2: window, renderer, one PNG, one present (floor)", floorMs, floorKb, 1);
    row("quibo: the logo's first frame", gameMs, gameKb, floorMedian > 0 ? gameMedian / floorMedian : 0);
    std::printf("\nratio: over the floor's median (target: at most 1.3).\n");
}

void memory(const Settings& settings)
{
    std::vector<double> floorKb, journeyKb;
    double textureBytes = 0, textureCount = 0;
    std::vector<std::string> lastJourney;
    for (int i = 0; i < settings.journeyRuns; ++i) {
        const Run floor = runProcess({settings.floor, settings.png, "--video", "offscreen"}, "presented");
        // The last run also does the retries (they do not change the journey's peak, which is taken before).
        const int retries = i + 1 == settings.journeyRuns ? settings.retries : 0;
        const Run journey = runProcess({settings.journey, "--journey", std::to_string(retries)}, "");
        if (floor.ok)
            floorKb.push_back(floor.peakKb);
        if (!journey.ok)
            continue;
        for (const std::string& line : journey.lines) {
            long count = 0, bytes = 0;
            if (std::sscanf(line.c_str(), "textures %ld %ld", &count, &bytes) == 2) {
                textureCount = count;
                textureBytes = bytes;
            }
            long peak = 0;
            if (std::sscanf(line.c_str(), "peak-kb %ld", &peak) == 1)
                journeyKb.push_back(peak);
        }
        if (retries)
            lastJourney = journey.lines;
    }
    const double floorMb = bench::median(floorKb) / 1024, journeyMb = bench::median(journeyKb) / 1024;
    const double texturesMb = textureBytes / (1024 * 1024);
    const double budget = floorMb + texturesMb;
    std::printf("\nMemory, peak resident over a journey (logo, title, room select, rooms 0 to 2 each to its result), "
                "drawn offscreen at 540 x 720 (median of %d runs each, interleaved):\n\n"
                "| what | MB |\n|---|---:|\n"
                "| bare SDL2: offscreen renderer, one PNG, one present (floor) | %.1f |\n"
                "| decoded size of the %.0f textures the journey drew | %.1f |\n"
                "| floor + textures | %.1f |\n"
                "| the game's journey | %.1f |\n"
                "| ratio (target: at most 1.25) | %.2f |\n",
                settings.journeyRuns, floorMb, textureCount, texturesMb, budget, journeyMb,
                budget > 0 ? journeyMb / budget : 0);

    std::vector<long> resident;
    std::vector<double> heap;
    for (const std::string& line : lastJourney) {
        long index = 0, kb = 0, bytes = 0;
        if (std::sscanf(line.c_str(), "retry %ld %ld %ld", &index, &kb, &bytes) == 3) {
            resident.push_back(kb);
            heap.push_back(static_cast<double>(bytes));
        }
    }
    if (resident.size() < 20) {
        std::printf("\nRetries: the journey did not complete its retries.\n");
        return;
    }
    // Growth after the first ten (the allocator and the caches settle in the first few).
    const std::size_t from = 9, to = resident.size() - 1;
    std::printf("\nRetries of room 2 from its result screen, played to the end each time (%zu retries):\n\n"
                "| after retry | resident (MB) | heap in use (MB) |\n|---:|---:|---:|\n"
                "| %zu | %.2f | %.3f |\n| %zu | %.2f | %.3f |\n\n"
                "growth from retry %zu to %zu: resident %+.0f kB, heap %+.1f kB (%.2f kB a retry)\n",
                resident.size(), from + 1, resident[from] / 1024.0, heap[from] / (1024 * 1024), to + 1,
                resident[to] / 1024.0, heap[to] / (1024 * 1024), from + 1, to + 1,
                static_cast<double>(resident[to] - resident[from]), (heap[to] - heap[from]) / 1024,
                (heap[to] - heap[from]) / 1024 / static_cast<double>(to - from));
}

} // namespace

int main(int argc, char** argv)
{
    Settings settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--floor") settings.floor = value;
        else if (option == "--png") settings.png = value;
        else if (option == "--game") settings.game = value;
        else if (option == "--journey") settings.journey = value;
        else if (option == "--runs") settings.runs = std::max(1, std::atoi(value.c_str()));
        else if (option == "--journey-runs") settings.journeyRuns = std::max(1, std::atoi(value.c_str()));
        else if (option == "--retries") settings.retries = std::max(20, std::atoi(value.c_str()));
    }
    if (settings.floor.empty() || settings.png.empty() || settings.game.empty() || settings.journey.empty()) {
        std::fprintf(stderr, "usage: %s --floor BENCH_SDL_FLOOR --png PNG --game QUIBO --journey BENCH_GAME "
                             "[--runs N] [--journey-runs N] [--retries N]\n", argv[0]);
        return 2;
    }
    std::printf("processes: CPU: %s\n", bench::cpuName().c_str());
    startUp(settings);
    memory(settings);
    return 0;
}
