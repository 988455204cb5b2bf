// bench_game: what a frame of the real game costs. Room 15 in play (thirty jewels, a moving laser), the
// result screen and room 00's first page of speech (text at the frame's pixel size), each on the null
// backend (logic only) and drawn offscreen and (with a display) in a real window on the software
// renderer at 540 x 720 and 1080 x 1920, against the floor: the same frame drawn by plain SDL2 calls;
// and how many pixels each lies apart from OpenGL's frame.
// Also the input-to-screen delay: frames from a touch that takes a jewel to the frame that shows it.
//
//   bench_game [--frames N] [--sizes 540x720,1080x1920] [--touches N] [--dump]
//   bench_game --journey RETRIES      (the memory journey, run by bench_process)
//
// Times are CPU time of the game thread per frame, so other work on the machine does not count.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "GameFrameBench.h"
#include "GameJourney.h"
#include "bench/ReportFigures.h"

namespace {

struct Settings {
    int frames = 10000;
    int touches = 10;
    bool dump = false;   // print the draw lists of the scenes measured
    std::vector<engine::Size> sizes{{540, 720}, {1080, 1920}};
};

std::vector<engine::Size> parseSizes(const char* text)
{
    std::vector<engine::Size> sizes;
    std::stringstream list(text);
    for (std::string item; std::getline(list, item, ',');) {
        int width = 0, height = 0;
        if (std::sscanf(item.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0)
            sizes.emplace_back(static_cast<float>(width), static_cast<float>(height));
    }
    return sizes;
}

void printLogic(const std::vector<SceneCost>& costs)
{
    constexpr double kFrameBudget = 1000.0 / 60;
    std::printf("\nLogic only (null backend: input, actions, updates, scene-graph walk, draw list):\n\n"
                "| scene | frame size | frames | median (ms) | 95th percentile (ms) | mean (ms) | median / 16.7 ms |\n"
                "|---|---|---:|---:|---:|---:|---:|\n");
    for (const SceneCost& cost : costs) {
        std::printf("| %s | %.0f x %.0f | %zu | %.3f | %.3f | %.3f | %.2f %% |\n", cost.scene.c_str(),
                    cost.frameSize.width, cost.frameSize.height, cost.logic.ms.size(), cost.logic.median(),
                    cost.logic.percentile(0.95), cost.logic.mean(), 100 * cost.logic.median() / kFrameBudget);
    }
}

std::string percentOrDash(double share)
{
    if (share < 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", 100 * share);
    return text;
}

void printDrawn(const std::vector<SceneCost>& costs, const char* where)
{
    std::printf("\nDrawn %s on the software renderer (engine frame = logic + SDL backend drawing):\n\n"
                "| scene | frame size | frames | engine drawing (ms) | engine frame (ms) | engine frame, 95th pct (ms) | "
                "floor (ms) | floor, 95th pct (ms) | drawing / floor | frame / floor | draw calls engine / floor | "
                "pixels drawn apart from the floor | from OpenGL |\n"
                "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n", where);
    for (const SceneCost& cost : costs) {
        if (cost.floorDraw.empty())
            continue;
        const double floorMs = cost.floorDraw.median();
        std::printf("| %s | %.0f x %.0f | %zu | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %u / %u | %s | %s |\n",
                    cost.scene.c_str(), cost.frameSize.width, cost.frameSize.height, cost.engineFrame.ms.size(),
                    cost.engineDraw.median(), cost.engineFrame.median(), cost.engineFrame.percentile(0.95), floorMs,
                    cost.floorDraw.percentile(0.95), cost.engineDraw.median() / floorMs,
                    cost.engineFrame.median() / floorMs, cost.engineCalls, cost.floorCalls,
                    percentOrDash(cost.differingPixels).c_str(), percentOrDash(cost.apartFromReference).c_str());
    }
    std::printf("\nMedians over the frames; 60 frames a second holds when the engine frame's 95th percentile is "
                "under 16.7 ms. Pixels drawn apart: of the last frame, those whose colour differs by more than 24 of "
                "255 in a channel between the engine and the floor (offscreen only), and between the engine and "
                "the same frame drawn by OpenGL in a window (Mesa; needs a display).\n");
}

// Room 00's first page of speech, the frame with text, at one size: logic only, or drawn offscreen or
// in a window. False (said on stderr) when the game could not be brought there.
bool measureSpeech(const engine::Size& size, bool draw, bool inWindow, const Settings& settings,
                   std::vector<SceneCost>& costs)
{
    GameFrameBench bench(size, draw, inWindow, GameFrameBench::Room::Speech);
    if (!bench.isReady()) {
        std::fprintf(stderr, "the game could not be brought to room 00's speech at %.0f x %.0f\n", size.width,
                     size.height);
        return false;
    }
    costs.push_back(bench.measureSpeech(settings.frames));
    if (settings.dump && draw && !inWindow) {
        std::printf("\nroom 00's speech page at %.0f x %.0f:\n", size.width, size.height);
        bench.printLastFrame();
    }
    return true;
}

} // namespace

// --journey N: the memory journey with N retries; prints its figures one a line for bench_process.
int journey(int retries)
{
    const JourneyReport report = runJourney(retries);
    std::printf("journey %s\ntextures %zu %zu\npeak-kb %ld\n", report.completed ? "completed" : "incomplete",
                report.textureCount, report.textureBytes, report.peakResidentKb);
    for (std::size_t i = 0; i < report.residentKbAfterRetry.size(); ++i)
        std::printf("retry %zu %ld %zu\n", i + 1, report.residentKbAfterRetry[i], report.heapBytesAfterRetry[i]);
    return report.completed ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--journey") == 0)
        return journey(std::max(0, std::atoi(argv[2])));
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            settings.frames = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc)
            settings.sizes = parseSizes(argv[++i]);
        else if (std::strcmp(argv[i], "--dump") == 0)
            settings.dump = true;
        else if (std::strcmp(argv[i], "--touches") == 0 && i + 1 < argc)
            settings.touches = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--frames N] [--sizes 540x720,1080x1920] [--touches N] [--dump]\n", argv[0]);
            return 2;
        }
    }
    std::printf("game frames: room 15 in play, the result screen and room 00's speech page, %d frames each; CPU: %s; renderer: SDL "
                "software, offscreen\n", settings.frames, bench::cpuName().c_str());

    std::vector<SceneCost> logic, drawn;
    int inputDelay = -1;
    for (const engine::Size& size : settings.sizes) {
        {
            GameFrameBench bench(size, false);
            if (!bench.isReady()) {
                std::fprintf(stderr, "the game could not be brought to room 15 at %.0f x %.0f\n", size.width, size.height);
                return 1;
            }
            logic.push_back(bench.measurePlay(settings.frames));
            logic.push_back(bench.measureResult(settings.frames));
        }
        if (!measureSpeech(size, false, false, settings, logic))
            return 1;
        GameFrameBench bench(size, true);
        if (!bench.isReady()) {
            std::fprintf(stderr, "the drawn game could not be brought to room 15 at %.0f x %.0f\n", size.width, size.height);
            return 1;
        }
        if (inputDelay < 0)
            inputDelay = bench.inputToScreenFrames(settings.touches);
        drawn.push_back(bench.measurePlay(settings.frames));
        if (settings.dump) {
            std::printf("\nroom 15 in play at %.0f x %.0f:\n", size.width, size.height);
            bench.printLastFrame();
        }
        drawn.push_back(bench.measureResult(settings.frames));
        if (settings.dump) {
            std::printf("\nresult screen at %.0f x %.0f:\n", size.width, size.height);
            bench.printLastFrame();
        }
        if (!measureSpeech(size, true, false, settings, drawn))
            return 1;
        std::fprintf(stderr, "%.0f x %.0f: done\n", size.width, size.height);
    }
    // The same frames in a real window, when there is a display to open one on.
    std::vector<SceneCost> windowed;
    if (std::getenv("DISPLAY")) {
        for (const engine::Size& size : settings.sizes) {
            GameFrameBench bench(size, true, true);
            if (!bench.isReady()) {
                std::fprintf(stderr, "the game could not be brought to room 15 in a window at %.0f x %.0f\n",
                             size.width, size.height);
                return 1;
            }
            windowed.push_back(bench.measurePlay(settings.frames));
            windowed.push_back(bench.measureResult(settings.frames));
            if (!measureSpeech(size, true, true, settings, windowed))
                return 1;
            std::fprintf(stderr, "%.0f x %.0f in a window: done\n", size.width, size.height);
        }
    }
    printLogic(logic);
    printDrawn(drawn, "offscreen");
    if (!windowed.empty())
        printDrawn(windowed, "in a real window");
    else
        std::printf("\nNo display: the window rows are left out.\n");
    std::printf("\nInput to screen: a touch that takes a jewel is seen %d frame(s) after the frame it arrives in "
                "(worst of %d touches, offscreen renderer, frame by frame; target 0).\n", inputDelay, settings.touches);
    return 0;
}
