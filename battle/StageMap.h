#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"

// The scrolling background of a stage run: up to four layers, each of two
// tiles that leapfrog each other as the layer scrolls at its own rate,
// dressed from the stage image table, with a black-out overlay. The mob
// line-up anchor and the loot stand on layer 0, the ground, which scrolls
// at the hero's own run distance.
class StageMap : public engine::Component {
    ENGINE_COMPONENT(StageMap, engine::Component)
public:
    // The anchor the mob line-up is placed under.
    engine::Handle<engine::GameObject> m_gMobdir;
    // Width of one tile in world units.
    float Width = 20.48f;
    // The layers, by layer number.
    std::vector<engine::Handle<engine::GameObject>> m_tBack;
    engine::Handle<engine::SpriteRenderer> m_kBkImage;
    // Per layer, the tile index reached so far.
    std::array<int, 6> NowSel{};
    // Per layer, its tiles "Square" and "Square2".
    std::vector<std::pair<engine::Handle<engine::GameObject>, engine::Handle<engine::GameObject>>> m_kChild;
    float fspeed = 10;  // not read
    std::vector<float> frate{1.0f, 0.8f, 0.5f, 0.4f};

    void Start() override;

    // Dresses the layers from the stage image row of the map name.
    void Begin(const std::string& szMapname);
    // Scrolls every layer to its rate times the run distance.
    void Run(float fdist);
    void Play(int level, float dist);
    // A black flash over the scene: fades in and out over 0.8 s.
    void BlackOut();
    engine::Routine IBlackOut();

    // The layers, their tiles, the ground, the mob anchor and the overlay ("Prefabs/StageMap").
    static void RegisterTemplate();
};
