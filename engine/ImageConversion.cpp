/*
 * Converts between Texture2D pixels and PNG data in memory with libpng's simplified API. Both
 * directions go through a temporary buffer of RGBA bytes and turn the row order over while
 * copying. Failures are reported by the return value, and LoadImage touches the texture only after
 * the whole picture has been decoded.
 */
#include "engine/ImageConversion.h"

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {

static_assert(sizeof(Color32) == 4, "pixels are copied as RGBA bytes");

std::optional<Bytes> ImageConversion::EncodeToPNG(const Texture2D& texture) {
    if (texture.width < 1 || texture.height < 1) {
        Log::Warning("EncodeToPNG: the texture is empty");
        return std::nullopt;
    }
    const int w = texture.width, h = texture.height;
    const auto pixels = texture.GetPixels32();
    // the file starts with the top row
    std::vector<uint8_t> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        // With h = 3, file row 0 takes texture row 2 and file row 2 takes texture row 0.
        const Color32* src = pixels.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w);
        std::memcpy(rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4, src,
                    static_cast<std::size_t>(w) * 4);
    }
    png_image image;
    // libpng expects the structure zeroed, with the version set, before its first use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer this pass only computes the size needed; the second call below writes the
    // data.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), 0, nullptr)) {
        Log::Warning(std::string("EncodeToPNG: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    Bytes out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rows.data(), 0, nullptr)) {
        Log::Warning(std::string("EncodeToPNG: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    // size now holds the number of bytes really written, so any surplus is cut off.
    out.resize(size);
    return out;
}

bool ImageConversion::LoadImage(Texture2D& texture, const Bytes& data) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Reads only the header, which is enough to judge the size before any pixel memory is
    // reserved.
    if (data.empty() || !png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        Log::Warning(std::string("LoadImage: not a PNG picture") + (data.empty() ? "" : std::string(": ") + image.message));
        png_image_free(&image);
        return false;
    }
    const long w = image.width, h = image.height;
    // The sides are tested before their product. 4096 x 4096 is exactly kMaxPixels and passes that
    // test, which caps the RGBA buffer below at 64 MiB.
    if (w < 1 || h < 1 || w > Texture::kMaxSide || h > Texture::kMaxSide || w * h > kMaxPixels) {
        Log::Warning("LoadImage: a picture of " + std::to_string(w) + " x " + std::to_string(h) + " refused");
        png_image_free(&image);
        return false;
    }
    // Set after the header is read, since that step fills in the file's own format; this asks
    // libpng to convert to RGBA.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rows(PNG_IMAGE_SIZE(image));
    // A successful finish also releases libpng's state, so only the failing paths free it.
    if (!png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr)) {
        Log::Warning(std::string("LoadImage: ") + image.message);
        png_image_free(&image);
        return false;
    }
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (long y = 0; y < h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w),
                    rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4,
                    static_cast<std::size_t>(w) * 4);
    // Resizing comes first because the pixel array is laid out for the new width and height.
    if (!texture.Reinitialize(static_cast<int>(w), static_cast<int>(h))) return false;
    texture.SetPixels32(pixels);
    return true;
}

}  // namespace engine
