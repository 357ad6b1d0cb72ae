// Build-time packer: turns the source assets into the data assets the game
// loads: "Gamedata/Config" (the configuration as a compressed document) and
// "Gamedata/zqgame" (the packed data file with every sheet of assets/sheets).
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/ZQTableManager.h"
#include "engine/DataFolder.h"
#include "engine/Json.h"
#include "engine/Text.h"
#include "lib/ZQFile.h"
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
    return !in.bad();
}

bool WriteAsset(const fs::path& p, const engine::Bytes& bytes, std::string& err) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    return engine::DataFolder::WriteFile(p, bytes, &err);
}

bool IsUtf8(const std::string& s) {
    return engine::SanitizeUtf8(reinterpret_cast<const uint8_t*>(s.data()), s.size()) == s;
}

struct Sheet {
    std::string name;  // the file name without ".tsv"
    std::string text;
    fs::path file;
};

bool IsSheetFile(const fs::directory_entry& e) {
    if (!e.is_regular_file()) return false;
    std::string file = e.path().filename().string();
    if (file.empty() || file[0] == '.') return false;  // editor locks and hidden files
    std::string ext = e.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".tsv";
}

// Every sheet of the folder, sorted by name so that the packed file does not
// depend on the order the file system lists them in.
bool CollectSheets(const fs::path& dir, std::vector<Sheet>& sheets, std::string& err) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::cerr << "zqpack: warning: no sheet folder " << dir.string() << "; the packed data file has no sheets\n";
        return true;
    }
    for (const auto& e : fs::directory_iterator(dir)) {
        if (!IsSheetFile(e)) continue;
        Sheet s;
        s.file = e.path();
        auto u8 = e.path().stem().u8string();
        s.name.assign(u8.begin(), u8.end());
        if (!IsUtf8(s.name)) {
            err = "sheet file name is not UTF-8: " + e.path().string();
            return false;
        }
        s.name = engine::ComposeHangul(s.name);
        if (s.name.empty() || s.name.size() > 32767) {
            err = "sheet name empty or longer than 32767 bytes: " + e.path().string();
            return false;
        }
        if (!ReadText(e.path(), s.text)) {
            err = "cannot read " + e.path().string();
            return false;
        }
        if (s.text.starts_with("\xEF\xBB\xBF")) s.text.erase(0, 3);  // a BOM would become part of the first column name
        if (!IsUtf8(s.text)) {
            err = "sheet is not UTF-8 text: " + e.path().string();
            return false;
        }
        if (s.text.size() > 0x7FFFFFFF) {
            err = "sheet too large: " + e.path().string();
            return false;
        }
        sheets.push_back(std::move(s));
    }
    std::sort(sheets.begin(), sheets.end(), [](const Sheet& a, const Sheet& b) { return a.name < b.name; });
    // the store finds sheets ignoring case: two such names would hide one sheet
    std::set<std::string> seen;
    for (const auto& s : sheets) {
        if (!seen.insert(engine::ToUpperInvariant(s.name)).second) {
            err = "two sheets named \"" + s.name + "\" ignoring case (" + s.file.string() + ")";
            return false;
        }
    }
    if (sheets.size() > 32767) {
        err = "too many sheets for the sheet index";
        return false;
    }
    return true;
}

// The packed data file: the sheet index "csvfileheader" and the sheet texts
// "csvfile" (one length-prefixed block per sheet) in one compressed document.
bool PackSheets(const std::vector<Sheet>& sheets, engine::Bytes& out, std::string& err) {
    ZQTableManager::CSVFile index;
    ZQFile texts;
    for (const auto& s : sheets) {
        const int64_t offset = texts.GetPosition();
        if (offset > 0x7FFFFFFF - 4 - static_cast<int64_t>(s.text.size())) {
            err = "the sheet texts pass 2 GiB";
            return false;
        }
        index.m_kData.Add(s.name, static_cast<int32_t>(offset));
        texts.PutStringLong(s.text);
    }
    engine::Json doc = engine::MakeObject();
    doc->Add("csvfileheader", index.HeaderBytes());
    doc->Add("csvfile", texts.ToArray());
    auto bytes = ZQJSon::ConvertBin(doc);
    if (!bytes) {
        err = "cannot encode the packed data file";
        return false;
    }

    // read it back the way the game does, so a layout slip fails the build
    engine::Json back = ZQJSon::ConvertJSon(*bytes);
    auto header = back ? ZQJSon::GetBytes(back, "csvfileheader") : std::nullopt;
    auto file = back ? ZQJSon::GetBytes(back, "csvfile") : std::nullopt;
    ZQTableManager::CSVFile check;
    if (!header || !check.Create(&*header, file ? &*file : nullptr) || check.m_kData.Count() != sheets.size()) {
        err = "the packed sheet index does not read back";
        return false;
    }
    for (const auto& s : sheets) {
        const int32_t* offset = check.m_kData.Find(s.name);
        if (!offset || check.ReadText(*offset, s.name) != s.text) {
            err = "sheet \"" + s.name + "\" does not read back";
            return false;
        }
    }
    out = std::move(*bytes);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path source, out;
    for (int i = 1; i < argc; i += 2) {
        std::string a = argv[i];
        if (i + 1 >= argc) return Fail("option '" + a + "' needs a value");
        if (a == "--source") source = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
        else return Fail("unknown option '" + a + "'");
    }
    if (source.empty() || out.empty()) return Fail("usage: zqpack --source ASSETS_DIR --out BUILD_ASSETS_DIR");

    try {
        // the sheets first: "Config" is the build's stamp, written last
        std::vector<Sheet> sheets;
        std::string err;
        if (!CollectSheets(source / "sheets", sheets, err)) return Fail(err);
        engine::Bytes packed;
        if (!PackSheets(sheets, packed, err)) return Fail(err);
        if (!WriteAsset(out / "Gamedata" / "zqgame", packed, err)) return Fail("cannot write zqgame: " + err);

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
        if (!WriteAsset(out / "Gamedata" / "Config", *bytes, err)) return Fail("cannot write Config: " + err);
        std::cout << "zqpack: " << sheets.size() << " sheets packed into Gamedata/zqgame (" << packed.size()
                  << " bytes)\n";
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return 0;
}
