#include "net/TopRankingUI.h"

#include <algorithm>

#include "battle/GamePlay.h"
#include "battle/ZQUser.h"
#include "data/ZQHeroManager.h"
#include "data/ZQLocalization.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "lib/FileLoader.h"
#include "lib/ZQJSon.h"
#include "net/ZQMainGame.h"
#include "net/ZQSocketManager.h"
#include "screens/account/LoginDlg.h"

namespace {

engine::Json Doc(const engine::Json& j) { return j && j->IsObject() ? j : engine::MakeObject(); }

std::string Text(const engine::Json& doc, std::string_view key) { return ZQJSon::GetString(doc, key).value_or(""); }

// Entry `index` of a list of the window's components, found on the object.
template <class C>
ViewBinding Entry(std::string path, std::vector<engine::Handle<C>> TopRankingUI::*list, std::size_t index,
                  std::string need) {
    ViewBinding b;
    b.path = std::move(path);
    b.need = std::move(need);
    b.wire = [list, index](engine::Component& w, engine::GameObject& at) {
        C* c = at.GetComponent<C>();
        if (!c) return false;
        auto& v = static_cast<TopRankingUI&>(w).*list;
        if (v.size() <= index) v.resize(index + 1);
        v[index] = engine::Handle<C>(c);
        return true;
    };
    b.check = [list, index](const engine::Component& w, const engine::GameObject& at) {
        const C* c = at.GetComponent<C>();
        const auto& v = static_cast<const TopRankingUI&>(w).*list;
        return c && index < v.size() && v[index].Get() == c;
    };
    return b;
}

}  // namespace

void TopRankingUI::Open() {
    const ZQLocalization* lang = ZQLocalization::Instance();
    SetSkin(lang && lang->m_nSelect != 0 ? "title_en" : "title_kr");
    if (auto* cover = m_kBkImage.Get()) cover->gameObject()->SetActive(true);
    auto* sock = ZQSocketManager::Instance();
    if (!sock) {
        engine::Log::Error("TopRankingUI: no server connection to ask for the ranking");
        return;
    }
    engine::Handle<TopRankingUI> self(this);
    sock->GetTopRanking([self](const engine::Json& jData) {
        if (TopRankingUI* page = self.Get()) page->ReceiveRanking(jData);
    });
}

void TopRankingUI::SetSkin(const std::string& szskin) {
    auto* logo = m_kskeletonAnimation.Get();
    if (!logo) return;
    m_kSkeleton = logo->skeleton();
    m_kSkeleton->SetSkin(szskin);
    m_kSkeleton->SetSlotsToSetupPose();
}

std::size_t TopRankingUI::DisplayRows() const { return std::min({m_kScore.size(), m_kName.size(), m_gUser.size()}); }

void TopRankingUI::ReceiveRanking(const engine::Json& jData) {
    WindowUI<TopRankingUI>::Open();
    engine::Json list = ZQJSon::GetJson(Doc(jData), "List");
    if (list && !list->IsArray()) {
        engine::Log::Warning("TopRankingUI: the ranking \"List\" is no list; no rows shown");
        list = nullptr;
    }
    const std::size_t rows = list ? std::min(list->Count(), DisplayRows()) : 0;
    for (std::size_t i = 0; i < rows; ++i) {
        const engine::Json row = Doc(list->At(i));
        if (auto* t = m_kScore[i].Get()) t->text(Text(row, "Score"));
        if (auto* t = m_kName[i].Get()) t->text(Text(row, "Name"));
        if (ZQUser* figure = m_gUser[i].Get()) {
            figure->SelectWeapon = ZQJSon::GetInt(row, "SelectWeapon");
            // no grade, or none a player can have, wears the first skin
            const int grade = std::max(ZQJSon::GetInt(row, "Grade"), 1);
            figure->Create("skin" + std::to_string(grade), 0, 0, 0);
        }
    }
    if (!m_gUser.empty())
        if (ZQUser* first = m_gUser[0].Get()) first->SetAnimation("idle2", true);
    if (auto* cover = m_kBkImage.Get()) cover->gameObject()->SetActive(false);
    engine::Log::Info("ranking page: " + std::to_string(rows) + " rows");
}

void TopRankingUI::OnPlay() {
    Close();
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    if (profile && profile->m_bLoaded) {
        engine::Log::Info("game page");
        if (auto* page = GamePlay::Instance()) page->Open();
        else engine::Log::Error("TopRankingUI: no game page to open");
        return;
    }
    LoginDlg* dlg = LoginDlg::Instance();
    if (!dlg) {
        engine::Log::Error("TopRankingUI: no nickname dialog to open");
        return;
    }
    engine::Handle<TopRankingUI> self(this);
    dlg->Show([self](const std::string& szID, const std::string& szName) {
        if (TopRankingUI* page = self.Get()) page->CBGuestLoginFuc(szID, szName);
    });
}

