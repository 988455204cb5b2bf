/*
 * Computes an attempt's figures from its end state alone, storing nothing between calls.
 */
#include "game/result/ResultSheet.h"

#include <algorithm>

#include "game/stage/ClearState.h"

ResultSheet resultSheet(int score, int lives, float timeLeft, int clearState)
{
    ResultSheet sheet;
    sheet.score = score;
    sheet.lifeBonus = lives * ResultSheet::kLifeBonus;
    // The cast drops the fraction: 31.7 s left gives 31 points.
    sheet.timeBonus = clearState > CLEAR_STATE_NONE ? static_cast<int>(timeLeft) : 0;
    sheet.total = sheet.score + sheet.lifeBonus + sheet.timeBonus;
    sheet.stars = std::clamp(clearState, 0, ResultSheet::kMaxStars);
    return sheet;
}
