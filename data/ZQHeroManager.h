#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "lib/ZQCallbacks.h"
#include "ui/ZQManager.h"

// The player profile taken from the login reply: account, attendance,
// promotion grade, equipment and loadouts, and the stat sums built on them.
class ZQHeroManager : public ZQManager<ZQHeroManager> {
    ENGINE_COMPONENT(ZQHeroManager, ZQManager<ZQHeroManager>)
public:
    // Set once a user record has been loaded; never cleared.
    bool m_bLoaded = false;
    // The login reply said this is the account's first login; never cleared.
    bool m_bFirstGame = false;
    float m_fCooltime = 0.5f;
    // The account number ("_id" of the user record); every request carries it.
    int ID = 0;
    // The newest broadcast mail already taken.
    int AllMailID = 0;
    // The saved auto-skill mode.
    bool m_bAutoPlay = false;
    // The selected skill loadout, 0 to 4.
    int SelectSkill = 0;
    int ActiveSkillCount = 0;
    float ManaRate = 0;
    // Attendance day counter.
    int DayCount = 0;
    // The attendance cycle: 0 not yet reached, 1 claimable, 2 claimed.
    std::vector<int> DailyReward;
    // The nickname of the user record.
    std::string m_szName;
    // The selected promotion-option set (option Group 1 to 3).
    int m_SelectGradePower = 0;
    // Figures of companions 107..110 beside the hero, set in the scene.
    std::array<engine::Handle<engine::GameObject>, 4> m_gFriends;

    int GetIDX() const { return ID; }

    // ---- login intake ----
    // Refused logins ("system", "vision", "fail", "block") quit; otherwise
    // loads the profile and runs func at the end.
    void TakeData(const engine::Json& jData, CallBackFunction Func = nullptr);
    void UpdateGameSystem(const engine::Json& jData);
    void UpdateUserData(const engine::Json& jData);
    // Runs when the server-kept settings have arrived after login.
    void OnPlayerPrefs();
    // A refused login reply (no "Result", or "system", "vision", "fail",
    // "block") is shown and quit on; false for any other reply.
    static bool RefuseLogin(const engine::Json& jData);
    // What closing the message of a refused login does: each quits.
    static void _SystemFunc();
    static void UpdatePage();
    static void _closeClient();

    // The daily reset (the server's day change).
    void TodayFunction();

    // ---- grade and equipment ----
    int Grade() const { return _Grade; }
    void Grade(int g);
    int SelectWeapon() const { return _selectweapon; }
    void SelectWeapon(int i);
    int SelectAccess() const { return _selectaccess; }
    void SelectAccess(int i);

    int StageNumber() const;
    bool IsActiveSkill(int nItem) const;
    void SetFriend(int ss);

    // ---- stat sums ----
    double GetEnforce(int val) const;
    double GetStats(int val) const;
    double GetWeaponAttack() const;
    double GetWeaponCriAttack() const;
    double GetWeaponAddGold() const;
    double GetAcceryHP() const;
    double GetAcceryMana() const;
    double GetAcceryHPExp() const;
    double GetReliceAddValue(int val) const;
    float GetOptionPower(int power) const;

    // ---- income multipliers ----
    // Gold by the hero's gold bonus, gold ad buff and booster.
    double GetGold(double gold) const;
    // Experience by the hero's experience bonus, experience ad buff and booster.
    double GetExp(double exp) const;
    double GetCube(double cube) const;
    float GetDropRate(float ff) const;

private:
    // grades count from 1, also before any login
    int _Grade = 1;
    int _selectweapon = 0;
    int _selectaccess = 0;
};
