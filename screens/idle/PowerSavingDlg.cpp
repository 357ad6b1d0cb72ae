/*
 * Covers the game with a dim screen after a spell without input and pays for that time when it is
 * left. Update() compares the clock with m_fTime, which CheckClick() renews, and calls Open().
 * Open() stops the game, hides objects, narrows the camera, slows rendering and samples the income
 * rates; Close() undoes these steps, pays through Reward() and restarts the stage. The slider is
 * the way out: OnChekEnd() closes past 0.95, and Update() sends an abandoned slider back to 0.
 */
#include "screens/idle/PowerSavingDlg.h"

#include <cmath>

#include "battle/GamePlay.h"
#include "battle/ZQHeroUI.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Animation.h"
#include "engine/Device.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

void PowerSavingDlg::Awake() {
    PopupWindow<PowerSavingDlg>::Awake();
    // Other screens reach this window through these hooks: one reports input, the other asks
    // whether the window is shown.
    ScreenHooks::CheckClick.Set(*this, [](PowerSavingDlg& dlg) { dlg.CheckClick(); });
    ScreenHooks::PowerSavingShown.Set(*this, [](PowerSavingDlg& dlg) { return dlg.bShow; });
}

void PowerSavingDlg::CheckClick() { m_fTime = engine::Time::time(); }

void PowerSavingDlg::Update() {
    const GamePlay* page = GamePlay::Instance();
    // Neither the idle check nor the slider reset runs while the game page is hidden.
    if (!page || !page->IsShow()) return;
    const float now = engine::Time::time();
    if (!bShow) {
        if (WaitTime < now - m_fTime) Open();
        return;
    }
    const engine::Slider* slider = m_kSlider.Get();
    // A slider that has rested at the last recorded value for over half a second was let go, so it
    // returns to 0.
    if (slider && std::fabs(slider->value() - m_fPrevalue) <= 0.001f && now - fstart > 0.5f) Resetbar();
}

void PowerSavingDlg::Open() {
    if (bShow) return;
    const GamePlay* page = GamePlay::Instance();
    // Power saving belongs to ordinary stages; in any other mode the window does not open.
    if (!page || page->StageType != static_cast<int>(ZQEnum::STAGETYPE::STAGE)) {
        // the idle clock starts again, so the check is not repeated every frame
        m_fTime = engine::Time::time();
        return;
    }
    // Remembers whether this window stopped the game. If it was stopped already, Close() leaves it
    // stopped.
    m_bStopped = !ZQGlobal::g_GameStop;
    ZQGlobal::g_GameStop = true;
    m_fStarttime = engine::Time::time();
    for (std::size_t i = 0; i < m_gObject.size() && i < kObjects; ++i) {
        engine::GameObject* g = m_gObject[i].Get();
        // The earlier state is saved before hiding, so that Close() does not switch on an object
        // that was off before.
        m_bObject[i] = g && g->activeSelf();
        if (g) g->SetActive(false);
    }
    PopupWindow<PowerSavingDlg>::Open();
    if (auto* slider = m_kSlider.Get()) slider->value(0);
    if (auto* light = m_kLight.Get()) {
        // Keeps the light's colour as the base for OnLight(), which changes only the alpha.
        m_kColor = light->color();
        m_kColor.a = 0;
        light->color(m_kColor);
    }
    engine::Camera* cam = m_kCamera.Get() ? m_kCamera.Get() : engine::Camera::main();
    // The camera actually narrowed is kept, because Camera::main() could return another one by the
    // time Close() restores the mask.
    m_kNarrowed = engine::Handle<engine::Camera>(cam);
    if (cam) {
        cullingMask = cam->cullingMask();
        cam->cullingMask(engine::LayerMask::GetMask({"Powersave", "UI"}));
    }
    // Renders one frame in three to save power; Close() sets it back to 1.
    engine::Application::renderFrameInterval(3);
    if (auto* hero = m_kHero.Get()) {
        hero->Create("skin1", 0, 100, 100);
        if (const auto* profile = ZQHeroManager::Instance()) hero->SetGrade(profile->Grade());
    }
    if (const auto* coins = ZQCoinManager::Instance()) {
        // Rates per minute are taken once here, so the whole stay is paid at the rates in force
        // when it began.
        gold = coins->GetCoinbyMin(ZQEnum::COIN::GOLD);
        exp = coins->GetCoinbyMin(ZQEnum::COIN::EXP);
        cube = coins->GetCoinbyMin(ZQEnum::COIN::CUBE);
        dice = coins->GetCoinbyMin(ZQEnum::COIN::DICE);
    }
    StartCoroutine(IRun());
}

engine::Routine PowerSavingDlg::IRun() {
    // The clock text can trail the real time by up to five seconds.
    for (;;) {
        if (auto* t = m_kTime.Get()) t->text(GetTodayString());
        co_await engine::WaitForSeconds(5);
    }
}

std::string PowerSavingDlg::GetTodayString() {
    const engine::DateParts now = engine::SplitDate(engine::Device::LocalNow());
    // Hour 7 and minute 5 give "07:05".
    return engine::Format("{0:00}:{1:00}", now.hour, now.minute);
}

