// The server-kept settings intake on an arbitrary BSON document: the store
// takes what it can, never crashing, and every value that reads as a number
// is a finite one of 0 or more.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "data/ZQPlayerPrefs.h"
#include "engine/Bson.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static ZQPlayerPrefs* const prefs = [] {
        engine::Log::SetStderr(false);
        return engine::GameObject::Create("ZQPlayerPrefs")->AddComponent<ZQPlayerPrefs>();
    }();
    engine::Json reply;
    try {
        reply = engine::BsonDecode(data, size);
    } catch (const engine::BsonError&) {
        return 0;
    }
    prefs->m_PlayerPrefs.clear();
    prefs->m_bUpdated = false;
    prefs->TakeSettings(reply);
    if (prefs->m_bUpdated) std::abort();
    for (const auto& [key, value] : prefs->m_PlayerPrefs)
        if (double v = 0; engine::ParseDouble(value, v) && !(std::isfinite(v) && v >= 0)) std::abort();
    engine::Log::Clear();
    return 0;
}
