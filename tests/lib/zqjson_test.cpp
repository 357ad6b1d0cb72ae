/*
 * Pins down how a key/value document travels between memory, compressed bytes and files. Values
 * given to SetString become members of a shared JSON object, which ToArray encodes as BSON and
 * compresses into a zlib stream; the byte constructor, SetData, LoadFile and LoadLocal take the
 * way back. The tests build up in that order: the zlib helpers alone, the document on top of them,
 * the getters, then assets and local files under a temporary folder. The UTC offset and the log
 * are process-wide, so a test sets or clears them before relying on them.
 */
#include "lib/ZQJSon.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Bson.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "lib/ZQFile.h"
#include "lib/ZQLib.h"

#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Compared as a whole, so a change of integer width or layout shows up here even when a round trip
// would still pass.
const Bytes kReleaseBson = {0x16, 0x00, 0x00, 0x00, 0x12, 0x52, 0x65, 0x6C, 0x65, 0x61, 0x73,
                            0x65, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// A fresh folder for each test.
struct TempDir : zqtest::TempDir {
    TempDir() : zqtest::TempDir("zqjson") {}
};

// Failure and empty content both come back as empty Bytes, so a test that must tell them apart
// calls Uncompress itself.
Bytes Inflate(const Bytes& b) {
    auto s = ZQLib::Uncompress(&b, 0);
    return s ? s->data : Bytes{};
}

// The result is dereferenced unchecked. compress gives null for a null input or an offset past the
// end, and with a real vector and offset 0 neither applies, even when it is empty.
Bytes Deflate(const Bytes& b) { return ZQLib::compress(&b, 0)->data; }

Bytes Str(std::string_view s) { return Bytes(s.begin(), s.end()); }

}  // namespace

// ---------------------------------------------------------------- the codec

TEST(ZQLibZlib, CompressWritesALevel6ZlibStream) {
    Bytes in = Str("hello hello hello hello");
    auto s = ZQLib::compress(&in, 0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->position, 0u);
    ASSERT_GE(s->data.size(), 6u);
    // 0x78 names deflate with a 32 KB window and 0x9C the default level. Together they are 30876,
    // or 31 * 996, and a zlib header has to be a multiple of 31.
    EXPECT_EQ(s->data[0], 0x78);
    EXPECT_EQ(s->data[1], 0x9C);
    EXPECT_EQ(Inflate(s->data), in);
    // From an offset: only the rest.
    EXPECT_EQ(Inflate(ZQLib::compress(&in, 6)->data), Str("hello hello hello"));
    EXPECT_EQ(ZQLib::compressByte(&in), s->data);
    EXPECT_EQ(ZQLib::compress(nullptr, 0), nullptr);
    EXPECT_EQ(ZQLib::compress(&in, 99), nullptr);
}

// Length is a condition of its own: fewer than ten bytes are refused, although empty content needs
// just eight (two of header, two of body, four of checksum). Padding to nine still fails; the
// tenth byte lets the stream through, and the padding is ignored.
TEST(ZQLibZlib, UncompressRefusesShortInputEvenWhenComplete) {
    Bytes empty;
    Bytes stream = Deflate(empty);  // 8 bytes: the shortest complete stream
    ASSERT_EQ(stream.size(), 8u);
    Bytes nine = stream;
    nine.push_back(0);
    EXPECT_EQ(ZQLib::Uncompress(&nine, 0), nullptr);
    Bytes ten = nine;
    ten.push_back(0);
    auto s = ZQLib::Uncompress(&ten, 0);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->data.empty());
    EXPECT_EQ(ZQLib::Uncompress(nullptr, 0), nullptr);
}

TEST(ZQLibZlib, UncompressIgnoresTrailingBytesAndRefusesDamage) {
    Bytes content = Str("the content of the stream, long enough to matter");
    Bytes stream = Deflate(content);

    Bytes trailing = stream;
    for (int i = 0; i < 50; ++i) trailing.push_back(static_cast<uint8_t>(i));
    auto s = ZQLib::Uncompress(&trailing, 0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->data, content);
    EXPECT_EQ(s->position, 0u);

    Bytes truncated(stream.begin(), stream.end() - 3);
    Bytes badChecksum = stream;
    if (!badChecksum.empty()) badChecksum.back() ^= 1;
    Bytes badHeader = stream;
    // 0x7800 is 30720, which leaves 30 when divided by 31, so the header fails its own check.
    badHeader[1] = 0x00;
    Bytes badBlock = stream;
    // The third byte opens the first deflate block. In 0xFF both type bits are set, a block type
    // that deflate does not allow.
    badBlock[2] = 0xFF;
    for (const Bytes* b : {&truncated, &badChecksum, &badHeader, &badBlock}) EXPECT_EQ(ZQLib::Uncompress(b, 0), nullptr);
}

