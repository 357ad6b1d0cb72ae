/*
 * Holds the image resizing and text measuring that need more than a plain setter. Width is
 * estimated from character classes and the font size alone, with no font data, so equal input
 * gives equal widths. The helpers classify one character and recognise one tag; the measuring loop
 * drives them and keeps the longest line.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMath.h"

namespace engine {

ENGINE_NO_METHODS(Image)
ENGINE_NO_METHODS(RawImage)
ENGINE_NO_METHODS(Text)
ENGINE_NO_METHODS(Outline)

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Image::fillAmount(float v) {
    // NaN reads as empty
    fillAmount_ = v > 0 ? uimath::Clamp01(v) : 0.0f;
}

// Closing the anchors first removes the parent's share of the size, so sizeDelta alone is the
// size. With anchors 0 to 1 in an 800 wide parent, a 64 wide sprite would otherwise give 864.
void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    rt->anchorMax(rt->anchorMin());
    rt->sizeDelta(sprite_->size);
}

// ---------------------------------------------------------------- text

namespace {

bool Wide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
}

// Length of a rich-text tag starting at i ("<b>", "</color>", "<size=40>"), 0 if none.
std::size_t TagLength(const std::u32string& s, std::size_t i) {
    // Other names in angle brackets return 0 and are measured as ordinary text.
    static const char* const kTags[] = {"b", "i", "size", "color", "material", "quad"};
    if (s[i] != U'<') return 0;
    std::size_t close = s.find(U'>', i);
    if (close == std::u32string::npos) return 0;
    std::size_t p = i + 1;
    if (p < close && s[p] == U'/') ++p;
    std::size_t nameEnd = p;
    while (nameEnd < close && s[nameEnd] != U'=') ++nameEnd;
    std::string name;
    for (std::size_t k = p; k < nameEnd; ++k) {
        if (s[k] > 0x7F) return 0;
        name += static_cast<char>(s[k]);
    }
    for (const char* t : kTags)
        if (name == t) return close - i + 1;
    return 0;
}

}  // namespace

// At size 20, "Hi" is 20 wide: two narrow characters of half the font size each.
float Text::MeasureWidth(const std::string& text, int fontSize, bool richText) {
    std::u32string s = Utf8ToUtf32(text);
    float widest = 0, line = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (richText)
            if (std::size_t n = TagLength(s, i)) {
                // The loop's own ++i supplies the last step: for "<b>" n is 3, so i moves by 2
                // here.
                i += n - 1;
                continue;
            }
        char32_t c = s[i];
        if (c == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        if (c == U'\r') continue;
        line += static_cast<float>(fontSize) * (Wide(c) ? 1.0f : 0.5f);
    }
    // The last line has no newline to close it, so it is compared here.
    return std::max(widest, line);
}

float Text::preferredWidth() const { return MeasureWidth(text(), fontSize_, richText_); }

}  // namespace engine
