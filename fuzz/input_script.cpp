// The runner's input script on arbitrary text: it is read or refused with a
// message naming a line, never crashing; what is read has its numbers in
// range and every repeat paired with its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/zqgame/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<app::ScriptStep> steps;
    std::string error;
    if (!app::ParseScript(text, steps, error)) {
        if (error.rfind("input script line ", 0) != 0 || !steps.empty()) std::abort();
        return 0;
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& s = steps[i];
        if (!(s.value >= 0) || s.value > app::kMaxFrames) std::abort();
        if (s.kind == app::ScriptStep::Repeat) {
            if (s.jump <= i || s.jump >= steps.size() || steps[s.jump].kind != app::ScriptStep::End ||
                steps[s.jump].jump != i)
                std::abort();
        }
        if (s.kind == app::ScriptStep::End && (s.jump >= i || steps[s.jump].kind != app::ScriptStep::Repeat))
            std::abort();
        if ((s.kind == app::ScriptStep::Slide || s.kind == app::ScriptStep::SlideIfShown) && s.value > 1) std::abort();
    }
    return 0;
}
