#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Layer.h"

// A row of full-size pages that slide sideways by one page on next() and prev(). Pages are laid
// out left to right in the order they were added; the current page is the one in view. With loop
// set, the row wraps around: the first page follows the last and the last precedes the first.
class AUILayerPager : public engine::Layer {
public:
    static AUILayerPager* create();
    ~AUILayerPager() override;
    bool init() override;

    void reserve(std::size_t count);
    // Appends a page (null answers false). With `fit` the page takes the pager's size.
    bool addLayer(engine::Layer* layer);
    bool addLayer(engine::Layer* layer, bool fit);

    void setLoop(bool loop);
    bool isLoop() const { return loop; }

    // Slide to the following or the preceding page. False while a slide runs, without pages, and at
    // the ends of the row unless loop is set.
    bool next();
    bool prev();
    // One page's slide has ended.
    void decrementAnimationCount();

    // Takes every page out of the pager.
    void removeAll();

    int getCurrentPageIndex() const { return currentPageIndex; }
    engine::Layer* getCurrentPage() const { return currentPage; }
    std::size_t getPageCount() const { return pageLayers.size(); }
    const std::vector<engine::Layer*>& getPageLayers() const { return pageLayers; }
    bool isAnimating() const { return animationCount > 0; }
    void setSlideDuration(float seconds) { slideDuration = seconds; }
    float getSlideDuration() const { return slideDuration; }

protected:
    AUILayerPager() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    // Index of the page `step` places after (1) or before (-1) the current one, or -1 when there is
    // none.
    int neighbourIndex(int step) const;
    // In loop mode, lays the other pages out around the current one so that the page coming in
    // sits right beside it.
    void arrangeRowFor(int step);
    void slideAll(float dx);
    bool moveBy(int step);

    std::vector<engine::Layer*> pageLayers;
    bool loop = false;
    int currentPageIndex = -1;
    engine::Layer* currentPage = nullptr;
    int animationCount = 0;
    float slideDuration = 0.3f;
};
