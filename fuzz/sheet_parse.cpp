// The sheet text parser and the packed sheet index on arbitrary bytes: the
// first byte splits the rest into the index and the text entry; both are also
// parsed as sheet text and read back by every key and column they name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/ZQTableManager.h"
#include "engine/Log.h"

namespace {

void ReadEverything(const ZQTableManager::ZQLoadCSV& sheet) {
    for (const auto& [key, cells] : sheet.m_mkData) {
        for (const auto& [column, index] : sheet.m_mkColumn) {
            (void)sheet.GetString(key, column);
            (void)sheet.GetDecimal(key, column);
            (void)sheet.GetDouble(key, column);
            (void)sheet.Find(column, cells.empty() ? std::string() : cells[0]);
        }
        if (cells.size() > 1) (void)sheet.FindKey(cells[1]);
        (void)sheet.RandomTable("", cells.empty() ? std::string() : cells[0], "name");
    }
    (void)sheet.ConvertJson();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetStderr(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::size_t cut = 1 + (size - 1) * data[0] / 255;
    engine::Bytes header(data + 1, data + cut), file(data + cut, data + size);

    ZQTableManager::CSVFile index;
    index.Create(&header, &file);
    for (const auto& [name, offset] : index.m_kData) {
        ZQTableManager::ZQLoadCSV sheet;
        sheet.Load(index.ReadText(offset, name));
        ReadEverything(sheet);
    }

    ZQTableManager::ZQLoadCSV text;
    text.Load(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    text.UpdateFile(std::string_view(reinterpret_cast<const char*>(data + cut), size - cut));
    ReadEverything(text);
    engine::Log::Clear();
    return 0;
}
