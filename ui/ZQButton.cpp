/*
 * Turns presses and releases into clicks and keeps the selected, grey and locked looks in step
 * with them. A press enters at OnPointerDown and reaches _ClickPlay either there or on release;
 * _ClickPlay settles the selection, refreshes the look and calls OnRun, which fires the click
 * handlers. Hold buttons bypass that path and call OnRun from the IPressRun coroutine. The looks
 * read the selection from _bShow, so it has to be set before UpdateData. IConditionFunc polls the
 * tutorial and lifts the lock once the condition is met.
 */
#include "ui/ZQButton.h"

#include <functional>

#include "data/ZQResourceManager.h"
#include "engine/Animation.h"
#include "engine/Input.h"
#include "lib/ZQTOOL.h"
#include "screens/quest/TutoQuestDlg.h"
#include "ui/BaseUI.h"
#include "ui/MainUI.h"
#include "ui/NoticeMessage.h"
#include "ui/ScreenHooks.h"

using ZQTOOLLIB::ZQTOOL;

namespace {

const engine::Color kGrey{0.25f, 0.25f, 0.25f, 1};
const engine::Color kGreyText{0.4f, 0.4f, 0.4f, 1};

void SetAll(const std::vector<engine::Handle<engine::GameObject>>& list, bool on) {
    for (const auto& h : list)
        if (engine::GameObject* g = h.Get()) g->SetActive(on);
}

// Compares with a small tolerance instead of exact zero. Opaque black is still a colour: its alpha
// of 1 makes the sum 1.
bool NoColor(engine::Color c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f; }

// The tutorial step that unlocks a condition; 0 for a condition that is always met.
int ConditionItem(const std::string& condition) {
    static const struct {
        const char* text;
        int item;
    } kSteps[] = {{"투토2오픈", 306}, {"투토3오픈", 307}, {"투토4오픈", 308},
                  {"투토5오픈", 309}, {"투토6오픈", 310}, {"투토7오픈", 311}};
    for (const auto& s : kSteps)
        if (condition == s.text) return s.item;
    return 0;
}

}  // namespace

void ZQButton::m_bShow(bool value) {
    // Stored before the tutorial check, so m_bShow() reports the new state even when the toggle
    // objects are left alone.
    _bShow = value;
    if (m_bUseTuto && IsTuto()) return;
    SetAll(m_gToggle, value);
    SetAll(m_gToggle2, !value);
}

void ZQButton::Awake() {
    m_vOrgScale = transform().localScale();
    SetAll(m_gToggle, false);
    SetAll(m_gToggle2, true);
    engine::Image* own = OwnImage();
    // A sprite set beforehand wins; otherwise the picture the image wakes with becomes the normal
    // look.
    if (!m_kImage && own) m_kImage = own->sprite();
    // Scenes wake inactive objects too: "active" is what shows along with
    // the button, so a button under a hidden view records the same images.
    m_kImageList.clear();
    // Each entry stores m_kImagecolor, not the colour the image has now. The activity test applies
    // to children only, so the button's own images are recorded even while it is off.
    std::function<void(engine::GameObject&)> record = [&](engine::GameObject& g) {
        for (auto* img : g.GetComponents<engine::Image>())
            m_kImageList.push_back({m_kImagecolor, engine::Handle<engine::Image>(img)});
        for (const auto& k : g.children())
            if (k->activeSelf() && !k->IsDestroyed()) record(*k);
    };
    record(*gameObject());
    // Tabs need the colour restore, because deselecting one greys its images and text.
    if (m_nLayer > 0) m_bSelectColor = true;
    if (m_bToggle) m_bShow(m_bFirstSelect);
}

void ZQButton::OnEnable() {
    // The lock comes off first because _ClickPlay does nothing under an active lock, and the
    // default tab clicks itself below. UpdateData then starts the check that can put it back.
    if (engine::GameObject* lock = m_gLock.Get()) lock->SetActive(false);
    if (m_nLayer > 0 && m_bFirstSelect) {
        SetTapSelect();
        m_bShow(true);
        _ClickPlay();
    }
    UpdateData();
    transform().localScale(m_vOrgScale);
}

