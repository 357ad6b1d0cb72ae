/*
 * Walks the objects under its own to gather translatable texts into a file, to replace raw images
 * and to have each ZQImage fix itself. The three jobs are independent; only FindText keeps state,
 * in m_kdata.
 */
#include "tools/editor/ChangeScript.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/DataFolder.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "lib/ZQLib.h"
#include "ui/ZQImage.h"
#include "ui/ZQText.h"

void ChangeScript::FindText() {
    for (ZQText* t : GetComponentsInChildren<ZQText>(true)) {
        if (t->m_kTextType != ZQText::TEXTTYPE::TRANSTEXT) continue;
        const std::string& text = t->m_szLocalText;
        if (text.empty() || ZQLib::IsDigit(text)) continue;
        engine::Log::Info(engine::Format("{0}  : {1}", text, ZQLib::GetObjectPath(t->gameObject())));
        // A linear search keeps the order of first meeting, which a sorted map would lose. "Yes",
        // "No", "Yes" gives two entries.
        const bool known = std::any_of(m_kdata.begin(), m_kdata.end(), [&](const auto& kv) { return kv.first == text; });
        if (!known) m_kdata.emplace_back(text, text);
    }
    // Built from the whole of m_kdata, so texts from earlier runs on this component are written
    // again along with new ones.
    std::string all;
    for (const auto& kv : m_kdata) all += kv.first + "\n";
    engine::Log::Info(all);
    std::string why;
    // The texts are already logged here, so a missing folder loses only the file.
    if (!engine::DataFolder::EnsureRoot(&why)) {
        engine::Log::Warning("ChangeScript.FindText: no data folder to write the texts in: " + why);
        return;
    }
    const std::string path = engine::Format("{0}/NewLocaltext.txt", engine::DataFolder::Root().string());
    if (!engine::DataFolder::WriteFile(path, reinterpret_cast<const uint8_t*>(all.data()), all.size(), &why))
        engine::Log::Warning("ChangeScript.FindText: " + path + " not written: " + why);
}

void ChangeScript::ChangeRawImage() {
    std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& obj) {
        std::string upper = obj.name();
        // The unsigned char parameter matters: toupper is undefined for negative values, which
        // bytes of UTF-8 names can be.
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        // The whole name must match: "Item" does, "ITEM2" does not.
        if (upper == "ITEM")
            if (auto* raw = obj.GetComponent<engine::RawImage>()) {
                engine::Destroy(raw);
                obj.AddComponent<engine::Image>();
            }
        for (const auto& child : obj.children()) visit(*child);
    };
    visit(*gameObject());
}

void ChangeScript::Fiximage() {
    for (ZQImage* image : GetComponentsInChildren<ZQImage>(true)) image->FixImage();
}

ENGINE_METHODS(ChangeScript, ENGINE_METHOD(ChangeScript, FindText), ENGINE_METHOD(ChangeScript, ChangeRawImage),
               ENGINE_METHOD(ChangeScript, Fiximage), ENGINE_METHOD(ChangeScript, ChangeAlram),
               ENGINE_METHOD(ChangeScript, FindCloneimage))
