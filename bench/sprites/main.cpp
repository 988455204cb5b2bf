// bench_sprites: N moving sprites of one texture, drawn by our engine and by a plain loop of
// SDL_RenderCopyExF calls on the same SDL renderer, and by SFML (when built with it) on its OpenGL;
// frames of all interleaved, median frame times.
//
//   bench_sprites [--frames N] [--sprites 1000,10000,50000] [--only NAME]
//
// --only runs just the contenders whose name contains NAME (for profiling one of them).
// Renderers: SDL's software renderer offscreen always; with a display (e.g. under xvfb-run) also the
// software renderer and the accelerated (OpenGL) renderer in a window.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "Contender.h"
#include "EngineContender.h"
#include "PlainSdlContender.h"
#ifdef QUIBO_BENCH_WITH_SFML
#include "SfmlContender.h"
#endif
#include "bench/ReportFigures.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/director/Director.h"

using engine::SdlBackend;

namespace {

struct Settings {
    int frames = 60;                                  // measured frames per contender
    int warmUp = 10;
    std::vector<std::size_t> counts{1000, 10000, 50000};
    std::string only;                                 // run only the contenders whose name has this
};

struct TargetPlan {
    std::string label;
    SdlBackend::Video video;
    SdlBackend::RendererChoice renderer;
};

// " (llvmpipe ...)" for an OpenGL renderer: which GL it runs on matters more than its name.
std::string glRendererNote(const SdlBackend& backend)
{
    if (backend.isSoftwareRenderer())
        return "";
    using GlGetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name)
        return "";
    const std::string text = reinterpret_cast<const char*>(name);
    return " on " + text.substr(0, text.find(" ("));
}

std::vector<std::unique_ptr<Contender>> makeContenders()
{
    // The first is the reference the others are compared with.
    std::vector<std::unique_ptr<Contender>> contenders;
    contenders.push_back(std::make_unique<PlainSdlContender>());
    auto engineCopies = std::make_unique<EngineContender>(true);
    auto engineGeometry = std::make_unique<EngineContender>(false, engineCopies.get());
    contenders.push_back(std::move(engineCopies));
    contenders.push_back(std::move(engineGeometry));
#ifdef QUIBO_BENCH_WITH_SFML
    contenders.push_back(std::make_unique<SfmlContender>());
#endif
    return contenders;
}

struct Row {
    std::string renderer;
    std::size_t sprites;
    std::vector<double> milliseconds;   // per contender; negative: did not run
    std::vector<unsigned> drawCalls;
};

Row measure(const BenchTarget& target, std::size_t sprites, const Settings& settings,
            std::vector<std::unique_ptr<Contender>>& contenders)
{
    Row row{target.label, sprites, {}, {}};
    std::vector<bool> running;
    for (auto& contender : contenders) {
        const bool chosen = settings.only.empty() || contender->name().find(settings.only) != std::string::npos;
        running.push_back(chosen && contender->setUp(target, sprites));
    }

    std::vector<std::vector<double>> times(contenders.size());
    row.drawCalls.assign(contenders.size(), 0);
    for (int round = 0; round < settings.warmUp + settings.frames; ++round) {
        for (std::size_t c = 0; c < contenders.size(); ++c) {
            if (!running[c])
                continue;
            const auto start = std::chrono::steady_clock::now();
            contenders[c]->frame();
            const auto end = std::chrono::steady_clock::now();
            if (round >= settings.warmUp)
                times[c].push_back(std::chrono::duration<double, std::milli>(end - start).count());
            row.drawCalls[c] = contenders[c]->drawCalls();
        }
    }
    for (std::size_t c = 0; c < contenders.size(); ++c)
        row.milliseconds.push_back(running[c] ? bench::median(times[c]) : -1);
    // Tear down in reverse: a contender sharing another's scene goes before its owner.
    for (std::size_t c = contenders.size(); c-- > 0;)
        contenders[c]->tearDown();
    return row;
}

std::vector<std::size_t> parseCounts(const char* text)
{
    std::vector<std::size_t> counts;
    std::stringstream list(text);
    for (std::string item; std::getline(list, item, ',');)
        counts.push_back(std::strtoul(item.c_str(), nullptr, 10));
    return counts;
}

void printTable(const std::vector<Row>& rows, const std::vector<std::unique_ptr<Contender>>& contenders)
{
    std::printf("\n| renderer | sprites |");
    for (std::size_t c = 0; c < contenders.size(); ++c)
        std::printf(c == 0 ? " %s (ms) |" : " %s (ms) | ratio |", contenders[c]->name().c_str());
    std::printf(" draw calls |\n|---|---:|");
    for (std::size_t c = 0; c < contenders.size(); ++c)
        std::printf(c == 0 ? "---:|" : "---:|---:|");
    std::printf("---:|\n");
    for (const Row& row : rows) {
        std::printf("| %s | %zu |", row.renderer.c_str(), row.sprites);
        for (std::size_t c = 0; c < row.milliseconds.size(); ++c) {
            if (row.milliseconds[c] < 0) {
                std::printf(c == 0 ? " - |" : " - | - |");
                continue;
            }
            std::printf(" %.2f |", row.milliseconds[c]);
            if (c > 0 && row.milliseconds[0] > 0)
                std::printf(" %.2f |", row.milliseconds[c] / row.milliseconds[0]);
            else if (c > 0)
                std::printf(" - |");
        }
        // Renderer calls of each contender, in column order.
        std::string calls;
        for (std::size_t c = 0; c < row.drawCalls.size(); ++c)
            calls += (c ? " / " : "") + (row.milliseconds[c] < 0 ? std::string("-") : std::to_string(row.drawCalls[c]));
        std::printf(" %s |\n", calls.c_str());
    }
    std::printf("\nratio: the contender's median frame time over the plain loop's (below 1: faster).\n");
}

