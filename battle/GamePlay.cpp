#include "battle/GamePlay.h"

#include <algorithm>
#include <string>

#include "battle/ZQHero.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "ui/ValueUI.h"

namespace {

void SetShown(const engine::Handle<engine::GameObject>& h, bool on) {
    if (auto* obj = h.Get()) obj->SetActive(on);
}

}  // namespace

void GamePlay::Restart() {
    bShow = false;
    engine::SceneManager::LoadScene("LoadGame");
}

void GamePlay::AddLevelUPEvent(const ZQListener& action) {
    for (auto& l : UpdateLevelUPDateFunc)
        if (l == action) return;
    UpdateLevelUPDateFunc.push_back(action);
}

void GamePlay::UpdateLevelUPEvent() {
    // walk a copy: a listener may subscribe others while we notify
    auto list = UpdateLevelUPDateFunc;
    for (auto& l : list)
        if (l.call) l.call();
}

float GamePlay::GetTimer() const {
    // without a limit the share would be 0/0
    if (m_gTimer <= 0) return 0.0f;
    return 1.0f - std::min(m_fTimer / m_gTimer, 1.0f);
}

void GamePlay::SetAlramMail() { ValueUI::g_bMailflag = true; }

void GamePlay::OnMenu(int num) {
    if (num < 0 || (!m_gGroups.empty() && static_cast<std::size_t>(num) >= m_gGroups.size())) {
        engine::Log::Warning("GamePlay.OnMenu: no menu group " + std::to_string(num));
        return;
    }
    SetShown(m_gMenuOutline, true);
    m_nBtnNumber = num;
    SetShown(gskillActive, true);
    for (auto& o : m_Objects) SetShown(o, false);
    for (auto& g : m_gGroups) SetShown(g, false);
    if (static_cast<std::size_t>(num) < m_gGroups.size()) SetShown(m_gGroups[static_cast<std::size_t>(num)], true);
    if (m_Objects.size() > 1) SetShown(m_Objects[1], true);
    if (num == 4 && m_Objects.size() > 2) SetShown(m_Objects[2], true);
    if (num == 3) SetShown(gskillActive, false);
}

const std::vector<ViewBinding>& GamePlay::Bindings() {
    static const std::vector<ViewBinding> b = {viewbind::Visible<GamePlay>("View")};
    return b;
}

void GamePlay::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* w = root.AddComponent<GamePlay>();
    ViewTree::Node(root, "View");
    engine::GameObject* heroObject = engine::GameObject::Create("Hero", &root);
    auto* hero = heroObject->AddComponent<ZQHero>();
    auto* visible = engine::GameObject::Create("Visible", heroObject);
    hero->m_visible = engine::Handle<engine::GameObject>(visible);
    hero->m_WeaponAttach = engine::Handle<SpineAttach>(AddHeroBody(*visible));
    // a mob's stun attack shakes the hero
    auto* shake = visible->AddComponent<engine::Animation>();
    shake->AddClip(engine::Resources::Load<engine::AnimationClip>("Clips/Stun"), "Stun");
    hero->m_Ani = engine::Handle<engine::Animation>(shake);
    ViewTree::Bind(root, *w, Bindings());
}

ENGINE_METHODS(GamePlay, ENGINE_METHOD(GamePlay, Restart), ENGINE_METHOD(GamePlay, OnMenu))
