/*
 * Shows the top-ranking page and leads from it into the game. Open does not show the window: it
 * sets the logo skin, raises the cover and asks the server, and ReceiveRanking opens the window,
 * fills the rows and drops the cover. OnPlay then opens the game page if a profile is loaded, or
 * goes through the nickname dialog, CBGuestLoginFuc and LoginGame first.
 */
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
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

namespace {

// A missing or non-object value becomes an empty object, so lookups after it find nothing instead
// of touching null.
engine::Json Doc(const engine::Json& j) { return j && j->IsObject() ? j : engine::MakeObject(); }

std::string Text(const engine::Json& doc, std::string_view key) { return ZQJSon::GetString(doc, key).value_or(""); }

}  // namespace

void TopRankingUI::Open() {
    const ZQLocalization* lang = ZQLocalization::Instance();
    // Language 0 or no localization takes the Korean logo; all others share the English one.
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
    // After a skin change the slots are reset to the setup pose, so that they take their
    // attachments from the new skin.
    m_kSkeleton->SetSlotsToSetupPose();
}

// The three lists are indexed together, so the shortest sets how many rows can be filled.
std::size_t TopRankingUI::DisplayRows() const { return std::min({m_kScore.size(), m_kName.size(), m_gUser.size()}); }

void TopRankingUI::ReceiveRanking(const engine::Json& jData) {
    // The base Open is named explicitly: this class's own Open only sends the request, so calling
    // it here would ask for the ranking again.
    WindowUI<TopRankingUI>::Open();
    engine::Json list = ZQJSon::GetJson(Doc(jData), "List");
    if (list && !list->IsArray()) {
        engine::Log::Warning("TopRankingUI: the ranking \"List\" is no list; no rows shown");
        list = nullptr;
    }
    // Five entries on three slots fill three rows; with fewer entries the remaining slots are left
    // as they were.
    const std::size_t rows = list ? std::min(list->Count(), DisplayRows()) : 0;
    for (std::size_t i = 0; i < rows; ++i) {
        const engine::Json row = Doc(list->At(i));
        if (auto* t = m_kScore[i].Get()) t->text(Text(row, "Score"));
        if (auto* t = m_kName[i].Get()) t->text(Text(row, "Name"));
        if (ZQUser* figure = m_gUser[i].Get()) {
            figure->SelectWeapon = ZQJSon::GetInt(row, "SelectWeapon");
            // no grade, or none a player can have, wears the first skin
            const int grade = std::max(ZQJSon::GetInt(row, "Grade"), 1);
            // Grade 3 wears "skin3"; 0 and -1 become "skin1".
            figure->Create("skin" + std::to_string(grade), 0, 0, 0);
        }
    }
    // Does not depend on the row count, so the first figure plays this even for an empty list.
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
    engine::Handle<TopRankingUI> self(this);
    const bool shown = ScreenHooks::ShowLogin([self](const std::string& szID, const std::string& szName) {
        if (TopRankingUI* page = self.Get()) page->CBGuestLoginFuc(szID, szName);
    });
    if (!shown) engine::Log::Error("TopRankingUI: no nickname dialog to open");
}

void TopRankingUI::CBGuestLoginFuc(const std::string& szID, const std::string& szName) {
    // Saved before the login is sent, so the identity stays even if no reply comes; on a later
    // start Title::AfterTables checks UserInfo for 1 and can log in without the dialog.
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
            // The dialog is closed only once the profile has taken in the data.
            ScreenHooks::CloseLogin();
            if (auto* page = GamePlay::Instance()) page->Open();
        });
    });
}

engine::Routine TopRankingUI::FadeIn() {
    // The clock starts before the 0.6 s hold, so the hold counts toward FadeInTime: if that were
    // 2, the first step after the hold would have an alpha of about 0.7.
    const float began = engine::Time::time();
    if (auto* cover = m_kBkImage.Get()) cover->color(engine::Color::black());
    co_await engine::WaitForSeconds(0.6f);
    for (;;) {
        const float t = engine::Time::time() - began;
        auto* cover = m_kBkImage.Get();
        // Looked up anew on each frame, since the image can be destroyed between two.
        if (!cover) co_return;
        if (t >= FadeInTime) {
            cover->gameObject()->SetActive(false);
            co_return;
        }
        cover->color({0, 0, 0, 1 - t / FadeInTime});
        co_await engine::NextFrame();
    }
}

// Raises alpha from 0 without FadeIn's hold and, unlike it, does not switch the cover off at the
// end.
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

void TopRankingUI::BuildView(engine::GameObject& root) {
    ViewBuilder<TopRankingUI> v(root);
    auto view = v.Image("View").Visible();
    auto logo = view.Node("Logo", 900, 400);
    engine::spine::SkeletonAnimation::AddToGameObject(
        &logo.obj(), engine::Resources::Load<engine::spine::SkeletonDataAsset>("Spine/Logo"));
    logo.Bind(&TopRankingUI::m_kskeletonAnimation);
    // The same index goes into all three lists, which keeps the name, score and figure of a row
    // together.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kRows); ++i) {
        auto row = view.Node("Row" + std::to_string(i), 1000, 240);
        row.Label("Name").Into(&TopRankingUI::m_kName, i);
        row.Label("Score").Into(&TopRankingUI::m_kScore, i);
        auto figure = row.Adopt(*engine::CreateUIObject("User", &row.obj()));
        SpineAttach* attach = AddHeroBody(figure.obj());
        figure.Add<ZQUser>()->m_WeaponAttach = engine::Handle<SpineAttach>(attach);
        figure.Into(&TopRankingUI::m_gUser, i);
    }
    view.Button("PlayBtn", "게임시작").Click("OnPlay");
    auto cover = v.Image("Cover").Bind(&TopRankingUI::m_kBkImage).Active(false);
    cover.Get<engine::Image>()->color(engine::Color::black());
}

// PlayBtn refers to OnPlay by name, so a rename must be made here as well.
ENGINE_METHODS(TopRankingUI, ENGINE_METHOD(TopRankingUI, OnPlay), ENGINE_METHOD(TopRankingUI, FadeIn),
               ENGINE_METHOD(TopRankingUI, FadeOut))
