#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "lib/ZQJSon.h"
#include "ui/ZQManager.h"

// Art and effect sounds, each asset loaded from the resources once by name and
// kept for the manager's life. Templates come back as fresh copies that the
// caller places or destroys.
class ZQResourceManager : public ZQManager<ZQResourceManager> {
    ENGINE_COMPONENT(ZQResourceManager, ZQManager<ZQResourceManager>)
public:
    using Template = std::shared_ptr<engine::GameObject>;  // an inert tree

    std::shared_ptr<engine::SpriteAtlas> m_SpriteAtlas;
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> m_Sprite;
    engine::Handle<engine::GameObject> m_gProductiondir;
    std::unordered_map<std::string, engine::Handle<engine::GameObject>> m_Production;
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> m_SoundEffect;
    std::unordered_map<std::string, Template> m_Template;
    std::unordered_map<std::string, Template> m_Unit;
    std::unordered_map<std::string, std::shared_ptr<engine::Texture>> m_Textures;
    std::unordered_map<std::string, std::shared_ptr<engine::Material>> m_Material;
    std::unordered_map<std::string, Template> m_Missile;   // upper-case names
    std::unordered_map<std::string, Template> m_Particle;  // upper-case names
    std::unordered_map<int32_t, std::shared_ptr<engine::RenderTexture>> m_RenderTexture;
    std::unordered_map<std::string, std::shared_ptr<ZQJSon>> m_kJSon;
    std::unordered_map<std::string, std::shared_ptr<engine::Texture>> m_Tile;
    engine::Handle<engine::GameObject> m_gTempDir;
    engine::Handle<engine::AudioSource> m_kSource;
    bool bSoundflag = false;

    // Loads every clip of "EffectSound", then marks the manager created.
    void Create() override;

    // ---- pictures ----
    // The atlas first, then "Sprite/".
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& name);
    std::shared_ptr<engine::Sprite> GetSpriteRes(const std::string& name);
    std::shared_ptr<engine::Sprite> _GetSpritePaking(const std::string& name);
    std::shared_ptr<engine::Sprite> _GetSpriteFile(const std::string& name);
    std::shared_ptr<engine::Sprite> GetItemSprite(int32_t nID);
    std::shared_ptr<engine::Texture> GetTexture(const std::string& name);
    // The whole texture page the item's icon sprite is cut from.
    std::shared_ptr<engine::Texture> GetItemIcon(int32_t nID);
    std::shared_ptr<engine::Texture> GetTile(const std::string& name);
    std::shared_ptr<engine::Material> GetMaterial(const std::string& name);
    // One 256 x 256 render texture per item id, never released.
    std::shared_ptr<engine::RenderTexture> GetRenderTexture(int32_t nItem);

    // ---- templates: each call gives a new copy, or nothing ----
    engine::GameObject* GetTemplate(const std::string& name);
    // A particle not found is logged and looked for again next time.
    engine::GameObject* GetParticle(const std::string& name);
    engine::GameObject* GetUnitObject(const std::string& name);
    engine::GameObject* GetMissile(const std::string& name);
    // A new copy of the effect under parent, at the template's own local
    // position and scale.
    engine::GameObject* RunParticle(engine::GameObject* parent, engine::Vector3 localPosition, const std::string& name);

    // A "Gamedata/" document; a missing one is kept as the empty document.
    std::shared_ptr<ZQJSon> GetJSon(const std::string& name);

    // ---- sounds ----
    // A one-shot of the clip of exactly that name, only while sounds are on.
    void Play2DSound(const std::string& szname);
    void CloseTempDir();
    void Soundflag() { bSoundflag = false; }

private:
    // The cached particle template; a miss is logged and not kept.
    const Template* ParticleTemplate(const std::string& name);
};
