/*
 * Turns text, times, colours, folder names and engine object trees into values that callers can
 * use directly, mostly answering bad input with a neutral result (0, empty text, null) instead of
 * an error. The exceptions are Random with reversed bounds and DirectoryFuction with an unreadable
 * folder, which throw. Everything is static, and two pieces of process-wide state are shared: the
 * random generator, which RandomInit must seed before the first draw if a sequence is to be
 * repeatable, and g_Localize, through which the duration texts pass on their way to
 * engine::Format. MakeDir, DeleteFile and DelDir resolve their folder through InDataFolder, while
 * the tree helpers mostly recurse over children().
 */
#include "lib/ZQLib.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "lib/SNailData.h"
#include "lib/ZQCloseEvent.h"
#include "lib/ZQWhole.h"

// ---- conversions: every absent, empty or malformed text becomes 0 ----

int32_t ZQLib::ConvertInt(const std::string* text) {
    if (text == nullptr || text->empty() || *text == "NaN") return 0;
    int32_t v = 0;
    // The parser's verdict decides, not v, so whatever a failed parse leaves in v never reaches
    // the caller.
    return engine::ParseInt32(*text, v) ? v : 0;
}

int64_t ZQLib::ConvertLong(const std::string* text) {
    if (text == nullptr || text->empty()) return 0;
    int64_t v = 0;
    return engine::ParseInt64(*text, v) ? v : 0;
}

float ZQLib::ConvertFloat(const std::string* text) {
    // The exact text "NaN" is caught before parsing so that not-a-number cannot spread through
    // later float arithmetic.
    if (text == nullptr || text->empty() || *text == "NaN") return 0.0f;
    float v = 0;
    return engine::ParseFloat(*text, v) ? v : 0.0f;
}

double ZQLib::ConvertDouble(const std::string* text) {
    if (text == nullptr || text->empty()) return 0.0;
    double v = 0;
    return engine::ParseDouble(*text, v) ? v : 0.0;
}

namespace {

// A fixed ASCII set (space, and tab through carriage return), so the result does not depend on the
// C locale as std::isspace would.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// [ws][sign]digits with "," groups[.digits][ws], as a decimal number parses.
bool ParseDecimal(std::string_view s, ZQDecimal& out) {
    while (!s.empty() && IsNumberSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsNumberSpace(s.back())) s.remove_suffix(1);
    // Collects the number in the form std::from_chars accepts, which allows a leading minus but
    // neither a plus nor group commas: " +1,234.50 " becomes "1234.50".
    std::string canon;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') canon.push_back('-');
        ++i;
    }
    bool anyDigit = false;
    // A comma counts only after a first digit, and group sizes are not checked: "1,2,3" reads as
    // 123, while ",5" stops here at once and is rejected below.
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || (s[i] == ',' && anyDigit))) {
        if (s[i] != ',') {
            canon.push_back(s[i]);
            anyDigit = true;
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        canon.push_back('.');
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            canon.push_back(s[i++]);
            anyDigit = true;
        }
    }
    // Needs a digit on at least one side of the point, so "5." and ".5" pass but "." fails. Any
    // rest, such as an exponent or a second sign, leaves i short of the end and rejects the whole
    // text.
    if (!anyDigit || i != s.size()) return false;
    ZQDecimal v = 0;
    auto [ptr, ec] = std::from_chars(canon.data(), canon.data() + canon.size(), v, std::chars_format::fixed);
    if (ec != std::errc() || ptr != canon.data() + canon.size()) return false;
    // Equals 2^96 - 1, the largest magnitude of a decimal with a 96-bit integer part. The bound
    // applies to both signs, and out stays untouched when it is exceeded.
    constexpr ZQDecimal kMaxDecimal = 79228162514264337593543950335.0L;
    if (std::fabs(v) > kMaxDecimal) return false;
    out = v;
    return true;
}

}  // namespace

ZQDecimal ZQLib::Convertdecimal(const std::string* text) {
    if (text == nullptr || text->empty()) return 0;
    ZQDecimal v = 0;
    return ParseDecimal(*text, v) ? v : 0;
}

uint64_t ZQLib::ConvertUlong(const std::string* text) {
    if (text == nullptr || text->empty()) return 0;
    uint64_t v = 0;
    return engine::ParseUInt64(*text, v) ? v : 0;
}

