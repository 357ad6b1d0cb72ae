/*
 * Turns the loaded CSV sheets into typed lookup tables once and then answers questions about
 * items, skills, stages, curves and upgrade costs from them. InitData runs the builders in
 * dependency order: item records come first, shop and skill rows are hung onto them, and stage
 * rows resolve their drop items and monster looks while being read. A missing sheet is logged and
 * leaves its table empty, so lookups answer absent rows with a neutral value such as zero, a blank
 * copy or null. The draw methods combine these tables with random numbers and return records held
 * by ZQInvenManager, or null without it.
 */
#include "data/ZQArrayManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/Device.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "lib/ZQLib.h"
#include "lib/ZQMergeData.h"
#include "lib/ZQWhole.h"

ENGINE_NO_METHODS(ZQArrayManager)

using ZQStruct::GITEMDATA;
using ZQStruct::SHOPDATA;
using ZQStruct::SKILLDATA;
using ZQStruct::SLOTITEM;
using ZQStruct::STAGEDATA;
using ZQStruct::ValueRate;
using Sheet = ZQTableManager::ZQLoadCSV;

namespace {

// These names are the keys handed to the table store and also appear in the log, so they must
// match the loaded sheet names exactly.
constexpr const char* kItemSheet = "Tarnwick - Item";
constexpr const char* kShopSheet = "Tarnwick - 상점";
constexpr const char* kSkillSheet = "Tarnwick - 스킬";
constexpr const char* kMobSheet = "Tarnwick - Mob";
constexpr const char* kFriendSheet = "Tarnwick - Friend";
// The eight stage sheets in ZQEnum::STAGETYPE order.
constexpr const char* kStageSheets[ZQEnum::kStageTypeCount] = {
    "Tarnwick - Stage", "Tarnwick - BossStage", "Tarnwick - 모험",        "Tarnwick - 승급",
    "Tarnwick - 수련동굴", kFriendSheet,       "Tarnwick - 폐쇄된대광산", "Tarnwick - 시공의균열",
};
// Position plus one is the rarity group of item records and stage drops, so "레어" is 3. GetGroup
// and Convertstring both loop over exactly seven words; a longer list needs both loops widened
// too.
constexpr const char* kRarityWords[] = {"일반", "고급", "레어", "영웅", "전설", "신화", "불멸"};

// Reports a dropped row and lets the caller go on with the next one, so a bad row costs only
// itself and not its sheet.
void LogSkip(std::string_view sheet, int key, std::string_view why) {
    engine::Log::Warning("ZQArrayManager: " + std::string(sheet) + " row " + std::to_string(key) +
                         " skipped: " + std::string(why));
}

// The sheet from the store; nothing (logged) when the store or sheet is missing.
std::shared_ptr<Sheet> GetSheet(std::string_view name) {
    // The result shares ownership of the sheet, which keeps its rows valid while a builder loops
    // over them. Callers return early on null and leave their table as it was.
    ZQTableManager* store = ZQTableManager::Instance();
    std::shared_ptr<Sheet> sheet = store ? store->GetTable(name) : nullptr;
    if (!sheet) engine::Log::Warning("ZQArrayManager: no sheet " + std::string(name));
    return sheet;
}

// The sign is tested before the cast because a negative int would turn into a huge unsigned
// number. For an empty table no index passes.
bool InRange(int v, std::size_t size) { return v >= 0 && static_cast<std::size_t>(v) < size; }

// A real cut toward zero into an int, saturating instead of overflowing.
int CutToInt(float f) {
    if (!(f == f)) return 0;  // NaN
    // 2147483520 is the largest float below 2^31; the next float up no longer fits an int.
    // Converting a float outside the int range is undefined behaviour, so both ends are answered
    // directly. A value such as 12.9 passes both tests and is cut to 12.
    if (f >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return ZQWhole::ToInt(f);
}

}  // namespace

// ---------------------------------------------------------------- build ----

void ZQArrayManager::InitData() {
    // The flag is set before the builders run and makes a second call do nothing. That matters
    // because several builders, such as InitExp and InitSkillAddSlot, append without clearing and
    // would double their rows. It also means the sheets must be in the store before the first
    // call, since a missing one is not tried again.
    if (m_Initflag) return;
    m_Initflag = true;
    // The order matters: skill and shop rows link into the item records, the
    // stages look up drop items and mob looks, the skill cards find items by title.
    InitGItem();
    InitMobFile();
    InitSTAGEDATA();
    InitExp();
    InitRate();
    InitSkillInfo();
    InitEnforce();
    InitStats();
    InitSkillAddSlot();
    InitRateTable();
    InitEnforceTable();
    InitSkillCardInfo();
    InitStageImageTable();
    InitAddOptionTable();
    InitEnforceStoneTable();
    InitCriRateTable();
    InitCriRate2Table();
    InitDamagePwrTable();
}

// Accepts a rarity word or a number: "영웅" gives 4, and a cell holding "4" goes through the number
// conversion instead. The word has to fill the whole cell, unlike in Convertstring, which searches
// inside a longer text.
int ZQArrayManager::GetGroup(std::string_view text) {
    for (int i = 0; i < 7; ++i)
        if (text == kRarityWords[i]) return i + 1;
    return ZQLib::ConvertInt(std::string(text));
}

// Fills a table indexed by item id, so that Item can answer with a plain index. Slot 0 stays null
// because a row with id 0 is passed over. Named records also enter the type lists and the name
// index; unnamed ones are reached by id or through the kind lists built afterwards.
void ZQArrayManager::InitGItem() {
    if (auto sheet = GetSheet(kItemSheet)) {
        m_kGItemdata.assign(kItemCount, nullptr);
        for (const auto& row : sheet->m_mkData) {
            const int key = row.first;
            const int id = sheet->GetInt(key, "ID");
            if (id == 0) continue;
            if (id < 1 || id >= kItemCount) {
                LogSkip(kItemSheet, key, "id " + std::to_string(id) + " outside 1..2047");
                continue;
            }
            auto d = std::make_shared<GITEMDATA>();
            const Sheet& s = *sheet;
            d->nKey = key;
            d->ID = id;
            d->szname = s.GetString(key, "name");
            d->type = s.GetString(key, "type");
            d->sziconname = s.GetString(key, "iconname");
            d->szbkimage = s.GetString(key, "backImage");
            d->szGroup = s.GetString(key, "group");
            d->m_szTitle = s.GetString(key, "title");
            d->szInfo = s.GetString(key, "info");
            d->szInfo2 = s.GetString(key, "info2");
            d->Grade = s.GetInt(key, "Grade");
            d->EquipPower = s.GetDouble(key, "장착효과");
            d->HoldPower1 = s.GetDouble(key, "보유효과1");
            d->HoldPower2 = s.GetDouble(key, "보유효과2");
            d->HoldPower3 = s.GetDouble(key, "보유효과3");
            d->MaxLevel = s.GetInt(key, "최대레벨");
            d->szPower = s.GetString(key, "유물능력치");
            d->FirstUse = s.GetInt(key, "초기지급");
            d->FirstLevel = s.GetInt(key, "초기레벨");
            d->Count = s.GetInt(key, "Count");
            d->CoinType = s.GetInt(key, "CoinType");
            d->Price = s.GetInt(key, "Price");  // whole numbers only
            d->Group = GetGroup(d->szGroup);
            d->DataType = s.GetInt(key, "자료표현");
            d->Rate = s.GetInt(key, "비율");
            d->Maxvalue = s.GetDouble(key, "최대값");
            d->m_szParticle = s.GetString(key, "파티클이름");
            d->m_fHeight = s.GetFloat(key, "높이값");
            d->Value = s.GetInt(key, "Value");
            d->Value2 = s.GetInt(key, "Value2");
            d->szFormat = s.GetString(key, "포멧");
            // A later row with the same id replaces the record here, while the name index below
            // keeps the id that first claimed a name.
            m_kGItemdata[static_cast<std::size_t>(id)] = d;
            if (!d->szname.empty()) {
                m_kItemType[d->type].push_back(id);
                m_kItemIndex.emplace(engine::ToUpperInvariant(d->szname), id);  // the first name wins
            }
        }
    }
    // the draws walk every record of a kind in id order, named or not
    m_kKindById.clear();
    // Walking the finished table instead of the sheet gives ascending ids and lists each id once.
    // GetSkillGacha and GetReliceGacha count records along these lists, so a repeated id would
    // shift their odds.
    for (std::size_t id = 1; id < m_kGItemdata.size(); ++id)
        if (const auto& d = m_kGItemdata[id]) m_kKindById[d->type].push_back(static_cast<int>(id));
    // Shop rows attach to the records built above, so this call has to stay behind the loop that
    // creates them.
    InitShopInfo();
}

// The map and the item record of the same id share one SHOPDATA object, so both paths see the same
// values. A shop id without an item record is still kept and can be read through GetShopInfo.
void ZQArrayManager::InitShopInfo() {
    m_kShopInfo.clear();
    auto sheet = GetSheet(kShopSheet);
    if (!sheet) return;
    for (const auto& row : sheet->m_mkData) {
        const int key = row.first;
        const Sheet& s = *sheet;
        const int id = s.GetInt(key, "ID");
        if (id == 0) continue;
        auto d = std::make_shared<SHOPDATA>();
        d->ID = id;
        d->BuyLimit = static_cast<ZQEnum::BUYLIMIT>(s.GetInt(key, "BuyLimit"));
        d->DayMail = s.GetInt(key, "DayMail");
        d->LifeTime = s.GetInt(key, "지속기간");
        d->Item1 = s.GetInt(key, "Item1");
        d->Item1Count = s.GetInt(key, "Item1Count");
        d->Item1Text = s.GetInt(key, "Item1Text");
        d->Item1Icon = s.GetInt(key, "Item1Icon");
        d->Item2 = s.GetInt(key, "Item2");
        d->Item2Count = s.GetInt(key, "Item2Count");
        d->Item2Text = s.GetInt(key, "Item2Text");
        d->Item2Icon = s.GetInt(key, "Item2Icon");
        d->Coin1 = s.GetInt(key, "Coin1");
        d->Coin1Count = s.GetInt(key, "Coin1Count");
        d->Coin1Text = s.GetInt(key, "Coin1Text");
        d->Coin1Icon = s.GetInt(key, "Coin1Icon");
        d->Coin2 = s.GetInt(key, "Coin2");
        d->Coin2Count = s.GetInt(key, "Coin2Count");
        d->Coin2Text = s.GetInt(key, "Coin2Text");
        d->Coin2Icon = s.GetInt(key, "Coin2Icon");
        d->Coin3 = s.GetInt(key, "Coin3");
        d->Coin3Count = s.GetInt(key, "Coin3Count");
        d->Coin3Text = s.GetInt(key, "Coin3Text");
        d->Coin3Icon = s.GetInt(key, "Coin3Icon");
        m_kShopInfo[id] = d;  // a later row of the same id wins
        if (GITEMDATA* item = Item(id)) item->ShopData = d;
    }
}

// Works like InitShopInfo: each row becomes one object shared by m_kSkillInfo and the item of the
// same id. The item table must already exist, or the records would be left without their SkillData
// and only GetSkillInfo would find the rows.
void ZQArrayManager::InitSkillInfo() {
    m_kSkillInfo.clear();
    auto sheet = GetSheet(kSkillSheet);
    if (!sheet) return;
    for (const auto& row : sheet->m_mkData) {
        const int key = row.first;
        const Sheet& s = *sheet;
        const int id = s.GetInt(key, "ID");
        if (id == 0) continue;
        auto d = std::make_shared<SKILLDATA>();
        d->ID = id;
        d->szProperty = s.GetString(key, "속성");
        d->Range = s.GetFloat(key, "범위");
        d->szSkillType = s.GetString(key, "타입");
        d->Buff = s.GetInt(key, "버프");
        d->SpecialEffect = s.GetString(key, "특수효과");
        d->camerashake = s.GetFloat(key, "흔들림강도");
        d->lifetime = s.GetFloat(key, "지속시간");
        d->cooltime = s.GetFloat(key, "쿨타임");
        d->needattack = s.GetInt(key, "필요공격수");
        d->mana = s.GetInt(key, "마나");
        d->Rush = s.GetInt(key, "돌진");
        d->Count = s.GetInt(key, "회수");
        // Zero is raised to one, so code that reads Count from these records does not meet a zero.
        if (d->Count == 0) d->Count = 1;
        d->TriggerType = SKILLDATA::ToTriggerType(s.GetString(key, "발동타입"));
        d->Effect = s.GetString(key, "이펙트");
        d->Effect2 = s.GetString(key, "이펙트2");
        d->Effect3 = s.GetString(key, "충돌이펙트");
        d->EffectSound = s.GetString(key, "사운드");
        d->Help = s.GetString(key, "설명");
        d->StartEffectTime = s.GetFloat(key, "발동타임");
        d->EndTime = s.GetFloat(key, "종료타임");
        d->ShootSpeed = s.GetFloat(key, "발사체속도");
        d->TargetPosX = s.GetFloat(key, "발사체위치");
        d->TargetPosY = s.GetFloat(key, "발사체위치높이");
        // Only the number 1 switches the flag on; any other number reads as off. CenterRun below
        // follows the same rule.
        d->bDetectClose = s.GetInt(key, "충돌후종료") == 1;
        d->NeedItem = s.GetInt(key, "필요아이템");
        d->NeedItemCount = s.GetInt(key, "필요개수");
        d->NeedItem2 = s.GetInt(key, "필요아이템2");
        d->NeedItemCount2 = s.GetInt(key, "필요개수2");
        d->CenterRun = s.GetInt(key, "중앙값") == 1;
        d->WaitTime = s.GetFloat(key, "개별타임");
        d->LearnType = SKILLDATA::ToLearnType(s.GetString(key, "배우기등급"));
        d->MobCount = s.GetInt(key, "몹개수");
        // "2~5" is a range of attack counts; a single number is both ends
        const std::string attacks = s.GetString(key, "공격회수");
        // "2~5" splits into two parts and gives 2 and 5, while "3" gives 3 for both ends. A cell
        // with more than one "~" does not have two parts either and is read as a single number.
        const auto parts = engine::Split(attacks, "~");
        if (parts.size() == 2) {
            d->AttackCount = ZQLib::ConvertInt(parts[0]);
            d->AttackCount2 = ZQLib::ConvertInt(parts[1]);
        } else {
            d->AttackCount = d->AttackCount2 = s.GetInt(key, "공격회수");
        }
        d->Stack = s.GetInt(key, "스택");
        d->IsMobTarget = s.GetString(key, "충돌대상") == "몹";
        d->AniState = SKILLDATA::ToAniState(s.GetString(key, "애니메이션"));
        d->SPostion = SKILLDATA::ToSPostion(s.GetString(key, "위치"));
        // The coin and the element both come from the same property text, and the skill type from
        // the type text. The raw texts stay in the record beside the converted values, so a change
        // to one side has to be repeated on the other.
        d->SkillCoin = SKILLDATA::ToSkillCoin(d->szProperty);
        d->Property = SKILLDATA::ToProperty(d->szProperty);
        d->SkillType = SKILLDATA::ToSkillType(d->szSkillType);
        m_kSkillInfo[id] = d;  // a later row of the same id wins
        if (GITEMDATA* item = Item(id)) item->SkillData = d;
    }
}

void ZQArrayManager::InitMobFile() {
    auto sheet = GetSheet(kMobSheet);
    if (!sheet) return;
    for (const auto& row : sheet->m_mkData) {
        const int key = row.first;
        const Sheet& s = *sheet;
        // The values are matched by position, so this list must keep the member order of MobFile.
        // All are strings, which means a swapped pair would still compile.
        MobFile m{s.GetString(key, "Name"),        s.GetString(key, "FileName"),
                  s.GetString(key, "스킨이름"),    s.GetString(key, "HitEffect"),
                  s.GetString(key, "DieEffect"),   s.GetString(key, "AttackEffect"),
                  s.GetString(key, "미사일")};
        // The key is copied out first because m itself is moved into the map as the value.
        std::string name = m.m_szName;
        m_kMobFile.emplace(std::move(name), std::move(m));  // the first row of a name wins
    }
}

// Builds one list per stage kind, and the position of a list is its STAGETYPE value, which
// GetStageInfo uses as the index. Each round therefore has to add exactly one list, either through
// AddStage or as the empty one.
void ZQArrayManager::InitSTAGEDATA() {
    m_kSTAGEDATA.clear();
    ZQTableManager* store = ZQTableManager::Instance();
    for (int k = 0; k < ZQEnum::kStageTypeCount; ++k) {
        if (store && store->IsTable(kStageSheets[k])) {
            AddStage(kStageSheets[k]);
        } else {
            // keep the lists indexed by stage kind even when a sheet is missing
            engine::Log::Warning(std::string("ZQArrayManager: no sheet ") + kStageSheets[k]);
            m_kSTAGEDATA.emplace_back();
        }
        // The companion list was appended just above, so back() is the right one. Its stages are
        // copied into one list per element in sheet order, and that order becomes the level in
        // GetFriendStage: the third WIND row is level 3 of WIND, wherever it stood in the sheet.
        if (k == static_cast<int>(ZQEnum::STAGETYPE::FRIEND)) {
            for (const STAGEDATA& st : m_kSTAGEDATA.back()) {
                switch (st.Property) {
                    case ZQEnum::PROPERTYPE::WIND: m_kWind.push_back(st); break;
                    case ZQEnum::PROPERTYPE::LAND: m_kLand.push_back(st); break;
                    case ZQEnum::PROPERTYPE::FIRE: m_kFire.push_back(st); break;
                    case ZQEnum::PROPERTYPE::WATER: m_kWater.push_back(st); break;
                    default: break;  // no element: only in the companion list
                }
            }
        }
    }
}

// Appends one list on each call, an empty one if the sheet cannot be had. Item ids and monster
// looks are resolved and copied into the stage here, so both tables must be complete beforehand
// and later changes to them would not reach the stages.
void ZQArrayManager::AddStage(std::string_view sheetName) {
    std::vector<STAGEDATA> list;
    if (auto sheet = GetSheet(sheetName)) {
        const Sheet& s = *sheet;
        for (const auto& row : s.m_mkData) {
            const int key = row.first;
            STAGEDATA st;
            // The serial runs on from sheet to sheet, so it depends on the order of kStageSheets.
            // Inserting a row or a sheet shifts the ID of the stages read after it.
            st.ID = stagecount++;
            st.Stage = s.GetInt(key, "Stage");
            st.title = s.GetString(key, "title");
            st.subtitle = s.GetString(key, "subtitle");
            st.filename = s.GetString(key, "filename");
            st.iconname = s.GetString(key, "iconname");
            st.HP = s.GetDouble(key, "HP");
            st.Damage = s.GetDouble(key, "Damage");
            st.Cooltime = s.GetFloat(key, "Cooltime");
            st.Gold = s.GetInt(key, "골드");
            st.Exp = s.GetInt(key, "경험치");
            st.Cube = s.GetInt(key, "강화큐브");
            st.DropText = s.GetString(key, "드랍장비");
            // The drop text yields group and grade, and both stay 0 if it names neither. Mind the
            // argument order: Convertstring takes group before grade, FindItem takes grade before
            // group, and as both are ints a mix-up would compile.
            Convertstring(st.DropText, st.DropGroup, st.DropGrade);
            // Any word other than the weapon kind counts as an accessory, a blank cell included.
            // FindItem uses the same 0 and 1, so the value can be passed straight on.
            st.DropType = s.GetString(key, "아이템종류") == ZQStruct::ItemKind::Weapon ? 0 : 1;
            st.DropItem = FindItem(st.DropGrade, st.DropGroup, st.DropType);
            st.DropRate = s.GetFloat(key, "드랍확률");
            // An unknown monster name yields a blank look, so a stage that names fewer than three
            // monsters still loads. The looks are taken by value because their strings are then
            // copied into the stage.
            const MobFile m1 = GetMobFile(s.GetString(key, "몬스터1"));
            const MobFile m2 = GetMobFile(s.GetString(key, "몬스터2"));
            const MobFile m3 = GetMobFile(s.GetString(key, "몬스터3"));
            st.mob1 = m1.m_szFile, st.mob2 = m2.m_szFile, st.mob3 = m3.m_szFile;
            st.mob1Skin = m1.m_szSkin, st.mob2Skin = m2.m_szSkin, st.mob3Skin = m3.m_szSkin;
            st.mob1Hit = m1.m_szHit, st.mob2Hit = m2.m_szHit, st.mob3Hit = m3.m_szHit;
            st.mob1Die = m1.m_szDie, st.mob2Die = m2.m_szDie, st.mob3Die = m3.m_szDie;
            st.mob1size = s.GetFloat(key, "몬스터1크기");
            st.mob2size = s.GetFloat(key, "몬스터2크기");
            st.mob3size = s.GetFloat(key, "몬스터3크기");
            st.avoidvalue = s.GetFloat(key, "회피율");
            st.mobGroupcount = s.GetInt(key, "몬스터그룹수");
            st.mobcount = s.GetInt(key, "그룹내몬스터수");
            const MobFile boss = GetMobFile(s.GetString(key, "보스몬스터"));
            st.boss = boss.m_szFile;
            st.bossSkin = boss.m_szSkin;
            st.bossHit = boss.m_szHit;
            st.bossDie = boss.m_szDie;
            st.bosssize = s.GetFloat(key, "보스크기");
            st.bossgold = s.GetInt(key, "보스드랍골드");
            st.bossexp = s.GetInt(key, "보스경험치");
            st.bossqube = s.GetInt(key, "보스드랍큐브");
            st.BossHP = s.GetDouble(key, "보스HP");
            st.BossDamage = s.GetDouble(key, "보스공격력");
            st.BossCooltime = s.GetFloat(key, "보스쿨타임");
            st.BossAttackEffect = boss.m_BossAttackEffect;
            st.Missile = boss.m_Missile;
            st.BkEffect = s.GetString(key, "배경효과");
            st.Reward1 = s.GetInt(key, "Reward1");
            st.Reward2 = s.GetInt(key, "Reward2");
            st.Icon = s.GetInt(key, "Icon");
            st.MintoGold = s.GetInt(key, "분당골드획득");
            st.MintoExp = s.GetInt(key, "분당경험치획득");
            st.FriendItem = s.GetInt(key, "동료");
            st.MobGrid = s.GetInt(key, "그룹간격");
            // A group spacing of zero or less falls back to 20, and the monster spacing below
            // falls back to 1.4, so stages leave here with positive spacings.
            if (st.MobGrid <= 0) st.MobGrid = 20;
            st.MobSide = s.GetFloat(key, "몹간격");
            if (st.MobSide <= 0) st.MobSide = 1.4f;
            st.Property = STAGEDATA::ToProperty(s.GetString(key, "속성"));
            st.szIconTresure = s.GetString(key, "IconTresure");
            st.szIconGageBar = s.GetString(key, "GageBar");
            st.Zoomsize = s.GetFloat(key, "확대");
            st.DontProperty = STAGEDATA::ToProperty(s.GetString(key, "금지속성"));
            list.push_back(std::move(st));
        }
    }
    m_kSTAGEDATA.push_back(std::move(list));
}

// Searches the text for a rarity word and a digit from 1 to 4: "레어 2" sets group 3 and grade 2.
// The loops do not stop at a hit, so with several matches the last in list order wins. An output
// without a match keeps what the caller put in.
void ZQArrayManager::Convertstring(std::string_view text, int& group, int& grade) {
    for (int i = 0; i < 7; ++i)
        if (engine::Contains(text, kRarityWords[i])) group = i + 1;
    constexpr const char* digits[] = {"1", "2", "3", "4"};
    for (int i = 0; i < 4; ++i)
        if (engine::Contains(text, digits[i])) grade = i + 1;
}

void ZQArrayManager::InitExp() {
    auto sheet = GetSheet("Tarnwick - Exp");
    if (!sheet) return;
    // Row order stands for the level, because GetExp reads index lv - 1. A sheet out of order
    // would give wrong thresholds without any warning.
    for (const auto& row : sheet->m_mkData) m_kExp.push_back(sheet->GetDouble(row.first, "경험치"));
}

// Reads six curves side by side, one per column. GetRate takes the curve as the column index from
// 0 and the level as the position within it.
void ZQArrayManager::InitRate() {
    auto sheet = GetSheet("Tarnwick - Rate");
    if (!sheet) return;
    constexpr const char* columns[] = {"비율1", "비율2", "비율3", "비율4", "비율5", "비율6"};
    m_kRate.assign(6, {});
    for (const auto& row : sheet->m_mkData) {
        for (int c = 0; c < 6; ++c) {
            const std::string cell = sheet->GetString(row.first, columns[c]);
            // Blank cells are left out rather than stored as zero, so the curves may differ in
            // length and each ends at its own last value. A blank in the middle of a column would
            // move the later values up by one position.
            if (!cell.empty()) m_kRate[static_cast<std::size_t>(c)].push_back(ZQLib::ConvertDouble(cell));
        }
    }
}

namespace {
// Shared by the gold and the stat upgrades. Rows are stored in sheet order and later read by enum
// value, so the row order must match ENFORCE and STATS. A short sheet leaves the remaining entries
// at zero, and surplus rows are logged and dropped.
void ReadUpgradeRows(std::string_view sheetName, std::vector<ValueRate>& rows) {
    auto sheet = GetSheet(sheetName);
    if (!sheet) return;
    rows.assign(ZQArrayManager::kUpgradeRows, {});
    std::size_t i = 0;
    for (const auto& row : sheet->m_mkData) {
        if (i >= rows.size()) {
            LogSkip(sheetName, row.first, "more than 20 upgrade rows");
            continue;
        }
        rows[i++] = {sheet->GetInt(row.first, "초기값"), sheet->GetDouble(row.first, "최대값"),
                     sheet->GetInt(row.first, "비율")};
    }
}
}  // namespace

void ZQArrayManager::InitEnforce() { ReadUpgradeRows("Tarnwick - 유저강화", m_kEnforce); }

void ZQArrayManager::InitStats() { ReadUpgradeRows("Tarnwick - 유저스탯", m_kStats); }

// Each row describes one skill slot in order, the unlock level first and the price second. The
// getters for it count slots from 1.
void ZQArrayManager::InitSkillAddSlot() {
    auto sheet = GetSheet("Tarnwick - 스킬자동해제");
    if (!sheet) return;
    for (const auto& row : sheet->m_mkData)
        m_kSkillAddSlot.push_back({sheet->GetInt(row.first, "레벨"), sheet->GetInt(row.first, "가격")});
}

// Groups the rows by summon level and prepares each group for a single random number: sorted by
// rate, then given running sums. RateTableGroup depends on both steps.
void ZQArrayManager::InitRateTable() {
    constexpr const char* name = "Tarnwick - 확률표";
    auto sheet = GetSheet(name);
    if (!sheet) return;
    for (const auto& row : sheet->m_mkData) {
        const int key = row.first;
        const int grade = ZQGlobal::GetItemGrade(sheet->GetString(key, "Name"));
        const int level = sheet->GetInt(key, "level");
        const float rate = sheet->GetFloat(key, "rate");
        // The next level opens a new list before the range test runs, so the table grows without
        // gaps. With one list present, level 2 adds a second and is accepted, whereas level 3
        // fails the test and is skipped. Rows of a known level may come in any order.
        if (level == static_cast<int>(m_kRateTable.size()) + 1) m_kRateTable.emplace_back();
        if (level < 1 || level > static_cast<int>(m_kRateTable.size())) {
            LogSkip(name, key, "summon level " + std::to_string(level) + " is neither a known level nor the next");
            continue;
        }
        m_kRateTable[static_cast<std::size_t>(level - 1)].push_back({grade, rate, 0});
    }
    for (std::size_t i = 0; i < m_kRateTable.size(); ++i) {
        // Ascending order puts the largest rate last, which is where RateTableGroup sends a number
        // that no range covers. Rates 70, 5 and 25 become 5, 25 and 70, with running sums 5, 30
        // and 100.
        auto& list = m_kRateTable[i];
        // a strict weak order: equal rates keep their sheet order
        std::stable_sort(list.begin(), list.end(),
                         [](const RateData& a, const RateData& b) { return a.Rate < b.Rate; });
        _MakeRateTable(static_cast<int>(i));
    }
}

// Writes running sums and therefore has to come after the sort; changing a rate or the order later
// calls for another pass. An index outside the table does nothing.
void ZQArrayManager::_MakeRateTable(int index) {
    if (!InRange(index, m_kRateTable.size())) return;
    float sum = 0;
    for (RateData& e : m_kRateTable[static_cast<std::size_t>(index)]) {
        sum += e.Rate;
        e.SumRate = sum;
    }
}

// The level is used directly as the index, so level 0 is a valid row here, unlike in the tables
// that start at level 1. Levels without a row keep the value the array already had.
void ZQArrayManager::InitEnforceTable() {
    constexpr const char* name = "Tarnwick - 강화계수";
    auto sheet = GetSheet(name);
    if (!sheet) return;
    for (const auto& row : sheet->m_mkData) {
        const int level = sheet->GetInt(row.first, "level");
        if (!InRange(level, EnforceRate.size())) {
            LogSkip(name, row.first, "level " + std::to_string(level) + " outside 0..299");
            continue;
        }
        EnforceRate[static_cast<std::size_t>(level)] = sheet->GetFloat(row.first, "계수");
    }
}

// Maps a level to four skill items, one per element column. The sheet names them by title, so the
// item records must be loaded before; a title that matches no record becomes id 0.
void ZQArrayManager::InitSkillCardInfo() {
    m_kSkillCardInfo.clear();
    auto sheet = GetSheet("Tarnwick - 스킬카드획득");
    if (!sheet) return;
    constexpr const char* columns[] = {"Fire", "Water", "Wind", "Land"};
    for (const auto& row : sheet->m_mkData) {
        SkillCardDATA card;
        card.level = sheet->GetInt(row.first, "Level");
        for (std::size_t c = 0; c < 4; ++c)
            card.Item[c] = GetItemNumberbytitle(sheet->GetString(row.first, columns[c]));
        m_kSkillCardInfo[card.level] = card;  // a later row of the same level wins
    }
}

// Each background has six layers with four entries each. Entry 0 is read from "Layer1" and
// "Color1", entries 1 to 3 from "Layer1-1" to "Layer1-3" and their colors. The indices stored here
// start at 0, while the column names start at 1 for the layer.
void ZQArrayManager::InitStageImageTable() {
    auto sheet = GetSheet("Tarnwick - StageImage");
    if (!sheet) return;
    for (const auto& row : sheet->m_mkData) {
        const int key = row.first;
        StageImageData img;
        img.m_szName = sheet->GetString(key, "name");
        if (img.m_szName.empty()) continue;
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 4; ++j) {
                const std::string layer = j == 0 ? engine::Format("Layer{0}", i + 1) : engine::Format("Layer{0}-{1}", i + 1, j);
                const std::string color = j == 0 ? engine::Format("Color{0}", i + 1) : engine::Format("Color{0}-{1}", i + 1, j);
                const auto ii = static_cast<std::size_t>(i), jj = static_cast<std::size_t>(j);
                img.m_szLayer[ii][jj] = sheet->GetString(key, layer);
                img.m_kColor[ii][jj] = engine::Color::white();
                // A color is three numbers from 0 to 255 separated by commas: "255,51,0" becomes
                // 1, 0.2, 0 with full alpha. With any other number of parts the layer stays white,
                // as set just before.
                const auto rgb = engine::Split(sheet->GetString(key, color), ",");
                if (rgb.size() == 3)
                    img.m_kColor[ii][jj] = {ZQLib::ConvertFloat(rgb[0]) / 255.0f, ZQLib::ConvertFloat(rgb[1]) / 255.0f,
                                            ZQLib::ConvertFloat(rgb[2]) / 255.0f, 1.0f};
            }
        }
        std::string name = img.m_szName;
        m_kStageImageData[std::move(name)] = std::move(img);  // a later row of the same name wins
    }
}

