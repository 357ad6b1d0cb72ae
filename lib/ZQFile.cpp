/*
 * Reads and writes binary records on a memory stream, and moves whole streams to and from files,
 * JSON documents and packed resources. Put methods write at the current position and Get methods
 * read from it, so fields must be read in the order and widths they were written. Numbers are
 * little-endian, and texts and whole blocks carry their length in front. The stream may be shared
 * with whoever supplied it, position included. m_bFixed marks streams that can be overwritten but
 * not extended.
 */
#include "lib/ZQFile.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "data/ZQFileManager.h"
#include "engine/DataFolder.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "lib/ZQJSon.h"
#include "lib/ZQLib.h"

namespace {

// A length may run past the end (the missing bytes read as zeros), but one
// that runs this far past it can only be damage: refuse it rather than fill
// memory with zeros.
constexpr std::size_t kMaxOverrun = 1u << 20;

}  // namespace

ZQFile::ZQFile() : m_Stream(std::make_shared<engine::MemoryStream>()) {}

ZQFile::ZQFile(std::shared_ptr<engine::MemoryStream> stream)
    : m_Stream(stream ? std::move(stream) : std::make_shared<engine::MemoryStream>()) {}

// A stream made from given bytes has a fixed size: writes may replace its content but not lengthen
// it.
ZQFile::ZQFile(const engine::Bytes& bytes) : m_Stream(std::make_shared<engine::MemoryStream>(bytes)), m_bFixed(true) {}

engine::Bytes ZQFile::ToArray() const { return m_Stream->data; }

// A position past the end is accepted; Left then counts as 0 and number reads give their defaults.
void ZQFile::Seek(int64_t position) {
    if (position < 0) throw ZQFileError("ZQFile.Seek: position before the start");
    m_Stream->position = static_cast<std::size_t>(position);
}

int64_t ZQFile::GetPosition() const { return static_cast<int64_t>(m_Stream->position); }

std::size_t ZQFile::Left() const {
    const auto& s = *m_Stream;
    // Tested before subtracting, because the unsigned difference would wrap to a huge number when
    // the position is past the end.
    return s.position >= s.data.size() ? 0 : s.data.size() - s.position;
}

// ---------------------------------------------------------------- writers

void ZQFile::Write(const uint8_t* p, std::size_t n) {
    auto& s = *m_Stream;
    // With 10 bytes and position 8, writing 3 is refused because only 2 fit. Nothing is written
    // before the throw.
    if (m_bFixed && (s.position > s.data.size() || n > s.data.size() - s.position))
        throw ZQFileError("ZQFile: the stream cannot grow");
    s.Write(p, n);
}

namespace {
// Shifts the value out lowest byte first, so the layout does not depend on the machine: 0x1234
// becomes 34 12. FromLE is the reverse.
template <class U>
void ToLE(U u, uint8_t* out) {
    for (std::size_t i = 0; i < sizeof(U); ++i) out[i] = static_cast<uint8_t>(u >> (8 * i));
}
template <class U>
U FromLE(const uint8_t* in) {
    U u = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) u = static_cast<U>(u | (static_cast<U>(in[i]) << (8 * i)));
    return u;
}
}  // namespace

void ZQFile::PutByte(int32_t value) {
    // Only the low eight bits are kept: 300 is stored as 44, and -1 as 255.
    uint8_t b = static_cast<uint8_t>(value);
    Write(&b, 1);
}

void ZQFile::PutChar(char16_t value) {
    // One byte per character, so codes above 255 lose their upper half.
    uint8_t b = static_cast<uint8_t>(value);
    Write(&b, 1);
}

void ZQFile::PutInt16(int32_t value) { PutUInt16(static_cast<uint16_t>(value)); }

void ZQFile::PutUInt16(uint16_t value) {
    uint8_t b[2];
    ToLE(value, b);
    Write(b, 2);
}

void ZQFile::PutInt32(int32_t value) { PutUInt32(static_cast<uint32_t>(value)); }

void ZQFile::PutUInt32(uint32_t value) {
    uint8_t b[4];
    ToLE(value, b);
    Write(b, 4);
}

void ZQFile::PutInt64(int64_t value) { PutUInt64(static_cast<uint64_t>(value)); }

void ZQFile::PutUInt64(uint64_t value) {
    uint8_t b[8];
    ToLE(value, b);
    Write(b, 8);
}

void ZQFile::PutFloat(float value) {
    uint32_t u;
    // Copies the bit pattern instead of converting the number, so the exact value comes back from
    // GetFloat.
    std::memcpy(&u, &value, 4);
    PutUInt32(u);
}

void ZQFile::PutDouble(double value) {
    uint64_t u;
    std::memcpy(&u, &value, 8);
    PutUInt64(u);
}

