/*
 * Lends out effects, missiles and floating texts from pools kept by template name. The public
 * calls screen a request and pass it to Request, which finds or makes the pool; GetData then
 * reuses a closed clone or builds one and begins it with its lifetime and close callback. The
 * caller receives a clone that has already begun, and its place or text is set afterwards. Closing
 * runs the callback, which looks the pool up again and may bring the clone back under the manager.
 * Null means the request was refused or no clone could be made, so callers must expect it.
 */
#include "battle/ZQPoolManager.h"

#include <algorithm>

#include "battle/DamageText.h"
#include "battle/ParticleUtil.h"
#include "battle/ZQObject.h"
#include "data/ZQGlobal.h"
#include "data/ZQResourceManager.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "tools/editor/ParticleEdit.h"
#include "ui/MainUI.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using ZQEnum::POOLTYPE;

namespace {

// the effect and text templates the pools hand out
[[maybe_unused]] const bool kTemplates = [] {
    // Runs during static initialisation, so the templates are registered without a call from
    // elsewhere.
    ParticleUtil::RegisterTemplates();
    DamageText::RegisterTemplate();
    return true;
}();

// Picks the source: these two kinds come through GetTemplate, the rest, such as particles and
// missiles, through GetParticle.
bool FromPrefabs(POOLTYPE kind) { return kind == POOLTYPE::NORMAL || kind == POOLTYPE::DAMAGETEXT; }

}  // namespace

// ---------------------------------------------------------------- one pool

GameObject* ZQPoolManager::PoolData::GetData(GameObject* parent, float lifetime, Vector3 scale, GameObject* target,
                                             float speed) {
    m_gParent = engine::Handle<GameObject>(parent);
    Pool_Lifetime* clone = GetObjectData(parent);
    if (!clone) clone = AddObjectData(parent);
    if (!clone) return nullptr;
    // the callback finds its pool again by name: the pool may be gone by then
    auto close = [mgr = m_kManager, name = m_szname](GameObject* object) {
        if (auto* m = mgr.Get())
            if (auto it = m->m_Pool.find(name); it != m->m_Pool.end()) it->second.CBClose(object);
    };
    clone->Begin(parent, m_sType, lifetime, std::move(close), scale, target, speed);
    return clone->gameObject();
}

Pool_Lifetime* ZQPoolManager::PoolData::GetObjectData(GameObject*) {
    // Destroyed clones are passed over, not removed, so they lengthen the search until ClearObject
    // drops them.
    for (auto& h : m_List) {
        Pool_Lifetime* p = h.Get();
        if (p && p->m_Type == m_sType && p->IsClose()) return p;
    }
    return nullptr;
}

Pool_Lifetime* ZQPoolManager::PoolData::AddObjectData(GameObject*) {
    auto* res = ZQResourceManager::Instance();
    if (!res) {
        engine::Log::Error("ZQPoolManager: no resource manager for " + m_szname);
        return nullptr;
    }
    GameObject* clone = FromPrefabs(m_sType) ? res->GetTemplate(m_szname) : res->GetParticle(m_szname);
    if (!clone) return nullptr;
    auto* p = clone->AddComponent<Pool_Lifetime>();
    m_List.emplace_back(p);
    return p;
}

Pool_Lifetime* ZQPoolManager::PoolData::AddObjectDataTest(GameObject* parent) {
    if (FromPrefabs(m_sType)) return AddObjectData(parent);
    GameObject* t = engine::Templates::Get("Particle/" + m_szname);
    if (!t) t = engine::Resources::Load<GameObject>("Particle/" + m_szname).get();
    if (!t) return nullptr;
    auto* p = engine::Instantiate(*t)->AddComponent<Pool_Lifetime>();
    m_List.emplace_back(p);
    return p;
}

void ZQPoolManager::PoolData::ClearObject() {
    std::erase_if(m_List, [](const engine::Handle<Pool_Lifetime>& h) { return !h.Get(); });
}

void ZQPoolManager::PoolData::Clear() {
    // Dead handles go first. The close callback moves objects but leaves m_List alone, so it does
    // not disturb the loop below.
    ClearObject();
    for (auto& h : m_List)
        if (auto* p = h.Get()) p->Close();
}

void ZQPoolManager::PoolData::CBClose(GameObject* object) {
    // m_gParent belongs to the pool, not to the clone, so the newest request decides. While that
    // parent lives the clone stays where it is; with no parent, or a destroyed one, it moves under
    // the manager at local zero.
    if (m_gParent.Get() || !object) return;
    if (auto* m = m_kManager.Get()) object->SetParent(m->gameObject(), true);
    object->transform().localPosition({});
}

// ---------------------------------------------------------------- requests

GameObject* ZQPoolManager::Request(const std::string& name, POOLTYPE kind, GameObject* parent, float lifetime,
                                   Vector3 scale, GameObject* target, float speed) {
    // The name alone is the key: if a particle and a missile ask for the same name, both are
    // served by whichever pool was made first.
    auto it = m_Pool.find(name);
    if (it == m_Pool.end()) {
        PoolData pool;
        pool.m_sType = kind;
        pool.m_szname = name;
        pool.m_kManager = engine::Handle<ZQPoolManager>(this);
        it = m_Pool.emplace(name, std::move(pool)).first;
    }
    return it->second.GetData(parent, lifetime, scale, target, speed);
}

// Not refused while combat is frozen, unlike RunParticle, ShootParticle and GetMissile.
GameObject* ZQPoolManager::GetPrefab(const std::string& name, Vector3 scale, GameObject* parent) {
    if (name.empty()) return nullptr;
    return Request(name, POOLTYPE::NORMAL, parent, 0, scale, nullptr, 0);
}

