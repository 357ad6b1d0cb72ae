#include "scenes/Scenes.h"

#include <map>
#include <string>

#include "battle/CameraShake.h"
#include "battle/CoinBomb.h"
#include "battle/DropCoinUI.h"
#include "battle/GamePlay.h"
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
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "net/ADMobmgr.h"
#include "net/Game_App.h"
#include "net/GoogleManager.h"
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
#include "screens/adventure/AdventureListDlg.h"
#include "screens/adventure/AdventureSubDlg.h"
#include "screens/adventure/DungionRewardDlg.h"
#include "screens/account/UserDlg.h"
#include "screens/dungeon/DieDlg.h"
#include "screens/dungeon/Dungion1Dlg.h"
#include "screens/dungeon/Dungion2Dlg.h"
#include "screens/dungeon/Dungion3Dlg.h"
#include "screens/dungeon/DungionRankingDlg.h"
#include "screens/equip/StatClearDlg.h"
#include "screens/friend/FriendDlg.h"
#include "screens/friend/FriendJobDlg.h"
#include "screens/equip/WeaponUpDlg.h"
#include "screens/idle/OffLineRewardDlg.h"
#include "screens/idle/PowerSavingDlg.h"
#include "screens/map/MapListDlg.h"
#include "screens/map/StageInfoDlg.h"
#include "screens/mail/MailDlg.h"
#include "screens/option/Gradeinfodlg.h"
#include "screens/option/MessageADPowerDlg.h"
#include "screens/option/OptionPowerDlg.h"
#include "screens/option/PropertyInfoDlg.h"
#include "screens/quest/QuestDlg.h"
#include "screens/quest/TutoQuestDlg.h"
#include "screens/ranking/RankingDlg.h"
#include "screens/reward/ADShowDlg.h"
#include "screens/reward/DayCheckDlg.h"
#include "screens/reward/RewardPopDlg.h"
#include "screens/reward/ScrollADDlg.h"
#include "screens/settings/LanguageChangeDlg.h"
#include "screens/settings/LoadingDlg.h"
#include "screens/settings/OptionDlg.h"
#include "screens/shop/ShopItemDlg.h"
#include "screens/skill/AutoSkillDlg.h"
#include "screens/skill/CardAddSlot.h"
#include "screens/skill/SkillADDDlg.h"
#include "screens/skill/SkillCardDlg.h"
#include "screens/skill/SkillCardLearnDlg.h"
#include "screens/skill/SkillCardRegDlg.h"
#include "screens/skill/SkillCardResult.h"
#include "screens/skill/SkillinfoDlg.h"
#include "screens/summon/GachaDlg.h"
#include "screens/summon/ResultViewDlg.h"
#include "screens/shop/WeaponRateDlg.h"
#include "tools/GameEditTool.h"
#include "ui/MainUI.h"
#include "ui/ViewTree.h"
#include "ui/ZQButton.h"
#include "ui/ZQTutoManager.h"

using engine::GameObject;

