#!/usr/bin/env python3
"""Sample data sheets of the game.

Writes every data sheet the client reads into assets/sheets/ as one UTF-8
tab-separated file per sheet, named after the sheet ("Tarnwick - Item.tsv").
The packer turns that folder into Gamedata/zqgame at build time.

Regenerate (deterministic, standard library only, no network):

    python3 tools/sheetgen/gen_sheets.py            # writes assets/sheets/
    python3 tools/sheetgen/gen_sheets.py --out DIR  # writes elsewhere

Every rule lives in a named table or builder below: change one and
regenerate, then run the validator (ctest -L data).  Layout of a sheet: the
header line names the columns, every later line starts with its integer row
key.  Cells never hold TAB, CR or LF.  Numbers read through the typed sheet
readers may carry "," as a thousands separator; the value curves of
"Tarnwick - Rate" and the skill column "공격회수" are converted without the
comma strip, so they never do.
"""

import argparse
import math
import os
import sys

# --------------------------------------------------------------------------
# Shared words and enumerations
# --------------------------------------------------------------------------

LANGS = ("ko", "en", "zh", "ja", "id")

# Rarity words (1..7) as the item and stage readers parse them.
RARITY = ["일반", "고급", "레어", "영웅", "전설", "신화", "불멸"]
RARITY_T = {
    "일반": ("Common", "普通", "ノーマル", "Biasa"),
    "고급": ("Uncommon", "高级", "高級", "Unggul"),
    "레어": ("Rare", "稀有", "レア", "Langka"),
    "영웅": ("Epic", "英雄", "英雄", "Epik"),
    "전설": ("Legendary", "传说", "伝説", "Legendaris"),
    "신화": ("Mythic", "神话", "神話", "Mitos"),
    "불멸": ("Immortal", "不朽", "不滅", "Abadi"),
}

# ZQEnum.COIN: (item name, icon name, display key).  Item id = 283 + value.
COINS = [
    ("EXP", "exp", "경험치"),
    ("GOLD", "gold", "골드"),
    ("GEM", "dia", "다이아"),
    ("EMERALD", "Emerald", "에메랄드"),
    ("CUBE", "Cube", "강화석"),
    ("TICKET", "TICKET", "황금 나뭇잎"),
    ("STATSPOINT", "STATSPOINT", "스탯포인트"),
    ("STAGE", "STAGE", "STAGE"),
    ("ADVENTURE", "ADVENTURE", "ADVENTURE"),
    ("DUNJUN", "DUNJUN", "DUNJUN"),
    ("LEVEL", "LEVEL", "LEVEL"),
    ("DICE", "DICE", "특성나뭇잎"),
    ("WIND", "WIND", "바람 속성"),
    ("WATER", "WATER", "물 속성"),
    ("LAND", "LAND", "땅 속성"),
    ("FIRE", "FIRE", "불 속성"),
    ("PROPERTY5", "OPTION", "OPTION"),
    ("GoldKey", "GoldKey", "마일리지"),
    ("AD", "Icon_Ad_03", "AD"),
]
COIN_ID = {name: 283 + i for i, (name, _, _) in enumerate(COINS)}
C_EXP, C_GOLD, C_GEM, C_EMERALD, C_CUBE, C_TICKET, C_STATS = 0, 1, 2, 3, 4, 5, 6
C_DICE, C_WIND, C_WATER, C_LAND, C_FIRE, C_GOLDKEY, C_AD = 11, 12, 13, 14, 15, 17, 18
# Currencies a new player's record starts owning (amount 1): the stage
# progress and the hero level count from 1.
COIN_FIRST_USE = {"STAGE", "LEVEL"}

# Elements in ZQEnum.PROPERTYPE order with their sheet words and currencies.
ELEMENTS = [  # (sheet word, english, coin)
    ("바람", "Wind", C_WIND),
    ("땅", "Land", C_LAND),
    ("불", "Fire", C_FIRE),
    ("물", "Water", C_WATER),
]

# ZQEnum.BUYLIMIT values used by the shop rows.
BL_NONE, BL_BUY_1, BL_BUY_3, BL_DAY_1, BL_DAY7_1, BL_MONTH_1 = 0, 1, 2, 3, 4, 5
BL_DAY_10, BL_DAY_3, BL_BUY_2, BL_DAY_2, BL_DAY7_2, BL_DAY_5 = 6, 7, 8, 9, 10, 11

# Item kind ranges.  The ranges the rules address by id need exactly these
# words; the validator checks the same table.
KIND_RANGES = [
    (1, 25, "무기"), (26, 50, "엑세사리"), (51, 62, "유물"), (63, 87, "스킬"),
    (88, 94, "강화"), (95, 101, "스탯"), (102, 106, "승급"), (107, 110, "동료"),
    (111, 114, "속성데미지"), (115, 138, "전직"), (139, 150, "동료파워"),
    (151, 159, "모험"), (160, 168, "던전"), (169, 217, "승급능력"),
    (218, 236, "스킬"), (237, 242, "DayQuest"), (243, 252, "LoofQuest"),
    (253, 258, "Quest"), (259, 260, "Rate"), (261, 266, "승급"),
    (267, 282, "상품"), (283, 301, "Coin"), (302, 302, "재화"),
    (303, 304, "상품"), (305, 356, "TutoQuest"), (357, 375, "재화"),
    (376, 381, "상품"),
]
ITEM_COUNT = 381

# --------------------------------------------------------------------------
# Sheet container and number formatting
# --------------------------------------------------------------------------


class Sheet:
    def __init__(self, name, columns):
        self.name = name
        self.columns = list(columns)
        self.rows = []  # dicts; the first column holds the row key

    def add(self, **cells):
        self.rows.append(cells)

    def add_row(self, cells):
        self.rows.append(dict(cells))

    def text(self):
        unknown = set()
        for r in self.rows:
            unknown |= set(r) - set(self.columns)
        if unknown:
            raise ValueError(f"{self.name}: cells for unknown columns {sorted(unknown)}")
        out = ["\t".join(self.columns)]
        for r in self.rows:
            cells = [cell(r.get(c, "")) for c in self.columns]
            for c in cells:
                if any(ch in c for ch in "\t\r\n"):
                    raise ValueError(f"{self.name}: control character in cell {c!r}")
            out.append("\t".join(cells))
        return "\n".join(out) + "\n"


def num(v):
    """Plain decimal text: whole numbers without a point, others trimmed."""
    if isinstance(v, bool):
        return "1" if v else "0"
    if isinstance(v, int):
        return str(v)
    if float(v).is_integer():
        return str(int(v))
    return ("%.6f" % v).rstrip("0").rstrip(".")


def grp(v):
    """A whole number with "," thousands separators (typed readers strip them)."""
    return f"{int(round(v)):,}"


def cell(v):
    if v is None:
        return ""
    if isinstance(v, str):
        return v
    return num(v)


# --------------------------------------------------------------------------
# Localised names (Korean source, then en, zh, ja, id)
# --------------------------------------------------------------------------

# Every Korean text the item sheet, stage sheets and screens show goes
# through this collector so that the language sheet carries its row.
TRANSLATIONS = {}


def tr(ko, en, zh, ja, ind):
    if ko in TRANSLATIONS and TRANSLATIONS[ko] != (en, zh, ja, ind):
        raise ValueError(f"two translations for {ko!r}")
    TRANSLATIONS[ko] = (en, zh, ja, ind)
    return ko


def titled(parts, sep=(" ", " ", "", " ", " ")):
    """Joins per-language parts [(ko,en,zh,ja,id), ...] and registers the text."""
    langs = list(zip(*parts))
    joined = [sep[i].join(p for p in langs[i] if p) for i in range(5)]
    return tr(*joined)


WEAPON_NOUNS = [
    ("나무 검", "Wooden Sword", "木剑", "木の剣", "Pedang Kayu"),
    ("철 검", "Iron Sword", "铁剑", "鉄の剣", "Pedang Besi"),
    ("강철 검", "Steel Sword", "钢剑", "鋼の剣", "Pedang Baja"),
    ("미스릴 검", "Mithril Sword", "秘银剑", "ミスリルの剣", "Pedang Mithril"),
    ("용의 검", "Dragon Sword", "龙之剑", "竜の剣", "Pedang Naga"),
    ("신의 검", "Divine Sword", "神之剑", "神の剣", "Pedang Dewa"),
    ("불멸의 검", "Immortal Sword", "不朽之剑", "不滅の剣", "Pedang Abadi"),
]
RING_NOUNS = [
    ("구리 반지", "Copper Ring", "铜戒指", "銅の指輪", "Cincin Tembaga"),
    ("은 반지", "Silver Ring", "银戒指", "銀の指輪", "Cincin Perak"),
    ("금 반지", "Gold Ring", "金戒指", "金の指輪", "Cincin Emas"),
    ("루비 반지", "Ruby Ring", "红宝石戒指", "ルビーの指輪", "Cincin Rubi"),
    ("용의 반지", "Dragon Ring", "龙之戒指", "竜の指輪", "Cincin Naga"),
    ("신의 반지", "Divine Ring", "神之戒指", "神の指輪", "Cincin Dewa"),
    ("불멸의 반지", "Immortal Ring", "不朽戒指", "不滅の指輪", "Cincin Abadi"),
]
SPIRITS = [  # companions 107-110, in ZQEnum.PROPERTYPE order
    ("바람의 정령", "Wind Spirit", "风之精灵", "風の精霊", "Roh Angin"),
    ("대지의 정령", "Earth Spirit", "大地精灵", "大地の精霊", "Roh Bumi"),
    ("불의 정령", "Fire Spirit", "火之精灵", "火の精霊", "Roh Api"),
    ("물의 정령", "Water Spirit", "水之精灵", "水の精霊", "Roh Air"),
]

# --------------------------------------------------------------------------
# Item sheet
# --------------------------------------------------------------------------

ITEM_COLUMNS = [
    "ID", "name", "type", "title", "iconname", "backImage", "group", "info",
    "info2", "Grade", "장착효과", "보유효과1", "보유효과2", "보유효과3", "최대레벨",
    "유물능력치", "초기지급", "초기레벨", "Count", "CoinType", "Price", "자료표현",
    "비율", "최대값", "파티클이름", "높이값", "Value", "Value2", "포멧",
]

ITEMS = {}  # id -> row dict


def item(iid, name, kind, title, **cells):
    if iid in ITEMS:
        raise ValueError(f"item {iid} defined twice")
    row = {"ID": iid, "name": name, "type": kind, "title": title,
           "iconname": cells.pop("iconname", f"Icon_{name}"),
           "초기지급": 0, "초기레벨": 0}
    row.update(cells)
    ITEMS[iid] = row
    return row


EQUIP_MAX_LEVEL = 100       # weapons and accessories; the stone table covers 0..this
EQUIP_FUSION_COUNT = 5       # copies fused into one of the next item


def build_equipment():
    # 24 pairs of rarity 1..6 and grade 1..4 (every pair a summon can draw)
    # plus one immortal piece made only by fusion.
    for kind, base, nouns, prefix, hold_words in (
            ("무기", 1, WEAPON_NOUNS, "sword", ("공격력", "치명타 데미지", "골드 획득량")),
            ("엑세사리", 26, RING_NOUNS, "Accessory", ("체력", "마나", "경험치 획득량"))):
        for n in range(1, 26):
            group = (n - 1) // 4 + 1 if n <= 24 else 7
            grade = (n - 1) % 4 + 1 if n <= 24 else 1
            rarity = RARITY[group - 1]
            noun = nouns[group - 1]
            title = titled([noun, (str(grade),) * 5])
            equip = round(10 * 1.6 ** (n - 1))
            item(base + n - 1, f"{prefix}{n}", kind, title,
                 iconname=f"Icon_{prefix}{n}", backImage=f"Bk_Grade{group}",
                 group=rarity, Grade=grade,
                 info=f"장착 시 {hold_words[0]} 증가",
                 info2=f"보유 시 {hold_words[1]}, {hold_words[2]} 증가",
                 장착효과=equip, 보유효과1=round(equip * 0.3, 1),
                 보유효과2=round(0.5 * n, 1), 보유효과3=round(0.5 * n, 1),
                 최대레벨=EQUIP_MAX_LEVEL, 초기지급=1 if n == 1 else 0,
                 Count=EQUIP_FUSION_COUNT, CoinType=C_CUBE, 자료표현=2)


RELICS = [  # ZQEnum.RELICE order: (title parts, stat key, max value, curve)
    (("공격의 유물", "Relic of Attack", "攻击遗物", "攻撃の遺物", "Relik Serangan"), "AddAttack", 500, 0),
    (("치명의 유물", "Relic of Criticals", "暴击遗物", "致命の遺物", "Relik Kritis"), "CriAttack", 200, 1),
    (("생명의 유물", "Relic of Life", "生命遗物", "生命の遺物", "Relik Kehidupan"), "AddHP", 500, 0),
    (("회복의 유물", "Relic of Recovery", "恢复遗物", "回復の遺物", "Relik Pemulihan"), "AddHPRate", 300, 2),
    (("신속의 유물", "Relic of Haste", "迅捷遗物", "迅速の遺物", "Relik Kecepatan"), "AttackSpeed", 20, 2),
    (("황금의 유물", "Relic of Gold", "黄金遗物", "黄金の遺物", "Relik Emas"), "MobGold", 300, 1),
    (("명중의 유물", "Relic of Accuracy", "命中遗物", "命中の遺物", "Relik Akurasi"), "HitRate", 100, 3),
    (("회피의 유물", "Relic of Evasion", "闪避遗物", "回避の遺物", "Relik Menghindar"), "AvoidRate", 100, 3),
    # element relics (fire 59, water 60, land 61, wind 62): a fraction added
    # to the element factor of skills
    (("불의 유물", "Relic of Fire", "火之遗物", "火の遺物", "Relik Api"), "FIRE", 0.5, 4),
    (("물의 유물", "Relic of Water", "水之遗物", "水の遺物", "Relik Air"), "WATER", 0.5, 4),
    (("땅의 유물", "Relic of Earth", "地之遗物", "地の遺物", "Relik Tanah"), "LAND", 0.5, 4),
    (("바람의 유물", "Relic of Wind", "风之遗物", "風の遺物", "Relik Angin"), "WIND", 0.5, 4),
]
RELIC_MAX_LEVEL = 70  # the success chance 1 - level/70 reaches 0 there


def build_relics():
    for i, (parts, stat, maxval, curve) in enumerate(RELICS):
        item(51 + i, f"RELICE{i + 1}", "유물", tr(*parts), backImage="Bk_Relic",
             group=RARITY[4], Grade=1, 유물능력치=stat, 최대레벨=RELIC_MAX_LEVEL,
             Count=1, 자료표현=2 if maxval >= 1 else 1, 비율=curve, 최대값=maxval,
             포멧="{0:F1}%" if maxval >= 1 else "{0:F2}",
             info="유물 1개를 사용해 강화합니다")


