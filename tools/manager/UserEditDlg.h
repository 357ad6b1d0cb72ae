#pragma once
#include <memory>

#include "data/SLOTITEM.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "ui/WindowUI.h"
#include "ui/ZQText.h"

// The operator tool's editor of one inventory record of the loaded player:
// use state, level and amount, written through the record's setters and
// saved at once.
class UserEditDlg : public WindowUI<UserEditDlg> {
    ENGINE_COMPONENT(UserEditDlg, WindowUI<UserEditDlg>)
public:
    engine::Handle<engine::Image> m_kImage;
    engine::Handle<engine::InputField> m_Level;
    engine::Handle<engine::InputField> m_Count;
    engine::Handle<ZQText> m_kTitle;
    engine::Handle<engine::Dropdown> m_kDropdown;
    // The live record: the inventory's own, kept only while it is the
    // loaded player's.
    std::shared_ptr<ZQStruct::SLOTITEM> m_kSlot;

    // The use states offered (companions reach 7).
    static constexpr int kUseStates = 10;

    void Show(int itemId);
    void OnSave();

    static void BuildView(engine::GameObject& root);
};