// The row key becomes the map key and is later looked up with the number of an OPTIONPOWER, so the
// sheet keys must follow that enum. Seven bounds make six user grades: minima 1, 5 and 10 give 1
// to 4 for the first grade and 5 to 9 for the second. Companions have one fixed value per grade,
// stored as equal ends.
void ZQArrayManager::InitAddOptionTable() {
    auto sheet = GetSheet("Tarnwick - 추가능력");
    if (!sheet) return;
    constexpr const char* bounds[] = {"최소1", "최소2", "최소3", "최소4", "최소5", "최소6", "최대"};
    constexpr const char* friends[] = {"동료1", "동료2", "동료3", "동료4", "동료5", "동료6"};
    for (const auto& row : sheet->m_mkData) {
        const int key = row.first;
        std::vector<ADDPOWER> user, pal;
        for (int g = 0; g < 6; ++g) {
            // grade g owns its minimum up to, not including, the next minimum
            user.push_back({sheet->GetInt(key, bounds[g]), sheet->GetInt(key, bounds[g + 1])});
            const int v = sheet->GetInt(key, friends[g]);
            pal.push_back({v, v});
        }
        m_kAddPower[key] = std::move(user);
        m_kAddPower2[key] = std::move(pal);
    }
}

// Turns the sheet on its side: one list per stone grade, filled from the columns "강화1" upward.
// Within a list the position is the row, so GetEnforceStone reads level 0 from the first row.
void ZQArrayManager::InitEnforceStoneTable() {
    auto sheet = GetSheet("강화석계산 - 강화석");
    if (!sheet) return;
    m_kEnforceStone.assign(kStoneGrades, {});
    for (const auto& row : sheet->m_mkData)
        for (int g = 1; g <= kStoneGrades; ++g)
            m_kEnforceStone[static_cast<std::size_t>(g - 1)].push_back(
                sheet->GetInt(row.first, "강화" + std::to_string(g)));
}

