#include "scenes/Scenes.h"

#include "battle/CameraShake.h"
#include "battle/CoinBomb.h"
#include "battle/DigItem.h"
#include "battle/DropCoinUI.h"
#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "battle/ZQDoActionManager.h"
#include "battle/ZQMobManager.h"
#include "battle/ZQNumberFntManager.h"
#include "battle/ZQPoolManager.h"
#include "battle/ZQSkillManager.h"
#include "battle/ZQStageManager.h"
#include "data/ZQArrayManager.h"
#include "data/ZQBgmManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQFileManager.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQLocalization.h"
#include "data/ZQPlayerPrefs.h"
#include "data/ZQResourceManager.h"
#include "data/ZQTableManager.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/Sprite.h"
#include "net/Game_App.h"
#include "net/GoogleManager.h"
#include "net/ADMobmgr.h"
#include "net/LoadGame.h"
#include "net/StartGame.h"
#include "net/Title.h"
#include "net/TopRankingUI.h"
#include "net/ZQADManager.h"
#include "net/ZQChattingManager.h"
#include "net/ZQMainGame.h"
#include "net/ZQSocket.h"
#include "net/ZQSocketManager.h"
#include "screens/account/ChangeLoginDlg.h"
#include "screens/account/LoginDlg.h"
#include "screens/dungeon/DieDlg.h"
#include "screens/equip/StatClearDlg.h"
#include "screens/equip/WeaponUpDlg.h"
#include "screens/idle/OffLineRewardDlg.h"
#include "screens/idle/PowerSavingDlg.h"
#include "screens/option/Gradeinfodlg.h"
#include "screens/option/MessageADPowerDlg.h"
#include "screens/option/OptionPowerDlg.h"
#include "screens/option/PropertyInfoDlg.h"
#include "screens/quest/QuestDlg.h"
#include "screens/quest/TutoQuestDlg.h"
#include "screens/reward/DayCheckDlg.h"
#include "screens/reward/RewardPopDlg.h"
#include "screens/reward/ScrollADDlg.h"
#include "screens/shop/ShopItemDlg.h"
#include "screens/summon/GachaDlg.h"
#include "tools/GameEditTool.h"
#include "ui/MainUI.h"
#include "ui/ViewTree.h"
#include "ui/ZQTutoManager.h"

using engine::GameObject;

