#pragma once

// The result screen's figures for one attempt, from how it ended: what the result screen shows,
// the result store keeps (the total) and the trace reports.
struct ResultSheet {
    static constexpr int kLifeBonus = 100;   // per life left
    static constexpr int kMaxStars = 3;

    int score = 0;        // the jewels' points
    int timeBonus = 0;    // a point per whole second left, only for a cleared room
    int lifeBonus = 0;    // kLifeBonus per life left
    int total = 0;        // the three together
    int stars = 0;        // the clear state, 0 to kMaxStars
};

// The sheet of an attempt that ended in `clearState` (a ClearState) with `score` points, `lives`
// lives and `timeLeft` seconds on the clock.
ResultSheet resultSheet(int score, int lives, float timeLeft, int clearState);