// Both critical tables come through here. The rows may stand in any order because the first pass
// finds the highest level and the second writes each value at level - 1.
void ZQArrayManager::InitCriTable(std::string_view name, std::vector<double>& table) {
    auto sheet = GetSheet(name);
    if (!sheet) return;
    // far above any level the upgrades reach; a bigger cell is a typo, not a level
    constexpr int kMaxLevel = 100000;
    int n = 0;
    for (const auto& row : sheet->m_mkData) {
        const int level = sheet->GetInt(row.first, "레벨");
        if (level <= kMaxLevel) n = std::max(n, level);
    }
    // Levels without a row keep 0: rows for 1, 2 and 4 give four entries with the third at 0. If
    // no row has a positive level within the limit, the list is empty.
    std::vector<double> list(static_cast<std::size_t>(n), 0.0);
    for (const auto& row : sheet->m_mkData) {
        const int level = sheet->GetInt(row.first, "레벨");
        if (level < 1 || level > kMaxLevel) {
            LogSkip(name, row.first, "level " + std::to_string(level) + " outside 1.." + std::to_string(kMaxLevel));
            continue;
        }
        list[static_cast<std::size_t>(level - 1)] = sheet->GetDouble(row.first, "값");
    }
    ZQMergeData merge;
    table = merge.MergeData(list);
}

