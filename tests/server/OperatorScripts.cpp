// The operators' side of the loopback server: the user search, the block
// value and the audit of every operator write. Who is an operator is the
// server's own setting (Options::operators), checked on every script.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string_view>

#include "tests/server/ServerImpl.h"

namespace zqserver {

using engine::Json;
using engine::MakeArray;
using engine::MakeObject;

namespace {

constexpr int64_t kSearchLimit = 30;
// A pattern longer than any name is no search.
constexpr std::size_t kMaxPattern = 256;

// The UTF-8 characters of a text; a byte that starts none counts alone.
std::vector<std::string_view> Characters(std::string_view s) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        if (i + n > s.size()) n = 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

struct Token {
    enum Kind { Char, One, Any } kind;
    std::string_view text;
};

// "%" any run, "_" any one character, "\" makes the next character literal;
// false for a pattern that ends in a lone "\".
bool Tokens(std::string_view pattern, std::vector<Token>& out) {
    auto chars = Characters(pattern);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == "\\") {
            if (++i == chars.size()) return false;
            out.push_back({Token::Char, chars[i]});
        } else if (chars[i] == "%") {
            out.push_back({Token::Any, {}});
        } else if (chars[i] == "_") {
            out.push_back({Token::One, {}});
        } else {
            out.push_back({Token::Char, chars[i]});
        }
    }
    return true;
}

// Greedy matching with one backtrack point: linear in practice, never
// worse than name length times pattern length.
bool Like(std::string_view name, const std::vector<Token>& p) {
    auto s = Characters(name);
    std::size_t i = 0, j = 0, star = std::string::npos, mark = 0;
    while (i < s.size()) {
        if (j < p.size() && (p[j].kind == Token::One || (p[j].kind == Token::Char && p[j].text == s[i]))) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j].kind == Token::Any) {
            star = j++;
            mark = i;
        } else if (star != std::string::npos) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j].kind == Token::Any) ++j;
    return j == p.size();
}

}  // namespace

bool TestServer::Impl::BlockValue(const Json& data) {
    Json v = data->Get("BlockUser");
    if (!v) return true;
    double n = -1;
    if (v->IsNumber()) n = v->AsReal();
    else if (v->IsText() && (v->AsText() == "0" || v->AsText() == "1")) n = v->AsText() == "1";
    if (n != 0 && n != 1) return false;
    data->Set("BlockUser", static_cast<int64_t>(n));
    return true;
}

void TestServer::Impl::Audit(const Session& s, const std::string& what) {
    pendingAudit.push_back("operator " + s.loginId + ": " + what);
}

Json TestServer::Impl::UserSearch(Session& s, const Json& doc) {
    if (!s.oper) return Refuse("a user search from a session that is no operator's");
    Json query = doc->Get("query");
    Json name = query && query->IsObject() ? query->Get("Name") : nullptr;
    Json like = name && name->IsObject() ? name->Get("like") : nullptr;
    if (!like || !like->IsText() || query->Count() != 1 || name->Count() != 1)
        return Refuse("a user search that is not {\"Name\": {\"like\": TEXT}}");
    if (like->AsText().size() > kMaxPattern) return Refuse("a user search pattern over 256 bytes");
    std::vector<Token> pattern;
    if (!Tokens(like->AsText(), pattern)) return Refuse("a user search pattern ending in a lone \"\\\"");
    Json limit = doc->Get("Limit");
    int64_t count = limit && limit->IsInt() ? std::clamp<int64_t>(limit->AsInt(), 0, kSearchLimit) : kSearchLimit;

    Json list = MakeArray();
    for (auto& a : store->Accounts()) {
        if (static_cast<int64_t>(list->Count()) >= count) break;
        Json n = a.row->Get("Name");
        if (!n || !n->IsText() || !Like(n->AsText(), pattern)) continue;
        // the whole record as the login carries it, with the block value
        Json row = a.row->Clone();
        Json inven = MakeArray();
        std::map<int64_t, Json> records = store->Inventory(a.idx);
        const int64_t last = records.empty() ? -1 : records.rbegin()->first;
        for (int64_t slot = 0; slot <= last; ++slot) {
            auto it = records.find(slot);
            inven->Push(it == records.end() ? MakeObject() : it->second);
        }
        row->Set("Inven", inven);
        if (!row->Has("BlockUser")) row->Add("BlockUser", 0);
        list->Push(row);
    }
    Audit(s, "searched \"" + like->AsText() + "\": " + std::to_string(list->Count()) + " found");
    Json r = MakeObject();
    r->Add("Result", "ok");
    r->Add("List", list);
    return r;
}

std::vector<std::string> TestServer::AuditLog() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->audit;
}

}  // namespace zqserver
