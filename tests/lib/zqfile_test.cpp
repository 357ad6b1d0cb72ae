/*
 * Checks ZQFile from the encoding of single values up to files, document entries and packed
 * resources. Reads and writes share one cursor, so a test that writes first has to seek back to 0
 * before reading. Values are little endian, and texts and buffers carry a length in front. Much of
 * the file pins down what happens at the edges: short reads, negative or huge lengths, fixed-size
 * streams. The later tests load and save zlib-compressed content, and their fixtures first set the
 * folders or boot the game that this needs.
 */
#include "lib/ZQFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "lib/ZQJSon.h"
#include "lib/ZQLib.h"
#include "engine/Runtime.h"
#include "tests/support/GameFixture.h"

#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh folder for each test.
struct TempDir : zqtest::TempDir {
    TempDir() : zqtest::TempDir("zqfile") {}
};

// Runs one writer on a new stream and returns the bytes, so that each case below stands alone.
Bytes Written(const std::function<void(ZQFile&)>& put) {
    ZQFile f;
    put(f);
    return f.ToArray();
}

// A stream over exactly these bytes, on the heap at their true size so that a
// read past the end shows under AddressSanitizer.
ZQFile Over(const Bytes& b) {
    auto s = std::make_shared<MemoryStream>();
    s->data.reserve(b.size());
    s->data.assign(b.begin(), b.end());
    s->data.shrink_to_fit();
    return ZQFile(s);
}

}  // namespace

