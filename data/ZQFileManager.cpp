/*
 * Keeps one packed document in memory and serves its entries. Create loads it, OpenReadByte
 * fetches one entry's bytes and OpenRead wraps them in a stream, while AddFile and GetObject
 * change the document in memory. Load and type errors are logged here and reach the caller as an
 * empty result.
 */
#include "data/ZQFileManager.h"

#include <exception>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

void ZQFileManager::Create() {
    // Loaded into a local first, so m_kJSonData is replaced only after the checks below have
    // passed.
    ZQJSon loaded;
    try {
        engine::Json doc = loaded.LoadGamedata("Gamedata/zqgame");
        if (!doc) {
            // missing: nothing to say beyond the empty store later; damaged: say so
            if (engine::Resources::Locate("Gamedata/zqgame"))
                engine::Log::Error("packed data file Gamedata/zqgame does not inflate; no packed sheets");
            return;
        }
        if (!doc->IsObject()) {
            engine::Log::Error("packed data file Gamedata/zqgame holds no object; no packed sheets");
            return;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("packed data file Gamedata/zqgame is damaged: ") + e.what());
        return;
    }
    m_kJSonData = loaded;
}

std::shared_ptr<engine::MemoryStream> ZQFileManager::OpenRead(const std::string& name) const {
    auto bytes = OpenReadByte(name);
    if (!bytes) return nullptr;
    return std::make_shared<engine::MemoryStream>(std::move(*bytes));
}

std::optional<engine::Bytes> ZQFileManager::OpenReadByte(const std::string& name) const {
    try {
        return m_kJSonData.GetBytes(name);
    } catch (const engine::JsonError& e) {
        engine::Log::Error("packed data file entry \"" + name + "\" is no byte array: " + e.what());
        // To the caller a wrong type looks the same as a missing entry; the log tells them apart.
        return std::nullopt;
    }
}

void ZQFileManager::AddFile(const std::string& name, const engine::Bytes& bytes) { m_kJSonData.SetString(name, bytes); }

ZQJSon ZQFileManager::GetObject(const std::string& name) {
    // After a failed load or before Create there is no root object yet, and the Get below needs
    // one.
    if (!m_kJSonData.m_jData) m_kJSonData.m_jData = engine::MakeObject();
    engine::Json member = m_kJSonData.m_jData->Get(name);
    if (!member) {
        m_kJSonData.SetString(name, engine::MakeObject());
        member = m_kJSonData.m_jData->Get(name);
    }
    // An entry that exists as something else, such as a byte array, is left as it is and an empty
    // document is returned.
    if (!member || !member->IsObject()) {
        engine::Log::Warning("packed data file entry \"" + name + "\" is no object");
        return ZQJSon();
    }
    return ZQJSon(member);
}

void ZQFileManager::Save() const { m_kJSonData.SaveFile("zqgame"); }

void ZQFileManager::Reset() { m_kJSonData.Close(); }

ENGINE_NO_METHODS(ZQFileManager)
