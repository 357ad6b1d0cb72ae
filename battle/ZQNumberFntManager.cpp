/*
 * Turns a value into text and lays prepared glyph images along a texture from left to right.
 * BuildView supplies the art, CreateData turns it into three glyph lists, and Print selects one as
 * the current list; that order matters, since missing art gives blanks and an empty list prints
 * nothing. Print works out all places first, then clears old ink only where no glyph will cover
 * it, copies the glyphs and applies the image once. The selected list stays current after a print.
 */
#include "battle/ZQNumberFntManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "lib/ZQWhole.h"

using engine::Color;
using engine::Texture2D;

void ZQNumberFntManager::Create() {
    CreateData();
    Super::Create();
}

// Returns eleven entries even when the art is short, so that indexes 0 to 9 stay the digits and 10
// the comma for GetImage.
std::vector<ZQNumberFntManager::FNTDATA> ZQNumberFntManager::BuildSet(
    const std::vector<std::shared_ptr<Texture2D>>& art, int set) {
    std::vector<FNTDATA> glyphs;
    for (int i = 0; i <= 10; ++i) {
        const int side = i < 10 ? SIZE : SIZE / 2;
        auto own = std::make_shared<Texture2D>(side, side, engine::TextureFormat::RGBA32, false);
        const Texture2D* src = i < static_cast<int>(art.size()) ? art[i].get() : nullptr;
        if (!src) {
            // a set without its art prints blanks of the usual width
            engine::Log::Error("ZQNumberFntManager: glyph " + std::to_string(i) + " of set " + std::to_string(set) +
                               " is missing");
            glyphs.push_back({own, static_cast<float>(side)});
            continue;
        }
        CopyPixel(*own, 0, 0, side, side, *src);
        own->Apply(false);
        // The advance is the source's width, not the copy's: art 80 wide is cut to 64 pixels but
        // still moves the pen by 80.
        glyphs.push_back({own, static_cast<float>(src->width)});
    }
    return glyphs;
}

void ZQNumberFntManager::CreateData() {
    // Clearable checks this buffer's size, so until it is filled no image counts as clearable and
    // old ink stays in place.
    m_clearData.assign(static_cast<std::size_t>(WIDTH) * SIZE, engine::Color32{});
    m_kList1 = BuildSet(m_kImage1, 1);
    m_kList2 = BuildSet(m_kImage2, 2);
    m_kList3 = BuildSet(m_kImage3, 3);
    m_kList = m_kList1;
}

// The assignment copies the list but shares the textures; it can invalidate pointers that GetImage
// returned earlier.
void ZQNumberFntManager::SetMode(int n) {
    switch (n) {
        case 0: m_kList = m_kList1; break;
        case 1: m_kList = m_kList2; break;
        case 2: m_kList = m_kList3; break;
        default: break;
    }
}

const ZQNumberFntManager::FNTDATA* ZQNumberFntManager::GetImage(char character) const {
    std::size_t i;
    if (character == ',')
        i = 10;
    else if (character >= '0' && character <= '9')
        i = static_cast<std::size_t>(character - '0');
    else
        return nullptr;
    return i < m_kList.size() ? &m_kList[i] : nullptr;
}

namespace {

// The block CopyPixel copies: what fits in both images.
struct Place {
    // Not owned; in Print the current glyph list keeps the texture alive.
    const Texture2D* art;
    int x, width, height;
};

// A block past the right edge is cut: at sx 1000 in a 1024 wide target, 64 pixels become 24. A
// negative start or no overlap gives width and height 0 together, so callers need to test the
// width alone.
Place Fit(Texture2D& target, int sx, int sy, int width, int height, const Texture2D& source) {
    width = std::min({width, source.width, target.width - sx});
    height = std::min({height, source.height, target.height - sy});
    if (width <= 0 || height <= 0 || sx < 0 || sy < 0) return {&source, sx, 0, 0};
    return {&source, sx, width, height};
}

}  // namespace

void ZQNumberFntManager::CopyPixel(Texture2D& target, int sx, int sy, int width, int height, const Texture2D& source) {
    const Place p = Fit(target, sx, sy, width, height, source);
    if (p.width > 0) target.CopyPixels32(source, 0, 0, p.width, p.height, sx, sy);
}

bool ZQNumberFntManager::Clearable(const Texture2D& image) const {
    return image.width == WIDTH && image.height == SIZE && m_clearData.size() == static_cast<std::size_t>(WIDTH) * SIZE;
}

void ZQNumberFntManager::Clear(Texture2D& image) const {
    if (!Clearable(image)) return;
    // nothing outside what was drawn needs clearing
    const Texture2D::Block a = image.writtenArea();
    if (!a.empty()) image.FillPixels32(a.x, a.y, a.width, a.height, engine::Color32{});
}