void ZQArrayManager::InitCriRateTable() { InitCriTable("강화석계산 - 치명타확률", m_kCriRate); }

void ZQArrayManager::InitCriRate2Table() { InitCriTable("강화석계산 - 회심의 확률", m_kCriRate2); }

void ZQArrayManager::InitDamagePwrTable() {
    auto sheet = GetSheet("Tarnwick - 데미지속성");
    if (!sheet) return;
    for (const auto& row : sheet->m_mkData) m_kDamagePwr.push_back(sheet->GetFloat(row.first, "값"));
}

// Takes the second cell of each line as a refused word and skips lines with fewer cells. Words are
// added to those already present, so several texts can be loaded one after another. InitData does
// not call this; until it runs, IsAllowString lets any text through.
void ZQArrayManager::InitBisokTable(const std::string& text) {
    for (const std::string& line : engine::Split(text, "\n")) {
        const auto cells = engine::Split(line, "\r\t");
        // an empty word would be found in every text and refuse every name
        if (cells.size() >= 2 && !cells[1].empty()) m_kBisok.push_back(engine::ToUpperInvariant(cells[1]));
    }
}

void ZQArrayManager::InitBisokTable(const std::shared_ptr<const std::string>& textAsset) {
    if (textAsset) InitBisokTable(*textAsset);
}

