#pragma once
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

// Ties other objects and windows to this object's activation: shown or
// hidden while it is enabled, put back when it is disabled.
class ZQObjectLink : public engine::Component {
    ENGINE_COMPONENT(ZQObjectLink, engine::Component)
public:
    using Objects = std::vector<engine::Handle<engine::GameObject>>;
    // NONE: not showing (or an empty entry); TRUE: showing; FALSE: never recorded.
    enum class TYPE { NONE = 0, TRUE = 1, FALSE = 2 };
    // The wait before the timed half of an enabling.
    static constexpr float kDelay = 0.1f;

    Objects m_gLink;
    Objects m_gDisLink;
    Objects m_gActive;
    Objects m_gDactive;
    Objects m_gDactiveToggle;
    Objects m_gActiveToggle;
    // One record per m_gDactiveToggle entry, from the last recording; none
    // before the first.
    std::optional<std::vector<TYPE>> m_nFlag;

    void OnEnable() override;
    void OnDisable() override;

    // A window opens or closes; any other object is switched on or off.
    void Show(engine::GameObject* gg, bool flag);
    void Run();
    engine::Routine IRun();
};
