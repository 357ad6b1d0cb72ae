/*
 * Holds a texture's pixels in memory and tracks in written_ one rectangle around what has been
 * written. Block calls check their bounds, change the pixels, then call Wrote to widen the
 * rectangle or Cleared to shrink it. A block that does not fit is refused whole with a warning,
 * while ReadPixels clips its source to the part that fits. Apply just raises a counter, so pixel
 * changes are readable here without it.
 */
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {

bool BlockInside(const PixelBuffer& p, int x, int y, int w, int h) {
    // Subtracting on the right avoids the overflow that x + w could have with a large x. The sign
    // tests on w and h come first for the same reason. An empty block passes, even one at the far
    // edge.
    return w >= 0 && h >= 0 && x >= 0 && y >= 0 && x <= p.width() - w && y <= p.height() - h;
}

// Rows of glyphs and sprites are a few hundred bytes: chunks of a fixed size
// are copied inline, where a library call per row costs more than the copy.
void CopyRow(Color32* to, const Color32* from, std::size_t pixels) {
    auto* d = reinterpret_cast<unsigned char*>(to);
    const auto* s = reinterpret_cast<const unsigned char*>(from);
    // 200 bytes go as three chunks of 64 and a rest of 8. memcpy needs rows that do not overlap,
    // so this serves only copies between two different textures.
    std::size_t bytes = pixels * sizeof(Color32);
    for (; bytes >= 64; bytes -= 64, d += 64, s += 64) std::memcpy(d, s, 64);
    if (bytes) std::memcpy(d, s, bytes);
}

std::string BlockText(int x, int y, int w, int h) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " +
           std::to_string(h) + ")";
}

}  // namespace

Texture2D::Texture2D(int w, int h, TextureFormat format, bool mipChain)
    : Texture("Texture2D", w, h), format_(format), mipChain_(mipChain) {
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        Log::Warning("Texture2D: size " + std::to_string(w) + " x " + std::to_string(h) +
                     " refused; the texture is empty");
        // The base constructor has already stored the refused size, so it is taken back here to
        // agree with the empty buffer.
        width = height = 0;
        return;
    }
    pixels_.Resize(w, h);
}

int Texture2D::mipmapCount() const {
    if (!mipChain_ || pixels_.empty()) return 1;
    int levels = 1;
    // Halves the longer side, rounding down, until it is 1: a 256 x 64 texture takes 8 halvings
    // and so has 9 levels.
    for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
    return levels;
}

Color Texture2D::GetPixel(int x, int y) const {
    // Must come before the clamps: with a width of 0 the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    if (pixels_.empty()) return Color::clear();
    // A read outside the texture gives the nearest edge pixel, while SetPixel drops a write there.
    return pixels_.At(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1)).ToColor();
}

void Texture2D::Wrote(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    if (written_.empty()) {
        written_ = {x, y, w, h};
        return;
    }
    // The far edges are taken before x and y move, because they depend on the old origin. Joining
    // {0, 0, 2, 2} with {5, 5, 1, 1} gives {0, 0, 6, 6}, so the rectangle can also cover pixels
    // that were not written.
    const int x1 = std::max(written_.x + written_.width, x + w), y1 = std::max(written_.y + written_.height, y + h);
    written_.x = std::min(written_.x, x);
    written_.y = std::min(written_.y, y);
    written_.width = x1 - written_.x;
    written_.height = y1 - written_.y;
}

