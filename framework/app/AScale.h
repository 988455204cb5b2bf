#pragma once

// A pair of scale factors, x and y. (0, 0) until set; valid when both are above 0.
class AScale {
public:
    AScale() = default;
    AScale(float x, float y) : scaleX(x), scaleY(y) {}
    AScale(const AScale&) = default;
    AScale& operator=(const AScale&) = default;

    void setScale(float x, float y);
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }
    bool equals(const AScale& other) const;
    bool isValid() const;

private:
    float scaleX = 0;
    float scaleY = 0;
};
