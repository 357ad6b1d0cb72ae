#pragma once
// The translation table of the selected language, built from the language
// sheet: Korean source text -> the text shown. The table is built once per
// game scene by the title road; a change of language goes through a restart.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/ZQTableManager.h"
#include "ui/ZQManager.h"

class ZQLocalization : public ZQManager<ZQLocalization> {
    ENGINE_COMPONENT(ZQLocalization, ZQManager<ZQLocalization>)
public:
    static constexpr const char* kSheet = "Tarnwick - 언어";
    static constexpr int32_t kListSize = 2000;  // index 0 unused: at most 1999 rows
    static constexpr int32_t kLanguageCount = 5;

    // 0 Korean, 1 English, 2 Chinese, 3 Japanese, 4 Indonesian; anything else
    // (a hand-edited setting) shows every text as its source.
    int32_t m_nSelect = 0;
    // trimmed source text -> its index in m_kList
    std::unordered_map<std::string, int32_t, ZQTextHash, std::equal_to<>> m_kData;
    // translation by row index; entries are overwritten by a rebuild, not cleared
    std::vector<std::string> m_kList = std::vector<std::string>(kListSize);
    bool m_bConvertTrans = true;  // kept for the settings screen; nothing reads it

    ~ZQLocalization() override;

    // The sheet column that carries a language; "" outside 0..4.
    static std::string_view LanguageColumn(int32_t language);

    // "" for an empty text; a text without a row comes back trimmed; a text
    // with a row gives its cell of the selected language, even when empty.
    std::string GetLanguage(std::string_view szKey) const;
    // The translation at a row index; "" outside 1..1999.
    std::string GetLanguage(int32_t nKey) const;
    // The row index of a source text as given (not trimmed), the empty text
    // included; 0 when unknown.
    int32_t GetLanguageNumber(std::string_view szKey) const;
    int32_t GetDataCount() const { return static_cast<int32_t>(m_kData.size()); }
    int32_t GetCount() const { return kLanguageCount; }

    // Clamps to 0..4, stores it as the local setting "Language" and rebuilds.
    void SetLanguage(int32_t num);
    // Rebuilds from the stored "Language" and the language sheet, then points
    // ZQLib::g_Localize at this table.
    void MakeTable();
    void ConvertTrans(bool bflag) { m_bConvertTrans = bflag; }

    void OnDestroy() override;

private:
    void InstallHook();
    void RemoveHook();
    // the manager whose table ZQLib::g_Localize reads, if any
    inline static const ZQLocalization* s_hookOwner = nullptr;
};
