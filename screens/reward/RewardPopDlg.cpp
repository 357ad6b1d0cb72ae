/*
 * Shows reward popups one at a time, in the order they were asked for. Show starts a coroutine
 * that appends the request to m_kWaiting with a due time; once nothing is shown and the front
 * entry is due, ShowNext takes it out and Present fills the view and opens it. Close calls
 * ShowNext again, which is how the queue drains. bShow is the gate between these steps, so the
 * base close has to run before ShowNext looks for the next entry.
 */
#include "screens/reward/RewardPopDlg.h"

#include <utility>

#include "battle/SpineAttach.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Skeleton.h"
#include "engine/SkeletonAnimation.h"
#include "ui/ScreenHooks.h"
#include "ui/ViewBuilder.h"

void RewardPopDlg::Awake() {
    PopupWindow<RewardPopDlg>::Awake();
    ScreenHooks::ShowRewardPop.Set(
        *this, [](RewardPopDlg& dlg, int num, const std::string& title, const std::string& subtitle,
                  const std::string& skin, int gem, int emerald, double gold, CallBackFunction closefunc) {
            dlg.Show(num, title, subtitle, skin, gem, emerald, gold, std::move(closefunc));
        });
}

void RewardPopDlg::Show(int num, const std::string& sztitle, const std::string& szsubtitle,
                        const std::string& szSkin, int Gem, int Emerald, double Gold, CallBackFunction closefunc) {
    StartCoroutine(IStart(Content{num, sztitle, szsubtitle, szSkin, Gem, Emerald, Gold}, std::move(closefunc)));
}

engine::Routine RewardPopDlg::IStart(Content content, CallBackFunction closefunc) {
    // queued at once: a close of the shown popup stops this routine, never the ask
    m_kWaiting.push_back({std::move(content), std::move(closefunc), engine::Time::time() + kDelay});
    co_await engine::WaitForSeconds(kDelay);
    ShowNext();
}

// Retries through ShowNext rather than presenting directly, since another popup may have opened
// during the wait. Several retries can be pending together; a spare one finds bShow set or the
// queue empty and does nothing.
engine::Routine RewardPopDlg::IWaitNext(float fsec) {
    co_await engine::WaitForSeconds(fsec);
    ShowNext();
}

void RewardPopDlg::ShowNext() {
    if (bShow || m_kWaiting.empty()) return;
    // The delay is the same for each request, so the front entry is the first to fall due. Asked
    // at 10.0 s it is due at 10.5; if the shown popup closes at 10.2, left is 0.3 and the retry
    // comes after that time.
    const float left = m_kWaiting.front().due - engine::Time::time();
    if (left > 0) {
        StartCoroutine(IWaitNext(left));
        return;
    }
    // Taken off the queue before Present runs, so a ShowNext reached while it opens cannot present
    // the same entry twice.
    Asked next = std::move(m_kWaiting.front());
    m_kWaiting.pop_front();
    Present(std::move(next));
}

// The line is the label's parent object, so whatever sits beside the amount hides with it. Null
// when the label is gone or has no parent.
engine::GameObject* RewardPopDlg::AmountLine(const engine::Handle<ZQText>& text) {
    const ZQText* t = text.Get();
    engine::Transform* parent = t ? t->transform().parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

void RewardPopDlg::Present(Asked asked) {
    Content& c = asked.content;
    // The figure of the previous popup may still be on, so the whole set is cleared before one is
    // chosen.
    for (auto& figure : m_gObject)
        if (auto* g = figure.Get()) g->SetActive(false);
    CloseFuction = std::move(asked.closefunc);
    const std::pair<const engine::Handle<ZQText>*, bool> lines[] = {
        {&m_kGem, c.Gem > 0}, {&m_kEmerald, c.Emerald > 0}, {&m_kGold, c.Gold > 0}};
    // Zero or negative amounts hide their line: 100 gems with no emeralds and no gold leave the
    // gem line alone.
    for (const auto& [text, shown] : lines)
        if (engine::GameObject* line = AmountLine(*text)) line->SetActive(shown);
    if (c.num >= 0 && static_cast<std::size_t>(c.num) < m_gObject.size()) {
        if (engine::GameObject* figure = m_gObject[static_cast<std::size_t>(c.num)].Get()) {
            figure->SetActive(true);
            // An empty skin name keeps the skin the figure already wears.
            if (!c.szSkin.empty()) {
                if (auto* body = figure->GetComponentInChildren<engine::spine::SkeletonRenderer>(true)) {
                    auto skeleton = body->skeleton();
                    skeleton->SetSkin(c.szSkin);
                    // In Spine a skin change can leave old attachments in the slots; resetting
                    // them to the setup pose takes the attachments from the new skin.
                    skeleton->SetSlotsToSetupPose();
                }
            }
        }
    } else {
        engine::Log::Warning("RewardPopDlg: no figure " + std::to_string(c.num) + "; shown without one");
    }
    if (auto* t = m_kGem.Get()) t->text(engine::ToText(c.Gem));
    if (auto* t = m_kEmerald.Get()) t->text(engine::ToText(c.Emerald));
    if (auto* t = m_kGold.Get()) t->text(engine::ToText(c.Gold));
    if (auto* t = m_kTitle.Get()) t->text(c.sztitle);
    if (auto* t = m_kSubtitle.Get()) t->text(c.szsubtitle);
    // Moves the texts out of c, so it has to stay after the last read of them.
    m_kShown = std::move(c);
    Open();
}

void RewardPopDlg::Close() {
    // the window's close stops its routines: an early close must not lose the open
    if (!bShow) return;
    // Entries still inside their delay outlive their stopped coroutines in m_kWaiting; the
    // ShowNext below starts a new wait for the time they have left.
    PopupWindow<RewardPopDlg>::Close();
    // the next one in line, unless the close action opened something itself
    ShowNext();
}

void RewardPopDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<RewardPopDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title").Bind(&RewardPopDlg::m_kTitle);
    view.Label("Subtitle").Bind(&RewardPopDlg::m_kSubtitle);
    auto figures = view.Node("Figures", 600, 600);
    auto hero = figures.Node("Hero");
    AddHeroBody(hero.obj());
    // The index in m_gObject is the num given to Show: 0 here, 1 to 4 for the loop below, 5 for
    // the last figure.
    hero.Into(&RewardPopDlg::m_gObject, 0);
    for (int i = 1; i <= 4; ++i) {
        auto mate = figures.Node("Friend" + std::to_string(i));
        engine::spine::SkeletonAnimation::AddToGameObject(
            engine::GameObject::Create("Body", &mate.obj()),
            engine::Resources::Load<engine::spine::SkeletonDataAsset>("Spine/Char" + std::to_string(i)));
        mate.Into(&RewardPopDlg::m_gObject, static_cast<std::size_t>(i));
    }
    figures.Image("ADMob").Into(&RewardPopDlg::m_gObject, 5);
    // Each amount needs a node of its own, because AmountLine switches the label's parent;
    // directly under the view, a zero amount would hide the whole popup.
    view.Node("GemLine").Label("Gem", "0").Bind(&RewardPopDlg::m_kGem);
    view.Node("EmeraldLine").Label("Emerald", "0").Bind(&RewardPopDlg::m_kEmerald);
    view.Node("GoldLine").Label("Gold", "0").Bind(&RewardPopDlg::m_kGold);
    view.Button("CloseBtn", "확인").Click("Close");
}

ENGINE_NO_METHODS(RewardPopDlg)