std::vector<int32_t> ZQLib::ConvertIntArry(const std::string* text) {
    std::vector<int32_t> out;
    if (text == nullptr) return out;
    // A malformed piece still adds a 0, so the pieces after it keep their index: "1,x,3" gives 1,
    // 0, 3.
    for (const std::string& piece : engine::Split(*text, ",")) out.push_back(ConvertInt(piece));
    return out;
}

int32_t ZQLib::ConvertIntbyJson(const engine::Json& value) {
    if (!value) return 0;
    return ConvertInt(value->ToText());
}

bool ZQLib::IsDigit(const std::string* text) {
    if (text == nullptr) return false;
    int32_t v = 0;
    // The same parse as ConvertInt uses, with the value thrown away. It lets a caller tell a real
    // "0" from the 0 that ConvertInt gives for malformed text.
    return engine::ParseInt32(*text, v);
}

bool ZQLib::IsString(const std::string* text) { return text != nullptr && !text->empty(); }

bool ZQLib::IsJSonData(const engine::Json& value) {
    // The order matters: the pointer is tested before it is dereferenced.
    return value && !value->IsNull() && !value->ToText().empty();
}

bool ZQLib::IsEqual(const std::string* a, const std::string* b) {
    // With at least one null, the pointers are equal only if both are null; this also keeps the
    // dereference below away from null.
    if (a == nullptr || b == nullptr) return a == b;
    return engine::EqualsIgnoreCase(*a, *b);
}

// ---- text edits ----

std::optional<std::string> ZQLib::ChangeString(const std::string& text, const std::string& searched,
                                               const std::string& replacement) {
    // An empty searched text matches at the very end, so the replacement is then appended.
    const std::size_t at = text.rfind(searched);
    if (at == std::string::npos) return std::nullopt;
    std::string out = text;
    out.replace(at, searched.size(), replacement);
    return out;
}

std::string ZQLib::ConvertString(const std::string& text, const std::string& searched,
                                 const std::string& replacement) {
    // The test for an empty searched text also keeps the loop finite: an empty match would be
    // found at the same position on every pass.
    if (text.find('@') == std::string::npos || searched.empty()) return text;
    // From the last occurrence to the first: each replacement lands behind
    // the part still to be searched, so inserted text is never searched again.
    std::string out = text;
    // Exclusive end of the part still to be searched. A match has to finish at or before it, hence
    // the start limit end - searched.size() below. Replacing "@" by "@@" in "a@a@" edits position
    // 3, then position 1, and gives "a@@a@@".
    std::size_t end = out.size();
    for (;;) {
        // Keeps the unsigned subtraction on the next line from wrapping around.
        if (end < searched.size()) break;
        const std::size_t at = out.rfind(searched, end - searched.size());
        if (at == std::string::npos) break;
        out.replace(at, searched.size(), replacement);
        if (at < searched.size()) break;
        end = at;
    }
    return out;
}

std::string ZQLib::DelExtString(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot == 0) return path;
    return path.substr(0, dot);
}

std::string ZQLib::DelPathString(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return path;
    // A path that ends in "/" gives an empty text.
    return path.substr(slash + 1);
}

