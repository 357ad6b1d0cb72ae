/*
 * Shows the player's profile window with a hero figure, which is created again at every opening so
 * that it follows the current grade.
 */
#include "screens/account/UserDlg.h"

#include <string>

#include "battle/SpineAttach.h"
#include "data/ZQHeroManager.h"
#include "ui/ViewBuilder.h"

void UserDlg::Open() {
    if (ZQHeroUI* hero = m_HeroUI.Get()) {
        const ZQHeroManager* profile = ZQHeroManager::Instance();
        // Grade 3 gives "skin3"; without a hero manager the figure falls back to "skin1".
        hero->Create("skin" + std::to_string(profile ? profile->Grade() : 1), 100, 0, 0);
        hero->SetIdle();
    }
    WindowUIX<UserDlg>::Open();
}

void UserDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<UserDlg> v(root);
    auto view = v.Image("View").Visible();
    auto hero = view.Plain("Hero");
    auto* figure = hero.Add<ZQHeroUI>();
    figure->m_WeaponAttach = engine::Handle<SpineAttach>(AddHeroBody(hero.obj()));
    hero.Bind(&UserDlg::m_HeroUI);
    view.Button("CloseBtn", "닫기").Click("Close");
}

ENGINE_METHODS(UserDlg, ENGINE_METHOD(UserDlg, Close))
