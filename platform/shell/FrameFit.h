#pragma once

namespace shell {

// The frame the game is drawn in, inside the surface the desktop gives it. The game's screens fit
// design aspects from 9:16 (its 540-point-wide game area fills the width) to 3:4 (its whole 720 × 960
// design screen shows); outside that range the fill-and-crop view would cut the board and the
// buttons off. A surface taller than 9:16 therefore gets a 9:16 frame with black bars above and
// below, one wider than 3:4 a 3:4 frame with bars left and right.
struct FrameFit {
    int surfaceWidth = 0, surfaceHeight = 0;   // what was asked for (--size, the window)
    int frameWidth = 0, frameHeight = 0;       // what the game draws in
    int offsetX = 0, offsetY = 0;              // the frame's top left corner in the surface

    bool hasBars() const { return frameWidth != surfaceWidth || frameHeight != surfaceHeight; }
};

FrameFit fitGameFrame(int surfaceWidth, int surfaceHeight);

} // namespace shell
