/*
 * Two windows of the map screen: one with the details of a single stage, one listing items. Show
 * copies the stage handed in, writes its numbers into the bound labels and then opens the window,
 * so the labels hold the new stage before it appears.
 */
#include "screens/map/StageInfoDlg.h"

#include "data/ZQGlobal.h"
#include "engine/Format.h"
#include "ui/ViewBuilder.h"

namespace {

// A label missing from the scene is skipped, so a partial view still opens.
void Put(const engine::Handle<ZQText>& t, const std::string& text) {
    if (auto* view = t.Get()) view->text(text);
}

}  // namespace

void StageInfoDlg::Show(const ZQStruct::STAGEDATA& Stage) {
    StageData = Stage;
    if (auto* icon = Weapon.Get()) icon->SetImageByID(Stage.DropItem);
    Put(DropGold, std::to_string(Stage.Gold));
    Put(DropExp, std::to_string(Stage.Exp));
    Put(DropQube, std::to_string(Stage.Cube));
    // Two decimals: a rate of 0.5 reads "0.50".
    Put(Rate, engine::Format("{0:F2}", Stage.DropRate));
    Put(MintoGold, std::to_string(Stage.MintoGold));
    Put(MintoExp, std::to_string(Stage.MintoExp));
    Put(DropItemGrade, ZQGlobal::GetItemGroupName(Stage.DropGroup));
    Open();
}

// Each Bind stores the built child in the handle Show writes through; a label left unbound would
// stay blank without an error.
void StageInfoDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<StageInfoDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Image<ZQImage>("Weapon").Bind(&StageInfoDlg::Weapon);
    view.Label("DropGold").Bind(&StageInfoDlg::DropGold);
    view.Label("DropExp").Bind(&StageInfoDlg::DropExp);
    view.Label("DropQube").Bind(&StageInfoDlg::DropQube);
    view.Label("DropItemGrade").Bind(&StageInfoDlg::DropItemGrade);
    view.Label("Rate").Bind(&StageInfoDlg::Rate);
    view.Label("MintoGold").Bind(&StageInfoDlg::MintoGold);
    view.Label("MintoExp").Bind(&StageInfoDlg::MintoExp);
    view.Button("CloseBtn", "닫기").Click("Close");
}

ENGINE_METHODS(StageInfoDlg, ENGINE_METHOD(StageInfoDlg, Close))

void MapInfoDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<MapInfoDlg> v(root);
    auto view = v.Image("View").Visible();
    invenview::Build(view.obj(), "MapInfoList", ZQEnum::INVENTYPE::NONE);
    view.Button("CloseBtn", "닫기").Click("Close");
}

ENGINE_METHODS(MapInfoDlg, ENGINE_METHOD(MapInfoDlg, Close))
