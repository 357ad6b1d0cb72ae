/*
 * Checks that key/value settings are kept in memory, written to one file on a change and read back
 * by a later process. The file is two zlib layers around a BSON document, and the fixture can
 * unpack it or overwrite it with damaged bytes. FileLoader's loaded state is static and outlives a
 * test, so it is forgotten before and after each one. Forgetting it in the middle of a test stands
 * for a restart: the next access has to go to the disk.
 */
#include "lib/FileLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Bson.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "lib/ZQFile.h"
#include "lib/ZQLib.h"

#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh folder for each test.
struct TempDir : zqtest::TempDir {
    TempDir() : zqtest::TempDir("zqsettings") {}
};

class FileLoaderTest : public ::testing::Test {
protected:
    // The root is set before the store is forgotten, so the first access of the test reads from
    // this test's folder.
    void SetUp() override {
        DataFolder::SetRoot(dir.path);
        FileLoader::ForgetLoaded();
    }
    void TearDown() override { FileLoader::ForgetLoaded(); }

    std::string FilePath() const { return DataFolder::PathOf("GameFile"); }
    bool FileExists() const { return fs::exists(FilePath()); }

    // The BSON document inside the file's two zlib layers.
    Bytes StoredBson() const {
        // Follows the layout from outside in: inflate the file, read one length-prefixed buffer
        // from the result, inflate that. A layer that fails gives empty bytes, so the comparison
        // in the test fails instead of a null being dereferenced.
        auto file = DataFolder::ReadFile(FilePath());
        if (!file) return {};
        auto content = ZQLib::Uncompress(&*file, 0);
        if (!content) return {};
        ZQFile f(content);
        auto payload = f.GetBuffer();
        if (!payload) return {};
        auto bson = ZQLib::Uncompress(&*payload, 0);
        return bson ? bson->data : Bytes{};
    }

    // Bypasses FileLoader, so what it has in memory stays as it was until Restart.
    void WriteRaw(const Bytes& b) const {
        std::ofstream(FilePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }

    // A new process: nothing loaded, the file as it is.
    static void Restart() { FileLoader::ForgetLoaded(); }

    TempDir dir;
};

}  // namespace

TEST_F(FileLoaderTest, ReadingCreatesNoFileAndTheFirstChangeWritesIt) {
    EXPECT_EQ(FileLoader::GetString("Name"), "");
    EXPECT_FALSE(FileExists());
    FileLoader::SetInt("Language", 1);
    ASSERT_TRUE(FileExists());
    // The first four bytes are the total length, 0x15 = 21: 4 for the length, 1 for the string
    // type 0x02, 9 for "Language" and its zero, 4 for the text length, 2 for "1" and its zero, and
    // 1 closing zero. The text length is 2 because it counts the zero.
    EXPECT_EQ(StoredBson(), (Bytes{0x15, 0x00, 0x00, 0x00, 0x02, 0x4C, 0x61, 0x6E, 0x67, 0x75, 0x61,
                                   0x67, 0x65, 0x00, 0x02, 0x00, 0x00, 0x00, 0x31, 0x00, 0x00}));
}

TEST_F(FileLoaderTest, SettingsSurviveAProcessRestart) {
    FileLoader::SetString("UserInfo", "1");
    FileLoader::SetString("LoginType", "Guest");
    FileLoader::SetString("Name", "이름");
    FileLoader::SetInt("BGM", 0);
    FileLoader::SetFloat("Volume", 0.5f);
    Restart();
    EXPECT_EQ(FileLoader::GetString("LoginType"), "Guest");
    EXPECT_EQ(FileLoader::GetString("Name"), "이름");
    // Saved with SetString and read with GetInt: the text "1" is parsed on reading.
    EXPECT_EQ(FileLoader::GetInt("UserInfo"), 1);
    // Whole numbers are stored as text.
    EXPECT_TRUE(FileLoader::HasKey("BGM"));
    EXPECT_EQ(FileLoader::GetString("BGM"), "0");
    EXPECT_EQ(FileLoader::GetInt("BGM"), 0);
    EXPECT_FLOAT_EQ(FileLoader::GetFloat("Volume"), 0.5f);
    EXPECT_FALSE(FileLoader::HasKey("Sound"));
}

TEST_F(FileLoaderTest, ResettingAKeyKeepsItsPlace) {
    // The second round overwrites all three keys. Had it removed and appended them, or added
    // duplicates, the count or the first member checked below would differ.
    for (int round = 0; round < 2; ++round)
        for (const char* k : {"GameID", "GameID2", "GameID3"}) FileLoader::SetString(k, "Guest_" + std::to_string(round));
    Json doc = BsonDecode(StoredBson());
    ASSERT_EQ(doc->Count(), 3u);
    EXPECT_EQ(doc->Members()[0].first, "GameID");
    EXPECT_EQ(doc->Members()[0].second->AsText(), "Guest_1");
}

