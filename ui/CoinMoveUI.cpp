/*
 * Builds a fixed pool of bursts with their fly targets and hands each request to the first idle
 * burst. Each burst then runs by itself and becomes available again when its IsPlaying turns
 * false.
 */
#include "ui/CoinMoveUI.h"

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/CoinMoveObject.h"
#include "ui/ViewBuilder.h"

ENGINE_NO_METHODS(CoinMoveUI)

void CoinMoveUI::Begin(int cType, engine::GameObject* From) {
    for (const auto& member : m_gLists) {
        CoinMoveObject* burst = member.Get();
        if (!burst || burst->IsPlaying()) continue;
        burst->Begin(cType, From);
        return;
    }
}

// The order is the index that CoinMoveObject's rows use as target, so moving a name sends coins to
// another counter.
const char* const CoinMoveUI::kTargets[5] = {"Gold", "Gem", "Emerald", "Exp", "Ticket"};

void CoinMoveUI::BuildView(engine::GameObject& root) {
    ViewBuilder<CoinMoveUI> v(root);
    auto targets = v.Node("Targets");
    for (std::size_t i = 0; i < std::size(kTargets); ++i) {
        // the counters' places along the top edge, left to right
        auto mark = targets.Node(kTargets[i], 80, 80).Into(&CoinMoveUI::CoinUIList, i);
        // Five marks 200 apart, at x = -400, -200, 0, 200 and 400.
        engine::RectTransform::Of(&mark.obj())->anchoredPosition({-400.0f + 200.0f * static_cast<float>(i), 880});
    }
    // The coins alone are switched off here, not the burst object: Begin cannot start its routine
    // on an inactive member.
    for (int b = 0; b < kBursts; ++b) {
        auto burst = v.Node("Burst" + std::to_string(b), 0, 0);
        burst.Add<CoinMoveObject>();
        burst.Into(&CoinMoveUI::m_gLists, static_cast<std::size_t>(b));
        // coins never catch the taps meant for what lies under them
        for (int c = 0; c < kCoins; ++c)
            burst.Node("Coin", 60, 60).Active(false).Add<engine::Image>()->raycastTarget(false);
    }
}
