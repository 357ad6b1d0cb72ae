/*
 * Exercises file storage under a settable root folder, then the loader that finds resources by
 * name, both against real files in temporary folders. The storage tests check results and also
 * what is left in the folder, because a failed write must keep the old file and leave no stray
 * temporary. The resource tests cover name matching, caching and lookup by type. Roots, caches and
 * registered loaders are set through static calls, so the resource tests put back or clear what
 * they changed.
 */
#include "engine/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/Log.h"
#include "engine/Resources.h"

#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh folder for each test.
struct TempDir : zqtest::TempDir {
    TempDir() : zqtest::TempDir("zqdata") {}
};

// Writes without going through DataFolder, so the setup does not depend on the code under test.
// The stream is a temporary, closed and flushed by the end of the statement.
void WriteRaw(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order; sorting makes the lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

class DataFolderTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so dir already exists here and is a
    // new folder each time.
    void SetUp() override { DataFolder::SetRoot(dir.path); }
    TempDir dir;
};

}  // namespace

TEST_F(DataFolderTest, WholeFileOperations) {
    EXPECT_EQ(DataFolder::PathOf("GameFile"), dir.path.string() + "/GameFile");
    std::string path = DataFolder::PathOf("f");
    EXPECT_FALSE(DataFolder::Exists(path));
    // A missing file reads as nullopt, while an empty one, below, reads as zero bytes; callers can
    // tell them apart.
    EXPECT_EQ(DataFolder::ReadFile(path), std::nullopt);

    ASSERT_TRUE(DataFolder::WriteFile(path, Bytes{1, 2, 3}));
    EXPECT_TRUE(DataFolder::Exists(path));
    EXPECT_EQ(DataFolder::ReadFile(path), (Bytes{1, 2, 3}));
    // A shorter file replaces a longer one completely.
    ASSERT_TRUE(DataFolder::WriteFile(path, Bytes{9}));
    EXPECT_EQ(DataFolder::ReadFile(path), Bytes{9});
    ASSERT_TRUE(DataFolder::WriteFile(path, Bytes{}));
    EXPECT_EQ(DataFolder::ReadFile(path), Bytes{});
    // Only the owner may read what the game writes.
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    EXPECT_TRUE(DataFolder::Delete(path));
    EXPECT_FALSE(DataFolder::Delete(path));
    EXPECT_EQ(Listing(dir.path), std::vector<std::string>{});
}

TEST_F(DataFolderTest, ReadingSomethingUnreadableThrows) {
    // A folder in the file's place is an error on reading, not a missing file, yet Exists says no
    // to it.
    fs::create_directory(dir.path / "d");
    EXPECT_THROW(DataFolder::ReadFile(dir.path / "d"), std::system_error);
    EXPECT_FALSE(DataFolder::Exists(dir.path / "d"));
}

TEST_F(DataFolderTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    std::string path = DataFolder::PathOf("GameFile");
    WriteRaw(path, "old content");

    // The disk "fills up" after 16 bytes of the new content.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without privileges.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string why;
    // By default SIGXFSZ would end the process; with it ignored, the write past 16 bytes fails
    // with an error instead. The result is checked only after the limit and the handler are
    // restored, since both apply to the whole process.
    bool ok = DataFolder::WriteFile(path, Bytes(4096, 0x55), &why);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_NE(why.find("write failed"), std::string::npos) << why;
    auto kept = DataFolder::ReadFile(path);
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::string(kept->begin(), kept->end()), "old content");
    EXPECT_EQ(Listing(dir.path), std::vector<std::string>{"GameFile"});
}

TEST_F(DataFolderTest, FailuresAreReportedNotThrown) {
    std::string why;
    EXPECT_FALSE(DataFolder::WriteFile(dir.path / "missing" / "f", Bytes{1}, &why));
    EXPECT_FALSE(why.empty());

    // The rename step failing: a folder stands where the file should go.
    fs::create_directory(dir.path / "GameFile");
    Log::Clear();
    // No place for the reason is passed here, and the failure is looked for in the log instead.
    EXPECT_FALSE(DataFolder::WriteFile(dir.path / "GameFile", Bytes{1}));
    EXPECT_TRUE(Log::Contains("rename failed"));
    EXPECT_TRUE(fs::is_directory(dir.path / "GameFile"));
    EXPECT_EQ(Listing(dir.path), std::vector<std::string>{"GameFile"});
}