# Skills: (tier, archetype) -> sheet behaviour.  Element words come from
# ELEMENTS; the title is element prefix + archetype noun.
ELEMENT_PREFIX = {
    "불": ("불꽃", "Flame", "火焰", "炎", "Api"),
    "물": ("물결", "Wave", "水波", "水流", "Air"),
    "바람": ("바람", "Gale", "疾风", "疾風", "Angin"),
    "땅": ("대지", "Earth", "大地", "大地", "Bumi"),
}
SKILL_ELEMENT_ORDER = ["불", "물", "바람", "땅"]
# The skill summon draws a group 1-4, then the (k+1)-th skill of that group
# for k in 0..7 (the last one when the group is shorter), so those groups hold
# at most eight skills each: a ninth could never be summoned.  Group 5 is what
# fusing five group-4 cards makes (the card window fuses groups 1-4 only), so
# its skills come from cards alone.  A group-6 card could only come from the
# card table, once, and would leave its skill stuck at level 1.
SKILL_SUMMON_GROUP_SIZE = 8
SKILL_ARCHETYPES = {
    # group: [(noun parts, behaviour key)], four skills (one per element) each
    1: [(("베기", "Slash", "斩", "斬撃", "Tebasan"), "slash"),
        (("화살", "Arrow", "箭", "矢", "Panah"), "arrow")],
    2: [(("회복", "Heal", "治愈", "回復", "Penyembuhan"), "heal"),
        (("폭발", "Blast", "爆破", "爆発", "Ledakan"), "blast")],
    3: [(("집중", "Focus", "专注", "集中", "Fokus"), "focus"),
        (("명상", "Meditation", "冥想", "瞑想", "Meditasi"), "mana")],
    4: [(("폭풍", "Storm", "风暴", "嵐", "Badai"), "storm"),
        (("가속", "Haste", "加速", "加速", "Percepatan"), "haste")],
    5: [(("수호", "Guard", "守护", "守護", "Penjaga"), "guard"),
        (("심판", "Judgement", "审判", "審判", "Penghakiman"), "judge"),
        (("질주", "Sprint", "疾驰", "疾走", "Lari"), "sprint")],
}
SKILL_IDS = list(range(63, 88)) + list(range(218, 237))
SKILL_TIER_SIZES = {1: 8, 2: 8, 3: 8, 4: 8, 5: 12}
SKILL_MAX_LEVEL = 50
# The learn window has one tab per learn type: plain skills learn from their
# own card, advanced and awakened ones also spend lower cards (below).
SKILL_LEARN_TYPE = {1: "일반", 2: "일반", 3: "상급", 4: "상급", 5: "각성"}

# behaviour key -> skill sheet cells (element-independent part)
SKILL_BEHAVIOUR = {
    "slash": dict(타입="공격력", 범위=3, 흔들림강도=0.2, 지속시간=0.6, 쿨타임=6, 마나=10,
                  돌진=1, 회수=1, 발동타입="한개발동", 발동타임=0.2, 종료타임=0.8,
                  충돌후종료=1, 몹개수=1, 공격회수="1", 충돌대상="몹", 애니메이션="skill01",
                  위치="몹", power=120, help="적 하나에게 공격력의 {0:F0}% 피해를 줍니다."),
    "arrow": dict(타입="공격력", 범위=6, 흔들림강도=0.1, 지속시간=1.0, 필요공격수=6, 마나=15,
                  회수=2, 발동타입="몹마다발동", 발동타임=0.3, 종료타임=1.0, 발사체속도=18,
                  발사체위치높이=6, 충돌후종료=1, 개별타임=0.1, 몹개수=3, 공격회수="1",
                  충돌대상="몹", 애니메이션="skill02", 위치="하늘", power=90,
                  help="하늘에서 화살을 쏘아 공격력의 {0:F0}% 피해를 줍니다."),
    "heal": dict(타입="체력회복", 지속시간=5, 쿨타임=20, 마나=20, 회수=1, 발동타임=0.2,
                 종료타임=0.6, 애니메이션="skill05", 위치="주인공", power=30,
                 help="5초 동안 체력을 {0:F0}% 회복합니다."),
    "blast": dict(타입="공격력", 범위=5, 흔들림강도=0.3, 지속시간=1.5, 쿨타임=12, 마나=30,
                  회수=3, 발동타입="임의발동", 발동타임=0.3, 종료타임=1.2, 개별타임=0.15,
                  몹개수=4, 공격회수="2~3", 충돌대상="몹", 애니메이션="skill03", 위치="몹",
                  power=250, help="주변의 적에게 공격력의 {0:F0}% 폭발 피해를 줍니다."),
    "focus": dict(타입="공격력 증가", 지속시간=10, 쿨타임=30, 마나=25, 회수=1, 발동타임=0.2,
                  종료타임=0.5, 애니메이션="skill05", 위치="주인공", power=20,
                  help="10초 동안 공격력이 {0:F0}% 증가합니다."),
    "mana": dict(타입="마나회복", 지속시간=5, 쿨타임=25, 마나=0, 회수=1, 발동타임=0.2,
                 종료타임=0.6, 애니메이션="skill05", 위치="주인공", power=40,
                 help="5초 동안 마나를 {0:F0} 회복합니다."),
    "storm": dict(타입="공격력", 범위=7, 흔들림강도=0.5, 지속시간=2.0, 쿨타임=18, 마나=45,
                  회수=5, 발동타입="임의발동", 발동타임=0.3, 종료타임=1.5, 발사체속도=22,
                  발사체위치높이=8, 개별타임=0.1, 중앙값=1, 몹개수=5, 공격회수="3~5",
                  충돌대상="몹", 애니메이션="skill04", 위치="하늘", power=400,
                  help="폭풍을 일으켜 공격력의 {0:F0}% 피해를 여러 번 줍니다."),
    "haste": dict(타입="공격속도", 버프=1, 회수=1, 위치="주인공", power=5,
                  help="공격 속도가 {0:F1} 증가합니다. (패시브)"),
    "guard": dict(타입="공격력 증가", 지속시간=3, 쿨타임=4, 마나=5, 회수=1, 스택=3,
                  발동타임=0.1, 종료타임=0.3, 위치="주인공", power=10,
                  help="공격력이 {0:F0}% 증가하며 최대 3번 중첩됩니다."),
    "judge": dict(타입="공격력", 범위=8, 특수효과="블랙아웃", 흔들림강도=0.8, 지속시간=1.2,
                  쿨타임=40, 마나=60, 회수=1, 발동타입="한개발동", 발동타임=0.5,
                  종료타임=1.6, 충돌후종료=1, 몹개수=1, 공격회수="1", 충돌대상="몹",
                  애니메이션="skill05", 위치="몹", power=1200,
                  help="심판의 일격으로 공격력의 {0:F0}% 피해를 줍니다."),
    "sprint": dict(타입="이동속도", 지속시간=15, 쿨타임=40, 마나=20, 회수=1, 발동타임=0.1,
                   종료타임=0.3, 위치="주인공", power=50,
                   help="15초 동안 이동 속도가 빨라집니다. ({0:F0})"),
}

SKILLS = []  # (id, tier, element word, behaviour key, title)


def build_skills():
    ids = iter(SKILL_IDS)
    for tier in sorted(SKILL_ARCHETYPES):
        count = 0
        for arche_parts, key in SKILL_ARCHETYPES[tier]:
            for elem in SKILL_ELEMENT_ORDER:
                iid = next(ids)
                pre, noun = ELEMENT_PREFIX[elem], arche_parts
                title = tr(f"{pre[0]} {noun[0]}", f"{pre[1]} {noun[1]}", f"{pre[2]}{noun[2]}",
                           f"{pre[3]}の{noun[3]}", f"{noun[4]} {pre[4]}")
                SKILLS.append((iid, tier, elem, key, title))
                count += 1
        assert count == SKILL_TIER_SIZES[tier]
        assert tier > 4 or count <= SKILL_SUMMON_GROUP_SIZE, f"group {tier} has unsummonable skills"
    assert next(ids, None) is None, "every skill id needs a skill"
    SKILLS.sort()
    for n, (iid, tier, elem, key, title) in enumerate(SKILLS, start=1):
        beh = SKILL_BEHAVIOUR[key]
        item(iid, f"skill{n}", "스킬", title, iconname=f"Icon_Skill_{key}_{elem_en(elem)}",
             backImage=f"Bk_Skill{tier}", group=RARITY[tier - 1], Grade=tier,
             info=f"{elem} 속성 {beh['타입']}", 장착효과=beh["power"] * tier,
             최대레벨=SKILL_MAX_LEVEL, CoinType=C_EMERALD, Price=10 * tier, 자료표현=2)


def elem_en(word):
    return {w: e for w, e, _ in ELEMENTS}[word]


def skill_by(tier, key, elem):
    for iid, t, e, k, _ in SKILLS:
        if t == tier and k == key and e == elem:
            return iid
    raise KeyError((tier, key, elem))


ENFORCE = [  # items 88-94, ZQEnum.ENFORCE order
    (("공격력 강화", "Attack Enhance", "攻击力强化", "攻撃力強化", "Peningkatan Serangan"), 20000, 10, 1, ""),
    (("체력 강화", "HP Enhance", "生命强化", "体力強化", "Peningkatan HP"), 20000, 10, 1, ""),
    (("체력 회복량 강화", "HP Recovery Enhance", "生命恢复强化", "体力回復量強化", "Peningkatan Pemulihan HP"), 20000, 1, 1, ""),
    (("치명타 데미지 강화", "Critical Damage Enhance", "暴击伤害强化", "クリティカルダメージ強化", "Peningkatan Kerusakan Kritis"), 10000, 0, 1, "{0:F0}%"),
    (("치명타 확률 강화", "Critical Rate Enhance", "暴击率强化", "クリティカル率強化", "Peningkatan Peluang Kritis"), 1000, 0, 1, "{0:F1}%"),
    (("회심 데미지 강화", "Fatal Damage Enhance", "会心伤害强化", "会心ダメージ強化", "Peningkatan Kerusakan Fatal"), 10000, 0, 0, "{0:F0}%"),
    (("회심 확률 강화", "Fatal Rate Enhance", "会心率强化", "会心率強化", "Peningkatan Peluang Fatal"), 500, 0, 0, "{0:F1}%"),
]
STATS = [  # items 95-101, ZQEnum.STATS order
    ("힘", "Strength", "力量", "力", "Kekuatan"),
    ("체력", "Vitality", "体力", "体力", "Vitalitas"),
    ("활력", "Vigor", "活力", "活力", "Semangat"),
    ("치명", "Precision", "致命", "致命", "Presisi"),
    ("행운", "Luck", "幸运", "幸運", "Keberuntungan"),
    ("명중", "Accuracy", "命中", "命中", "Akurasi"),
    ("회피", "Evasion", "闪避", "回避", "Menghindar"),
]
STAT_MAX_LEVEL = 1000


def build_upgrades():
    for i, (parts, maxlv, first_level, first_use, fmt) in enumerate(ENFORCE):
        item(88 + i, f"Enforce{i + 1}", "강화", tr(*parts), backImage="Bk_Enforce",
             Grade=i + 1, 최대레벨=maxlv, 초기지급=first_use, 초기레벨=first_level,
             CoinType=C_GOLD, 자료표현=2 if fmt else 1, 포멧=fmt,
             info="골드로 강화합니다")
    for i, parts in enumerate(STATS):
        title = titled([("스탯", "Stat", "属性", "ステータス", "Stat"), parts],
                       sep=(" : ", ": ", "：", "：", ": "))
        item(95 + i, f"Stats{i + 1}", "스탯", title, backImage="Bk_Stats", Grade=i + 1,
             최대레벨=STAT_MAX_LEVEL, 초기지급=1, CoinType=C_STATS, Price=1,
             info="스탯포인트 1개로 성장합니다")


GRADES = [  # promotion grades 1..11: title parts; items 102-106 then 261-266
    ("견습 기사", "Squire", "见习骑士", "見習い騎士", "Ksatria Magang"),
    ("기사", "Knight", "骑士", "騎士", "Ksatria"),
    ("수호 기사", "Guardian Knight", "守护骑士", "守護騎士", "Ksatria Penjaga"),
    ("성기사", "Paladin", "圣骑士", "聖騎士", "Paladin"),
    ("기사단장", "Knight Commander", "骑士团长", "騎士団長", "Komandan Ksatria"),
    ("용기사", "Dragon Knight", "龙骑士", "竜騎士", "Ksatria Naga"),
    ("대영웅", "Great Hero", "大英雄", "大英雄", "Pahlawan Agung"),
    ("군주", "Lord", "君主", "君主", "Penguasa"),
    ("왕", "King", "王", "王", "Raja"),
    ("황제", "Emperor", "皇帝", "皇帝", "Kaisar"),
    ("신", "Deity", "神", "神", "Dewa"),
]
GRADE_POWER = [1, 2, 5, 18, 25, 100, 300, 550, 1000, 2000, 5000]
GRADE_ITEM_IDS = [102, 103, 104, 105, 106, 261, 262, 263, 264, 265, 266]


def build_grades():
    for g, iid in enumerate(GRADE_ITEM_IDS, start=1):
        name = f"Grade{g}"
        item(iid, name, "승급", tr(*GRADES[g - 1]), iconname=f"Icon_Grade{g}",
             backImage="Bk_Grade", Grade=g, 장착효과=GRADE_POWER[g - 1],
             info=f"승급 시 모든 능력치 x{GRADE_POWER[g - 1]}")


COMPANION_STATS = [  # the three powers per companion (139-150)
    (("명중", "Accuracy", "命中", "命中", "Akurasi"),
     ("공격력", "Attack", "攻击力", "攻撃力", "Serangan"),
     ("체력", "HP", "生命", "体力", "HP")),
    (("체력", "HP", "生命", "体力", "HP"),
     ("치명타 데미지", "Critical Damage", "暴击伤害", "クリティカルダメージ", "Kerusakan Kritis"),
     ("최종 데미지", "Final Damage", "最终伤害", "最終ダメージ", "Kerusakan Akhir")),
    (("체력 회복", "HP Recovery", "生命恢复", "体力回復", "Pemulihan HP"),
     ("회피", "Evasion", "闪避", "回避", "Menghindar"),
     ("골드 획득", "Gold Gain", "金币获取", "ゴールド獲得", "Perolehan Emas")),
    (("마나", "Mana", "法力", "マナ", "Mana"),
     ("마나 회복", "Mana Recovery", "法力恢复", "マナ回復", "Pemulihan Mana"),
     ("경험치 획득", "EXP Gain", "经验获取", "経験値獲得", "Perolehan EXP")),
]
ELEMENT_DAMAGE_T = [
    ("바람 속성 데미지", "Wind Damage", "风属性伤害", "風属性ダメージ", "Kerusakan Angin"),
    ("대지 속성 데미지", "Earth Damage", "大地属性伤害", "大地属性ダメージ", "Kerusakan Bumi"),
    ("불 속성 데미지", "Fire Damage", "火属性伤害", "火属性ダメージ", "Kerusakan Api"),
    ("물 속성 데미지", "Water Damage", "水属性伤害", "水属性ダメージ", "Kerusakan Air"),
]
COMPANION_MAX_LEVEL = 100
COMPANION_GEM_PRICE = 1000   # promotion gem reward = this x grade
COMPANION_LEVEL_COUNT = 10   # power purchases per companion level
COMPANION_GRADES = 7