TEST(ZQLibZlib, UncompressRefusesPastItsCapAndTellsTheStreamLength) {
    Bytes content(3000, 'z');
    Bytes stream = Deflate(content);
    Bytes trailing = stream;
    trailing.insert(trailing.end(), {1, 2, 3});
    std::size_t used = 0;
    // The cap is inclusive: 3000 bytes pass under a limit of 3000. The last argument receives the
    // length of the zlib stream itself, without the three bytes appended after it.
    auto s = ZQLib::Uncompress(&trailing, 0, content.size(), &used);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->data, content);
    EXPECT_EQ(used, stream.size());

    Log::Clear();
    // A marker value: still finding 7 afterwards shows that a refused call leaves the output
    // argument alone.
    used = 7;
    EXPECT_EQ(ZQLib::Uncompress(&stream, 0, content.size() - 1, &used), nullptr);
    EXPECT_EQ(used, 7u);
    EXPECT_TRUE(Log::Contains("inflates past 2999 bytes"));
}

TEST(ZQLibZlib, UncompressByteInflatesARangeAndLogsFailures) {
    Bytes content = Str("ranged");
    Bytes buf = {0xAA, 0xBB};
    Bytes stream = Deflate(content);
    buf.insert(buf.end(), stream.begin(), stream.end());
    EXPECT_EQ(ZQLib::UncompressByte(&buf, 2, static_cast<int>(stream.size())), content);
    EXPECT_EQ(ZQLib::UncompressByte(&buf, 2, 0), std::nullopt);
    EXPECT_EQ(ZQLib::UncompressByte(nullptr, 0, 4), std::nullopt);

    // Cleared here so that the zero-length and null calls above stay out of the count of three.
    Log::Clear();
    EXPECT_EQ(ZQLib::UncompressByte(&buf, 2, 5), std::nullopt);  // cut short
    EXPECT_EQ(ZQLib::UncompressByte(&buf, 0, 8), std::nullopt);  // no header there
    // The range would run from 2 to 1002, far past the buffer, and is refused rather than
    // shortened to what is there.
    EXPECT_EQ(ZQLib::UncompressByte(&buf, 2, 1000), std::nullopt);
    EXPECT_EQ(Log::Count(LogLevel::Error), 3);
}

// ---------------------------------------------------------------- the document

TEST(ZQJSonCodec, TheReleaseDocument) {
    ZQJSon doc;
    doc.SetString("Release", 1);
    auto bytes = doc.ToArray();
    ASSERT_TRUE(bytes);
    EXPECT_EQ((*bytes)[0], 0x78);
    EXPECT_EQ((*bytes)[1], 0x9C);
    EXPECT_EQ(Inflate(*bytes), kReleaseBson);

    ZQJSon back(*bytes);
    EXPECT_EQ(back.GetInt("Release"), 1);
    EXPECT_TRUE(back.GetJson("Release")->IsInt());
    // And the other way: the compressed form of the 22 bytes decodes to it.
    EXPECT_EQ(ZQJSon(Deflate(kReleaseBson)).GetInt("Release"), 1);
}

TEST(ZQJSonCodec, TheEmptyDocument) {
    ZQJSon doc;
    // IsLoad is false without members, yet the document can be stored: five bytes of BSON, a
    // four-byte length that counts itself and the closing zero.
    EXPECT_FALSE(doc.IsLoad());
    EXPECT_EQ(Inflate(*doc.ToArray()), (Bytes{0x05, 0x00, 0x00, 0x00, 0x00}));
    ZQJSon back(*doc.ToArray());
    ASSERT_TRUE(back.GetObject());
    EXPECT_TRUE(back.GetObject()->IsObject());
    EXPECT_EQ(back.GetObject()->Count(), 0u);
}

