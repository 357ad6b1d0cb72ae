#include "ui/CoinMoveUI.h"

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/CoinMoveObject.h"

ENGINE_NO_METHODS(CoinMoveUI)

void CoinMoveUI::Begin(int cType, engine::GameObject* From) {
    for (const auto& member : m_gLists) {
        CoinMoveObject* burst = member.Get();
        if (!burst || burst->IsPlaying()) continue;
        burst->Begin(cType, From);
        return;
    }
}

const char* const CoinMoveUI::kTargets[5] = {"Gold", "Gem", "Emerald", "Exp", "Ticket"};

namespace {

ViewBinding Burst(int index) {
    ViewBinding b;
    b.path = "Burst" + std::to_string(index);
    b.need = "a CoinMoveObject";
    b.wire = [index](engine::Component& w, engine::GameObject& at) {
        auto* burst = at.GetComponent<CoinMoveObject>();
        if (!burst) return false;
        auto& list = static_cast<CoinMoveUI&>(w).m_gLists;
        if (list.size() <= static_cast<std::size_t>(index)) list.resize(static_cast<std::size_t>(index) + 1);
        list[static_cast<std::size_t>(index)] = engine::Handle<CoinMoveObject>(burst);
        return true;
    };
    b.check = [index](const engine::Component& w, const engine::GameObject& at) {
        const auto& list = static_cast<const CoinMoveUI&>(w).m_gLists;
        const auto i = static_cast<std::size_t>(index);
        return i < list.size() && list[i].Get() == at.GetComponent<CoinMoveObject>();
    };
    return b;
}

}  // namespace

const std::vector<ViewBinding>& CoinMoveUI::Bindings() {
    static const std::vector<ViewBinding> b = [] {
        std::vector<ViewBinding> v;
        for (std::size_t i = 0; i < std::size(kTargets); ++i)
            v.push_back(viewbind::Element<CoinMoveUI>(std::string("Targets/") + kTargets[i], &CoinMoveUI::CoinUIList, i));
        for (int i = 0; i < kBursts; ++i) v.push_back(Burst(i));
        return v;
    }();
    return b;
}

void CoinMoveUI::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* w = root.AddComponent<CoinMoveUI>();
    engine::GameObject* targets = ViewTree::Node(root, "Targets");
    for (std::size_t i = 0; i < std::size(kTargets); ++i) {
        // the counters' places along the top edge, left to right
        auto* rt = ViewTree::Node(*targets, kTargets[i], 80, 80)->GetComponent<engine::RectTransform>();
        rt->anchoredPosition({-400.0f + 200.0f * static_cast<float>(i), 880});
    }
    for (int b = 0; b < kBursts; ++b) {
        engine::GameObject* burst = ViewTree::Node(root, "Burst" + std::to_string(b), 0, 0);
        burst->AddComponent<CoinMoveObject>();
        for (int c = 0; c < kCoins; ++c) {
            engine::GameObject* coin = ViewTree::Node(*burst, "Coin", 60, 60);
            // coins never catch the taps meant for what lies under them
            coin->AddComponent<engine::Image>()->raycastTarget(false);
            coin->SetActive(false);
        }
    }
    ViewTree::Bind(root, *w, Bindings());
}