def build_companions():
    for g in range(1, 5):
        spirit = SPIRITS[g - 1]
        elem_word, elem_name, coin = ELEMENTS[g - 1]
        item(106 + g, f"Char{g}", "동료", tr(*spirit), iconname=f"Icon_Friend{g}_1",
             backImage="Bk_Friend", group=str(g), Grade=1, 최대레벨=COMPANION_MAX_LEVEL,
             Count=COMPANION_LEVEL_COUNT, CoinType=C_GEM, Price=COMPANION_GEM_PRICE,
             info=f"{elem_word} 속성의 동료")
        item(110 + g, f"Damage_{elem_name}", "속성데미지", tr(*ELEMENT_DAMAGE_T[g - 1]),
             iconname=f"Icon_Property_{elem_name}", group=str(g), Grade=1,
             최대레벨=COMPANION_MAX_LEVEL, 자료표현=2, 포멧="{0:F2}")
    # companion jobs: grades 2..7 of the four companions, grade-major
    for grade in range(2, COMPANION_GRADES + 1):
        for g in range(1, 5):
            iid = 115 + (grade - 2) * 4 + (g - 1)
            spirit = SPIRITS[g - 1]
            title = tr(spirit[0] + f" {grade}단계", spirit[1] + f" Stage {grade}",
                       spirit[2] + f"{grade}阶", spirit[3] + f" {grade}段階",
                       spirit[4] + f" Tahap {grade}")
            item(iid, f"Charjob{iid - 110}", "전직", title,
                 iconname=f"Icon_Friend{g}_{grade}", backImage="Bk_Friend",
                 group=str(g), Grade=grade, 장착효과=10 * grade * grade,
                 CoinType=C_GEM, Price=COMPANION_GEM_PRICE * grade)
    for g in range(1, 5):
        coin = ELEMENTS[g - 1][2]
        for k in range(1, 4):
            iid = 138 + (g - 1) * 3 + k
            title = titled([SPIRITS[g - 1], COMPANION_STATS[g - 1][k - 1]],
                           sep=(" : ", ": ", "：", "：", ": "))
            item(iid, f"Friend{g}power{k}", "동료파워", title,
                 iconname=f"Icon_FriendPower{g}_{k}", backImage="Bk_Friend",
                 group=str(g), Grade=k, 장착효과=5 * k, 최대레벨=COMPANION_MAX_LEVEL,
                 초기레벨=1, CoinType=coin, Price=5 * k)


ADVENTURE_AREAS = [
    ("고요한 평원", "Quiet Plains", "宁静平原", "静かな平原", "Dataran Sunyi"),
    ("속삭이는 숲", "Whispering Woods", "低语森林", "ささやきの森", "Hutan Berbisik"),
    ("잊혀진 폐허", "Forgotten Ruins", "遗忘废墟", "忘れられた廃墟", "Reruntuhan Terlupakan"),
    ("붉은 협곡", "Red Canyon", "赤红峡谷", "赤い峡谷", "Ngarai Merah"),
    ("안개 늪", "Misty Swamp", "迷雾沼泽", "霧の沼", "Rawa Berkabut"),
    ("얼음 동굴", "Ice Cavern", "冰之洞窟", "氷の洞窟", "Gua Es"),
    ("용암 지대", "Lava Fields", "熔岩地带", "溶岩地帯", "Padang Lava"),
    ("하늘 신전", "Sky Temple", "天空神殿", "天空神殿", "Kuil Langit"),
    ("심연의 문", "Gate of the Abyss", "深渊之门", "深淵の門", "Gerbang Jurang"),
]
ADVENTURE_STAGES_PER_AREA = 10
DUNGEONS = [  # items 160-162
    (("수련동굴", "Training Cave", "修炼洞窟", "修練の洞窟", "Gua Latihan"), "Dungeon1"),
    (("폐쇄된 대광산", "Sealed Great Mine", "封闭的大矿山", "閉ざされた大鉱山", "Tambang Besar Tertutup"), "Dungeon2"),
    (("시공의 균열", "Rift of Time", "时空裂缝", "時空の亀裂", "Celah Ruang Waktu"), "Dungeon3"),
]
MAP2_AREA_T = ("미지의 땅", "Unknown Land", "未知之地", "未知の地", "Tanah Tak Dikenal")


def build_areas():
    for a in range(1, 10):
        price = 10 * a
        value = 2 * a
        item(150 + a, f"Map_1_area_{a}", "모험", tr(*ADVENTURE_AREAS[a - 1]),
             iconname=f"Icon_Area{a}", backImage="Bk_Adventure", Grade=a,
             초기지급=1 if a == 1 else 0, Price=price, Value=value,
             Value2=price + 5 * value + 10 * a, CoinType=C_GEM,
             info="황금 나뭇잎 1개로 입장합니다")
    for d, (parts, icon) in enumerate(DUNGEONS, start=1):
        # 160 and 161 keep their records in the level; 162 counts today's
        # entries in its amount, so it starts at 0.
        item(159 + d, f"Map_2_area_{d}", "던전", tr(*parts), iconname=f"Icon_{icon}",
             backImage="Bk_Dungeon", Grade=d, 초기지급=1 if d < 3 else 0)
    for a in range(4, 10):
        item(159 + a, f"Map_2_area_{a}", "던전", titled([MAP2_AREA_T, (str(a),) * 5]),
             iconname=f"Icon_Map2_{a}", backImage="Bk_Dungeon", Grade=a,
             info="업데이트 예정입니다")


OPTION_PAGES = 3  # option groups 1-3 are the hero's pages, 4-7 companions 107-110


def build_options():
    for grp_no in range(1, 8):
        for grade in range(1, 8):
            iid = 169 + (grp_no - 1) * 7 + (grade - 1)
            if grp_no <= OPTION_PAGES:
                title = tr(f"{grp_no}페이지 옵션 {grade}", f"Page {grp_no} Option {grade}",
                           f"第{grp_no}页 选项{grade}", f"ページ{grp_no} オプション{grade}",
                           f"Opsi Halaman {grp_no}-{grade}")
                name = f"UserGradePower{grp_no}_{grade}"
            else:
                s = SPIRITS[grp_no - 4]
                title = tr(f"{s[0]} 옵션 {grade}", f"{s[1]} Option {grade}",
                           f"{s[2]}选项{grade}", f"{s[3]} オプション{grade}",
                           f"Opsi {s[4]} {grade}")
                name = (f"UserGradePower4_{grade}" if grp_no == 4
                        else f"FriendGradePower{grp_no - 4}_{grade}")
            item(iid, name, "승급능력", title, iconname="Icon_Option",
                 backImage="Bk_Option", group=str(grp_no), Grade=grade,
                 info=f"{grade}단계에서 열립니다")


# Quests: (title parts with {n}, goal, reward, reward coin)
DAY_QUESTS = [
    (("일일 퀘스트 모두 완료", "Complete all daily quests", "完成所有每日任务", "デイリークエストをすべて完了", "Selesaikan semua misi harian"), 5, 300, C_GEM),
    (("게임 {n}초 플레이", "Play for {n} seconds", "游戏{n}秒", "{n}秒プレイ", "Bermain {n} detik"), 600, 50, C_GEM),
    (("광고 {n}회 시청", "Watch {n} ads", "观看广告{n}次", "広告を{n}回視聴", "Tonton {n} iklan"), 3, 100, C_GEM),
    (("스킬카드 {n}회 획득", "Get skill cards {n} times", "获得技能卡{n}次", "スキルカードを{n}回獲得", "Dapatkan kartu skill {n} kali"), 10, 50, C_GEM),
    (("장비 {n}회 획득", "Get equipment {n} times", "获得装备{n}次", "装備を{n}回獲得", "Dapatkan perlengkapan {n} kali"), 30, 50, C_GEM),
    (("무기 {n}회 융합", "Fuse weapons {n} times", "融合武器{n}次", "武器を{n}回融合", "Gabungkan senjata {n} kali"), 5, 80, C_GEM),
]
LOOF_QUESTS = [
    (("보스 {n}회 처치", "Defeat bosses {n} times", "击败首领{n}次", "ボスを{n}回討伐", "Kalahkan bos {n} kali"), 5, 100, C_GEM),
    (("게임 {n}초 플레이", "Play for {n} seconds", "游戏{n}秒", "{n}秒プレイ", "Bermain {n} detik"), 1200, 50, C_GEM),
    (("몬스터 {n}마리 처치", "Defeat {n} monsters", "击败怪物{n}只", "モンスターを{n}体討伐", "Kalahkan {n} monster"), 300, 30, C_GEM),
    (("스킬카드 {n}회 획득", "Get skill cards {n} times", "获得技能卡{n}次", "スキルカードを{n}回獲得", "Dapatkan kartu skill {n} kali"), 20, 20, C_DICE),
    (("스킬 {n}개 배우기", "Learn {n} skills", "学习技能{n}个", "スキルを{n}個習得", "Pelajari {n} skill"), 1, 100, C_EMERALD),
    (("무기 {n}회 획득", "Get weapons {n} times", "获得武器{n}次", "武器を{n}回獲得", "Dapatkan senjata {n} kali"), 30, 500, C_CUBE),
    (("무기 {n}회 융합", "Fuse weapons {n} times", "融合武器{n}次", "武器を{n}回融合", "Gabungkan senjata {n} kali"), 10, 50, C_GEM),
    (("공격력 강화 {n}회", "Enhance Attack {n} times", "强化攻击力{n}次", "攻撃力を{n}回強化", "Tingkatkan Serangan {n} kali"), 50, 30, C_GEM),
    (("체력 강화 {n}회", "Enhance HP {n} times", "强化生命{n}次", "体力を{n}回強化", "Tingkatkan HP {n} kali"), 50, 30, C_GEM),
    (("체력 회복량 강화 {n}회", "Enhance HP Recovery {n} times", "强化生命恢复{n}次", "体力回復量を{n}回強化", "Tingkatkan Pemulihan HP {n} kali"), 50, 30, C_GEM),
]
ACHIEVEMENTS = [  # goal grows with the level (Count + step x (level - 1))
    (("플레이어 레벨업 달성", "Level up the player", "玩家升级", "プレイヤーレベルアップ", "Naikkan level pemain"), 5, 100, C_GEM),
    (("장비 강화 달성", "Enhance equipment", "强化装备", "装備強化", "Tingkatkan perlengkapan"), 10, 100, C_GEM),
    (("유물 강화 성공", "Enhance relics", "遗物强化成功", "遺物強化成功", "Tingkatkan relik"), 5, 200, C_GEM),
    (("스킬 강화 달성", "Enhance skills", "强化技能", "スキル強化", "Tingkatkan skill"), 5, 200, C_GEM),
    (("무기 융합 달성", "Fuse weapons", "融合武器", "武器融合", "Gabungkan senjata"), 10, 100, C_GEM),
    (("승급 달성", "Get promoted", "完成晋升", "昇級達成", "Naik pangkat"), 1, 1000, C_GEM),
]


def quest_title(parts, n):
    return tr(*[p.replace("{n}", str(n)) for p in parts])


def build_quests():
    for i, (parts, count, price, coin) in enumerate(DAY_QUESTS):
        item(237 + i, f"DayQuest{i + 1}", "DayQuest", quest_title(parts, count),
             iconname="Icon_Quest_Day", Count=count, Price=price, CoinType=coin)
    for i, (parts, count, price, coin) in enumerate(LOOF_QUESTS):
        item(243 + i, f"LoofQuest{i + 1}", "LoofQuest", quest_title(parts, count),
             iconname="Icon_Quest_Loop", Count=count, Price=price, CoinType=coin)
    for i, (parts, count, price, coin) in enumerate(ACHIEVEMENTS):
        item(253 + i, f"Quest{i + 1}", "Quest", tr(*parts), iconname="Icon_Quest_Achieve",
             Count=count, Price=price, CoinType=coin, 초기레벨=1)


SUMMON_MAX_LEVEL = 10  # the rate viewer pages 1..10; the rate sheet covers each


def build_summon_levels():
    for iid, name, parts in (
            (259, "WeaponRate", ("무기 소환 레벨", "Weapon Summon Level", "武器召唤等级", "武器召喚レベル", "Level Panggil Senjata")),
            (260, "AccessoryRate", ("악세서리 소환 레벨", "Accessory Summon Level", "饰品召唤等级", "アクセサリー召喚レベル", "Level Panggil Aksesori"))):
        item(iid, name, "Rate", tr(*parts), iconname=f"Icon_{name}", 초기레벨=1,
             최대레벨=SUMMON_MAX_LEVEL)


