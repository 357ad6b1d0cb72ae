#pragma once
// One row of the skill sheet, keyed by the skill's item id.
#include <string>
#include <string_view>

#include "data/ZQEnum.h"

namespace ZQStruct {

class SKILLDATA {
public:
    int ID = 0;
    std::string szProperty;  // element word
    float Range = 0;
    std::string szSkillType;  // effect word
    int Buff = 0;
    std::string SpecialEffect;
    float camerashake = 0;
    float lifetime = 0;  // seconds the effect lasts
    float cooltime = 0;  // cooldown seconds
    int needattack = 0;  // hero attacks needed instead of a cooldown
    int mana = 0;
    int Rush = 0;
    int Count = 0;
    int TriggerType = 0;
    std::string Effect;
    std::string Effect2;
    std::string Effect3;
    std::string EffectSound;
    std::string Help;
    float StartEffectTime = 0;
    float EndTime = 0;
    float ShootSpeed = 0;
    float TargetPosX = 0;
    float TargetPosY = 0;
    bool bDetectClose = false;
    int NeedItem = 0;
    int NeedItemCount = 0;
    int NeedItem2 = 0;
    int NeedItemCount2 = 0;
    bool CenterRun = false;
    float WaitTime = 0;
    int LearnType = 0;
    int MobCount = 0;
    int AttackCount = 0;
    int AttackCount2 = 0;
    int Stack = 0;
    bool IsMobTarget = false;
    ZQEnum::AnimState AniState = ZQEnum::AnimState::run;
    ZQEnum::SKILLPOSTION SPostion = ZQEnum::SKILLPOSTION::MOB;
    ZQEnum::COIN SkillCoin = ZQEnum::COIN::EXP;
    ZQEnum::PROPERTYPE Property = ZQEnum::PROPERTYPE::WIND;
    ZQEnum::SKILLPOWER SkillType = ZQEnum::SKILLPOWER::DAMAGE;

    // Sheet words to values. The words are compared exactly, on trimmed cells.
    static int ToTriggerType(std::string_view word);  // "발동타입"
    static int ToLearnType(std::string_view word);    // "배우기등급"
    static ZQEnum::AnimState ToAniState(std::string_view word);
    static ZQEnum::SKILLPOSTION ToSPostion(std::string_view word);
    static ZQEnum::COIN ToSkillCoin(std::string_view word);  // "속성"
    static ZQEnum::PROPERTYPE ToProperty(std::string_view word);  // "속성"
    static ZQEnum::SKILLPOWER ToSkillType(std::string_view word);  // "타입"
};

}  // namespace ZQStruct