void Texture2D::Cleared(int x, int y, int w, int h) {
    Block& a = written_;
    if (a.empty() || w <= 0 || h <= 0) return;
    // The rest must still be a rectangle, so the area shrinks only if the cleared block spans it
    // fully in one direction and reaches one of its edges in the other. Clearing {0, 0, 5, 4} from
    // {2, 0, 6, 4} leaves {5, 0, 3, 4}. A hole in the middle or a cut corner leaves the area as it
    // was.
    const int ax1 = a.x + a.width, ay1 = a.y + a.height, x1 = x + w, y1 = y + h;
    const bool allRows = y <= a.y && y1 >= ay1, allColumns = x <= a.x && x1 >= ax1;
    if (allRows && allColumns) {
        a = {};
    } else if (allRows && x <= a.x && x1 > a.x) {
        // The width is worked out before x moves, from the old right edge.
        a.width = ax1 - x1;
        a.x = x1;
    } else if (allRows && x1 >= ax1 && x < ax1) {
        a.width = x - a.x;
    } else if (allColumns && y <= a.y && y1 > a.y) {
        a.height = ay1 - y1;
        a.y = y1;
    } else if (allColumns && y1 >= ay1 && y < ay1) {
        a.height = y - a.y;
    }
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (!pixels_.Contains(x, y)) return;
    pixels_.At(x, y) = Color32::From(c);
    Wrote(x, y, 1, 1);
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width, height); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    if (!BlockInside(pixels_, x, y, blockWidth, blockHeight)) {
        Log::Warning("Texture2D.GetPixels: block " + BlockText(x, y, blockWidth, blockHeight) + " lies outside " + name);
        return {};
    }
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
    // Goes row by row from y upwards, so element j * blockWidth + i is pixel (x + i, y + j);
    // SetPixels expects the same order.
    for (int j = 0; j < blockHeight; ++j)
        for (int i = 0; i < blockWidth; ++i) out.push_back(pixels_.At(x + i, y + j).ToColor());
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width, height, colors); }

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
    if (!BlockInside(pixels_, x, y, blockWidth, blockHeight)) {
        Log::Warning("Texture2D.SetPixels: block " + BlockText(x, y, blockWidth, blockHeight) + " lies outside " + name);
        return;
    }
    const std::size_t need = static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight);
    // Checked before the first write, so a list that is too short changes nothing. Extra colours
    // are ignored.
    if (colors.size() < need) {
        Log::Warning("Texture2D.SetPixels: " + std::to_string(colors.size()) + " colours for a block of " +
                     std::to_string(need));
        return;
    }
    std::size_t k = 0;
    for (int j = 0; j < blockHeight; ++j)
        for (int i = 0; i < blockWidth; ++i) pixels_.At(x + i, y + j) = Color32::From(colors[k++]);
    Wrote(x, y, blockWidth, blockHeight);
}

std::vector<Color32> Texture2D::GetPixels32() const { return GetPixels32(0, 0, width, height); }

std::vector<Color32> Texture2D::GetPixels32(int x, int y, int blockWidth, int blockHeight) const {
    if (!BlockInside(pixels_, x, y, blockWidth, blockHeight)) {
        Log::Warning("Texture2D.GetPixels32: block " + BlockText(x, y, blockWidth, blockHeight) + " lies outside " +
                     name);
        return {};
    }
    std::vector<Color32> out;
    out.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
    for (int j = 0; j < blockHeight; ++j)
        for (int i = 0; i < blockWidth; ++i) out.push_back(pixels_.At(x + i, y + j));
    return out;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) { SetPixels32(0, 0, width, height, colors); }

void Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight, const std::vector<Color32>& colors) {
    if (!BlockInside(pixels_, x, y, blockWidth, blockHeight)) {
        Log::Warning("Texture2D.SetPixels32: block " + BlockText(x, y, blockWidth, blockHeight) + " lies outside " +
                     name);
        return;
    }
    const std::size_t need = static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight);
    if (colors.size() < need) {
        Log::Warning("Texture2D.SetPixels32: " + std::to_string(colors.size()) + " colours for a block of " +
                     std::to_string(need));
        return;
    }
    const std::size_t row = static_cast<std::size_t>(blockWidth);
    // No conversion is needed here, so whole rows are copied, each starting at blockWidth * j in
    // the list.
    for (int j = 0; j < blockHeight; ++j)
        std::copy_n(colors.data() + row * static_cast<std::size_t>(j), row, pixels_.RowAt(x, y + j));
    Wrote(x, y, blockWidth, blockHeight);
}

void Texture2D::CopyPixels32(const Texture2D& source, int srcX, int srcY, int blockWidth, int blockHeight, int x,
                             int y) {
    // Both blocks are checked before a pixel moves, so a copy is done in full or not at all.
    if (!BlockInside(source.pixels_, srcX, srcY, blockWidth, blockHeight) ||
        !BlockInside(pixels_, x, y, blockWidth, blockHeight)) {
        Log::Warning("Texture2D.CopyPixels32: block " + BlockText(srcX, srcY, blockWidth, blockHeight) + " of " +
                     source.name + " to (" + std::to_string(x) + ", " + std::to_string(y) + ") of " + name +
                     " lies outside one of them");
        return;
    }
    const std::size_t row = static_cast<std::size_t>(blockWidth);
    if (&source == this) {
        // overlapping blocks of one texture: copy through a buffer
        std::vector<Color32> block(row * static_cast<std::size_t>(blockHeight));
        // The whole block is read before the first write. Moving rows 0 and 1 up by one directly
        // would overwrite row 1 before it had been copied.
        for (int j = 0; j < blockHeight; ++j)
            std::copy_n(pixels_.RowAt(srcX, srcY + j), row, block.data() + row * static_cast<std::size_t>(j));
        for (int j = 0; j < blockHeight; ++j)
            std::copy_n(block.data() + row * static_cast<std::size_t>(j), row, pixels_.RowAt(x, y + j));
    } else {
        for (int j = 0; j < blockHeight; ++j)
            CopyRow(pixels_.RowAt(x, y + j), source.pixels_.RowAt(srcX, srcY + j), row);
    }
    Wrote(x, y, blockWidth, blockHeight);
}

