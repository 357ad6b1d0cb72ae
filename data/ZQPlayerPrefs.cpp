/*
 * Holds the settings as a list of key and text pairs, with numbers converted to and from text at
 * the static accessors. A login fetch empties the list and merges the server's reply into it. Each
 * write raises a flag, and a routine that wakes once a second uploads the whole list if the flag
 * is up, so several writes within one second go out together.
 */
#include "data/ZQPlayerPrefs.h"

#include <cmath>

#include "engine/Format.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "lib/ZQJSon.h"
#include "lib/ZQLib.h"
#include "net/Game_App.h"
#include "net/ZQSocketManager.h"

using engine::Json;

// A linear search that keeps the list in upload order. The iterator is valid only until the next
// entry is added, since growing the vector may move its contents.
std::vector<std::pair<std::string, std::string>>::iterator ZQPlayerPrefs::Find(const std::string& key) {
    for (auto it = m_PlayerPrefs.begin(); it != m_PlayerPrefs.end(); ++it)
        if (it->first == key) return it;
    return m_PlayerPrefs.end();
}

std::string ZQPlayerPrefs::_GetString(const std::string& key) const {
    for (auto& kv : m_PlayerPrefs)
        if (kv.first == key) return kv.second;
    // A missing key and a stored empty text read the same; _HasKey tells them apart.
    return {};
}

void ZQPlayerPrefs::_SetString(const std::string& key, const std::string& szValue) {
    auto it = Find(key);
    if (it != m_PlayerPrefs.end()) it->second = szValue;
    else m_PlayerPrefs.emplace_back(key, szValue);
    m_bUpdated = true;  // an unchanged value counts as a write too
}

bool ZQPlayerPrefs::_HasKey(const std::string& key) const {
    for (auto& kv : m_PlayerPrefs)
        if (kv.first == key) return true;
    return false;
}

std::string ZQPlayerPrefs::GetString(const std::string& key) {
    auto* p = Instance();
    // Before a manager exists, reads give an empty text, and SetString drops the write.
    return p ? p->_GetString(key) : std::string();
}

void ZQPlayerPrefs::SetString(const std::string& key, const std::string& szValue) {
    if (auto* p = Instance()) p->_SetString(key, szValue);
}

bool ZQPlayerPrefs::HasKey(const std::string& key) {
    auto* p = Instance();
    return p && p->_HasKey(key);
}

// A missing key passes an empty text to the converter, so the converter decides the default.
int ZQPlayerPrefs::GetInt(const std::string& key) { return ZQLib::ConvertInt(GetString(key)); }
void ZQPlayerPrefs::SetInt(const std::string& key, int value) { SetString(key, engine::ToText(value)); }
float ZQPlayerPrefs::GetFloat(const std::string& key) { return ZQLib::ConvertFloat(GetString(key)); }
void ZQPlayerPrefs::SetFloat(const std::string& key, float value) { SetString(key, engine::ToText(value)); }

void ZQPlayerPrefs::InitPlayerPrefs(CallBackFunction func) {
    // Cleared before the request, so what the store holds when the reply arrives was written while
    // waiting. TakeSettings keeps those values: a key set to 5 meanwhile stays 5 even if the
    // server sends 3.
    m_PlayerPrefs.clear();
    m_bReceived = false;
    auto* sock = ZQSocketManager::Instance();
    if (!sock) return;
    // The reply may arrive after this component is gone, so the callback holds a handle and tests
    // it instead of using this. func runs in both cases.
    engine::Handle<ZQPlayerPrefs> self(this);
    sock->GetPlayerData([self, func](const Json& reply) {
        engine::Log::Info("InitPlayerPrefs()");
        if (ZQPlayerPrefs* p = self.Get()) {
            p->TakeSettings(reply);
            // Also set when the reply was refused or malformed: it says that an answer came, not
            // that settings were taken from it.
            p->m_bReceived = true;
            engine::Log::Info("server-kept settings: " + std::to_string(p->m_PlayerPrefs.size()) + " taken");
        }
        if (func) func();
    });
}

namespace {

// A part of the reply of another type reads as empty, so the merge and the
// continuation always run.
Json Doc(const Json& v) { return v && v->IsObject() ? v : engine::MakeObject(); }

}  // namespace

void ZQPlayerPrefs::TakeSettings(const Json& reply) {
    const Json doc = Doc(reply);
    if (ZQJSon::GetString(doc, "Result").value_or("") != "ok") return;
    Json list = ZQJSon::GetJson(doc, "PData");
    if (!list) return;
    if (!list->IsArray()) {
        engine::Log::Warning("InitPlayerPrefs: \"PData\" is no list; read as empty");
        return;
    }
    for (const Json& item : list->Items()) {
        if (item && !item->IsObject())
            engine::Log::Warning("InitPlayerPrefs: a \"PData\" entry is no document; read as empty");
        const Json e = Doc(item);
        std::string key = ZQJSon::GetString(e, "key").value_or("");
        // This also settles duplicates within the reply: the first entry of a key wins.
        if (_HasKey(key)) continue;
        std::string value = ZQJSon::GetString(e, "value").value_or("");
        // every setting is a count: one that is no finite number of 0 or
        // more would be played with and uploaded again
        if (double v = 0; engine::ParseDouble(value, v) && !(std::isfinite(v) && v >= 0)) {
            engine::Log::Warning("InitPlayerPrefs: \"" + key + "\" = \"" + value + "\" is stored as 0");
            // "-5" parses as a number below 0 and becomes "0"; "12" stays, and a text that does
            // not parse as a number is kept as it came.
            value = "0";
        }
        // Added directly and not through _SetString, which would raise m_bUpdated and send the
        // values just fetched straight back.
        m_PlayerPrefs.emplace_back(std::move(key), std::move(value));
    }
}

void ZQPlayerPrefs::UpdateData() {
    if (!m_bUpdated) return;
    // Lowered before the upload starts, so a write made during the call raises it again and goes
    // out on a later round.
    m_bUpdated = false;
    if (auto* sock = ZQSocketManager::Instance()) sock->UpdatePlayerData(m_PlayerPrefs);
}

void ZQPlayerPrefs::Create() {
    // the operator's settings must not go up under a loaded player's id
    if (!Game_App::IsManagerTool()) StartCoroutine("IRun");
    // Runs for the manager tool too: there the store works as usual and only the timed upload is
    // left out.
    ZQManager<ZQPlayerPrefs>::Create();
}

engine::Routine ZQPlayerPrefs::IRun() {
    for (;;) {
        co_await engine::WaitForSeconds(1.0f);
        UpdateData();
    }
}

// Create starts the routine by the text "IRun", so a new name has to be changed there as well as
// here.
ENGINE_METHODS(ZQPlayerPrefs, ENGINE_METHOD(ZQPlayerPrefs, IRun))