std::string ZQLib::pathForDocumentsPath() {
    // generic_string writes "/" as the separator on every platform, which the search below relies
    // on.
    const std::string path = engine::DataFolder::Root().generic_string();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

// ---- amounts ----

std::string ZQLib::GetValueMoney(int n) {
    switch (n) {
        case 0: return "";
        case 1: return "K";
        case 2: return "M";
        case 3: return "B";
        case 4: return "T";
        case 5: return "Q";
        default: return "MAX";
    }
}

std::string ZQLib::ConvertMoney(const std::string& text) {
    // From here on the length stands for the size of the number, so the text should be plain
    // digits without sign, commas or point.
    if (text.size() <= 3) return text;
    // Compared as a real, so that a text too long for 64 bits is "MAX" too.
    if (ConvertDouble(text) >= 99999999999999.0) return "MAX";
    const std::size_t len = text.size();
    // The digits before the point, 1 to 3 of them. For "123456" the head is 5 % 3 + 1 = 3 and the
    // group count 5 / 3 = 1, giving "123.45K"; further digits are cut, not rounded.
    const std::size_t head = (len - 1) % 3 + 1;
    return text.substr(0, head) + "." + text.substr(head, 2) + GetValueMoney(static_cast<int>((len - 1) / 3));
}

// ---- colours ----

engine::Color ZQLib::ConvertColor(uint8_t value) {
    // Red and blue have 8 levels, green has 4. Levels 1 to 7 map to 0.25 up to 1.0 in steps of
    // 0.125, with 0 kept as true black; green runs from 0 to 0.75. For 0x4A the levels are 2, 1,
    // 2, giving 0.375, 0.25, 0.375.
    const int r = (value >> 5) & 0x7;
    const int g = (value >> 3) & 0x3;
    const int b = value & 0x7;
    engine::Color c;
    c.r = r == 0 ? 0.0f : static_cast<float>(r * 32 + 32) / 256.0f;
    c.g = static_cast<float>(g * 64) / 256.0f;
    c.b = b == 0 ? 0.0f : static_cast<float>(b * 32 + 32) / 256.0f;
    c.a = 1.0f;
    return c;
}

uint8_t ZQLib::ConvertColorNumber(const engine::Color& colour) {
    // Each channel kept inside its bits, so that a component above 1 cannot
    // spill into its neighbour.
    auto channel = [](float v, int levels, int maxValue) {
        // Undoes the extra step that ConvertColor adds to red and blue: 0.375 gives 96, then 96 *
        // 8 / 256 = 3, less 1 is level 2. A component of 0 comes out as -1, which the clamp lifts
        // to 0.
        const int scaled = ZQWhole::ToInt(v * 256.0f) * levels / 256 - 1;
        return std::clamp(scaled, 0, maxValue);
    };
    const int b = channel(colour.b, 8, 7);
    const int g = channel(colour.g, 4, 3);
    const int r = channel(colour.r, 8, 7);
    return static_cast<uint8_t>(b | (g << 3) | (r << 5));
}

bool ZQLib::CompareColor(const engine::Color& a, const engine::Color& b, float delta) {
    // Alpha takes no part. The distance is the straight line in colour space, so black and white
    // lie about 1.73 apart, and a distance of exactly delta still matches.
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return std::sqrt(dr * dr + dg * dg + db * db) <= delta;
}

// ---- time and date texts ----

std::function<std::string(const std::string&)> ZQLib::g_Localize;

namespace {

std::string Localized(const std::string& source) {
    // Calling an empty std::function throws, so an uninstalled hook has to be tested for first.
    return ZQLib::g_Localize ? ZQLib::g_Localize(source) : source;
}

// The localised pattern filled with the values; a translation that is not a
// valid pattern falls back to the source text.
std::string FormatLocalized(const std::string& source, const std::vector<engine::FormatArg>& args) {
    const std::string pattern = Localized(source);
    try {
        return engine::Format(pattern, args);
    } catch (const engine::FormatError& e) {
        engine::Log::Warning(std::string("bad translated time pattern: ") + e.what());
        // An error thrown here is no longer caught, so every source pattern passed in must itself
        // be valid for its arguments.
        return engine::Format(source, args);
    }
}

// The whole part of the seconds, cut toward zero, kept inside 64 bits.
int64_t WholeSeconds(double seconds) {
    // NaN would pass through std::clamp unchanged and has no integer value, so it is settled
    // first. The limit of 9.0e18 lies just below 2^63, about 9.22e18.
    if (std::isnan(seconds)) return 0;
    constexpr double kLimit = 9.0e18;
    return ZQWhole::ToLong(std::clamp(seconds, -kLimit, kLimit));
}

}  // namespace

std::string ZQLib::GetTimeString(double seconds) {
    // Written as a negated test so that NaN, for which every comparison is false, also gives the
    // empty text.
    if (!(seconds > 0)) return "";
    const int64_t s = WholeSeconds(seconds);
    // The bounds are strict and compare the uncut seconds, so exactly 86400 still takes the hour
    // form and reads "24:00:00".
    if (seconds > 86400) {
        const int64_t days = s / 86400;
        // The hours are what remains after whole days: 90000 seconds are 25 hours, less 1 * 24, so
        // one day and one hour.
        return FormatLocalized("{0}일{1}시", {days, s / 3600 - days * 24});
    }
    if (seconds > 3600) {
        const int64_t hours = s / 3600;
        // Minutes and seconds are remainders in the same way: 3725 seconds give "1:02:05".
        return FormatLocalized("{0}:{1:00}:{2:00}", {hours, s / 60 - hours * 60, s % 60});
    }
    if (seconds > 60) return FormatLocalized("{0:00}:{1:00}", {s / 60, s % 60});
    return FormatLocalized("00:{0:00}", {s});
}

std::string ZQLib::GetStringDateBefore(engine::DateTime date) {
    // A date already past gives a negative count and so an empty text. The count then goes through
    // float, which holds every whole second only up to 16777216, about 194 days; farther dates are
    // rounded to coarser steps.
    const auto left = std::chrono::duration<double>(date - engine::Device::LocalNow()).count();
    return GetTimeString(static_cast<float>(left));
}

std::string ZQLib::GetStringDate(engine::DateTime date) { return engine::FormatDate(date, "yyyy/MM/dd"); }

std::string ZQLib::GetTodayStringbyDay() {
    // The clock is read once, so all parts belong to the same moment even around midnight. The
    // pattern bypasses g_Localize, which keeps the text the same in every language.
    const engine::DateParts d = engine::SplitDate(engine::Device::LocalNow());
    return engine::Format("{0}_{1}_{2}", d.year, d.month, d.day);
}

std::string ZQLib::GetTodayString() {
    const engine::DateParts d = engine::SplitDate(engine::Device::LocalNow());
    return engine::Format("{0}_{1}_{2}_{3}_{4}_{5}", d.year, d.month, d.day, d.hour, d.minute, d.second);
}

std::string ZQLib::GetDateStringbyTime(double seconds) {
    const int64_t s = WholeSeconds(seconds);
    // Hours are not wrapped at 24: 90061 seconds give "25:01:01", where GetDateString shows one
    // day and 01:01:01.
    return FormatLocalized("{0:00}:{1:00}:{2:00}", {s / 3600, (s / 60) % 60, s % 60});
}

std::string ZQLib::GetDateString(double seconds) {
    const int64_t s = WholeSeconds(seconds);
    return FormatLocalized("{0}일 {1:00}:{2:00}:{3:00}", {s / 86400, (s / 3600) % 24, (s / 60) % 60, s % 60});
}

// ---- random ----

namespace {
std::optional<std::mt19937>& GeneratorSlot() {
    // Created on first use, so it does not depend on the initialisation order of other statics.
    // Empty means not seeded yet: Generator fills it then, and RandomInit overwrites it at any
    // time. No lock guards it, so draws from several threads need ordering by the callers.
    static std::optional<std::mt19937> generator;
    return generator;
}
}  // namespace

std::mt19937& ZQLib::Generator() {
    auto& slot = GeneratorSlot();
    if (!slot) {
        // Platform-seeded: different on every start.
        std::random_device device;
        std::seed_seq seq{device(), device(), device(), device()};
        slot.emplace(seq);
    }
    return *slot;
}

// Starts the sequence anew, so the same seed repeats the same draws. A negative seed wraps to
// unsigned: -1 becomes 4294967295.
void ZQLib::RandomInit(int32_t seed) { GeneratorSlot().emplace(static_cast<uint32_t>(seed)); }

int32_t ZQLib::Random(int32_t min, int32_t max) {
    if (min > max) throw std::invalid_argument("ZQLib::Random: min is greater than max");
    // An empty range would break the distribution's rule that the lower bound not exceed the
    // upper. Nothing is drawn here, so the generator does not advance.
    if (min == max) return min;
    // The distribution includes both ends, so 1 is taken off to leave max out: Random(0, 3) gives
    // 0, 1 or 2. How engine output maps to a value is up to the standard library, so one seed may
    // give other numbers with another library.
    std::uniform_int_distribution<int64_t> dist(min, static_cast<int64_t>(max) - 1);
    return static_cast<int32_t>(dist(Generator()));
}

// ---- folders ----

void ZQLib::DirectoryFuction(const std::string& folder, const FileFuction& callback) {
    // The folder is used as given, not placed under the data folder. Entries come in no particular
    // order.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::error_code ec;
        // If the type of an entry cannot be read, is_directory returns false and the entry is
        // passed to the callback like a file.
        if (entry.is_directory(ec)) continue;
        if (callback) callback(entry.path().string(), entry.path().filename().string());
    }
}

