/*
 * Drives a room by queueing touches on the backend and running the director's main loop, then
 * judges the result from the room's own state: mode, life and jewels left. Waiting goes through
 * step(), whose frame counter serves as the clock for deadlines. Trap queries work in screen
 * points, converted to and from the layers' own spaces, so a point they find can go straight to
 * tap(). That point holds only for the current frame, so it is used before another step is made.
 */
#include "support/RoomPlayer.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "framework/ui/AUIToggleButton.h"
#include "game/stage/BoardGeometry.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "game/stage/MyAbstractStageSpeakLayer.h"
#include "game/stage/MyJewelLayer.h"
#include "game/stage/MySpeakLayer.h"
#include "game/trap/MyTrapProtocol.h"

namespace {

using engine::Point;

// Where the player tries to touch inside a cell: the centre first, then eight points well inside
// the cell's edges (a beam or a camera's field may cover the centre but not the whole cell).
constexpr float kInset = 30;
// Order matters: findSafePoint takes the first uncovered offset, so the centre wins whenever it is
// free.
constexpr Point kCellOffsets[] = {
    {0, 0},       {-kInset, 0}, {kInset, 0},       {0, -kInset},      {0, kInset},
    {-kInset, -kInset}, {kInset, -kInset}, {-kInset, kInset}, {kInset, kInset},
};

// The board is searched on this grid for a point some trap covers.
constexpr float kSearchStep = 10;

// Collects the cell indices of the touch map through the cell manager's iteration.
class TouchMapReader : public engine::Ref {
public:
    void add(int cellIndex) { cells.push_back(cellIndex); }
    std::vector<int> cells;
};

float frameInterval()
{
    return static_cast<float>(engine::Director::getInstance()->getAnimationInterval());
}

// Rounds up, so a wait is never shorter than asked: 0.6 s at an interval of 0.25 s is 2.4, hence 3
// frames.
int framesFor(float seconds)
{
    return static_cast<int>(std::ceil(seconds / frameInterval()));
}

} // namespace

RoomPlayer::RoomPlayer(engine::NullBackend* backend_, MyAbstractStageLayer* room_) : backend(backend_), room(room_)
{
}

void RoomPlayer::step(int count)
{
    for (int i = 0; i < count; ++i) {
        engine::Director::getInstance()->mainLoop();
        ++frames;
    }
}

// Costs two frames, because press and release are each queued and then given a main loop pass of
// their own. Callers that read life or jewel counts afterwards see the state after both.
void RoomPlayer::tap(const Point& point)
{
    const Point pixel = engine::Director::getInstance()->convertDesignToFramePixel(point);
    backend->queueInput(engine::NullBackend::InputKind::Began, 0, pixel);
    step();
    backend->queueInput(engine::NullBackend::InputKind::Ended, 0, pixel);
    step();
}

// The condition is tested before each step and once more after the last, so a wait of 3 frames
// tests up to 4 times, and a wait of 0 seconds still tests once without stepping.
bool RoomPlayer::waitUntil(const std::function<bool()>& done, float seconds)
{
    for (int left = framesFor(seconds); left > 0; --left) {
        if (done())
            return true;
        step();
    }
    return done();
}

bool RoomPlayer::waitForMode(int mode, float seconds)
{
    return waitUntil([this, mode] { return room->getMode() == mode; }, seconds);
}

Point RoomPlayer::toScreen(const engine::Node* node, const Point& local) const
{
    return node->convertToWorldSpace(local);
}

bool RoomPlayer::finishSpeech(float seconds)
{
    auto* speaking = dynamic_cast<MyAbstractStageSpeakLayer*>(room);
    if (!speaking)
        return true;

    MySpeakLayer* box = speaking->getSpeakLayer();
    const int deadline = frames + framesFor(seconds);
    while (frames < deadline) {
        if (speaking->isSpeechFinished())
            return true;
        // A tap is spent only when the box is speaking, is not turning a page and accepts touches;
        // otherwise a single frame passes, so the loop still moves towards its deadline.
        if (box->isSpeaking() && !box->isTurningPage() && box->isTouchEnabledLayer()) {
            const engine::Rect bounds = box->getBoundingBox();
            tap(toScreen(room, Point(bounds.getMidX(), bounds.getMidY())));
        } else {
            step();
        }
    }
    return speaking->isSpeechFinished();
}

// Each of the three phases gets the full `seconds`, so the call as a whole may take about three
// times as long.
bool RoomPlayer::startPlay(float seconds)
{
    if (!finishSpeech(seconds))
        return false;

    AUIToggleButton* breaker = room->getBreakerButton();
    if (!waitUntil([breaker] { return breaker->isTouchEnabledButton(); }, seconds))
        return false;
    tap(toScreen(room, breaker->getPosition()));
    return waitForMode(MyAbstractStageLayer::MODE_PLAY, seconds);
}