TEST_F(FileLoaderTest, DeleteAllEmptiesTheStoreAndTheFile) {
    FileLoader::SetInt("Language", 2);
    FileLoader::DeleteAll();
    // Writing one key after the deletion shows that "Language" is gone from memory too; otherwise
    // this write would bring it back and the count would be 2.
    FileLoader::SetInt("UserInfo", 0);
    Json doc = BsonDecode(StoredBson());
    ASSERT_EQ(doc->Count(), 1u);
    EXPECT_EQ(doc->Get("UserInfo")->AsText(), "0");

    FileLoader::DeleteAll();
    // An empty document is still written: the length 5 in four bytes, then the closing zero.
    EXPECT_EQ(StoredBson(), (Bytes{0x05, 0x00, 0x00, 0x00, 0x00}));
    Restart();
    EXPECT_FALSE(FileLoader::HasKey("UserInfo"));
}

TEST_F(FileLoaderTest, AnUnreadableFileCountsAsEmptyAndIsReplacedByTheNextChange) {
    Bytes good;
    {
        FileLoader::SetString("Name", "x");
        // A valid file is kept so that the truncated case can be cut from real content.
        good = *DataFolder::ReadFile(FilePath());
        Restart();
    }
    // Each of these three streams inflates properly but fails one stage later: at the buffer
    // length, at the inner zlib layer, and at the BSON document.
    ZQFile negative;
    negative.PutInt32(-1);
    ZQFile noDocument;
    noDocument.PutBuffer(Bytes(40, 0x41));
    ZQFile notBson;
    Bytes junk(30, 0x42);
    notBson.PutBuffer(ZQLib::compress(&junk, 0)->data);
    const std::pair<const char*, Bytes> cases[] = {
        {"3 bytes", {0x78, 0x9C, 0x01}},
        {"random bytes", {0x13, 0x37, 0xC0, 0xDE, 0x00, 0xFF, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60}},
        {"truncated", Bytes(good.begin(), good.end() - 5)},
        {"negative length", ZQLib::compress(&negative.m_Stream->data, 0)->data},
        {"payload not zlib", ZQLib::compress(&noDocument.m_Stream->data, 0)->data},
        {"payload not BSON", ZQLib::compress(&notBson.m_Stream->data, 0)->data},
    };
    for (const auto& [name, bytes] : cases) {
        WriteRaw(bytes);
        Restart();
        EXPECT_FALSE(FileLoader::HasKey("Name")) << name;
        EXPECT_EQ(FileLoader::GetString("Name"), "") << name;
        // The write has to succeed although the read before it failed, and the restart then proves
        // that the damaged file was replaced.
        FileLoader::SetString("Language", "1");
        Restart();
        EXPECT_EQ(FileLoader::GetInt("Language"), 1) << name;
    }
}

TEST_F(FileLoaderTest, TheFileIsReadOncePerProcess) {
    FileLoader::SetString("Name", "first");
    // With the file gone, the value can come only from memory.
    fs::remove(FilePath());
    EXPECT_EQ(FileLoader::GetString("Name"), "first");
    // A failed read is not retried either.
    Restart();
    // The file was removed above, so this first read after the restart fails.
    EXPECT_FALSE(FileLoader::Load());
    FileLoader::SetString("Name", "second");
    // The junk on disk must not be noticed: Load still reports true and the value in memory wins.
    WriteRaw({1, 2, 3});
    EXPECT_TRUE(FileLoader::Load());
    EXPECT_EQ(FileLoader::GetString("Name"), "second");
}

TEST_F(FileLoaderTest, AFailedWriteKeepsTheChangeInMemory) {
    // The folder does not exist, so the write of the next change fails.
    DataFolder::SetRoot(dir.path / "not-there");
    Log::Clear();
    FileLoader::SetString("Name", "kept");
    EXPECT_TRUE(Log::Contains("Failed to deserialize a file"));
    EXPECT_EQ(FileLoader::GetString("Name"), "kept");

    // The next change writes everything once the folder is there.
    fs::create_directory(dir.path / "not-there");
    // Only "Sound" changes here, yet "Name" is found after the restart, because a change saves the
    // whole store and not just its own key.
    FileLoader::SetString("Sound", "1");
    Restart();
    EXPECT_EQ(FileLoader::GetString("Name"), "kept");
    EXPECT_EQ(FileLoader::GetString("Sound"), "1");
}

TEST_F(FileLoaderTest, ALanguageThatIsNoNumberReadsAsZero) {
    FileLoader::SetString("Language", "English");
    EXPECT_EQ(FileLoader::GetInt("Language"), 0);
    EXPECT_EQ(FileLoader::GetInt("Missing"), 0);
}
