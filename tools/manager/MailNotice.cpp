/*
 * Turns the typed fields into a JSON mail record and sends it as an update to "Mail" for one
 * player or "AllMail" for everyone. Both send buttons go through Send, which has MakeRecord check
 * the input and shows the refusal instead of sending if it fails. Build creates the fields and
 * buttons and ties them to the members and methods here.
 */
#include "tools/manager/MailNotice.h"

#include <chrono>
#include <cmath>

#include "data/ZQArrayManager.h"
#include "engine/Device.h"
#include "engine/Format.h"
#include "engine/ui/Graphic.h"
#include "lib/ZQJSon.h"
#include "net/ZQSocketManager.h"
#include "tools/manager/ManagerTool.h"
#include "tools/manager/ToolLayout.h"
#include "ui/NoticeMessage.h"
#include "ui/ViewBuilder.h"

using engine::Json;

namespace {

// An unbound field reads as empty, just like one left blank.
std::string TextOf(const MailNotice::Field& f) {
    const engine::InputField* field = f.Get();
    return field ? field->text() : std::string();
}

bool IsItem(const std::string& id) {
    int32_t n = 0;
    if (!engine::ParseInt32(id, n) || n <= 0) return false;
    const auto* tables = ZQArrayManager::Instance();
    const ZQStruct::GITEMDATA* row = tables ? tables->GetItemData(n) : nullptr;
    // The ID is compared as well, so a row that doesn't carry the requested number is not
    // accepted. Without the tables every id is refused.
    return row && row->ID == n;
}

bool IsCount(const std::string& count) {
    double v = 0;
    // The finite check rules out infinity and NaN, which a parser may accept as numbers; a
    // fraction such as 0.5 passes.
    return engine::ParseDouble(count, v) && std::isfinite(v) && v > 0;
}

}  // namespace

// Stops at the first problem, in the order days, first item, then each slot's id and count. A null
// result means refused, and any half-built record is dropped.
Json MailNotice::MakeRecord(const int64_t* receiver, std::string& refusal) const {
    int32_t days = 0;
    if (!engine::ParseInt32(TextOf(m_Days), days) || days <= 0) {
        refusal = kBadDays;
        return nullptr;
    }
    const std::string item1 = TextOf(m_Item1);
    // Only the first item is required; slots 2 and 3 may stay blank.
    if (item1.empty()) {
        refusal = kNoItem;
        return nullptr;
    }
    Json record = engine::MakeObject();
    if (receiver) record->Add("ReceiveId", *receiver);
    record->Add("Subject", TextOf(m_Subject));
    const Field* items[3][2] = {{&m_Item1, &m_Item1Count}, {&m_Item2, &m_Item2Count}, {&m_Item3, &m_Item3Count}};
    for (int i = 0; i < 3; ++i) {
        const std::string id = TextOf(*items[i][0]);
        // A blank id skips the slot, whatever its count says, and later slots keep their numbers:
        // items in slots 1 and 3 give "Item1" and "Item3" with no "Item2".
        if (id.empty()) continue;
        const std::string count = TextOf(*items[i][1]);
        if (!IsItem(id)) {
            refusal = engine::Format(kUnknownItem, id);
            return nullptr;
        }
        if (!IsCount(count)) {
            refusal = engine::Format(kBadCount, id);
            return nullptr;
        }
        const std::string n = std::to_string(i + 1);
        // Id and count go in as the typed text, not as the numbers parsed for checking.
        record->Add("Item" + n, id);
        record->Add("Item" + n + "Count", count);
    }
    // Counts whole 24-hour days from the present moment: 7 days gives the local time 168 hours
    // from now.
    record->Add("DeleteDay", engine::Device::LocalNow() + std::chrono::duration_cast<engine::Ticks>(
                                                              std::chrono::hours(24) * static_cast<int64_t>(days)));
    return record;
}

void MailNotice::Send(const std::string& dbfile, const int64_t* receiver) {
    std::string refusal;
    Json record = MakeRecord(receiver, refusal);
    if (!record) {
        NoticeMessage::Show(refusal);
        return;
    }
    auto* sock = ZQSocketManager::Instance();
    if (!sock) return;
    // The success message waits for the reply and appears only when its "Result" is "ok"; any
    // other reply shows nothing here.
    sock->UpdateDBData(dbfile, nullptr, record, [](const Json& reply) {
        if (ZQJSon::GetString(reply, "Result") == "ok") NoticeMessage::Show(kSent);
    });
}

void MailNotice::OnUserSend() {
    // the loaded player; before any is loaded, the operator's own account
    const int64_t receiver = ZQSocketManager::GetIDX();
    // The number is read while Send runs and is not needed by the reply callback, so a pointer to
    // a local is enough.
    Send("Mail", &receiver);
}

// A null receiver leaves "ReceiveId" out of the record.
void MailNotice::OnAllSend() { Send("AllMail", nullptr); }

void MailNotice::OnChangeUser() {
    if (auto* tool = ManagerTool::Instance()) tool->OnSearchUser();
}

MailNotice* MailNotice::Build(engine::GameObject& parent) {
    engine::GameObject* root = engine::CreateUIObject("MailNotice", &parent);
    ViewBuilder<MailNotice> v(*root);
    // Taking a pointer to member lets one helper create and bind all eight fields. The input field
    // is added before Bind, and its label is made last and becomes the text it edits.
    auto field = [&](const char* name, Field MailNotice::*bind, float x, float y, float w) {
        auto n = v.Node(name, w, 80).With(toollayout::At(x, y, w, 80));
        n.Add<engine::Image>();
        auto* f = n.Add<engine::InputField>();
        n.Bind(bind);
        f->textComponent(n.Label("Text").Get<ZQText>());
    };
    field("Subject", &MailNotice::m_Subject, 0, 0, 500);
    field("Item1", &MailNotice::m_Item1, 0, 90, 300);
    field("Item1Count", &MailNotice::m_Item1Count, 320, 90, 200);
    field("Item2", &MailNotice::m_Item2, 0, 180, 300);
    field("Item2Count", &MailNotice::m_Item2Count, 320, 180, 200);
    field("Item3", &MailNotice::m_Item3, 0, 270, 300);
    field("Item3Count", &MailNotice::m_Item3Count, 320, 270, 200);
    field("Days", &MailNotice::m_Days, 540, 0, 200);
    // Click takes the method's name as text, so renaming a handler means changing it here and in
    // ENGINE_METHODS below; the compiler won't catch a mismatch in this string.
    v.Button("UserSendBtn", "보내기").Click("OnUserSend").With(toollayout::At(0, 370, 200, 100));
    v.Button("AllSendBtn", "전체 보내기").Click("OnAllSend").With(toollayout::At(220, 370, 200, 100));
    v.Button("ChangeUserBtn", "받는 유저").Click("OnChangeUser").With(toollayout::At(440, 370, 200, 100));
    return &v.window();
}

ENGINE_METHODS(MailNotice, ENGINE_METHOD(MailNotice, OnUserSend), ENGINE_METHOD(MailNotice, OnAllSend),
               ENGINE_METHOD(MailNotice, OnChangeUser))