void TopRankingUI::CBGuestLoginFuc(const std::string& szID, const std::string& szName) {
    FileLoader::SetString("UserInfo", "1");
    FileLoader::SetString("LoginType", "Guest");
    FileLoader::SetString("Name", szName);
    ZQMainGame::SetGameID(szID);
    LoginGame("Guest", szID, szName);
}

void TopRankingUI::LoginGame(const std::string& szLoginType, const std::string& szID, const std::string& szUserName) {
    auto* sock = ZQSocketManager::Instance();
    if (!sock) {
        engine::Log::Error("TopRankingUI: no server connection to log in with");
        return;
    }
    sock->Login(szLoginType, szID, szUserName, [](const engine::Json& jData) {
        auto* profile = ZQHeroManager::Instance();
        if (!profile) {
            engine::Log::Error("TopRankingUI: no profile to take the login into");
            return;
        }
        profile->TakeData(jData, [] {
            if (auto* dlg = LoginDlg::Instance()) dlg->Close();
            if (auto* page = GamePlay::Instance()) page->Open();
        });
    });
}

engine::Routine TopRankingUI::FadeIn() {
    const float began = engine::Time::time();
    if (auto* cover = m_kBkImage.Get()) cover->color(engine::Color::black());
    co_await engine::WaitForSeconds(0.6f);
    for (;;) {
        const float t = engine::Time::time() - began;
        auto* cover = m_kBkImage.Get();
        if (!cover) co_return;
        if (t >= FadeInTime) {
            cover->gameObject()->SetActive(false);
            co_return;
        }
        cover->color({0, 0, 0, 1 - t / FadeInTime});
        co_await engine::NextFrame();
    }
}

engine::Routine TopRankingUI::FadeOut() {
    const float began = engine::Time::time();
    if (auto* cover = m_kBkImage.Get()) cover->color(engine::Color::clear());
    for (;;) {
        const float t = engine::Time::time() - began;
        auto* cover = m_kBkImage.Get();
        if (!cover || t >= FadeInTime) co_return;
        cover->color({0, 0, 0, t / FadeInTime});
        co_await engine::NextFrame();
    }
}

const std::vector<ViewBinding>& TopRankingUI::Bindings() {
    static const std::vector<ViewBinding> b = [] {
        std::vector<ViewBinding> v = {
            viewbind::Visible<TopRankingUI>("View"),
            viewbind::Control("View/Logo", &TopRankingUI::m_kskeletonAnimation),
            viewbind::Click("View/PlayBtn", "OnPlay"),
            viewbind::Control("Cover", &TopRankingUI::m_kBkImage),
        };
        for (std::size_t i = 0; i < kRows; ++i) {
            const std::string row = "View/Row" + std::to_string(i) + "/";
            v.push_back(Entry(row + "Name", &TopRankingUI::m_kName, i, "a text"));
            v.push_back(Entry(row + "Score", &TopRankingUI::m_kScore, i, "a text"));
            v.push_back(Entry(row + "User", &TopRankingUI::m_gUser, i, "a player figure"));
        }
        return v;
    }();
    return b;
}

void TopRankingUI::BuildView(engine::GameObject& root) {
    ViewTree::Root(root);
    auto* w = root.AddComponent<TopRankingUI>();
    engine::GameObject* view = ViewTree::Node(root, "View");
    view->AddComponent<engine::Image>();
    engine::spine::SkeletonAnimation::AddToGameObject(
        ViewTree::Node(*view, "Logo", 900, 400),
        engine::Resources::Load<engine::spine::SkeletonDataAsset>("Spine/Logo"));
    for (int i = 0; i < kRows; ++i) {
        engine::GameObject* row = ViewTree::Node(*view, "Row" + std::to_string(i), 1000, 240);
        ViewTree::Label(*row, "Name");
        ViewTree::Label(*row, "Score");
        engine::GameObject* figure = engine::CreateUIObject("User", row);
        SpineAttach* attach = AddHeroBody(*figure);
        figure->AddComponent<ZQUser>()->m_WeaponAttach = engine::Handle<SpineAttach>(attach);
    }
    ViewTree::Button(*view, "PlayBtn", "게임시작");
    engine::GameObject* cover = ViewTree::Node(root, "Cover");
    cover->AddComponent<engine::Image>()->color(engine::Color::black());
    cover->SetActive(false);
    ViewTree::Bind(root, *w, Bindings());
}

ENGINE_METHODS(TopRankingUI, ENGINE_METHOD(TopRankingUI, OnPlay), ENGINE_METHOD(TopRankingUI, FadeIn),
               ENGINE_METHOD(TopRankingUI, FadeOut))
