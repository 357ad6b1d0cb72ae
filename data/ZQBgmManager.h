#pragma once
#include <memory>
#include <vector>

#include "engine/Audio.h"
#include "engine/Routine.h"
#include "ui/ZQManager.h"

// Background music on one source: a random clip of the stage or boss set,
// then the rest of that set in a cycle, behind one on/off switch.
class ZQBgmManager : public ZQManager<ZQBgmManager> {
    ENGINE_COMPONENT(ZQBgmManager, ZQManager<ZQBgmManager>)
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    std::vector<Clip> m_gStage;
    std::vector<Clip> m_gWar;
    engine::Handle<engine::AudioSource> m_gSource;
    Clip m_gSelect;
    std::vector<Clip> m_gBgmList;
    float m_fMaxvolume = 1;
    float m_fSpeed = 0.5f;
    bool _BgmOn = false;
    bool _bCreated = false;

    bool m_bBgmOn() const { return _BgmOn; }
    void m_bBgmOn(bool on);

    void CheckBGM();
    void PlayStage();
    void PlayBoss();
    void PlayBgm(const Clip& clip);
    void PlayStart();
    void PlayStop();
    void SetBGM(bool bflag);
    void Create() override;

    // Every second: when the source has stopped, the next clip of the playlist.
    engine::Routine IPlayList();
    engine::Routine IFadeOver();
    engine::Routine IFadeOut();

private:
    void PlaySet(const std::vector<Clip>& set);
};
