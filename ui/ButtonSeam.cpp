/*
 * Lets callers find and steer buttons without knowing their class. Installed holds one shared set
 * of functions, filled in for ZQButton on first use and returned by reference so that another kind
 * can replace it. Find collects components through that set, and the two setters pass a component
 * back to it.
 */
#include "ui/ButtonSeam.h"

#include "ui/ZQButton.h"

namespace buttonseam {

namespace {
void Collect(const engine::GameObject& g, bool includeInactive, const Kind& k, std::vector<engine::Component*>& out) {
    // An inactive object ends the search for its whole branch, the root included.
    if (!includeInactive && !g.activeInHierarchy()) return;
    if (engine::Component* b = k.on(g)) out.push_back(b);
    for (const auto& c : g.children()) Collect(*c, includeInactive, k, out);
}
}  // namespace

Kind& Installed() {
    static Kind kind{
        [](const engine::GameObject& g) -> engine::Component* { return g.GetComponent<ZQButton>(); },
        [](engine::Component& b, bool disabled, const std::string& message) {
            // The cast is unchecked, so the component must be one that this kind's own lookup
            // returned; swapping the kind makes components found earlier unfit for the setters.
            static_cast<ZQButton&>(b).SetDisableView(disabled, message);
        },
        [](engine::Component& b, bool firstSelect) { static_cast<ZQButton&>(b).m_bFirstSelect = firstSelect; },
    };
    return kind;
}

std::vector<engine::Component*> Find(const engine::GameObject& root, bool includeInactive) {
    std::vector<engine::Component*> out;
    const Kind& k = Installed();
    // With no lookup function set the result is empty; the setters likewise do nothing when theirs
    // is unset.
    if (k.on) Collect(root, includeInactive, k, out);
    return out;
}

void SetDisableView(engine::Component& button, bool disabled, const std::string& message) {
    if (const auto& f = Installed().setDisableView) f(button, disabled, message);
}

void SetFirstSelect(engine::Component& button, bool firstSelect) {
    if (const auto& f = Installed().setFirstSelect) f(button, firstSelect);
}

}  // namespace buttonseam
