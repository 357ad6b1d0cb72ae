/*
 * Checks the BSON reader and writer against documents built byte by byte, so that a mistake shared
 * by both sides cannot hide in a round trip. Doc, Cat and TextElement assemble the wire bytes,
 * including broken ones the writer would not produce, and DecodeExact feeds them to the reader
 * from a buffer of exactly their size. The tests cover the type of each value, dates, repeated
 * keys, malformed input, the nesting limit and the repair of ill-formed UTF-8 in both directions.
 * The fixture pins the device's UTC offset, on which the date conversion depends.
 */
#include "engine/Bson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/Device.h"

using namespace engine;

namespace {

// The encoding of an object whose one member, Release, is 1. It is 22 bytes long, which is the
// 0x16 in its first byte; the malformed cases below alter copies of it.
const Bytes kRelease = {0x16, 0x00, 0x00, 0x00, 0x12, 0x52, 0x65, 0x6C, 0x65, 0x61, 0x73,
                        0x65, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// A document of the given elements: length, elements, terminator.
Bytes Doc(const Bytes& elements) {
    // Five extra bytes hold the four-byte length and the terminator. The length counts itself and
    // the terminator too, so no elements give 5 and an 11-byte element gives 16.
    Bytes d(elements.size() + 5);
    auto n = static_cast<uint32_t>(d.size());
    // Shifting writes the low byte first, as BSON wants, whatever the byte order of the host.
    for (int i = 0; i < 4; ++i) d[i] = static_cast<uint8_t>(n >> (8 * i));
    std::copy(elements.begin(), elements.end(), d.begin() + 4);
    d.back() = 0;
    return d;
}

// Joins the parts in order, which lets literal bytes stand beside the results of Doc and
// TextElement in one list.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Decodes from a heap copy of exactly the input, so that any read past the
// end shows under AddressSanitizer.
Json DecodeExact(const Bytes& in) {
    // An empty input still gets one allocated byte, but the decoder is told the size is 0.
    auto* p = new uint8_t[in.size() ? in.size() : 1];
    // The data pointer of an empty vector may be null, and memcpy must not be given a null pointer
    // even for zero bytes.
    if (!in.empty()) std::memcpy(p, in.data(), in.size());
    // Frees the copy when BsonDecode throws as well as when it returns; the malformed cases all
    // leave by exception.
    struct Free {
        uint8_t* p;
        ~Free() { delete[] p; }
    } f{p};
    return BsonDecode(p, in.size());
}

class BsonTest : public ::testing::Test {
protected:
    // A fixed offset of nine hours keeps the date test independent of the machine's time zone.
    void SetUp() override { Device::SetUtcOffset(std::chrono::hours(9)); }
    void TearDown() override { Device::Reset(); }
};

}  // namespace

TEST_F(BsonTest, WritesTheFixtures) {
    Json o = MakeObject();
    o->Set("Release", 1);
    EXPECT_EQ(BsonEncode(*o), kRelease);
    EXPECT_EQ(BsonEncode(*MakeObject()), (Bytes{0x05, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(JsonEquals(BsonDecode(kRelease), o));
    EXPECT_EQ(BsonDecode(Bytes{5, 0, 0, 0, 0})->Count(), 0u);
}

// Integers go out as 64-bit (0x12) even when they are small, and a float goes out as an eight-byte
// double: 0.5 ends in 0xE0, 0x3F. The text length is 4 for one Hangul syllable, its three UTF-8
// bytes plus the closing zero. A binary's length, 1 here, leaves out the subtype byte that follows
// it.
TEST_F(BsonTest, WritesEachKindWithItsWireType) {
    Json o = MakeObject();
    o->Set("s", "가");
    o->Set("i", 7);
    o->Set("r", 0.5f);
    o->Set("b", true);
    o->Set("n", nullptr);
    o->Set("a", MakeArray());
    // The array is filled after it was set: Get must hand back the stored array itself, or the
    // expected element would be missing.
    o->Get("a")->Push(1);
    o->Set("o", MakeObject());
    o->Set("x", Bytes{0xAB});
    Bytes expected = Doc(Cat({
        {0x02, 's', 0, 4, 0, 0, 0, 0xEA, 0xB0, 0x80, 0},
        {0x12, 'i', 0, 7, 0, 0, 0, 0, 0, 0, 0},
        {0x01, 'r', 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F},
        {0x08, 'b', 0, 1},
        {0x0A, 'n', 0},
        {0x04, 'a', 0}, Doc({0x12, '0', 0, 1, 0, 0, 0, 0, 0, 0, 0}),
        {0x03, 'o', 0}, Doc({}),
        {0x05, 'x', 0, 1, 0, 0, 0, 0x00, 0xAB},
    }));
    EXPECT_EQ(BsonEncode(*o), expected);
    Json back = BsonDecode(expected);
    EXPECT_TRUE(JsonEquals(back, o));
}

TEST_F(BsonTest, Reads32BitIntegersAsWholeNumbersAndObjectIdsAsHex) {
    // The writer puts out only 64-bit integers here, but the reader must take the 32-bit type and
    // extend its sign: F9 FF FF FF is -7. The twelve bytes of an object id become 24 lower-case
    // hex digits.
    Json j = BsonDecode(Doc(Cat({
        {0x10, 'v', 0, 0xF9, 0xFF, 0xFF, 0xFF},
        {0x07, 'i', 'd', 0, 0x65, 0x0A, 0xFF, 0, 1, 2, 3, 4, 5, 6, 7, 8},
    })));
    ASSERT_TRUE(j->Get("v")->IsInt());
    EXPECT_EQ(j->Get("v")->AsInt(), -7);
    EXPECT_EQ(j->Get("id")->AsText(), "650aff000102030405060708");
}

TEST_F(BsonTest, DatesGoOutAsUtcAndComeBackLocal) {
    using namespace std::chrono;
    // 2024-03-01 12:34:56.789 local, at UTC+9
    DateTime local = sys_days(year{2024} / 3 / 1) + hours(12) + minutes(34) + seconds(56) + milliseconds(789);
    Json o = MakeObject();
    o->Set("d", local);
    Bytes b = BsonEncode(*o);
    int64_t ms;
    // The value starts after the four length bytes and three more for the type, the key 'd' and
    // its closing zero. 12:34:56.789 local must be stored as 03:34:56.789 UTC, in milliseconds
    // since the epoch.
    std::memcpy(&ms, b.data() + 4 + 3, 8);
    EXPECT_EQ(b[4], 0x09);
    EXPECT_EQ(ms, duration_cast<milliseconds>((local - hours(9)).time_since_epoch()).count());
    EXPECT_EQ(BsonDecode(b)->Get("d")->AsDate(), local);

    // The minimum date survives the trip.
    o->Set("d", MinDate());
    EXPECT_EQ(BsonDecode(BsonEncode(*o))->Get("d")->AsDate(), MinDate());
}

TEST_F(BsonTest, RepeatedKeyKeepsItsFirstPlace) {
    Json j = BsonDecode(Doc(Cat({
        {0x10, 'a', 0, 1, 0, 0, 0},
        {0x10, 'b', 0, 2, 0, 0, 0},
        {0x10, 'a', 0, 3, 0, 0, 0},
    })));
    // The third element overwrites the value of the first but adds no member, so 'a' stays in
    // front of 'b' and holds 3.
    ASSERT_EQ(j->Count(), 2u);
    EXPECT_EQ(j->Members()[0].first, "a");
    EXPECT_EQ(j->Get("a")->AsInt(), 3);
}

TEST_F(BsonTest, TrailingBytesAfterTheDocumentAreIgnored) {
    Bytes in = kRelease;
    in.push_back(0xEE);
    std::size_t used = 0;
    EXPECT_EQ(BsonDecode(in, &used)->Get("Release")->AsInt(), 1);
    // The count comes from the document's own length, 22, not from the 23 bytes given, so a caller
    // can tell where the document ended.
    EXPECT_EQ(used, kRelease.size());
}

TEST_F(BsonTest, RefusesEveryMalformedInputWithoutReadingPastIt) {
    auto lengthSaysMore = kRelease;
    // Claims 23 bytes where 22 are present.
    lengthSaysMore[0] = 0x17;
    auto notTerminated = kRelease;
    notTerminated.back() = 1;
    // Doc computes a correct outer length, so the cases built with it fail for the inner fault
    // they name. In the one that takes its parent's terminator, the child claims 6 bytes but only
    // 5 are left before the parent's closing zero. For old-style binaries the inner length must be
    // the outer one less its own four bytes: with 7 outside only 3 is right, so 2, 4 and -3 are
    // refused.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"short", {5, 0, 0}},
        {"length below 5", {4, 0, 0, 0, 0}},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 0}},
        {"length past the input", lengthSaysMore},
        {"not terminated", notTerminated},
        {"truncated", Bytes(kRelease.begin(), kRelease.end() - 1)},
        {"key runs to the end", Doc({0x10, 'a', 'b'})},
        {"int32 cut", Doc({0x10, 'a', 0, 1, 0})},
        {"int64 cut", Doc({0x12, 'a', 0, 1, 0, 0, 0})},
        {"double cut", Doc({0x01, 'a', 0, 1})},
        {"text length 0", Doc({0x02, 'a', 0, 0, 0, 0, 0, 0})},
        {"text length negative", Doc({0x02, 'a', 0, 0xFF, 0xFF, 0xFF, 0xFF, 0})},
        {"text length past the document", Doc({0x02, 'a', 0, 9, 0, 0, 0, 'x', 0})},
        {"text not terminated", Doc({0x02, 'a', 0, 2, 0, 0, 0, 'x', 'y'})},
        {"binary length negative", Doc({0x05, 'a', 0, 0xFE, 0xFF, 0xFF, 0xFF, 0})},
        {"binary past the document", Doc({0x05, 'a', 0, 3, 0, 0, 0, 0, 1})},
        {"binary without subtype", Doc({0x05, 'a', 0, 0, 0, 0, 0})},
        {"object id cut", Doc({0x07, 'a', 0, 1, 2, 3})},
        {"boolean 2", Doc({0x08, 'a', 0, 2})},
        {"boolean cut", Doc({0x08, 'a', 0})},
        {"date cut", Doc({0x09, 'a', 0, 1, 2})},
        {"sub-document past its parent", Doc({0x03, 'a', 0, 9, 0, 0, 0, 0})},
        {"sub-document too short", Doc({0x03, 'a', 0, 4, 0, 0, 0})},
        {"sub-document not terminated", Doc({0x03, 'a', 0, 5, 0, 0, 0, 1})},
        {"early terminator", Doc({0x00, 0x10, 'a', 0, 1, 0, 0, 0})},
        {"undefined", Doc({0x06, 'a', 0})},
        {"regex", Doc({0x0B, 'a', 0, 'x', 0, 0})},
        {"timestamp", Doc({0x11, 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"decimal128", Doc(Cat({{0x13, 'a', 0}, Bytes(16, 0)}))},
        {"min key", Doc({0xFF, 'a', 0})},
        {"sub-document takes its parent's terminator", Doc({0x03, 'a', 0, 6, 0, 0, 0, 0})},
        {"array element past the array", Doc(Cat({{0x04, 'a', 0}, {0x0D, 0, 0, 0, 0x12, '0', 0, 1, 0, 0, 0, 0, 0}}))},
        {"array not terminated", Doc(Cat({{0x04, 'a', 0}, {0x0C, 0, 0, 0, 0x10, '0', 0, 1, 0, 0, 0, 1}}))},
        {"old-style binary inner length short", Doc({0x05, 'a', 0, 7, 0, 0, 0, 0x02, 2, 0, 0, 0, 1, 2, 3})},
        {"old-style binary inner length long", Doc({0x05, 'a', 0, 7, 0, 0, 0, 0x02, 4, 0, 0, 0, 1, 2, 3})},
        {"old-style binary inner length negative", Doc({0x05, 'a', 0, 7, 0, 0, 0, 0x02, 0xFD, 0xFF, 0xFF, 0xFF, 1, 2, 3})},
        {"old-style binary shorter than its inner length", Doc({0x05, 'a', 0, 2, 0, 0, 0, 0x02, 0, 0})},
    };
    for (const auto& [name, in] : cases) EXPECT_THROW(DecodeExact(in), BsonError) << name;
}

TEST_F(BsonTest, CapsNesting) {
    // Depth 1 is a lone empty document, and each turn of the loop wraps it once more. The limit
    // itself must pass and one level beyond it must fail.
    auto nested = [](int depth) {
        Bytes d = Doc({});
        for (int i = 1; i < depth; ++i) d = Doc(Cat({{0x03, 'a', 0}, d}));
        return d;
    };
    EXPECT_NO_THROW(DecodeExact(nested(kJsonMaxDepth)));
    EXPECT_THROW(DecodeExact(nested(kJsonMaxDepth + 1)), BsonError);

    Json root = MakeObject();
    Json cur = root;
    // The root is already one level, so these kJsonMaxDepth turns build one level too many for the
    // writer.
    for (int i = 1; i < kJsonMaxDepth + 1; ++i) {
        cur->Set("a", MakeObject());
        cur = cur->Get("a");
    }
    EXPECT_THROW(BsonEncode(*root), BsonError);
}

TEST_F(BsonTest, WriterRefusesWhatTheWireCannotCarry) {
    // The top level must be an object; a bare number has no document to sit in.
    EXPECT_THROW(BsonEncode(*MakeValue(1)), BsonError);
    Json o = MakeObject();
    // Keys end at their first zero byte on the wire, so this one would be cut to 'a'. The explicit
    // length 3 is needed to get the zero into the string at all.
    o->Set(std::string("a\0b", 3), 1);
    // The byte already in the buffer shows whether a failed encode left anything behind or cleared
    // what was there.
    Bytes out = {9};
    EXPECT_THROW(BsonEncode(*o, out), BsonError);
    EXPECT_EQ(out, Bytes{9});  // nothing half-written
    // A zero byte inside a text value is fine: texts carry their length.
    Json t = MakeObject();
    t->Set("t", std::string("x\0y", 3));
    EXPECT_EQ(BsonDecode(BsonEncode(*t))->Get("t")->AsText(), std::string("x\0y", 3));
}

TEST_F(BsonTest, ArraysReadInOrderWhateverTheirKeys) {
    // The keys '5' and 'x' are no valid indices; the elements still land at 0 and 1, by position.
    Json j = BsonDecode(Doc(Cat({{0x04, 'a', 0},
                                 Doc(Cat({{0x10, '5', 0, 1, 0, 0, 0}, {0x02, 'x', 0, 2, 0, 0, 0, 'q', 0}}))})));
    ASSERT_TRUE(j->Get("a")->IsArray());
    EXPECT_EQ(j->Get("a")->At(0)->AsInt(), 1);
    EXPECT_EQ(j->Get("a")->At(1)->AsText(), "q");
}

TEST_F(BsonTest, OldStyleBinaryReadsItsInnerBytes) {
    // Subtype 0x02 carries a second length inside the data: 7 outside is four length bytes plus 3
    // data bytes, and 4 outside with 0 inside is an empty value.
    Json j = BsonDecode(Doc(Cat({{0x05, 'a', 0, 7, 0, 0, 0, 0x02, 3, 0, 0, 0, 1, 2, 3},
                                 {0x05, 'e', 0, 4, 0, 0, 0, 0x02, 0, 0, 0, 0}})));
    EXPECT_EQ(j->Get("a")->AsBytes(), (Bytes{1, 2, 3}));
    EXPECT_EQ(j->Get("e")->AsBytes(), Bytes{});
}

namespace {

constexpr const char* kFFFD = "\xEF\xBF\xBD";

// Ill-formed UTF-8 and what it reads as: one U+FFFD per maximal subpart.
const std::pair<std::string, std::string> kUtf8Cases[] = {
    {"x\xFF", std::string("x") + kFFFD},
    {"\xC0\x80", std::string(kFFFD) + kFFFD},                  // overlong, no valid start
    {"\xC1\xBF", std::string(kFFFD) + kFFFD},
    {"\xE0\x80\x80", std::string(kFFFD) + kFFFD + kFFFD},     // overlong three-byte form
    {"\xE0\x9F\xBF", std::string(kFFFD) + kFFFD + kFFFD},
    {"\xED\xA0\x80", std::string(kFFFD) + kFFFD + kFFFD},     // a surrogate
    {"\xF4\x90\x80\x80", std::string(kFFFD) + kFFFD + kFFFD + kFFFD},  // past U+10FFFF
    {"\xF8\x88\x80\x80\x80", std::string(kFFFD) + kFFFD + kFFFD + kFFFD + kFFFD},
    {"\x80\xBF", std::string(kFFFD) + kFFFD},                  // lone continuation bytes
    {"\xE1\x80" "A", std::string(kFFFD) + "A"},               // cut short by a new character
    {"\xEA\xB0", kFFFD},                                       // cut short by the end
    {"\xF0\x9F\x98", kFFFD},
    {"\xF0\x9F\x98\xC3\xA9", std::string(kFFFD) + "\xC3\xA9"},
    // the standard's own example
    {"a\xF1\x80\x80\xE1\x80\xC2" "b\x80" "c\x80\xBF" "d",
     std::string("a") + kFFFD + kFFFD + kFFFD + "b" + kFFFD + "c" + kFFFD + kFFFD + "d"},
    // well-formed text stays as it is
    {"\xEA\xB0\x80 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF \xEF\xBF\xBD", "\xEA\xB0\x80 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF \xEF\xBF\xBD"},
};

// Builds a text-like element from raw bytes without checking them, so a test can put ill-formed
// UTF-8 in the key or the text. The length includes the closing zero: "v" is written with length
// 2.
Bytes TextElement(uint8_t type, const std::string& key, const std::string& text) {
    Bytes e{type};
    e.insert(e.end(), key.begin(), key.end());
    e.push_back(0);
    auto n = static_cast<uint32_t>(text.size() + 1);
    for (int i = 0; i < 4; ++i) e.push_back(static_cast<uint8_t>(n >> (8 * i)));
    e.insert(e.end(), text.begin(), text.end());
    e.push_back(0);
    return e;
}

}  // namespace

TEST_F(BsonTest, IllFormedUtf8ReadsAsReplacementCharacters) {
    for (const auto& [raw, read] : kUtf8Cases) {
        SCOPED_TRACE(::testing::PrintToString(raw));
        // Puts the raw bytes in a value and in a key, since both must be repaired. The 'k' in
        // front keeps the second key distinct from "t".
        Json j = DecodeExact(Doc(Cat({TextElement(0x02, "t", raw), TextElement(0x02, "k" + raw, "v")})));
        EXPECT_EQ(j->Get("t")->AsText(), read);
        ASSERT_EQ(j->Count(), 2u);
        EXPECT_EQ(j->Members()[1].first, "k" + read);
        // nested texts too
        Json a = DecodeExact(Doc(Cat({{0x04, 'a', 0}, Doc(TextElement(0x02, "0", raw))})));
        EXPECT_EQ(a->Get("a")->At(0)->AsText(), read);
    }
}

TEST_F(BsonTest, WhatTheWriterPutsOutIsAlwaysUtf8) {
    for (const auto& [raw, read] : kUtf8Cases) {
        SCOPED_TRACE(::testing::PrintToString(raw));
        Json given = MakeObject();
        given->Set("t", raw);
        given->Set("k" + raw, MakeArray());
        given->Get("k" + raw)->Push(raw);
        Json clean = MakeObject();
        clean->Set("t", read);
        clean->Set("k" + read, MakeArray());
        clean->Get("k" + read)->Push(read);
        // Comparing whole encodings covers the value, the key and the array element at once, along
        // with the lengths around them.
        EXPECT_EQ(BsonEncode(*given), BsonEncode(*clean));
    }
    // the text's length counts the replacement, not the bytes given
    Json o = MakeObject();
    // Three bytes go in, but each bad byte becomes a three-byte U+FFFD: 1 + 3 + 3 and the closing
    // zero make a stored length of 8.
    o->Set("t", "a\xC0\x80");
    EXPECT_EQ(BsonEncode(*o), Doc(TextElement(0x02, "t", std::string("a") + kFFFD + kFFFD)));
}
