/*
 * Plays background music through one audio source. PlaySet draws a random clip, copies its set to
 * m_gBgmList and hands the clip to PlayBgm, which keeps it in m_gSelect; the IPlayList coroutine
 * then watches the source and uses that pair to find the next clip. _BgmOn gates PlaySet and
 * PlayBgm, so it has to be set before either is called.
 */
#include "data/ZQBgmManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "lib/FileLoader.h"
#include "lib/ZQLib.h"

void ZQBgmManager::m_bBgmOn(bool on) {
    if (!_bCreated) return;
    // Set before PlayStart, because PlaySet returns at once while the flag is false.
    _BgmOn = on;
    if (on) PlayStart();
    else PlayStop();
}

// A missing key counts as on; a stored 0 turns music off. This sets the flag alone and starts or
// stops nothing.
void ZQBgmManager::CheckBGM() { _BgmOn = !(FileLoader::HasKey("BGM") && FileLoader::GetInt("BGM") == 0); }

void ZQBgmManager::PlaySet(const std::vector<Clip>& set) {
    if (!_BgmOn) return;
    if (set.empty()) {
        engine::Log::Error("ZQBgmManager: no music clips in this set");
        return;
    }
    int r = ZQLib::Random(0, static_cast<int>(set.size()));
    m_gBgmList = set;
    PlayBgm(set[static_cast<std::size_t>(r)]);
}

void ZQBgmManager::PlayStage() { PlaySet(m_gStage); }
void ZQBgmManager::PlayBoss() { PlaySet(m_gWar); }

void ZQBgmManager::PlayBgm(const Clip& clip) {
    if (!_BgmOn) return;
    m_gSelect = clip;
    if (auto* src = m_gSource.Get()) {
        src->clip = clip;
        src->Play();
    }
}

// PlayStop ends the coroutines, so switching on again has to start the playlist watcher as well as
// a clip.
void ZQBgmManager::PlayStart() {
    PlayStage();
    StartCoroutine("IPlayList");
}

void ZQBgmManager::PlayStop() {
    // Coroutines go first: a running IPlayList would take the silent source for a finished clip
    // and start the next one.
    StopAllCoroutines();
    if (auto* src = m_gSource.Get()) src->Stop();
    _BgmOn = false;
}

void ZQBgmManager::SetBGM(bool bflag) {
    _BgmOn = bflag;
    if (!bflag) PlayStop();
}

void ZQBgmManager::Create() {
    StartCoroutine("IPlayList");
    _bCreated = true;
    ZQManager<ZQBgmManager>::Create();
}

engine::Routine ZQBgmManager::IPlayList() {
    for (;;) {
        auto* src = m_gSource.Get();
        if (src && !src->isPlaying()) {
            // A clip that PlayBgm got from outside the list is not found here, so nothing follows
            // it.
            auto it = std::find(m_gBgmList.begin(), m_gBgmList.end(), m_gSelect);
            if (it != m_gBgmList.end() && m_gSelect) {
                std::size_t p = static_cast<std::size_t>(it - m_gBgmList.begin());
                // The modulo wraps: in a list of 3, index 2 leads to (2 + 1) % 3 = 0, and a single
                // clip repeats.
                m_gSelect = m_gBgmList[(p + 1) % m_gBgmList.size()];
                src->clip = m_gSelect;
                src->Play();
                _BgmOn = true;
            }
        }
        co_await engine::WaitForSeconds(1.0f);
    }
}

engine::Routine ZQBgmManager::IFadeOver() {
    auto* src = m_gSource.Get();
    if (!src || !m_gSelect) co_return;
    while (src->volume > 0) {
        src->volume -= engine::Time::deltaTime() * m_fSpeed;
        co_await engine::WaitForSeconds(0.05f);
        // The source can go during the wait, so the pointer is fetched again before its next use.
        if (!(src = m_gSource.Get())) co_return;
    }
    src->clip = m_gSelect;
    src->Play();
    _BgmOn = true;
    src->volume = 0;
    while (src->volume < m_fMaxvolume) {
        src->volume = std::min(m_fMaxvolume, src->volume + engine::Time::deltaTime() * m_fSpeed);
        co_await engine::WaitForSeconds(0.05f);
        if (!(src = m_gSource.Get())) co_return;
    }
    StartCoroutine("IPlayList");
}

engine::Routine ZQBgmManager::IFadeOut() {
    auto* src = m_gSource.Get();
    if (!src) co_return;
    while (src->volume > 0.2f) {
        src->volume -= engine::Time::deltaTime() * 20;
        co_await engine::WaitForSeconds(0.05f);
        if (!(src = m_gSource.Get())) co_return;
    }
    co_await engine::WaitForSeconds(5.0f);
    if (!(src = m_gSource.Get())) co_return;
    while (src->volume < m_fMaxvolume) {
        src->volume = std::min(m_fMaxvolume, src->volume + engine::Time::deltaTime() * 20);
        co_await engine::WaitForSeconds(0.05f);
        if (!(src = m_gSource.Get())) co_return;
    }
    src->Stop();
    _BgmOn = false;
}

ENGINE_METHODS(ZQBgmManager, ENGINE_METHOD(ZQBgmManager, IPlayList), ENGINE_METHOD(ZQBgmManager, IFadeOver),
               ENGINE_METHOD(ZQBgmManager, IFadeOut))