// ---------------------------------------------------------------- items ----

GITEMDATA* ZQArrayManager::Item(int id) const {
    return InRange(id, m_kGItemdata.size()) ? m_kGItemdata[static_cast<std::size_t>(id)].get() : nullptr;
}

// The build leaves slot 0 empty, so an id outside the table ends in the same null as an id without
// a record. The first test covers the time before the item sheet is loaded.
const GITEMDATA* ZQArrayManager::GetItemData(int id) const {
    if (m_kGItemdata.empty()) return nullptr;
    return Item(InRange(id, m_kGItemdata.size()) ? id : 0);
}

// Upper-cases the name just as the build did for its keys, which makes the lookup ignore case. 0
// stands for not found and is not used by any record.
int ZQArrayManager::GetItemNumber(std::string_view name) const {
    if (name.empty()) return 0;
    auto it = m_kItemIndex.find(engine::ToUpperInvariant(name));
    return it == m_kItemIndex.end() ? 0 : it->second;
}

// Compares titles exactly and returns the lowest id that fits. The test for an empty title is
// needed because it would otherwise match the first record without one. Each call walks the whole
// table, so it suits loading better than work done per frame.
int ZQArrayManager::GetItemNumberbytitle(std::string_view title) const {
    if (title.empty()) return 0;
    for (const auto& d : m_kGItemdata)
        if (d && d->m_szTitle == title) return d->ID;
    return 0;
}

