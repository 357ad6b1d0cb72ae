/*
 * Loads pictures, materials, object templates, data documents and sounds by name, and keeps them
 * in one map per kind so that later requests skip the load. Game objects are kept as templates and
 * handed out as fresh copies, while the other resources are shared by everyone who asks for them.
 * Most lookups also remember a failed load; particles and packed sprites are tried again. Sound
 * effects are the exception to loading on demand: Create takes in the whole folder, and
 * Play2DSound only picks from it.
 */
#include "data/ZQResourceManager.h"

#include <exception>

#include "data/ZQArrayManager.h"
#include "data/ZQGlobal.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

using engine::GameObject;

namespace {

// Answers from the cache, loading (and keeping whatever came back, nothing
// included) the first time a key is asked for.
template <class Map, class Load>
typename Map::mapped_type& Cached(Map& map, const typename Map::key_type& key, Load&& load) {
    auto it = map.find(key);
    // load() finishes before anything is stored, so a load that throws leaves no entry and the
    // next request tries again.
    if (it == map.end()) it = map.emplace(key, load()).first;
    return it->second;
}

// A template tree: a registered builder's first, else what the resources
// serve under the path.
ZQResourceManager::Template LoadTemplate(const std::string& path) {
    if (GameObject* t = engine::Templates::Get(path))
        return std::static_pointer_cast<GameObject>(t->shared_from_this());
    return engine::Resources::Load<GameObject>(path);
}

GameObject* Copy(const ZQResourceManager::Template& t, GameObject* parent = nullptr) {
    return t ? engine::Instantiate(*t, parent) : nullptr;
}

}  // namespace

void ZQResourceManager::Create() {
    // Clips are filed under their own name, not their path. Play2DSound loads nothing itself, so a
    // clip that is not found here stays silent.
    for (auto& clip : engine::Resources::LoadAll<engine::AudioClip>("EffectSound"))
        if (clip) m_SoundEffect.emplace(clip->name, clip);  // the first of a name stays
    Super::Create();
}

// ---------------------------------------------------------------- pictures

std::shared_ptr<engine::Sprite> ZQResourceManager::GetSprite(const std::string& name) {
    // The atlas goes first, so a picture present in both places comes from the atlas. Its sprites
    // are not copied into m_Sprite.
    if (m_SpriteAtlas)
        if (auto s = m_SpriteAtlas->GetSprite(name)) return s;
    return GetSpriteRes(name);
}

std::shared_ptr<engine::Sprite> ZQResourceManager::GetSpriteRes(const std::string& name) {
    if (name.empty()) return nullptr;
    return Cached(m_Sprite, name, [&] { return engine::Resources::Load<engine::Sprite>("Sprite/" + name); });
}

std::shared_ptr<engine::Sprite> ZQResourceManager::_GetSpritePaking(const std::string& name) {
    const std::string key = name.empty() ? std::string("Empty") : name;
    // m_Sprite is shared with GetSpriteRes and the key does not carry the folder. A name first
    // loaded from "Sprite/" is therefore answered from there, a remembered miss included, and
    // "AtlasSprite/" is not asked.
    if (auto it = m_Sprite.find(key); it != m_Sprite.end()) return it->second;
    auto s = engine::Resources::Load<engine::Sprite>("AtlasSprite/" + key);
    if (s) m_Sprite.emplace(key, s);  // a miss is asked again next time
    return s;
}

std::shared_ptr<engine::Sprite> ZQResourceManager::_GetSpriteFile(const std::string&) { return nullptr; }

std::shared_ptr<engine::Sprite> ZQResourceManager::GetItemSprite(int32_t nID) {
    // Id 0 stands for no item and gives no sprite, whereas GetItemIcon answers it with the "Empty"
    // texture.
    if (nID == 0) return nullptr;
    const ZQArrayManager* tables = ZQArrayManager::Instance();
    const ZQStruct::GITEMDATA* item = tables ? tables->GetItemData(nID) : nullptr;
    return item ? GetSprite(item->sziconname) : nullptr;
}

std::shared_ptr<engine::Texture> ZQResourceManager::GetTexture(const std::string& name) {
    // An empty name is turned into "Empty" before the lookup, so both share one cache entry and
    // one load of "Texture/Empty".
    const std::string key = name.empty() ? std::string("Empty") : name;
    return Cached(m_Textures, key, [&] { return engine::Resources::Load<engine::Texture>("Texture/" + key); });
}

std::shared_ptr<engine::Texture> ZQResourceManager::GetItemIcon(int32_t nID) {
    if (nID == 0) return GetTexture("Empty");
    const ZQArrayManager* tables = ZQArrayManager::Instance();
    const ZQStruct::GITEMDATA* item = tables ? tables->GetItemData(nID) : nullptr;
    // An unknown id gives nothing, not the "Empty" texture that id 0 gets, so callers have to
    // handle both results.
    if (!item) return nullptr;
    auto sprite = GetSprite(item->sziconname);
    return sprite ? sprite->texture : nullptr;
}

