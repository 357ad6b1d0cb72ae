#pragma once
#include <string>

#include "battle/PdAction.h"
#include "battle/ZQAniObject.h"
#include "engine/Component.h"
#include "engine/Routine.h"

// Boss-show preview: logs in like the game, then plays the show clips of
// the show player on the chosen actor.
class AniTool : public engine::Component {
    ENGINE_COMPONENT(AniTool, engine::Component)
public:
    engine::Handle<ZQAniObject> m_kObject;
    std::string m_szSkin;
    std::string m_szAni;
    engine::Handle<PdAction> m_kProduction;

    void Start() override;
    // Show clip "simob" + num; stops the start-up routine if it still runs.
    void OnRun(int num);
    // The shows one after another, forever.
    void AllRun();
    void LoginGame(const std::string& loginType, const std::string& id, const std::string& name);
    void CBGuestLoginFuc(const std::string& id, const std::string& name);

    engine::Routine IRun();
    engine::Routine IAllRun();

private:
    void OnSheetsUpdated();
    float PlayShow(const std::string& clip);
};
