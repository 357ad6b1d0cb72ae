#pragma once
#include <string>
#include <vector>

#include "battle/BossTitle.h"
#include "battle/ZQAniObject.h"
#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

// The driver of a show: a clip on its object animates the fields below
// (which mob clip, who is shown, the banner, the camera shake) and each
// frame they are applied to the scene.
class PdAction : public engine::Component {
    ENGINE_COMPONENT(PdAction, engine::Component)
    ENGINE_ANIMATED_FIELDS(PdAction)
public:
    bool m_bBegin = false;
    // The mob's clip names, indexed by Ani.
    std::vector<std::string> m_aniString;
    engine::Handle<ZQAniObject> m_kAniObject;
    engine::Handle<engine::Animation> m_kAnimation;
    engine::Handle<BossTitle> m_gTitle;
    engine::Handle<engine::GameObject> m_gCamera;
    engine::Handle<engine::GameObject> m_gBoss;
    // Animated: the mob clip to play, -1 none.
    int Ani = -1;
    int PrveAniNumber = -1;
    // Animated: hero shown, mob shown, banner shown, camera shaking.
    bool m_Hero = false;
    bool m_BossMob = false;
    bool m_Title = false;
    bool m_CameraPlay = false;
    bool m_pCameraflag = false;
    engine::Vector3 SaveCameraStartPos;
    float CamLooptime = 0.2f;
    float CamSize = 10;
    engine::Vector3 m_vShake;
    float m_fStart = 0;

    static void Begin(PdAction* action, ZQAniObject* kMob);
    void Begin(ZQAniObject* kMob);
    // Plays the show clip and gives its length; 0 without an animation player.
    float SetAni(const std::string& szAni);
    void ResetAction() { PrveAniNumber = -1; }
    void Close();
    bool IsPlay(float fval) { return fval > 0 && fval < 1; }

    void Update() override;

private:
    void ApplyCamera();
    // The banner starts when its flag turns on, not on every frame it holds.
    bool m_pTitleflag = false;
};
