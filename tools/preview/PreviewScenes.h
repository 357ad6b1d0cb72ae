#pragma once
// The scenes of the preview and curve tools, by name, for the tool program.
#include <vector>

namespace tools {

struct ToolSceneRow {
    const char* name;
    void (*build)();
};

const std::vector<ToolSceneRow>& PreviewScenes();

}  // namespace tools