namespace scenes {
namespace {

template <class T>
T* Child(GameObject* parent, const char* name) {
    return GameObject::Create(name, parent)->AddComponent<T>();
}

void BuildBoot() { GameObject::Create("StartGame")->AddComponent<StartGame>(); }

void BuildLoadGame() { GameObject::Create("LoadGame")->AddComponent<LoadGame>(); }

void BuildGame() {
    // the root and its managers, in the order they are created
    auto* root = GameObject::Create("ZQMainGame");
    root->AddComponent<ZQMainGame>();
    Child<ZQFileManager>(root, "ZQFileManager");
    {
        auto* res = Child<ZQResourceManager>(root, "ZQResourceManager");
        res->m_kSource = engine::Handle<engine::AudioSource>(res->AddComponent<engine::AudioSource>());
        res->m_SpriteAtlas = engine::Resources::Load<engine::SpriteAtlas>("Atlas/ZQAtlas");
    }
    ZQNumberFntManager::BuildView(*Child<ZQNumberFntManager>(root, "ZQNumberFntManager")->gameObject());
    Child<ZQInvenManager>(root, "ZQInvenManager");
    Child<ZQPlayerPrefs>(root, "ZQPlayerPrefs");
    Child<ZQCoinManager>(root, "ZQCoinManager");
    Child<ZQSkillManager>(root, "ZQSkillManager");
    auto* bgm = Child<ZQBgmManager>(root, "ZQBgmManager");
    bgm->m_gSource = engine::Handle<engine::AudioSource>(bgm->AddComponent<engine::AudioSource>());
    for (int i = 1; i <= 3; ++i)
        bgm->m_gStage.push_back(std::make_shared<engine::AudioClip>(
            engine::AudioClip{"BGM_Stage" + std::to_string(i), 90.0f + 15.0f * static_cast<float>(i)}));
    bgm->m_gWar.push_back(std::make_shared<engine::AudioClip>(engine::AudioClip{"BGM_Boss1", 75.0f}));
    Child<ZQTableManager>(root, "ZQTableManager");
    Child<ZQArrayManager>(root, "ZQArrayManager");
    Child<ZQChattingManager>(root, "ZQChattingManager");
    Child<ZQLocalization>(root, "ZQLocalization");
    Child<ZQPoolManager>(root, "ZQPoolManager");
    {
        auto* requests = Child<ZQSocketManager>(root, "ZQSocketManager");
        requests->m_kSock = engine::Handle<ZQSocket>(requests->gameObject()->AddComponent<ZQSocket>());
    }
    Child<ZQDoActionManager>(root, "ZQDoActionManager");
    Child<ZQHeroManager>(root, "ZQHeroManager");
    Child<ZQMobManager>(root, "ZQMobManager");
    ZQStageManager::BuildView(*Child<ZQStageManager>(root, "ZQStageManager")->gameObject());
    Child<ZQTutoManager>(root, "ZQTutoManager");

    auto* ui = GameObject::Create("MainUI");
    engine::RectTransform::Of(ui);
    ui->AddComponent<engine::Canvas>();
    auto* mainUI = ui->AddComponent<MainUI>();
    const char* clips[] = {"Clips/Down", "Clips/Up", "Clips/UpUI", "Clips/DownUI"};
    for (std::size_t i = 0; i < mainUI->m_AniClip.size(); ++i)
        mainUI->m_AniClip[i] = engine::Resources::Load<engine::AnimationClip>(clips[i]);
    auto* visible = GameObject::Create("Visible", ui);
    // floating damage texts go under their own layer of the UI
    mainUI->m_gTempUI = engine::Handle<GameObject>(engine::CreateUIObject("TempUI", ui));
    // the pages, back to front: the game page under the title road
    auto* page = ViewTree::Create("GamePlay", ui);
    ViewTree::Create("ADMobmgr", ui);
    // the loot feed over the page; the hero reaches for loot
    DropCoinUI::BuildView(*engine::CreateUIObject("DropCoinUI", ui));
    if (auto* heroNode = page ? page->transform().Find("Hero") : nullptr) DigItem::AddTo(*heroNode->gameObject());
    auto* title = ViewTree::Create("Title", ui);
    mainUI->m_gStartOpen = engine::Handle<BaseUI>(title->GetComponent<Title>());
    ViewTree::Create("TopRankingUI", ui);
    // the game page's banners in front of the pages
    if (auto* page = ui->GetComponentInChildren<GamePlay>(true))
        page->BuildBanners(*engine::CreateUIObject("Banners", ui));

    // the feature dialogs the foundation already talks to
    Child<TutoQuestDlg>(ui, "TutoQuestDlg");
    auto* scrollAd = Child<ScrollADDlg>(ui, "ScrollADDlg");
    for (std::size_t i = 0; i < scrollAd->m_Images.size(); ++i) {
        auto* mark = GameObject::Create("ADPlay" + std::to_string(i), scrollAd->gameObject());
        mark->SetActive(false);
        scrollAd->m_Images[i] = engine::Handle<GameObject>(mark);
    }
    Child<OffLineRewardDlg>(ui, "OffLineRewardDlg");
    Child<PowerSavingDlg>(ui, "PowerSavingDlg");
    Child<RewardPopDlg>(ui, "RewardPopDlg");
    Child<DayCheckDlg>(ui, "DayCheckDlg");

    // the popup layers, front to back in the order Escape asks them:
    // PopupUI3, then PopupUI2, then PopupUI; each window under its layer
    // after the layer's background
    auto* popup = ViewTree::Create("PopupUI", ui);
    Child<GachaDlg>(popup, "GachaDlg");
    ViewTree::Create("ChangeLoginDlg", popup);
    ViewTree::Create("ShopItemDlg", popup);
    ViewTree::Create("DieDlg", popup);
    if (auto* names = ViewTree::Create("LoginDlg", popup))
        names->GetComponent<LoginDlg>()->m_kText = engine::Resources::LoadText("Text/BisokTable");
    auto* popup2 = ViewTree::Create("PopupUI2", ui);
    for (const char* w : {"NoticeBox", "TalkBoxDg"}) ViewTree::Create(w, popup2);
    // quests, equipment and option powers: the windows under the popup layer,
    // the top-grade confirmation in front of the option window
    for (const char* w : {"QuestDlg", "WeaponUpDlg", "StatClearDlg", "OptionPowerDlg", "Gradeinfodlg",
                          "PropertyInfoDlg"})
        ViewTree::Create(w, popup);
    ViewTree::Create("MessageADPowerDlg", popup2);
    // end of quests, equipment and option powers
    auto* popup3 = ViewTree::Create("PopupUI3", ui);
    for (const char* w : {"MessageOneBoxDlg", "MessageBoxDlg", "NetworkMessageDlg", "NetworkWaitDlg"})
        ViewTree::Create(w, popup3);
    // gains fly to their counters over the windows
    ViewTree::Create("CoinMoveUI", ui);
    // notices and toasts in front of everything, outside the layers: Escape
    // never closes them
    for (const char* w : {"InGameNotice", "TutoMessageDlg", "NotiManager", "NoticeMessage", "NoticeMessage2",
                          "NoticeMessage3"})
        ViewTree::Create(w, ui);

    auto* app = GameObject::Create("Game_App")->AddComponent<Game_App>();
    app->m_gUIDir = engine::Handle<GameObject>(ui);
    app->Canvas_Window = engine::Handle<GameObject>(ui);
    app->m_gvisible = engine::Handle<GameObject>(visible);
    // Above the 0.7 of no attack speed, so that attack speed shortens the
    // wait between swings; at full speed the swing plays at twice its pace.
    app->Test1 = 2.0f;
    // Skill shots from the sky live long enough to come down from their
    // height (6 to 8) at their speed (18 to 22) even on a slant.
    app->Test4 = 1.0f;

    // the boss's coin burst and the camera shake of the battle
    CoinBomb::BuildView(*GameObject::Create("CoinBomb"));
    {
        auto* shake = GameObject::Create("CameraShake")->AddComponent<CameraShake>();
        auto* shown = GameObject::Create("Visible", shake->gameObject());
        shown->SetActive(false);
        shake->m_visible = engine::Handle<GameObject>(shown);
    }

    GameObject::Create("GameEditTool")->AddComponent<GameEditTool>();
    GameObject::Create("GoogleManager")->AddComponent<GoogleManager>();
    GameObject::Create("ZQADManager")->AddComponent<ZQADManager>();
}

}  // namespace

void RegisterScenes() {
    RegisterWindowViews();
    ViewTree::Register<GamePlay>("GamePlay");
    ViewTree::Register<Title>("Title");
    ViewTree::Register<TopRankingUI>("TopRankingUI");
    ViewTree::Register<ChangeLoginDlg>("ChangeLoginDlg");
    ViewTree::Register<LoginDlg>("LoginDlg");
    ViewTree::Register<ShopItemDlg>("ShopItemDlg");
    ViewTree::Register<DieDlg>("DieDlg");
    ViewTree::Register<ADMobmgr>("ADMobmgr");
    // quests, equipment and option powers
    ViewTree::Register<QuestDlg>("QuestDlg");
    ViewTree::Register<WeaponUpDlg>("WeaponUpDlg");
    ViewTree::Register<StatClearDlg>("StatClearDlg");
    ViewTree::Register<OptionPowerDlg>("OptionPowerDlg");
    ViewTree::Register<MessageADPowerDlg>("MessageADPowerDlg");
    ViewTree::Register<Gradeinfodlg>("Gradeinfodlg");
    ViewTree::Register<PropertyInfoDlg>("PropertyInfoDlg");
    engine::SceneManager::Register(kBoot, BuildBoot);
    engine::SceneManager::Register(kGame, BuildGame);
    engine::SceneManager::Register(kLoadGame, BuildLoadGame);
}

}  // namespace scenes
