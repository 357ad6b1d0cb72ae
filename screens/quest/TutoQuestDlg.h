#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "data/SLOTITEM.h"
#include "engine/GameObject.h"
#include "ui/WindowUI.h"

// The tutorial quest bar: a window of the game page, not a popup.
class TutoQuestDlg : public WindowUI<TutoQuestDlg> {
    ENGINE_COMPONENT(TutoQuestDlg, WindowUI<TutoQuestDlg>)
public:
    // Rewarded ads asked for while the current quest counts them.
    inline static int ADCount = 0;
    // The chain, and the position of the current quest in it.
    std::vector<std::shared_ptr<ZQStruct::SLOTITEM>> m_List;
    int m_point = 0;
    // The finger guide's layer: the dark background, and over it the lifted target.
    engine::Handle<engine::GameObject> m_gFinger;

    // The current quest; none while the chain is empty.
    ZQStruct::SLOTITEM* m_Item() const;
    // The tutorial chain runs: not in operator mode and item 310 below level 2.
    static bool IsTuto();
    // Operator mode, or the current quest has reached item id `item`.
    bool IsTutoOpen(int item) const;

    // Lifts the target over the dark background; the first button on it or
    // below it runs the callback on its next click.
    void SetFinger(engine::GameObject* target, std::function<void()> callback);
    // Puts the target back in its place and selects its own button again.
    void ResetFinger();

    static void BuildView(engine::GameObject& root);

private:
    // Back under the parent it was lifted from, at its old place.
    engine::GameObject* PutBack();

    engine::Handle<engine::GameObject> m_kFingerTarget;
    engine::Handle<engine::GameObject> m_kFingerParent;
    int m_nFingerIndex = 0;
};
