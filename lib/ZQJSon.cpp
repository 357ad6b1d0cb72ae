/*
 * Keeps one JSON object as a live tree and moves it to and from its packed form, BSON inside a
 * zlib stream, and a local file wrapped around that. Decoding runs through ConvertJSon, which
 * inflates up to a cap and then parses the BSON; ConvertBin does the reverse. Static getters
 * classify the given value with Lookup before converting a member, while instance getters go
 * straight to m_jData. That handle is shared, so edits through SetString reach other holders of
 * the same object, and a failed inflate can leave it null, which is why methods test it before
 * use.
 */
#include "lib/ZQJSon.h"

#include <chrono>
#include <exception>

#include "engine/Bson.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "lib/ZQFile.h"
#include "lib/ZQLib.h"

using engine::Json;
using engine::JsonError;

namespace {

// .NET Trim: every Unicode white-space character, U+00A0 and U+3000 included.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The code point at s[i] and its length in bytes (1 for a stray byte).
char32_t CodePointAt(std::string_view s, std::size_t i, std::size_t& len) {
    // The lead byte's high bits give the length, its low bits the top of the code point, and each
    // further byte adds six bits. E3 80 80 starts with 3, becomes 0xC0 after the second byte and
    // 0x3000 after the third, the ideographic space.
    auto c = static_cast<unsigned char>(s[i]);
    len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    // A sequence cut off by the end of the text is taken as a single byte, which keeps the loop
    // below from reading past the view.
    if (len == 1 || i + len > s.size()) {
        len = 1;
        return c;
    }
    char32_t cp = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Scans forward once, remembering where the first non-space character starts and the last one
// ends: " ab " gives first = 1 and lastEnd = 3, so two bytes from index 1. Spaces inside the key
// stay. The result is a view into the argument and must not outlive its text.
std::string_view TrimKey(std::string_view s) {
    std::size_t i = 0, len = 0, first = std::string_view::npos, lastEnd = 0;
    while (i < s.size()) {
        if (!IsWhiteSpace(CodePointAt(s, i, len))) {
            if (first == std::string_view::npos) first = i;
            lastEnd = i + len;
        }
        i += len;
    }
    if (first == std::string_view::npos) return {};
    return s.substr(first, lastEnd - first);
}

// What a missing key and a present one look like to the static getters.
enum class Hit { Absent, NoMembers, Missing, Found };

// Sets `member` to a usable value only for Hit::Found, so callers must check the result before
// dereferencing it.
Hit Lookup(const Json& value, std::string_view key, Json& member) {
    if (!value) return Hit::Absent;
    // This test has to precede the array check: an empty array, like a number or a text, counts as
    // having no members, and only an array with elements throws.
    if (!value->IsContainer() || value->Count() == 0) return Hit::NoMembers;
    if (value->IsArray()) throw JsonError("JSON array values are not looked up by key \"" + std::string(key) + "\"");
    member = value->Get(TrimKey(key));
    return member ? Hit::Found : Hit::Missing;
}

// "The text of the member is empty": null or an empty text.
bool EmptyText(const Json& v) { return !v || v->IsNull() || (v->IsText() && v->AsText().empty()); }

// Binary values are returned as they are and text is read as Base64, so a document that came from
// JSON text can still carry bytes.
std::optional<engine::Bytes> BytesOf(const Json& v) {
    if (!v || v->IsNull()) return std::nullopt;
    if (v->IsBytes()) return v->AsBytes();
    if (v->IsText()) return engine::Base64Decode(v->AsText());
    throw JsonError("JSON value is no byte array");
}

// ---- dates written as text: ISO 8601 and the invariant pattern ----

bool Digits(std::string_view s, std::size_t& i, int count, int& out) {
    // The length check comes first so the loop stays inside the view. On failure the cursor does
    // not move, though `out` may already hold a partial number.
    if (i + static_cast<std::size_t>(count) > s.size()) return false;
    out = 0;
    for (int k = 0; k < count; ++k) {
        char c = s[i + static_cast<std::size_t>(k)];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    i += static_cast<std::size_t>(count);
    return true;
}

// Moves the cursor only on a match, so the same call serves for required separators and, with the
// result ignored, for optional ones.
bool Expect(std::string_view s, std::size_t& i, char c) {
    if (i < s.size() && s[i] == c) {
        ++i;
        return true;
    }
    return false;
}

// Reads left to right with one cursor `i`: date, optional time, optional fraction, optional zone.
// Text left over at the end makes the whole parse fail. A date alone, such as "2024-03-05", gives
// midnight.
std::optional<engine::DateTime> ParseDateText(std::string_view s) {
    using namespace std::chrono;
    s = TrimKey(s);
    std::size_t i = 0;
    int y = 0, mo = 0, d = 0;
    if (s.size() >= 10 && (s[4] == '-' || s[4] == '/')) {
        // The second separator must equal the first, so "2024-03/05" is refused.
        char sep = s[4];
        if (!Digits(s, i, 4, y) || !Expect(s, i, sep) || !Digits(s, i, 2, mo) || !Expect(s, i, sep) ||
            !Digits(s, i, 2, d))
            return std::nullopt;
    } else if (s.size() >= 10 && s[2] == '/') {
        // Month comes before day here: "03/05/2024" is the fifth of March.
        if (!Digits(s, i, 2, mo) || !Expect(s, i, '/') || !Digits(s, i, 2, d) || !Expect(s, i, '/') ||
            !Digits(s, i, 4, y))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Digits checks only the characters; this rejects days the calendar lacks, such as 2023-02-30.
    if (!ymd.ok()) return std::nullopt;
    int h = 0, mi = 0, sec = 0;
    nanoseconds frac{0};
    if (i < s.size() && (s[i] == 'T' || s[i] == ' ')) {
        ++i;
        if (!Digits(s, i, 2, h) || !Expect(s, i, ':') || !Digits(s, i, 2, mi)) return std::nullopt;
        if (Expect(s, i, ':')) {
            if (!Digits(s, i, 2, sec)) return std::nullopt;
            if (Expect(s, i, '.')) {
                int64_t scale = 100000000, ns = 0;
                std::size_t start = i;
                while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
                    // The first digit is worth 100,000,000 ns and each next one a tenth of that,
                    // so ".25" gives 200,000,000 + 50,000,000 = 250,000,000 ns. After nine digits
                    // the scale is 0, and further digits are consumed without effect.
                    if (scale > 0) ns += (s[i] - '0') * scale;
                    scale /= 10;
                    ++i;
                }
                if (i == start) return std::nullopt;
                frac = nanoseconds(ns);
            }
        }
    }
    if (h > 23 || mi > 59 || sec > 59) return std::nullopt;
    engine::DateTime t = sys_days(ymd) + hours(h) + minutes(mi) + seconds(sec) +
                         duration_cast<engine::DateTime::duration>(frac);
    if (i == s.size()) return t;  // local wall time as written
    minutes offset{0};
    if (s[i] == 'Z' && i + 1 == s.size()) {
        offset = minutes(0);
    } else if (s[i] == '+' || s[i] == '-') {
        bool neg = s[i++] == '-';
        int oh = 0, om = 0;
        if (!Digits(s, i, 2, oh)) return std::nullopt;
        // The colon is optional: "+02:30" and "+0230" both give 150 minutes.
        Expect(s, i, ':');
        if (!Digits(s, i, 2, om) || i != s.size()) return std::nullopt;
        offset = minutes(oh * 60 + om) * (neg ? -1 : 1);
    } else {
        return std::nullopt;
    }
    // Subtracting the offset yields UTC before the conversion to local time: 12:00+02:30 is 09:30
    // UTC.
    return engine::Device::UtcToLocal(t - offset);
}

// Dereferences `v` unchecked, so callers must first make sure the member exists.
engine::DateTime DateOf(const Json& v) {
    if (v->IsDate()) return v->AsDate();
    if (v->IsText()) {
        if (auto d = ParseDateText(v->AsText())) return *d;
        throw JsonError("\"" + v->AsText() + "\" is no date");
    }
    throw JsonError("JSON value is no date");
}

}  // namespace

// ---------------------------------------------------------------- construction

ZQJSon::ZQJSon() : m_jData(engine::MakeObject()) {}

ZQJSon::ZQJSon(const engine::Bytes& bytes) : m_jData(ConvertJSon(&bytes)) {}

ZQJSon::ZQJSon(Json object) : m_jData(std::move(object)) {}

// ---------------------------------------------------------------- codec

std::optional<engine::Bytes> ZQJSon::ConvertBin(const Json& value) {
    if (!value) return std::nullopt;
    engine::Bytes bson = engine::BsonEncode(*value);
    auto stream = ZQLib::compress(&bson, 0);
    if (!stream) return std::nullopt;
    return std::move(stream->data);
}

Json ZQJSon::ConvertJSon(const engine::Bytes* bytes) { return ConvertJSon(bytes, ZQLib::kInflateGamedata); }

Json ZQJSon::ConvertJSon(const engine::Bytes* bytes, std::size_t cap) {
    if (bytes == nullptr) return nullptr;
    auto inflated = ZQLib::Uncompress(bytes, 0, cap);
    // SetData and the constructor from bytes store this null as their object, so IsLoad is false
    // afterwards and the next SetString starts a fresh one.
    if (!inflated) return nullptr;
    return engine::BsonDecode(inflated->data);
}

std::optional<engine::Bytes> ZQJSon::ToArray() const { return ConvertBin(m_jData); }

void ZQJSon::SetData(const engine::Bytes& bytes) { m_jData = ConvertJSon(&bytes); }

// The stream carries the compressed document, not JSON text, and owns its bytes, so later edits to
// the object do not reach it.
std::shared_ptr<engine::MemoryStream> ZQJSon::GetStream() const {
    auto bytes = ToArray();
    if (!bytes) return nullptr;
    return std::make_shared<engine::MemoryStream>(std::move(*bytes));
}

// ---------------------------------------------------------------- whole document

void ZQJSon::Close() {
    if (m_jData && m_jData->IsContainer()) m_jData->Clear();
    m_jData = engine::MakeObject();
}

// False for an empty object too, so a document that decoded correctly but has no members counts as
// not loaded.
bool ZQJSon::IsLoad() const { return m_jData && m_jData->Count() > 0; }

Json ZQJSon::GetObject() const { return m_jData; }

std::string ZQJSon::ToString() const { return m_jData ? m_jData->ToJson(true) : std::string(); }

bool ZQJSon::LoadString(const std::string* text) {
    if (text == nullptr || text->empty()) return false;
    Json parsed = engine::ParseJson(*text);
    // The check runs before the assignment, so text that parses to an array or a number throws and
    // leaves the current object in place.
    if (!parsed->IsObject()) throw JsonError("JSON text is no object");
    m_jData = std::move(parsed);
    return true;
}

// ---------------------------------------------------------------- writing

void ZQJSon::SetString(const std::string& key, engine::JsonArg value) {
    // A document left without an object by a failed decode starts a new one.
    if (!m_jData) m_jData = engine::MakeObject();
    m_jData->Set(key, std::move(value));
}

void ZQJSon::SetVector(const std::string& key, const engine::Vector3& value) {
    Json v = engine::MakeObject();
    v->Set("X", value.x);
    v->Set("Y", value.y);
    v->Set("Z", value.z);
    SetString(key, v);
}

engine::Vector3 ZQJSon::GetVector(const std::string& key) const {
    Json v = GetJson(key);
    // A missing or non-object member gives the default vector. In an object with only some of the
    // coordinates, GetFloat fills the others with 0.
    if (!v || !v->IsObject() || v->Count() == 0) return {};
    return {GetFloat(v, "X"), GetFloat(v, "Y"), GetFloat(v, "Z")};
}

// ---------------------------------------------------------------- instance getters

bool ZQJSon::HasKey(std::string_view key) const { return m_jData && m_jData->Has(key); }

Json ZQJSon::GetJson(std::string_view key) const { return m_jData ? m_jData->Get(key) : nullptr; }

std::string ZQJSon::GetString(std::string_view key) const {
    Json v = GetJson(key);
    return v ? v->ToText() : std::string();
}

int32_t ZQJSon::GetInt(std::string_view key) const {
    Json v = GetJson(key);
    // Numbers go through their text form, so a member stored as the text "12" and one stored as
    // the number 12 take the same path.
    return v ? ZQLib::ConvertInt(v->ToText()) : 0;
}

float ZQJSon::GetFloat(std::string_view key) const {
    Json v = GetJson(key);
    return v ? ZQLib::ConvertFloat(v->ToText()) : 0.0f;
}

std::optional<engine::Bytes> ZQJSon::GetBytes(std::string_view key) const { return BytesOf(GetJson(key)); }

engine::DateTime ZQJSon::GetTime(std::string_view key) const {
    Json v = GetJson(key);
    if (!v) throw JsonError("ZQJSon.GetTime: no member \"" + std::string(key) + "\"");
    return DateOf(v);
}

// ---------------------------------------------------------------- static getters

std::optional<std::string> ZQJSon::GetString(const Json& value, std::string_view key) {
    Json m;
    switch (Lookup(value, key, m)) {
        case Hit::Absent: throw JsonError("ZQJSon.GetString: no value to read \"" + std::string(key) + "\" from");
        case Hit::NoMembers: return std::nullopt;
        case Hit::Missing: return std::string();
        case Hit::Found: break;
    }
    return m->ToText();
}

// Unlike the static GetString, an absent value is no error here: it gives 0, as do a value without
// members and a missing key. A non-empty array still throws from Lookup.
int32_t ZQJSon::GetInt(const Json& value, std::string_view key) {
    Json m;
    return Lookup(value, key, m) == Hit::Found ? ZQLib::ConvertInt(m->ToText()) : 0;
}

int64_t ZQJSon::GetLong(const Json& value, std::string_view key) {
    Json m;
    return Lookup(value, key, m) == Hit::Found ? ZQLib::ConvertLong(m->ToText()) : 0;
}

float ZQJSon::GetFloat(const Json& value, std::string_view key) {
    Json m;
    return Lookup(value, key, m) == Hit::Found ? ZQLib::ConvertFloat(m->ToText()) : 0.0f;
}

double ZQJSon::GetDouble(const Json& value, std::string_view key) {
    Json m;
    return Lookup(value, key, m) == Hit::Found ? ZQLib::ConvertDouble(m->ToText()) : 0.0;
}

engine::DateTime ZQJSon::GetTime(const Json& value, std::string_view key) {
    Json m;
    // Null and empty text count as no date and give the minimum date; other text that does not
    // parse still throws from DateOf.
    if (Lookup(value, key, m) != Hit::Found || EmptyText(m)) return engine::MinDate();
    return DateOf(m);
}

Json ZQJSon::GetJson(const Json& value, std::string_view key) {
    Json m;
    // A member holding empty text is reported as absent here, whereas the instance GetJson returns
    // it.
    if (Lookup(value, key, m) != Hit::Found || EmptyText(m)) return nullptr;
    return m;
}

std::optional<engine::Bytes> ZQJSon::GetBytes(const Json& value, std::string_view key) {
    Json m;
    if (Lookup(value, key, m) != Hit::Found || EmptyText(m)) return std::nullopt;
    return BytesOf(m);
}

Json ZQJSon::GetArray(const Json& value, std::string_view key) {
    Json m;
    if (Lookup(value, key, m) != Hit::Found) return nullptr;
    // There is no EmptyText test before this, so a member holding empty text throws instead of
    // giving nothing. An empty array is returned as it is.
    if (!m->IsArray()) throw JsonError("ZQJSon.GetArray: member \"" + std::string(TrimKey(key)) + "\" is no array");
    return m;
}

// ---------------------------------------------------------------- data assets

Json ZQJSon::LoadAsset(const std::string& path, bool& found, std::size_t cap) {
    auto asset = engine::Resources::LoadBinary(path);
    // `found` tells only that the asset exists. A missing asset keeps the current object, while
    // one that does not inflate replaces it with null and still counts as found; check IsLoad for
    // content.
    found = asset != nullptr;
    if (!found) return nullptr;
    m_jData = ConvertJSon(asset.get(), cap);
    return m_jData;
}

// The named assets ("Config") are small documents; only the packed data file
// is big.
bool ZQJSon::LoadFile(const std::string& name) {
    bool found = false;
    LoadAsset("Gamedata/" + name, found, ZQLib::kInflateSmall);
    return found;
}

Json ZQJSon::LoadGamedata(const std::string& path) {
    bool found = false;
    return LoadAsset(path, found, ZQLib::kInflateGamedata);
}

Json ZQJSon::LoadResouce(const std::string& name) { return LoadGamedata(name); }

// ---------------------------------------------------------------- local files

bool ZQJSon::SaveLocal(const std::string& file) const {
    // The file ends up compressed twice: ToArray gives a zlib stream, PutBuffer puts a 32-bit
    // count before it, and ZQFile::Save deflates the whole. A 500-byte document thus becomes 504
    // bytes before the outer pass. LoadLocal unwraps the layers in the opposite order, so both
    // must change together.
    auto doc = ToArray();
    if (!doc) {
        engine::Log::Warning("ZQJSon.SaveLocal: no document to write to " + file);
        return false;
    }
    ZQFile f;
    f.PutBuffer(*doc);
    return f.Save(engine::DataFolder::PathOf(file));
}

bool ZQJSon::LoadLocal(const std::string& file) {
    // Resolved outside the try block so that the log message in the handler can name the path.
    std::string path = engine::DataFolder::PathOf(file);
    try {
        ZQFile f;
        if (!f.Load(path)) return false;
        auto payload = f.GetBuffer();
        if (!payload) return false;
        // Decoded into a local first: a failure or exception at any step leaves the current object
        // untouched.
        Json decoded = ConvertJSon(&*payload, ZQLib::kInflateSmall);
        if (!decoded) return false;
        m_jData = std::move(decoded);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warning("ZQJSon.LoadLocal: cannot read " + path + " (" + e.what() + ")");
        return false;
    }
}

// The encoded bytes are dropped, so the result says nothing about storage, and even an absent
// object gives true. An encoding error still reaches the caller as an exception. SaveResouce and
// SaveFile behave the same; SaveLocal is the one that writes.
bool ZQJSon::Save(const std::string&) const {
    (void)ToArray();
    return true;
}

bool ZQJSon::SaveResouce(const std::string&) const {
    (void)ToArray();
    return true;
}

bool ZQJSon::SaveFile(const std::string&) const {
    (void)ToArray();
    return true;
}
