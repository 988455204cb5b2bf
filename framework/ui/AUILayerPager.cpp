/*
 * Keeps retained pages in a row and moves all of them together by one page width. next and prev go
 * through moveBy, which picks the target, rearranges the row when looping, updates the current
 * page and starts one action per page. Each action ends by lowering a shared counter, and further
 * moves are refused until it reaches zero.
 */
#include "framework/ui/AUILayerPager.h"

#include "engine/actions/Sequence.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/core/Callback.h"

AUILayerPager* AUILayerPager::create()
{
    return engine::createAutoreleased<AUILayerPager>();
}

AUILayerPager::~AUILayerPager()
{
    removeAll();
}

bool AUILayerPager::init()
{
    return engine::Layer::init();
}

void AUILayerPager::reserve(std::size_t count)
{
    pageLayers.reserve(count);
}

bool AUILayerPager::addLayer(engine::Layer* layer)
{
    return addLayer(layer, true);
}

bool AUILayerPager::addLayer(engine::Layer* layer, bool fit)
{
    if (layer == nullptr)
        return false;
    // The size is set before the page is placed, as the page added after it reads this width.
    // Three fitted pages in a 320-wide pager start at 0, 320 and 640.
    if (fit)
        layer->setContentSize(getContentSize());
    if (pageLayers.empty()) {
        layer->setPosition(engine::Point(0, 0));
    } else {
        const engine::Layer* last = pageLayers.back();
        layer->setPosition(engine::Point(last->getPositionX() + last->getContentSize().width, last->getPositionY()));
    }
    // The list holds plain pointers, so the pager takes its own reference, which removeAll gives
    // back.
    layer->retain();
    pageLayers.push_back(layer);
    addChild(layer);
    if (currentPage == nullptr) {
        currentPageIndex = 0;
        currentPage = layer;
    }
    return true;
}

void AUILayerPager::setLoop(bool value)
{
    loop = value;
}

bool AUILayerPager::next()
{
    return moveBy(1);
}

bool AUILayerPager::prev()
{
    return moveBy(-1);
}

int AUILayerPager::neighbourIndex(int step) const
{
    const int count = static_cast<int>(pageLayers.size());
    const int index = currentPageIndex + step;
    if (index >= 0 && index < count)
        return index;
    // Wrapping needs another page to wrap to.
    if (!loop || count < 2)
        return -1;
    // Adding the count first keeps the remainder from going negative: with 3 pages, stepping back
    // from 0 gives (-1 + 3) % 3 = 2, and stepping on from 2 gives 0.
    return (index + count) % count;
}

bool AUILayerPager::moveBy(int step)
{
    if (animationCount > 0 || pageLayers.empty() || currentPage == nullptr)
        return false;
    const int target = neighbourIndex(step);
    if (target < 0)
        return false;

    // The width of the page leaving the view is the distance every page slides.
    const float width = currentPage->getContentSize().width;
    // This has to come before the index changes, since the row is laid out around the page that is
    // leaving.
    if (loop)
        arrangeRowFor(step);
    // The new page counts as current from the start of the slide, not from its end.
    currentPageIndex = target;
    currentPage = pageLayers[static_cast<std::size_t>(target)];
    slideAll(step > 0 ? -width : width);
    return true;
}

void AUILayerPager::arrangeRowFor(int step)
{
    // Walk from the current page in the direction of the slide and put each page beside the one
    // before it; the current page stays where it is.
    const int count = static_cast<int>(pageLayers.size());
    const engine::Layer* previous = currentPage;
    const float y = currentPage->getPositionY();
    float x = currentPage->getPositionX();
    // With three 320-wide pages and page 2 current at x = 0, a forward step puts page 0 at 320 and
    // page 1 at 640. Going right, the offset is the width of the page before; going left, it is
    // the width of the page being placed.
    for (int k = 1; k < count; ++k) {
        const int index = ((currentPageIndex + step * k) % count + count) % count;
        engine::Layer* page = pageLayers[static_cast<std::size_t>(index)];
        if (step > 0)
            x += previous->getContentSize().width;
        else
            x -= page->getContentSize().width;
        page->setPosition(engine::Point(x, y));
        previous = page;
    }
}

void AUILayerPager::slideAll(float dx)
{
    // The counter is set before any action starts, one for each page, so it reaches zero only when
    // every page has reported back.
    animationCount = static_cast<int>(pageLayers.size());
    for (engine::Layer* page : pageLayers) {
        page->runAction(engine::Sequence::create({
            engine::MoveBy::create(slideDuration, engine::Point(dx, 0)),
            engine::CallFunc::create(engine::Callback(this, &AUILayerPager::decrementAnimationCount)),
        }));
    }
}

void AUILayerPager::decrementAnimationCount()
{
    if (animationCount > 0)
        --animationCount;
}

void AUILayerPager::removeAll()
{
    for (engine::Layer* page : pageLayers) {
        // Removal with clean-up also stops a slide in progress, so its callback no longer reaches
        // this pager. A page that has been moved to another parent is left there and only loses
        // the pager's reference.
        if (page->getParent() == this)
            removeChild(page, true);
        page->release();
    }
    pageLayers.clear();
    currentPageIndex = -1;
    currentPage = nullptr;
    animationCount = 0;
}
