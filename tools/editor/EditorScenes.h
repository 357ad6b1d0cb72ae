#pragma once
// The scenes of the editor helpers and test components, by name, for the
// tool program.
#include <vector>

#include "tools/preview/PreviewScenes.h"

namespace tools {

const std::vector<ToolSceneRow>& EditorScenes();

}  // namespace tools
