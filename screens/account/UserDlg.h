#pragma once
#include "battle/ZQHeroUI.h"
#include "ui/ViewTree.h"
#include "ui/WindowUIX.h"

// The player's profile with the hero in the skin of the promotion grade.
class UserDlg : public WindowUIX<UserDlg> {
    ENGINE_COMPONENT(UserDlg, WindowUIX<UserDlg>)
public:
    engine::Handle<ZQHeroUI> m_HeroUI;

    void Open() override;

    static void BuildView(engine::GameObject& root);
};