std::string ZQArrayManager::GetItemName(int id) const {
    const GITEMDATA* d = Item(id);
    return d ? d->szname : std::string();
}

// Returns the lowest id with this grade, rarity group and kind, or 0 if there is none. Only kind 1
// means accessory; other numbers search the weapons.
int ZQArrayManager::FindItem(int grade, int group, int kind) const {
    const std::string_view word = kind == 1 ? ZQStruct::ItemKind::Accessory : ZQStruct::ItemKind::Weapon;
    for (const auto& d : m_kGItemdata)
        if (d && d->Grade == grade && d->Group == group && d->type == word) return d->ID;
    return 0;
}

// A fixed list of item ids counted from 1: 1 gives 102 and 6 gives 261. Numbers outside 1 to 11
// give item 1, so the result alone does not show whether the input was valid.
int ZQArrayManager::GetGradeItem(int n) {
    constexpr int items[] = {102, 103, 104, 105, 106, 261, 262, 263, 264, 265, 266};
    return n >= 1 && n <= 11 ? items[n - 1] : 1;
}

// Returns a copy, so changing it affects neither the table nor the item that shares the stored
// object. An unknown id gives a default record instead of an error.
SKILLDATA ZQArrayManager::GetSkillInfo(int id) const {
    auto it = m_kSkillInfo.find(id);
    return it == m_kSkillInfo.end() ? SKILLDATA{} : *it->second;
}

SHOPDATA ZQArrayManager::GetShopInfo(int id) const {
    auto it = m_kShopInfo.find(id);
    return it == m_kShopInfo.end() ? SHOPDATA{} : *it->second;
}

// Looks only at named items of the same type and takes the first in sheet order that is one level
// higher. The miss value is -1 here, not the 0 that GetItemNumber and FindItem return.
int ZQArrayManager::GetNextItem(int id) const {
    const GITEMDATA* d = Item(id);
    if (!d) return -1;
    auto it = m_kItemType.find(d->type);
    if (it == m_kItemType.end()) return -1;
    for (int next : it->second)
        if (const GITEMDATA* n = Item(next); n && n->level == d->level + 1) return next;
    return -1;
}

int ZQArrayManager::GetItemType(std::string_view kind, int lvmin, int lvmax) const {
    // The upper limit is raised by one unless that would overflow. The maximum below then guards
    // against swapped limits: 5 and 3 give hi 4, so Random is called with 5 and 5.
    const int hi = lvmax == std::numeric_limits<int>::max() ? lvmax : lvmax + 1;
    const int level = ZQLib::Random(lvmin, std::max(lvmin, hi));  // Random refuses min > max
    auto it = m_kItemType.find(kind);
    if (it == m_kItemType.end()) return 0;
    for (int id : it->second)
        if (const GITEMDATA* d = Item(id); d && d->level == level) return id;
    return 0;
}

// A weapon's value comes from its record and ignores lv; other items are valued by lv, with a
// formula chosen by id. Without an inventory record the result is 0 in both cases.
uint64_t ZQArrayManager::GetItemValue(int item, int lv) const {
    ZQInvenManager* inven = ZQInvenManager::Instance();
    SLOTITEM* rec = inven ? inven->GetItem(item) : nullptr;
    if (!rec) return 0;
    const GITEMDATA* d = Item(item);
    if (d && d->IsKind(ZQStruct::ItemKind::Weapon)) {
        // The cast on the first factor makes the whole product 64-bit, so it cannot overflow
        // halfway in int. Grade 3, group 2 and level 10 give 60. A product of zero still counts as
        // 1, and a negative one becomes 0.
        const int64_t p = static_cast<int64_t>(d->Grade) * d->Group * rec->NLevel();
        return p == 0 ? 1 : static_cast<uint64_t>(std::max<int64_t>(p, 0));
    }
    if (lv <= 0) return 0;  // no value below level 1 (and never a wrapped negative)
    const int64_t l = lv;
    // The factor is 1 up to 1000 and above that the whole part of the decimal logarithm, which
    // makes it jump from 1 to 3. For 10000 it is 4, so item 89 gives 400000, items 88, 90 and 95
    // give 40000, and the default formula gives 10000 * 7 = 70000.
    const int64_t v = lv > 1000 ? ZQWhole::ToLong(std::log10(static_cast<double>(lv))) : 1;
    int64_t r = 0;
    switch (item) {
        case 89: r = l * 10 * v; break;
        case 88: case 90: case 95: r = l * v; break;
        case 91: case 93: case 101: r = l; break;
        case 92: case 94: r = CutToInt(static_cast<float>(lv) / 10.0f); break;
        case 99: r = CutToInt(static_cast<float>(lv) * 0.5f); break;
        default: r = l * (2 * v - 1); break;
    }
    return static_cast<uint64_t>(r);
}

// ------------------------------------------------------ curves and levels ----

double ZQArrayManager::GetExp(int lv) const {
    if (lv < 2) return 0;
    const auto i = static_cast<std::size_t>(lv - 1);
    // past the last level of the sheet no amount is enough
    return i < m_kExp.size() ? m_kExp[i] : std::numeric_limits<double>::infinity();
}

float ZQArrayManager::GetExpRate(int level, double exp) const {
    const float need = static_cast<float>(GetExp(level + 1));
    // GetExp answers infinity past the last level, and a bar toward it stays at 0 instead of
    // dividing by it. For a real threshold of 200, an amount of 50 gives 0.25, and a surplus is
    // held at 1.
    if (!(need > 0) || std::isinf(need)) return 0;  // no level to reach
    const float rate = static_cast<float>(exp) / need;
    return rate == rate ? std::min(rate, 1.0f) : 0.0f;
}

// The level is the direct index into the curve, so entry 0 is not read and level 0 gives 0. Levels
// past the end keep the last value, which makes the curve flat from there on.
double ZQArrayManager::GetRate(int curve, int level) const {
    if (level <= 0 || !InRange(curve, m_kRate.size())) return 0;
    const auto& c = m_kRate[static_cast<std::size_t>(curve)];
    if (c.empty()) return 0;
    return static_cast<std::size_t>(level) < c.size() ? c[static_cast<std::size_t>(level)] : c.back();
}

