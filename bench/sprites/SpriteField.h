#pragma once

#include <cstdint>
#include <random>
#include <vector>

// The motion every contender draws: N sprites drifting at constant speed and bouncing off the edges of
// the frame, the same for each contender (same seed, same fixed step), so they draw the same pixels.
struct SpriteField {
    static constexpr float kFrameWidth = 720, kFrameHeight = 960;
    static constexpr int kSpriteSize = 8;             // pixels, square
    static constexpr float kStep = 1.0f / 60;

    std::vector<float> x, y, dx, dy;                  // centres in points, origin lower left, y up

    explicit SpriteField(std::size_t count)
    {
        std::mt19937 random(12345);
        std::uniform_real_distribution<float> across(0, kFrameWidth), up(0, kFrameHeight), speed(-120, 120);
        for (std::size_t i = 0; i < count; ++i) {
            x.push_back(across(random));
            y.push_back(up(random));
            dx.push_back(speed(random));
            dy.push_back(speed(random));
        }
    }

    std::size_t size() const { return x.size(); }

    void step()
    {
        for (std::size_t i = 0; i < x.size(); ++i) {
            x[i] += dx[i] * kStep;
            y[i] += dy[i] * kStep;
            if (x[i] < 0 || x[i] > kFrameWidth)
                dx[i] = -dx[i];
            if (y[i] < 0 || y[i] > kFrameHeight)
                dy[i] = -dy[i];
        }
    }

    // The sprite image: a soft-edged disc in RGBA, straight alpha.
    static std::vector<std::uint8_t> spritePixels()
    {
        std::vector<std::uint8_t> rgba;
        const float centre = (kSpriteSize - 1) / 2.0f;
        for (int row = 0; row < kSpriteSize; ++row) {
            for (int column = 0; column < kSpriteSize; ++column) {
                const float ex = column - centre, ey = row - centre;
                const float distance = ex * ex + ey * ey;
                const float edge = centre * centre;
                const float alpha = distance <= edge ? 1.0f : distance <= edge * 1.6f ? 0.5f : 0.0f;
                rgba.insert(rgba.end(), {255, static_cast<std::uint8_t>(160 + 10 * row),
                                         static_cast<std::uint8_t>(60 + 20 * column),
                                         static_cast<std::uint8_t>(alpha * 255)});
            }
        }
        return rgba;
    }
};