void Texture2D::FillPixels32(int x, int y, int blockWidth, int blockHeight, Color32 c) {
    if (!BlockInside(pixels_, x, y, blockWidth, blockHeight)) {
        Log::Warning("Texture2D.FillPixels32: block " + BlockText(x, y, blockWidth, blockHeight) + " lies outside " +
                     name);
        return;
    }
    // Filling with transparent black counts as clearing, so it can shrink the written area; the
    // same pixels passed to SetPixels32 would widen it.
    if (c == Color32{}) {
        // transparent black is all zero bytes
        for (int j = 0; j < blockHeight; ++j)
            std::memset(static_cast<void*>(pixels_.RowAt(x, y + j)), 0,
                        static_cast<std::size_t>(blockWidth) * sizeof(Color32));
        Cleared(x, y, blockWidth, blockHeight);
        return;
    }
    for (int j = 0; j < blockHeight; ++j) std::fill_n(pixels_.RowAt(x, y + j), blockWidth, c);
    Wrote(x, y, blockWidth, blockHeight);
}

bool Texture2D::Reinitialize(int w, int h) {
    // Checked before anything is changed, so a refused size leaves the texture with its old size
    // and pixels.
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        Log::Warning("Texture2D.Reinitialize: size " + std::to_string(w) + " x " + std::to_string(h) + " refused");
        return false;
    }
    width = w;
    height = h;
    pixels_.Resize(w, h);
    // The old rectangle could reach outside the new size, so tracking starts again from empty.
    written_ = {};
    return true;
}

void Texture2D::Apply(bool /*updateMipmaps*/) { ++updates_; }

void Texture2D::ReadPixels(Rect source, int destX, int destY, bool /*recalculateMipMaps*/) {
    auto target = RenderTexture::active();
    if (!target) {
        Log::Warning("Texture2D.ReadPixels: no active render target; headless the screen holds no picture");
        return;
    }
    // Asking for the pixels also creates the target's surface if it has none yet.
    const PixelBuffer& from = target->pixels();
    // Clamping does not remove a NaN, and rounding one to an integer gives no defined value.
    if (!std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.width) ||
        !std::isfinite(source.height)) {
        Log::Warning("Texture2D.ReadPixels: the source rectangle is not finite");
        return;
    }
    // whole pixels, as a graphics device reads them; far-off values are
    // held where they can only miss
    auto whole = [](float v) { return static_cast<long>(std::lround(std::clamp(v, -1e8f, 1e8f))); };
    const long sx = whole(source.x), sy = whole(source.y), sw = whole(source.width), sh = whole(source.height);
    // i and j are offsets into the source rectangle, limited to those that lie inside both target
    // and texture. With sx = -2, sw = 10, destX = 0 and both wide enough, i runs from 2 to 9:
    // source columns 0 to 7 land in columns 2 to 9, keeping their place in the rectangle.
    const long i0 = std::max({0L, -sx, -static_cast<long>(destX)});
    const long i1 = std::min({sw, from.width() - sx, width - static_cast<long>(destX)});
    const long j0 = std::max({0L, -sy, -static_cast<long>(destY)});
    const long j1 = std::min({sh, from.height() - sy, height - static_cast<long>(destY)});
    for (long j = j0; j < j1; ++j)
        for (long i = i0; i < i1; ++i)
            pixels_.At(static_cast<int>(destX + i), static_cast<int>(destY + j)) =
                from.At(static_cast<int>(sx + i), static_cast<int>(sy + j));
    // Only the part really copied counts as written. A rectangle that misses entirely gives an end
    // at or before its start, and nothing is recorded.
    if (i1 > i0 && j1 > j0)
        Wrote(static_cast<int>(destX + i0), static_cast<int>(destY + j0), static_cast<int>(i1 - i0),
              static_cast<int>(j1 - j0));
    // A range that starts after 0 or stops short of the full size means something was clipped. An
    // empty source rectangle gives no warning.
    if (sw > 0 && sh > 0 && (i0 > 0 || i1 < sw || j0 > 0 || j1 < sh))
        Log::Warning("Texture2D.ReadPixels: part of " + BlockText(static_cast<int>(sx), static_cast<int>(sy),
                                                                 static_cast<int>(sw), static_cast<int>(sh)) +
                     " lies outside the target or the texture and was left out");
}

}  // namespace engine
