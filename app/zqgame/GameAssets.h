#pragma once
// The packed assets a run cannot do without: "Gamedata/Config" (the server
// hosts) and "Gamedata/zqgame" (every sheet). The game itself logs a damaged
// one and plays on empty; the runner stops before booting instead.
#include <string>

namespace app {

// Checks both under the resource root; false with a message naming the file.
bool CheckGameAssets(std::string& error);

}  // namespace app