bool RoomPlayer::isCovered(const Point& point) const
{
    MyJewelLayer* jewels = room->getJewelLayer();
    // Traps are asked in their holder's space, so the screen point is converted once for the whole
    // list.
    const Point inTraps = jewels->getTrapHolder()->convertToNodeSpace(point);
    for (MyTrapProtocol* trap : jewels->getTrapList()) {
        if (trap->collide(inTraps))
            return true;
    }
    return false;
}

// `point` is written only on success; a caller must not use it after false.
bool RoomPlayer::findSafePoint(const MyTablePosition& cell, Point& point) const
{
    const engine::Layer* holder = room->getJewelLayer()->getJewelHolder();
    const Point centre = board::cellCenter(cell.column, cell.row);
    for (const Point& offset : kCellOffsets) {
        const Point candidate = toScreen(holder, centre + offset);
        if (!isCovered(candidate)) {
            point = candidate;
            return true;
        }
    }
    return false;
}

// Samples the middle of each 10-unit square, row by row from the lowest y, and stops at the first
// hit. A trap that falls between the samples is not found.
bool RoomPlayer::findCoveredPoint(Point& point) const
{
    const engine::Layer* holder = room->getJewelLayer()->getTrapHolder();
    for (float y = board::kBottom + kSearchStep / 2; y < board::kBottom + board::kRows * board::kCellSize;
         y += kSearchStep) {
        for (float x = board::kLeft + kSearchStep / 2; x < board::kLeft + board::kColumns * board::kCellSize;
             x += kSearchStep) {
            const Point candidate = toScreen(holder, Point(x, y));
            if (isCovered(candidate)) {
                point = candidate;
                return true;
            }
        }
    }
    return false;
}

std::vector<MyTablePosition> RoomPlayer::remainingJewels() const
{
    TouchMapReader* reader = new TouchMapReader();
    room->getJewelLayer()->getCellManager().iterateTouchMap(reader, &TouchMapReader::add);
    std::vector<MyTablePosition> cells;
    // Undoes index = row * columns + column: with 5 columns, index 13 is column 3, row 2.
    for (const int index : reader->cells)
        cells.emplace_back(index % board::kColumns, index / board::kColumns);
    reader->release();
    return cells;
}

bool RoomPlayer::takesTouches() const
{
    return room->isPlayMode() && !room->isAnimateCautionLayer();
}

bool RoomPlayer::takeJewel(const MyTablePosition& cell, float seconds)
{
    // Read before the wait, so success means the count fell by exactly one over the wait and the
    // tap together.
    const int before = room->getJewelLayer()->getCellManager().getTouchSize();
    Point point;
    // The condition fills in `point` in the very frame it succeeds, and no step comes between that
    // and the tap; traps may have moved by the next frame.
    if (!waitUntil([&] { return takesTouches() && findSafePoint(cell, point); }, seconds))
        return false;
    tap(point);
    return room->getJewelLayer()->getCellManager().getTouchSize() == before - 1;
}

bool RoomPlayer::takeAllJewels(float seconds)
{
    const int life = room->getLife();
    const int deadline = frames + framesFor(seconds);
    while (frames < deadline) {
        // Read anew each round, since a tap may have removed a cell and its two frames may have
        // moved the traps. For the same reason a round makes one tap at most.
        const std::vector<MyTablePosition> cells = remainingJewels();
        if (cells.empty())
            break;
        if (room->getLife() != life)
            return false;   // a touch the player thought safe was caught

        bool touched = false;
        Point point;
        for (const MyTablePosition& cell : cells) {
            if (takesTouches() && findSafePoint(cell, point)) {
                tap(point);
                touched = true;
                break;
            }
        }
        if (!touched)
            step();
    }
    // The loop can end by deadline with jewels left, or by a last tap that cost a life, so both
    // are checked again. The wait for the end then has 5 seconds of its own, outside `seconds`.
    if (!remainingJewels().empty() || room->getLife() != life)
        return false;
    return waitForMode(MyAbstractStageLayer::MODE_FINISHED, 5);
}

bool RoomPlayer::touchTrap(float seconds)
{
    const int life = room->getLife();
    Point point;
    if (!waitUntil([&] { return takesTouches() && findCoveredPoint(point); }, seconds))
        return false;
    tap(point);
    // Exactly one life must be gone by the end of the tap's two frames; a later loss is not
    // counted.
    return room->getLife() == life - 1;
}
