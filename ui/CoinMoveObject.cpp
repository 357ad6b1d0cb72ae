/*
 * Flies one burst of coins from a source to a counter. Begin claims the member by setting m_bPlay,
 * picks the target and starts IRun, which waits briefly, lets Make scatter the children, then
 * pulls them in frame by frame. When the lifetime is over, or the object is disabled first, the
 * coins are hidden and m_bPlay is cleared. CoinMoveUI reads that flag through IsPlaying to find an
 * idle member, so each way out has to clear it.
 */
#include "ui/CoinMoveObject.h"

#include <algorithm>

#include "data/ZQResourceManager.h"
#include "engine/Device.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "ui/CoinMoveUI.h"

using engine::GameObject;
using engine::Vector3;

ENGINE_METHODS(CoinMoveObject, ENGINE_METHOD(CoinMoveObject, Make), ENGINE_METHOD(CoinMoveObject, IRun))

namespace {

// FindKind indexes this table by the COIN value, so the row order must follow the enum. The last
// number of a row is an index into CoinMoveUI's CoinUIList.
constexpr CoinMoveObject::KindRow kKinds[] = {
    {"exxp", 300, 3},  // EXP
    {"gold", 350, 0},  // GOLD
    {"dia", 30, 1},    // GEM
    {"Emerald", 100, 2},
    {"Cube", 30, 3},
    {"TICKET", 30, 4},
};

// Uniform inside the unit ball.
Vector3 InsideUnitSphere() {
    // Draws points in the cube from -1 to 1 and retries those outside the ball. About half of the
    // draws pass, and the accepted ones stay evenly spread.
    for (;;) {
        Vector3 v{engine::Device::RandomRange(-1.0f, 1.0f), engine::Device::RandomRange(-1.0f, 1.0f),
                  engine::Device::RandomRange(-1.0f, 1.0f)};
        if (v.x * v.x + v.y * v.y + v.z * v.z <= 1.0f) return v;
    }
}

}  // namespace

// The table range is tested first, so the two separate rows are reached just for values beyond its
// end. Null means the kind has no row.
const CoinMoveObject::KindRow* CoinMoveObject::FindKind(int cType) {
    static constexpr KindRow kDice{"DICE", 30, 3};
    static constexpr KindRow kGoldKey{"GoldKey", 30, 3};
    if (cType >= 0 && cType < static_cast<int>(std::size(kKinds))) return &kKinds[cType];
    if (cType == static_cast<int>(ZQEnum::COIN::DICE)) return &kDice;
    if (cType == static_cast<int>(ZQEnum::COIN::GOLDKEY)) return &kGoldKey;
    return nullptr;
}

int CoinMoveObject::TargetOf(int cType) {
    const KindRow* row = FindKind(cType);
    return row ? row->target : 3;
}

void CoinMoveObject::Begin(int cType, GameObject* From) {
    CoinMoveUI* owner = CoinMoveUI::Instance();
    m_bPlay = true;
    m_CoinType = static_cast<ZQEnum::COIN>(cType);
    // Cleared first, so that a missing owner or a short target list does not leave the previous
    // burst's target in place.
    m_gTarget = nullptr;
    const auto target = static_cast<std::size_t>(TargetOf(cType));
    if (owner && target < owner->CoinUIList.size()) m_gTarget = owner->CoinUIList[target];
    if (From) transform().position(From->transform().position());
    // refused on an inactive member, which then stays free
    if (!StartCoroutine(IRun(owner ? owner->Lifetime : 0.0f))) m_bPlay = false;
}

// Scatters the children around this object's own position, which Begin has moved to the source,
// and shows them. Radius is overwritten just when the kind has a row.
void CoinMoveObject::Make() {
    const KindRow* row = FindKind(static_cast<int>(m_CoinType));
    if (row) Radius = row->radius;
    std::shared_ptr<engine::Sprite> picture;
    if (row)
        if (auto* res = ZQResourceManager::Instance()) picture = res->GetSprite(row->picture);
    for (const auto& child : gameObject()->children()) {
        child->transform().localPosition(InsideUnitSphere() * Radius);
        if (row)
            if (auto* image = child->GetComponent<engine::Image>()) image->sprite(picture);
        child->SetActive(true);
    }
}

engine::Routine CoinMoveObject::IRun(float flife) {
    co_await engine::WaitForSeconds(0.1f);
    Make();
    // The clock starts after the wait, so with a lifetime of 0.6 the coins vanish about 0.7 s
    // after Begin.
    const float t0 = engine::Time::time();
    float s = 0;
    for (;;) {
        const float e = engine::Time::time() - t0;
        if (e > flife) {
            HideCoins();
            m_bPlay = false;
            co_return;
        }
        // Owner and target are looked up again each frame, since either may go away during the
        // flight. Without a target the coins hang still until the lifetime ends.
        CoinMoveUI* owner = CoinMoveUI::Instance();
        GameObject* target = m_gTarget.Get();
        const float speed = owner ? owner->m_fSpeed : 0.0f;
        const auto& coins = gameObject()->children();
        const float n = static_cast<float>(coins.size());
        for (std::size_t i = 0; target && i < coins.size(); ++i) {
            // Later coins move faster, which draws the burst out into a trail: of ten coins at
            // speed 4 and a 0.02 s frame, the first covers 0.056 of its remaining way and the last
            // 0.0776. The clamp to 1 keeps a long frame from carrying a coin past the target.
            const float k = std::clamp(
                engine::Time::deltaTime() * (0.7f + 0.3f * static_cast<float>(i) / n) * (speed + s), 0.0f, 1.0f);
            Vector3 from = coins[i]->transform().position();
            coins[i]->transform().position(from + (target->transform().position() - from) * k);
        }
        // Adds to the pull for the next frame, so the coins close in harder the longer they fly.
        s += e * (owner ? owner->SpeedInc : 0.0f);
        co_await engine::NextFrame{};
    }
}

// After a normal end m_bPlay is already false and nothing is left to do here.
void CoinMoveObject::OnDisable() {
    if (!m_bPlay) return;
    // the routine stops with the object; a member left busy would never fly again
    HideCoins();
    m_bPlay = false;
}

// The coins are switched off, not destroyed, because Make reuses them for the next burst.
void CoinMoveObject::HideCoins() {
    for (const auto& child : gameObject()->children()) child->SetActive(false);
}
