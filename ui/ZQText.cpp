/*
 * Keeps the raw string in the base text control and builds the display string from it at each
 * read. The getter sends the raw string through GetValue, which converts it by m_kTextType and
 * usually passes it to Fill for translation and framing. The setter stores the raw string and can
 * fit the width to it, while Apply sets up layout and outlines.
 */
#include "ui/ZQText.h"

#include "data/ZQLocalization.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/ui/Layout.h"
#include "lib/ZQLib.h"
#include "lib/ZQWhole.h"
#include "ui/ChangeNameUI.h"
#include "ui/DesignLayout.h"

ENGINE_NO_METHODS(ZQText)

std::string ZQText::text() const {
    if (!ZQLocalization::Instance()) return Super::text();
    return GetValue(Super::text());
}

void ZQText::text(const std::string& value) {
    Super::text(value);
    m_szLocalText = value;
    if (!TextSizeFix) return;
    engine::RectTransform* rt = rectTransform();
    rt->sizeDelta({preferredWidth(), rt->sizeDelta().y});
    if (auto* group = GetComponentInParent<engine::HorizontalLayoutGroup>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::RectTransform::Of(group->gameObject()));
}

std::string ZQText::Fill(const std::string& v, const std::string& s) const {
    const ZQLocalization* loc = ZQLocalization::Instance();
    // The whole frame is the translation key, so a translation can move the placeholder: header
    // "Lv. " and value "5" look up "Lv. {0}" and, untranslated, give "Lv. 5".
    std::string pattern = m_Header;
    pattern += "{0}";
    pattern += m_Tail;
    try {
        return engine::Format(loc ? loc->GetLanguage(pattern) : pattern, v);
    } catch (const engine::FormatError&) {
        // a brace in the header, tail or translation: show what was stored
        return s;
    }
}

std::string ZQText::GetValue(const std::string& s) const {
    // Comes before the type switch, so "max" in a number field is not parsed as a number and gets
    // no header or tail.
    if (engine::EqualsIgnoreCase(s, "MAX")) return "MAX";
    switch (m_kTextType) {
    case TEXTTYPE::NORMAL:
        return Fill(s, s);
    case TEXTTYPE::NUMBER_ZERO:
    case TEXTTYPE::NUMBER:
        m_kNumber = ZQLib::ConvertDouble(s);
        // Zero gives an empty string without header or tail, so the whole label disappears.
        if (m_kTextType == TEXTTYPE::NUMBER_ZERO && m_kNumber == 0) return {};
        // Groups thousands: 1234567 becomes "1,234,567".
        return Fill(engine::FormatValue(m_kNumber, "#,0"), s);
    case TEXTTYPE::TRANSTEXT: {
        const ZQLocalization* loc = ZQLocalization::Instance();
        // Here the stored text is itself a key; a backslash followed by n in the result becomes a
        // real line break.
        std::string t = engine::Replace(loc ? loc->GetLanguage(s) : s, "\\n", "\n");
        // With a ChangeNameUI its result is final: Fill is skipped, and with it header and tail.
        if (const auto* names = GetComponent<ChangeNameUI>()) return names->Change(t);
        return Fill(t, s);
    }
    case TEXTTYPE::PERCENT:
        // The stored value is a fraction: "0.25" shows as "25.0%".
        return Fill(engine::FormatValue(ZQLib::ConvertFloat(s) * 100, "F1") + "%", s);
    }
    return s;
}

// Parses the raw text, so header, tail and digit grouping cannot disturb the number.
double ZQText::GetNumber() const { return ZQLib::ConvertDouble(Super::text()); }

void ZQText::Apply() {
    if (!ZQDesignLayout::Place(*gameObject(), Pos, Size, true)) return;
    const engine::Vector2 distance{2, 1};
    if (m_bOutline) {
        auto* outline = GetComponent<engine::Outline>();
        if (!outline) outline = AddComponent<engine::Outline>();
        outline->effectColor(engine::Color::black());
        outline->effectDistance(distance);
    }
    if (m_bOutline2) {
        auto* outline = AddComponent<engine::Outline>();
        outline->effectColor(engine::Color::black());
        outline->effectDistance(distance);
    }
    // Scales from the design grid, so 12 becomes 36; zero or less keeps the current size.
    if (Fontsize > 0) fontSize(ZQWhole::ToInt(Fontsize * DeltaSize));
    horizontalOverflow(engine::HorizontalWrapMode::Overflow);
    verticalOverflow(engine::VerticalWrapMode::Overflow);
    resizeTextForBestFit(false);
}

void ZQText::OnEnable() {
    // Reads through Super because the overridden getter would return the translated, framed text.
    if (m_szLocalText.empty()) m_szLocalText = Super::text();
    auto f = engine::Resources::Load<engine::Font>(kFont);
    font(f ? f->name : std::string());
    Super::OnEnable();
}
