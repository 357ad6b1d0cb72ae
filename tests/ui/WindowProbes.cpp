/*
 * Records the calls made on a probe window and its parts as strings in one shared list, so that a
 * test can compare their order. Window steps that forward to PopupWindow note themselves first, so
 * whatever the base calls in turn is listed after its caller. OnOpen, _Close and the list and
 * value probes only take the note.
 */
#include "tests/ui/WindowProbes.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace wintest {

// Nothing here empties the record, so earlier entries stay until a caller clears them.
std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

// With both arguments set the entry reads "list.UpdateData(hookselect)".
void ProbeList::UpdateData(DgAddFirstData hook, bool bselect) {
    Steps().push_back(std::string("list.UpdateData(") + (hook ? "hook" : "") + (bselect ? "select" : "") + ")");
}
void ProbeList::SetSelect(int num) { Steps().push_back("list.SetSelect(" + std::to_string(num) + ")"); }

void ProbeValue::UpdateData() { Steps().push_back("value:" + name()); }
void ProbeShow::UpdateData() { Steps().push_back("show:" + name()); }

void ProbeWindow::OnOpen() { Steps().push_back("OnOpen"); }
void ProbeWindow::_Open() {
    Steps().push_back("_Open");
    PopupWindow<ProbeWindow>::_Open();
}
void ProbeWindow::SetShow(bool bflag) {
    Steps().push_back(bflag ? "SetShow(1)" : "SetShow(0)");
    PopupWindow<ProbeWindow>::SetShow(bflag);
}
void ProbeWindow::ShowType1() {
    Steps().push_back("ShowType1");
    PopupWindow<ProbeWindow>::ShowType1();
}
void ProbeWindow::UpdateData() {
    Steps().push_back("UpdateData");
    PopupWindow<ProbeWindow>::UpdateData();
}
void ProbeWindow::BaseClose() {
    Steps().push_back("BaseClose");
    PopupWindow<ProbeWindow>::BaseClose();
}
void ProbeWindow::_Close() { Steps().push_back("_Close"); }

// Counts before it waits, so ticks rises as soon as the routine first runs.
engine::Routine ProbeWindow::ICount() {
    for (;;) {
        ++ticks;
        co_await engine::NextFrame();
    }
}

// The views are added before setup runs, so setup can already use m_visible.
ProbeWindow* MakeWindow(engine::GameObject* parent, const std::string& name,
                        const std::function<void(engine::GameObject& root, ProbeWindow& w)>& setup) {
    return MakeWith<ProbeWindow>(parent, name, [&](engine::GameObject& root, ProbeWindow& w) {
        for (const char* v : {"View0", "View1"}) {
            engine::GameObject* view = engine::CreateUIObject(v, &root);
            view->AddComponent<engine::Image>();
            w.m_visible.emplace_back(view);
        }
        if (setup) setup(root, w);
    });
}

ENGINE_NO_METHODS(ProbeList)
ENGINE_NO_METHODS(ProbeValue)
ENGINE_NO_METHODS(ProbeShow)
ENGINE_METHODS(ProbeWindow, ENGINE_METHOD(ProbeWindow, ICount))

}  // namespace wintest
