#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/ui/Text.h"

// The game's text control: what it draws is made from the stored text at
// every read (translated, framed by a header and a tail, as a number or a
// percentage), so the shown text follows the language, header, tail and type.
class ZQText : public engine::Text {
    ENGINE_COMPONENT(ZQText, engine::Text)
public:
    enum class FONTTYPE { NORMAL = 0, NUMBER = 1, HIGHWAY = 2 };
    enum class TEXTTYPE { NORMAL = 0, NUMBER = 1, TRANSTEXT = 2, PERCENT = 3, NUMBER_ZERO = 4 };

    static constexpr float DeltaSize = 3.0f;
    static constexpr float ScreenX = 1080.0f;
    static constexpr float ScreenY = 1920.0f;
    static constexpr const char* kFont = "Fonts/NotoSansCJKkr-Bold";

    FONTTYPE m_kFontType = FONTTYPE::NORMAL;  // not read by the control
    TEXTTYPE m_kTextType = TEXTTYPE::NORMAL;
    std::string m_Header;
    std::string m_Tail;
    // The text as last stored.
    std::string m_szLocalText;
    // Design layout (tools only): top-left corner and size on the 360 x 640 grid.
    engine::Vector2 Pos;
    engine::Vector2 Size;
    float Fontsize = 0;
    // The width follows the text.
    bool TextSizeFix = false;
    bool m_bOutline = false;
    bool m_bOutline2 = false;
    // The last number NUMBER or NUMBER_ZERO formatted.
    mutable double m_kNumber = 0;

    // The display text of the stored text; the stored text itself while
    // there is no localisation manager.
    std::string text() const override;
    // Stores the text; with TextSizeFix the width follows it at once.
    void text(const std::string& value) override;

    std::string GetValue(const std::string& s) const;
    double GetNumber() const;
    void Apply();

    void OnEnable() override;

private:
    // The translated pattern of header, value and tail filled with v; the
    // stored text when the pattern is malformed.
    std::string Fill(const std::string& v, const std::string& s) const;
};