void ZQNumberFntManager::Print(const std::shared_ptr<Texture2D>& image, engine::RawImage* view, double value,
                               int mode) {
    if (!image) return;
    // the display formatter: halves away from zero; no glyph for a sign or for
    // the words of a value that is not a number
    const std::string text = std::isfinite(value) ? engine::Format("{0:#,0}", value) : std::string();
    // Has to come before the glyph lookups, which read the current set; a mode outside 0 to 2
    // prints in the set used last.
    SetMode(mode);
    static thread_local std::vector<Place> places;  // kept between prints: no allocation per number
    places.clear();
    int pen = 0;
    for (char ch : text) {
        if (pen >= WIDTH) break;
        const FNTDATA* glyph = GetImage(ch);
        if (!glyph || !glyph->m_kTexture) continue;
        const int advance = ZQWhole::ToInt(glyph->fsize);
        // This glyph and all after it are dropped, so the leading digits stay. With the usual art,
        // fourteen digits and four commas take 14 * 64 + 4 * 32 = 1024 pixels and just fit; a
        // fifteenth digit is lost.
        if (pen + advance > WIDTH) break;  // it would cross the right edge
        places.push_back(Fit(*image, pen, 0, advance, advance, *glyph->m_kTexture));
        pen += advance;
    }
    // The image shows this number alone: each pixel is written once, either
    // by a glyph or, where the number before left ink the glyphs do not
    // cover, cleared; the rest of the image is clear already.
    const Texture2D::Block was = image->writtenArea();
    if (Clearable(*image) && !was.empty()) {
        const int right = was.x + was.width, top = was.y + was.height;
        // Clears columns x0 up to x1 from row y0 upwards, cut to the area written before, so a
        // strip outside it costs no fill.
        const auto clear = [&](int x0, int x1, int y0) {
            x0 = std::max(x0, was.x);
            x1 = std::min(x1, right);
            y0 = std::max(y0, was.y);
            if (x1 > x0 && top > y0) image->FillPixels32(x0, y0, x1 - x0, top - y0, engine::Color32{});
        };
        int from = 0;
        for (const Place& p : places) {
            clear(from, p.x, 0);
            // Above the glyph: a comma is only 32 high, so the top of a digit that stood there
            // before would show over it.
            clear(p.x, p.x + p.width, p.height);
            from = p.x + p.width;
        }
        // Right of the last glyph: printing 50 after 1,234,567 clears columns 128 to 511. With no
        // glyphs at all it clears the whole old number.
        clear(from, WIDTH, 0);
    }
    for (const Place& p : places)
        if (p.width > 0) image->CopyPixels32(*p.art, 0, 0, p.width, p.height, p.x, 0);
    image->Apply();
    if (!view) return;
    view->texture(image);
    auto* rect = view->rectTransform();
    // 1,234,567 is 7 * 64 + 2 * 32 = 512 wide, so in a 1024 wide view x becomes 512 - 256 = 256; y
    // is kept.
    rect->anchoredPosition({rect->rect().width / 2 - static_cast<float>(pen) / 2, rect->anchoredPosition().y});
}

// ---------------------------------------------------------------- glyph art

namespace {

// 5 x 7 dot patterns of the digits, top row first.
constexpr const char* kDigits[10][7] = {
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
};

Color SetColour(int set) {
    switch (set) {
        case 2: return {1.0f, 0.36f, 0.2f, 1};   // critical: red
        case 3: return {1.0f, 0.84f, 0.12f, 1};  // second critical: gold
        default: return Color::white();
    }
}

}  // namespace

std::vector<std::shared_ptr<Texture2D>> ZQNumberFntManager::MakeGlyphArt(int set) {
    const Color ink = SetColour(set);
    std::vector<std::shared_ptr<Texture2D>> art;
    // The pattern is centred: 12 + 5 * 8 + 12 and 4 + 7 * 8 + 4 both make 64. A larger dot needs
    // smaller margins, or the writes run past the glyph's edge.
    constexpr int kDot = 8, kLeft = 12, kBottom = 4;
    for (const auto& rows : kDigits) {
        std::vector<Color> px(static_cast<std::size_t>(SIZE) * SIZE, Color::clear());
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c) {
                if (rows[r][c] != '#') continue;
                const int y0 = kBottom + (6 - r) * kDot;  // rows run from the bottom up
                for (int y = y0; y < y0 + kDot; ++y)
                    for (int x = kLeft + c * kDot; x < kLeft + (c + 1) * kDot; ++x)
                        px[static_cast<std::size_t>(y) * SIZE + static_cast<std::size_t>(x)] = ink;
            }
        auto t = std::make_shared<Texture2D>(SIZE, SIZE, engine::TextureFormat::RGBA32, false);
        t->SetPixels(px);
        t->Apply(false);
        art.push_back(std::move(t));
    }
    // the comma sits on the baseline, a dot with a tail
    constexpr int kComma = SIZE / 2;
    std::vector<Color> px(static_cast<std::size_t>(kComma) * kComma, Color::clear());
    // Rows 4 to 15 are 8 pixels wide; rows 0 to 3 keep only the left 4, which makes the tail.
    for (int y = 0; y < 16; ++y)
        for (int x = 12; x < 20; ++x)
            if (y >= 4 || x < 16) px[static_cast<std::size_t>(y) * kComma + static_cast<std::size_t>(x)] = ink;
    auto comma = std::make_shared<Texture2D>(kComma, kComma, engine::TextureFormat::RGBA32, false);
    comma->SetPixels(px);
    comma->Apply(false);
    // Added last, as BuildSet and GetImage expect the comma at index 10.
    art.push_back(std::move(comma));
    return art;
}

// Has to run before Create, which builds the glyph sets from this art; a root without the manager
// is left alone.
void ZQNumberFntManager::BuildView(engine::GameObject& root) {
    auto* mgr = root.GetComponent<ZQNumberFntManager>();
    if (!mgr) return;
    mgr->m_kImage1 = MakeGlyphArt(1);
    mgr->m_kImage2 = MakeGlyphArt(2);
    mgr->m_kImage3 = MakeGlyphArt(3);
}

ENGINE_NO_METHODS(ZQNumberFntManager)