TEST(ZQFileStream, WritersEncodeLittleEndian) {
    // Values too wide for their field lose the upper bits: 70000 - 65536 = 4464 = 0x1170, 300 -
    // 256 = 44 = 0x2C, and U+0141 keeps 0x41. Text lengths count UTF-8 bytes and not characters,
    // so one Korean letter has length 3, in two bytes for PutString and four for PutStringLong.
    // PutBuffer with an offset and a count writes no length.
    const std::pair<Bytes, Bytes> cases[] = {
        {Written([](ZQFile& f) { f.PutInt32(1); }), {0x01, 0x00, 0x00, 0x00}},
        {Written([](ZQFile& f) { f.PutInt(-2); }), {0xFE, 0xFF, 0xFF, 0xFF}},
        {Written([](ZQFile& f) { f.PutInt16(70000); }), {0x70, 0x11}},
        {Written([](ZQFile& f) { f.PutUInt16(0xBEEF); }), {0xEF, 0xBE}},
        {Written([](ZQFile& f) { f.PutByte(300); }), {0x2C}},
        {Written([](ZQFile& f) { f.PutChar(u'\u0141'); }), {0x41}},
        {Written([](ZQFile& f) { f.PutInt64(-1); }), Bytes(8, 0xFF)},
        {Written([](ZQFile& f) { f.PutUInt32(0x01020304); }), {4, 3, 2, 1}},
        {Written([](ZQFile& f) { f.PutFloat(1.0f); }), {0x00, 0x00, 0x80, 0x3F}},
        {Written([](ZQFile& f) { f.PutDouble(-2.0); }), {0, 0, 0, 0, 0, 0, 0x00, 0xC0}},
        {Written([](ZQFile& f) { f.PutString("\xEA\xB0\x80"); }), {0x03, 0x00, 0xEA, 0xB0, 0x80}},
        {Written([](ZQFile& f) { f.PutStringLong("\xEA\xB0\x80"); }), {0x03, 0, 0, 0, 0xEA, 0xB0, 0x80}},
        {Written([](ZQFile& f) { f.PutBuffer(Bytes{1, 2}); }), {0x02, 0, 0, 0, 0x01, 0x02}},
        {Written([](ZQFile& f) { f.PutBuffer(Bytes{1, 2, 3, 4}, 1, 2); }), {0x02, 0x03}},
        {Written([](ZQFile& f) { f.PutBuffer(Bytes{}); }), {0, 0, 0, 0}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
}

TEST(ZQFileStream, EverythingReadsBackInOrder) {
    ZQFile f;
    f.PutByte(200);
    f.PutChar(u'A');
    f.PutInt16(-3);
    f.PutUInt16(65535);
    f.PutInt32(-123456);
    f.PutUInt32(4000000000u);
    f.PutInt64(INT64_MIN);
    f.PutUInt64(UINT64_MAX);
    f.PutFloat(3.25f);
    f.PutDouble(1e300);
    f.PutString("한글 text");
    f.PutStringLong("long");
    f.PutBuffer(Bytes{9, 8, 7});
    f.Seek(0);
    EXPECT_EQ(f.GetByte(), 200);
    EXPECT_EQ(f.GetChar(), u'A');
    EXPECT_EQ(f.GetInt16(), -3);
    EXPECT_EQ(f.GetUInt16(), 65535);
    EXPECT_EQ(f.GetInt32(), -123456);
    EXPECT_EQ(f.GetUInt32(), 4000000000u);
    EXPECT_EQ(f.GetInt64(), INT64_MIN);
    EXPECT_EQ(f.GetUInt64(), UINT64_MAX);
    EXPECT_EQ(f.GetFloat(), 3.25f);
    EXPECT_EQ(f.GetDouble(), 1e300);
    EXPECT_EQ(f.GetString(), "한글 text");
    EXPECT_EQ(f.GetStringLong(), "long");
    EXPECT_EQ(f.GetBuffer(), (Bytes{9, 8, 7}));
    // The cursor stands at the end only if each read took as many bytes as its write produced.
    EXPECT_EQ(f.GetPosition(), static_cast<int64_t>(f.ToArray().size()));
}

TEST(ZQFileStream, ShortFixedWidthReadsGiveZeroAndLeaveTheCursor) {
    ZQFile f = Over({0x11, 0x22, 0x33});
    // Four bytes are wanted and three are there, so nothing is consumed and the smaller reads
    // below can still use them.
    EXPECT_EQ(f.GetInt32(), 0);
    EXPECT_EQ(f.GetPosition(), 0);
    EXPECT_EQ(f.GetInt64(), 0);
    EXPECT_EQ(f.GetDouble(), 0.0);
    EXPECT_EQ(f.GetFloat(), 0.0f);
    EXPECT_EQ(f.GetUInt32(), 0u);
    EXPECT_EQ(f.GetPosition(), 0);
    EXPECT_EQ(f.GetByte(), 0x11);
    // 0x22 and 0x33 in little endian order give 0x3322.
    EXPECT_EQ(f.GetInt16(), 0x3322);
    EXPECT_EQ(f.GetInt16(), 0);
    // -1 cannot be a byte value, so here the end can be told from data; for the wider reads a 0
    // may be either.
    EXPECT_EQ(f.GetByte(), -1);
    EXPECT_EQ(f.GetChar(), char16_t{0xFFFF});
    EXPECT_EQ(f.GetPosition(), 3);

    // Beyond the end after a Seek: nothing is left.
    f.Seek(100);
    EXPECT_EQ(f.GetInt32(), 0);
    EXPECT_EQ(f.GetByte(), -1);
    EXPECT_EQ(f.GetString(), "");
    EXPECT_EQ(f.GetPosition(), 100);
    EXPECT_THROW(f.Seek(-1), ZQFileError);
}

TEST(ZQFileStream, TextsRunningPastTheEndArePaddedWithZeros) {
    ZQFile f = Over({0x05, 0x00, 'a', 'b', 'c'});
    // The length says 5 but three bytes remain, so two zeros fill the text up and the cursor stops
    // at the real end.
    EXPECT_EQ(f.GetString(), std::string("abc\0\0", 5));
    EXPECT_EQ(f.GetPosition(), 5);

    ZQFile zero = Over({0x00, 0x00, 'x'});
    EXPECT_EQ(zero.GetString(), "");
    EXPECT_EQ(zero.GetPosition(), 2);

    ZQFile invalid = Over({0x02, 0x00, 0xFF, 'z'});
    // 0xFF is not valid UTF-8 and becomes U+FFFD, the bytes EF BF BD, while the "z" after it is
    // kept.
    EXPECT_EQ(invalid.GetString(), "\xEF\xBF\xBDz");
}

TEST(ZQFileStream, NegativeOrHugeLengthsNeverReadPastTheBuffer) {
    // The lengths are signed: FF FF reads as -1, and FE FF FF FF below as -2.
    ZQFile neg16 = Over({0xFF, 0xFF, 'a'});
    EXPECT_THROW(neg16.GetString(), ZQFileError);
    ZQFile neg32 = Over({0xFE, 0xFF, 0xFF, 0xFF, 'a'});
    EXPECT_THROW(neg32.GetStringLong(), ZQFileError);
    // The length is 0x7FFFFFFF, about 2 GB, with one byte behind it. It is refused and not padded
    // as a small shortfall is.
    ZQFile huge = Over({0xFF, 0xFF, 0xFF, 0x7F, 'a'});
    EXPECT_THROW(huge.GetStringLong(), ZQFileError);
    ZQFile hugeBuffer = Over({0xFF, 0xFF, 0xFF, 0x7F, 'a'});
    EXPECT_THROW(hugeBuffer.GetBuffer(), ZQFileError);
    ZQFile f = Over({'a'});
    EXPECT_THROW(f.GetBuffer(-1), ZQFileError);
    EXPECT_THROW(f.GetBuffer(0x7FFFFFFF), ZQFileError);
    // Still finds the "a", so the two refused calls did not move the cursor. The two missing bytes
    // are filled with zeros.
    EXPECT_EQ(f.GetBuffer(3), (Bytes{'a', 0, 0}));
    EXPECT_EQ(f.GetBuffer(0), std::nullopt);

    // A length of 0 or less is "nothing", with the cursor behind the length.
    ZQFile none = Over({0xFB, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
    EXPECT_EQ(none.GetBuffer(), std::nullopt);
    EXPECT_EQ(none.GetPosition(), 4);
    EXPECT_EQ(none.GetBuffer(), std::nullopt);
    EXPECT_EQ(none.GetPosition(), 8);
}

TEST(ZQFileStream, StringsAtTheLimitRoundTripAndLongerOnesAreRefused) {
    std::string max(32767, 'x');
    // Three letters give way to one three-byte character, so the size stays at 32767 bytes and the
    // limit is shown to count bytes.
    max.replace(0, 3, "\xEA\xB0\x80");
    ZQFile f;
    f.PutString(max);
    EXPECT_EQ(f.ToArray().size(), 2u + 32767u);
    EXPECT_EQ(f.ToArray()[0], 0xFF);
    // 32767 is 0x7FFF, the largest signed 16-bit length, stored as FF 7F.
    EXPECT_EQ(f.ToArray()[1], 0x7F);
    f.Seek(0);
    EXPECT_EQ(f.GetString(), max);

    ZQFile g;
    EXPECT_THROW(g.PutString(std::string(32768, 'y')), ZQFileError);
    // The length is checked before anything is written, so a refused text leaves no stray length
    // in the stream.
    EXPECT_TRUE(g.ToArray().empty());
}

TEST(ZQFileStream, WritesOverwriteAtTheCursorAndGrow) {
    ZQFile f;
    f.PutInt32(0x11111111);
    f.PutInt32(0x22222222);
    f.Seek(2);
    // Replaces bytes 2 to 5 and leaves the two bytes on either side as they were.
    f.PutInt32(0x33333333);
    EXPECT_EQ(f.ToArray(), (Bytes{0x11, 0x11, 0x33, 0x33, 0x33, 0x33, 0x22, 0x22}));
    f.Seek(10);
    f.PutByte(1);
    // The stream was 8 bytes long. Writing at 10 fills bytes 8 and 9 with zeros and makes it 11.
    EXPECT_EQ(f.ToArray().size(), 11u);
    EXPECT_EQ(f.ToArray()[8], 0);

    // A stream built from given bytes cannot grow. The second write needs bytes 2 and 3 of a
    // 3-byte stream, so it throws and leaves byte 2 unchanged.
    ZQFile fixed(Bytes{0, 0, 0});
    fixed.PutInt16(0x0102);
    EXPECT_THROW(fixed.PutInt16(0x0304), ZQFileError);
    EXPECT_EQ(fixed.ToArray(), (Bytes{0x02, 0x01, 0x00}));
}

TEST(ZQFileStream, BlockReadersLogALengthOfZeroOrLess) {
    Log::Clear();
    // Three blocks and a last byte: length 0, length 2 with "ab", length 1 with "c", then "z".
    ZQFile f = Over({0x00, 0x00, 0x00, 0x00, 0x02, 0, 0, 0, 'a', 'b', 0x01, 0, 0, 0, 'c', 'z'});
    Bytes into(4, 0xEE);
    f.GetBufferByBuffer(&into);
    EXPECT_TRUE(Log::Contains("file error!!"));
    f.GetBufferByBuffer(&into);
    // Only the two bytes read are replaced; the 0xEE filling shows that the rest of the target is
    // not cleared.
    EXPECT_EQ(into, (Bytes{'a', 'b', 0xEE, 0xEE}));
    f.GetBufferSkip();
    EXPECT_EQ(f.GetByte(), 'z');
    f.GetBufferByBuffer(nullptr);  // nothing happens, nothing is read
    EXPECT_EQ(f.GetPosition(), 16);

    Log::Clear();
    ZQFile g = Over({0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 'q', 'r'});
    // A length of -1 is logged and only its four bytes are passed, so the next skip finds the
    // block with "q".
    g.GetBufferSkip();
    EXPECT_TRUE(Log::Contains("file error!!"));
    g.GetBufferSkip();
    EXPECT_EQ(g.GetByte(), 'r');
}

// ---------------------------------------------------------------- whole files

class ZQFileFiles : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::SetRoot(dir.path); }
    TempDir dir;
};

TEST_F(ZQFileFiles, SaveReplacesTheWholeFileAndLoadGivesTheBytesBack) {
    std::string path = DataFolder::PathOf("stream");
    // The old file is much longer than the new one, so content left over from it would show in the
    // comparison below.
    std::ofstream(path, std::ios::binary) << std::string(5000, 'o');  // a longer old file
    ZQFile f;
    f.PutString("saved");
    f.PutInt32(42);
    ASSERT_TRUE(f.Save(path));

    auto onDisk = DataFolder::ReadFile(path);
    ASSERT_TRUE(onDisk);
    // The file is the compressed stream and nothing else, from its first byte, although the cursor
    // stood at the end when it was saved.
    EXPECT_EQ(*onDisk, ZQLib::compress(&f.m_Stream->data, 0)->data);

    ZQFile back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.ToArray(), f.ToArray());
    // Loading puts the cursor at the start, so the reads need no Seek.
    EXPECT_EQ(back.GetPosition(), 0);
    EXPECT_EQ(back.GetString(), "saved");
    EXPECT_EQ(back.GetInt32(), 42);
}

TEST_F(ZQFileFiles, LoadIsFalseForMissingEmptyAndDamagedFiles) {
    std::string path = DataFolder::PathOf("f");
    ZQFile f;
    f.PutInt32(7);
    EXPECT_FALSE(f.Load(path));
    // Creates a file of zero bytes, a different case from the missing file above.
    std::ofstream(path, std::ios::binary).close();
    EXPECT_FALSE(f.Load(path));
    std::ofstream(path, std::ios::binary) << "abc";
    EXPECT_FALSE(f.Load(path));
    // Sixteen bytes that are not zlib data, long enough not to fail for their size alone.
    std::ofstream(path, std::ios::binary) << "0123456789abcdef";
    EXPECT_FALSE(f.Load(path));
    // An empty stream saved: the file inflates to nothing, which reads as false.
    ZQFile empty;
    ASSERT_TRUE(empty.Save(path));
    EXPECT_FALSE(f.Load(path));
    // A read failure of something that exists goes to the caller.
    fs::create_directory(dir.path / "dir");
    // A directory exists but cannot be read as a file, so it is reported by an exception and not
    // by false.
    EXPECT_THROW(f.Load((dir.path / "dir").string()), std::system_error);
}

TEST_F(ZQFileFiles, AFailedSaveIsLoggedAndKeepsTheOldFile) {
    // Save does not create the missing folder; it logs the path with the reason and returns false.
    std::string path = (dir.path / "missing" / "f").string();
    ZQFile f;
    f.PutInt32(1);
    Log::Clear();
    EXPECT_FALSE(f.Save(path));
    EXPECT_TRUE(Log::Contains("Failed to deserialize a file " + path + " (Reason: "));

    // A directory with the target's name makes the save fail, and it must still be there
    // afterwards.
    fs::create_directory(dir.path / "GameFile");
    EXPECT_FALSE(f.Save(DataFolder::PathOf("GameFile")));
    EXPECT_TRUE(fs::is_directory(dir.path / "GameFile"));
}

TEST_F(ZQFileFiles, DocumentEntriesAndDataAssets) {
    ZQJSon doc;
    ZQFile f;
    f.PutString("entry");
    // Stores the stream as a bytes entry under a key of the document, with no file involved.
    f.Save(doc, "Sheet");
    EXPECT_TRUE(doc.GetJson("Sheet")->IsBytes());
    ZQFile g;
    EXPECT_FALSE(g.Load(doc, "Missing"));
    ASSERT_TRUE(g.Load(doc, "Sheet"));
    EXPECT_EQ(g.GetString(), "entry");

    ZQFile h;
    h.ImportJSon(doc);
    // The whole document in its serialized form becomes the stream's content, and ExportJSon turns
    // it back into a document.
    EXPECT_EQ(h.ToArray(), *doc.ToArray());
    ZQJSon copy;
    h.ExportJSon(copy);
    EXPECT_EQ(copy.GetBytes("Sheet"), doc.GetBytes("Sheet"));

    fs::create_directories(dir.path / "assets" / "Gamedata");
    Bytes content = {1, 2, 3, 4};
    // Game data assets are stored compressed, so the loaded stream has to equal the content before
    // compression.
    auto z = ZQLib::compress(&content, 0);
    std::ofstream(dir.path / "assets" / "Gamedata" / "blob.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(z->data.data()), static_cast<std::streamsize>(z->data.size()));
    Resources::SetRoot(dir.path / "assets");
    ZQFile a;
    EXPECT_FALSE(a.LoadGamedata("none"));
    ASSERT_TRUE(a.LoadGamedata("blob"));
    EXPECT_EQ(a.ToArray(), content);
    // The root is shared by the whole program, so it is put back for the tests that follow.
    Resources::SetRoot("assets");
}

namespace {
class ZQFilePackTest : public zqtest::GameFixture {};
}  // namespace

TEST_F(ZQFilePackTest, LoadResourcesOpensAnEntryOfThePackedFile) {
    BootToGame();
    // The entries can be opened only after this step.
    engine::Runtime::Step();  // "Create" loads the packed data file
    ZQFile header;
    ASSERT_TRUE(header.LoadResources("csvfileheader.bytes"));  // the extension is dropped
    EXPECT_EQ(header.GetInt16(), 28);  // one entry per sample sheet

    ZQFile missing;
    EXPECT_FALSE(missing.LoadResources("no such entry"));
    // A failed load leaves no stream at all, so the result has to be checked before reading from
    // it.
    EXPECT_EQ(missing.m_Stream, nullptr);

    ZQFile added;
    added.PutInt32(7);
    // The extension is dropped on saving as well, so "extra" finds the entry. The cursor of the
    // loaded stream is at the start, although it stood at 4 when saved.
    added.SaveResources("extra.txt");
    ZQFile back;
    ASSERT_TRUE(back.LoadResources("extra"));
    EXPECT_EQ(back.GetInt32(), 7);
}
