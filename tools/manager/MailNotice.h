#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/ui/Controls.h"

// The operator tool's mail composer: a mail of up to three items to the
// loaded player, or to every player. It refuses, with a message and without
// sending, a mail that could not be claimed as written.
class MailNotice : public engine::Component {
    ENGINE_COMPONENT(MailNotice, engine::Component)
public:
    using Field = engine::Handle<engine::InputField>;
    Field m_Subject, m_Item1, m_Item1Count, m_Item2, m_Item2Count, m_Item3, m_Item3Count, m_Days;

    static constexpr const char* kSent = "전송 성공!";
    static constexpr const char* kBadDays = "보관 기간은 1 이상의 숫자로 입력하세요";
    static constexpr const char* kNoItem = "첫 번째 아이템을 입력하세요";
    static constexpr const char* kUnknownItem = "없는 아이템입니다: {0}";
    static constexpr const char* kBadCount = "아이템 수량은 0보다 큰 숫자로 입력하세요: {0}";

    void OnUserSend();
    void OnAllSend();
    void OnChangeUser();

    // The mail record as typed ("ReceiveId" when receiver is not null), or
    // nothing with the refusal's message in `refusal`.
    engine::Json MakeRecord(const int64_t* receiver, std::string& refusal) const;

    // The composer's object "MailNotice" under parent, with its fields and buttons.
    static MailNotice* Build(engine::GameObject& parent);

private:
    void Send(const std::string& dbfile, const int64_t* receiver);
};
