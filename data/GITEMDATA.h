#pragma once
// One row of the item sheet: every owned or tracked thing of the game.
#include <memory>
#include <string>
#include <string_view>

#include "data/SHOPDATA.h"
#include "data/SKILLDATA.h"

namespace ZQStruct {

// Kind words of GITEMDATA::type that the rules test.
namespace ItemKind {
inline constexpr std::string_view Weapon = "무기";
inline constexpr std::string_view Accessory = "엑세사리";
inline constexpr std::string_view Relic = "유물";
inline constexpr std::string_view Skill = "스킬";
inline constexpr std::string_view Friend = "동료";
inline constexpr std::string_view FriendPower = "동료파워";
inline constexpr std::string_view Grade = "승급";
inline constexpr std::string_view GradePower = "승급능력";
inline constexpr std::string_view FriendJob = "전직";
inline constexpr std::string_view ElementDamage = "속성데미지";
inline constexpr std::string_view Enforce = "강화";
inline constexpr std::string_view Stats = "스탯";
inline constexpr std::string_view Adventure = "모험";
inline constexpr std::string_view Goods = "상품";
inline constexpr std::string_view Coin = "Coin";
inline constexpr std::string_view Quest = "Quest";
inline constexpr std::string_view DayQuest = "DayQuest";
inline constexpr std::string_view LoofQuest = "LoofQuest";
inline constexpr std::string_view TutoQuest = "TutoQuest";
inline constexpr std::string_view Rate = "Rate";
}  // namespace ItemKind

class GITEMDATA {
public:
    int nKey = 0;  // the row's key in the sheet
    int ID = 0;
    std::string szname;
    std::string type;  // kind word
    std::string sziconname;
    std::string szbkimage;
    std::string szGroup;  // rarity word or number
    std::string m_szTitle;
    std::string szInfo;
    std::string szInfo2;
    int level = 0;  // no column fills it
    int Grade = 0;
    double EquipPower = 0;
    double HoldPower1 = 0;
    double HoldPower2 = 0;
    double HoldPower3 = 0;
    int MaxLevel = 0;
    std::string szPower;
    std::shared_ptr<const SKILLDATA> SkillData;  // the skill row of the same id, if any
    std::shared_ptr<const SHOPDATA> ShopData;    // the shop row of the same id, if any
    int FirstUse = 0;
    int FirstLevel = 0;
    int Count = 0;
    int CoinType = 0;
    double Price = 0;
    int Group = 0;  // rarity from szGroup
    int DataType = 0;
    int Rate = 0;  // index of the value curve
    double Maxvalue = 0;
    std::string m_szParticle;
    float m_fHeight = 0;
    int Value = 0;
    int Value2 = 0;
    std::string szFormat;

    bool IsKind(std::string_view kind) const { return type == kind; }
};

}  // namespace ZQStruct