# Shop products: id -> (name, title parts, shop cells).  Products whose id
# the rules name: 271 (30-day gem package), 376 (auto-skill pass), 377 (ad
# pass), 378/379 (boosters), 269 (ad removal package), 303/304/380/381
# (mileage goods).
SHOP = {
    267: ("Package_Starter", ("초보자 패키지", "Starter Package", "新手礼包", "初心者パッケージ", "Paket Pemula"),
          dict(BuyLimit=BL_BUY_1, Price=0, CoinType=C_GEM, Items=[(COIN_ID["GEM"], 500), (COIN_ID["CUBE"], 300)])),
    268: ("Package_AdGem", ("광고 다이아", "Ad Diamonds", "广告钻石", "広告ダイヤ", "Berlian Iklan"),
          dict(BuyLimit=BL_DAY_3, Price=0, CoinType=C_AD, Items=[(COIN_ID["GEM"], 50)])),
    269: ("Package_RemoveAd", ("광고 제거 패키지", "Ad Removal Package", "去广告礼包", "広告削除パッケージ", "Paket Hapus Iklan"),
          dict(BuyLimit=BL_BUY_1, Price=3000, CoinType=C_GEM, GoldKey=30, Items=[(377, 1), (COIN_ID["GEM"], 300)])),
    270: ("Package_Cube", ("강화석 상자", "Enhance Stone Box", "强化石箱", "強化石ボックス", "Kotak Batu Penguat"),
          dict(BuyLimit=BL_DAY_1, Price=200, CoinType=C_GEM, Items=[(COIN_ID["CUBE"], 1000)])),
    271: ("Package_30DayGem", ("30일 다이아 패키지", "30-Day Diamond Package", "30天钻石礼包", "30日ダイヤパッケージ", "Paket Berlian 30 Hari"),
          dict(BuyLimit=BL_NONE, Price=1000, CoinType=C_GEM, GoldKey=10, DayMail=1, 지속기간=30,
               Items=[(COIN_ID["GEM"], 300), (COIN_ID["GEM"], 100)])),
    272: ("Package_Ticket", ("황금 나뭇잎 묶음", "Golden Leaf Bundle", "金叶子礼包", "黄金の葉セット", "Paket Daun Emas"),
          dict(BuyLimit=BL_DAY_2, Price=100, CoinType=C_GEM, Items=[(COIN_ID["TICKET"], 5)])),
    273: ("Package_Dice", ("특성나뭇잎 묶음", "Trait Leaf Bundle", "特性叶子礼包", "特性の葉セット", "Paket Daun Sifat"),
          dict(BuyLimit=BL_DAY_5, Price=200, CoinType=C_GEM, Items=[(COIN_ID["DICE"], 50)])),
    274: ("Package_Emerald", ("에메랄드 상자", "Emerald Box", "绿宝石箱", "エメラルドボックス", "Kotak Zamrud"),
          dict(BuyLimit=BL_DAY7_1, Price=500, CoinType=C_GEM, Items=[(COIN_ID["EMERALD"], 1000)])),
    275: ("Package_Element", ("속성석 상자", "Element Stone Box", "属性石箱", "属性石ボックス", "Kotak Batu Elemen"),
          dict(BuyLimit=BL_DAY7_2, Price=300, CoinType=C_GEM, Items=[(COIN_ID["PROPERTY5"], 100)])),
    276: ("Package_Monthly", ("월간 패키지", "Monthly Package", "月度礼包", "月間パッケージ", "Paket Bulanan"),
          dict(BuyLimit=BL_MONTH_1, Price=2000, CoinType=C_GEM, GoldKey=20,
               Items=[(COIN_ID["CUBE"], 10000), (COIN_ID["EMERALD"], 3000), (COIN_ID["DICE"], 200), (COIN_ID["TICKET"], 10)])),
    277: ("Package_Gold", ("골드 주머니", "Gold Pouch", "金币袋", "ゴールド袋", "Kantong Emas"),
          dict(BuyLimit=BL_DAY_10, Price=0, CoinType=C_AD, Items=[(COIN_ID["GOLD"], 5000)])),
    278: ("Package_Gem1", ("다이아 한 줌", "Handful of Diamonds", "一把钻石", "ひと握りのダイヤ", "Segenggam Berlian"),
          dict(BuyLimit=BL_BUY_3, Price=100000, CoinType=C_GOLD, Items=[(COIN_ID["GEM"], 100)])),
    279: ("Package_Gem2", ("다이아 주머니", "Diamond Pouch", "钻石袋", "ダイヤ袋", "Kantong Berlian"),
          dict(BuyLimit=BL_BUY_2, Price=1000000, CoinType=C_GOLD, Items=[(COIN_ID["GEM"], 500)])),
    280: ("Package_Stat", ("스탯포인트 상자", "Stat Point Box", "属性点箱", "ステータスポイントボックス", "Kotak Poin Stat"),
          dict(BuyLimit=BL_DAY_1, Price=500, CoinType=C_GEM, Items=[(COIN_ID["STATSPOINT"], 10)])),
    281: ("Package_Relic", ("유물 상자", "Relic Box", "遗物箱", "遺物ボックス", "Kotak Relik"),
          dict(BuyLimit=BL_DAY7_1, Price=1500, CoinType=C_GEM, Items=[(51, 1), (53, 1)])),
    282: ("Package_Cube2", ("강화석 더미", "Pile of Enhance Stones", "强化石堆", "強化石の山", "Tumpukan Batu Penguat"),
          dict(BuyLimit=BL_NONE, Price=5000, CoinType=C_GEM, Items=[(COIN_ID["CUBE"], 30000)])),
    303: ("Gold_Key1", ("마일리지 다이아", "Mileage Diamonds", "里程钻石", "マイレージダイヤ", "Berlian Mileage"),
          dict(BuyLimit=BL_DAY_1, Price=10, CoinType=C_GOLDKEY, Items=[(COIN_ID["GEM"], 200)])),
    304: ("Gold_Key2", ("마일리지 강화석", "Mileage Enhance Stones", "里程强化石", "マイレージ強化石", "Batu Penguat Mileage"),
          dict(BuyLimit=BL_DAY_1, Price=10, CoinType=C_GOLDKEY, Items=[(COIN_ID["CUBE"], 2000)])),
    376: ("Icon_Auto", ("자동 스킬 이용권", "Auto Skill Pass", "自动技能券", "オートスキル券", "Tiket Skill Otomatis"),
          dict(BuyLimit=BL_BUY_1, Price=2000, CoinType=C_GEM, GoldKey=20, Items=[])),
    377: ("AD_Delete", ("광고 제거", "Ad Removal", "去除广告", "広告削除", "Hapus Iklan"),
          dict(BuyLimit=BL_BUY_1, Price=3000, CoinType=C_GEM, GoldKey=30, Items=[])),
    # the daily reset expires both boosters on item 378's day, so the one
    # product grants both
    378: ("Exp_30", ("경험치·골드 부스터 30일", "EXP & Gold Booster 30 Days", "经验·金币加成30天", "経験値・ゴールドブースター30日", "Penguat EXP & Emas 30 Hari"),
          dict(BuyLimit=BL_NONE, Price=800, CoinType=C_GEM, GoldKey=8, 지속기간=30, Items=[(379, 1)])),
    380: ("Gold_Key3", ("마일리지 에메랄드", "Mileage Emeralds", "里程绿宝石", "マイレージエメラルド", "Zamrud Mileage"),
          dict(BuyLimit=BL_DAY_1, Price=20, CoinType=C_GOLDKEY, Items=[(COIN_ID["EMERALD"], 2000)])),
    381: ("Gold_Key4", ("마일리지 황금 나뭇잎", "Mileage Golden Leaves", "里程金叶子", "マイレージ黄金の葉", "Daun Emas Mileage"),
          dict(BuyLimit=BL_DAY_1, Price=20, CoinType=C_GOLDKEY, Items=[(COIN_ID["TICKET"], 5)])),
}
# Internal counters and markers that no shop sells and no list shows.
MARKERS = {
    302: ("Reserved302", ("예비 302", "Reserved 302", "预留302", "予備302", "Cadangan 302"), ""),
    357: ("Reserved357", ("예비 357", "Reserved 357", "预留357", "予備357", "Cadangan 357"), ""),
    358: ("TotalSkill", ("스킬 숙련도", "Skill Proficiency", "技能熟练度", "スキル熟練度", "Kemahiran Skill"),
          "스킬을 강화할 때마다 오르며 스킬 효과가 증가합니다"),
    375: ("Reserved375", ("예비 375", "Reserved 375", "预留375", "予備375", "Cadangan 375"), ""),
}
SKILL_PROFICIENCY_COUNT = 10  # skill enchants per proficiency level (item 358)


def build_goods():
    for iid, (name, parts, shop) in SHOP.items():
        item(iid, name, "상품", tr(*parts), backImage="Bk_Shop", CoinType=shop["CoinType"],
             Price=shop["Price"], info="구매 시 우편함으로 지급됩니다",
             info2=("30일 동안 유지됩니다" if shop.get("지속기간") else ""))
    item(379, "Gold_30", "상품", tr("골드 부스터", "Gold Booster", "金币加成", "ゴールドブースター",
                                    "Penguat Emas"),
         backImage="Bk_Shop", info="경험치·골드 부스터와 함께 지급됩니다")
    for iid, (name, parts, info) in MARKERS.items():
        extra = dict(Count=SKILL_PROFICIENCY_COUNT, 자료표현=2, 포멧="{0:F0}%") if iid == 358 else {}
        item(iid, name, "재화", tr(*parts), info=info, **extra)
    for level in range(2, 10):
        for iid, kind in ((level + 357, "w"), (level + 365, "a")):
            what = ("무기", "Weapon", "武器", "武器", "Senjata") if kind == "w" else \
                   ("악세서리", "Accessory", "饰品", "アクセサリー", "Aksesori")
            title = tr(f"{what[0]} 소환 {level}레벨 보상", f"{what[1]} Summon Lv.{level} Reward",
                       f"{what[2]}召唤{level}级奖励", f"{what[3]}召喚Lv.{level}報酬",
                       f"Hadiah Panggil {what[4]} Lv.{level}")
            item(iid, f"Summon_{kind}{level}", "재화", title, iconname="Icon_SummonReward",
                 Grade=level)


def build_coins():
    for c, (name, icon, key) in enumerate(COINS):
        item(283 + c, name, "Coin", key, iconname=icon, backImage="Bk_Coin", Grade=c,
             초기지급=1 if name in COIN_FIRST_USE else 0)


# Tutorial chain 305-356: (goal kind word, goal, finger on claim).  The first
# six run the finger guide; 353-356 loop for ever (354-356 by formula).
TUTO_GOAL_T = {
    "몬스터": ("몬스터 처치하기", "Defeat a monster", "击败怪物", "モンスターを討伐する", "Kalahkan monster"),
    "공격력": ("공격력 강화 {n}레벨 달성", "Reach Attack Enhance Lv.{n}", "攻击力强化达到{n}级", "攻撃力強化Lv.{n}達成", "Capai Peningkatan Serangan Lv.{n}"),
    "체력": ("체력 강화 {n}레벨 달성", "Reach HP Enhance Lv.{n}", "生命强化达到{n}级", "体力強化Lv.{n}達成", "Capai Peningkatan HP Lv.{n}"),
    "체력 회복량": ("체력 회복량 강화 {n}레벨 달성", "Reach HP Recovery Enhance Lv.{n}", "生命恢复强化达到{n}级", "体力回復量強化Lv.{n}達成", "Capai Peningkatan Pemulihan HP Lv.{n}"),
    "치명타": ("치명타 데미지 강화 {n}레벨 달성", "Reach Critical Damage Enhance Lv.{n}", "暴击伤害强化达到{n}级", "クリティカルダメージ強化Lv.{n}達成", "Capai Peningkatan Kerusakan Kritis Lv.{n}"),
    "치명타확률": ("치명타 확률 강화 {n}레벨 달성", "Reach Critical Rate Enhance Lv.{n}", "暴击率强化达到{n}级", "クリティカル率強化Lv.{n}達成", "Capai Peningkatan Peluang Kritis Lv.{n}"),
    "레벨업": ("플레이어 {n}레벨 달성", "Reach player Lv.{n}", "玩家达到{n}级", "プレイヤーLv.{n}達成", "Capai level pemain {n}"),
    "스테이지": ("스테이지 {n} 도달", "Reach stage {n}", "到达第{n}关", "ステージ{n}到達", "Capai tahap {n}"),
    "모험": ("모험 {n}회 클리어", "Clear {n} adventure stages", "通关冒险{n}次", "冒険を{n}回クリア", "Selesaikan {n} tahap petualangan"),
    "무기소환": ("무기 {n}개 모으기", "Collect {n} weapons", "收集武器{n}把", "武器を{n}個集める", "Kumpulkan {n} senjata"),
    "무기장착": ("더 강한 무기 장착하기", "Equip a stronger weapon", "装备更强的武器", "より強い武器を装備する", "Pakai senjata yang lebih kuat"),
    "스킬": ("스킬 {n}개 배우기", "Learn {n} skills", "学习技能{n}个", "スキルを{n}個習得", "Pelajari {n} skill"),
    "승급": ("승급하기", "Get promoted", "完成晋升", "昇級する", "Naik pangkat"),
    "슬롯": ("스킬 슬롯 {n}개 열기", "Open {n} skill slots", "开启技能栏位{n}个", "スキルスロットを{n}個開放", "Buka {n} slot skill"),
    "광고": ("광고 {n}회 시청", "Watch {n} ads", "观看广告{n}次", "広告を{n}回視聴", "Tonton {n} iklan"),
}
TUTO_LOOP_T = {
    "공격력": ("공격력 강화하기", "Enhance Attack", "强化攻击力", "攻撃力を強化する", "Tingkatkan Serangan"),
    "체력": ("체력 강화하기", "Enhance HP", "强化生命", "体力を強化する", "Tingkatkan HP"),
    "체력 회복량": ("체력 회복량 강화하기", "Enhance HP Recovery", "强化生命恢复", "体力回復量を強化する", "Tingkatkan Pemulihan HP"),
}
TUTO_INFO = {  # messages shown before the finger guide of the first quests
    305: ("몬스터를 처치해 보세요!", "Try defeating a monster!", "试着击败怪物吧！", "モンスターを倒してみましょう！", "Coba kalahkan monster!"),
    306: ("골드로 공격력을 강화해 보세요!", "Enhance your attack with gold!", "用金币强化攻击力吧！", "ゴールドで攻撃力を強化しましょう！", "Tingkatkan serangan dengan emas!"),
    307: ("경험치를 모아 레벨업 해 보세요!", "Collect EXP and level up!", "收集经验升级吧！", "経験値を集めてレベルアップしましょう！", "Kumpulkan EXP dan naik level!"),
    308: ("보스에게 도전해 보세요!", "Challenge the boss!", "挑战首领吧！", "ボスに挑戦しましょう！", "Tantang bos!"),
    309: ("다이아로 무기를 소환해 보세요!", "Summon weapons with diamonds!", "用钻石召唤武器吧！", "ダイヤで武器を召喚しましょう！", "Panggil senjata dengan berlian!"),
    310: ("소환한 무기를 장착해 보세요!", "Equip a summoned weapon!", "装备召唤的武器吧！", "召喚した武器を装備しましょう！", "Pakai senjata yang dipanggil!"),
}
TUTO_CHAIN = [
    ("몬스터", 1), ("공격력", 15), ("레벨업", 2), ("스테이지", 2), ("무기소환", 11),
    ("무기장착", 1), ("레벨업", 5), ("체력", 15), ("스테이지", 5), ("공격력", 30),
    ("광고", 1), ("체력 회복량", 5), ("레벨업", 8), ("스킬", 1), ("스테이지", 8),
    ("치명타", 5), ("슬롯", 2), ("공격력", 50), ("모험", 1), ("레벨업", 10),
    ("스테이지", 11), ("치명타확률", 10), ("체력", 40), ("승급", 1), ("모험", 3),
    ("스테이지", 15), ("레벨업", 15), ("공격력", 80), ("스킬", 2), ("체력 회복량", 20),
    ("스테이지", 20), ("광고", 2), ("치명타", 20), ("레벨업", 20), ("모험", 5),
    ("슬롯", 3), ("공격력", 120), ("스테이지", 25), ("체력", 80), ("치명타확률", 30),
    ("레벨업", 25), ("모험", 8), ("스테이지", 30), ("스킬", 3), ("공격력", 200),
    ("체력 회복량", 50), ("레벨업", 30), ("스테이지", 40),
    # loop records 353-356
    ("광고", 1), ("공격력", 0), ("체력", 0), ("체력 회복량", 0),
]
TUTO_LOOP_START = 48
TUTO_ONCE_MAX_LEVEL = 3      # a claim raises the level from 1 to 3: skipped afterwards
TUTO_LOOP_MAX_LEVEL = 9999


