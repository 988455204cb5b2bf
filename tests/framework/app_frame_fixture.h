#pragma once

// Shared pieces of the application frame tests: the tests' host fake, a small scene table of test scenes,
// a test application, and a fixture that boots the engine on the null backend with clean singletons.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "framework/app/AApplication.h"
#include "framework/host/AConnector.h"
#include "framework/scene/AScene.h"
#include "framework/scene/ASceneManager.h"
#include "framework/scene/ASceneParameter.h"
#include "framework/app/AppSetting.h"
#include "framework/scene/ISceneChangeListener.h"
#include "support/EngineFixture.h"
#include "support/HarnessHost.h"

namespace appframe {

// A std::string must not be built from a null pointer, and the marker also keeps null apart from
// an empty string in the recorded lines.
inline std::string text(const char* value)
{
    return value ? value : "<null>";
}

// One line per event, in order: what the host was asked, what the scenes were told.
struct Journal {
    std::vector<std::string> lines;

    void add(const std::string& line) { lines.push_back(line); }
    // Compares whole lines, so "scene0 onExitCancel" does not find "scene0 onExitCancel 4".
    bool contains(const std::string& line) const
    {
        for (const std::string& l : lines)
            if (l == line)
                return true;
        return false;
    }
};

// What a test scene answers and does on creation.
struct SceneRecipe {
    bool useTop = false;
    bool useBottom = false;
    bool showTop = true;
    bool showBottom = true;
    int modeOnCreate = -1;   // set as the next mode in onCreate when not negative
};

// A scene that writes what it is told into the journal, prefixed with "scene<index>".
class TestScene : public AScene {
public:
    // Until autorelease nobody else owns the scene, so a failed init has to delete it here. After
    // success the caller holds no reference of its own and must retain the scene to keep it.
    static TestScene* create(int index, const SceneRecipe& recipe, Journal* journal)
    {
        auto* scene = new TestScene(index, recipe, journal);
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }

    bool onCreate(int previousSceneIndex, const ASceneParameter&) override
    {
        log("onCreate " + std::to_string(previousSceneIndex));
        // Zero counts as a mode to set; only negative values leave the mode alone.
        if (recipe.modeOnCreate >= 0)
            setNextMode(recipe.modeOnCreate);
        return true;
    }
    void onHide(int nextSceneIndex) override
    {
        // The suffix is part of the line, so a test looking for "scene0 onHide 1" does not match a
        // hide during a transition.
        log("onHide " + std::to_string(nextSceneIndex) + (isTransitionMode() ? " transition" : ""));
    }
    // Writes nothing, since a line per frame would bury the events in the journal.
    void onUpdate(int, float) override {}
    void onResponseDialogCode(int mode, int id, int result) override
    {
        log("onResponseDialogCode " + std::to_string(mode) + " " + std::to_string(id) + " " + std::to_string(result));
    }
    bool useAdBannerTop() override { return recipe.useTop; }
    bool useAdBannerBottom() override { return recipe.useBottom; }
    bool isDefaultShowAdBannerTop() override { return recipe.showTop; }
    bool isDefaultShowAdBannerBottom() override { return recipe.showBottom; }
    void onExitDone(int mode) override { log("onExitDone " + std::to_string(mode)); }
    void onExitCancel(int mode) override { log("onExitCancel " + std::to_string(mode)); }
    void onBackPressed(int mode) override { log("onBackPressed " + std::to_string(mode)); }
    void onMenuPressed(int mode) override { log("onMenuPressed " + std::to_string(mode)); }

    const int index;

private:
    TestScene(int index_, const SceneRecipe& recipe_, Journal* journal_) : index(index_), recipe(recipe_), journal(journal_) {}
    void log(const std::string& line) { journal->add("scene" + std::to_string(index) + " " + line); }

    // A copy, so the scene does not depend on the table's map entry staying alive.
    SceneRecipe recipe;
    Journal* journal;
};

// The test scene table: knows the indices it has a recipe for and shows scenes without a transition.
class TestSceneTable : public ISceneChangeListener {
public:
    TestSceneTable(Journal* journal_, std::map<int, SceneRecipe> recipes_, int* deletions_ = nullptr)
        : journal(journal_), recipes(std::move(recipes_)), deletions(deletions_)
    {
    }
    // The optional counter lives outside the table, so a test can still read after the deletion
    // how many tables were destroyed.
    ~TestSceneTable() override
    {
        if (deletions)
            ++*deletions;
    }

    // An index without a recipe answers null: with only scene 0 in the map, asking for 1 creates
    // nothing.
    AScene* onCreateScene(int sceneIndex) override
    {
        const auto found = recipes.find(sceneIndex);
        return found == recipes.end() ? nullptr : TestScene::create(sceneIndex, found->second, journal);
    }
    // The swap is left to this listener, so dropping the replaceScene call would record a change
    // that was never carried out here. The first change reads "change -1 -> 0" because -1 stands
    // for the scene before it.
    void onChangeSecne(AScene* scene, int sceneIndex, int previousSceneIndex) override
    {
        journal->add("change " + std::to_string(previousSceneIndex) + " -> " + std::to_string(sceneIndex));
        ASceneManager::replaceScene(scene);
    }

private:
    Journal* journal;
    std::map<int, SceneRecipe> recipes;
    int* deletions;
};

// A game in miniature: scene 0 as the first scene, like the real game.
class TestApplication : public AApplication {
public:
    TestApplication(Journal* journal_, std::map<int, SceneRecipe> recipes_, int* tableDeletions_ = nullptr)
        : journal(journal_), recipes(std::move(recipes_)), tableDeletions(tableDeletions_)
    {
    }

    // Copies the recipes instead of moving them, so a further call would get a full table too. The
    // application keeps no pointer to the table and never deletes it.
    ISceneChangeListener* onCreateSceneChangeListener() override
    {
        return new TestSceneTable(journal, recipes, tableDeletions);
    }
    // The recipes need an entry for 0, or the table answers null when the first scene is asked
    // for.
    void onConstructSettings(AppSetting* setting) override { setting->setFirstSceneIndex(0); }
    void onPrepareSounds(engine::AudioEngine*) override { journal->add("onPrepareSounds"); }

private:
    Journal* journal;
    std::map<int, SceneRecipe> recipes;
    int* tableDeletions;
};

// The engine on the null backend, settings at their defaults, no scene, the host fake attached (it
// answers no request unless a test asks it to: nothing here delivers its answers).
class AppFrameTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        AppSetting::sharedSetting()->restoreDefaults();
        ASceneManager::sharedManager()->reset();
        host = std::make_unique<testsupport::HarnessHost>();
        host->attach();
    }
    void TearDown() override
    {
        host.reset();
        ASceneManager::sharedManager()->reset();
        AppSetting::sharedSetting()->restoreDefaults();
        EngineFixture::TearDown();
    }

    // Installs a scene table of test scenes (no launch, no logo).
    void useScenes(std::map<int, SceneRecipe> recipes)
    {
        // The table is handed over as a raw pointer and not deleted by the fixture. Call this
        // before changeScene, which needs the table to create its scenes.
        ASceneManager::sharedManager()->setSceneChangeListener(new TestSceneTable(&journal, std::move(recipes)));
    }
    // Null when no scene is running or the running one is of another type, such as the logo.
    TestScene* currentTestScene() const
    {
        return dynamic_cast<TestScene*>(engine::Director::getInstance()->getRunningScene());
    }

    Journal journal;
    std::unique_ptr<testsupport::HarnessHost> host;
};

} // namespace appframe