TEST(ZQJSonCodec, A32BitIntegerReadsAsAWholeNumber) {
    // {"v": 7} as 0x10
    Bytes bson = {0x0C, 0, 0, 0, 0x10, 'v', 0, 7, 0, 0, 0, 0};
    // The source is 12 bytes: 4 of length, 1 of type, 2 for the name and its zero, 4 of value and
    // a closing zero. Saving widens the integer, so a load and a save do not preserve the bytes.
    ZQJSon doc(Deflate(bson));
    EXPECT_EQ(doc.GetInt("v"), 7);
    EXPECT_EQ(ZQJSon::GetInt(doc.GetObject(), "v"), 7);
    // ...and goes out again as 0x12
    EXPECT_EQ(Inflate(*doc.ToArray())[4], 0x12);
}

TEST(ZQJSonCodec, ADateRoundTripsAsLocalTime) {
    using namespace std::chrono;
    // A fixed offset makes the result independent of the machine. BSON dates are UTC, so
    // 23:59:58.250 at +9 is 14:59:58.250 there; converting on one side alone would be nine hours
    // out. The quarter second shows that milliseconds survive.
    Device::SetUtcOffset(hours(9));
    DateTime local = sys_days(year{2023} / 12 / 31) + hours(23) + minutes(59) + seconds(58) + milliseconds(250);
    ZQJSon doc;
    doc.SetString("When", local);
    ZQJSon back(*doc.ToArray());
    EXPECT_EQ(back.GetTime("When"), local);
    EXPECT_EQ(ZQJSon::GetTime(back.GetObject(), "When"), local);
    // Puts the process-wide offset back for later tests. An ASSERT placed above would return on
    // failure and skip this line.
    Device::Reset();
}

TEST(ZQJSonCodec, SetStringOnAnExistingKeyKeepsItsPlace) {
    ZQJSon doc;
    doc.SetString("GameID", "a");
    doc.SetString("GameID2", "a");
    doc.SetString("GameID3", "a");
    // Overwrites the value in place. Member order goes into the BSON, so removing and adding again
    // would move GameID behind GameID3 and change the stored bytes.
    doc.SetString("GameID", "b");
    Json back = BsonDecode(Inflate(*doc.ToArray()));
    ASSERT_EQ(back->Count(), 3u);
    EXPECT_EQ(back->Members()[0].first, "GameID");
    EXPECT_EQ(back->Members()[0].second->AsText(), "b");
    EXPECT_EQ(back->Members()[2].first, "GameID3");
}

// Close clears the members of the object it shares and then gives its own document a new, separate
// one. The second document keeps the old object, now empty, and no longer sees what the first one
// sets.
TEST(ZQJSonCodec, CloseEmptiesTheSharedObjectForEveryHolder) {
    ZQJSon a;
    a.SetString("k", 1);
    ZQJSon b(a.GetObject());
    b.SetString("seen", true);
    EXPECT_TRUE(a.HasKey("seen"));  // shared, not copied

    Json old = a.GetObject();
    a.Close();
    EXPECT_FALSE(b.IsLoad());
    EXPECT_EQ(b.GetObject(), old);
    EXPECT_EQ(old->Count(), 0u);
    EXPECT_NE(a.GetObject(), old);
    a.SetString("new", 1);
    EXPECT_FALSE(b.HasKey("new"));
}

TEST(ZQJSonCodec, DecodeFailures) {
    EXPECT_EQ(ZQJSon::ConvertJSon(nullptr), nullptr);
    EXPECT_EQ(ZQJSon::ConvertJSon(Bytes{1, 2, 3}), nullptr);
    // Inflates, but to no BSON document: an error for the caller.
    EXPECT_THROW(ZQJSon::ConvertJSon(Deflate(Str("not bson at all"))), BsonError);
    EXPECT_EQ(ZQJSon::ConvertBin(nullptr), std::nullopt);

    // A document without an object answers as for missing keys.
    ZQJSon none(Bytes{1, 2, 3});
    // Three bytes cannot be inflated, so there is no object at all. That differs from an empty
    // object, which ToArray can still encode.
    EXPECT_EQ(none.GetObject(), nullptr);
    EXPECT_FALSE(none.HasKey("a"));
    EXPECT_EQ(none.GetString("a"), "");
    EXPECT_EQ(none.GetInt("a"), 0);
    EXPECT_EQ(none.ToArray(), std::nullopt);
    EXPECT_EQ(none.GetStream(), nullptr);
    EXPECT_FALSE(none.IsLoad());
    none.SetString("a", 1);  // starts a new object rather than failing
    EXPECT_EQ(none.GetInt("a"), 1);
}

