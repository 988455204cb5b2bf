// quibo: for now a small demonstration of the engine: a few sprites, a rotating sprite, a number label
// counting frames and a bar growing inside a clipping rectangle.
//
//   quibo [--video window|offscreen] [--frames N] [--screenshot FILE] [--renderer auto|software|accelerated]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

struct CommandLine {
    SdlBackend::Options backend;
    unsigned long frames = 0;   // 0: until the window is closed
    std::string screenshot;
    bool ok = true;
};

CommandLine parse(int argc, char** argv)
{
    CommandLine line;
    line.backend.iconFile = "desktop/quibo.png";
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (option == "--video" && value) {
            line.ok &= std::strcmp(value, "window") == 0 || std::strcmp(value, "offscreen") == 0;
            line.backend.video = std::strcmp(value, "offscreen") == 0 ? SdlBackend::Video::Offscreen
                                                                       : SdlBackend::Video::Window;
        } else if (option == "--frames" && value) {
            line.frames = std::strtoul(value, nullptr, 10);
        } else if (option == "--screenshot" && value) {
            line.screenshot = value;
        } else if (option == "--renderer" && value) {
            const std::string choice = value;
            line.ok &= choice == "auto" || choice == "software" || choice == "accelerated";
            line.backend.renderer = choice == "software"      ? SdlBackend::RendererChoice::Software
                                    : choice == "accelerated" ? SdlBackend::RendererChoice::Accelerated
                                                              : SdlBackend::RendererChoice::Auto;
        } else {
            line.ok = false;
            break;
        }
        ++i;
    }
    return line;
}

// Counts the frames on a number label.
class FrameCounter : public Node {
public:
    static FrameCounter* create(LabelAtlas* label)
    {
        auto* counter = createAutoreleased<FrameCounter>();
        counter->label = label;
        counter->scheduleUpdate();
        return counter;
    }

    void update(float) override { label->setString(std::to_string(++frames)); }

private:
    LabelAtlas* label = nullptr;   // a sibling, kept by the scene
    unsigned frames = 0;
};

Scene* makeDemoScene()
{
    Scene* scene = Scene::create();
    const Size size = Director::getInstance()->getWinSize();
    scene->addChild(LayerColor::create(ColorRGBA8(24, 28, 48, 255)));

    const char* jewels[] = {"image/main_jewel_red.png", "image/main_jewel_green.png", "image/main_jewel_cyan.png",
                            "image/main_jewel_yellow.png", "image/main_jewel_purple.png"};
    for (int i = 0; i < 5; ++i) {
        Sprite* jewel = Sprite::create(jewels[i]);
        jewel->setPosition(size.width * (i + 1) / 6, size.height * 0.7f);
        scene->addChild(jewel);
    }

    Sprite* spinner = Sprite::create("image/main_robot_animation.png", Rect(0, 0, 100, 100));
    spinner->setPosition(size.width / 2, size.height * 0.45f);
    spinner->runAction(RepeatForever::create(RotateBy::create(2, 360)));
    scene->addChild(spinner);

    LabelAtlas* number = LabelAtlas::create("0", "image/main_number_score.png", 18, 23, '+');
    number->setPosition(40, size.height - 80);
    scene->addChild(number);
    scene->addChild(FrameCounter::create(number));

    // A bar sliding to and fro, seen only through a fixed window.
    const Rect window(size.width * 0.2f, size.height * 0.2f, size.width * 0.6f, 40);
    LayerColor* stencil = LayerColor::create(ColorRGBA8(255, 255, 255, 255), window.size.width, window.size.height);
    stencil->setPosition(window.origin);
    ClippingNode* clip = ClippingNode::create(stencil);
    LayerColor* bar = LayerColor::create(ColorRGBA8(250, 180, 40, 255), window.size.width, window.size.height);
    bar->setPosition(window.origin.x - window.size.width, window.origin.y);
    bar->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(1.5f, Point(window.size.width, 0)), MoveBy::create(1.5f, Point(-window.size.width, 0))})));
    clip->addChild(bar);
    scene->addChild(clip);
    return scene;
}

} // namespace

int main(int argc, char** argv)
{
    const CommandLine line = parse(argc, argv);
    if (!line.ok) {
        std::fprintf(stderr, "usage: %s [--video window|offscreen] [--frames N] [--screenshot FILE] "
                             "[--renderer auto|software|accelerated]\n", argv[0]);
        return 2;
    }
    FileUtils::getInstance()->setAssetRoot(QUIBO_SOURCE_ASSET_DIR);
    auto backend = SdlBackend::create(line.backend);
    if (!backend)
        return 1;

    Director* director = Director::getInstance();
    director->setBackend(std::move(backend));
    director->setDesignResolutionSize(Size(720, 960));
    director->runWithScene(makeDemoScene());
    while (!director->isQuitRequested() && (line.frames == 0 || director->getTotalFrames() < line.frames))
        director->mainLoop();

    int status = 0;
    if (!line.screenshot.empty() && !director->getBackend()->saveScreenshot(line.screenshot))
        status = 1;
    Director::purge();
    return status;
}
