#pragma once
// PNG files to and from CPU textures (libpng). Rows run bottom up in a
// texture and top down in the file.
#include <optional>

#include "engine/MemoryStream.h"
#include "engine/Texture2D.h"

namespace engine {

class ImageConversion {
public:
    // The most pixels a loaded picture may have: a damaged or hostile file
    // must not make us allocate gigabytes.
    static constexpr long kMaxPixels = 4096L * 4096L;

    // 8-bit RGBA PNG of the texture; nothing (logged) for an empty texture.
    static std::optional<Bytes> EncodeToPNG(const Texture2D& texture);
    // Replaces the texture's size and pixels by the PNG's. A damaged, unknown
    // or too large picture is refused (logged) and the texture left as it was.
    static bool LoadImage(Texture2D& texture, const Bytes& data);
};

}  // namespace engine