TEST(ZQJSonCodec, SaveAndLoadThroughMemoryAndText) {
    ZQJSon doc;
    doc.SetString("n", 5);
    auto s = doc.GetStream();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->position, 0u);
    ZQJSon other;
    other.SetData(s->data);
    EXPECT_EQ(other.GetInt("n"), 5);

    EXPECT_EQ(doc.ToString(), "{\n  \"n\": 5\n}");
    ZQJSon parsed;
    parsed.SetString("keep", 1);
    // Absent and empty texts are turned away with false and leave the members alone. Text that
    // parses replaces the whole object, while broken text or a top level that is no object throws
    // JsonError.
    EXPECT_FALSE(parsed.LoadString(nullptr));
    EXPECT_FALSE(parsed.LoadString(""));
    EXPECT_TRUE(parsed.HasKey("keep"));
    EXPECT_TRUE(parsed.LoadString(R"({"a": 1, "b": [1, 2]})"));
    EXPECT_FALSE(parsed.HasKey("keep"));
    EXPECT_EQ(parsed.GetInt("a"), 1);
    EXPECT_THROW(parsed.LoadString("[1]"), JsonError);
    EXPECT_THROW(parsed.LoadString("{"), JsonError);

    EXPECT_TRUE(doc.Save("x"));
    EXPECT_TRUE(doc.SaveFile("x"));
    EXPECT_TRUE(doc.SaveResouce("x"));
}

TEST(ZQJSonCodec, VectorsStoreThreeReals) {
    ZQJSon doc;
    doc.SetVector("Pos", {1.5f, -2.0f, 0.25f});
    Json v = doc.GetJson("Pos");
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->Get("X")->IsReal());
    ZQJSon back(*doc.ToArray());
    EXPECT_EQ(back.GetVector("Pos"), (Vector3{1.5f, -2.0f, 0.25f}));
    EXPECT_EQ(back.GetVector("Missing"), Vector3{});
    doc.SetString("Empty", MakeObject());
    EXPECT_EQ(doc.GetVector("Empty"), Vector3{});
}

// ---------------------------------------------------------------- getters

TEST(ZQJSonGetters, InstanceGettersUseTheKeyExactly) {
    ZQJSon doc;
    doc.SetString("Name", "x");
    doc.SetString("Obj", MakeObject());
    doc.GetJson("Obj")->Set("a", 1);
    doc.SetString("Null", nullptr);
    doc.SetString("Half", 2.5);
    doc.SetString("Two", 2.0);
    doc.SetString("Big", int64_t{3000000000});
    doc.SetString("Yes", true);
    doc.SetString("Bin", Bytes{1, 2});

    EXPECT_TRUE(doc.HasKey("Name"));
    EXPECT_FALSE(doc.HasKey("name"));
    EXPECT_FALSE(doc.HasKey(" Name "));
    EXPECT_EQ(doc.GetString("name"), "");
    EXPECT_EQ(doc.GetString("Obj"), "{\n  \"a\": 1\n}");
    EXPECT_EQ(doc.GetString("Null"), "");
    // Integers are read through the value's text: 2.5 is no integer text and gives 0, while 2.0 is
    // written as 2 and gives 2.
    EXPECT_EQ(doc.GetInt("Half"), 0);
    EXPECT_EQ(doc.GetInt("Two"), 2);
    EXPECT_EQ(doc.GetInt("Big"), 0);  // its text does not fit 32 bits
    EXPECT_EQ(doc.GetInt("Yes"), 0);
    EXPECT_FLOAT_EQ(doc.GetFloat("Half"), 2.5f);
    EXPECT_EQ(doc.GetBytes("Bin"), (Bytes{1, 2}));
    EXPECT_EQ(doc.GetBytes("Missing"), std::nullopt);
    EXPECT_EQ(doc.GetJson("Missing"), nullptr);
    // The static GetTime answers MinDate for a missing key, but the instance one throws. GetBytes
    // gives nothing for a missing key and throws for a value of another kind.
    EXPECT_THROW(doc.GetTime("Missing"), JsonError);
    EXPECT_THROW(doc.GetBytes("Half"), JsonError);
}

