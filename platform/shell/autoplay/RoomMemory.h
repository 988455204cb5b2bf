#pragma once

#include <vector>

class MyJewelLayer;

namespace autoplay {

// One jewel as the player saw it while the room was lit.
struct RememberedJewel {
    int column = 0;
    int row = 0;
    int colour = 0;       // the jewel's tag: jewels of one colour taken in a row make a combo
    bool taken = false;
};

// The jewels of one attempt, remembered from what the lit room shows (the jewel sprites on the
// board, each at its cell and in its colour), and which of them the player has taken since.
class RoomMemory {
public:
    // Looks at the room before the breaker: every jewel sprite shown on the board. Forgets the last
    // attempt.
    void study(const MyJewelLayer& jewels);
    void forget() { jewels.clear(); touched.clear(); }

    const std::vector<RememberedJewel>& remembered() const { return jewels; }
    bool hasJewelAt(int column, int row) const;
    // Jewels remembered and not yet taken, in total and of one colour.
    int untaken() const;
    int untaken(int colour) const;
    // The colour to go on with: the one with the most jewels left (the longest combo), the lower tag
    // on a tie; 0 when every remembered jewel is taken.
    int bestColour() const;
    void markTaken(int column, int row);

    // Cells touched in this attempt (a second touch on a cell is always a miss).
    void markTouched(int column, int row);
    bool wasTouched(int column, int row) const;

private:
    std::vector<RememberedJewel> jewels;
    std::vector<int> touched;   // cell indices
};

} // namespace autoplay
