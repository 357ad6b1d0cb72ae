#pragma once
// Requests as the game writes them, for raw clients of the loopback server.
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/Json.h"
#include "tests/server/TestServer.h"
#include "tests/support/RawClient.h"

namespace zqtest::loopback {

inline engine::Json Doc(std::initializer_list<std::pair<const char*, engine::JsonArg>> members) {
    engine::Json d = engine::MakeObject();
    for (const auto& [k, v] : members) d->Add(k, v);
    return d;
}

inline std::string ResultOf(const engine::Json& reply) {
    engine::Json r = reply ? reply->Get("Result") : nullptr;
    return r && r->IsText() ? r->AsText() : std::string(reply ? "<no Result>" : "<no reply>");
}

inline engine::Json LoginOf(const std::string& id) {
    return Doc({{"File", "./file/login"}, {"Type", "Guest"}, {"ID", id}, {"Name", "Tester"}, {"Version", 10000}});
}

// The account number of the login, 0 when refused.
inline int64_t LogIn(RawClient& c, const std::string& id) {
    engine::Json reply = c.Ask(LoginOf(id));
    engine::Json user = reply ? reply->Get("UserData") : nullptr;
    engine::Json idx = user ? user->Get("_id") : nullptr;
    return idx && idx->IsInt() ? idx->AsInt() : 0;
}

// A save of one record; `count` is any value ("NCount" as it goes out).
inline engine::Json SaveOf(int64_t idx, int64_t slot, engine::JsonArg count) {
    engine::Json doc = Doc({{"File", "./file/UpdateGameData"}, {"IDX", idx}});
    engine::Json list = engine::MakeArray();
    list->Push(Doc({{"Slot", slot}, {"Item", slot + 1}, {"NCount", std::move(count)}, {"NUsed", 0}, {"NLevel", 0}}));
    doc->Add("inven", list);
    return doc;
}

inline engine::Json SettingsOf(int64_t idx, const std::string& key, const std::string& value) {
    engine::Json doc = Doc({{"File", "./file/UpdatePlayerData"}, {"IDX", idx}});
    engine::Json list = engine::MakeArray();
    list->Push(Doc({{"key", key}, {"value", value}}));
    doc->Add("PData", list);
    return doc;
}

// The stored "NCount" of a slot; -1 when there is no record.
inline double Stored(const zqserver::TestServer& server, int64_t idx, int64_t slot) {
    const engine::Json inven = server.Inventory(idx);
    for (const auto& rec : inven->Items())
        if (rec->Get("Slot") && rec->Get("Slot")->AsInt() == slot) return rec->Get("NCount")->AsReal();
    return -1;
}

}  // namespace zqtest::loopback

namespace zqtest {
// Under the sanitizers the descriptor and memory tests measure the sanitizers:
// the undefined-behaviour checker needs a free descriptor to read an object's
// type, and the address checker holds freed memory in its quarantine.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif
}  // namespace zqtest
