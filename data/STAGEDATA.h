#pragma once
// One stage row, copied by value wherever it goes (the running stage is a copy).
#include <string>
#include <string_view>

#include "data/ZQEnum.h"

namespace ZQStruct {

struct STAGEDATA {
    int ID = 0;  // serial over all stage sheets in load order, from 1
    int Stage = 0;
    ZQEnum::STAGETYPE Type = ZQEnum::STAGETYPE::STAGE;  // the list a stage sits in is its kind
    std::string title;
    std::string subtitle;
    std::string filename;  // scene-art name, also the key of its background row
    std::string iconname;
    double HP = 0;
    double Damage = 0;
    float Cooltime = 0;
    int Gold = 0;
    int Exp = 0;
    int Cube = 0;
    std::string DropText;
    int DropGrade = 0;
    int DropGroup = 0;
    int DropType = 0;  // 0 weapon, 1 accessory
    int DropItem = 0;
    float DropRate = 0;
    std::string mob1, mob2, mob3;
    std::string mob1Skin, mob2Skin, mob3Skin;
    std::string mob1Hit, mob2Hit, mob3Hit;
    std::string mob1Die, mob2Die, mob3Die;
    float mob1size = 0, mob2size = 0, mob3size = 0;
    float avoidvalue = 0;
    int mobGroupcount = 0;
    int mobcount = 0;
    std::string boss;
    std::string bossSkin, bossHit, bossDie;
    float bosssize = 0;
    int bossgold = 0, bossexp = 0, bossqube = 0;
    double BossHP = 0, BossDamage = 0;
    float BossCooltime = 0;
    std::string BossAttackEffect, Missile;
    std::string BkEffect;
    int Reward1 = 0, Reward2 = 0, Icon = 0;
    int MintoGold = 0, MintoExp = 0;  // income per minute
    int FriendItem = 0;
    int MobGrid = 0;
    float MobSide = 0;
    ZQEnum::PROPERTYPE Property = ZQEnum::PROPERTYPE::WIND;
    std::string szIconTresure;
    std::string szIconGageBar;
    float Zoomsize = 0;
    ZQEnum::PROPERTYPE DontProperty = ZQEnum::PROPERTYPE::WIND;

    // The element word of "속성" and "금지속성"; NONE for any other text.
    static ZQEnum::PROPERTYPE ToProperty(std::string_view word);
};

}  // namespace ZQStruct
