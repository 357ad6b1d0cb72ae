#pragma once
// The picture stand-ins images and raw images show: nothing is drawn, so a
// sprite is its name, the texture page it is cut from and where on it.
// Served by the resource loader (Resources::Load<Sprite> / Load<Texture>).
#include <memory>
#include <string>

#include "engine/ui/Rect.h"

namespace engine {

// Widths of a sliced sprite's fixed edges, in pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SpriteBorder&) const = default;
};

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
};

struct Sprite {
    std::string name;
    std::string texture;  // the page's name
    Rect rect;            // in pixels on the page; its size is the sprite's pixel size
    SpriteBorder border;

    Vector2 pixelSize() const { return rect.size(); }
};

}  // namespace engine
