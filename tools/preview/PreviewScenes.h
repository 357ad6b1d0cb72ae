#pragma once
// The builders of the preview and curve tool scenes (registered by
// tools/ToolScenes.cpp under the tools' own names).
namespace tools::preview {

void BuildAniTool();
void BuildSpineAniTool();
void BuildGraphTest();
void BuildGraphWork();
void BuildGrapthTest2();

}  // namespace tools::preview
