#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/MemoryStream.h"
#include "lib/ZQJSon.h"
#include "ui/ZQManager.h"

// Owner of the packed data file "Gamedata/zqgame": one compressed document
// whose members are named byte arrays (the entries).
class ZQFileManager : public ZQManager<ZQFileManager> {
    ENGINE_COMPONENT(ZQFileManager, ZQManager<ZQFileManager>)
public:
    ZQJSon m_kJSonData;  // the loaded file; empty until Create

    // Loads the packed data file; the manager stays uncreated. A missing or
    // damaged file leaves the document empty.
    void Create() override;

    // A read stream over a copy of the entry's bytes; nothing when missing.
    std::shared_ptr<engine::MemoryStream> OpenRead(const std::string& name) const;
    std::optional<engine::Bytes> OpenReadByte(const std::string& name) const;
    // Sets the entry in memory (replaced in its place, or appended).
    void AddFile(const std::string& name, const engine::Bytes& bytes);
    // A document over the member object of that name, added empty when missing.
    ZQJSon GetObject(const std::string& name);
    // Encodes the document; writes nothing.
    void Save() const;
    void Reset();
};
