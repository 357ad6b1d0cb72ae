/*
 * Keeps text settings in one JSON store shared by the whole process. Getters, setters and
 * DeleteAll call Load first, which leaves m_kJson non-null even when reading fails, so they can
 * use it without a check. Numbers travel as text through GetString and SetString, and each change
 * ends in Save, which writes the whole store back.
 */
#include "lib/FileLoader.h"

#include <exception>

#include "engine/Format.h"
#include "engine/Log.h"
#include "lib/ZQLib.h"

bool FileLoader::Load() {
    if (m_bloaded) return true;
    if (!m_kJson) m_kJson = std::make_shared<ZQJSon>();
    // Set before reading, so that a failed read is not retried.
    m_bloaded = true;
    try {
        return m_kJson->LoadLocal(kFileName);
    } catch (const std::exception& e) {
        // An unreadable file counts as empty; the next change rewrites it.
        engine::Log::Warning(std::string("FileLoader: settings file unreadable (") + e.what() + ")");
        m_kJson = std::make_shared<ZQJSon>();
        return false;
    }
}

void FileLoader::Save() {
    // Save does not load: with no store held there is nothing to write, and the file stays as it
    // is.
    if (!m_kJson) return;
    m_kJson->SaveLocal(kFileName);
}

bool FileLoader::HasKey(const std::string& key) {
    Load();
    return m_kJson->HasKey(key);
}

std::string FileLoader::GetString(const std::string& key) {
    Load();
    return m_kJson->GetString(key);
}

int32_t FileLoader::GetInt(const std::string& key) { return ZQLib::ConvertInt(GetString(key)); }

float FileLoader::GetFloat(const std::string& key) { return ZQLib::ConvertFloat(GetString(key)); }

void FileLoader::SetString(const std::string& key, const std::string& text) {
    Load();
    m_kJson->SetString(key, text);
    Save();
}

void FileLoader::SetInt(const std::string& key, int32_t n) { SetString(key, engine::ToText(n)); }

void FileLoader::SetFloat(const std::string& key, float x) { SetString(key, engine::ToText(x)); }

void FileLoader::DeleteAll() {
    Load();
    // A container is emptied in place; missing or plain data is replaced by a new object, so that
    // later keys have somewhere to go.
    if (m_kJson->m_jData && m_kJson->m_jData->IsContainer()) m_kJson->m_jData->Clear();
    else m_kJson->m_jData = engine::MakeObject();
    Save();
}

void FileLoader::ForgetLoaded() {
    m_kJson.reset();
    m_bloaded = false;
}