namespace {

// A folder named by the game, inside the private data folder. Absolute paths
// and ".." are kept inside it too.
std::filesystem::path InDataFolder(const std::string& folder) {
    // relative_path drops the root and lexically_normal resolves inner "..", so only leading ".."
    // parts are left to strip: "/save/../../x" becomes "../x", then "x". An empty name or ".."
    // alone yields the data folder itself, so DelDir with such a name removes every file in it.
    std::filesystem::path rel = std::filesystem::path(folder).relative_path().lexically_normal();
    std::filesystem::path clean;
    for (const auto& part : rel)
        if (part != ".." && part != ".") clean /= part;
    return engine::DataFolder::Root() / clean;
}

}  // namespace

void ZQLib::MakeDir(const std::string& folder) {
    std::error_code ec;
    const auto path = InDataFolder(folder);
    if (std::filesystem::is_directory(path, ec)) return;
    // Creates missing parents as well, and resets ec, so an error from the test above is not
    // logged when the creation succeeds.
    std::filesystem::create_directories(path, ec);
    if (ec) engine::Log::Warning("MakeDir " + path.string() + ": " + ec.message());
}

void ZQLib::DeleteFile(const std::string& folder, const std::string& text) {
    std::error_code ec;
    const auto path = InDataFolder(folder);
    std::filesystem::directory_iterator it(path, ec), end;
    if (ec) {
        engine::Log::Warning("DeleteFile " + path.string() + ": " + ec.message());
        return;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        if (it->is_directory(ec)) continue;
        // A plain, case-sensitive substring test; an empty text matches the first file met. Since
        // directory order is unspecified, the text should be distinctive enough to fit one file.
        if (it->path().filename().string().find(text) == std::string::npos) continue;
        std::filesystem::remove(it->path(), ec);
        if (ec) engine::Log::Warning("DeleteFile " + it->path().string() + ": " + ec.message());
        // Ends after the first match even if its removal failed; no second candidate is tried.
        return;
    }
}

