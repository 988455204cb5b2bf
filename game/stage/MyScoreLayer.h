#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class LabelAtlas;
class Sprite;
}

// The pop-up at a taken jewel: "+points" and, from the second jewel of a run, the combo count.
// It fades in, stays, fades out and hides itself.
class MyScoreLayer : public engine::Layer {
public:
    static MyScoreLayer* create();
    ~MyScoreLayer() override;
    bool init() override;

    void setScore(int combo, int points);
    void onCompleteAnimateInvisible();

    engine::LabelAtlas* getPointsNumber() const { return pointsNumber; }
    engine::LabelAtlas* getComboNumber() const { return comboNumber; }
    engine::Sprite* getComboCaption() const { return comboCaption; }

protected:
    MyScoreLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    engine::Sprite* comboCaption = nullptr;
    engine::LabelAtlas* comboNumber = nullptr;
    engine::LabelAtlas* pointsNumber = nullptr;
};