TEST(ZQJSonGetters, StaticGettersFollowTheirTable) {
    Json reply = MakeObject();
    reply->Set("Name", "hero");
    reply->Set("Level", 12);
    reply->Set("Big", int64_t{5000000000});
    reply->Set("Rate", 0.5);
    reply->Set("Empty", "");
    reply->Set("Null", nullptr);
    reply->Set("List", MakeArray());
    reply->Get("List")->Push(1);
    reply->Set("Bin", Bytes{7});

    // Keys are trimmed with .NET's white space, U+00A0 and U+3000 included.
    EXPECT_EQ(ZQJSon::GetString(reply, " Name "), "hero");
    // The escapes are the UTF-8 bytes of those two characters. A hex escape swallows all hex
    // digits that follow, and the N ends the one before Name; a key starting with A to F would
    // need a split literal.
    EXPECT_EQ(ZQJSon::GetString(reply, "\xC2\xA0Name\xE3\x80\x80\t"), "hero");
    EXPECT_EQ(ZQJSon::GetString(reply, "name"), "");
    EXPECT_EQ(ZQJSon::GetInt(reply, "Level "), 12);
    EXPECT_EQ(ZQJSon::GetInt(reply, "Big"), 0);
    EXPECT_EQ(ZQJSon::GetLong(reply, "Big"), 5000000000);
    EXPECT_FLOAT_EQ(ZQJSon::GetFloat(reply, "Rate"), 0.5f);
    EXPECT_DOUBLE_EQ(ZQJSon::GetDouble(reply, "Rate"), 0.5);
    EXPECT_EQ(ZQJSon::GetTime(reply, "Empty"), MinDate());
    EXPECT_EQ(ZQJSon::GetTime(reply, "Null"), MinDate());
    EXPECT_EQ(ZQJSon::GetTime(reply, "Missing"), MinDate());
    EXPECT_EQ(ZQJSon::GetJson(reply, "Empty"), nullptr);
    EXPECT_EQ(ZQJSon::GetJson(reply, "List"), reply->Get("List"));
    EXPECT_EQ(ZQJSon::GetBytes(reply, "Bin"), Bytes{7});
    EXPECT_EQ(ZQJSon::GetBytes(reply, "Null"), std::nullopt);
    EXPECT_EQ(ZQJSon::GetArray(reply, "List")->Count(), 1u);
    EXPECT_EQ(ZQJSon::GetArray(reply, "Missing"), nullptr);
    EXPECT_THROW(ZQJSon::GetArray(reply, "Name"), JsonError);
    EXPECT_THROW(ZQJSon::GetBytes(reply, "Level"), JsonError);

    // An absent value, a value without members, a non-empty array.
    Json absent;
    Json emptyObject = MakeObject();
    Json scalar = MakeValue(5);
    Json array = reply->Get("List");
    // An absent container makes GetString throw, while the getters in the loop below give their
    // defaults. A container without members gives nullopt, but a missing key in a filled object
    // gives an empty text.
    EXPECT_THROW(ZQJSon::GetString(absent, "Name"), JsonError);
    EXPECT_EQ(ZQJSon::GetString(emptyObject, "Name"), std::nullopt);
    EXPECT_EQ(ZQJSon::GetString(scalar, "Name"), std::nullopt);
    EXPECT_EQ(ZQJSon::GetString(MakeArray(), "Name"), std::nullopt);
    for (const Json& v : {absent, emptyObject, scalar}) {
        EXPECT_EQ(ZQJSon::GetInt(v, "Name"), 0);
        EXPECT_EQ(ZQJSon::GetLong(v, "Name"), 0);
        EXPECT_EQ(ZQJSon::GetFloat(v, "Name"), 0.0f);
        EXPECT_EQ(ZQJSon::GetDouble(v, "Name"), 0.0);
        EXPECT_EQ(ZQJSon::GetTime(v, "Name"), MinDate());
        EXPECT_EQ(ZQJSon::GetJson(v, "Name"), nullptr);
        EXPECT_EQ(ZQJSon::GetBytes(v, "Name"), std::nullopt);
        EXPECT_EQ(ZQJSon::GetArray(v, "Name"), nullptr);
    }
    EXPECT_THROW(ZQJSon::GetString(array, "0"), JsonError);
    EXPECT_THROW(ZQJSon::GetInt(array, "0"), JsonError);
    EXPECT_THROW(ZQJSon::GetJson(array, "0"), JsonError);
}

