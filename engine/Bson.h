#pragma once
// The wire BSON codec. The writer puts every whole number out as a 64-bit
// integer (0x12), reals as doubles, bytes as generic binary and dates as UTC
// milliseconds; the reader also takes 32-bit integers (0x10), ObjectIds and
// old-style binaries (subtype 0x02), checks every length against the input
// and refuses anything else with BsonError, never reading past the bytes it
// was given. Texts and keys are UTF-8 on both sides: ill-formed sequences
// read or written become U+FFFD, so one bad name never breaks a document.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "engine/Json.h"

namespace engine {

struct BsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Largest document either side accepts.
constexpr std::size_t kBsonMaxSize = 256u << 20;

// One document for an object, or for an array (keys "0", "1", ...). Throws
// BsonError for anything else, for a key holding a zero byte, for nesting
// deeper than kJsonMaxDepth and for a document past kBsonMaxSize.
Bytes BsonEncode(const JsonValue& root);
void BsonEncode(const JsonValue& root, Bytes& out);  // appends to out

// Reads the one document at the start of the input (bytes after it are
// ignored) and gives it as an object; `used`, when given, receives its length.
Json BsonDecode(const uint8_t* data, std::size_t size, std::size_t* used = nullptr);
inline Json BsonDecode(const Bytes& bytes, std::size_t* used = nullptr) {
    return BsonDecode(bytes.data(), bytes.size(), used);
}

}  // namespace engine