// Runs at each change of the slider, not just at the end of a drag.
void PowerSavingDlg::OnChekEnd() {
    const engine::Slider* slider = m_kSlider.Get();
    if (!slider) return;
    const float value = slider->value();
    if (value > 0.95f) {
        Close();
        // Restarts the idle clock after closing; with the old value Update() could find the wait
        // already over and open the window again.
        m_fTime = engine::Time::time();
    }
    OnLight();
    m_fPrevalue = value;
    if (auto* mm = m_kMM.Get())
        if (auto* ani = mm->GetComponent<engine::Animation>()) {
            if (value > 0.1f) ani->Play();
            else ani->Stop();
        }
    // Together with m_fPrevalue this tells Update() when the slider last moved and where it stood.
    fstart = engine::Time::time();
}

void PowerSavingDlg::OnLight() {
    const float value = m_kSlider.Get() ? m_kSlider.Get()->value() : 0;
    if (auto* light = m_kLight.Get()) {
        // Starts from the saved colour: at 0.5 the light has alpha 0.5 and the MM node is scaled
        // to 1.5.
        engine::Color c = m_kColor;
        c.a = value;
        light->color(c);
    }
    if (auto* mm = m_kMM.Get()) mm->transform().localScale({1 + value, 1 + value, 1 + value});
}

void PowerSavingDlg::Resetbar() {
    if (auto* slider = m_kSlider.Get()) slider->value(0);
    // Set after the slider, whose change may run OnChekEnd() and record 0. A value of 1 differs
    // from the resting 0, so Update() does not reset again each frame.
    m_fPrevalue = 1;
    OnLight();
}

void PowerSavingDlg::Reward() {
    // Minutes with their fraction: 90 seconds give 1.5, so 200 gold a minute pays 300.
    const double T = (engine::Time::time() - m_fStarttime) / 60.0;
    auto* coins = ZQCoinManager::Instance();
    if (!coins) return;
    coins->AddCoin(ZQEnum::COIN::GOLD, gold * T);
    coins->AddCoin(ZQEnum::COIN::EXP, exp * T);
    coins->AddCoin(ZQEnum::COIN::CUBE, cube * T);
    coins->AddCoin(ZQEnum::COIN::DICE, dice * T);
    if (auto* inven = ZQInvenManager::Instance()) {
        // Items are whole: 0.5 a minute over 1.5 minutes gives 0.75, which is cut to 0 and adds
        // nothing. Kills are cut the same way.
        const auto items = static_cast<int>(std::trunc(T * coins->m_nEquipItemCountbyMin));
        if (coins->m_nEquipItem > 0 && items > 0) inven->AddItem(coins->m_nEquipItem, items);
        const auto kills = static_cast<int>(std::trunc(T * coins->m_MobCountMin));
        if (kills > 0) inven->LoofQuest_MobCount(kills);
    }
}

void PowerSavingDlg::Close() {
    // Without this check a second call would pay the same stay again.
    if (!bShow) return;
    if (m_bStopped) ZQGlobal::g_GameStop = false;
    m_bStopped = false;
    Reward();
    for (std::size_t i = 0; i < m_gObject.size() && i < kObjects; ++i)
        if (auto* g = m_gObject[i].Get()) g->SetActive(m_bObject[i]);
    engine::Application::renderFrameInterval(1);
    // An empty handle means Open() found no camera, so there is no mask to restore.
    if (auto* cam = m_kNarrowed.Get()) cam->cullingMask(cullingMask);
    m_kNarrowed = {};
    PopupWindow<PowerSavingDlg>::Close();
    // The stage number is kept as a coin value. The restart comes last, when the stop is lifted
    // and the hidden objects are back.
    if (auto* page = GamePlay::Instance())
        if (const auto* coins = ZQCoinManager::Instance())
            page->StagePlay(static_cast<int>(coins->GetCoin(ZQEnum::COIN::STAGE)), ZQEnum::STAGETYPE::STAGE, nullptr);
}

void PowerSavingDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<PowerSavingDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Time", "00:00").Bind(&PowerSavingDlg::m_kTime);
    view.Image<ZQImage>("Light").Bind(&PowerSavingDlg::m_kLight);
    auto slider = view.Node("Slider");
    // The listener is found by name, so this spelling must match the method table below.
    slider.Add<engine::Slider>()->onValueChanged().AddPersistentListener(&v.window(), "OnChekEnd");
    slider.Bind(&PowerSavingDlg::m_kSlider);
    view.Node("MM").Bind(&PowerSavingDlg::m_kMM);
    // The hero component is added before Bind() so that there is one for the handle to take.
    view.Plain("Hero").With([](engine::GameObject& g) { g.AddComponent<ZQHeroUI>(); }).Bind(&PowerSavingDlg::m_kHero);
}

ENGINE_METHODS(PowerSavingDlg, ENGINE_METHOD(PowerSavingDlg, CheckClick), ENGINE_METHOD(PowerSavingDlg, OnChekEnd),
               ENGINE_METHOD(PowerSavingDlg, IRun))