void ZQButton::OnDisable() {
    // Makes a group reopen on the tab last used. If plain tab A is the default and B is clicked
    // later, A's opening click marked B and B's click marked A; on switching off A stores false
    // and B true, so B opens next time.
    if (m_nLayer > 0 && m_bClicked) m_bFirstSelect = m_bShow();
}

void ZQButton::OnPointerDown(engine::PointerEventData& eventData) {
    ScreenHooks::CheckClick();
    if (!ConditionString.empty() && !CheckFunc()) {
        m_bRefused = true;
        return;
    }
    m_bRefused = false;
    DownFunction.Invoke();
    m_Pos = {eventData.position.x, eventData.position.y, 0};
    // A disabled button has still fired DownFunction and stored the position, but gets no sound,
    // animation or press click.
    if (m_bDisable) return;
    if (m_bPressflag) {
        StartCoroutine("IPressRun");
        // Keeps the last line of this method from calling _ClickPlay, whose StopAllCoroutines
        // would end the repeat just started.
        Upflag = true;
    }
    if (m_ShowType != ShowType::NONE) {
        AniMation(true);
        if (engine::Image* bk = m_kBkimage.Get()) ZQTOOL::DOFade(bk, 0.7f, 0.4f);
    }
    if (ZQResourceManager* res = ZQResourceManager::Instance())
        res->Play2DSound(m_szSound.empty() ? std::string(kDefaultSound) : m_szSound);
    if (!Upflag) _ClickPlay();
}

void ZQButton::OnPointerUp(engine::PointerEventData& eventData) {
    // Stops the repeat before any of the returns below, so a message or a refused press cannot
    // leave it running.
    if (m_bPressflag) StopAllCoroutines();
    if (!m_szDisableMessage.empty()) {
        NoticeMessage::Show(m_szDisableMessage);
        return;
    }
    UpFunction.Invoke();
    if (m_ShowType != ShowType::NONE) AniMation(false);
    if (engine::Image* bk = m_kBkimage.Get()) ZQTOOL::DOFade(bk, 1.0f, 1.0f);
    const engine::Vector3 at{eventData.position.x, eventData.position.y, 0};
    m_vMouse = at;
    // a press the lock swallowed has no accepted press to finish
    if (m_bRefused) return;
    // The distance is in screen units: a release 6 across and 8 up from the press is exactly 10
    // away and no longer clicks.
    if (Upflag && engine::Vector3::Distance(m_Pos, at) < kClickSlop) _ClickPlay();
}

void ZQButton::_ClickPlay() {
    if (engine::GameObject* lock = m_gLock.Get(); lock && lock->activeSelf()) return;
    // A hold button has already run its clicks from IPressRun, so here it only stops its
    // coroutines.
    if (!m_bPressflag) {
        bool selected = true;
        if (m_nLayer != 0) {
            // A tab alone in its layer leaves its siblings as they are. Once one shares the layer,
            // SetTapSelect deselects every sibling button, those of other layers included.
            if (CheckTap()) SetTapSelect();
            selected = m_bToggle ? !m_bShow() : true;
        }
        // State first, then look, then handlers, so that a click handler already sees the new
        // selection.
        m_bShow(selected);
        UpdateData();
        if (selected) {
            OnRun(true);
        } else {
            if (m_bUseTuto && IsTuto()) return;
            HideClickFunction.Invoke();
        }
    }
    StopAllCoroutines();
}

void ZQButton::OnRun(bool lists) {
    if (m_bDisable) return;
    // Repeats pass false, so the lists are switched only by the first run of a hold. Hiding goes
    // before showing: an object in both lists ends up shown.
    if (lists) {
        SetAll(m_gHide, false);
        SetAll(m_gShow, true);
    }
    ClickFunction.Invoke();
    if (CBClickFunction) {
        // taken out first: a callback may set the next one
        CBClickEvent cb = std::move(CBClickFunction);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly for the
        // test above to hold next time.
        CBClickFunction = nullptr;
        cb();
    }
}

