/*
 * Builds, dresses and scrolls the layered stage background and flashes it to black. The registered
 * template creates the objects under the names Begin looks up; Begin pairs up each layer's tiles
 * and dresses them, and Run turns the run distance into a position for each layer. Begin has to
 * come before Run for the tiles to leapfrog, because Play takes them from m_kChild. The black-out
 * is independent of this and touches just the overlay.
 */
#include "battle/StageMap.h"

#include <cmath>

#include "data/ZQArrayManager.h"
#include "data/ZQResourceManager.h"
#include "engine/Collider2D.h"
#include "engine/Runtime.h"
#include "lib/ZQLib.h"
#include "lib/ZQMath.h"
#include "lib/ZQWhole.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kTileHeight = 10.24f;
constexpr float kBlackOutTime = 0.8f;

// Serves tiles and decorations alike, so a decoration is also stretched to the full tile size. A
// null object or one without a sprite renderer is skipped.
void Dress(GameObject* tile, const std::string& picture, engine::Color colour, float width) {
    auto* r = tile ? tile->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!r) return;
    auto* res = ZQResourceManager::Instance();
    r->sprite(res ? res->GetSpriteRes(picture) : nullptr);
    r->drawMode(engine::SpriteDrawMode::Sliced);
    r->size({width, kTileHeight});
    r->color(colour);
}

}  // namespace

void StageMap::Start() {
    if (auto* overlay = m_kBkImage.Get()) overlay->gameObject()->SetActive(false);
}

void StageMap::Begin(const std::string& szMapname) {
    for (auto& layer : m_tBack) {
        GameObject* l = layer.Get();
        // A pair is added for each layer, even if a tile is not found, so that m_kChild and
        // m_tBack share their index.
        m_kChild.emplace_back(ZQLib::FindChild(l, "Square"), ZQLib::FindChild(l, "Square2"));
    }
    const auto* table = ZQArrayManager::Instance();
    for (std::size_t l = 0; table && l < m_tBack.size() && l < m_kChild.size(); ++l) {
        const int layer = static_cast<int>(l);
        // Picture 0 of a layer is the tile itself; 1 to 3 are the decorations on it. An empty
        // picture 0 skips the layer's decorations too.
        const std::string picture = table->GetStageImage(szMapname, layer, 0);
        if (picture.empty()) continue;  // the template's look stays
        GameObject* tiles[] = {m_kChild[l].first.Get(), m_kChild[l].second.Get()};
        const engine::Color colour = table->GetStageColor(szMapname, layer, 0);
        for (GameObject* t : tiles) Dress(t, picture, colour, Width);
        if (tiles[0]) tiles[0]->transform().localPosition({0, 0, 0});
        // The second tile starts one width to the right, which closes the gap and gives Play a
        // clear left and right tile.
        if (tiles[1]) tiles[1]->transform().localPosition({Width, 0, 0});
        for (int s = 1; s <= 3; ++s) {
            const std::string deco = table->GetStageImage(szMapname, layer, s);
            if (deco.empty()) continue;
            const engine::Color decoColour = table->GetStageColor(szMapname, layer, s);
            for (GameObject* t : tiles) {
                engine::Transform* d = t ? t->transform().Find("Square-" + std::to_string(s)) : nullptr;
                if (d && d->gameObject()->GetComponent<engine::SpriteRenderer>())
                    Dress(d->gameObject(), deco, decoColour, Width);
            }
        }
    }
    for (auto& layer : m_tBack)
        if (GameObject* l = layer.Get()) {
            // Only x is scrolled, so y and z keep the template's height and depth order.
            Vector3 p = l->transform().localPosition();
            l->transform().localPosition({0, p.y, p.z});
        }
}

void StageMap::Run(float fdist) {
    // With the default rates a run distance of 10 puts layers 0 to 3 at x -10, -8, -5 and -4. A
    // layer without a rate stays where it is.
    for (std::size_t l = 0; l < m_tBack.size() && l < frate.size(); ++l) Play(static_cast<int>(l), frate[l] * fdist);
}

