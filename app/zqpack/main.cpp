// Build-time packer: turns the source assets into the data assets the game
// loads ("Gamedata/Config": the configuration as a compressed document).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Json.h"
#include "lib/ZQJSon.h"

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& msg) {
    std::cerr << "zqpack: " << msg << "\n";
    return 1;
}

bool ReadText(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool WriteAsset(const fs::path& p, const engine::Bytes& bytes, std::string& err) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    return engine::DataFolder::WriteFile(p, bytes, &err);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path source, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--source") source = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
        else return Fail("unknown option '" + a + "'");
    }
    if (source.empty() || out.empty()) return Fail("usage: zqpack --source ASSETS_DIR --out BUILD_ASSETS_DIR");

    std::string text;
    if (!ReadText(source / "config.json", text)) return Fail("cannot read " + (source / "config.json").string());
    engine::Json config;
    try {
        config = engine::ParseJson(text);
    } catch (const std::exception& e) {
        return Fail("config.json: " + std::string(e.what()));
    }
    if (!config || !config->IsObject()) return Fail("config.json must hold one JSON object");
    auto bytes = ZQJSon::ConvertBin(config);
    if (!bytes) return Fail("cannot encode config.json");
    std::string err;
    if (!WriteAsset(out / "Gamedata" / "Config", *bytes, err)) return Fail("cannot write Config: " + err);
    return 0;
}