namespace scenes {
namespace {

template <class T>
T* Child(GameObject* parent, const char* name) {
    return GameObject::Create(name, parent)->AddComponent<T>();
}

// The game scene's windows, back to front: a row per window and the layer
// it goes under ("MainUI" is the UI root, a popup layer is an earlier row).
// The Escape chain follows this order: PopupUI3, then PopupUI2, then PopupUI,
// each asking its first shown window.
// The summon menu and the shop tabs are in the game page's fourth menu group.
GameObject* InSummonGroup(GameObject& page, const char* name) {
    engine::Transform* group = page.transform().Find("View/Menu/Group3");
    return group ? ViewTree::Create(name, group->gameObject()) : nullptr;
}
GameObject* SummonMenu(GameObject& page) { return InSummonGroup(page, "SummonPopup"); }
GameObject* CoinShop(GameObject& page) { return InSummonGroup(page, "CoinShopUI"); }
GameObject* Pacage(GameObject& page) { return InSummonGroup(page, "PacageUI"); }
// The adventure's area browser is in the dungeon menu group.
GameObject* AdventureList(GameObject& page) {
    engine::Transform* group = page.transform().Find("View/Menu/Group4");
    return group ? ViewTree::Create("AdventureListDlg", group->gameObject()) : nullptr;
}

// A window without code of its own, opened by a button of another window:
// made from its view tree, with the button's click wired to its Open.
GameObject* OpenedBy(GameObject& layer, const char* name, const char* button) {
    GameObject* g = ViewTree::Create(name, &layer);
    engine::Transform* ui = layer.transform().parent();
    engine::Transform* b = ui ? ui->Find(button) : nullptr;
    auto* click = b ? b->gameObject()->GetComponent<ZQButton>() : nullptr;
    auto* window = g ? g->GetComponent<BaseUI>() : nullptr;
    if (!click || !window) {
        engine::Log::Error(std::string("Game scene: ") + name + " has no opener at " + button);
        return g;
    }
    click->ClickFunction.AddPersistentListener(window, "Open");
    return g;
}
GameObject* CardTable(GameObject& layer) {
    return OpenedBy(layer, "SkillCardAddDlg", "GamePlay/View/Menu/Group2/CardAddBtn");
}
GameObject* CardRates(GameObject& layer) { return OpenedBy(layer, "SkillRateDlg", "PopupUI/SkillCardDlg/View/RateBtn"); }

struct WindowRow {
    const char* name;
    const char* layer;
    // made from its registered view tree unless the row names a builder
    GameObject* (*make)(GameObject& parent) = nullptr;
};
const WindowRow kGameWindows[] = {
    // the pages: the game page under the title road, the loot feed over it
    {"GamePlay", "MainUI"},
    {"SummonPopup", "GamePlay", &SummonMenu},
    {"CoinShopUI", "GamePlay", &CoinShop},
    {"PacageUI", "GamePlay", &Pacage},
    {"AdventureListDlg", "GamePlay", &AdventureList},
    {"AdventureSubDlg", "AdventureListDlg"},
    {"ADMobmgr", "MainUI"},
    {"DropCoinUI", "MainUI"},
    {"Title", "MainUI"},
    {"TopRankingUI", "MainUI"},
    {"Banners", "MainUI", &GamePlay::CreateBanners},
    {"TutoQuestDlg", "MainUI"},
    // the popup layers, each window after its layer's background
    {"PopupUI", "MainUI"},
    {"GachaDlg", "PopupUI"},
    {"ResultMiniViewDlg", "GachaDlg"},
    {"SummonsDlg", "PopupUI"},
    {"WeaponRateDlg", "PopupUI"},
    {"TakeGemDlg", "PopupUI"},
    {"ChangeLoginDlg", "PopupUI"},
    {"ShopItemDlg", "PopupUI"},
    {"DieDlg", "PopupUI"},
    {"LoginDlg", "PopupUI"},
    {"ScrollADDlg", "PopupUI"},
    {"OffLineRewardDlg", "PopupUI"},
    {"OffLineRewardPopup", "PopupUI"},
    {"PowerSavingDlg", "PopupUI"},
    {"RewardPopDlg", "PopupUI"},
    {"DayCheckDlg", "PopupUI"},
    {"AutoSkillDlg", "PopupUI"},
    {"ADShowDlg", "PopupUI"},
    {"SkillADDDlg", "PopupUI"},
    {"SkillinfoDlg", "PopupUI"},
    {"SkillHelpDlg", "PopupUI"},
    // skill cards: fusion with its register window and result, learning, the
    // acquisition table and the summon's tier chances
    {"SkillCardDlg", "PopupUI"},
    {"SkillCardRegDlg", "PopupUI"},
    {"SkillCardResult", "PopupUI"},
    {"SkillCardLearnDlg", "PopupUI"},
    {"SkillCardAddDlg", "PopupUI", &CardTable},
    {"SkillRateDlg", "PopupUI", &CardRates},
    {"OptionDlg", "PopupUI"},
    {"LanguageChangeDlg", "PopupUI"},
    // the account, mail and rankings
    {"UserDlg", "PopupUI"},
    {"MailDlg", "PopupUI"},
    {"RankingDlg", "PopupUI"},
    {"UserInfoDlg", "PopupUI"},
    // quests, equipment and option powers
    {"QuestDlg", "PopupUI"},
    {"WeaponUpDlg", "PopupUI"},
    {"StatClearDlg", "PopupUI"},
    {"OptionPowerDlg", "PopupUI"},
    {"Gradeinfodlg", "PopupUI"},
    {"PropertyInfoDlg", "PopupUI"},
    // the stage map and the adventure's result
    {"MapListDlg", "PopupUI"},
    {"MapInfoDlg", "PopupUI"},
    {"DungionRewardDlg", "PopupUI"},
    // end of quests, equipment and option powers
    // companions
    {"FriendDlg", "PopupUI"},
    {"FriendJobDlg", "PopupUI"},
    // end of companions
    // the dungeons
    {"Dungion1Dlg", "PopupUI"},
    {"Dungion2Dlg", "PopupUI"},
    {"Dungion3Dlg", "PopupUI"},
    // end of the dungeons
    {"PopupUI2", "MainUI"},
    // the summon result over the summon screen: Escape asks it first
    {"ResultViewDlg", "PopupUI2"},
    {"NoticeBox", "PopupUI2"},
    // the dungeon ranking over the score dungeon's window: Escape asks it first
    {"DungionRankingDlg", "PopupUI2"},
    {"TalkBoxDg", "PopupUI2"},
    // the top-grade confirmation in front of the option window
    {"MessageADPowerDlg", "PopupUI2"},
    // the companions' grade information in front of the companion window
    {"FriendGradeInfoDlg", "PopupUI2"},
    // a stage's details in front of the map
    {"StageInfoDlg", "PopupUI2"},
    {"PopupUI3", "MainUI"},
    {"MessageOneBoxDlg", "PopupUI3"},
    {"MessageBoxDlg", "PopupUI3"},
    {"NetworkMessageDlg", "PopupUI3"},
    {"NetworkWaitDlg", "PopupUI3"},
    // the cover of the scene's start
    {"LoadingDlg", "MainUI"},
    // gains fly to their counters over the windows
    {"CoinMoveUI", "MainUI"},
    // notices and toasts in front of everything, outside the layers: Escape
    // never closes them
    {"InGameNotice", "MainUI"},
    {"TutoMessageDlg", "MainUI"},
    {"NotiManager", "MainUI"},
    {"NoticeMessage", "MainUI"},
    {"NoticeMessage2", "MainUI"},
    {"NoticeMessage3", "MainUI"},
};

void ComposeWindows(GameObject& ui) {
    std::map<std::string, GameObject*> made{{"MainUI", &ui}};
    for (const auto& row : kGameWindows) {
        auto layer = made.find(row.layer);
        if (layer == made.end()) {
            engine::Log::Error(std::string("Game scene: ") + row.name + " goes under " + row.layer + ", not made yet");
            continue;
        }
        GameObject* g = row.make ? row.make(*layer->second) : ViewTree::Create(row.name, layer->second);
        if (g) made[row.name] = g;
    }
}

void BuildBoot() { GameObject::Create("StartGame")->AddComponent<StartGame>(); }

void BuildLoadGame() { GameObject::Create("LoadGame")->AddComponent<LoadGame>(); }

}  // namespace

GameObject* BuildRoot() {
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
    AddRequests(root);
    Child<ZQDoActionManager>(root, "ZQDoActionManager");
    Child<ZQHeroManager>(root, "ZQHeroManager");
    Child<ZQMobManager>(root, "ZQMobManager");
    ZQStageManager::BuildView(*Child<ZQStageManager>(root, "ZQStageManager")->gameObject());
    Child<ZQTutoManager>(root, "ZQTutoManager");
    return root;
}

namespace {

void BuildGame() {
    BuildRoot();
    MainUI* mainUI = MainUI::Build();
    GameObject* ui = mainUI->gameObject();
    ComposeWindows(*ui);
    if (auto* title = ui->GetComponentInChildren<Title>(true)) mainUI->m_gStartOpen = engine::Handle<BaseUI>(title);
    Game_App::BuildGame(*ui);

    // the boss's coin burst and the camera shake of the battle
    CoinBomb::BuildView(*GameObject::Create("CoinBomb"));
    CameraShake::Build();

    GameObject::Create("GameEditTool")->AddComponent<GameEditTool>();
    GameObject::Create("GoogleManager")->AddComponent<GoogleManager>();
    GameObject::Create("ZQADManager")->AddComponent<ZQADManager>();
}

}  // namespace

ZQSocketManager* AddRequests(GameObject* root) {
    auto* requests = Child<ZQSocketManager>(root, "ZQSocketManager");
    requests->m_kSock = engine::Handle<ZQSocket>(requests->gameObject()->AddComponent<ZQSocket>());
    return requests;
}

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
    ViewTree::Register<DropCoinUI>("DropCoinUI");
    ViewTree::Register<TutoQuestDlg>("TutoQuestDlg");
    ViewTree::Register<ScrollADDlg>("ScrollADDlg");
    ViewTree::Register<OffLineRewardDlg>("OffLineRewardDlg");
    ViewTree::Register<OffLineRewardPopup>("OffLineRewardPopup");
    ViewTree::Register<PowerSavingDlg>("PowerSavingDlg");
    ViewTree::Register<RewardPopDlg>("RewardPopDlg");
    // companions
    ViewTree::Register<FriendDlg>("FriendDlg");
    ViewTree::Register<FriendJobDlg>("FriendJobDlg");
    ViewTree::Register<FriendGradeInfoDlg>("FriendGradeInfoDlg");
    ViewTree::Register<DayCheckDlg>("DayCheckDlg");
    ViewTree::Register<AutoSkillDlg>("AutoSkillDlg");
    ViewTree::Register<ADShowDlg>("ADShowDlg");
    ViewTree::Register<SkillADDDlg>("SkillADDDlg");
    ViewTree::Register<SkillinfoDlg>("SkillinfoDlg");
    ViewTree::Register<SkillHelpDlg>("SkillHelpDlg");
    ViewTree::Register<SkillCardDlg>("SkillCardDlg");
    ViewTree::Register<SkillCardRegDlg>("SkillCardRegDlg");
    ViewTree::Register<SkillCardResult>("SkillCardResult");
    ViewTree::Register<SkillCardLearnDlg>("SkillCardLearnDlg");
    ViewTree::Register<SkillCardAddDlg>("SkillCardAddDlg");
    ViewTree::Register<SkillRateDlg>("SkillRateDlg");
    ViewTree::Register<OptionDlg>("OptionDlg");
    ViewTree::Register<LanguageChangeDlg>("LanguageChangeDlg");
    ViewTree::Register<LoadingDlg>("LoadingDlg");
    // the account, mail and rankings
    ViewTree::Register<UserDlg>("UserDlg");
    ViewTree::Register<MailDlg>("MailDlg");
    ViewTree::Register<RankingDlg>("RankingDlg");
    ViewTree::Register<UserInfoDlg>("UserInfoDlg");
    // quests, equipment and option powers
    ViewTree::Register<QuestDlg>("QuestDlg");
    ViewTree::Register<WeaponUpDlg>("WeaponUpDlg");
    ViewTree::Register<StatClearDlg>("StatClearDlg");
    ViewTree::Register<OptionPowerDlg>("OptionPowerDlg");
    ViewTree::Register<MessageADPowerDlg>("MessageADPowerDlg");
    ViewTree::Register<Gradeinfodlg>("Gradeinfodlg");
    ViewTree::Register<PropertyInfoDlg>("PropertyInfoDlg");
    // the stage map and the adventure
    ViewTree::Register<MapListDlg>("MapListDlg");
    ViewTree::Register<StageInfoDlg>("StageInfoDlg");
    ViewTree::Register<MapInfoDlg>("MapInfoDlg");
    ViewTree::Register<AdventureListDlg>("AdventureListDlg");
    ViewTree::Register<AdventureSubDlg>("AdventureSubDlg");
    ViewTree::Register<DungionRewardDlg>("DungionRewardDlg");
    // the dungeons
    ViewTree::Register<Dungion1Dlg>("Dungion1Dlg");
    ViewTree::Register<Dungion2Dlg>("Dungion2Dlg");
    ViewTree::Register<Dungion3Dlg>("Dungion3Dlg");
    ViewTree::Register<DungionRankingDlg>("DungionRankingDlg");
    // summons, their results and the shop
    ViewTree::Register<GachaDlg>("GachaDlg");
    ViewTree::Register<ResultViewDlg>("ResultViewDlg");
    ViewTree::Register<ResultMiniViewDlg>("ResultMiniViewDlg");
    ViewTree::Register<SummonPopup>("SummonPopup");
    ViewTree::Register<SummonsDlg>("SummonsDlg");
    ViewTree::Register<WeaponRateDlg>("WeaponRateDlg");
    ViewTree::Register<TakeGemDlg>("TakeGemDlg");
    ViewTree::Register<CoinShopUI>("CoinShopUI");
    ViewTree::Register<PacageUI>("PacageUI");
    // a scene of a file of its own (a tool, a preview) declares its builder
    // in Scenes.h and gets a row here
    const struct {
        const char* name;
        void (*build)();
    } scenes[] = {{kBoot, BuildBoot}, {kGame, BuildGame}, {kLoadGame, BuildLoadGame}};
    for (const auto& s : scenes) engine::SceneManager::Register(s.name, s.build);
}

}  // namespace scenes
