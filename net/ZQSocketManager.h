#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"
#include "ui/ZQManager.h"

class ZQSocket;

// The server request layer: one operation per request of the game, and the
// handlers of the server's pushes (named after them).
class ZQSocketManager : public ZQManager<ZQSocketManager> {
    ENGINE_COMPONENT(ZQSocketManager, ZQManager<ZQSocketManager>)
public:
    std::vector<std::string> IPlist;
    // The transport, set on the scene object.
    engine::Handle<ZQSocket> m_kSock;
    int m_Port = 0;
    bool m_bReceiveCheck = false;

    void Awake() override;

    // ---- set-up ----
    void CreateSocket(const std::vector<std::string>& List, int port);
    void Close();
    void Send(const engine::Json& JData, RECEIVEFUCION rec);
    // A request still waits to leave the device.
    bool IsSending() const;
    // A save made now would go out (or wait for the greeting) with every
    // record that is due, a broken-off save's included.
    bool CanSave() const;

    // ---- requests of the game ----
    bool UpdateCSV(RECEIVEFUCION fuc, const std::string& fucname = "");
    void Login(const std::string& szLoginType, const std::string& szID, const std::string& szUserName,
               RECEIVEFUCION fuc);
    void GetTopRanking(RECEIVEFUCION fuc);
    void GetPlayerData(RECEIVEFUCION fuc);
    void UpdatePlayerData(const std::vector<std::pair<std::string, std::string>>& Playerdata);
    // `lost` runs instead of `fuc` when the connection breaks the save off
    // before the server answered (its records are marked again by then).
    void SaveGameData(RECEIVEFUCION fuc = nullptr, CallBackFunction lost = nullptr);
    void SendDlg(const std::string& szfilename, const std::string& Jstring, RECEIVEFUCION fuc,
                 const std::string& fucname = "");
    void UpdateDBData(const std::string& DBFile, const engine::Json& Query, const engine::Json& UpdateData,
                      RECEIVEFUCION fuc = nullptr);
    void UpdateUser(const std::string& szColumn, int Value, CallBackFunction Func = nullptr);
    void UpdateUser(const std::string& szColumn, const std::string& szValues, CallBackFunction Func = nullptr);
    void UpdateUser(const std::string& szColumn, double Value, CallBackFunction Func = nullptr);
    void UpdateDailyData();
    void UpdateActiveSkill(RECEIVEFUCION fuc = nullptr);
    void SendMail(const std::string& Subject, int item1, int item1cnt, int delCount, CallBackFunction Func = nullptr);
    void SendMail(const std::string& Subject, int goldkey, int item1, int item1cnt, int item2, int item2cnt, int item3,
                  int item3cnt, int item4, int item4cnt, int delCount, CallBackFunction Func = nullptr);
    // Mailid: the mail's "_id" as the mailbox row holds it. Func gets whether
    // the server took the claim ("ok": the mail was still unclaimed).
    void UseMail(const engine::Json& Mailid, CallBackFunctionRet Func = nullptr);
    void MakeDayGem(int GemCnt, CallBackFunction Func = nullptr);
    void ChangeLogin(const std::string& szID, const std::string& szType, CallBackFunctionRet Func = nullptr);
    void FindDBData(const std::string& DBFile, const std::string& select, const engine::Json& Query,
                    RECEIVEFUCIONRETSULT fuc = nullptr);
    void CheckName(const std::string& szname, CallBackFunctionRet func);
    void CheckMail(CallBackFunctionRet func);
    void ListDBData(const std::string& DBFile, const engine::Json& Query, RECEIVEFUCIONRETSULTARRAY fuc,
                    const std::string& select, int start, int limit);

    // ---- requests of server features the game does not use ----
    void UpdateUserByUserID(int UserID, const std::string& szColumn, const std::string& szValues,
                            CallBackFunction Func = nullptr);
    void GetChattingList(RECEIVEFUCION fuc);
    void SendChatting(const std::string& szChatt);
    void SendChatting(int userid, const std::string& szChatt);
    void CloseChatt();
    void SendShoot(int Shooter, int Hitter, int nSelectWeapon);
    void SendShootPOS(int Shooter, engine::Vector3 vPos, int nSelectWeapon);
    void SendWorldClose();
    void SendRemoveOwner(int nAiNumber);
    void SendAskOwner(int nAiNumber);
    void SendEmoticon(int nType);
    void SendUrl(const std::string& url);
    void SendAskChatt(int CType, int TargetId, const std::string& szname);
    void SendResultChatt(bool bflag, int CType, int TargetId);
    bool RewardQuest(int nSelect);
    bool UpdateQuest(int nSelect, int Count1, int Count2);
    void SendAddLike(int UserID, const std::vector<int>& kList, RECEIVEFUCION fuc);

    // ---- pushes ("Msg") ----
    void TodayFunction(const engine::Json& jData);
    void ChattingMsg(const engine::Json& jData);
    void SecretChatt(const engine::Json& jData);
    void RefuseChatt(const engine::Json& jData);
    void RejectUser(const engine::Json& jData);
    void BlockUser(const engine::Json& jData);
    void ExitGame(const engine::Json& jData);
    void ShootFunc(const engine::Json& jData);
    void AddUser(const engine::Json& jData);

    using PushHandler = void (ZQSocketManager::*)(const engine::Json&);
    // Exactly the pushes the game handles.
    static const std::vector<std::pair<std::string, PushHandler>>& PushHandlers();
    // Runs the handler of that name; false when there is none.
    bool DispatchPush(const std::string& name, const engine::Json& document);

    // The mail chain of the twelve-parameter SendMail.
    engine::Routine ISendMail(std::string Subject, int goldkey, std::vector<std::pair<int, int>> items, int delCount,
                              CallBackFunction Func);

    // "IDX": the hero's account number, 0 before the login.
    static int64_t GetIDX();

    // No save goes out on this transport any more: the server lost the
    // player's account (its re-login came back as another or a new one).
    bool m_bSaveStopped = false;

private:
    // The last login the server took, sent again first on every later
    // connection: a restarted server knows nobody on a new connection.
    struct KeptLogin {
        std::string type, id, name;
    };
    std::optional<KeptLogin> m_kLogin;
    void OnGreeted();
    void TakeRelogin(const engine::Json& reply);
    void SendMailTo(const std::string& Subject, int item, int count, int delCount, CallBackFunction Func);
};
