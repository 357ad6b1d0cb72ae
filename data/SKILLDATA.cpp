/*
 * Turns the words of the skill sheet into numbers and enum values, with one static function for
 * each kind of value. Each function compares the word with a short list and ends in a default, so
 * an empty or misspelled cell yields an ordinary value and no error. The functions share no state
 * and can be called in any order.
 */
#include "data/SKILLDATA.h"

namespace ZQStruct {

using namespace ZQEnum;

int SKILLDATA::ToTriggerType(std::string_view word) {
    if (word == "한개발동") return 1;
    if (word == "몹마다발동") return 2;
    if (word == "임의발동") return 3;
    return 0;
}

int SKILLDATA::ToLearnType(std::string_view word) {
    if (word == "상급") return 1;
    if (word == "각성") return 2;
    return 0;  // "일반" and anything else
}

// An unknown word gives none, not the run that a fresh SKILLDATA holds, so a converted cell and an
// untouched field differ.
AnimState SKILLDATA::ToAniState(std::string_view word) {
    if (word == "skill01") return AnimState::skill01;
    if (word == "skill02") return AnimState::skill02;
    if (word == "skill03") return AnimState::skill03;
    if (word == "skill04") return AnimState::skill04;
    if (word == "skill05") return AnimState::skill05;
    if (word == "attack01") return AnimState::attack01;
    if (word == "attack02") return AnimState::attack02;
    return AnimState::none;
}

SKILLPOSTION SKILLDATA::ToSPostion(std::string_view word) {
    if (word == "하늘") return SKILLPOSTION::SKY;
    if (word == "주인공") return SKILLPOSTION::HERO;
    return SKILLPOSTION::MOB;
}

// Takes the same element words as ToProperty, but the fallbacks differ: an unknown word gives
// COIN::EXP here and PROPERTYPE::WIND there.
COIN SKILLDATA::ToSkillCoin(std::string_view word) {
    if (word == "바람") return COIN::WIND;
    if (word == "물") return COIN::WATER;
    if (word == "땅") return COIN::LAND;
    if (word == "불") return COIN::FIRE;
    return COIN::EXP;
}

PROPERTYPE SKILLDATA::ToProperty(std::string_view word) {
    if (word == "물") return PROPERTYPE::WATER;
    if (word == "땅") return PROPERTYPE::LAND;
    if (word == "불") return PROPERTYPE::FIRE;
    return PROPERTYPE::WIND;  // "바람" and anything else
}

SKILLPOWER SKILLDATA::ToSkillType(std::string_view word) {
    if (word == "공격력 증가") return SKILLPOWER::ADDAMAGE;
    if (word == "마나회복") return SKILLPOWER::MANA;
    if (word == "체력회복") return SKILLPOWER::HP;
    if (word == "이동속도") return SKILLPOWER::SPEED;
    if (word == "공격속도") return SKILLPOWER::ATTACKSPEED;
    // the rage and wait-cut skills share the avoid slot
    if (word == "회피" || word == "분노" || word == "대기시간줄임") return SKILLPOWER::AVOID;
    return SKILLPOWER::DAMAGE;
}

}  // namespace ZQStruct