// Has no end of its own; releasing the button stops it. A hold of 0.3 s runs once, since repeats
// start only after kRepeatDelay.
engine::Routine ZQButton::IPressRun() {
    OnRun(true);
    co_await engine::WaitForSeconds(kRepeatDelay);
    for (;;) {
        // Refreshed before each repeat so that handlers can read where the pointer is now.
        m_vMouse = engine::Input::mousePosition();
        OnRun(false);
        co_await engine::WaitForSeconds(kRepeatRate);
    }
}

void ZQButton::AniMation(bool down) {
    if (m_ShowType == ShowType::NONE) return;
    MainUI* main = MainUI::Instance();
    if (!main) return;
    // The component is added on first use. One already on the object is used with its own clips,
    // so it must have "Down" and "Up" itself.
    auto* anim = GetComponent<engine::Animation>();
    if (!anim) {
        anim = gameObject()->AddComponent<engine::Animation>();
        anim->AddClip(main->m_AniClip[0], "Down");
        anim->AddClip(main->m_AniClip[1], "Up");
    }
    anim->Play(down ? "Down" : "Up");
}

// ---------------------------------------------------------------- look

std::vector<engine::Image*> ZQButton::Images() const {
    std::vector<engine::Image*> out;
    // The button's own object carries a ZQButton as well, so its own image is not tinted; it
    // changes by sprite instead.
    for (engine::Image* img : GetComponentsInChildren<engine::Image>())
        if (!img->gameObject()->GetComponent<ZQButton>()) out.push_back(img);
    return out;
}

engine::Text* ZQButton::ButtonText() const { return GetComponentInChildren<engine::Text>(true); }

engine::Color ZQButton::FindColor(const engine::Image* image) const {
    for (const auto& d : m_kImageList)
        if (d.m_kImage.Get() == image) return d.m_kColor;
    return {0, 0, 0, 0};
}

void ZQButton::RememberTextColor(const engine::Text& text) {
    // Only the first colour is kept. A later refresh would otherwise record the grey that an
    // earlier one had set.
    if (NoColor(m_kTextcolor)) m_kTextcolor = text.color();
}

void ZQButton::UpdateData() {
    // Nothing is lost for an inactive button: OnEnable refreshes it again.
    if (!gameObject()->activeInHierarchy()) return;
    if (!ConditionString.empty()) StartCoroutine("IConditionFunc");
    else if (engine::GameObject* lock = m_gLock.Get()) lock->SetActive(false);
    if (m_ShowType == ShowType::NONE) return;
    if (!m_bDisable) {
        ShowType1();
        return;
    }
    // Images with alpha 0 are skipped because kGrey is opaque and would make them visible.
    for (engine::Image* img : Images())
        if (img->color().a != 0) img->color(kGrey);
    if (engine::Text* text = ButtonText(); text && m_bSelectColor) {
        RememberTextColor(*text);
        text->color(kGreyText);
    }
    // Without a selected sprite the picture was never swapped, so there is nothing to put back.
    if (engine::Image* own = OwnImage(); own && m_kSelectImage) own->sprite(m_kImage);
}

void ZQButton::ShowType1() {
    engine::Text* text = ButtonText();
    engine::Image* own = OwnImage();
    if (m_bShow()) {
        if (m_bSelectColor) {
            for (engine::Image* img : Images())
                if (img->color().a != 0) img->color(FindColor(img));
            if (text && !NoColor(m_kTextcolor)) text->color(m_kTextcolor);
        }
        if (own && m_kSelectImage) own->sprite(m_kSelectImage);
        return;
    }
    for (engine::Image* img : Images())
        if (img->color().a != 0) img->color(kGrey);
    if (text) {
        if (m_bSelectColor) RememberTextColor(*text);
        text->color(kGreyText);
    }
    if (own && m_kSelectImage) own->sprite(m_kImage);
}

void ZQButton::SetDisable(bool flag, const std::string& message) {
    m_szDisableMessage = message;
    m_bDisable = flag;
    // While the button is inactive the values are only stored; the refresh in OnEnable applies
    // them.
    if (gameObject()->activeInHierarchy()) UpdateData();
}

