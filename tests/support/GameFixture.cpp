#include "tests/support/GameFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include "data/ZQArrayManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/Ads.h"
#include "engine/Analytics.h"
#include "engine/Audio.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SignIn.h"
#include "engine/Udp.h"
#include "lib/FileLoader.h"
#include "net/ZQMainGame.h"
#include "scenes/Scenes.h"
#include "ui/MainUI.h"

namespace zqtest {

namespace {
std::atomic<int> g_counter{0};
int g_serverPort = 0;
// the port a root dials unless told otherwise (ZQMainGame::m_nPort)
constexpr int kGamePort = 30001;

// A loopback port bound for the whole process and never listened on: a
// connection to it is refused at once.
int BindHeldPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return 0;
    }
    return ntohs(addr.sin_port);  // the descriptor stays open until the process ends
}

// Before the pending starts of each frame: a root not started yet that
// still has the game's fixed port dials the fixture's instead.
void InstallPortRule() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::Runtime::AddSystem(engine::Phase::Input, [] {
        ZQMainGame* root = ZQMainGame::Instance();
        if (root && !root->m_bCreated && root->m_nPort == kGamePort)
            root->m_nPort = g_serverPort ? g_serverPort : GameFixture::HeldPort();
    });
}
}  // namespace

int GameFixture::HeldPort() {
    static const int port = BindHeldPort();
    return port;
}

void GameFixture::UseServerPort(int port) { g_serverPort = port; }

void GameFixture::SetUp() {
    // the ad service's thread hands its last reports over before the queue is emptied
    engine::Ads::Reset();
    engine::Runtime::Reset();
    engine::Device::Reset();
    engine::Analytics::Reset();
    engine::Audio::Reset();
    engine::SignIn::Reset();
    engine::Udp::Reset();
    engine::Log::Clear();
    engine::Resources::ClearCache();
    engine::Resources::SetRoot(ZQ_TEST_ASSETS);
    dataDir = std::filesystem::temp_directory_path() /
              ("zqtest-" + std::to_string(::getpid()) + "-" + std::to_string(g_counter++));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::DataFolder::SetRoot(dataDir);
    FileLoader::ForgetLoaded();
    ZQGlobal::ResetForTests();
    scenes::RegisterScenes();
    g_serverPort = 0;
    ASSERT_NE(HeldPort(), 0) << "no loopback port to hold";
    InstallPortRule();
}

void GameFixture::TearDown() {
    engine::Runtime::Reset();
    FileLoader::ForgetLoaded();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void GameFixture::BootToGame(bool titleRoad) {
    engine::Runtime::LoadSceneNow(scenes::kBoot);
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::ActiveScene() == scenes::kGame; }, 300));
    ASSERT_NE(ZQMainGame::Instance(), nullptr);
    // the scene is built and has not started: the UI root has not opened the title yet
    if (!titleRoad)
        if (MainUI* ui = MainUI::Instance()) ui->m_gStartOpen = nullptr;
}

void GameFixture::BootNewPlayer() {
    BootToGame();
    engine::Runtime::Step();  // the root's "Create": the managers start, the pack loads
    ZQTableManager::Instance()->ReceiveCSV(engine::MakeObject());
    ASSERT_TRUE(ZQArrayManager::Instance()->IsInit());
    ZQInvenManager::Instance()->AddJObject(engine::MakeArray());
}

bool GameFixture::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    return engine::Runtime::RunUntil(pred, maxFrames);
}

}  // namespace zqtest

namespace zqtest {

Worn WornBy(const ZQAniObject& actor) {
    Worn w;
    const auto& skeleton = actor.m_kSkeleton;
    if (!skeleton) return w;
    if (skeleton->Skin()) w.skin = skeleton->Skin()->Name();
    if (auto* anim = actor.m_kskeletonAnimation.Get())
        if (auto entry = anim->state()->GetCurrent(0)) {
            w.clip = entry->Animation()->Name();
            w.loops = entry->Loop();
        }
    if (auto* slot = skeleton->FindSlot("weapon"))
        if (auto region = std::dynamic_pointer_cast<engine::spine::RegionAttachment>(slot->Attachment()))
            if (region->RendererObject()) {
                w.weapon = region->RendererObject()->name;
                if (w.weapon.rfind("sword/", 0) == 0) w.weapon.erase(0, 6);
            }
    return w;
}

}  // namespace zqtest
