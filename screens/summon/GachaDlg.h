#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/SLOTITEM.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"
#include "ui/PlayGachaUI.h"
#include "ui/PopupWindow.h"
#include "ui/ZQText.h"

// The summon screen: pays for a batch of weapons, accessories, relics or
// skill cards, draws and grants it at once, then reveals it item by item
// (or, on auto-repeat, batch after batch without the reveal) and lists it in
// the result window.
class GachaDlg : public PopupWindow<GachaDlg> {
    ENGINE_COMPONENT(GachaDlg, PopupWindow<GachaDlg>)
public:
    // The kinds.
    static constexpr int kWeapon = 0, kAccessory = 1, kRelic = 2, kSkill = 3, kKinds = 4;
    // The summon-level records of weapons and accessories.
    static constexpr int kWeaponRate = 259, kAccessoryRate = 260;

    // One per kind: its summon effect.
    std::vector<engine::Handle<engine::GameObject>> m_gEffect;
    // The time scale while a reveal or auto-repeat runs.
    float TimeScaledata = 1.4f;
    int m_nCount = 0;
    int m_nNowCount = 0;
    engine::Handle<ZQText> m_kCount;
    bool m_bExit = false;
    engine::Handle<ZQText> m_kTitle;
    engine::Handle<ZQText> m_kTitle2;
    // The last batch in draw order, one entry per item drawn.
    std::vector<std::shared_ptr<ZQStruct::SLOTITEM>> m_kSlotList;
    engine::Handle<PlayGachaUI> m_gGachaEffect;
    // One per kind: its menu and its background.
    std::vector<engine::Handle<engine::GameObject>> m_gMenu;
    std::vector<engine::Handle<engine::GameObject>> m_gBkImage;
    // Hidden (the first) and shown (the second) while a reveal runs.
    engine::Handle<engine::GameObject> m_HideUI;
    engine::Handle<engine::GameObject> m_ShowUI;
    // The length of the opening effect.
    float WaitTime = 2;
    bool m_bAuto = false;

    // The summon kind shown: 0 weapons, 1 accessories, 2 relics, 3 skill cards.
    // Setting it writes the kind's titles.
    int m_nType() const { return _nType; }
    void m_nType(int v);
    // The kind as the value views read it.
    int nType() const { return _nType; }

    // Opens on a kind with its opening effect; func runs when the opening is over.
    void Show(int nType, CBFunction func);
    // A paid summon of the current kind; cbfunc runs once the batch has started.
    void OnGacha1(CallBackFunction cbfunc);
    void OnGacha11(CallBackFunction cbfunc);
    void OnGacha33(CallBackFunction cbfunc);
    // A summon for a rewarded ad, a few a day.
    void OnGachaAD(CallBackFunction cbfunc);
    // Pays nothing: draws, grants and reveals a batch of cnt.
    void PlayGacha(int cnt);
    void OnAuto(int cnt);
    void OnAutoClose() { m_bAuto = false; }
    void PlayAuto(float fWait);
    void OnSkip();
    // Draw and grant a batch into m_kSlotList; false when a draw finds no
    // record (nothing of the batch is granted then).
    bool TakeWeapon(int cnt);
    bool TakeAccery(int cnt);
    bool TakeRelice(int cnt);
    bool TakeSkill(int cnt);

    void Close() override;
    // Escape does nothing on the summon screen.
    void OnExit() override {}
    void Awake() override;
    void OnDestroy() override;

    // Buttons of the screen (the kind is the screen's).
    void OnSummon1() { OnGacha1(nullptr); }
    void OnSummon11() { OnGacha11(nullptr); }
    void OnSummon33() { OnGacha33(nullptr); }
    void OnSummonAD() { OnGachaAD(nullptr); }

    engine::Routine IStart(CBFunction func);
    engine::Routine IPlayGacha();
    engine::Routine IAutoPlay(float fWait);

    static void BuildView(engine::GameObject& root);

private:
    void Paid(int n, CallBackFunction cbfunc);
    bool Take(int kind, int cnt);
    void ShowEffect(bool on);
    void ShowPlaying(bool playing);
    void ListResult();
    // The reveal's end and a skip leave the same state.
    void EndReveal();

    int _nType = 0;
    // An opening or a reveal holds the pause and maybe the time scale.
    bool m_bPlaying = false;
    // The batch the running reveal shows, granted before it starts.
    bool m_bRevealTaken = false;
};

// The buttons of the summon menus: each picks the kind, then summons.
class Shop1Function : public engine::Component {
    ENGINE_COMPONENT(Shop1Function, engine::Component)
public:
    void OnGacha1(int num);
    void OnGacha11(int num);
    void OnGacha33(int num);
    void OnGachaAD(int num);
    // The rate table.
    void OnHelp();
};
