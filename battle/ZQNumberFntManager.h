#pragma once
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "ui/ZQManager.h"

// Prints damage numbers without a font: glyph images of the digits and the
// comma are copied side by side into a 1024 x 64 image that a raw image
// shows. Three glyph sets: ordinary hits, criticals, second criticals. A
// print costs the area of its number and of the one before, not the image.
class ZQNumberFntManager : public ZQManager<ZQNumberFntManager> {
    ENGINE_COMPONENT(ZQNumberFntManager, ZQManager<ZQNumberFntManager>)
public:
    static constexpr int WIDTH = 1024;
    static constexpr int SIZE = 64;

    // One glyph: its own copy of the art, and its advance in pixels.
    struct FNTDATA {
        std::shared_ptr<engine::Texture2D> m_kTexture;
        float fsize = 0;
    };

    // The glyph art of the three sets: digits 0-9 (64 x 64), then the comma (32 x 32).
    std::vector<std::shared_ptr<engine::Texture2D>> m_kImage1;
    std::vector<std::shared_ptr<engine::Texture2D>> m_kImage2;
    std::vector<std::shared_ptr<engine::Texture2D>> m_kImage3;
    std::vector<FNTDATA> m_kList1;
    std::vector<FNTDATA> m_kList2;
    std::vector<FNTDATA> m_kList3;
    // The current set.
    std::vector<FNTDATA> m_kList;
    // WIDTH x SIZE transparent black pixels.
    std::vector<engine::Color32> m_clearData;

    void Create() override;
    void CreateData();

    // The value as a whole number with thousands commas, in the mode's set,
    // centred in the view. A value that is not a finite number prints nothing.
    void Print(const std::shared_ptr<engine::Texture2D>& image, engine::RawImage* view, double value, int mode);
    // 0, 1 and 2 pick sets 1, 2 and 3; another value keeps the current set.
    void SetMode(int n);
    // The glyph of a digit or the comma in the current set; nothing for any other character.
    const FNTDATA* GetImage(char character) const;
    // The width x height block at the source's lower-left corner to (sx, sy)
    // of the target; what lies outside either image is left out.
    static void CopyPixel(engine::Texture2D& target, int sx, int sy, int width, int height,
                          const engine::Texture2D& source);
    // An image of the manager's size: cleared before each number.
    bool Clearable(const engine::Texture2D& image) const;
    void Clear(engine::Texture2D& image) const;

    // The game's glyph art for set 1, 2 or 3, for the manager's scene object.
    static std::vector<std::shared_ptr<engine::Texture2D>> MakeGlyphArt(int set);
    // Gives the manager on root the game's glyph art.
    static void BuildView(engine::GameObject& root);

private:
    static std::vector<FNTDATA> BuildSet(const std::vector<std::shared_ptr<engine::Texture2D>>& art, int set);
};
