#pragma once
// The engine's JSON value model. Values are shared by reference, the way the
// game's documents expect: a document that wraps an object sees every change
// made through any other holder of it, and emptying the object empties it for
// all of them. A null `Json` means "nothing"; a node of kind Null is JSON null.
//
// A container belongs to at most one parent. Putting a container that already
// has a parent (or the root of the receiving tree) into another container puts
// a deep copy there instead, so a nested value is always its parent's own and
// no tree can contain itself. Scalars are immutable and may be shared freely.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Format.h"
#include "engine/MemoryStream.h"

namespace engine {

// Wrong kind, a second key of the same name, a bad index, malformed text.
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class JsonKind : uint8_t { Null, Text, Int, Real, Bool, Object, Array, Bytes, Date };

class JsonValue;
using Json = std::shared_ptr<JsonValue>;
using JsonMember = std::pair<std::string, Json>;

// Deepest nesting the text parser and the BSON codec accept.
constexpr int kJsonMaxDepth = 64;

// Anything a member or an element can be set to. A null `Json` (or nullptr)
// becomes JSON null.
class JsonArg {
public:
    JsonArg(Json value);  // NOLINT: implicit on purpose
    JsonArg(std::nullptr_t);
    JsonArg(const char* text);
    JsonArg(std::string text);
    JsonArg(std::string_view text);
    JsonArg(bool value);
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    JsonArg(T value) : JsonArg(Int64Tag{}, static_cast<int64_t>(value)) {}
    template <class T>
        requires std::is_floating_point_v<T>
    JsonArg(T value) : JsonArg(RealTag{}, static_cast<double>(value)) {}
    JsonArg(Bytes bytes);
    JsonArg(DateTime date);

    Json Take() && { return std::move(m_value); }

private:
    struct Int64Tag {};
    struct RealTag {};
    JsonArg(Int64Tag, int64_t value);
    JsonArg(RealTag, double value);
    Json m_value;
};

Json MakeObject();
Json MakeArray();
Json MakeNull();
// A scalar node (or the given node itself).
Json MakeValue(JsonArg value);

class JsonValue {
public:
    JsonValue() = default;  // JSON null
    ~JsonValue();
    JsonValue(const JsonValue&) = delete;
    JsonValue& operator=(const JsonValue&) = delete;

    JsonKind Kind() const { return static_cast<JsonKind>(m_data.index()); }
    bool IsNull() const { return Kind() == JsonKind::Null; }
    bool IsText() const { return Kind() == JsonKind::Text; }
    bool IsInt() const { return Kind() == JsonKind::Int; }
    bool IsReal() const { return Kind() == JsonKind::Real; }
    bool IsNumber() const { return IsInt() || IsReal(); }
    bool IsBool() const { return Kind() == JsonKind::Bool; }
    bool IsObject() const { return Kind() == JsonKind::Object; }
    bool IsArray() const { return Kind() == JsonKind::Array; }
    bool IsContainer() const { return IsObject() || IsArray(); }
    bool IsBytes() const { return Kind() == JsonKind::Bytes; }
    bool IsDate() const { return Kind() == JsonKind::Date; }

    // ---- objects (exact, ordinal keys; members in insertion order) ----
    // Nothing / false for a missing key or a value that is not an object.
    Json Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    // Appends; throws JsonError when the key exists already.
    void Add(std::string key, JsonArg value);
    // Replaces the value of an existing key in its place, or appends.
    void Set(std::string_view key, JsonArg value);
    bool Remove(std::string_view key);
    const std::vector<JsonMember>& Members() const;

    // ---- arrays ----
    void Push(JsonArg value);
    // Throws JsonError outside [0, Count()).
    Json At(std::size_t index) const;
    void RemoveAt(std::size_t index);
    const std::vector<Json>& Items() const;

    // Members of an object or elements of an array; 0 for anything else.
    std::size_t Count() const;
    // Empties an object or an array (for every holder of it).
    void Clear();

    // ---- scalars (JsonError for another kind) ----
    const std::string& AsText() const;
    int64_t AsInt() const;  // also a real that is a whole number in range
    double AsReal() const;  // also a whole number
    bool AsBool() const;
    const Bytes& AsBytes() const;
    DateTime AsDate() const;

    // The text of the value: text unchanged, numbers and dates in the device
    // format, "True"/"False", containers as indented JSON, null as "".
    std::string ToText() const;
    // JSON text; indented with two spaces, or compact.
    std::string ToJson(bool indented = true) const;

    Json Clone() const;

private:
    friend Json MakeObject();
    friend Json MakeArray();
    friend class JsonArg;

    using Index = std::unordered_map<std::string, std::size_t>;
    struct ObjectData {
        std::vector<JsonMember> members;
        // Built once an object grows past a few members; dropped on removal.
        mutable std::unique_ptr<Index> index;
    };
    using Data = std::variant<std::monostate, std::string, int64_t, double, bool, ObjectData,
                              std::vector<Json>, Bytes, DateTime>;

    ObjectData& Obj();
    const ObjectData& Obj() const;
    std::vector<Json>& Arr();
    const std::vector<Json>& Arr() const;
    std::ptrdiff_t Find(std::string_view key) const;
    Json Adopt(Json value);
    void Release(const Json& child);
    const JsonValue* Root() const;
    void Append(std::string key, Json value);

    Data m_data;
    JsonValue* m_parent = nullptr;  // containers only
};

// Same kinds and equal values all the way down (member order counts).
bool JsonEquals(const Json& a, const Json& b);

// Parses JSON text: whole numbers become Int (a value past int64 a Real),
// others Real; no date detection; comments are skipped; a repeated key keeps
// the last value in the first position. Throws JsonError on malformed text
// (bytes that are not UTF-8 included) or nesting deeper than kJsonMaxDepth.
// Printing writes every text as UTF-8, ill-formed bytes as U+FFFD.
Json ParseJson(std::string_view text);

// The bytes as UTF-8 text, each ill-formed sequence (its maximal subpart, as
// the Unicode standard counts them) replaced by U+FFFD.
std::string SanitizeUtf8(const uint8_t* data, std::size_t size);
std::string SanitizeUtf8(std::string_view text);
bool IsValidUtf8(std::string_view text);

// Standard base64 (used for bytes in JSON text).
std::string Base64Encode(const Bytes& bytes);
// Throws JsonError on malformed input.
Bytes Base64Decode(std::string_view text);

}  // namespace engine
