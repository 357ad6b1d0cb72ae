#pragma once
// Lists for the list tests: a window that writes down what its list tells
// it, a vertical list of one column whose row template holds a text per
// column name, and a button the row binding can reach.
#include <functional>
#include <string>
#include <vector>

#include "data/ZQTableManager.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "ui/BaseUI.h"
#include "ui/ButtonSeam.h"
#include "ui/ScrollListUI.h"
#include "ui/SlotItemUI.h"

namespace listtest {

// What the window heard, in order: "OnSelect(2)", "OnButtonClick(2)",
// "SetSlotUI(2)", "EmptySlot", "ReceiveDB", "OnBuy(2)".
std::vector<std::string>& Calls();
// Only the calls whose text starts with one of the prefixes.
std::vector<std::string> CallsOf(std::initializer_list<const char*> prefixes);

class ProbeOwner : public BaseUI {
    ENGINE_COMPONENT(ProbeOwner, BaseUI)
public:
    void EmptySlot() override;
    void ReceiveDB(const engine::Json& jData) override;
    void OnSelect(int num) override;
    void OnButtonClick(int num) override;
    void SetSlotUI(int number, SlotItemUI* slot) override;
    void OnBuy(int num) override;
};

// A button as the row binding sees it.
class ProbeButton : public engine::Component {
    ENGINE_COMPONENT(ProbeButton, engine::Component)
public:
    int looks = 0;  // disabled looks given
    bool disabled = false;
    bool firstSelect = false;
};

// Installs ProbeButton as the game's button while it lives.
class ProbeButtons {
public:
    ProbeButtons();
    ~ProbeButtons();

private:
    buttonseam::Kind saved_;
};

struct Built {
    ProbeOwner* owner = nullptr;
    ScrollListUI* list = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* content = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
    engine::GameObject* emptyBox = nullptr;
};

// A window "Shop" under parent holding a vertical list (300 x 250) whose
// content is a one-column grid of 300 x 100 cells, a template row with a
// selection look "Select" and a text for each of `texts`; `row` adds more
// views to the template and `setup` configures the list, both before they wake.
Built MakeList(engine::GameObject* parent, const std::vector<std::string>& texts,
               const std::function<void(engine::GameObject& row)>& row = {},
               const std::function<void(ScrollListUI& list)>& setup = {});

// The row views of the list's content in child order.
std::vector<SlotItemUI*> Rows(const Built& b);
// The text `name` of every shown row view, in order.
std::vector<std::string> ShownTexts(const Built& b, const std::string& name);
// The text of the named view under the object ("" without one).
std::string TextOf(engine::GameObject* root, const std::string& name);
// The sheet store with one sheet of that name and text.
ZQTableManager* MakeTables(engine::GameObject* parent, const std::string& sheet, const std::string& text);

}  // namespace listtest
