#pragma once
// One JSON object with its stored form, the compressed document: the object as
// one BSON document, deflated as one zlib stream.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Format.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/MemoryStream.h"

class ZQJSon {
public:
    // The object; absent after a decode that gave nothing.
    engine::Json m_jData;

    ZQJSon();                                          // a new empty object
    explicit ZQJSon(const engine::Bytes& bytes);       // ConvertJSon(bytes)
    explicit ZQJSon(engine::Json object);              // shares the object

    // ---- encoding and decoding ----
    // Nothing for no value; engine::BsonError for a value that is not an
    // object or array.
    static std::optional<engine::Bytes> ConvertBin(const engine::Json& value);
    // Nothing for no bytes or bytes that do not inflate (within
    // ZQLib::kInflateGamedata); engine::BsonError when the inflated bytes are
    // not one well-formed BSON document.
    static engine::Json ConvertJSon(const engine::Bytes* bytes);
    // The same, refusing a stream that inflates past `cap` bytes.
    static engine::Json ConvertJSon(const engine::Bytes* bytes, std::size_t cap);
    static engine::Json ConvertJSon(const engine::Bytes& bytes) { return ConvertJSon(&bytes); }
    std::optional<engine::Bytes> ToArray() const;
    void SetData(const engine::Bytes& bytes);
    std::shared_ptr<engine::MemoryStream> GetStream() const;

    // ---- the whole document ----
    // Empties the current object (for every holder of it), then holds a new one.
    void Close();
    bool IsLoad() const;
    engine::Json GetObject() const;
    std::string ToString() const;
    // False, object unchanged, for no text or empty text; engine::JsonError for
    // text that is not a JSON object.
    bool LoadString(const std::string* text);
    bool LoadString(const std::string& text) { return LoadString(&text); }

    // ---- writing ----
    // Replaces an existing member in its place, or appends.
    void SetString(const std::string& key, engine::JsonArg value);
    // {"X": x, "Y": y, "Z": z}
    void SetVector(const std::string& key, const engine::Vector3& value);
    engine::Vector3 GetVector(const std::string& key) const;

    // ---- instance getters: the key is used exactly ----
    bool HasKey(std::string_view key) const;
    engine::Json GetJson(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::optional<engine::Bytes> GetBytes(std::string_view key) const;
    // engine::JsonError when the key is missing or the value is no date.
    engine::DateTime GetTime(std::string_view key) const;

    // ---- static getters on any value: the key is trimmed first ----
    // engine::JsonError for an absent value and for a non-empty array; nothing
    // for a value without members; empty text for a missing key.
    static std::optional<std::string> GetString(const engine::Json& value, std::string_view key);
    static int32_t GetInt(const engine::Json& value, std::string_view key);
    static int64_t GetLong(const engine::Json& value, std::string_view key);
    static float GetFloat(const engine::Json& value, std::string_view key);
    static double GetDouble(const engine::Json& value, std::string_view key);
    static engine::DateTime GetTime(const engine::Json& value, std::string_view key);
    static engine::Json GetJson(const engine::Json& value, std::string_view key);
    static std::optional<engine::Bytes> GetBytes(const engine::Json& value, std::string_view key);
    // engine::JsonError when the member is not an array.
    static engine::Json GetArray(const engine::Json& value, std::string_view key);

    // ---- data assets ----
    bool LoadFile(const std::string& name);               // "Gamedata/" + name
    engine::Json LoadGamedata(const std::string& path);   // the whole path
    engine::Json LoadResouce(const std::string& name);

    // ---- the private data folder ----
    bool SaveLocal(const std::string& file) const;
    bool LoadLocal(const std::string& file);
    // These encode and give true; they write nothing.
    bool Save(const std::string& path) const;
    bool SaveResouce(const std::string& file) const;
    bool SaveFile(const std::string& file) const;

private:
    engine::Json LoadAsset(const std::string& path, bool& found, std::size_t cap);
};
