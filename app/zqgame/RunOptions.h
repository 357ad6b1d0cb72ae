#pragma once
// What the runner (zqgame) and the operator tool (zqtool) share of their
// command lines: the options both take, the input script file and the real
// device they run on.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/zqgame/InputScript.h"

namespace app {

struct CommonOptions {
    std::filesystem::path assets;
    std::filesystem::path data;
    double seconds = 120;
    std::string logFile;
    bool quiet = false;
    std::string inputFile;
    int port = 0;  // 0: the game's own
    std::string scene;
};

// The value of the option argv[i]: argv[i + 1], i moved onto it; false (err
// says why) when the command line ends there.
bool OptionValue(int argc, char** argv, int& i, std::string& out, std::string& err);

// Reads argv[i] when it is one of the shared options (--assets, --data,
// --seconds, --log, --quiet, --input, --port, --scene), with its value:
// 1 taken (i at its last word), 0 another option, -1 refused (err says why).
int ParseCommonOption(int argc, char** argv, int& i, CommonOptions& o, std::string& err);

// The text of the input script file; false (err says why) for a file that
// cannot be read, a directory included.
bool ReadScriptFile(const std::string& file, std::string& text, std::string& err);

// What a run is refused for before it starts, without a file made: the
// assets under the options' root, then the script (the input file, else
// fallback) read and parsed into steps. 0, or the exit status after the
// reason was printed as "PROGRAM: reason" (3 assets or file, 2 script).
int PrepareRun(const CommonOptions& o, const char* program, const std::string& fallback,
               std::vector<ScriptStep>& steps);

// The device as the real machine has it: its local clock and zone, and the
// engine's and the game's generators seeded.
void UseRealDevice(uint32_t seed);

}  // namespace app