// Sets the layer's position outright from the total distance, not by a step, so repeated calls
// with the same distance change nothing. The tiles move only when the tile index changes.
void StageMap::Play(int level, float dist) {
    if (level < 0 || static_cast<std::size_t>(level) >= m_tBack.size() ||
        static_cast<std::size_t>(level) >= NowSel.size())
        return;
    GameObject* layer = m_tBack[static_cast<std::size_t>(level)].Get();
    if (!layer) return;
    const float tiles = dist / Width;
    // A Width of 0 gives infinity or NaN here, and the 1e9 limit keeps the index within the range
    // of an int.
    if (!std::isfinite(tiles) || std::fabs(tiles) > 1e9f) return;  // no distance to scroll to
    Vector3 p = layer->transform().localPosition();
    layer->transform().localPosition({-dist, p.y, p.z});

    const int n = ZQWhole::ToInt(tiles);
    int& reached = NowSel[static_cast<std::size_t>(level)];
    // Within the same tile the layer's own shift is enough. Without this return the tiles would
    // leapfrog on every call.
    if (n == reached) return;
    reached = n;
    if (static_cast<std::size_t>(level) >= m_kChild.size()) return;
    GameObject* a = m_kChild[static_cast<std::size_t>(level)].first.Get();
    GameObject* b = m_kChild[static_cast<std::size_t>(level)].second.Get();
    if (!a || !b) return;
    // the tile that scrolled out behind jumps ahead of the other
    if (b->transform().localPosition().x < a->transform().localPosition().x) std::swap(a, b);
    const Vector3 ahead = b->transform().localPosition();
    const Vector3 behind = a->transform().localPosition();
    // From x 0 and 20.48 the first leap puts the left tile at 40.96, the next one puts the other
    // at 61.44. These are positions inside the layer, so the layer's shift does not disturb them.
    a->transform().localPosition({ahead.x + Width, behind.y, behind.z});
}

void StageMap::BlackOut() {
    auto* overlay = m_kBkImage.Get();
    if (!overlay) return;
    // Switched on before the routine starts, since the routine only sets the colour and switches
    // the overlay off at the end.
    overlay->gameObject()->SetActive(true);
    StartCoroutine(IBlackOut());
}

engine::Routine StageMap::IBlackOut() {
    const double start = engine::Time::timeAsDouble();
    for (;;) {
        // Measured from the start time rather than summed per frame, so the flash keeps its length
        // at any frame rate. At 0.4 s the cycle is asked for its value at 0.5.
        const float t = static_cast<float>(engine::Time::timeAsDouble() - start);
        if (t >= kBlackOutTime) break;
        // The handle is resolved again each frame because the overlay can be destroyed during a
        // wait.
        if (auto* overlay = m_kBkImage.Get()) overlay->color({0, 0, 0, ZQMath::GetCycle(t / kBlackOutTime)});
        co_await engine::NextFrame();
    }
    if (auto* overlay = m_kBkImage.Get()) overlay->gameObject()->SetActive(false);
}

void StageMap::RegisterTemplate() {
    engine::Templates::Register("Prefabs/StageMap", [](GameObject& root) {
        auto* map = root.AddComponent<StageMap>();
        // Four layers to match the four default rates. The names "Square", "Square2" and
        // "Square-1" to "Square-3" are the ones Begin searches for, so both places must change
        // together.
        for (int l = 0; l < 4; ++l) {
            // nearer layers in front: the camera looks along +z
            auto* layer = GameObject::Create("Back" + std::to_string(l), &root);
            layer->transform().localPosition({0, 0, 1.0f + static_cast<float>(l)});
            map->m_tBack.emplace_back(layer);
            for (const char* name : {"Square", "Square2"}) {
                auto* tile = GameObject::Create(name, layer);
                auto* r = tile->AddComponent<engine::SpriteRenderer>();
                r->drawMode(engine::SpriteDrawMode::Sliced);
                r->size({map->Width, kTileHeight});
                for (int s = 1; s <= 3; ++s)
                    GameObject::Create("Square-" + std::to_string(s), tile)->AddComponent<engine::SpriteRenderer>();
            }
            map->m_tBack.back()->transform().Find("Square2")->localPosition({map->Width, 0, 0});
        }
        // the ground: the mob line-up stands on it and loot comes to rest on
        // it; both scroll with layer 0. The map sits 2.5 up: this is world y 0.
        GameObject* ground = map->m_tBack[0].Get();
        auto* mobs = GameObject::Create("MobDir", ground);
        // Layer 0 lies at z 1, so -1 brings the line-up to z 0 of the map, in front of the layers.
        mobs->transform().localPosition({0, -2.5f, -1});
        map->m_gMobdir = engine::Handle<GameObject>(mobs);
        auto* floor = GameObject::Create("Ground", ground);
        floor->tag("map");
        // The box is 1 high around y -3, so its top is at -2.5, level with the mob line-up. Its
        // 400 width reaches from x -50 to 350 of the layer.
        floor->transform().localPosition({150, -3.0f, -1});
        floor->AddComponent<engine::BoxCollider2D>()->size({400, 1});

        auto* overlay = GameObject::Create("BkImage", &root);
        // The lowest z in the map, which puts the overlay in front of the layers and the mobs.
        overlay->transform().localPosition({0, 0, -5});
        auto* dark = overlay->AddComponent<engine::SpriteRenderer>();
        dark->drawMode(engine::SpriteDrawMode::Sliced);
        dark->size({40, 20});
        dark->color(engine::Color::clear());
        map->m_kBkImage = engine::Handle<engine::SpriteRenderer>(dark);
    });
}

ENGINE_NO_METHODS(StageMap)
