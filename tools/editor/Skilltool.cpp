/*
 * Start hides each child of m_gDir, gives it a Pool_Lifetime and keeps a handle to it. The buttons
 * then work from those handles, so button numbers follow the child order at the start.
 */
#include "tools/editor/Skilltool.h"

#include <string>
#include <vector>

#include "battle/Pool_Lifetime.h"
#include "engine/DebugButtons.h"

void Skilltool::Start() {
    engine::GameObject* dir = m_gDir.Get();
    if (!dir) return;
    for (const auto& child : dir->children()) {
        child->SetActive(false);
        child->AddComponent<Pool_Lifetime>();
        m_effects.emplace_back(child.get());
    }
}

void Skilltool::OnGUI() {
    engine::GameObject* dir = m_gDir.Get();
    if (!dir) return;
    for (std::size_t i = 0; i < m_effects.size(); ++i) {
        const float y = 100.0f * static_cast<float>(i);
        if (!engine::DebugButtons::Button({0, y, 100, 100}, std::to_string(i))) continue;
        // A handle that no longer resolves leaves its button in place but without effect, and the
        // other numbers don't shift.
        engine::GameObject* child = m_effects[i].Get();
        if (auto* life = child ? child->GetComponent<Pool_Lifetime>() : nullptr)
            life->Begin(dir, ZQEnum::POOLTYPE::PARTICLE, 2, nullptr, {1, 1, 1}, nullptr, 20);
    }
}

ENGINE_NO_METHODS(Skilltool)