double ZQArrayManager::GetValues(int curve, int maxLevel, double maxValue, int level) const {
    if (maxValue == 0 || maxLevel == 0 || level == 0) return 0;
    // Scales the level to a position from 0 to 100, so one curve serves items with different
    // maximum levels. With maxLevel 50, level 25 reads entry 50 and multiplies it by maxValue. A
    // position below 1 is cut to 0, for which GetRate answers 0.
    const int i = CutToInt(100.0f / static_cast<float>(maxLevel) * static_cast<float>(level));
    return GetRate(curve, i) * maxValue;
}

double ZQArrayManager::GetValuesFree(int curve, int maxLevel, double maxValue, int level) const {
    if (maxValue == 0 || maxLevel == 0 || level == 0) return 0;
    const std::size_t len = InRange(curve, m_kRate.size()) ? m_kRate[static_cast<std::size_t>(curve)].size() : 0;
    const int i = CutToInt(static_cast<float>(len) / static_cast<float>(maxLevel) * static_cast<float>(level));
    const int next = i == std::numeric_limits<int>::max() ? i : i + 1;
    return GetRate(curve, i) + (GetRate(curve, next) - GetRate(curve, i));
}

// ------------------------------------------------------------ upgrades ----

ValueRate ZQArrayManager::GetEnforce(ZQEnum::ENFORCE kind) const {
    const int i = static_cast<int>(kind);
    return InRange(i, m_kEnforce.size()) ? m_kEnforce[static_cast<std::size_t>(i)] : ValueRate{};
}

ValueRate ZQArrayManager::GetStats(ZQEnum::STATS kind) const {
    const int i = static_cast<int>(kind);
    return InRange(i, m_kStats.size()) ? m_kStats[static_cast<std::size_t>(i)] : ValueRate{};
}

float ZQArrayManager::GetEnforceData(int level) const {
    return InRange(level, EnforceRate.size()) ? EnforceRate[static_cast<std::size_t>(level)] : 0.0f;
}

// Grades count from 1 and levels from 0, so only the grade is shifted for the index. Grade 1 at
// level 0 is the first row of "강화1".
int ZQArrayManager::GetEnforceStone(int grade, int level) const {
    if (grade < 1 || grade > kStoneGrades || !InRange(grade - 1, m_kEnforceStone.size())) return 0;
    const auto& list = m_kEnforceStone[static_cast<std::size_t>(grade - 1)];
    return InRange(level, list.size()) ? list[static_cast<std::size_t>(level)] : 0;
}

// Levels count from 1, so level 1 reads entry 0; anything outside the table gives 0.
double ZQArrayManager::GetCriRate(int lv) const {
    return lv >= 1 && InRange(lv - 1, m_kCriRate.size()) ? m_kCriRate[static_cast<std::size_t>(lv - 1)] : 0.0;
}

double ZQArrayManager::GetCriRate2(int lv) const {
    return lv >= 1 && static_cast<std::size_t>(lv) < m_kCriRate2.size() ? m_kCriRate2[static_cast<std::size_t>(lv - 1)]
                                                                       : 0.0;
}

float ZQArrayManager::GetDamagePwr(int lv) const {
    return lv >= 1 && static_cast<std::size_t>(lv) < m_kDamagePwr.size()
               ? m_kDamagePwr[static_cast<std::size_t>(lv - 1)]
               : 0.0f;
}

// Slots count from 1, and slot 1 is the first row of the sheet. An unknown slot costs 0, so a
// caller has to check for itself whether the slot exists.
int ZQArrayManager::GetSkillADDSlotCoin(int slot) const {
    return slot >= 1 && InRange(slot - 1, m_kSkillAddSlot.size()) ? m_kSkillAddSlot[static_cast<std::size_t>(slot - 1)].Coin
                                                                  : 0;
}

int ZQArrayManager::GetSkillADDLevel(int slot) const {
    return slot >= 1 && InRange(slot - 1, m_kSkillAddSlot.size())
               ? m_kSkillAddSlot[static_cast<std::size_t>(slot - 1)].level
               : 0;
}

// Tells whether a skill card up to the given level is still to be had. One hit is enough, so the
// order in which the cards are visited does not affect the answer.
bool ZQArrayManager::IsAddSkillCard(int level) const {
    ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!inven) return false;
    for (const auto& [cardLevel, card] : m_kSkillCardInfo) {
        if (cardLevel > level) continue;
        for (int id : card.Item) {
            const SLOTITEM* rec = inven->GetItem(id);
            // NUsed is only the units digit of the raw use value, so a raw 20 still passes as
            // unused. The amount must be zero as well, which rules out cards that are already
            // owned.
            if (rec && rec->NUsed() <= 0 && rec->NCount() == 0) return true;
        }
    }
    return false;
}

// -------------------------------------------------------------- stages ----

const std::vector<STAGEDATA>* ZQArrayManager::GetStageInfo(ZQEnum::STAGETYPE kind) const {
    const int k = static_cast<int>(kind);
    return InRange(k, m_kSTAGEDATA.size()) ? &m_kSTAGEDATA[static_cast<std::size_t>(k)] : nullptr;
}

// The stage number is the position in its list counted from 1, not the Stage column, so the sheet
// rows must stand in play order. The result is a copy the caller may change; an unknown stage
// gives a default one.
STAGEDATA ZQArrayManager::GetStageData(int stage, ZQEnum::STAGETYPE kind) const {
    const auto* list = GetStageInfo(kind);
    if (!list || stage < 1 || !InRange(stage - 1, list->size())) return STAGEDATA{};
    return (*list)[static_cast<std::size_t>(stage - 1)];
}

// Keeps two cases apart that GetStageData would merge: nullopt means there is no such stage, while
// an empty string means the stage exists but names no scene art.
std::optional<std::string> ZQArrayManager::GetStageFile(int stage, ZQEnum::STAGETYPE kind) const {
    const auto* list = GetStageInfo(kind);
    if (!list || stage < 1 || !InRange(stage - 1, list->size())) return std::nullopt;
    return (*list)[static_cast<std::size_t>(stage - 1)].filename;
}

// The level counts only the companion stages of the given element, in sheet order from 1. NONE has
// no list, so it gives a default stage like a level out of range does.
STAGEDATA ZQArrayManager::GetFriendStage(int level, ZQEnum::PROPERTYPE element) const {
    const std::vector<STAGEDATA>* list = nullptr;
    switch (element) {
        case ZQEnum::PROPERTYPE::WIND: list = &m_kWind; break;
        case ZQEnum::PROPERTYPE::LAND: list = &m_kLand; break;
        case ZQEnum::PROPERTYPE::FIRE: list = &m_kFire; break;
        case ZQEnum::PROPERTYPE::WATER: list = &m_kWater; break;
        default: return STAGEDATA{};
    }
    if (level < 1 || !InRange(level - 1, list->size())) return STAGEDATA{};
    return (*list)[static_cast<std::size_t>(level - 1)];
}

ZQArrayManager::MobFile ZQArrayManager::GetMobFile(std::string_view name) const {
    auto it = m_kMobFile.find(std::string(name));
    return it == m_kMobFile.end() ? MobFile{} : it->second;
}