std::shared_ptr<engine::Texture> ZQResourceManager::GetTile(const std::string& name) {
    if (name.empty()) return nullptr;
    return Cached(m_Tile, name, [&] { return engine::Resources::Load<engine::Texture>("tile/" + name); });
}

std::shared_ptr<engine::Material> ZQResourceManager::GetMaterial(const std::string& name) {
    return Cached(m_Material, name, [&] { return engine::Resources::Load<engine::Material>("Materials/" + name); });
}

std::shared_ptr<engine::RenderTexture> ZQResourceManager::GetRenderTexture(int32_t nItem) {
    // One 256 by 256 target per number: callers that pass the same nItem get the same target and
    // draw over each other's picture.
    return Cached(m_RenderTexture, nItem, [] {
        auto rt = std::make_shared<engine::RenderTexture>(256, 256, 1);
        rt->Create();
        return rt;
    });
}

// ---------------------------------------------------------------- templates

GameObject* ZQResourceManager::GetTemplate(const std::string& name) {
    if (name.empty()) return nullptr;
    // Only the copy leaves this method, so a caller may change or destroy it without touching the
    // template that later copies are made from.
    return Copy(Cached(m_Template, name, [&] { return LoadTemplate("Prefabs/" + name); }));
}

const ZQResourceManager::Template* ZQResourceManager::ParticleTemplate(const std::string& name) {
    if (name.empty()) return nullptr;
    // The key ignores case but the path below uses the name as given. Once "Fire" has loaded,
    // "fire" and "FIRE" find the same entry without a load of their own.
    const std::string key = engine::ToUpperInvariant(name);
    if (auto it = m_Particle.find(key); it != m_Particle.end()) return &it->second;
    Template t = LoadTemplate("Particle/" + name);
    if (!t) {
        engine::Log::Error(engine::Format("파일 없다!!  {0}", name));
        // The miss is not stored, so each further request tries the load again and logs again.
        return nullptr;
    }
    // Points into m_Particle, which keeps ownership; both callers copy from it at once and do not
    // hold on to it.
    return &m_Particle.emplace(key, std::move(t)).first->second;
}

GameObject* ZQResourceManager::GetParticle(const std::string& name) {
    const Template* t = ParticleTemplate(name);
    return t ? Copy(*t) : nullptr;
}

GameObject* ZQResourceManager::RunParticle(GameObject* parent, engine::Vector3, const std::string& name) {
    // the copy keeps the template's own local position and scale under parent
    const Template* t = ParticleTemplate(name);
    return t ? Copy(*t, parent) : nullptr;
}

GameObject* ZQResourceManager::GetUnitObject(const std::string& name) {
    // The key is the exact name here, so two spellings that differ in case are two entries, unlike
    // particles and missiles.
    return Copy(Cached(m_Unit, name, [&] { return LoadTemplate("Unit/" + name); }));
}

GameObject* ZQResourceManager::GetMissile(const std::string& name) {
    if (name.empty()) return nullptr;
    // The first spelling asked for decides the path, and its result, even a miss, then answers
    // every other spelling of that name.
    return Copy(Cached(m_Missile, engine::ToUpperInvariant(name), [&] { return LoadTemplate("Weapon/" + name); }));
}

// ---------------------------------------------------------------- documents

std::shared_ptr<ZQJSon> ZQResourceManager::GetJSon(const std::string& name) {
    // The result is never null: a document that cannot be read is replaced by an empty ZQJSon.
    // That one is cached too, so the file is read, and a failure logged, once per name.
    return Cached(m_kJSon, name, [&] {
        auto doc = std::make_shared<ZQJSon>();
        try {
            doc->LoadGamedata("Gamedata/" + name);
        } catch (const std::exception& e) {
            engine::Log::Warning("ZQResourceManager.GetJSon: Gamedata/" + name + " is no document (" + e.what() + ")");
            // A fresh object replaces the one whose load threw, so nothing half read is kept.
            doc = std::make_shared<ZQJSon>();
        }
        // Catches the load that ended without an exception but left no data.
        if (!doc->m_jData) {
            engine::Log::Warning("ZQResourceManager.GetJSon: Gamedata/" + name + " does not inflate");
            doc = std::make_shared<ZQJSon>();
        }
        return doc;
    });
}

// ---------------------------------------------------------------- sounds

void ZQResourceManager::Play2DSound(const std::string& szname) {
    // The sound switch is read on each call, so turning it off holds back new effects at once;
    // this method does not stop those already playing.
    if (!ZQGlobal::g_bSoundOn || szname.empty()) return;
    auto it = m_SoundEffect.find(szname);
    if (it == m_SoundEffect.end() || !it->second) return;
    // Raised as soon as a clip is found and before the source is looked up, so it does not prove
    // that anything was heard.
    bSoundflag = true;
    // The source is held through a handle and may be gone by now; the call then ends without a
    // sound.
    if (engine::AudioSource* source = m_kSource.Get()) source->PlayOneShot(it->second);
}

void ZQResourceManager::CloseTempDir() { engine::Destroy(m_gTempDir.Get()); }

ENGINE_NO_METHODS(ZQResourceManager)
