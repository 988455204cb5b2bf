#include "platform/shell/autoplay/Autoplayer.h"

#include <algorithm>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "framework/ui/AUIToggleButton.h"
#include "game/result/MyResultManager.h"
#include "game/result/ResultSheet.h"
#include "game/room/MyStageCatalogue.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/SceneMain.h"
#include "game/scene/SceneSelect.h"
#include "game/scene/SceneTitle.h"
#include "game/stage/BoardGeometry.h"
#include "game/stage/GameEvents.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "game/stage/MyAbstractStageSpeakLayer.h"
#include "game/stage/MyJewelLayer.h"
#include "game/stage/MySpeakLayer.h"
#include "platform/shell/GameView.h"
#include "platform/shell/autoplay/TrapSight.h"

namespace autoplay {

namespace {

using engine::Point;

// How long the player takes, in frames of 1/60 s: a person looks before pressing a button, reads
// a page of speech, studies the lit room, and needs a moment between two touches.
constexpr int kButtonThink[] = {20, 45};
constexpr int kPageThink[] = {10, 30};
constexpr int kStudyThink[] = {40, 100};
constexpr int kTouchThink[] = {12, 30};
// A hesitation: long enough that two of them, or one late in the attempt, run the clock out.
constexpr int kHesitation[] = {8 * 60, 40 * 60};

// The share of mistakes that are hesitations; the rest are misses and trap touches, half each.
constexpr double kHesitationShare = 0.3;

// The player waits this long for a jewel of the combo's colour to come clear of the traps before
// it takes another colour, and this long for a trap to cover some point before it misses instead.
constexpr int kColourPatience = 90;
constexpr int kTrapPatience = 120;

bool takesTouches(const MyAbstractStageLayer& room)
{
    return room.isPlayMode() && !room.isAnimateCautionLayer();
}

} // namespace

Autoplayer::Autoplayer(const AutoplayOptions& options_, TouchSink sink_)
    : options(options_), sink(std::move(sink_)), random(options_.seed)
{
    options.mistakes = std::clamp(options.mistakes, 0.0, 1.0);
    GameEvents::shared().addListener(this);
}

Autoplayer::~Autoplayer()
{
    GameEvents::shared().removeListener(this);
}

void Autoplayer::onResultShown(int, int, const ResultSheet& sheet, int)
{
    shownTotal = sheet.total;
}

bool Autoplayer::done() const
{
    return options.attempts > 0 && static_cast<int>(finished.size()) >= options.attempts;
}

int Autoplayer::between(int low, int high)
{
    return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
}

double Autoplayer::fraction()
{
    return static_cast<double>(random()) / 4294967296.0;
}

void Autoplayer::think(int fewestFrames, int mostFrames)
{
    waitFrames = between(fewestFrames, mostFrames);
}

void Autoplayer::tap(const Point& point)
{
    sink(TouchPhase::Began, point);
    touchDown = true;
    downPoint = point;
}

void Autoplayer::beforeFrame()
{
    if (done() || stalled)
        return;
    if (touchDown) {
        // A tap: down in one frame, up in the next.
        sink(TouchPhase::Ended, downPoint);
        touchDown = false;
        ++frames;
        return;
    }
    // In the background (a minimised window) the game stands still, and so does the player.
    if (GameView::isGamePaused())
        return;
    ++frames;
    checkStall();
    if (waitFrames > 0) {
        --waitFrames;
        return;
    }

    const int index = GameView::settledSceneIndex();
    AScene* const scene = dynamic_cast<AScene*>(GameView::shownScene());
    if (index == GameView::kNoSettledScene || !scene)
        return;
    if (index == SCENE_INDEX_TITLE) {
        if (auto* title = dynamic_cast<SceneTitle*>(scene))
            playTitle(*title);
    } else if (index == SCENE_INDEX_SELECT) {
        if (auto* select = dynamic_cast<SceneSelect*>(scene))
            playSelect(*select);
    } else if (index == SCENE_INDEX_MAIN) {
        if (auto* main = dynamic_cast<SceneMain*>(scene))
            playMain(*main);
    }
}

void Autoplayer::checkStall()
{
    if (frames - lastProgress <= kStallFrames)
        return;
    stalled = true;
    const AScene* const scene = dynamic_cast<const AScene*>(GameView::shownScene());
    stallReason = "no attempt ended within " + std::to_string(kStallFrames) + " frames (scene " +
                  std::to_string(GameView::settledSceneIndex()) + ", scene mode " +
                  std::to_string(scene ? scene->getCurrentMode() : -1) + ", room mode " +
                  std::to_string(GameView::stageMode()) + ")";
}

void Autoplayer::playTitle(SceneTitle& title)
{
    if (title.getCurrentMode() != SceneTitle::MODE_IDLE || !GameView::isShown(title.getStartItem()))
        return;
    tap(GameView::centreOf(title.getStartItem()));
    think(kButtonThink[0], kButtonThink[1]);
}

void Autoplayer::playSelect(SceneSelect& select)
{
    const int room = chooseRoom(select);
    const engine::MenuItemImage* const tile = select.getTile(room);
    if (tile && tile->getTag() != SceneSelect::kLockedTag && GameView::isShown(tile)) {
        tap(GameView::centreOf(tile));
        think(kButtonThink[0], kButtonThink[1]);
    }
}

int Autoplayer::chooseRoom(const SceneSelect& select) const
{
    // The highest open tile: an open tile shows its room number, a locked one a lock.
    int highest = 0;
    for (int room = 0; room < MyStageCatalogue::getStageCount(); ++room) {
        const engine::MenuItemImage* const tile = select.getTile(room);
        if (tile && tile->getTag() != SceneSelect::kLockedTag)
            highest = room;
    }
    // Every room open and the last one cleared: round again, each room after the last one played.
    const int last = MyStageCatalogue::getLastStageNo();
    const bool allCleared =
        highest == last && !finished.empty() && MyResultManager::sharedManager()->getValue(last).isCleard();
    if (allCleared)
        return (finished.back().room + 1) % MyStageCatalogue::getStageCount();
    return highest;
}

void Autoplayer::playMain(SceneMain& scene)
{
    const int mode = scene.getCurrentMode();
    if (mode != SceneMain::MODE_RESULT_WAIT)
        resultSeen = false;
    if (mode == SceneMain::MODE_RESULT_WAIT) {
        playResult(scene);
        return;
    }
    MyAbstractStageLayer* const room = scene.getRoomLayer();
    if (!room || mode != SceneMain::MODE_PLAYING)
        return;
    if (room->getMode() == MyAbstractStageLayer::MODE_READY) {
        prepareRoom(*room);
        return;
    }
    studied = false;
    if (room->getMode() == MyAbstractStageLayer::MODE_PLAY)
        playRoom(*room);
}

void Autoplayer::playResult(SceneMain& scene)
{
    if (!GameView::isShown(scene.getNavigationMenu()))
        return;
    if (!resultSeen) {
        resultSeen = true;
        const MyAbstractStageLayer* const room = scene.getRoomLayer();
        AttemptResult result;
        result.room = scene.getStageNo();
        result.clearState = room ? room->getClearState() : 0;
        result.score = room ? room->getScore() : 0;
        result.life = room ? room->getLife() : 0;
        result.caught = room && room->getLife() <= 0;
        result.total = shownTotal;
        result.frame = frames;
        finished.push_back(result);
        lastProgress = frames;
        think(kButtonThink[0], kButtonThink[1]);
        return;
    }

    const int room = scene.getStageNo();
    const bool cleared = !finished.empty() && finished.back().clearState > 0;
    const engine::Node* button = nullptr;
    if (room >= MyStageCatalogue::getLastStageNo()) {
        // No next room: on through the room select or the title in turn, or again until cleared.
        if (cleared)
            button = (lastRoomVisits++ % 2 == 0) ? scene.getSelectItem() : scene.getTitleItem();
        else
            button = scene.getRetryItem();
    } else {
        // Next is offered once the room has been cleared, now or before.
        button = GameView::isShown(scene.getNextItem()) ? scene.getNextItem() : scene.getRetryItem();
    }
    if (GameView::isShown(button)) {
        tap(GameView::centreOf(button));
        think(kButtonThink[0], kButtonThink[1]);
    }
}

void Autoplayer::prepareRoom(MyAbstractStageLayer& room)
{
    if (auto* speaking = dynamic_cast<MyAbstractStageSpeakLayer*>(&room); speaking && !speaking->isSpeechFinished()) {
        MySpeakLayer* const box = speaking->getSpeakLayer();
        if (GameView::isShown(box) && box->isSpeaking() && !box->isTurningPage() && box->isTouchEnabledLayer()) {
            const engine::Rect bounds = box->getBoundingBox();
            tap(box->getParent()->convertToWorldSpace(Point(bounds.getMidX(), bounds.getMidY())));
            think(kPageThink[0], kPageThink[1]);
        }
        return;
    }
    AUIToggleButton* const breaker = room.getBreakerButton();
    if (!breaker || !GameView::isShown(breaker) || !breaker->isTouchEnabledButton())
        return;
    if (!studied) {
        // The lit room: look at where the jewels are before the lights go out.
        memory.study(*room.getJewelLayer());
        studied = true;
        plan = Plan::None;
        colour = 0;
        colourFrames = 0;
        think(kStudyThink[0], kStudyThink[1]);
        return;
    }
    tap(GameView::centreOf(breaker));
    think(kButtonThink[0], kButtonThink[1]);
}

Autoplayer::Plan Autoplayer::decide()
{
    planFrames = 0;
    if (fraction() >= options.mistakes)
        return Plan::Take;
    const double kind = fraction();
    if (kind < kHesitationShare) {
        ++counts.hesitations;
        waitFrames = between(kHesitation[0], kHesitation[1]);
        return Plan::Take;
    }
    return kind < kHesitationShare + (1 - kHesitationShare) / 2 ? Plan::Miss : Plan::Trap;
}

void Autoplayer::playRoom(MyAbstractStageLayer& room)
{
    if (!takesTouches(room))
        return;
    if (plan == Plan::None) {
        plan = decide();
        if (waitFrames > 0)
            return;   // hesitating before the touch
    }
    bool touched = false;
    switch (plan) {
    case Plan::Take:
        touched = memory.untaken() > 0 ? takeJewel(room) : guess(room);
        break;
    case Plan::Miss:
        touched = touchEmptyCell(room);
        if (!touched)
            plan = Plan::Take;   // every cell holds a jewel not yet taken: no miss to make
        break;
    case Plan::Trap:
        touched = touchTrap(room);
        if (!touched && ++planFrames > kTrapPatience)
            plan = Plan::Miss;   // no trap covers anything for a while
        break;
    case Plan::None:
        break;
    }
    if (touched) {
        plan = Plan::None;
        think(kTouchThink[0], kTouchThink[1]);
    }
}

bool Autoplayer::takeJewel(MyAbstractStageLayer& room)
{
    const TrapSight sight(room);
    if (colour == 0 || memory.untaken(colour) == 0) {
        colour = memory.bestColour();
        colourFrames = 0;
    }
    Point point;
    for (const RememberedJewel& jewel : memory.remembered()) {
        if (!jewel.taken && jewel.colour == colour && sight.safePointIn(jewel.column, jewel.row, point)) {
            memory.markTaken(jewel.column, jewel.row);
            touchCell(point, jewel.column, jewel.row);
            ++counts.jewels;
            return true;
        }
    }
    // Every jewel of the combo's colour is covered now. Wait a little, then break the combo rather
    // than let the clock run.
    if (++colourFrames <= kColourPatience)
        return false;
    for (const RememberedJewel& jewel : memory.remembered()) {
        if (!jewel.taken && sight.safePointIn(jewel.column, jewel.row, point)) {
            colour = jewel.colour;
            colourFrames = 0;
            memory.markTaken(jewel.column, jewel.row);
            touchCell(point, jewel.column, jewel.row);
            ++counts.jewels;
            return true;
        }
    }
    return false;
}

bool Autoplayer::touchEmptyCell(MyAbstractStageLayer& room)
{
    const TrapSight sight(room);
    struct Candidate {
        Point point;
        int column, row;
    };
    std::vector<Candidate> candidates;
    for (int row = 0; row < board::kRows; ++row) {
        for (int column = 0; column < board::kColumns; ++column) {
            bool holdsUntaken = false;
            for (const RememberedJewel& jewel : memory.remembered())
                holdsUntaken = holdsUntaken || (!jewel.taken && jewel.column == column && jewel.row == row);
            Point point;
            if (!holdsUntaken && sight.safePointIn(column, row, point))
                candidates.push_back(Candidate{point, column, row});
        }
    }
    if (candidates.empty())
        return false;
    const Candidate& chosen = candidates[static_cast<std::size_t>(between(0, static_cast<int>(candidates.size()) - 1))];
    touchCell(chosen.point, chosen.column, chosen.row);
    ++counts.misses;
    return true;
}

bool Autoplayer::touchTrap(MyAbstractStageLayer& room)
{
    const std::vector<Point> covered = TrapSight(room).coveredPoints();
    if (covered.empty())
        return false;
    tap(covered[static_cast<std::size_t>(between(0, static_cast<int>(covered.size()) - 1))]);
    ++counts.traps;
    return true;
}

bool Autoplayer::guess(MyAbstractStageLayer& room)
{
    // Every jewel remembered is taken, yet the room plays on: one was not seen. Try the cells not
    // touched in this attempt.
    const TrapSight sight(room);
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < board::kRows; ++row) {
        for (int column = 0; column < board::kColumns; ++column) {
            if (!memory.wasTouched(column, row))
                cells.emplace_back(column, row);
        }
    }
    if (cells.empty())
        return false;
    const std::size_t first = static_cast<std::size_t>(between(0, static_cast<int>(cells.size()) - 1));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto [column, row] = cells[(first + i) % cells.size()];
        Point point;
        if (sight.safePointIn(column, row, point)) {
            touchCell(point, column, row);
            ++counts.guesses;
            return true;
        }
    }
    return false;
}

void Autoplayer::touchCell(const Point& point, int column, int row)
{
    memory.markTouched(column, row);
    tap(point);
}

} // namespace autoplay