// The freeze is tested in RunParticle and ShootParticle, so a direct call here can return a clone
// even then.
GameObject* ZQPoolManager::_RunParticle(GameObject* anchor, const std::string& name, float lifetime, Vector3 scale,
                                        GameObject* target, float speed) {
    if (name.empty()) return nullptr;
    return Request(name, POOLTYPE::PARTICLE, anchor, lifetime, scale, target, speed);
}

GameObject* ZQPoolManager::RunParticle(GameObject* anchor, Vector3 point, Vector3 scale, const std::string& name,
                                       float lifetime, ZQObject*) {
    if (ZQGlobal::g_GameStop || name.empty()) return nullptr;
    GameObject* fx = _RunParticle(anchor ? anchor : gameObject(), name, lifetime, scale, nullptr, 0);
    if (!fx) return nullptr;
    auto& t = fx->transform();
    // A reused clone may still have the place and turn of its last use, so both are reset before
    // the point is applied.
    t.localPosition({});
    t.localRotation(engine::Quaternion::identity());
    if (anchor)
        t.localPosition({point.x, point.y, 0});
    else
        t.position({point.x, point.y, 0});
    // Where present, this component's factor replaces the scale passed in, on all three axes.
    if (auto* edit = fx->GetComponent<ParticleEdit>())
        t.localScale({edit->scaleFactor, edit->scaleFactor, edit->scaleFactor});
    return fx;
}

GameObject* ZQPoolManager::ShootParticle(GameObject* anchor, Vector3 point, GameObject* target, float speed,
                                         const std::string& name, float lifetime, ZQObject*, bool bLook) {
    if (ZQGlobal::g_GameStop || name.empty()) return nullptr;
    GameObject* fx = _RunParticle(anchor ? anchor : gameObject(), name, lifetime, {1, 1, 1}, target, speed);
    if (!fx) return nullptr;
    auto& t = fx->transform();
    t.localPosition({});
    t.localRotation(engine::Quaternion::identity());
    if (anchor)
        t.localPosition({point.x, point.y, -1});
    else
        t.position({point.x, point.y, -1});
    if (bLook && target) {
        // Needs the position set above, since the direction runs from there to the target. At
        // 0.00001 or less there is no usable direction and the division could be by zero, so the
        // clone gets no turn.
        const Vector3 d = target->transform().position() - t.position();
        t.rotation(d.Magnitude() <= 0.00001f ? engine::Quaternion::identity()
                                             : engine::Quaternion::LookRotation(d / d.Magnitude()));
    }
    return fx;
}

GameObject* ZQPoolManager::GetMissile(const std::string& name, float lifetime) {
    if (ZQGlobal::g_GameStop) return nullptr;
    if (name.empty()) {
        engine::Log::Info("");
        return nullptr;
    }
    // Requested without a parent, a closing missile is taken back under the manager by CBClose.
    return Request(name, POOLTYPE::MISSILE, nullptr, lifetime, {1, 1, 1}, nullptr, 0);
}

Vector2 ZQPoolManager::TextPoint(GameObject* anchor) {
    Vector3 screen = anchor->transform().position();
    if (auto* cam = engine::Camera::main()) screen = cam->WorldToScreenPoint(screen);
    // Stands as the result when there is no layer to convert into. Without a main camera even this
    // is the plain world position.
    Vector2 local{screen.x, screen.y};
    if (auto* ui = MainUI::Instance())
        if (auto* layer = ui->m_gTempUI.Get()) {
            auto* uiCam = dynamic_cast<const engine::ICamera*>(ui->m_UICamera.Get());
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(engine::RectTransform::Of(layer),
                                                                             {screen.x, screen.y}, uiCam, local);
        }
    // Raised by 100 so the text clears the anchor: (40, -20) becomes (40, 80).
    return {local.x, local.y + 100};
}

DamageText* ZQPoolManager::TextClone(float lifetime, const std::string& name, bool logEmpty) {
    if (ZQGlobal::g_GameStop || !ZQGlobal::g_bDamageFlag) return nullptr;
    if (name.empty()) {
        if (logEmpty) engine::Log::Info("");
        return nullptr;
    }
    GameObject* layer = nullptr;
    if (auto* ui = MainUI::Instance()) layer = ui->m_gTempUI.Get();
    GameObject* clone = Request(name, POOLTYPE::DAMAGETEXT, layer, lifetime, {1, 1, 1}, nullptr, 0);
    if (!clone) return nullptr;
    auto* text = clone->GetComponent<DamageText>();
    // Request has already begun the clone by now, though the caller gets null.
    if (!text) engine::Log::Warning("ZQPoolManager: the template " + name + " has no DamageText");
    return text;
}

DamageText* ZQPoolManager::RunDamageText(GameObject* anchor, double damage, int mode, float lifetime,
                                         const std::string& name) {
    DamageText* text = TextClone(lifetime, name, true);
    // Without an anchor the text stands at (0, 100), the same rise that TextPoint adds, applied to
    // zero.
    if (text) text->SetText(anchor ? TextPoint(anchor) : Vector2{0, 100}, damage, mode);
    return text;
}

// ZQObject passes the same name here and to RunDamageText, so numbers and misses share one pool
// and a clone may show either in turn.
DamageText* ZQPoolManager::RunAvoidDamageText(GameObject* anchor, float lifetime, const std::string& name) {
    DamageText* text = TextClone(lifetime, name, false);
    if (text) text->SetMiss(anchor ? TextPoint(anchor) : Vector2{0, 100});
    return text;
}

// The pools and their clones stay in m_Pool, so later requests can reuse them.
void ZQPoolManager::Clear() {
    for (auto& [name, pool] : m_Pool) pool.Clear();
}

ENGINE_NO_METHODS(ZQPoolManager)