void ZQFile::PutString(const std::string& text) {
    // The limit is that of a signed 16-bit number, because GetString reads the length signed;
    // 32768 would come back negative.
    if (text.size() > 32767)
        throw ZQFileError("ZQFile.PutString: " + std::to_string(text.size()) + " bytes do not fit the 16-bit length");
    PutInt16(static_cast<int32_t>(text.size()));
    Write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void ZQFile::PutStringLong(const std::string& text) {
    if (text.size() > 0x7FFFFFFF) throw ZQFileError("ZQFile.PutStringLong: text too long");
    PutInt32(static_cast<int32_t>(text.size()));
    Write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void ZQFile::PutBuffer(const engine::Bytes& bytes) {
    if (bytes.size() > 0x7FFFFFFF) throw ZQFileError("ZQFile.PutBuffer: block too long");
    PutInt32(static_cast<int32_t>(bytes.size()));
    Write(bytes.data(), bytes.size());
}

// Writes the bare range without a length in front, so the reader has to know the length and use
// GetBuffer(length).
void ZQFile::PutBuffer(const engine::Bytes& bytes, int32_t offset, int32_t length) {
    // The offset is checked first, so that the subtraction after it cannot wrap.
    if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) > bytes.size() ||
        static_cast<std::size_t>(length) > bytes.size() - static_cast<std::size_t>(offset))
        throw ZQFileError("ZQFile.PutBuffer: range outside the array");
    Write(bytes.data() + offset, static_cast<std::size_t>(length));
}

// ---------------------------------------------------------------- readers

bool ZQFile::Take(std::size_t width, uint8_t* out) {
    // All or nothing: with 3 bytes left a 4-byte read takes none, the position stays, and the
    // caller gives its default.
    if (Left() < width) return false;
    auto& s = *m_Stream;
    std::memcpy(out, s.data.data() + s.position, width);
    s.position += width;
    return true;
}

int32_t ZQFile::GetByte() {
    uint8_t b;
    // -1 marks the end, as real bytes give 0 to 255.
    return Take(1, &b) ? b : -1;
}

char16_t ZQFile::GetChar() {
    uint8_t b;
    return Take(1, &b) ? static_cast<char16_t>(b) : char16_t{0xFFFF};
}

int32_t ZQFile::GetInt16() {
    uint8_t b[2];
    // The step through int16_t restores the sign: bytes FF FF give -1, not 65535.
    return Take(2, b) ? static_cast<int16_t>(FromLE<uint16_t>(b)) : 0;
}

uint16_t ZQFile::GetUInt16() {
    uint8_t b[2];
    return Take(2, b) ? FromLE<uint16_t>(b) : uint16_t{0};
}

int32_t ZQFile::GetInt32() { return static_cast<int32_t>(GetUInt32()); }

uint32_t ZQFile::GetUInt32() {
    uint8_t b[4];
    return Take(4, b) ? FromLE<uint32_t>(b) : 0u;
}

int64_t ZQFile::GetInt64() { return static_cast<int64_t>(GetUInt64()); }

uint64_t ZQFile::GetUInt64() {
    uint8_t b[8];
    return Take(8, b) ? FromLE<uint64_t>(b) : 0u;
}