def build_tutorial():
    assert len(TUTO_CHAIN) == 52
    for i, (goal, count) in enumerate(TUTO_CHAIN):
        iid = 305 + i
        loop = i >= TUTO_LOOP_START
        if loop and count == 0:
            title = tr(*TUTO_LOOP_T[goal])
        else:
            title = quest_title(TUTO_GOAL_T[goal], count)
        info = tr(*TUTO_INFO[iid]) if iid in TUTO_INFO else ""
        item(iid, f"Tuto{i + 1}", "TutoQuest", title, iconname="Icon_Tuto", group=goal,
             info=info, Grade=1 if iid <= 310 else 0, Count=count, CoinType=C_GEM,
             최대레벨=TUTO_LOOP_MAX_LEVEL if loop else TUTO_ONCE_MAX_LEVEL,
             초기지급=1 if iid == 305 else 0, 초기레벨=1)


def item_sheet():
    build_equipment()
    build_relics()
    build_skills()
    build_upgrades()
    build_grades()
    build_companions()
    build_areas()
    build_options()
    build_quests()
    build_summon_levels()
    build_goods()
    build_coins()
    build_tutorial()
    missing = [i for i in range(1, ITEM_COUNT + 1) if i not in ITEMS]
    if missing:
        raise ValueError(f"item ids without a row: {missing}")
    for lo, hi, word in KIND_RANGES:
        for i in range(lo, hi + 1):
            if ITEMS[i]["type"] != word:
                raise ValueError(f"item {i} is {ITEMS[i]['type']}, expected {word}")
    s = Sheet("Tarnwick - Item", ITEM_COLUMNS)
    for iid in range(1, ITEM_COUNT + 1):
        row = dict(ITEMS[iid])
        for col in ("Price", "Count"):
            if isinstance(row.get(col), int) and row[col] >= 1000:
                row[col] = grp(row[col])
        s.add_row(row)
    return s


# --------------------------------------------------------------------------
# Skill and shop sheets
# --------------------------------------------------------------------------

SKILL_COLUMNS = [
    "ID", "name", "속성", "범위", "타입", "버프", "특수효과", "흔들림강도", "지속시간", "쿨타임",
    "필요공격수", "마나", "돌진", "회수", "발동타입", "이펙트", "이펙트2", "충돌이펙트", "사운드",
    "설명", "발동타임", "종료타임", "발사체속도", "발사체위치", "발사체위치높이", "충돌후종료",
    "필요아이템", "필요개수", "필요아이템2", "필요개수2", "중앙값", "개별타임", "배우기등급",
    "몹개수", "공격회수", "스택", "충돌대상", "애니메이션", "위치",
]
# Learning an advanced or awakened skill spends cards of a lower skill of its
# element, one the summon gives, so the material never runs out; the second
# count is the element stones the learn button asks for.
SKILL_REQUIREMENTS = {3: (1, "slash", 3, 100), 4: (2, "blast", 3, 300), 5: (4, "storm", 3, 500)}


def skill_sheet():
    s = Sheet("Tarnwick - 스킬", SKILL_COLUMNS)
    for iid, tier, elem, key, title in SKILLS:
        beh = dict(SKILL_BEHAVIOUR[key])
        del beh["power"]  # the power is the item row's 장착효과
        help_text = beh.pop("help")
        row = dict(ID=iid, name=ITEMS[iid]["name"], 속성=elem, 설명=help_text,
                   이펙트=f"Skill_{key}_{elem_en(elem)}", 이펙트2=f"Cast_{elem_en(elem)}",
                   충돌이펙트=f"Hit_{elem_en(elem)}", 사운드=f"SKILL_{key}",
                   배우기등급=SKILL_LEARN_TYPE[tier])
        row.update(beh)
        if tier in SKILL_REQUIREMENTS:
            need_tier, need_key, need_count, stones = SKILL_REQUIREMENTS[tier]
            row.update(필요아이템=skill_by(need_tier, need_key, elem), 필요개수=need_count,
                       필요아이템2=0, 필요개수2=stones)
        s.add_row(row)
    return s


SHOP_COLUMNS = [
    "ID", "name", "BuyLimit", "DayMail", "지속기간", "Price", "CoinType", "GoldKey",
    "Item1", "Item1Count", "Item1Text", "Item1Icon", "Item2", "Item2Count", "Item2Text",
    "Item2Icon", "Item3", "Item3Count", "Item4", "Item4Count", "Coin1", "Coin1Count",
    "Coin1Text", "Coin1Icon", "Coin2", "Coin2Count", "Coin2Text", "Coin2Icon", "Coin3",
    "Coin3Count", "Coin3Text", "Coin3Icon",
]


def shop_sheet():
    s = Sheet("Tarnwick - 상점", SHOP_COLUMNS)
    for iid in sorted(SHOP):
        name, _parts, shop = SHOP[iid]
        row = dict(ID=iid, name=name, BuyLimit=shop["BuyLimit"], DayMail=shop.get("DayMail", 0),
                   지속기간=shop.get("지속기간", 0), Price=grp(shop["Price"]),
                   CoinType=shop["CoinType"], GoldKey=shop.get("GoldKey", 0))
        for k, (good, count) in enumerate(shop["Items"], start=1):
            row[f"Item{k}"] = good
            row[f"Item{k}Count"] = grp(count)
            if k <= 2:
                row[f"Item{k}Text"] = ITEMS[good]["title"]
                row[f"Item{k}Icon"] = ITEMS[good]["iconname"]
        coin_item = COIN_ID[COINS[shop["CoinType"]][0]]
        row.update(Coin1=coin_item, Coin1Count=grp(shop["Price"]),
                   Coin1Text=COINS[shop["CoinType"]][2], Coin1Icon=COINS[shop["CoinType"]][1])
        for k in (2, 3, 4):
            row.setdefault(f"Item{k}", 0)
            row.setdefault(f"Item{k}Count", 0)
        row.setdefault("Item1", 0)
        row.setdefault("Item1Count", 0)
        s.add_row(row)
    return s


# --------------------------------------------------------------------------
# Mobs and stages
# --------------------------------------------------------------------------

MOB_COLUMNS = ["No", "Name", "FileName", "스킨이름", "HitEffect", "DieEffect", "AttackEffect", "미사일"]
MOBS = [  # (name, template, skin, attack effect, missile)
    ("슬라임", "Mob_Slime", "skin1", "", ""),
    ("버섯", "Mob_Mushroom", "skin1", "", ""),
    ("고블린", "Mob_Goblin", "skin1", "", ""),
    ("늑대", "Mob_Wolf", "skin1", "", ""),
    ("박쥐", "Mob_Bat", "skin1", "", ""),
    ("해골", "Mob_Skeleton", "skin1", "", ""),
    ("전갈", "Mob_Scorpion", "skin1", "", ""),
    ("미라", "Mob_Mummy", "skin1", "", ""),
    ("설인", "Mob_Yeti", "skin1", "", ""),
    ("얼음정령", "Mob_IceSpirit", "skin1", "", ""),
    ("임프", "Mob_Imp", "skin1", "", ""),
    ("화염골렘", "Mob_FireGolem", "skin1", "", ""),
    ("킹슬라임", "Boss_KingSlime", "skin1", "BossAttack_1", ""),
    ("동굴트롤", "Boss_CaveTroll", "skin1", "BossAttack_1", ""),
    ("사막군주", "Boss_DesertLord", "skin1", "BossAttack_2", "Missile_Sand"),
    ("서리거인", "Boss_FrostGiant", "skin1", "BossAttack_2", "Missile_Ice"),
    ("화염룡", "Boss_FireDragon", "skin1", "BossAttack_3", "Missile_Fire"),
    ("승급심판관", "Boss_Judge", "skin1", "BossAttack_3", "Missile_Light"),
    ("바람의수호자", "Friend_Guard_Wind", "skin1", "BossAttack_1", "Missile_Wind"),
    ("대지의수호자", "Friend_Guard_Land", "skin1", "BossAttack_1", "Missile_Land"),
    ("불의수호자", "Friend_Guard_Fire", "skin1", "BossAttack_1", "Missile_Fire"),
    ("물의수호자", "Friend_Guard_Water", "skin1", "BossAttack_1", "Missile_Water"),
    ("광산지배자", "Boss_MineLord", "skin1", "BossAttack_2", "Missile_Rock"),
    ("시공의지배자", "Simob_RiftLord", "skin1", "BossAttack_3", "Missile_Rift"),
]

# Hunting chapters: 20 stages each, its map, three mobs, boss, weather, element.
CHAPTERS = [
    (("초록 숲", "Green Forest", "翠绿森林", "緑の森", "Hutan Hijau"), "Map_Forest", ("슬라임", "버섯", "고블린"), "킹슬라임", "", "바람"),
    (("어두운 동굴", "Dark Cave", "黑暗洞窟", "暗い洞窟", "Gua Gelap"), "Map_Cave", ("늑대", "박쥐", "해골"), "동굴트롤", "Fog", "땅"),
    (("뜨거운 사막", "Scorching Desert", "炎热沙漠", "灼熱の砂漠", "Gurun Panas"), "Map_Desert", ("전갈", "미라", "해골"), "사막군주", "Sand", "불"),
    (("얼어붙은 설원", "Frozen Snowfield", "冰封雪原", "凍てつく雪原", "Padang Salju Beku"), "Map_Snow", ("설인", "얼음정령", "늑대"), "서리거인", "Snow", "물"),
    (("불타는 화산", "Burning Volcano", "燃烧火山", "燃える火山", "Gunung Berapi Membara"), "Map_Volcano", ("임프", "화염골렘", "박쥐"), "화염룡", "Ash", ""),
]
STAGES_PER_CHAPTER = 20
NORMAL_STAGES = 100
GRADE_STAGES = 11            # promotion fights from grade 1 to 11
TRAINING_CAVE_STAGES = 100   # ten pages of ten areas
TOWER_STAGES = 105           # floor f, sub-area s: stage s + 5f + 1 (f up to 20)
RIFT_STAGES = 5              # the score dungeon plays stage 1
FRIEND_STAGES_PER_ELEMENT = COMPANION_GRADES - 1  # promotions 1->2 ... 6->7

STAGE_COLUMNS = [
    "Stage", "title", "subtitle", "filename", "iconname", "HP", "Damage", "Cooltime", "골드",
    "경험치", "강화큐브", "드랍장비", "아이템종류", "드랍확률", "몬스터1", "몬스터2", "몬스터3",
    "몬스터1크기", "몬스터2크기", "몬스터3크기", "회피율", "몬스터그룹수", "그룹내몬스터수",
    "보스몬스터", "보스크기", "보스드랍골드", "보스경험치", "보스드랍큐브", "보스HP", "보스공격력",
    "보스쿨타임", "배경효과", "Reward1", "Reward2", "Icon", "분당골드획득", "분당경험치획득",
    "동료", "그룹간격", "몹간격", "속성", "IconTresure", "GageBar", "확대", "금지속성",
]
KILLS_PER_MINUTE = 20  # estimate behind the per-minute income columns


def mob_hp(n):
    return 30 * 1.12 ** (n - 1)


def mob_damage(n):
    return 3 * 1.1 ** (n - 1)


def mob_gold(n):
    return 5 * 1.1 ** (n - 1)


def mob_exp(n):
    return 2 * 1.09 ** (n - 1)


