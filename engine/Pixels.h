#pragma once
// RGBA pixels with 8 bits per channel, the storage of CPU textures and of
// render targets. Rows run from the bottom up.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;

    // Each channel held to 0..1 and rounded to the nearest step (halves to
    // even); a channel that is not a number reads as 0.
    static uint8_t Channel(float v) {
        if (!(v > 0)) return 0;
        if (v >= 1) return 255;
        return static_cast<uint8_t>(std::nearbyint(v * 255.0f));
    }
    static Color32 From(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int w, int h) { Resize(w, h); }

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Every pixel transparent black.
    void Resize(int w, int h) {
        width_ = w > 0 && h > 0 ? w : 0;
        height_ = width_ ? h : 0;
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32{});
    }
    void Fill(Color32 c) { pixels_.assign(pixels_.size(), c); }
    Color32 At(int x, int y) const { return pixels_[Index(x, y)]; }
    Color32& At(int x, int y) { return pixels_[Index(x, y)]; }
    // The pixel (x, y) and the rest of its row after it.
    const Color32* RowAt(int x, int y) const { return pixels_.data() + Index(x, y); }
    Color32* RowAt(int x, int y) { return pixels_.data() + Index(x, y); }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
};

}  // namespace engine
