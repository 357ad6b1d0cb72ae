#pragma once
// The game's byte stream with a cursor: little-endian numbers, length-prefixed
// UTF-8 texts and byte blocks, and whole files moved as one zlib stream.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/MemoryStream.h"

class ZQJSon;

// A negative length, a position before the start, a write past the end of a
// fixed-size stream, a text too long for its prefix.
struct ZQFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ZQFile {
public:
    std::shared_ptr<engine::MemoryStream> m_Stream;

    ZQFile();                                                       // empty, growable
    explicit ZQFile(std::shared_ptr<engine::MemoryStream> stream);  // uses the stream
    // A stream over a copy of the bytes that cannot grow past them.
    explicit ZQFile(const engine::Bytes& bytes);

    engine::Bytes ToArray() const;
    std::shared_ptr<engine::MemoryStream> GetStream() const { return m_Stream; }
    // Beyond the end is allowed: reads there find nothing left.
    void Seek(int64_t position);
    int64_t GetPosition() const;

    // ---- writers: at the cursor, overwriting and growing ----
    void PutByte(int32_t value);       // the low 8 bits
    void PutChar(char16_t value);      // the low 8 bits of the code
    void PutInt16(int32_t value);      // the low 16 bits
    void PutUInt16(uint16_t value);
    void PutInt32(int32_t value);
    void PutInt(int32_t value) { PutInt32(value); }
    void PutUInt32(uint32_t value);
    void PutInt64(int64_t value);
    void PutUInt64(uint64_t value);
    void PutFloat(float value);
    void PutDouble(double value);
    // 16-bit signed byte count, then the UTF-8 bytes; ZQFileError past 32767
    // bytes (nothing written).
    void PutString(const std::string& text);
    void PutStringLong(const std::string& text);  // 32-bit count
    void PutBuffer(const engine::Bytes& bytes);   // 32-bit count, then the bytes
    void PutBuffer(const engine::Bytes& bytes, int32_t offset, int32_t length);  // raw range

    // ---- readers: a fixed-width read with too few bytes left gives 0 and
    // leaves the cursor ----
    int32_t GetByte();     // 0..255, -1 at the end
    char16_t GetChar();    // 0..255, 0xFFFF at the end
    int32_t GetInt16();    // sign-extended
    uint16_t GetUInt16();
    int32_t GetInt32();
    int32_t GetInt() { return GetInt32(); }
    uint32_t GetUInt32();
    int64_t GetInt64();
    uint64_t GetUInt64();
    float GetFloat();
    double GetDouble();
    // Bytes missing at the end count as zero bytes; invalid UTF-8 becomes
    // U+FFFD; a negative length is a ZQFileError.
    std::string GetString();
    std::string GetStringLong();
    // Nothing for a length of 0 or less (the cursor stays behind the length).
    std::optional<engine::Bytes> GetBuffer();
    // The same with the given length and no prefix; ZQFileError when negative.
    std::optional<engine::Bytes> GetBuffer(int32_t length);
    // Reads a length and that many bytes into the start of `bytes`; nothing
    // happens for no array; "file error!!" is logged for a length of 0 or less.
    void GetBufferByBuffer(engine::Bytes* bytes);
    // Reads a length and skips that many bytes.
    void GetBufferSkip();

    // ---- whole files (normally the private data folder, "/", a name) ----
    // False when the file is missing, empty or does not inflate (within
    // ZQLib::kInflateSmall); a read failure of an existing file is a
    // std::system_error.
    bool Load(const std::string& path);
    // Replaces the file atomically with the zlib stream of every byte; a
    // failure is logged and gives false, the old file stays as it was.
    bool Save(const std::string& path);

    // ---- entries of a compressed document ----
    void Save(ZQJSon& document, const std::string& key) const;
    bool Load(const ZQJSon& document, const std::string& key);
    void ImportJSon(const ZQJSon& document);
    void ExportJSon(ZQJSon& document) const;

    // ---- data assets ----
    bool LoadGamedata(const std::string& file);  // "Gamedata/" + file, inflated
    void SaveGamedata(const std::string&) {}

    // ---- entries of the packed data file (the extension is dropped) ----
    // False, and no stream, when there is no such entry.
    bool LoadResources(const std::string& file);
    // Stores the stream's bytes as an entry; the loaded file changes in memory only.
    void SaveResources(const std::string& file) const;

private:
    // Bytes left from the cursor (0 beyond the end).
    std::size_t Left() const;
    bool Take(std::size_t width, uint8_t* out);
    void Write(const uint8_t* p, std::size_t n);
    engine::Bytes TakePadded(std::size_t n);
    bool m_bFixed = false;
};