def chapter_of(n):
    return CHAPTERS[min((n - 1) // STAGES_PER_CHAPTER, len(CHAPTERS) - 1)]


def drop_text(n):
    """Drop rarity rises with the chapter, grade with the position in it."""
    rarity = RARITY[min((n - 1) // STAGES_PER_CHAPTER, 4)]
    grade = ((n - 1) % STAGES_PER_CHAPTER) // 5 + 1
    return f"{rarity} {grade}"


def stage_row(n, title, subtitle, chapter, **cells):
    parts, mapname, mobs, _boss, weather, element = chapter
    ci = CHAPTERS.index(chapter) + 1
    row = dict(Stage=n, title=title, subtitle=subtitle, filename=mapname,
               iconname=f"Icon_Stage{ci}", Cooltime=2.0, 드랍장비=drop_text(n),
               아이템종류="무기" if n % 2 else "엑세사리", 드랍확률=0.5,
               몬스터1=mobs[0], 몬스터2=mobs[1], 몬스터3=mobs[2], 몬스터1크기=1.0,
               몬스터2크기=1.1, 몬스터3크기=1.2, 회피율=n // 2, 몬스터그룹수=3,
               그룹내몬스터수=3 + n // 40, 보스크기=1.6, 보스쿨타임=2.5, 배경효과=weather,
               Reward1=0, Reward2=0, Icon=ci, 그룹간격=8, 몹간격=1.5, 속성=element,
               IconTresure=f"Icon_Tresure{ci}", GageBar=f"GageBar{ci}", 확대=0, 금지속성="")
    row.update(cells)
    for col in ("HP", "Damage", "골드", "경험치", "보스HP", "보스공격력", "보스드랍골드",
                "보스경험치", "분당골드획득", "분당경험치획득"):
        if col in row and not isinstance(row[col], str):
            row[col] = grp(max(1, row[col])) if row[col] else 0
    return row


def normal_stages():
    s = Sheet("Tarnwick - Stage", STAGE_COLUMNS)
    for n in range(1, NORMAL_STAGES + 1):
        ch = chapter_of(n)
        k = (n - 1) % STAGES_PER_CHAPTER + 1
        c = CHAPTERS.index(ch) + 1
        gold, exp = mob_gold(n), mob_exp(n)
        s.add_row(stage_row(n, tr(*ch[0]), f"{c}-{k}", ch, HP=mob_hp(n), Damage=mob_damage(n),
                            골드=gold, 경험치=exp, 강화큐브=1 + n // 10,
                            분당골드획득=gold * KILLS_PER_MINUTE,
                            분당경험치획득=exp * KILLS_PER_MINUTE))
    return s


BOSS_ZOOM = 4.5  # the camera closes in on a boss (hunting stages keep the default 5)


def boss_stages():
    # Row n is the boss of hunting stage n: the boss alone, paying on its death.
    s = Sheet("Tarnwick - BossStage", STAGE_COLUMNS)
    for n in range(1, NORMAL_STAGES + 1):
        ch = chapter_of(n)
        k = (n - 1) % STAGES_PER_CHAPTER + 1
        c = CHAPTERS.index(ch) + 1
        s.add_row(stage_row(n, tr(*ch[0]), f"{c}-{k} BOSS", ch, 몬스터그룹수=0,
                            그룹내몬스터수=0, HP=mob_hp(n), Damage=mob_damage(n),
                            보스몬스터=ch[3], 보스HP=mob_hp(n) * 10,
                            보스공격력=mob_damage(n) * 3, 보스드랍골드=mob_gold(n) * 15,
                            보스경험치=mob_exp(n) * 15, 보스드랍큐브=5 + n // 5, 드랍확률=5,
                            확대=BOSS_ZOOM))
    return s


ADVENTURE_COMPANIONS = {10: 107, 20: 108, 30: 109, 40: 110}  # stage -> companion won


def adventure_stages():
    s = Sheet("Tarnwick - 모험", STAGE_COLUMNS)
    for n in range(1, 9 * ADVENTURE_STAGES_PER_AREA + 1):
        area = (n - 1) // ADVENTURE_STAGES_PER_AREA + 1
        k = (n - 1) % ADVENTURE_STAGES_PER_AREA + 1
        ch = CHAPTERS[(area - 1) % len(CHAPTERS)]
        level = n + 10  # plays like the hunting stage ten further on
        hp = mob_hp(level)
        s.add_row(stage_row(n, tr(*ADVENTURE_AREAS[area - 1]), f"{area}-{k}", ch,
                            HP=hp, Damage=mob_damage(level), 골드=0, 경험치=0, 강화큐브=0,
                            몬스터그룹수=2, 그룹내몬스터수=3, 보스몬스터=ch[3],
                            보스HP=hp * 10, 보스공격력=mob_damage(level) * 3,
                            동료=ADVENTURE_COMPANIONS.get(n, 0), 드랍확률=0))
    return s


def grade_stages():
    s = Sheet("Tarnwick - 승급", STAGE_COLUMNS)
    for g in range(1, GRADE_STAGES + 1):
        ch = CHAPTERS[min(g - 1, len(CHAPTERS) - 1)]
        level = 10 * g
        s.add_row(stage_row(g, tr(*GRADES[g - 1]), f"{g} -> {g + 1}", ch, filename="Map_Castle",
                            HP=mob_hp(level), Damage=mob_damage(level), 골드=0, 경험치=0,
                            강화큐브=0, 몬스터그룹수=1, 그룹내몬스터수=3,
                            보스몬스터="승급심판관", 보스HP=mob_hp(level) * 20,
                            보스공격력=mob_damage(level) * 3, 드랍확률=0, 속성=""))
    return s


def training_cave_stages():
    s = Sheet("Tarnwick - 수련동굴", STAGE_COLUMNS)
    for a in range(1, TRAINING_CAVE_STAGES + 1):
        ch = CHAPTERS[min((a - 1) // 20, len(CHAPTERS) - 1)]
        level = a  # pages open with the hunting progress, 20 stages per page
        gold, exp = mob_gold(level) * 3, mob_exp(level) * 3
        s.add_row(stage_row(a, tr(*DUNGEONS[0][0]), f"{a}", ch, filename="Map_Dungeon",
                            iconname=f"Icon_Cave{(a - 1) // 10 + 1}", HP=mob_hp(level),
                            Damage=mob_damage(level), 골드=gold, 경험치=exp, 강화큐브=5 + a,
                            몬스터그룹수=4, 그룹내몬스터수=4, 드랍확률=1,
                            분당골드획득=gold * KILLS_PER_MINUTE,
                            분당경험치획득=exp * KILLS_PER_MINUTE, 속성=""))
    return s


FRIEND_GUARDS = ["바람의수호자", "대지의수호자", "불의수호자", "물의수호자"]


def friend_stages():
    # Grouped by element (wind, land, fire, water); "Stage" is the row's place
    # in the whole sheet, which is what a promotion fight passes on.
    s = Sheet("Tarnwick - Friend", STAGE_COLUMNS)
    n = 0
    for e, (word, _en, _coin) in enumerate(ELEMENTS):
        for grade in range(1, FRIEND_STAGES_PER_ELEMENT + 1):
            n += 1
            level = 15 * grade
            ch = CHAPTERS[e]
            s.add_row(stage_row(n, tr(*SPIRITS[e]), f"{grade} -> {grade + 1}", ch,
                                filename="Map_Castle", HP=mob_hp(level), Damage=mob_damage(level),
                                골드=0, 경험치=0, 강화큐브=0, 몬스터그룹수=1, 그룹내몬스터수=2,
                                보스몬스터=FRIEND_GUARDS[e], 보스HP=mob_hp(level) * 25,
                                보스공격력=mob_damage(level) * 3, 드랍확률=0, 속성=word,
                                금지속성=word))
    return s


def tower_stages():
    s = Sheet("Tarnwick - 폐쇄된대광산", STAGE_COLUMNS)
    for n in range(1, TOWER_STAGES + 1):
        ch = CHAPTERS[min((n - 1) // 25, len(CHAPTERS) - 1)]
        level = n
        s.add_row(stage_row(n, tr(*DUNGEONS[1][0]), f"{n}", ch, filename="Map_Mine",
                            HP=mob_hp(level), Damage=mob_damage(level), 골드=mob_gold(level),
                            경험치=mob_exp(level), 강화큐브=10 + n, 몬스터그룹수=2,
                            그룹내몬스터수=4, 보스몬스터="광산지배자", 보스HP=mob_hp(level) * 15,
                            보스공격력=mob_damage(level) * 3, 보스드랍골드=mob_gold(level) * 10,
                            보스경험치=mob_exp(level) * 10, 보스드랍큐브=20 + n, 속성=""))
    return s


def rift_stages():
    s = Sheet("Tarnwick - 시공의균열", STAGE_COLUMNS)
    for n in range(1, RIFT_STAGES + 1):
        ch = CHAPTERS[-1]
        s.add_row(stage_row(n, tr(*DUNGEONS[2][0]), f"{n}", ch, filename="Map_Rift",
                            HP=0, Damage=0, 골드=0, 경험치=0, 강화큐브=0, 몬스터그룹수=0,
                            그룹내몬스터수=0, 보스몬스터="시공의지배자", 보스크기=2.0,
                            보스HP=10 ** (8 + n), 보스공격력=mob_damage(20 * n),
                            드랍확률=0, 속성=""))
    return s


def mob_sheet():
    s = Sheet("Tarnwick - Mob", MOB_COLUMNS)
    for i, (name, template, skin, attack, missile) in enumerate(MOBS, start=1):
        s.add(No=i, Name=name, FileName=template, 스킨이름=skin,
              HitEffect="Hit_1" if template.startswith("Mob") else "Hit_Boss",
              DieEffect="DieEffect_1" if template.startswith("Mob") else "DieEffect_Boss",
              AttackEffect=attack, 미사일=missile)
    return s


STAGE_MAPS = [  # name -> tints of the four layers (r,g,b)
    ("Map_Forest", ["255,255,255", "220,255,220", "200,240,200", "180,220,255"]),
    ("Map_Cave", ["200,200,220", "160,160,190", "120,120,150", "90,90,120"]),
    ("Map_Desert", ["255,240,200", "255,220,160", "240,200,140", "255,230,180"]),
    ("Map_Snow", ["240,250,255", "210,230,255", "190,210,240", "220,240,255"]),
    ("Map_Volcano", ["255,200,180", "240,150,120", "200,100,80", "120,60,60"]),
    ("Map_Castle", ["255,255,255", "230,230,240", "210,210,230", "200,200,255"]),
    ("Map_Dungeon", ["190,180,170", "160,150,140", "130,120,110", "100,90,80"]),
    ("Map_Mine", ["200,180,150", "170,150,120", "140,120,90", "110,90,70"]),
    ("Map_Rift", ["200,160,255", "170,120,240", "140,90,210", "60,40,120"]),
]
MAP_LAYERS_USED = 4  # the stage map has four scrolling layers; layers 5-6 stay empty


def stage_image_sheet():
    cols = ["No", "name"]
    for i in range(1, 7):
        for j in range(4):
            sfx = f"{i}" if j == 0 else f"{i}-{j}"
            cols += [f"Layer{sfx}", f"Color{sfx}"]
    s = Sheet("Tarnwick - StageImage", cols)
    for n, (name, tints) in enumerate(STAGE_MAPS, start=1):
        row = {"No": n, "name": name}
        for i in range(1, MAP_LAYERS_USED + 1):
            row[f"Layer{i}"] = f"{name}_L{i}"
            row[f"Color{i}"] = tints[i - 1]
            if i <= 2:  # one decoration on the front layers
                row[f"Layer{i}-1"] = f"{name}_L{i}_Deco1"
                row[f"Color{i}-1"] = "255,255,255"
        s.add_row(row)
    return s


# --------------------------------------------------------------------------
# Progression tables
# --------------------------------------------------------------------------

MAX_LEVEL = 200


def exp_sheet():
    # entry i (row i + 1) is the experience needed to reach level i + 1
    s = Sheet("Tarnwick - Exp", ["레벨", "경험치"])
    for lv in range(1, MAX_LEVEL + 1):
        need = 0 if lv == 1 else round(8 * (lv - 1) ** 2.2 + 10 * 1.05 ** lv)
        s.add(레벨=lv, 경험치=grp(need))
    return s


CURVES = [  # value curves 0..5, factor at i percent of the maximum level
    lambda x: x,
    lambda x: x * x,
    lambda x: math.sqrt(x),
    lambda x: x * x * (3 - 2 * x),
    lambda x: x ** 1.5,
    lambda x: (1 - math.exp(-4 * x)) / (1 - math.exp(-4)),
]


def rate_sheet():
    s = Sheet("Tarnwick - Rate", ["No", "비율1", "비율2", "비율3", "비율4", "비율5", "비율6"])
    for i in range(0, 101):
        row = {"No": i + 1}
        for c, f in enumerate(CURVES, start=1):
            row[f"비율{c}"] = "%.6f" % f(i / 100)  # never grouped: read without comma strip
        s.add_row(row)
    return s


ENFORCE_ROWS = [(10, 20000, 1), (10, 20000, 1), (1, 20000, 1), (0, 10000, 1),
                (0, 1000, 1), (0, 10000, 1), (0, 500, 1)]
STAT_ROWS = [(0, STAT_MAX_LEVEL, 1)] * 7


def value_rate_sheet(name, rows, names):
    s = Sheet(name, ["No", "name", "초기값", "최대값", "비율"])
    for i, (first, maxval, rate) in enumerate(rows):
        s.add(No=i + 1, name=names[i], 초기값=first, 최대값=grp(maxval), 비율=rate)
    return s


SKILL_SLOT_UNLOCK = [  # slot n -> n + 1: (player level, emerald price)
    (10, 100), (20, 300), (35, 600), (50, 1000), (70, 1500), (90, 2500), (120, 4000),
    (150, 6000), (180, 9000),
]


def skill_slot_sheet():
    s = Sheet("Tarnwick - 스킬자동해제", ["No", "레벨", "가격"])
    for n, (level, price) in enumerate(SKILL_SLOT_UNLOCK, start=1):
        s.add(No=n, 레벨=level, 가격=grp(price))
    return s


# Summon rate tables, percent per rarity; every level must sum to 100.
SUMMON_RATES = {
    1: [70, 25, 5],
    2: [62, 28, 9, 1],
    3: [55, 30, 12, 3],
    4: [48, 31, 15, 5, 1],
    5: [42, 31, 18, 7, 2],
    6: [36, 31, 20, 9, 3, 1],
    7: [30, 31, 22, 11, 4.5, 1.5],
    8: [25, 30, 24, 13, 6, 2],
    9: [20, 29, 26, 15, 7.5, 2.5],
    10: [15, 28, 27, 17, 9, 4],
}


def summon_rate_sheet():
    s = Sheet("Tarnwick - 확률표", ["No", "Name", "level", "rate"])
    n = 0
    for level in sorted(SUMMON_RATES):
        rates = SUMMON_RATES[level]
        if abs(sum(rates) - 100) > 1e-9:
            raise ValueError(f"summon level {level} sums to {sum(rates)}")
        for g, rate in enumerate(rates):
            n += 1
            s.add(No=n, Name=RARITY[g], level=level, rate=rate)
    return s


# The summon-level rewards: a row per level 2 to 9 of the weapon (Type 1)
# and accessory (Type 2) summon level; count 0 stands for one.
SUMMON_REWARDS = {
    2: ("GEM", 300), 3: ("GEM", 500), 4: ("CUBE", 5000), 5: (51, 0),
    6: ("GEM", 1000), 7: ("EMERALD", 3000), 8: ("GEM", 2000), 9: (53, 0),
}


def summon_reward_sheet():
    s = Sheet("Tarnwick - 소환레벨보상", ["No", "Type", "Level", "Item", "count"])
    n = 0
    for kind in (1, 2):
        for level in sorted(SUMMON_REWARDS):
            what, count = SUMMON_REWARDS[level]
            n += 1
            s.add(No=n, Type=kind, Level=level, Item=COIN_ID[what] if isinstance(what, str) else what, count=count)
    return s


ENFORCE_FACTOR_LEVELS = 300


def enforce_factor_sheet():
    s = Sheet("Tarnwick - 강화계수", ["No", "level", "계수"])
    for lv in range(ENFORCE_FACTOR_LEVELS):
        s.add(No=lv + 1, level=lv, 계수=round(1 + 0.1 * lv + 0.001 * lv * lv, 3))
    return s


SKILL_CARD_ROWS = [  # hero level -> (group, archetype) offered for each element
    (1, 1, "slash"), (5, 1, "arrow"), (10, 2, "heal"), (20, 2, "blast"),
    (30, 3, "focus"), (50, 3, "mana"), (70, 4, "storm"), (100, 4, "haste"),
    # the first card of each group-5 skill; more come from fusing group-4 cards
    (130, 5, "guard"), (160, 5, "judge"), (190, 5, "sprint"),
]


def skill_card_sheet():
    s = Sheet("Tarnwick - 스킬카드획득", ["No", "Level", "Fire", "Water", "Wind", "Land"])
    for n, (level, tier, key) in enumerate(SKILL_CARD_ROWS, start=1):
        assert 1 <= level <= MAX_LEVEL, f"card row {n} opens past the hero's last level"
        row = {"No": n, "Level": level}
        for col, elem in (("Fire", "불"), ("Water", "물"), ("Wind", "바람"), ("Land", "땅")):
            row[col] = ITEMS[skill_by(tier, key, elem)]["title"]
        s.add_row(row)
    return s


OPTION_KINDS = [  # ZQEnum.OPTIONPOWER 1..11: (name, grade minimums + max, companion values)
    ("추가 공격력", [1, 11, 31, 61, 101, 161, 251], [5, 10, 20, 35, 60, 100]),
    ("치명타데미지", [1, 6, 16, 31, 51, 81, 121], [3, 6, 12, 20, 35, 60]),
    ("추가 체력", [1, 11, 31, 61, 101, 161, 251], [5, 10, 20, 35, 60, 100]),
    ("추가 체력 회복량", [1, 6, 16, 31, 51, 81, 121], [3, 6, 12, 20, 35, 60]),
    ("추가 마나", [1, 6, 16, 31, 51, 81, 121], [3, 6, 12, 20, 35, 60]),
    ("추가 마나 회복량", [1, 4, 9, 16, 26, 41, 61], [2, 4, 8, 12, 20, 30]),
    ("몬스터 처치 골드 획득량", [1, 11, 31, 61, 101, 161, 251], [5, 10, 20, 35, 60, 100]),
    ("명중", [1, 4, 9, 16, 26, 41, 61], [2, 4, 8, 12, 20, 30]),
    ("회피", [1, 4, 9, 16, 26, 41, 61], [2, 4, 8, 12, 20, 30]),
    ("추가 경험치", [1, 11, 31, 61, 101, 161, 251], [5, 10, 20, 35, 60, 100]),
    ("상태 이상 저항", [1, 3, 6, 10, 15, 21, 31], [1, 2, 4, 6, 10, 15]),
]


def option_sheet():
    cols = ["No", "name", "최소1", "최소2", "최소3", "최소4", "최소5", "최소6", "최대",
            "동료1", "동료2", "동료3", "동료4", "동료5", "동료6"]
    s = Sheet("Tarnwick - 추가능력", cols)
    for kind, (name, mins, friend) in enumerate(OPTION_KINDS, start=1):
        row = {"No": kind, "name": name, "최대": mins[6]}
        for g in range(6):
            row[f"최소{g + 1}"] = mins[g]
            row[f"동료{g + 1}"] = friend[g]
        s.add_row(row)
    return s


def enforce_stone_sheet():
    # cube price of weapon (or accessory) number g at level r: row r, column 강화g
    cols = ["No", "레벨"] + [f"강화{g}" for g in range(1, 26)]
    s = Sheet("강화석계산 - 강화석", cols)
    for lv in range(EQUIP_MAX_LEVEL + 1):
        row = {"No": lv + 1, "레벨": lv}
        for g in range(1, 26):
            base = 5 * 1.25 ** (g - 1)
            row[f"강화{g}"] = grp(base * (1 + 0.5 * lv + 0.02 * lv * lv))
        s.add_row(row)
    return s


def crit_sheet(name, levels, value):
    s = Sheet(name, ["No", "레벨", "값"])
    for n, lv in enumerate(levels, start=1):
        s.add(No=n, 레벨=lv, 값=grp(value(lv)))
    return s


CRIT_RATE_LEVELS = [1] + list(range(50, 1001, 50))       # item 92, max level 1000
CRIT_RATE2_LEVELS = [1] + list(range(25, 501, 25)) + [501]  # item 94, max level 500


def damage_element_sheet():
    # element damage by level: a fraction added to the element factor of skills
    s = Sheet("Tarnwick - 데미지속성", ["레벨", "값"])
    for lv in range(1, COMPANION_MAX_LEVEL + 2):
        s.add(레벨=lv, 값=round(0.005 * lv, 4))
    return s


# --------------------------------------------------------------------------
# Language sheet
# --------------------------------------------------------------------------

# Texts shown on the title road, at start-up, in message boxes and notices,
# then the common screen texts.  (Korean, English, Chinese, Japanese, Indonesian)
UI_TEXTS = [
    # message boxes and start-up notices
    ("확인", "OK", "确认", "確認", "OK"),
    ("취소", "Cancel", "取消", "キャンセル", "Batal"),
    ("재접속", "Reconnect", "重新连接", "再接続", "Sambung Ulang"),
    ("다시 접속하시겠습니까?", "Do you want to reconnect?", "要重新连接吗？", "再接続しますか？", "Apakah Anda ingin menyambung ulang?"),
    ("저장후 종료", "Save and Quit", "保存后退出", "保存して終了", "Simpan dan Keluar"),
    ("종료하시겠습니까", "Do you want to quit?", "要退出游戏吗", "終了しますか", "Apakah Anda ingin keluar"),
    ("게임을 다시 전개합니다.", "Resuming the game.", "游戏继续进行。", "ゲームを再開します。", "Melanjutkan permainan."),
    ("죄송합니다. 서버 점검 중입니다. 잠시 뒤에 접속해 주세요.", "Sorry, the server is under maintenance. Please connect again later.", "抱歉，服务器正在维护中。请稍后再连接。", "申し訳ありません。サーバーメンテナンス中です。しばらくしてから接続してください。", "Maaf, server sedang dalam pemeliharaan. Silakan sambung kembali nanti."),
    ("새버전이 있습니다. 업데이트 해주세요", "A new version is available. Please update", "有新版本，请更新", "新しいバージョンがあります。アップデートしてください", "Versi baru tersedia. Silakan perbarui"),
    ("접속 에러입니다", "Connection error", "连接错误", "接続エラーです", "Kesalahan koneksi"),
    ("차단된 유저입니다!", "You are a blocked user!", "您是被封禁的用户！", "ブロックされたユーザーです！", "Anda adalah pengguna yang diblokir!"),
    ("광고제거효과가 적용 되었습니다.", "Ad removal has been applied.", "已应用去广告效果。", "広告削除効果が適用されました。", "Efek hapus iklan telah diterapkan."),
    ("광고가 모두 소진되었습니다", "No more ads are available", "广告已全部用完", "広告がすべて終了しました", "Iklan sudah habis"),
    ("광고몬스터 등장", "Ad Monster Appears", "广告怪物出现", "広告モンスター出現", "Monster Iklan Muncul"),
    ("구글 연동이 되었습니다", "Linked with your Google account", "已关联谷歌账号", "Googleアカウントと連携しました", "Terhubung dengan akun Google"),
    ("같은 이름이 존재합니다!", "This name is already taken!", "该名称已存在！", "同じ名前が存在します！", "Nama ini sudah dipakai!"),
    ("저장을 하였습니다!", "Saved!", "已保存！", "保存しました！", "Tersimpan!"),
    ("상대방이 거절하였습니다!", "The other player declined!", "对方拒绝了！", "相手が拒否しました！", "Pemain lain menolak!"),
    ("해킹이 발생하였습니다. 강퇴조치합니다!", "Hacking detected. You will be disconnected!", "检测到外挂，将被强制退出！", "ハッキングが検出されました。強制退出します！", "Peretasan terdeteksi. Anda akan dikeluarkan!"),
    ("접속이 차단된 유저입니다!", "This user is blocked from connecting!", "该用户已被禁止连接！", "接続がブロックされたユーザーです！", "Pengguna ini diblokir dari koneksi!"),
    ("같은 유저로 접속이 되었습니다!", "The same account has logged in elsewhere!", "同一账号已在别处登录！", "同じユーザーで接続されました！", "Akun yang sama telah masuk di tempat lain!"),
    ("주변에 적이 없습니다!", "No enemies nearby!", "附近没有敌人！", "周囲に敵がいません！", "Tidak ada musuh di sekitar!"),
    ("강화 : 공격력", "Enhance : Attack", "强化：攻击力", "強化：攻撃力", "Peningkatan : Serangan"),
    ("성장 : 공격력", "Growth : Attack", "成长：攻击力", "成長：攻撃力", "Pertumbuhan : Serangan"),
    ("공격력 증가!", "Attack up!", "攻击力提升！", "攻撃力アップ！", "Serangan naik!"),
    ("[{0}] 부족합니다!", "Not enough [{0}]!", "[{0}]不足！", "[{0}]が足りません！", "[{0}] tidak cukup!"),
    ("{0} 부족합니다!", "Not enough {0}!", "{0}不足！", "{0}が足りません！", "{0} tidak cukup!"),
    # currency names
    ("경험치", "EXP", "经验", "経験値", "EXP"),
    ("골드", "Gold", "金币", "ゴールド", "Emas"),
    ("다이아", "Diamond", "钻石", "ダイヤ", "Berlian"),
    ("에메랄드", "Emerald", "绿宝石", "エメラルド", "Zamrud"),
    ("강화석", "Enhance Stone", "强化石", "強化石", "Batu Penguat"),
    ("황금 나뭇잎", "Golden Leaf", "金叶子", "黄金の葉", "Daun Emas"),
    ("스탯포인트", "Stat Points", "属性点", "ステータスポイント", "Poin Stat"),
    ("특성나뭇잎", "Trait Leaf", "特性叶子", "特性の葉", "Daun Sifat"),
    ("바람 속성", "Wind Element", "风属性", "風属性", "Elemen Angin"),
    ("물 속성", "Water Element", "水属性", "水属性", "Elemen Air"),
    ("땅 속성", "Earth Element", "地属性", "地属性", "Elemen Tanah"),
    ("불 속성", "Fire Element", "火属性", "火属性", "Elemen Api"),
    ("마일리지", "Mileage", "里程积分", "マイレージ", "Poin Mileage"),
    ("광고보기", "Watch Ad", "观看广告", "広告を見る", "Tonton Iklan"),
    ("무료", "Free", "免费", "無料", "Gratis"),
    # purchase limits
    ("계정당 1회 구매가능({0}/1)", "Once per account ({0}/1)", "每个账号限购1次({0}/1)", "アカウントごとに1回購入可能({0}/1)", "1 kali per akun ({0}/1)"),
    ("계정당 2회 구매가능({0}/2)", "Twice per account ({0}/2)", "每个账号限购2次({0}/2)", "アカウントごとに2回購入可能({0}/2)", "2 kali per akun ({0}/2)"),
    ("계정당 3회 구매가능({0}/3)", "3 times per account ({0}/3)", "每个账号限购3次({0}/3)", "アカウントごとに3回購入可能({0}/3)", "3 kali per akun ({0}/3)"),
    ("1일 1회 구매가능({0}/1)", "Once a day ({0}/1)", "每日限购1次({0}/1)", "1日1回購入可能({0}/1)", "1 kali sehari ({0}/1)"),
    ("1일 2회 구매가능({0}/2)", "Twice a day ({0}/2)", "每日限购2次({0}/2)", "1日2回購入可能({0}/2)", "2 kali sehari ({0}/2)"),
    ("1일 3회 구매가능({0}/3)", "3 times a day ({0}/3)", "每日限购3次({0}/3)", "1日3回購入可能({0}/3)", "3 kali sehari ({0}/3)"),
    ("1일 5회 구매가능({0}/5)", "5 times a day ({0}/5)", "每日限购5次({0}/5)", "1日5回購入可能({0}/5)", "5 kali sehari ({0}/5)"),
    ("1일 10회 구매가능({0}/10)", "10 times a day ({0}/10)", "每日限购10次({0}/10)", "1日10回購入可能({0}/10)", "10 kali sehari ({0}/10)"),
    ("주 1회 구매가능({0}/1)", "Once a week ({0}/1)", "每周限购1次({0}/1)", "週1回購入可能({0}/1)", "1 kali seminggu ({0}/1)"),
    ("주 2회 구매가능({0}/2)", "Twice a week ({0}/2)", "每周限购2次({0}/2)", "週2回購入可能({0}/2)", "2 kali seminggu ({0}/2)"),
    ("월 1회 구매가능({0}/1)", "Once a month ({0}/1)", "每月限购1次({0}/1)", "月1回購入可能({0}/1)", "1 kali sebulan ({0}/1)"),
    # option kinds and their help lines
    ("추가 공격력", "Bonus Attack", "额外攻击力", "追加攻撃力", "Serangan Tambahan"),
    ("치명타데미지", "Critical Damage", "暴击伤害", "クリティカルダメージ", "Kerusakan Kritis"),
    ("추가 체력", "Bonus HP", "额外生命", "追加体力", "HP Tambahan"),
    ("추가 체력 회복량", "Bonus HP Recovery", "额外生命恢复", "追加体力回復量", "Pemulihan HP Tambahan"),
    ("추가 마나", "Bonus Mana", "额外法力", "追加マナ", "Mana Tambahan"),
    ("추가 마나 회복량", "Bonus Mana Recovery", "额外法力恢复", "追加マナ回復量", "Pemulihan Mana Tambahan"),
    ("몬스터 처치 골드 획득량", "Gold per Monster Kill", "击杀怪物金币获得量", "モンスター討伐ゴールド獲得量", "Emas per Monster"),
    ("명중", "Accuracy", "命中", "命中", "Akurasi"),
    ("회피", "Evasion", "闪避", "回避", "Menghindar"),
    ("추가 경험치", "Bonus EXP", "额外经验", "追加経験値", "EXP Tambahan"),
    ("상태 이상 저항", "Status Resistance", "异常状态抵抗", "状態異常耐性", "Ketahanan Status"),
    # summons and rate viewer
    ("무기소환", "Weapon Summon", "武器召唤", "武器召喚", "Panggil Senjata"),
    ("공격력증가", "Attack Increase", "攻击力增加", "攻撃力増加", "Peningkatan Serangan"),
    ("악세서리 소환", "Accessory Summon", "饰品召唤", "アクセサリー召喚", "Panggil Aksesori"),
    ("체력증가", "HP Increase", "生命增加", "体力増加", "Peningkatan HP"),
    ("유물소환", "Relic Summon", "遗物召唤", "遺物召喚", "Panggil Relik"),
    ("스킬카드소환", "Skill Card Summon", "技能卡召唤", "スキルカード召喚", "Panggil Kartu Skill"),
    ("장비 소환 레벨", "Equipment Summon Level", "装备召唤等级", "装備召喚レベル", "Level Panggil Perlengkapan"),
    ("악세 소환 레벨", "Accessory Summon Level", "饰品召唤等级", "アクセ召喚レベル", "Level Panggil Aksesori"),
    ("유물 레벨", "Relic Level", "遗物等级", "遺物レベル", "Level Relik"),
    ("스킬카드 레벨", "Skill Card Level", "技能卡等级", "スキルカードレベル", "Level Kartu Skill"),
    ("하루 제한 횟수를 초과하였습니다!", "Daily limit exceeded!", "已超过每日次数限制！", "1日の制限回数を超えました！", "Batas harian terlampaui!"),
    # screens and notices
    ("일일 입장횟수를 초과하였습니다!", "Daily entry limit exceeded!", "已超过每日进入次数！", "1日の入場回数を超えました！", "Batas masuk harian terlampaui!"),
    ("최고 레벨을 이미 달성하였습니다!", "Already at the maximum level!", "已达到最高等级！", "すでに最高レベルに達しました！", "Sudah mencapai level maksimum!"),
    ("최대 레벨입니다!", "Maximum level!", "已是最高等级！", "最大レベルです！", "Level maksimum!"),
    ("최고레벨에 도달하였습니다.", "Reached the highest level.", "已达到最高等级。", "最高レベルに到達しました。", "Telah mencapai level tertinggi."),
    ("재료가 부족합니다", "Not enough materials", "材料不足", "材料が足りません", "Bahan tidak cukup"),
    ("재료가 부족합니다!", "Not enough materials!", "材料不足！", "材料が足りません！", "Bahan tidak cukup!"),
    ("융합재료가 부족합니다!", "Not enough fusion materials!", "融合材料不足！", "融合材料が足りません！", "Bahan penggabungan tidak cukup!"),
    ("들어갈 수 없습니다!", "You cannot enter!", "无法进入！", "入れません！", "Tidak bisa masuk!"),
    ("이전 스테이지 클리어시 입장가능합니다.", "Clear the previous stage to enter.", "通关上一关后可进入。", "前のステージをクリアすると入場できます。", "Selesaikan tahap sebelumnya untuk masuk."),
    ("업데이트 예정입니다", "Coming soon", "即将更新", "アップデート予定です", "Segera hadir"),
    ("전투 중에는 메뉴이동이 불가능합니다.", "You cannot change menus during battle.", "战斗中无法切换菜单。", "戦闘中はメニューを移動できません。", "Tidak bisa pindah menu saat bertarung."),
    ("마나가 부족합니다!", "Not enough mana!", "法力不足！", "マナが足りません！", "Mana tidak cukup!"),
    ("쿨타임 중입니다.", "On cooldown.", "冷却中。", "クールタイム中です。", "Sedang jeda."),
    ("구매를 하였습니다!", "Purchased!", "购买成功！", "購入しました！", "Berhasil dibeli!"),
    ("구입 완료! 우편함에서 수령해주세요!", "Purchase complete! Collect it from your mailbox!", "购买完成！请在邮箱中领取！", "購入完了！郵便箱で受け取ってください！", "Pembelian selesai! Ambil di kotak surat!"),
    ("스킬카드를 획득하였습니다!", "Skill card obtained!", "获得了技能卡！", "スキルカードを獲得しました！", "Kartu skill didapat!"),
    ("승급 보상", "Promotion Reward", "晋升奖励", "昇級報酬", "Hadiah Kenaikan Pangkat"),
    ("나가기", "Exit", "离开", "退出", "Keluar"),
    ("{0}단계", "Stage {0}", "{0}阶", "{0}段階", "Tahap {0}"),
    ("{0}층", "Floor {0}", "第{0}层", "{0}階", "Lantai {0}"),
    ("{0}구역", "Area {0}", "{0}区域", "{0}区域", "Area {0}"),
    ("탐사지역 {0}", "Exploration Zone {0}", "探索地区 {0}", "探査地域 {0}", "Zona Eksplorasi {0}"),
    ("이전 진입기록 - {0}구역", "Last record - Area {0}", "上次进入记录 - {0}区域", "前回の入場記録 - {0}区域", "Catatan terakhir - Area {0}"),
    ("이전 진입기록 - {0}층", "Last record - Floor {0}", "上次进入记录 - 第{0}层", "前回の入場記録 - {0}階", "Catatan terakhir - Lantai {0}"),
    ("스테이지 {0} 클리어시 진입가능 현재 스테이지 :{1}", "Enter after clearing stage {0}. Current stage: {1}", "通关第{0}关后可进入 当前关卡：{1}", "ステージ{0}クリアで入場可能 現在のステージ：{1}", "Masuk setelah tahap {0} selesai. Tahap sekarang: {1}"),
    ("[{0}]강화에 성공하였습니다", "[{0}] enhancement succeeded", "[{0}]强化成功", "[{0}]強化に成功しました", "Peningkatan [{0}] berhasil"),
    ("[{0}]강화에 실패하였습니다", "[{0}] enhancement failed", "[{0}]强化失败", "[{0}]強化に失敗しました", "Peningkatan [{0}] gagal"),
    ("[{0}]유물이 부족합니다", "Not enough [{0}] relics", "[{0}]遗物不足", "[{0}]遺物が足りません", "Relik [{0}] tidak cukup"),
    ("{0} 스킬 카드가 부족합니다.", "Not enough {0} skill cards.", "{0}技能卡不足。", "{0}スキルカードが足りません。", "Kartu skill {0} tidak cukup."),
    ("[{0}]스킬을 배웠습니다!", "Learned the [{0}] skill!", "学会了[{0}]技能！", "[{0}]スキルを習得しました！", "Skill [{0}] telah dipelajari!"),
    ("{0}스킬카드", "{0} Skill Card", "{0}技能卡", "{0}スキルカード", "Kartu Skill {0}"),
    ("재료{0} 추가시 합성가능", "Add {0} more to fuse", "再添加{0}个材料即可合成", "材料{0}個追加で合成可能", "Tambah {0} bahan untuk menggabungkan"),
    ("제작 슬롯이 비어있어야 합니다!", "The crafting slots must be empty!", "制作栏位必须为空！", "製作スロットが空である必要があります！", "Slot pembuatan harus kosong!"),
    ("{0} 실행!", "{0} activated!", "{0}发动！", "{0}発動！", "{0} diaktifkan!"),
    ("플레이어 레벨 {0}에 자동으로 잠금 해제", "Unlocks automatically at player level {0}", "玩家等级{0}时自动解锁", "プレイヤーレベル{0}で自動解放", "Terbuka otomatis di level pemain {0}"),
    ("{0} 드랍확률{1}%", "{0} drop rate {1}%", "{0} 掉落率{1}%", "{0} ドロップ率{1}%", "{0} peluang jatuh {1}%"),
    ("순위밖", "Unranked", "未上榜", "圏外", "Tanpa Peringkat"),
    ("장착중", "Equipped", "装备中", "装備中", "Dipakai"),
    ("슬롯장착", "Equip to Slot", "装备到栏位", "スロット装備", "Pasang ke Slot"),
    ("대기시간", "Cooldown", "冷却时间", "待機時間", "Waktu Jeda"),
    ("필요공격수", "Attacks Needed", "所需攻击次数", "必要攻撃数", "Serangan Dibutuhkan"),
    ("MP 소모", "MP Cost", "MP消耗", "MP消費", "Biaya MP"),
    ("버프 효과를 사용하고있습니다!", "A buff is already active!", "增益效果正在使用中！", "バフ効果を使用中です！", "Buff sedang aktif!"),
    ("골드 버프 효과 발동!", "Gold buff activated!", "金币增益效果发动！", "ゴールドバフ効果発動！", "Buff emas aktif!"),
    ("경험치 버프 효과 발동!", "EXP buff activated!", "经验增益效果发动！", "経験値バフ効果発動！", "Buff EXP aktif!"),
    ("강화큐브 버프 효과 발동!", "Enhance stone buff activated!", "强化石增益效果发动！", "強化キューブバフ効果発動！", "Buff batu penguat aktif!"),
    ("장비획득 버프 효과 발동!", "Equipment drop buff activated!", "装备获取增益效果发动！", "装備獲得バフ効果発動！", "Buff perolehan perlengkapan aktif!"),
    ("일일 사용가능횟수를 초과하였습니다.", "Daily usage limit exceeded.", "已超过每日可用次数。", "1日の使用可能回数を超えました。", "Batas penggunaan harian terlampaui."),
    ("이미 보상을 받았습니다", "Reward already received", "已领取奖励", "すでに報酬を受け取りました", "Hadiah sudah diterima"),
    ("닉네임을 변경하였습니다", "Nickname changed", "昵称已更改", "ニックネームを変更しました", "Nama panggilan diubah"),
    ("이름을 입력해주세요!", "Please enter a name!", "请输入名称！", "名前を入力してください！", "Silakan masukkan nama!"),
    ("닉네임을 입력해주세요...", "Enter a nickname...", "请输入昵称...", "ニックネームを入力してください...", "Masukkan nama panggilan..."),
    ("2글자 이상이어야 합니다!", "Must be at least 2 characters!", "至少需要2个字！", "2文字以上である必要があります！", "Minimal 2 karakter!"),
    ("최대 12 글자 이하이어야 합니다!", "Must be 12 characters or fewer!", "最多12个字！", "12文字以下である必要があります！", "Maksimal 12 karakter!"),
    ("비속어가 있습니다!", "Contains inappropriate words!", "含有不当用语！", "不適切な言葉が含まれています！", "Mengandung kata tidak pantas!"),
    ("사용할 수 없는 닉네임 입니다.", "This nickname cannot be used.", "该昵称无法使用。", "使用できないニックネームです。", "Nama panggilan ini tidak dapat digunakan."),
    ("게스트로그인", "Guest Login", "游客登录", "ゲストログイン", "Masuk sebagai Tamu"),
    ("구글 로그인", "Google Login", "谷歌登录", "Googleログイン", "Masuk dengan Google"),
    ("구글 로그인 성공", "Google login succeeded", "谷歌登录成功", "Googleログイン成功", "Berhasil masuk dengan Google"),
    ("구글 접속을 실패하였습니다!", "Google sign-in failed!", "谷歌连接失败！", "Google接続に失敗しました！", "Gagal masuk ke Google!"),
    ("스킬 장착 슬롯이 추가되었습니다", "A skill slot has been added", "已增加技能装备栏位", "スキル装備スロットが追加されました", "Slot skill telah ditambahkan"),
    ("바람속성데미지", "Wind Damage", "风属性伤害", "風属性ダメージ", "Kerusakan Angin"),
    ("대지속성데미지", "Earth Damage", "大地属性伤害", "大地属性ダメージ", "Kerusakan Bumi"),
    ("불속성데미지", "Fire Damage", "火属性伤害", "火属性ダメージ", "Kerusakan Api"),
    ("물속성데미지", "Water Damage", "水属性伤害", "水属性ダメージ", "Kerusakan Air"),
    ("체력/체력회복량증가", "HP / HP Recovery Increase", "生命/生命恢复增加", "体力/体力回復量増加", "Peningkatan HP / Pemulihan HP"),
    ("추가치명타데미지", "Bonus Critical Damage", "额外暴击伤害", "追加クリティカルダメージ", "Kerusakan Kritis Tambahan"),
    ("추가골드획득량", "Bonus Gold Gain", "额外金币获得量", "追加ゴールド獲得量", "Perolehan Emas Tambahan"),
    ("전체마나/마나회복량", "Max Mana / Mana Recovery", "总法力/法力恢复", "全体マナ/マナ回復量", "Mana Maks / Pemulihan Mana"),
    ("추가경험치", "Bonus EXP", "额外经验值", "追加経験値", "EXP Ekstra"),
]
OPTION_HELP = [  # "optpower1".."optpower10" of the option information window
    ("추가 공격력 : 공격력이 증가합니다", "Bonus Attack: raises attack", "额外攻击力：提升攻击力", "追加攻撃力：攻撃力が上がります", "Serangan Tambahan: menaikkan serangan"),
    ("치명타데미지 : 치명타 피해가 증가합니다", "Critical Damage: raises critical damage", "暴击伤害：提升暴击伤害", "クリティカルダメージ：クリティカルダメージが上がります", "Kerusakan Kritis: menaikkan kerusakan kritis"),
    ("추가 체력 : 최대 체력이 증가합니다", "Bonus HP: raises maximum HP", "额外生命：提升最大生命", "追加体力：最大体力が上がります", "HP Tambahan: menaikkan HP maksimum"),
    ("추가 체력 회복량 : 체력 회복량이 증가합니다", "Bonus HP Recovery: raises HP recovery", "额外生命恢复：提升生命恢复", "追加体力回復量：体力回復量が上がります", "Pemulihan HP Tambahan: menaikkan pemulihan HP"),
    ("추가 마나 : 최대 마나가 증가합니다", "Bonus Mana: raises maximum mana", "额外法力：提升最大法力", "追加マナ：最大マナが上がります", "Mana Tambahan: menaikkan mana maksimum"),
    ("추가 마나 회복량 : 마나 회복량이 증가합니다", "Bonus Mana Recovery: raises mana recovery", "额外法力恢复：提升法力恢复", "追加マナ回復量：マナ回復量が上がります", "Pemulihan Mana Tambahan: menaikkan pemulihan mana"),
    ("몬스터 처치 골드 획득량 : 몬스터 골드가 증가합니다", "Gold per Kill: raises monster gold", "击杀金币获得量：提升怪物金币", "討伐ゴールド獲得量：モンスターのゴールドが上がります", "Emas per Monster: menaikkan emas monster"),
    ("명중 : 공격이 빗나갈 확률이 줄어듭니다", "Accuracy: attacks miss less often", "命中：降低攻击落空的几率", "命中：攻撃が外れる確率が下がります", "Akurasi: serangan lebih jarang meleset"),
    ("회피 : 공격을 피할 확률이 증가합니다", "Evasion: dodge attacks more often", "闪避：提升躲避攻击的几率", "回避：攻撃を避ける確率が上がります", "Menghindar: lebih sering menghindari serangan"),
    ("추가 경험치 : 경험치 획득량이 증가합니다", "Bonus EXP: raises EXP gained", "额外经验：提升经验获得量", "追加経験値：経験値獲得量が上がります", "EXP Tambahan: menaikkan EXP yang didapat"),
]


def language_sheet():
    s = Sheet("Tarnwick - 언어", ["No", "name", "Korea", "English", "중국어", "Japanese", "인도네시아"])
    rows = []
    seen = set()

    def add(name, ko, en, zh, ja, ind):
        if name in seen:
            return
        seen.add(name)
        rows.append((name, ko, en, zh, ja, ind))

    for texts in UI_TEXTS:
        add(texts[0], *texts)
    for k, texts in enumerate(OPTION_HELP, start=1):
        add(f"optpower{k}", *texts)
    for word, t in RARITY_T.items():
        add(word, word, *t)
    for ko, t in TRANSLATIONS.items():
        add(ko, ko, *t)
    for n, (name, ko, en, zh, ja, ind) in enumerate(rows, start=1):
        s.add(No=n, name=name, Korea=ko, English=en, 중국어=zh, Japanese=ja, 인도네시아=ind)
    if len(rows) > 1999:
        raise ValueError("the language table holds at most 1999 rows")
    return s


# --------------------------------------------------------------------------
# Output
# --------------------------------------------------------------------------


def all_sheets():
    # Item first: the skill, shop and card sheets read the item rows it makes.
    sheets = [item_sheet(), shop_sheet(), mob_sheet(), normal_stages(), boss_stages(),
              adventure_stages(), grade_stages(), training_cave_stages(), friend_stages(),
              tower_stages(), rift_stages(), exp_sheet(), rate_sheet(), skill_sheet(),
              value_rate_sheet("Tarnwick - 유저강화", ENFORCE_ROWS, [p[0] for p, *_ in ENFORCE]),
              value_rate_sheet("Tarnwick - 유저스탯", STAT_ROWS, [p[0] for p in STATS]),
              skill_slot_sheet(), summon_rate_sheet(), summon_reward_sheet(), enforce_factor_sheet(),
              skill_card_sheet(), stage_image_sheet(), option_sheet(),
              damage_element_sheet(), enforce_stone_sheet(),
              crit_sheet("강화석계산 - 치명타확률", CRIT_RATE_LEVELS,
                         lambda lv: 100 + 50 * lv ** 1.6),
              crit_sheet("강화석계산 - 회심의 확률", CRIT_RATE2_LEVELS,
                         lambda lv: 5000 + 300 * lv ** 1.7)]
    sheets.append(language_sheet())  # built last: it gathers every title above
    return sheets


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets", "sheets"))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=default_out, help="output folder (default: assets/sheets)")
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    sheets = all_sheets()
    names = [s.name for s in sheets]
    if len(set(names)) != len(names):
        raise ValueError("duplicate sheet name")
    for s in sheets:
        path = os.path.join(args.out, s.name + ".tsv")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(s.text())
    print(f"wrote {len(sheets)} sheets to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