void ZQLib::DelDir(const std::string& folder) {
    std::error_code ec;
    const auto path = InDataFolder(folder);
    // Paths are gathered first and removed afterwards, because it is unspecified whether a running
    // directory iteration notices files deleted meanwhile.
    std::vector<std::filesystem::path> files;
    std::filesystem::recursive_directory_iterator it(path, ec), end;
    if (ec) {
        engine::Log::Warning("DelDir " + path.string() + ": " + ec.message());
        return;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        if (!it->is_directory(ec)) files.push_back(it->path());
    }
    for (const auto& f : files) {
        // One failed removal is logged and the remaining files are still tried.
        std::filesystem::remove(f, ec);
        if (ec) engine::Log::Warning("DelDir " + f.string() + ": " + ec.message());
    }
}

// ---- the object tree ----

using engine::GameObject;

GameObject* ZQLib::FindChild(GameObject* parent, const std::string& name) {
    if (parent == nullptr || name.empty()) return nullptr;
    // The search starts with the parent itself, so the parent is returned when its own name
    // matches.
    return Search(parent, name);
}

GameObject* ZQLib::Search(GameObject* root, const std::string& name) {
    // A destroyed object hides its whole subtree. Inactive objects are still searched.
    if (root == nullptr || root->IsDestroyed()) return nullptr;
    if (engine::EqualsIgnoreCase(root->name(), name)) return root;
    for (const auto& child : root->children())
        if (GameObject* hit = Search(child.get(), name)) return hit;
    return nullptr;
}

GameObject* ZQLib::SearchObject(GameObject* root, GameObject* object) {
    if (root == nullptr || object == nullptr || root->IsDestroyed()) return nullptr;
    // The wanted object is only compared by address, never dereferenced. One that lies below a
    // destroyed ancestor is not found.
    if (root == object) return root;
    for (const auto& child : root->children())
        if (GameObject* hit = SearchObject(child.get(), object)) return hit;
    return nullptr;
}

GameObject* ZQLib::FindChildbyObject(GameObject* parent, GameObject* object) { return SearchObject(parent, object); }

GameObject* ZQLib::SearchParent(GameObject* object, const std::string& name) {
    for (GameObject* g = object; g != nullptr; g = g->parent())
        if (g->name() == name) return g;
    return nullptr;
}

std::string ZQLib::GetObjectPath(GameObject* object) {
    if (object == nullptr) return "";
    std::string path = object->name();
    // Each ancestor is put in front while climbing, so the root ends up first.
    for (GameObject* g = object->parent(); g != nullptr; g = g->parent()) path = g->name() + "/" + path;
    return path;
}

void ZQLib::SetObjectTag(GameObject* object, const std::string& tag) {
    if (object == nullptr) return;
    object->tag(tag);
    for (const auto& child : object->children()) SetObjectTag(child.get(), tag);
}