TEST(ZQJSonGetters, DatesWrittenAsText) {
    using namespace std::chrono;
    // With +9, text without a zone is taken as device local time and stays 07:08:09, while the
    // trailing Z marks UTC and gives 16:08:09. Text that is no date throws, in contrast to an
    // empty one.
    Device::SetUtcOffset(hours(9));
    Json j = MakeObject();
    j->Set("Local", "2024-05-06 07:08:09");
    j->Set("Utc", "2024-05-06T07:08:09Z");
    j->Set("Bad", "tomorrow");
    DateTime expect = sys_days(year{2024} / 5 / 6) + hours(7) + minutes(8) + seconds(9);
    EXPECT_EQ(ZQJSon::GetTime(j, "Local"), expect);
    EXPECT_EQ(ZQJSon::GetTime(j, "Utc"), expect + hours(9));
    EXPECT_THROW(ZQJSon::GetTime(j, "Bad"), JsonError);
    Device::Reset();
}

// ---------------------------------------------------------------- assets and local files

class ZQJSonFiles : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(dir.path / "assets");
        DataFolder::SetRoot(dir.path / "data");
        fs::create_directories(dir.path / "assets" / "Gamedata");
        fs::create_directories(dir.path / "data");
    }
    void TearDown() override { Resources::SetRoot("assets"); }
    // The temporary ofstream is closed at the end of its statement, so the bytes are written out
    // before the cache is cleared. Without the clearing, an asset written again could still be
    // served from an earlier load.
    void Asset(const std::string& name, const Bytes& b) {
        std::ofstream(dir.path / "assets" / "Gamedata" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        Resources::ClearCache();
    }
    TempDir dir;
};

TEST_F(ZQJSonFiles, LoadFileReadsTheGamedataAsset) {
    ZQJSon cfg;
    cfg.SetString("ServerIP", "127.0.0.1");
    cfg.SetString("Release", 1);
    Asset("Config.bytes", *cfg.ToArray());

    ZQJSon doc;
    doc.SetString("before", 1);
    EXPECT_FALSE(doc.LoadFile("Nothing"));
    EXPECT_TRUE(doc.HasKey("before"));
    ASSERT_TRUE(doc.LoadFile("Config"));
    EXPECT_EQ(doc.GetString("ServerIP"), "127.0.0.1");
    EXPECT_EQ(doc.GetInt("Release"), 1);

    Json o = doc.LoadGamedata("Gamedata/Config");
    ASSERT_TRUE(o);
    EXPECT_EQ(o, doc.GetObject());
    EXPECT_EQ(doc.LoadResouce("Gamedata/None"), nullptr);
    EXPECT_EQ(o, doc.GetObject());

    // An empty asset, or one that does not inflate, leaves no object.
    Asset("Blank", {});
    // True says that the asset was found, not that it held a document. The earlier object is gone
    // as well, so a caller that needs content has to check GetObject.
    EXPECT_TRUE(doc.LoadFile("Blank"));
    EXPECT_EQ(doc.GetObject(), nullptr);
    EXPECT_EQ(doc.GetInt("Release"), 0);
}

TEST_F(ZQJSonFiles, EachUseRefusesWhatInflatesPastWhatItCanHold) {
    // a sound document just past the small cap: about 5 KB deflated
    ZQJSon big;
    // The text alone fills the cap; the BSON around it adds the bytes that go past.
    big.SetString("Pad", std::string(ZQLib::kInflateSmall, 'x'));
    Bytes bytes = *big.ToArray();
    ASSERT_LT(bytes.size(), 64u * 1024);
    Asset("Big", bytes);

    // "Config" is a small document; the packed data file is not
    Log::Clear();
    ZQJSon config;
    EXPECT_TRUE(config.LoadFile("Big"));
    EXPECT_EQ(config.GetObject(), nullptr);
    EXPECT_TRUE(Log::Contains("inflates past " + std::to_string(ZQLib::kInflateSmall)));
    ZQJSon packed;
    ASSERT_TRUE(packed.LoadGamedata("Gamedata/Big"));
    EXPECT_EQ(packed.GetString("Pad").size(), ZQLib::kInflateSmall);

    // the settings file: its document, and the file's own stream
    ASSERT_TRUE(big.SaveLocal("Doc"));
    // The length stored in front of the buffer takes this file's content past the cap. Outer is
    // therefore stopped at the file's own stream, while Doc passes that step with a small
    // compressed payload and is stopped at the document inside.
    ZQFile huge;
    huge.PutBuffer(Bytes(ZQLib::kInflateSmall, 0));
    ASSERT_TRUE(huge.Save(DataFolder::PathOf("Outer")));
    for (const char* file : {"Doc", "Outer"}) {
        Log::Clear();
        ZQJSon doc;
        doc.SetString("keep", 1);
        EXPECT_FALSE(doc.LoadLocal(file)) << file;
        EXPECT_EQ(doc.GetInt("keep"), 1) << file;
        EXPECT_TRUE(Log::Contains("inflates past " + std::to_string(ZQLib::kInflateSmall))) << file;
    }
}

