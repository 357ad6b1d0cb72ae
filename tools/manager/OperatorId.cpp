/*
 * Reads the operator's login id from the environment or, when that is unset or blank, from the
 * settings file.
 */
#include "tools/manager/OperatorId.h"

#include <cstdlib>
#include <fstream>

#include "engine/DataFolder.h"

namespace tools {
namespace {

// Text of blanks only becomes empty: the first erase removes everything, and the npos check turns
// the second into erase(0).
std::string Trim(std::string s) {
    const char* space = " \t\r\n";
    s.erase(0, s.find_first_not_of(space));
    const auto end = s.find_last_not_of(space);
    s.erase(end == std::string::npos ? 0 : end + 1);
    return s;
}

}  // namespace

std::string OperatorId() {
    if (const char* env = std::getenv(kOperatorEnv)) {
        std::string id = Trim(env);
        if (!id.empty()) return id;
    }
    std::ifstream in(engine::DataFolder::Root() / kToolSettingsFile);
    std::string line;
    const std::string key = std::string(kOperatorKey) + "=";
    while (std::getline(in, line)) {
        line = Trim(line);
        // The first line starting with the key wins, even with an empty value. "OperatorId = 5"
        // does not match, as the "=" must follow the key directly. A missing file yields no lines
        // and so an empty id.
        if (line.rfind(key, 0) == 0) return Trim(line.substr(key.size()));
    }
    return {};
}

std::string NoOperatorIdMessage() {
    return std::string("no operator id: set ") + kOperatorEnv + " or the line " + kOperatorKey + "=ID in " +
           (engine::DataFolder::Root() / kToolSettingsFile).string();
}

}  // namespace tools
