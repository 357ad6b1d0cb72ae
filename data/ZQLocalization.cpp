/*
 * Builds the lookup from a source text to its translation: a map gives each text its row number,
 * and a list holds the translation at that number. MakeTable fills both from the language sheet
 * and hangs a function on ZQLib::g_Localize, through which other code translates without knowing
 * this class. A static owner pointer links that function to one manager, and it is cleared when
 * that manager goes.
 */
#include "data/ZQLocalization.h"

#include <algorithm>
#include <initializer_list>

#include "engine/Log.h"
#include "engine/Text.h"
#include "lib/FileLoader.h"
#include "lib/ZQLib.h"

ENGINE_NO_METHODS(ZQLocalization)

namespace {
constexpr std::string_view kColumns[ZQLocalization::kLanguageCount] = {"Korea", "English", "중국어", "Japanese",
                                                                       "인도네시아"};
}  // namespace

ZQLocalization::~ZQLocalization() { RemoveHook(); }

std::string_view ZQLocalization::LanguageColumn(int32_t language) {
    // The range test guards the array access below; the empty view it returns is what MakeTable
    // reads as "unknown language".
    if (language < 0 || language >= kLanguageCount) return {};
    return kColumns[language];
}

std::string ZQLocalization::GetLanguage(std::string_view szKey) const {
    if (szKey.empty()) return {};
    std::string text = engine::Trim(szKey);
    auto it = m_kData.find(text);
    // A miss returns the trimmed text, so " abc " without a row comes back as "abc".
    if (it == m_kData.end()) return text;
    return GetLanguage(it->second);
}

std::string ZQLocalization::GetLanguage(int32_t nKey) const {
    // Number 0 is refused here, so GetLanguageNumber's answer for an unknown text leads to an
    // empty string and not to some row.
    if (nKey < 1 || nKey >= kListSize || nKey >= static_cast<int32_t>(m_kList.size())) return {};
    return m_kList[static_cast<std::size_t>(nKey)];
}

int32_t ZQLocalization::GetLanguageNumber(std::string_view szKey) const {
    auto it = m_kData.find(szKey);
    return it == m_kData.end() ? 0 : it->second;
}

void ZQLocalization::SetLanguage(int32_t num) {
    m_nSelect = std::clamp(num, 0, kLanguageCount - 1);
    // Must be stored before MakeTable, which reads the language back from this setting and would
    // otherwise rebuild with the old one. A num of 7 is stored as 4, and -1 as 0.
    FileLoader::SetInt("Language", m_nSelect);
    MakeTable();
}

void ZQLocalization::MakeTable() {
    m_kData.clear();
    m_kList.resize(kListSize);
    m_nSelect = FileLoader::GetInt("Language");
    InstallHook();  // an empty table answers every text with itself, trimmed

    auto* store = ZQTableManager::Instance();
    auto sheet = store ? store->GetTable(kSheet) : nullptr;
    if (!sheet) {
        engine::Log::Warning("ZQLocalization: no language sheet; texts show untranslated");
        return;
    }
    const std::string_view column = LanguageColumn(m_nSelect);
    // A sheet without the language's column would blank every text of the
    // game; the source texts are the better fallback.
    for (std::string_view needed : {std::string_view("name"), column}) {
        // An unknown language has an empty column name and passes here, so only "name" is required
        // of the sheet then.
        if (needed.empty() || sheet->FindColume(needed)) continue;
        engine::Log::Warning("ZQLocalization: language sheet lacks column \"" + std::string(needed) +
                             "\"; texts show untranslated");
        return;
    }

    int32_t i = 0;
    for (const auto& [key, cells] : sheet->m_mkData) {
        (void)cells;
        // Counting up before use gives the first row number 1 and keeps 0 free for "unknown";
        // number 1999 is the last one stored.
        if (++i >= kListSize) break;
        std::string name = sheet->GetString(key, "name");
        if (column.empty()) {
            // unknown language: every text shows as itself, the last row of a name winning
            m_kList[static_cast<std::size_t>(i)] = name;
            m_kData[std::move(name)] = i;
        } else if (!m_kData.contains(name)) {
            // For a known language the first row of a name wins, but a repeated one still uses up
            // its number: rows A, A, B give A number 1 and B number 3.
            m_kList[static_cast<std::size_t>(i)] = sheet->GetString(key, column);
            m_kData.emplace(std::move(name), i);
        }
    }
    if (static_cast<int32_t>(sheet->m_mkData.Count()) >= kListSize)
        engine::Log::Warning("ZQLocalization: language sheet rows after the 1999th are ignored");
}

void ZQLocalization::OnDestroy() {
    RemoveHook();
    Super::OnDestroy();
}

void ZQLocalization::InstallHook() {
    s_hookOwner = this;
    // Reads the owner at call time: it is cleared when the manager goes.
    ZQLib::g_Localize = [](const std::string& source) {
        return s_hookOwner ? s_hookOwner->GetLanguage(source) : source;
    };
}

void ZQLocalization::RemoveHook() {
    // Both OnDestroy and the destructor come here, so the second call finds another owner or none
    // and does nothing. The test also keeps an old manager from removing the hook a newer one has
    // installed.
    if (s_hookOwner != this) return;
    s_hookOwner = nullptr;
    ZQLib::g_Localize = nullptr;
}