void ZQLib::SetColorChild(GameObject* object, const engine::Color& colour) {
    if (object == nullptr) return;
    // An object without a renderer is passed over, but its children are still visited.
    if (auto* r = object->GetComponent<engine::Renderer>()) {
        engine::Material* m = r->material();
        m->color(colour);
        m->SetColor("_TintColor", colour);
    }
    for (const auto& child : object->children()) SetColorChild(child.get(), colour);
}

void ZQLib::SetObjectLayer(GameObject* object, int layer) {
    if (object == nullptr) return;
    object->layer(layer);
    for (const auto& child : object->children()) SetObjectLayer(child.get(), layer);
}

void ZQLib::SetParent(GameObject* child, GameObject* parent) {
    if (child == nullptr || parent == nullptr) return;
    child->SetParent(parent, true);
    // Written after the move, because local values are relative to the new parent. Unlike
    // AddChild, this leaves the local scale unwritten.
    child->transform().localPosition(engine::Vector3::zero());
    child->transform().localRotation(engine::Quaternion::identity());
    SetObjectLayer(child, parent->layer());
}

void ZQLib::ClearAllChild(GameObject* parent) {
    if (parent == nullptr) return;
    // Pointers are copied first, so that the loop does not rely on the child list staying
    // unchanged while Destroy runs.
    std::vector<GameObject*> children;
    for (const auto& child : parent->children()) children.push_back(child.get());
    for (GameObject* child : children) engine::Destroy(child);
}

GameObject* ZQLib::AddChild(GameObject* parent, const GameObject* templ) {
    if (templ == nullptr) return nullptr;
    GameObject* clone = engine::Instantiate(*templ, parent);
    // Without a parent the clone keeps the transform and layer that Instantiate gave it.
    if (clone != nullptr && parent != nullptr) {
        auto& t = clone->transform();
        t.localPosition(engine::Vector3::zero());
        t.localRotation(engine::Quaternion::identity());
        t.localScale(engine::Vector3::one());
        clone->layer(parent->layer());
    }
    return clone;
}

void ZQLib::SubAddChildList(std::vector<GameObject*>& list, GameObject* object) {
    if (object == nullptr) return;
    // The list is appended to, not cleared, and takes inactive and destroyed objects too; callers
    // filter as FindObject does.
    list.push_back(object);
    for (const auto& child : object->children()) SubAddChildList(list, child.get());
}

engine::Vector3 ZQLib::GetPostion(GameObject* parent, const std::string& name) {
    GameObject* found = FindChild(parent, name);
    // Zero is also a valid position, so callers that must know whether the object exists should
    // use FindChild.
    return found != nullptr ? found->transform().position() : engine::Vector3::zero();
}

GameObject* ZQLib::FindObject(const std::string& tag, engine::Vector3 point) {
    if (tag.empty()) return nullptr;
    std::vector<GameObject*> all;
    // Every call walks all objects under all roots before filtering, so the cost grows with the
    // whole scene, not with the number of tagged objects.
    for (GameObject* root : engine::Runtime::Roots()) SubAddChildList(all, root);
    GameObject* found = nullptr;
    // Zero doubles as the mark for no candidate yet, which lets the first match in whatever its
    // distance.
    float best = 0;
    for (GameObject* g : all) {
        if (g->IsDestroyed() || !g->activeInHierarchy() || g->tag() != tag) continue;
        const float dist = engine::Vector3::Distance(point, g->transform().position());
        // A later object at an equal distance wins, and one found at distance
        // 0 is replaced by any later one.
        if (best == 0 || dist <= best) {
            best = dist;
            found = g;
        }
    }
    return found;
}

void ZQLib::TimerFuc(float seconds, CallBackFunction callback) {
    auto* holder = engine::GameObject::Create("TimerFuc");
    holder->AddComponent<ZQCloseEvent>()->CloseEvent = std::move(callback);
    // The delayed destruction is the timer itself. The holder is not handed back, so the caller
    // gets no means to cancel it.
    engine::Destroy(holder, seconds);
}

std::vector<engine::Vector2> ZQLib::MakeSnailData(int n) {
    SNailData data;
    data.MakeSnailData(n);
    // A member of a local object is not moved implicitly on return, so without std::move the list
    // would be copied.
    return std::move(data.m_kList);
}
