#pragma once
// The builders of the editor helper and test scenes (registered by
// tools/ToolScenes.cpp under the components' own names).
namespace tools::editor {

void BuildCircleGizmos();
void BuildCoordGizmos();
void BuildZQEditCamera();
void BuildEditCamera();
void BuildChangeScript();
void BuildConvertname();
void BuildMakeCombine();
void BuildMakeMesh();
void BuildAddMeshCollider();
void BuildParticleEdit();
void BuildFPSCount();
void BuildTakeCamera();
void BuildSkilltool();
void BuildSpiceTest();
void BuildSpineTool();
void BuildTest1();
void BuildTest2();
void BuildUITest();
void BuildSkillMake();

}  // namespace tools::editor
