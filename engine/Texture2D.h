#pragma once
// CPU textures: RGBA pixels with 8 bits per channel that game code reads and
// writes, uploads with Apply and fills from a render target. Headless the
// upload only counts; a raw image shows the texture as any other.
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Pixels.h"
#include "engine/Sprite.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class TextureFormat { RGBA32 };

class Texture2D : public Texture {
public:
    // A size outside 1..16384 makes an empty texture (logged). Every pixel
    // starts transparent black.
    Texture2D(int w, int h, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

    TextureFormat format() const { return format_; }
    // 1 without a mip chain, else the levels down to one pixel.
    int mipmapCount() const;
    // Apply calls so far.
    int updateCount() const { return updates_; }

    // Outside the texture the nearest edge pixel is read (clamped).
    Color GetPixel(int x, int y) const;
    // Outside the texture nothing is written.
    void SetPixel(int x, int y, Color c);
    // The whole texture, or a block, row by row from the bottom left. A
    // block that does not lie inside the texture is refused (logged): no
    // pixels read, none written. SetPixels needs at least w x h colours.
    std::vector<Color> GetPixels() const;
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels(const std::vector<Color>& colors);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);

    // The same in 8-bit colours, copied as they are (no conversion): the
    // cheap way to move glyphs and cleared blocks around.
    std::vector<Color32> GetPixels32() const;
    std::vector<Color32> GetPixels32(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels32(const std::vector<Color32>& colors);
    void SetPixels32(int x, int y, int blockWidth, int blockHeight, const std::vector<Color32>& colors);
    // A block of another texture (from its (srcX, srcY)) to (x, y), row by
    // row. A block that does not lie inside both is refused (logged).
    void CopyPixels32(const Texture2D& source, int srcX, int srcY, int blockWidth, int blockHeight, int x, int y);
    // One colour over a block, row by row; refused (logged) outside.
    void FillPixels32(int x, int y, int blockWidth, int blockHeight, Color32 c);

    // The smallest block holding every pixel written since the texture was
    // made or last resized: outside it every pixel is transparent black, so
    // clearing it clears the texture. Clearing a strip that spans it along
    // one side takes that strip off it.
    struct Block {
        int x = 0, y = 0, width = 0, height = 0;
        bool empty() const { return width <= 0 || height <= 0; }
    };
    Block writtenArea() const { return written_; }

    // New size, every pixel transparent black; false (and unchanged) for a
    // size outside 1..16384.
    bool Reinitialize(int w, int h);

    // Uploads the pixels (headless: counts the upload).
    void Apply(bool updateMipmaps = true);

    // Copies a rectangle of the active render target (RenderTexture::active)
    // to (destX, destY). The part of the rectangle outside the target or this
    // texture is left out (logged); without an active target nothing is read
    // (logged), since headless the screen holds no picture.
    void ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps = true);

private:
    TextureFormat format_;
    bool mipChain_;
    void Wrote(int x, int y, int w, int h);
    void Cleared(int x, int y, int w, int h);

    int updates_ = 0;
    PixelBuffer pixels_;
    Block written_;
};

}  // namespace engine
