// The tutorial markers: a hint on a marked element that shows on each
// enabling while the guide manager exists, and a tap that removes the marker
// for the rest of the scene; the guide overlay of the manager.
#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TestInput.h"
#include "engine/ui/UnityEvent.h"
#include "tests/support/GameFixture.h"
#include "ui/TutoCheckUI.h"
#include "ui/ZQText.h"
#include "ui/ZQTutoManager.h"

using namespace engine;

namespace {

// The tap of a scene element, bound by operation name as a scene binds it.
struct Tap : Component, IPointerClickHandler {
    ENGINE_COMPONENT(Tap, Component)
    UnityEvent<> onClick;
    void OnPointerClick(PointerEventData&) override { onClick.Invoke(); }
};
ENGINE_NO_METHODS(Tap)

class TutorialMarker : public zqtest::GameFixture {
protected:
    // A marked button with its hint as a child, built whole and then woken,
    // as a scene is.
    static GameObject* Marked(const std::string& name) {
        auto tree = BuildTemplate(name, [](GameObject& root) {
            RectTransform::Of(&root);
            auto* hint = CreateUIObject("Hint", &root);
            auto* marker = root.AddComponent<TutoCheckUI>();
            marker->m_gTutoObject = Handle<GameObject>(hint);
            root.AddComponent<Tap>()->onClick.AddPersistentListener(marker, "OnClick");
        });
        return Instantiate(*tree);
    }
    static GameObject* HintOf(GameObject* g) { return g->transform().Find("Hint")->gameObject(); }

    static ZQTutoManager* MakeManager() {
        auto* g = GameObject::Create("ZQTutoManager");
        auto* tuto = g->AddComponent<ZQTutoManager>();
        auto* overlay = CreateUIObject("TutoDir", g);
        overlay->SetActive(false);
        tuto->m_gUIDir = Handle<GameObject>(overlay);
        tuto->m_kText = Handle<ZQText>(CreateUIObject("Help", overlay)->AddComponent<ZQText>());
        return tuto;
    }
};

}  // namespace

TEST_F(TutorialMarker, WithTheManagerTheHintShowsOnEachEnablingUntilTheTap) {
    auto* tuto = MakeManager();
    GameObject* button = Marked("ShopButton");
    GameObject* hint = HintOf(button);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_FALSE(tuto->IsRun("ShopButton"));

    hint->SetActive(false);
    button->SetActive(false);
    EXPECT_FALSE(hint->activeSelf());
    button->SetActive(true);
    EXPECT_TRUE(hint->activeSelf());

    tuto->m_gUIDir->SetActive(true);
    Handle<GameObject> marker(button), shown(hint);
    ASSERT_TRUE(TestInput::Click(button));
    EXPECT_FALSE(marker);  // the marker and its hint are gone
    EXPECT_FALSE(shown);
    EXPECT_FALSE(tuto->m_gUIDir->activeSelf());  // the step ended
    Runtime::Step();
    EXPECT_EQ(TestInput::FindShown("ShopButton"), nullptr);
}

TEST_F(TutorialMarker, WithoutTheManagerTheHintNeverShowsAndATapStillRemoves) {
    GameObject* button = Marked("ShopButton");
    GameObject* hint = HintOf(button);
    EXPECT_FALSE(hint->activeSelf());  // hidden when it woke
    button->SetActive(false);
    button->SetActive(true);
    EXPECT_FALSE(hint->activeSelf());

    Handle<GameObject> marker(button);
    ASSERT_TRUE(TestInput::Click(button));
    EXPECT_FALSE(marker);

    // a marker without a hint is harmless
    auto* bare = CreateUIObject("Bare");
    bare->AddComponent<TutoCheckUI>();
    bare->SetActive(false);
    bare->SetActive(true);
    Handle<GameObject> bareMarker(bare);
    bare->GetComponent<TutoCheckUI>()->OnClick();
    EXPECT_FALSE(bareMarker);
}

TEST_F(TutorialMarker, TheGuideShowsItsHelpAndLiftsTheElementAboveTheOverlay) {
    auto* tuto = MakeManager();
    auto* screen = CreateUIObject("Screen");
    auto* element = CreateUIObject("Upgrade", screen);
    element->transform().position({40, 80, 0});

    tuto->Run(element, "강화를 눌러 보세요");
    GameObject* overlay = tuto->m_gUIDir.Get();
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(element->transform().parent(), &overlay->transform());
    EXPECT_FLOAT_EQ(element->transform().position().x, 40);  // it stays where it was seen
    EXPECT_FLOAT_EQ(element->transform().position().y, 80);
    EXPECT_EQ(tuto->m_kText->text(), "강화를 눌러 보세요");
    EXPECT_NE(TestInput::DumpShown().find("Help \"강화를 눌러 보세요\""), std::string::npos);

    tuto->EndTask("anything");
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(tuto->IsRun("Upgrade"));
}
