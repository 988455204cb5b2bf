// bench_sdl_floor: the least a program on SDL2 does to show a picture, the floor of the game's start-up
// and memory: SDL's video, a window with a renderer (or, offscreen, a software renderer on a surface),
// one PNG loaded as a texture, one frame drawn and presented. After the present it prints
// "presented <CLOCK_MONOTONIC nanoseconds>" and ends. With --seconds S it goes on for S seconds
// copying the same picture into a frame and presenting it 60 times a second, the least a still
// screen costs a program that draws every frame (in a page: every animation frame, for as long as
// the page is open).
//
//   bench_sdl_floor PNG [--size 540x720] [--video window|offscreen] [--renderer software|default]
//                       [--seconds S]

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

struct Frame {
    SDL_Renderer* renderer;
    SDL_Texture* picture;
    SDL_Rect place;
};

void drawFrame(void* data)
{
    const Frame& frame = *static_cast<const Frame*>(data);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(frame.renderer, 255, 255, 255, 255);
    SDL_RenderClear(frame.renderer);
    SDL_RenderCopy(frame.renderer, frame.picture, nullptr, &frame.place);
    SDL_RenderPresent(frame.renderer);
}

// The same frame 60 times a second for `seconds`, each waiting for its time as the game's window does
// on a renderer without vsync.
void copyEveryFrame(Frame& frame, double seconds)
{
#ifdef __EMSCRIPTEN__
    (void)seconds;
    emscripten_set_main_loop_arg(drawFrame, &frame, 0, 1);
#else
    using clock = std::chrono::steady_clock;
    const auto step = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / 60));
    const auto end = clock::now() + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
    for (auto next = clock::now(); next < end; next += step) {
        drawFrame(&frame);
        std::this_thread::sleep_until(next + step);
    }
#endif
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PNG [--size WxH] [--video window|offscreen] [--renderer software|default]\n",
                     argv[0]);
        return 2;
    }
    int width = 540, height = 720;
    bool window = true, software = true;
    double seconds = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--size") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        else if (std::strcmp(argv[i], "--video") == 0)
            window = std::strcmp(argv[i + 1], "offscreen") != 0;
        else if (std::strcmp(argv[i], "--renderer") == 0)
            software = std::strcmp(argv[i + 1], "default") != 0;
        else if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atof(argv[i + 1]);
    }

    SDL_Window* shown = nullptr;
    SDL_Surface* frame = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (window) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "no video: %s\n", SDL_GetError());
            return 1;
        }
        // The game's renderer on a machine without a GPU: the software one on the system framebuffer.
        if (software)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        shown = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
        renderer = shown ? SDL_CreateRenderer(shown, -1, software ? SDL_RENDERER_SOFTWARE : 0) : nullptr;
    } else {
        SDL_Init(SDL_INIT_EVENTS);
        frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    }
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* picture = IMG_LoadTexture(renderer, argv[1]);
    if (!picture) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    int pictureWidth = 0, pictureHeight = 0;
    SDL_QueryTexture(picture, nullptr, nullptr, &pictureWidth, &pictureHeight);
    const SDL_Rect centre{(width - pictureWidth) / 2, (height - pictureHeight) / 2, pictureWidth, pictureHeight};
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, picture, nullptr, &centre);
    SDL_RenderPresent(renderer);

    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("presented %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    if (seconds > 0) {
        Frame repeated{renderer, picture, centre};
        copyEveryFrame(repeated, seconds);
    }

    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    if (shown)
        SDL_DestroyWindow(shown);
    if (frame)
        SDL_FreeSurface(frame);
    SDL_Quit();
    return 0;
}