void ZQButton::SetDisableView(bool flag, const std::string& message) {
    m_szDisableMessage = message;
    if (!gameObject()->activeInHierarchy()) return;
    // Raised only so that UpdateData takes the grey branch. It ends false whatever it was before,
    // so this also lifts an earlier SetDisable, and the next refresh brings the normal look back.
    m_bDisable = flag;
    UpdateData();
    m_bDisable = false;
}

void ZQButton::ResetTogle() {
    // Changes selection and look only; no click handler runs.
    m_bShow(true);
    SetTapSelect();
    UpdateData();
}

// ---------------------------------------------------------------- groups

std::vector<ZQButton*> ZQButton::Group() const {
    std::vector<ZQButton*> out;
    engine::GameObject* parent = gameObject()->parent();
    // Without a parent the group is empty, so the group calls do nothing and CheckTap returns
    // false.
    if (!parent) return out;
    for (const auto& k : parent->children()) {
        // Inactive siblings stay in the group, so hidden tabs are deselected too.
        if (k.get() == gameObject() || k->IsDestroyed()) continue;
        if (auto* b = k->GetComponent<ZQButton>()) out.push_back(b);
    }
    return out;
}

void ZQButton::SetTapSelect() {
    for (ZQButton* b : Group()) {
        b->m_bShow(false);
        b->UpdateData();
    }
}

bool ZQButton::CheckTap() {
    bool any = false;
    for (ZQButton* b : Group())
        if (b->m_nLayer == m_nLayer) {
            b->m_bClicked = true;
            any = true;
        }
    return any;
}

void ZQButton::AllClear() {
    for (ZQButton* b : Group())
        if (b->m_nLayer == m_nLayer) b->Clear();
}

void ZQButton::Clear() {
    // The look is not refreshed here; it follows at the next UpdateData.
    m_bShow(false);
    for (const auto& h : m_gHide) {
        engine::GameObject* g = h.Get();
        if (!g) continue;
        if (auto* window = g->GetComponent<BaseUI>()) window->Close();
        else g->SetActive(false);
    }
}

// ---------------------------------------------------------------- tutorial lock

bool ZQButton::IsTuto() const { return TutoQuestDlg::Instance() ? TutoQuestDlg::IsTuto() : true; }

bool ZQButton::CheckFunc() const {
    const TutoQuestDlg* tuto = TutoQuestDlg::Instance();
    // The order of these tests matters. Without the dialog even an unknown condition is unmet;
    // after the tutorial every condition is met; while it runs "투토3오픈" waits for step 307 and an
    // unlisted text passes.
    if (!tuto) return false;
    if (!TutoQuestDlg::IsTuto()) return true;
    const int item = ConditionItem(ConditionString);
    return item == 0 || tuto->IsTutoOpen(item);
}

engine::Routine ZQButton::IConditionFunc() {
    // Waits until the dialog exists and has its item, leaving the lock untouched meanwhile.
    for (;;) {
        const TutoQuestDlg* tuto = TutoQuestDlg::Instance();
        if (tuto && tuto->m_Item()) break;
        co_await engine::WaitForSeconds(0.1f);
    }
    for (;;) {
        engine::GameObject* lock = m_gLock.Get();
        if (CheckFunc()) {
            if (lock) lock->SetActive(false);
            // Clearing the condition makes the unlock final: later presses and refreshes no longer
            // test it.
            ConditionString.clear();
            co_return;
        }
        if (lock) lock->SetActive(true);
        co_await engine::WaitForSeconds(1.0f);
    }
}

// IPressRun and IConditionFunc are also named as strings in the StartCoroutine calls, so a rename
// has to reach both places.
ENGINE_METHODS(ZQButton, ENGINE_METHOD(ZQButton, ClickPlay), ENGINE_METHOD(ZQButton, UpdateData),
               ENGINE_METHOD(ZQButton, ResetTogle), ENGINE_METHOD(ZQButton, SetTapSelect),
               ENGINE_METHOD(ZQButton, CheckTap), ENGINE_METHOD(ZQButton, AllClear), ENGINE_METHOD(ZQButton, Clear),
               ENGINE_METHOD(ZQButton, IPressRun), ENGINE_METHOD(ZQButton, IConditionFunc))
