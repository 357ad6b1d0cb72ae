#pragma once
#include "data/STAGEDATA.h"
#include "ui/ZQText.h"
#include "ui/InvenListDlg.h"
#include "ui/WindowUIX.h"
#include "ui/ZQImage.h"

// The details of one hunting stage: what it drops and pays per minute.
class StageInfoDlg : public WindowUIX<StageInfoDlg> {
    ENGINE_COMPONENT(StageInfoDlg, WindowUIX<StageInfoDlg>)
public:
    engine::Handle<ZQImage> Weapon;
    engine::Handle<ZQText> DropGold;
    engine::Handle<ZQText> DropExp;
    engine::Handle<ZQText> DropQube;
    engine::Handle<ZQText> DropItemGrade;
    engine::Handle<ZQText> Rate;
    engine::Handle<ZQText> MintoGold;
    engine::Handle<ZQText> MintoExp;
    ZQStruct::STAGEDATA StageData;

    void Show(const ZQStruct::STAGEDATA& Stage);

    static void BuildView(engine::GameObject& root);
};

// The item list window of the map.
class MapInfoDlg : public InvenListDlg<MapInfoDlg> {
    ENGINE_COMPONENT(MapInfoDlg, InvenListDlg<MapInfoDlg>)
public:
    static void BuildView(engine::GameObject& root);
};