float ZQFile::GetFloat() {
    uint8_t b[4];
    if (!Take(4, b)) return 0.0f;
    uint32_t u = FromLE<uint32_t>(b);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

double ZQFile::GetDouble() {
    uint8_t b[8];
    if (!Take(8, b)) return 0.0;
    uint64_t u = FromLE<uint64_t>(b);
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

// Gives exactly n bytes. With 6 left and n = 10, the last four are zeros and the position moves by
// 6, to the end.
engine::Bytes ZQFile::TakePadded(std::size_t n) {
    std::size_t have = std::min(n, Left());
    if (n - have > kMaxOverrun)
        throw ZQFileError("ZQFile: length " + std::to_string(n) + " runs far past the end of the stream");
    engine::Bytes out(n, 0);
    auto& s = *m_Stream;
    if (have) std::memcpy(out.data(), s.data.data() + s.position, have);
    s.position += have;
    return out;
}

std::string ZQFile::GetString() {
    int32_t n = GetInt16();
    if (n < 0) throw ZQFileError("ZQFile.GetString: negative length " + std::to_string(n));
    auto b = TakePadded(static_cast<std::size_t>(n));
    // The bytes may come from a damaged or padded block, so they are passed through the UTF-8
    // clean-up before use as text.
    return engine::SanitizeUtf8(b.data(), b.size());
}

std::string ZQFile::GetStringLong() {
    int32_t n = GetInt32();
    if (n < 0) throw ZQFileError("ZQFile.GetStringLong: negative length " + std::to_string(n));
    auto b = TakePadded(static_cast<std::size_t>(n));
    return engine::SanitizeUtf8(b.data(), b.size());
}

std::optional<engine::Bytes> ZQFile::GetBuffer() {
    int32_t n = GetInt32();
    // An empty block and a missing length both give nothing, so a block written with zero bytes
    // does not come back as an empty array.
    if (n <= 0) return std::nullopt;
    return TakePadded(static_cast<std::size_t>(n));
}

std::optional<engine::Bytes> ZQFile::GetBuffer(int32_t length) {
    if (length < 0) throw ZQFileError("ZQFile.GetBuffer: negative length " + std::to_string(length));
    if (length == 0) return std::nullopt;
    return TakePadded(static_cast<std::size_t>(length));
}

void ZQFile::GetBufferByBuffer(engine::Bytes* bytes) {
    if (bytes == nullptr) return;
    int32_t n = GetInt32();
    if (n <= 0) {
        engine::Log::Error("file error!!");
        return;
    }
    if (static_cast<std::size_t>(n) > bytes->size())
        throw ZQFileError("ZQFile.GetBufferByBuffer: " + std::to_string(n) + " bytes do not fit the array");
    // Unlike TakePadded, a short stream adds no zeros: the rest of the caller's array keeps its
    // old content.
    std::size_t have = std::min(static_cast<std::size_t>(n), Left());
    auto& s = *m_Stream;
    if (have) std::memcpy(bytes->data(), s.data.data() + s.position, have);
    s.position += have;
}

void ZQFile::GetBufferSkip() {
    int32_t n = GetInt32();
    if (n <= 0) {
        engine::Log::Error("file error!!");
        return;
    }
    // The stored length is not compared with what is left, so the position may land past the end,
    // which Left treats as nothing remaining.
    m_Stream->position += static_cast<std::size_t>(n);
}

// ---------------------------------------------------------------- files

bool ZQFile::Load(const std::string& path) {
    auto bytes = engine::DataFolder::ReadFile(path);
    if (!bytes || bytes->empty()) return false;
    // The private data folder keeps only the small local files.
    auto inflated = ZQLib::Uncompress(&*bytes, 0, ZQLib::kInflateSmall);
    // The old stream is replaced only after inflating has worked, so a failure up to here leaves
    // the object as it was.
    if (!inflated) return false;
    m_Stream = std::move(inflated);
    m_Stream->position = 0;
    m_bFixed = false;
    return !m_Stream->data.empty();
}

// Writes the whole stream whatever the current position. Standard exceptions, like a failed write,
// end in a logged reason and false.
bool ZQFile::Save(const std::string& path) {
    std::string why;
    try {
        auto compressed = ZQLib::compress(&m_Stream->data, 0);
        if (!compressed) why = "deflate failed";
        else if (engine::DataFolder::WriteFile(path, compressed->data, &why)) return true;
    } catch (const std::exception& e) {
        why = e.what();
    }
    engine::Log::Warning("Failed to deserialize a file " + path + " (Reason: " + why + ")");
    return false;
}

void ZQFile::Save(ZQJSon& document, const std::string& key) const { document.SetString(key, ToArray()); }

bool ZQFile::Load(const ZQJSon& document, const std::string& key) {
    auto bytes = document.GetBytes(key);
    // Without bytes under the key the current stream stays in place.
    if (!bytes) return false;
    m_Stream = std::make_shared<engine::MemoryStream>(std::move(*bytes));
    m_bFixed = true;
    return true;
}

void ZQFile::ImportJSon(const ZQJSon& document) {
    auto bytes = document.ToArray();
    // A document that gives no bytes leaves an empty fixed stream, never a null one.
    m_Stream = std::make_shared<engine::MemoryStream>(bytes ? std::move(*bytes) : engine::Bytes{});
    m_bFixed = true;
}

void ZQFile::ExportJSon(ZQJSon& document) const { document.m_jData = ZQJSon::ConvertJSon(ToArray()); }

// Inflates a packed asset into a new stream that can grow; on failure the earlier stream is kept.
bool ZQFile::LoadGamedata(const std::string& file) {
    auto asset = engine::Resources::LoadBinary("Gamedata/" + file);
    if (!asset) return false;
    auto inflated = ZQLib::Uncompress(asset.get(), 0);
    if (!inflated) return false;
    m_Stream = std::move(inflated);
    m_bFixed = false;
    return true;
}

bool ZQFile::LoadResources(const std::string& file) {
    // The old stream is dropped before the lookup, unlike in the other loaders. After a false
    // result the object holds no stream, and another load must succeed before reading or writing.
    m_Stream.reset();
    m_bFixed = false;
    auto* files = ZQFileManager::Instance();
    if (!files) return false;
    auto entry = files->OpenRead(ZQLib::DelExtString(file));
    if (!entry) return false;
    m_Stream = std::move(entry);
    m_Stream->position = 0;
    m_bFixed = true;
    return true;
}

void ZQFile::SaveResources(const std::string& file) const {
    auto* files = ZQFileManager::Instance();
    if (!files) return;
    // A null stream, as a failed LoadResources leaves it, is filed as an empty entry.
    files->AddFile(ZQLib::DelExtString(file), m_Stream ? m_Stream->data : engine::Bytes{});
}