TEST_F(ZQJSonFiles, SaveLocalThenLoadLocalRestoresEveryMemberAndKind) {
    using namespace std::chrono;
    ZQJSon doc;
    doc.SetString("Text", "가나다");
    doc.SetString("Int", 7);
    doc.SetString("Long", int64_t{-5000000000});
    doc.SetString("Real", 2.5);
    doc.SetString("Bool", false);
    doc.SetString("Null", nullptr);
    doc.SetString("Bytes", Bytes{0, 1, 2});
    doc.SetString("Date", DateTime{sys_days(year{2020} / 2 / 29) + hours(1)});
    Json nested = MakeObject();
    nested->Set("Arr", MakeArray());
    nested->Get("Arr")->Push(1);
    nested->Get("Arr")->Push("two");
    doc.SetString("Nested", nested);
    ASSERT_TRUE(doc.SaveLocal("Doc"));

    // The file: one zlib stream of [N][N bytes of the compressed document].
    auto file = DataFolder::ReadFile(DataFolder::PathOf("Doc"));
    ASSERT_TRUE(file);
    EXPECT_EQ((*file)[0], 0x78);
    // Read back by hand: the buffer ends exactly where the content ends, so nothing follows it in
    // the file.
    ZQFile content(Inflate(*file));
    auto payload = content.GetBuffer();
    ASSERT_TRUE(payload);
    EXPECT_EQ(content.GetPosition(), static_cast<int64_t>(Inflate(*file).size()));
    EXPECT_EQ(*payload, *doc.ToArray());

    ZQJSon back;
    back.SetString("stale", 1);
    ASSERT_TRUE(back.LoadLocal("Doc"));
    EXPECT_FALSE(back.HasKey("stale"));
    EXPECT_TRUE(JsonEquals(back.GetObject(), doc.GetObject()));
}

TEST_F(ZQJSonFiles, LoadLocalRefusesBadFilesAndKeepsTheObject) {
    auto write = [&](const Bytes& b) {
        ASSERT_TRUE(DataFolder::WriteFile(DataFolder::PathOf("Doc"), b));
    };
    auto wrap = [](const Bytes& content) { return Deflate(content); };
    ZQFile negative;
    negative.PutInt32(-4);
    ZQFile notADocument;
    notADocument.PutBuffer(Str("garbage garbage"));
    ZQFile notBson;
    // This payload inflates, so the failure comes from the BSON step. ConvertJSon throws for such
    // bytes, but LoadLocal has to answer false.
    notBson.PutBuffer(Deflate(Str("no bson inside")));

    const std::pair<const char*, std::optional<Bytes>> cases[] = {
        {"missing", std::nullopt},
        {"empty", Bytes{}},
        {"garbage", Str("not a zlib stream at all")},
        {"3 bytes", Bytes{0x78, 0x9C, 0x01}},
        {"stored length negative", wrap(negative.ToArray())},
        {"payload does not inflate", wrap(notADocument.ToArray())},
        {"payload is no BSON", wrap(notBson.ToArray())},
    };
    for (const auto& [name, bytes] : cases) {
        // Removes what an earlier round wrote, so a case without bytes meets a missing file
        // wherever it stands in the table.
        DataFolder::Delete(DataFolder::PathOf("Doc"));
        if (bytes) write(*bytes);
        ZQJSon doc;
        doc.SetString("keep", 1);
        EXPECT_FALSE(doc.LoadLocal("Doc")) << name;
        EXPECT_EQ(doc.GetInt("keep"), 1) << name;
    }
}
