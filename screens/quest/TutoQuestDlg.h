#pragma once
#include <memory>
#include <vector>

#include "data/SLOTITEM.h"
#include "engine/Component.h"

// The tutorial quest bar.
class TutoQuestDlg : public engine::Component {
    ENGINE_COMPONENT(TutoQuestDlg, engine::Component)
public:
    static TutoQuestDlg* Instance() { return s_instance.Get(); }

    // Rewarded ads asked for while the current quest counts them.
    inline static int ADCount = 0;
    // The chain, and the position of the current quest in it.
    std::vector<std::shared_ptr<ZQStruct::SLOTITEM>> m_List;
    int m_point = 0;

    void Awake() override { s_instance = engine::Handle<TutoQuestDlg>(this); }

    // The current quest; none while the chain is empty.
    ZQStruct::SLOTITEM* m_Item() const;
    // The tutorial chain runs: not in operator mode and item 310 below level 2.
    static bool IsTuto();
    // Operator mode, or the current quest has reached item id `item`.
    bool IsTutoOpen(int item) const;

private:
    inline static engine::Handle<TutoQuestDlg> s_instance;
};