TEST_F(DataFolderTest, EnsureRootCreatesTheFolder) {
    DataFolder::SetRoot(dir.path / "a" / "b");
    EXPECT_TRUE(DataFolder::EnsureRoot());
    EXPECT_TRUE(fs::is_directory(dir.path / "a" / "b"));
    EXPECT_TRUE(DataFolder::WriteFile(DataFolder::PathOf("x"), Bytes{1}));
}

// ---- the file-backed resource loader ----

TEST(ResourcesTest, FindsAssetsByFolderAndNameIgnoringCaseAndExtension) {
    TempDir dir;
    fs::create_directories(dir.path / "gamedata");
    WriteRaw(dir.path / "gamedata" / "config.bytes", "cfg");
    // The .meta neighbour must not be taken for the asset, and below, a file named exactly "Exact"
    // must win over exact.txt.
    WriteRaw(dir.path / "gamedata" / "config.bytes.meta", "meta");
    WriteRaw(dir.path / "gamedata" / "Exact", "exact");
    WriteRaw(dir.path / "gamedata" / "exact.txt", "other");
    // A Hangul name stored decomposed (NFD) is found by its composed form.
    WriteRaw(dir.path / "gamedata" / "\xE1\x84\x80\xE1\x85\xA1.txt", "ga");
    Resources::SetRoot(dir.path);

    auto cfg = Resources::LoadBinary("Gamedata/Config");
    ASSERT_TRUE(cfg);
    EXPECT_EQ(std::string(cfg->begin(), cfg->end()), "cfg");
    EXPECT_EQ(*Resources::LoadText("Gamedata/Exact"), "exact");
    EXPECT_EQ(*Resources::LoadText("Gamedata/\xEA\xB0\x80"), "ga");
    EXPECT_EQ(Resources::LoadBinary("Gamedata/Missing"), nullptr);
    EXPECT_EQ(Resources::LoadBinary("Nofolder/Config"), nullptr);
    // The path would lead to an existing file, but a name with '..' in it finds nothing.
    EXPECT_EQ(Resources::LoadBinary("Gamedata/../gamedata/Config"), nullptr);

    // Cached by name: the same bytes come back after the file changed...
    WriteRaw(dir.path / "gamedata" / "config.bytes", "changed");
    // Compares the pointers, so it must be the same cached object, found again under different
    // letter case.
    EXPECT_EQ(Resources::LoadBinary("gamedata/config"), cfg);
    // ...until the cache is dropped.
    Resources::ClearCache();
    EXPECT_EQ(*Resources::LoadText("Gamedata/Config"), "changed");
    // The root outlives this test, so it is set back before the temporary folder goes away.
    Resources::SetRoot("assets");
}

TEST(ResourcesTest, TypedResourcesAreMissingForAnotherType) {
    struct Sprite {
        int w;
    };
    struct Clip {
        float length;
    };
    Resources::ResetTyped();
    Resources::Register<Sprite>("Sprite/Icon", std::make_shared<Sprite>(Sprite{4}));
    ASSERT_TRUE(Resources::Load<Sprite>("sprite/icon"));
    EXPECT_EQ(Resources::Load<Sprite>("Sprite/Icon")->w, 4);
    // The name is registered, but for Sprite; asked for as a Clip it is missing rather than cast.
    EXPECT_EQ(Resources::Load<Clip>("Sprite/Icon"), nullptr);

    int calls = 0;
    // The loader holds a reference to the local counter, so the ResetTyped at the end must drop it
    // before the test returns.
    Resources::SetLoader<Clip>([&](const std::string& path) -> std::shared_ptr<Clip> {
        ++calls;
        if (path == "Clip/Throws") throw std::runtime_error("bad manifest");
        return path == "Clip/Hit" ? std::make_shared<Clip>(Clip{0.5f}) : nullptr;
    });
    EXPECT_EQ(Resources::Load<Clip>("Clip/Hit")->length, 0.5f);
    EXPECT_EQ(Resources::Load<Clip>("Clip/Hit")->length, 0.5f);
    // The second Load is answered without calling the loader again.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Resources::Load<Clip>("Clip/None"), nullptr);
    // An exception from a loader reaches the caller as a missing resource, just like a null
    // result.
    EXPECT_EQ(Resources::Load<Clip>("Clip/Throws"), nullptr);
    Resources::ResetTyped();
}