// Each library on the fastest renderer it has: our engine's best row, the plain loop's best and SFML's
// best (SFML draws on its own OpenGL whatever the row; its rows differ only by what ran beside it);
// per 1,000 sprites shows how frame time grows with N.
void printSummary(const std::vector<Row>& rows, const std::vector<std::unique_ptr<Contender>>& contenders)
{
    std::size_t peer = contenders.size();
    for (std::size_t c = 0; c < contenders.size(); ++c) {
        if (contenders[c]->name().rfind("SFML", 0) == 0)
            peer = c;
    }
    constexpr std::size_t kPlain = 0, kEngine = 1;
    std::printf("\nEach on its fastest renderer:\n\n| sprites | engine (ms) | engine renderer | plain loop, best (ms) | "
                "SFML, best (ms) | SFML / engine | engine per 1,000 sprites (ms) | SFML per 1,000 sprites (ms) |\n"
                "|---:|---:|---|---:|---:|---:|---:|---:|\n");
    std::vector<std::size_t> counts;
    for (const Row& row : rows) {
        if (std::find(counts.begin(), counts.end(), row.sprites) == counts.end())
            counts.push_back(row.sprites);
    }
    // The smallest non-negative figure of column `c` over the rows of `count` sprites; the row in `at`.
    auto best = [&rows](std::size_t count, std::size_t c, const Row** at) {
        double fastest = -1;
        for (const Row& row : rows) {
            if (row.sprites != count || c >= row.milliseconds.size() || row.milliseconds[c] < 0)
                continue;
            if (fastest < 0 || row.milliseconds[c] < fastest) {
                fastest = row.milliseconds[c];
                if (at)
                    *at = &row;
            }
        }
        return fastest;
    };
    for (const std::size_t count : counts) {
        const Row* engineRow = nullptr;
        const double ours = best(count, kEngine, &engineRow);
        if (!engineRow)
            continue;
        const double plain = best(count, kPlain, nullptr);
        const double theirs = peer < contenders.size() ? best(count, peer, nullptr) : -1;
        std::printf("| %zu | %.2f | %s | %.2f |", count, ours, engineRow->renderer.c_str(), plain);
        if (theirs >= 0)
            std::printf(" %.2f | %.2f | %.3f | %.3f |\n", theirs, theirs / ours, ours * 1000 / count,
                        theirs * 1000 / count);
        else
            std::printf(" - | - | %.3f | - |\n", ours * 1000 / count);
    }
    std::printf("\nSFML / engine: how many times faster the engine is (target: at least 1.5 at 10,000 and 50,000).\n");
}

} // namespace

int main(int argc, char** argv)
{
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            settings.frames = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--sprites") == 0 && i + 1 < argc)
            settings.counts = parseCounts(argv[++i]);
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            settings.only = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--frames N] [--sprites 1000,10000,50000] [--only NAME]\n", argv[0]);
            return 2;
        }
    }

    std::vector<TargetPlan> plans{{"software, offscreen", SdlBackend::Video::Offscreen,
                                   SdlBackend::RendererChoice::Software}};
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
        plans.push_back({"software, window", SdlBackend::Video::Window, SdlBackend::RendererChoice::Software});
        plans.push_back({"opengl, window", SdlBackend::Video::Window, SdlBackend::RendererChoice::Accelerated});
    } else {
        std::fprintf(stderr, "no display: the window renderers are left out (run under xvfb-run for them)\n");
    }

    std::printf("sprites: %dx%d pixels, one texture, alpha blended; frame %.0fx%.0f; median of %d frames\n",
                SpriteField::kSpriteSize, SpriteField::kSpriteSize, SpriteField::kFrameWidth,
                SpriteField::kFrameHeight, settings.frames);
    std::printf("CPU: %s\n", bench::cpuName().c_str());

    auto contenders = makeContenders();
    std::vector<Row> rows;
    for (const TargetPlan& plan : plans) {
        SdlBackend::Options options;
        options.video = plan.video;
        options.renderer = plan.renderer;
        options.frameSize = engine::Size(SpriteField::kFrameWidth, SpriteField::kFrameHeight);
        options.vsync = false;
        options.resizable = false;
        options.audio = false;
        options.title = "bench_sprites";
        auto backend = SdlBackend::create(options);
        if (!backend) {
            std::fprintf(stderr, "%s: cannot be made, left out\n", plan.label.c_str());
            continue;
        }
        if (plan.renderer == SdlBackend::RendererChoice::Accelerated && backend->isSoftwareRenderer()) {
            std::fprintf(stderr, "%s: no accelerated renderer here, left out\n", plan.label.c_str());
            continue;
        }
        BenchTarget target{plan.label + glRendererNote(*backend), backend.get()};
        engine::Director* director = engine::Director::getInstance();
        director->setBackend(std::move(backend));
        director->setDesignResolutionSize(engine::Size(SpriteField::kFrameWidth, SpriteField::kFrameHeight));
        for (const std::size_t count : settings.counts) {
            rows.push_back(measure(target, count, settings, contenders));
            std::fprintf(stderr, "%s, %zu sprites: done\n", plan.label.c_str(), count);
        }
        engine::Director::purge();
    }
    printTable(rows, contenders);
    printSummary(rows, contenders);
    return 0;
}
