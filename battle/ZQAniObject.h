#pragma once
#include <string>

#include "battle/ZQObject.h"

// The layer of actors drawn by an animated skeleton. Actors have no
// skeleton yet: the skin, the clip on track 0 and the attached weapon are
// kept here as the skeleton would wear them.
class ZQAniObject : public ZQObject {
    ENGINE_COMPONENT(ZQAniObject, ZQObject)
public:
    // The skin the skeleton wears.
    std::string m_szSkinName;
    // The clip on track 0, and whether it loops.
    std::string m_szAnimation;
    bool m_bAnimationLoop = false;
    // The weapon picture attached to the skeleton; empty for none.
    std::string m_szWeapon;

    // The base creation, then the skin.
    void Create(const std::string& szskin, int id, double hp, double damage) override;
    virtual void SetSkin(const std::string& szskin);
    // Track 0 plays the idle clip, looping.
    virtual void SetIdle();
    void SetAnimation(const std::string& szAni, bool bloop);
};
