/*
 * Replaces text in the names of a whole object tree, parents before children.
 */
#include "tools/editor/Convertname.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "lib/ZQLib.h"

void Convertname::Convert() {
    if (m_szName1.empty()) {
        engine::Log::Warning("Convertname: no text to replace; nothing renamed");
        return;
    }
    // A std::function, because the lambda has to call itself.
    std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& obj) {
        // An empty result means no replacement, and the name stays.
        if (auto renamed = ZQLib::ChangeString(obj.name(), m_szName1, m_szName2)) obj.name(*renamed);
        for (const auto& child : obj.children()) visit(*child);
    };
    visit(*gameObject());
}

ENGINE_METHODS(Convertname, ENGINE_METHOD(Convertname, Convert))
