/*
 * Implements a shared, mutable JSON tree together with the text writer, the parser, and the UTF-8
 * and base64 helpers they lean on. Incoming values pass through JsonArg, which wraps them in a
 * node, and then through Adopt, which decides whether the node itself or a deep copy enters the
 * tree and records its parent. ParseJson drives a Builder that fills the tree through the same Set
 * and Push calls as other code, while ToJson walks it recursively into one string. The raw parent
 * pointers are the delicate shared state: code that takes a container out of a node has to release
 * it, and the destructor does so for what remains.
 */
#include "engine/Json.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Device.h"

namespace engine {

// ---------------------------------------------------------------- arguments

JsonArg::JsonArg(Json value) : m_value(value ? std::move(value) : MakeNull()) {}
JsonArg::JsonArg(std::nullptr_t) : m_value(MakeNull()) {}
// A null pointer gives empty text here, unlike nullptr itself or a null Json, which give JSON
// null.
JsonArg::JsonArg(const char* text) : JsonArg(std::string(text ? text : "")) {}
JsonArg::JsonArg(std::string_view text) : JsonArg(std::string(text)) {}
JsonArg::JsonArg(std::string text) : m_value(std::make_shared<JsonValue>()) {
    // The alternative emplaced is what sets the kind: Kind() casts the variant's index to
    // JsonKind, so the order of types in Data and the order of the enum must stay in step.
    m_value->m_data.emplace<std::string>(std::move(text));
}
JsonArg::JsonArg(bool value) : m_value(std::make_shared<JsonValue>()) {
    m_value->m_data.emplace<bool>(value);
}
// The tag picks this constructor out of the overload set; the integral template in the header
// casts to int64_t and lands here, so the integer types share one stored form.
JsonArg::JsonArg(Int64Tag, int64_t value) : m_value(std::make_shared<JsonValue>()) {
    m_value->m_data.emplace<int64_t>(value);
}
JsonArg::JsonArg(RealTag, double value) : m_value(std::make_shared<JsonValue>()) {
    m_value->m_data.emplace<double>(value);
}
JsonArg::JsonArg(Bytes bytes) : m_value(std::make_shared<JsonValue>()) {
    m_value->m_data.emplace<Bytes>(std::move(bytes));
}
JsonArg::JsonArg(DateTime date) : m_value(std::make_shared<JsonValue>()) {
    m_value->m_data.emplace<DateTime>(date);
}

Json MakeObject() {
    auto v = std::make_shared<JsonValue>();
    v->m_data.emplace<JsonValue::ObjectData>();
    return v;
}

Json MakeArray() {
    auto v = std::make_shared<JsonValue>();
    v->m_data.emplace<std::vector<Json>>();
    return v;
}

Json MakeNull() { return std::make_shared<JsonValue>(); }

// Take() is callable on rvalues only, hence the move. A container passed in comes back as the same
// node, not a copy.
Json MakeValue(JsonArg value) { return std::move(value).Take(); }

// ---------------------------------------------------------------- tree

namespace {
// Member count from which Find uses a hash index; smaller objects are scanned in order.
constexpr std::size_t kIndexFrom = 16;

const char* KindName(JsonKind k) {
    switch (k) {
        case JsonKind::Null: return "null";
        case JsonKind::Text: return "text";
        case JsonKind::Int: return "integer";
        case JsonKind::Real: return "real";
        case JsonKind::Bool: return "boolean";
        case JsonKind::Object: return "object";
        case JsonKind::Array: return "array";
        case JsonKind::Bytes: return "bytes";
        case JsonKind::Date: return "date";
    }
    return "?";
}

// Being noreturn lets the accessors below end in this call without a return statement.
[[noreturn]] void WrongKind(JsonKind have, const char* want) {
    throw JsonError(std::string("JSON value is ") + KindName(have) + ", not " + want);
}
}  // namespace

// Parent links are raw pointers, so a surviving child would otherwise keep pointing at a destroyed
// node and Root() would walk into it. The body runs before m_data is destroyed, so the children
// can still be reached. The parent test skips shared scalars, whose link stays null.
JsonValue::~JsonValue() {
    // Children that outlive this node (held elsewhere) become roots.
    if (auto* o = std::get_if<ObjectData>(&m_data)) {
        for (auto& m : o->members)
            if (m.second && m.second->m_parent == this) m.second->m_parent = nullptr;
    } else if (auto* a = std::get_if<std::vector<Json>>(&m_data)) {
        for (auto& e : *a)
            if (e && e->m_parent == this) e->m_parent = nullptr;
    }
}

JsonValue::ObjectData& JsonValue::Obj() {
    if (auto* o = std::get_if<ObjectData>(&m_data)) return *o;
    WrongKind(Kind(), "an object");
}
const JsonValue::ObjectData& JsonValue::Obj() const {
    if (auto* o = std::get_if<ObjectData>(&m_data)) return *o;
    WrongKind(Kind(), "an object");
}
std::vector<Json>& JsonValue::Arr() {
    if (auto* a = std::get_if<std::vector<Json>>(&m_data)) return *a;
    WrongKind(Kind(), "an array");
}
const std::vector<Json>& JsonValue::Arr() const {
    if (auto* a = std::get_if<std::vector<Json>>(&m_data)) return *a;
    WrongKind(Kind(), "an array");
}

// Climbs to the topmost container. The climb ends because Adopt copies rather than links whenever
// a link would close a loop.
const JsonValue* JsonValue::Root() const {
    const JsonValue* r = this;
    while (r->m_parent) r = r->m_parent;
    return r;
}

// Prepares a value for storing in this node and returns what to store. A container that already
// has a parent is cloned, which also covers the ancestors between this node and the root. The root
// has no parent, so it needs its own test: if R holds array A, A.Push(R) finds R equal to A's
// Root() and stores a snapshot of R. A free container is linked as it is, so its other holders
// keep seeing changes; scalars pass through shared.
Json JsonValue::Adopt(Json value) {
    if (!value) return MakeNull();
    if (value->IsContainer()) {
        if (value->m_parent || value.get() == Root()) value = value->Clone();
        value->m_parent = this;
    }
    return value;
}

// Makes a container free again, so that a later Adopt can take the node itself instead of a copy.
// Call it before the slot is erased or overwritten.
void JsonValue::Release(const Json& child) {
    if (child && child->m_parent == this) child->m_parent = nullptr;
}

// Returns the member's position, or -1 for a missing key and also for a node that is not an
// object, which is why Get and Has don't throw on other kinds.
std::ptrdiff_t JsonValue::Find(std::string_view key) const {
    const auto* o = std::get_if<ObjectData>(&m_data);
    if (!o) return -1;
    const auto& ms = o->members;
    if (ms.size() < kIndexFrom) {
        for (std::size_t i = 0; i < ms.size(); ++i)
            if (ms[i].first == key) return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
    // The index is built on the first lookup with 16 or more members. It is mutable, so even a
    // const lookup can write to the node.
    if (!o->index) {
        o->index = std::make_unique<Index>();
        o->index->reserve(ms.size() * 2);
        for (std::size_t i = 0; i < ms.size(); ++i) o->index->emplace(ms[i].first, i);
    }
    auto it = o->index->find(std::string(key));
    return it == o->index->end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
}

// Expects a key that is not present yet; Add and Set check that first. The index entry has to be
// made before the member is added, because the current size is the new member's position and the
// key is moved away on the next line.
void JsonValue::Append(std::string key, Json value) {
    auto& o = Obj();
    if (o.index) o.index->emplace(key, o.members.size());
    o.members.emplace_back(std::move(key), std::move(value));
}

// A null result means there is no such member; a member holding JSON null comes back as a node of
// kind Null.
Json JsonValue::Get(std::string_view key) const {
    auto i = Find(key);
    return i < 0 ? nullptr : Obj().members[static_cast<std::size_t>(i)].second;
}

bool JsonValue::Has(std::string_view key) const { return Find(key) >= 0; }

void JsonValue::Add(std::string key, JsonArg value) {
    // Called only for its kind check. This and the duplicate check come before Adopt, so a refused
    // Add leaves the caller's container without a parent link.
    Obj();
    if (Find(key) >= 0) throw JsonError("JSON object already has a member \"" + key + "\"");
    Append(std::move(key), Adopt(std::move(value).Take()));
}

void JsonValue::Set(std::string_view key, JsonArg value) {
    auto& o = Obj();
    // Setting a member to its own container, as in o.Set("a", o.Get("a")), stores a clone, since
    // the node already has a parent; the old node is then released below and becomes a root.
    Json v = Adopt(std::move(value).Take());
    auto i = Find(key);
    if (i < 0) {
        Append(std::string(key), std::move(v));
        return;
    }
    auto& slot = o.members[static_cast<std::size_t>(i)].second;
    if (slot != v) Release(slot);
    // Key and position stay as they were, so an existing index remains correct.
    slot = std::move(v);
}

bool JsonValue::Remove(std::string_view key) {
    auto& o = Obj();
    auto i = Find(key);
    if (i < 0) return false;
    Release(o.members[static_cast<std::size_t>(i)].second);
    o.members.erase(o.members.begin() + i);
    // Members behind the erased one move down by one, which makes their stored positions stale.
    // With 20 members and position 3 removed, old positions 4 to 19 become 3 to 18. The next
    // lookup rebuilds the index if the object is still large enough.
    o.index.reset();
    return true;
}

const std::vector<JsonMember>& JsonValue::Members() const { return Obj().members; }

void JsonValue::Push(JsonArg value) {
    auto& a = Arr();
    a.push_back(Adopt(std::move(value).Take()));
}

Json JsonValue::At(std::size_t index) const {
    const auto& a = Arr();
    if (index >= a.size())
        throw JsonError("JSON array index " + std::to_string(index) + " out of range (count " +
                        std::to_string(a.size()) + ")");
    return a[index];
}

void JsonValue::RemoveAt(std::size_t index) {
    auto& a = Arr();
    if (index >= a.size()) throw JsonError("JSON array index " + std::to_string(index) + " out of range");
    Release(a[index]);
    a.erase(a.begin() + static_cast<std::ptrdiff_t>(index));
}

const std::vector<Json>& JsonValue::Items() const { return Arr(); }

std::size_t JsonValue::Count() const {
    if (auto* o = std::get_if<ObjectData>(&m_data)) return o->members.size();
    if (auto* a = std::get_if<std::vector<Json>>(&m_data)) return a->size();
    return 0;
}

void JsonValue::Clear() {
    if (auto* o = std::get_if<ObjectData>(&m_data)) {
        // Releasing first turns containers held elsewhere into roots before the member list lets
        // go of them.
        for (auto& m : o->members) Release(m.second);
        o->members.clear();
        o->index.reset();
    } else if (auto* a = std::get_if<std::vector<Json>>(&m_data)) {
        for (auto& e : *a) Release(e);
        a->clear();
    } else {
        WrongKind(Kind(), "an object or array");
    }
}

const std::string& JsonValue::AsText() const {
    if (auto* s = std::get_if<std::string>(&m_data)) return *s;
    WrongKind(Kind(), "text");
}

// Reals convert only when nothing is lost: 3.0 gives 3, while 3.5 throws. NaN fails the
// whole-number test because it is unequal to itself, and infinities fail the range test.
int64_t JsonValue::AsInt() const {
    if (auto* i = std::get_if<int64_t>(&m_data)) return *i;
    if (auto* d = std::get_if<double>(&m_data)) {
        // 2^63 is exactly representable; anything from there up does not fit.
        if (std::trunc(*d) == *d && *d >= -9223372036854775808.0 && *d < 9223372036854775808.0)
            return static_cast<int64_t>(*d);
        throw JsonError("JSON real " + engine::ToText(*d) + " is not a whole number in range");
    }
    WrongKind(Kind(), "a number");
}

double JsonValue::AsReal() const {
    if (auto* d = std::get_if<double>(&m_data)) return *d;
    // Integers beyond 2^53 in magnitude may be rounded, as a double cannot hold all of them.
    if (auto* i = std::get_if<int64_t>(&m_data)) return static_cast<double>(*i);
    WrongKind(Kind(), "a number");
}

bool JsonValue::AsBool() const {
    if (auto* b = std::get_if<bool>(&m_data)) return *b;
    WrongKind(Kind(), "a boolean");
}

const Bytes& JsonValue::AsBytes() const {
    if (auto* b = std::get_if<Bytes>(&m_data)) return *b;
    WrongKind(Kind(), "bytes");
}

DateTime JsonValue::AsDate() const {
    if (auto* d = std::get_if<DateTime>(&m_data)) return *d;
    WrongKind(Kind(), "a date");
}

// Copies nested containers recursively and points them at their new parent, while scalar children
// are shared because they are immutable. The copy itself has no parent, so Adopt can link it
// directly. The key index is not copied; Find builds a new one when needed.
Json JsonValue::Clone() const {
    auto c = std::make_shared<JsonValue>();
    switch (Kind()) {
        case JsonKind::Object: {
            auto& o = c->m_data.emplace<ObjectData>();
            o.members.reserve(Obj().members.size());
            for (const auto& m : Obj().members) {
                Json v = m.second && m.second->IsContainer() ? m.second->Clone() : m.second;
                if (v && v->IsContainer()) v->m_parent = c.get();
                o.members.emplace_back(m.first, std::move(v));
            }
            break;
        }
        case JsonKind::Array: {
            auto& a = c->m_data.emplace<std::vector<Json>>();
            a.reserve(Arr().size());
            for (const auto& e : Arr()) {
                Json v = e && e->IsContainer() ? e->Clone() : e;
                if (v && v->IsContainer()) v->m_parent = c.get();
                a.push_back(std::move(v));
            }
            break;
        }
        case JsonKind::Null: break;
        case JsonKind::Text: c->m_data = std::get<std::string>(m_data); break;
        case JsonKind::Int: c->m_data = std::get<int64_t>(m_data); break;
        case JsonKind::Real: c->m_data = std::get<double>(m_data); break;
        case JsonKind::Bool: c->m_data = std::get<bool>(m_data); break;
        case JsonKind::Bytes: c->m_data = std::get<Bytes>(m_data); break;
        case JsonKind::Date: c->m_data = std::get<DateTime>(m_data); break;
    }
    return c;
}

bool JsonEquals(const Json& a, const Json& b) {
    if (a == b) return true;
    // Kinds must match exactly, so Int 1 and Real 1.0 differ. Two null pointers were already equal
    // above, but a null pointer does not equal a node of kind Null.
    if (!a || !b || a->Kind() != b->Kind()) return false;
    switch (a->Kind()) {
        case JsonKind::Null: return true;
        case JsonKind::Text: return a->AsText() == b->AsText();
        case JsonKind::Int: return a->AsInt() == b->AsInt();
        // NaN is unequal to itself in C++, so it is matched explicitly; otherwise separate nodes
        // holding NaN would make equal trees compare as different.
        case JsonKind::Real: {
            double x = a->AsReal(), y = b->AsReal();
            return x == y || (std::isnan(x) && std::isnan(y));
        }
        case JsonKind::Bool: return a->AsBool() == b->AsBool();
        case JsonKind::Bytes: return a->AsBytes() == b->AsBytes();
        case JsonKind::Date: return a->AsDate() == b->AsDate();
        case JsonKind::Object: {
            const auto& x = a->Members();
            const auto& y = b->Members();
            if (x.size() != y.size()) return false;
            for (std::size_t i = 0; i < x.size(); ++i)
                if (x[i].first != y[i].first || !JsonEquals(x[i].second, y[i].second)) return false;
            return true;
        }
        case JsonKind::Array: {
            const auto& x = a->Items();
            const auto& y = b->Items();
            if (x.size() != y.size()) return false;
            for (std::size_t i = 0; i < x.size(); ++i)
                if (!JsonEquals(x[i], y[i])) return false;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- writer

namespace {

void WriteString(std::string& out, std::string_view s) {
    // Text printed is always UTF-8, whatever the value was given.
    std::string clean;
    // The view is pointed at the repaired copy, so clean has to live as long as the loop below.
    if (!IsValidUtf8(s)) s = clean = SanitizeUtf8(s);
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void WriteReal(std::string& out, double d) {
    // JSON has no literal for NaN or infinity, so they are written as strings and parse back as
    // Text, not Real.
    if (std::isnan(d)) { out += "\"NaN\""; return; }
    if (std::isinf(d)) { out += d > 0 ? "\"Infinity\"" : "\"-Infinity\""; return; }
    char buf[64];
    // Without a precision, to_chars gives the shortest digits that read back to the same double,
    // independent of locale.
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    std::string_view t(buf, static_cast<std::size_t>(r.ptr - buf));
    out += t;
    // Keep reals recognisable as reals in the text ("2.0", not "2").
    if (t.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// ISO 8601 local time with the device's offset: 2024-03-01T12:30:00.25+09:00
void WriteDate(std::string& out, DateTime local) {
    using namespace std::chrono;
    // Rounding down instead of toward zero keeps the time of day non-negative for dates before
    // 1970 too.
    auto day = floor<days>(local);
    year_month_day ymd{day};
    auto tod = local - day;
    auto h = duration_cast<hours>(tod);
    auto m = duration_cast<minutes>(tod - h);
    auto s = duration_cast<seconds>(tod - h - m);
    auto frac = duration_cast<nanoseconds>(tod - h - m - s).count() / 100;  // 100 ns units
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(h.count()), static_cast<int>(m.count()), static_cast<int>(s.count()));
    out += '"';
    out += buf;
    // A quarter second is 2500000 units, printed as ".2500000" and trimmed to ".25". Requiring a
    // non-zero fraction guarantees a digit that stops the trimming before the point.
    if (frac > 0) {
        std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(frac));
        std::string f(buf);
        while (f.back() == '0') f.pop_back();
        out += f;
    }
    // The sign is written separately because dividing a negative offset would put a minus on both
    // parts: -210 minutes becomes "-03:30".
    auto off = Device::UtcOffset().count();
    std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", off < 0 ? '-' : '+', static_cast<long long>(std::abs(off) / 60),
                  static_cast<long long>(std::abs(off) % 60));
    out += buf;
    out += '"';
}

void Newline(std::string& out, bool indented, int depth) {
    if (!indented) return;
    out += '\n';
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// Appends one value and recurses for children at depth + 1; the closing bracket returns to depth.
// Bytes and dates come out as JSON strings, so parsing the result gives Text for them.
void Write(std::string& out, const JsonValue& v, bool indented, int depth) {
    switch (v.Kind()) {
        case JsonKind::Null: out += "null"; break;
        case JsonKind::Text: WriteString(out, v.AsText()); break;
        case JsonKind::Int: out += std::to_string(v.AsInt()); break;
        case JsonKind::Real: WriteReal(out, v.AsReal()); break;
        case JsonKind::Bool: out += v.AsBool() ? "true" : "false"; break;
        case JsonKind::Bytes: WriteString(out, Base64Encode(v.AsBytes())); break;
        case JsonKind::Date: WriteDate(out, v.AsDate()); break;
        case JsonKind::Object: {
            const auto& ms = v.Members();
            if (ms.empty()) { out += "{}"; break; }
            out += '{';
            for (std::size_t i = 0; i < ms.size(); ++i) {
                if (i) out += ',';
                Newline(out, indented, depth + 1);
                WriteString(out, ms[i].first);
                out += indented ? ": " : ":";
                if (ms[i].second) Write(out, *ms[i].second, indented, depth + 1);
                else out += "null";
            }
            Newline(out, indented, depth);
            out += '}';
            break;
        }
        case JsonKind::Array: {
            const auto& es = v.Items();
            if (es.empty()) { out += "[]"; break; }
            out += '[';
            for (std::size_t i = 0; i < es.size(); ++i) {
                if (i) out += ',';
                Newline(out, indented, depth + 1);
                if (es[i]) Write(out, *es[i], indented, depth + 1);
                else out += "null";
            }
            Newline(out, indented, depth);
            out += ']';
            break;
        }
    }
}

}  // namespace

std::string JsonValue::ToJson(bool indented) const {
    std::string out;
    Write(out, *this, indented, 0);
    return out;
}

// Unlike ToJson, top-level text has no quotes or escapes. The engine:: prefix is needed because
// this member hides the free functions of the same name.
std::string JsonValue::ToText() const {
    switch (Kind()) {
        case JsonKind::Null: return {};
        case JsonKind::Text: return AsText();
        case JsonKind::Int: return engine::ToText(AsInt());
        case JsonKind::Real: return engine::ToText(AsReal());
        case JsonKind::Bool: return engine::ToText(AsBool());
        case JsonKind::Date: return engine::ToText(AsDate());
        case JsonKind::Bytes: return Base64Encode(AsBytes());
        case JsonKind::Object:
        case JsonKind::Array: return ToJson(true);
    }
    return {};
}

// ---------------------------------------------------------------- parser

namespace {

// Builds our nodes from nlohmann's SAX events; nlohmann does the lexing.
class Builder {
public:
    using number_integer_t = int64_t;
    using number_unsigned_t = uint64_t;
    using number_float_t = double;
    using string_t = std::string;
    using binary_t = nlohmann::json::binary_t;

    // The names and signatures of these public methods are those nlohmann's SAX interface calls.
    // Returning false stops the parse.
    bool null() { return Put(MakeNull()); }
    bool boolean(bool b) { return Put(MakeValue(b)); }
    bool number_integer(int64_t v) { return Put(MakeValue(v)); }
    bool number_unsigned(uint64_t v) {
        // JsonArg casts integers to int64_t, which would turn larger values negative, so they are
        // stored as Real: 9223372036854775807 stays Int and 9223372036854775808 does not.
        if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return Put(MakeValue(static_cast<int64_t>(v)));
        return Put(MakeValue(static_cast<double>(v)));
    }
    bool number_float(double v, const std::string&) { return Put(MakeValue(v)); }
    bool string(std::string& s) { return Put(MakeValue(std::move(s))); }
    // Required by the interface; JSON text itself has no binary values.
    bool binary(binary_t& b) { return Put(MakeValue(Bytes(b.begin(), b.end()))); }
    bool start_object(std::size_t) { return Open(MakeObject()); }
    bool start_array(std::size_t) { return Open(MakeArray()); }
    bool key(std::string& k) {
        // Held until the value event that follows, where Put uses it.
        m_key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) {
        m_error = e.what();
        return false;
    }

    Json root;
    std::string m_error;

private:
    // Stores a finished scalar or a newly opened container in the innermost open container, or as
    // the root when none is open. Using Set for objects is what makes a repeated key overwrite the
    // earlier value in place.
    bool Put(Json v) {
        if (m_stack.empty()) {
            root = std::move(v);
            return true;
        }
        JsonValue& top = *m_stack.back();
        if (top.IsObject()) top.Set(m_key, std::move(v));
        else top.Push(std::move(v));
        return true;
    }
    bool Open(Json v) {
        // With the limit of 64, the 64th nested container still opens and the 65th is refused. The
        // message is set here because stopping this way brings no parse_error call.
        if (static_cast<int>(m_stack.size()) >= kJsonMaxDepth) {
            m_error = "JSON text nested deeper than " + std::to_string(kJsonMaxDepth);
            return false;
        }
        // The container is attached when it opens, not when it closes, because keys inside it will
        // overwrite m_key. It is new and has no parent, so Adopt links this very node and the
        // stack goes on filling the one in the tree.
        Put(v);
        m_stack.push_back(std::move(v));
        return true;
    }
    bool Close() {
        // Drops only the stack's reference; the parent or root keeps the node alive.
        m_stack.pop_back();
        return true;
    }

    std::vector<Json> m_stack;
    std::string m_key;
};

}  // namespace

Json ParseJson(std::string_view text) {
    Builder b;
    bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &b, nlohmann::json::input_format_t::json,
                                        /*strict=*/true, /*ignore_comments=*/true);
    if (!ok || !b.root) throw JsonError(b.m_error.empty() ? "malformed JSON text" : b.m_error);
    return b.root;
}

// ---------------------------------------------------------------- UTF-8

namespace {

// Length of the well-formed sequence starting at p[0] (n >= 1), or 0 with
// `bad` set to the length of its maximal subpart: the longest start of a
// well-formed sequence found there, or the one byte that can start none.
std::size_t Utf8Sequence(const uint8_t* p, std::size_t n, std::size_t& bad) {
    // Reads the first byte unconditionally, so callers must pass at least one byte.
    uint8_t c = p[0];
    if (c < 0x80) return 1;
    std::size_t len = 0;
    uint8_t lo = 0x80, hi = 0xBF;  // range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;        // no overlong forms
        else if (c == 0xED) hi = 0x9F;   // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        else if (c == 0xF4) hi = 0x8F;   // nothing past U+10FFFF
    } else {
        // Reached for stray continuation bytes (0x80 to 0xBF), for 0xC0 and 0xC1, which could only
        // start overlong forms, and for 0xF5 and up.
        bad = 1;
        return 0;
    }
    // k counts the bytes accepted so far. The narrowed range applies to the second byte only and
    // is widened again after it. For E2 82 41 the loop stops at k = 2, so E2 82 is one bad run and
    // 41 is read afresh as "A"; for ED A0 80 it stops at k = 1. Input that ends early is reported
    // the same way.
    std::size_t k = 1;
    for (; k < len && k < n; ++k) {
        if (p[k] < lo || p[k] > hi) break;
        lo = 0x80;
        hi = 0xBF;
    }
    if (k == len) return len;
    bad = k;
    return 0;
}

// Bytes from the start that are well-formed UTF-8.
std::size_t ValidPrefix(const uint8_t* p, std::size_t n) {
    std::size_t i = 0, bad = 0;
    while (i < n) {
        // ASCII bytes skip the call, as they are complete sequences by themselves.
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = Utf8Sequence(p + i, n - i, bad);
        if (len == 0) break;
        i += len;
    }
    return i;
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
    auto* p = reinterpret_cast<const uint8_t*>(s.data());
    return ValidPrefix(p, s.size()) == s.size();
}

std::string SanitizeUtf8(const uint8_t* p, std::size_t n) {
    // Well-formed text is copied once and returned; the slower loop starts at the first bad byte.
    std::size_t i = ValidPrefix(p, n);
    std::string out(reinterpret_cast<const char*>(p), i);
    if (i == n) return out;
    // Room for one lone bad byte, which grows from one byte to the three of U+FFFD. More
    // replacements simply let the string grow.
    out.reserve(n + 2);
    while (i < n) {
        std::size_t bad = 0;
        std::size_t len = Utf8Sequence(p + i, n - i, bad);
        if (len) {
            out.append(reinterpret_cast<const char*>(p + i), len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // bad is at least 1 whenever the length is 0, so the loop moves forward on each pass.
            i += bad;
        }
    }
    return out;
}

std::string SanitizeUtf8(std::string_view s) {
    return SanitizeUtf8(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

// ---------------------------------------------------------------- base64

namespace {
constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
int B64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Base64Encode(const Bytes& bytes) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Comparing i + 2 avoids subtracting from an unsigned size, which would wrap for fewer than
    // two bytes. The bytes 01 02 03 form 0x010203, split into 0, 16, 8, 3 and written as "AQID".
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kB64[v >> 18];
        out += kB64[(v >> 12) & 63];
        out += kB64[(v >> 6) & 63];
        out += kB64[v & 63];
    }
    // One or two bytes may be left over. They are padded with zero bits, so 01 gives "AQ==" and 01
    // 02 gives "AQI=".
    if (i + 1 == bytes.size()) {
        uint32_t v = uint32_t{bytes[i]} << 16;
        out += kB64[v >> 18];
        out += kB64[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        out += kB64[v >> 18];
        out += kB64[(v >> 12) & 63];
        out += kB64[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

Bytes Base64Decode(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s += c;
    // Checked after whitespace is dropped, so text wrapped over several lines is accepted. Empty
    // text passes and gives no bytes.
    if (s.size() % 4 != 0) throw JsonError("malformed base64 text");
    Bytes out;
    out.reserve(s.size() / 4 * 3);
    for (std::size_t i = 0; i < s.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = s[i + static_cast<std::size_t>(k)];
            // Padding is accepted only in the last two places of the final group. Once one '=' has
            // been seen, another character is refused, so "AQ=A" throws; an '=' elsewhere fails
            // because B64Value returns -1 for it.
            if (c == '=' && i + 4 == s.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else if (pad || (v[k] = B64Value(c)) < 0) {
                throw JsonError("malformed base64 text");
            }
        }
        uint32_t w = (static_cast<uint32_t>(v[0]) << 18) | (static_cast<uint32_t>(v[1]) << 12) |
                     (static_cast<uint32_t>(v[2]) << 6) | static_cast<uint32_t>(v[3]);
        out.push_back(static_cast<uint8_t>(w >> 16));
        // Each '=' stands for one byte less: "AQ==" gives w = 0x010000 with pad 2, so only 01 is
        // output.
        if (pad < 2) out.push_back(static_cast<uint8_t>(w >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(w));
    }
    return out;
}

}  // namespace engine
