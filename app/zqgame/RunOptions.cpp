/*
 * Reads the shared options, checks a run's inputs and sets the device up. A caller's loop offers
 * each word to ParseCommonOption, which fetches values through OptionValue and moves the caller's
 * index past them. PrepareRun then uses the filled options to point the engine at the assets and
 * turn the script text into steps. UseRealDevice stands apart and has to run before code that
 * needs the local clock or random numbers.
 */
#include "app/zqgame/RunOptions.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "app/zqgame/GameAssets.h"
#include "app/zqgame/InputScript.h"
#include "engine/Resources.h"
#include "engine/Device.h"
#include "lib/ZQLib.h"

namespace app {

bool OptionValue(int argc, char** argv, int& i, std::string& out, std::string& err) {
    if (i + 1 >= argc) {
        err = std::string(argv[i]) + " needs a value";
        return false;
    }
    // The next word is taken as it stands, even when it starts with dashes.
    out = argv[++i];
    return true;
}

int ParseCommonOption(int argc, char** argv, int& i, CommonOptions& o, std::string& err) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) { return OptionValue(argc, argv, i, out, err); };
    std::string v;
    if (a == "--assets" || a == "--data") {
        if (!value(v)) return -1;
        (a == "--assets" ? o.assets : o.data) = v;
    } else if (a == "--seconds") {
        if (!value(v)) return -1;
        char* end = nullptr;
        o.seconds = std::strtod(v.c_str(), &end);
        // Written as !(x > 0) so that NaN is refused too. "12x" fails because parsing stops at the
        // x, and an empty value gives 0.
        if (!end || *end || !(o.seconds > 0) || o.seconds > kMaxSeconds) {
            err = "--seconds wants a positive number, not '" + v + "'";
            return -1;
        }
    } else if (a == "--log") {
        if (!value(o.logFile)) return -1;
    } else if (a == "--quiet") {
        o.quiet = true;
    } else if (a == "--input") {
        if (!value(o.inputFile)) return -1;
    } else if (a == "--port") {
        if (!value(v)) return -1;
        char* end = nullptr;
        const long port = std::strtol(v.c_str(), &end, 10);
        // An empty value parses as 0 and an overflowing one as the largest or smallest long, so
        // the range refuses both.
        if (!end || *end || port < 1 || port > 65535) {
            err = "--port wants a port from 1 to 65535, not '" + v + "'";
            return -1;
        }
        o.port = static_cast<int>(port);
    } else if (a == "--scene") {
        if (!value(o.scene)) return -1;
    } else {
        // The index is untouched here, so the caller can try the same word against its own
        // options.
        return 0;
    }
    return 1;
}

bool ReadScriptFile(const std::string& file, std::string& text, std::string& err) {
    // a directory opens fine on Linux and then reads as an empty script
    std::error_code ec;
    const bool directory = std::filesystem::is_directory(file, ec);
    std::ifstream in;
    if (!directory) in.open(file, std::ios::binary);
    if (directory || !in) {
        err = "cannot read the input script '" + file + "'" + (directory ? " (it is a directory)" : "");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

int PrepareRun(const CommonOptions& o, const char* program, const std::string& fallback,
               std::vector<ScriptStep>& steps) {
    std::string err;
    auto refuse = [&](int status) {
        std::cerr << program << ": " << err << "\n";
        return status;
    };
    // The root has to be set before the check, which has no path of its own to go by.
    engine::Resources::SetRoot(o.assets);
    if (!CheckGameAssets(err)) return refuse(3);
    std::string text = fallback;
    if (!o.inputFile.empty() && !ReadScriptFile(o.inputFile, text, err)) return refuse(3);
    if (!ParseScript(text, steps, err)) return refuse(2);
    return 0;
}

void UseRealDevice(uint32_t seed) {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // The zone offset comes in seconds east of UTC: 19800 becomes 330 minutes.
    engine::Device::SetUtcOffset(std::chrono::minutes(local.tm_gmtoff / 60));
    engine::Device::SetLocalClock([] {
        auto now = std::chrono::system_clock::now();
        return engine::ToDateTime(now) + std::chrono::duration_cast<engine::Ticks>(engine::Device::UtcOffset());
    });
    engine::Device::Seed(seed);
    ZQLib::RandomInit(static_cast<int32_t>(seed));
}

}  // namespace app