// Both indices start at 0, so layer 0 with sub 1 is the column "Layer1-1". The file is the name of
// the background row, which stages carry in filename.
std::string ZQArrayManager::GetStageImage(std::string_view file, int layer, int sub) const {
    auto it = m_kStageImageData.find(std::string(file));
    if (it == m_kStageImageData.end() || !InRange(layer, 6) || !InRange(sub, 4)) return "";
    return it->second.m_szLayer[static_cast<std::size_t>(layer)][static_cast<std::size_t>(sub)];
}

engine::Color ZQArrayManager::GetStageColor(std::string_view file, int layer, int sub) const {
    auto it = m_kStageImageData.find(std::string(file));
    if (it == m_kStageImageData.end() || !InRange(layer, 6) || !InRange(sub, 4)) return engine::Color::white();
    return it->second.m_kColor[static_cast<std::size_t>(layer)][static_cast<std::size_t>(sub)];
}

// ------------------------------------------------------------- options ----

int ZQArrayManager::GetAddPowerGrade(bool user, ZQEnum::OPTIONPOWER kind, int value) const {
    const auto& table = user ? m_kAddPower : m_kAddPower2;
    auto it = table.find(static_cast<int>(kind));
    if (it == table.end()) return 0;
    for (std::size_t i = 0; i < it->second.size(); ++i) {
        const ADDPOWER& p = it->second[i];
        if (user ? (p.Min <= value && value < p.Max) : p.Min == value) return static_cast<int>(i) + 1;
    }
    return 0;
}

// The index starts at 0, while GetAddPowerGrade answers from 1, so its grade 2 is index 1 here. A
// user option is rolled anew on each call between the bounds of the grade; a companion option has
// a fixed value.
int ZQArrayManager::GetAddPower(bool user, int gradeIndex, ZQEnum::OPTIONPOWER kind) const {
    const auto& table = user ? m_kAddPower : m_kAddPower2;
    auto it = table.find(static_cast<int>(kind));
    if (it == table.end() || gradeIndex < 0 || gradeIndex > 5 || !InRange(gradeIndex, it->second.size())) return 0;
    const ADDPOWER& p = it->second[static_cast<std::size_t>(gradeIndex)];
    return user ? engine::Device::RandomRange(p.Min, p.Max) : p.Min;
}

// ------------------------------------------------------------- summons ----

int ZQArrayManager::RateTableGroup(const std::vector<RateData>& table, int r) {
    if (table.empty()) return 0;
    int before = 0;
    const auto fr = static_cast<float>(r);
    for (const RateData& e : table) {
        const float upTo = e.SumRate * 10000.0f;
        if (r >= before && fr < upTo) return e.grade;
        before = CutToInt(upTo);
    }
    // the rates sum to less than 100: the rest goes to the highest rate
    return table.back().grade;
}

// Summon levels count from 1. The random range of 1000000 belongs to the factor 10000 in
// RateTableGroup, as 100 percent times 10000 covers it exactly; changing one requires changing the
// other.
int ZQArrayManager::GetRateTable(int level) const {
    if (level < 1 || !InRange(level - 1, m_kRateTable.size())) {
        engine::Log::Warning("ZQArrayManager: no rate table for summon level " + std::to_string(level));
        return 0;
    }
    return RateTableGroup(m_kRateTable[static_cast<std::size_t>(level - 1)], engine::Device::RandomRange(0, 1000000));
}

// For numbers from 0 to 99 this gives grade 4 in 39 cases, grade 3 in 30, grade 2 in 20 and grade
// 1 in 11. The tests run from the top down, so each needs only its lower limit.
int ZQArrayManager::GradeSplit(int r) {
    if (r > 60) return 4;
    if (r > 30) return 3;
    if (r > 10) return 2;
    return 1;
}

int ZQArrayManager::SkillSplit(int r) {
    if (r > 60) return 1;
    if (r > 30) return 2;
    if (r > 10) return 3;
    if (r > 2) return 4;
    return 1;
}

int ZQArrayManager::GetGradeRate() const { return GradeSplit(engine::Device::RandomRange(0, 100)); }

int ZQArrayManager::GetSkillRate() const { return SkillSplit(engine::Device::RandomRange(0, 100)); }

// Calls fn with each item of a kind and its inventory record, in ascending id order, until fn
// returns false. Items the inventory has no record for are left out. Item(id) can be dereferenced
// without a test because the kind lists were built only from ids that have a record.
template <class Fn>
void ZQArrayManager::ForEachRecord(std::string_view kind, Fn&& fn) const {
    ZQInvenManager* inven = ZQInvenManager::Instance();
    auto it = m_kKindById.find(kind);
    if (!inven || it == m_kKindById.end()) return;
    for (int id : it->second)
        if (SLOTITEM* rec = inven->GetItem(id))
            if (!fn(*Item(id), rec)) return;
}

// The first record in id order that fits both draws is taken, and returning false then ends the
// walk. If the inventory has no item of that rarity and grade the result is null; there is no
// second draw, so callers must check.
SLOTITEM* ZQArrayManager::DrawEquipment(int level, std::string_view kind) const {
    // the rarity first, then the grade
    const int group = GetRateTable(level);
    const int grade = GetGradeRate();
    SLOTITEM* found = nullptr;
    ForEachRecord(kind, [&](const GITEMDATA& d, SLOTITEM* rec) {
        if (d.Group == group && d.Grade == grade) found = rec;
        return found == nullptr;
    });
    return found;
}

SLOTITEM* ZQArrayManager::GetWeaponGacha(int level) const { return DrawEquipment(level, ZQStruct::ItemKind::Weapon); }

SLOTITEM* ZQArrayManager::GetAccessoryGacha(int level) const {
    return DrawEquipment(level, ZQStruct::ItemKind::Accessory);
}

// Chooses the rarity first and then a position k within it. With k = 2 the walk goes on after the
// first and second match and stops on the third. Null comes back only if no record of that rarity
// exists.
SLOTITEM* ZQArrayManager::GetSkillGacha() const {
    const int group = GetSkillRate();
    const int k = engine::Device::RandomRange(0, 8);
    SLOTITEM* pick = nullptr;  // fewer than k + 1 of the rarity: the last one
    int seen = 0;
    ForEachRecord(ZQStruct::ItemKind::Skill, [&](const GITEMDATA& d, SLOTITEM* rec) {
        if (d.Group != group) return true;
        pick = rec;
        // The counter is compared before it is raised, so k = 0 stops at the first match.
        return seen++ < k;
    });
    return pick;
}

SLOTITEM* ZQArrayManager::GetReliceGacha() const {
    std::vector<SLOTITEM*> relics;
    ForEachRecord(ZQStruct::ItemKind::Relic, [&](const GITEMDATA&, SLOTITEM* rec) {
        relics.push_back(rec);
        return true;
    });
    // Leaving here on an empty list is required, because the index drawn below would have no
    // element to point to.
    if (relics.empty()) return nullptr;
    // the twelve relics; a short inventory draws among what it has
    const int n = std::min<int>(12, static_cast<int>(relics.size()));
    return relics[static_cast<std::size_t>(engine::Device::RandomRange(0, n))];
}

// A refused word counts wherever it stands inside the text, not only as a whole word. An empty
// word list allows everything.
bool ZQArrayManager::IsAllowString(std::string_view text) const {
    for (const std::string& word : m_kBisok)
        if (engine::Contains(text, word)) return false;
    return true;
}
