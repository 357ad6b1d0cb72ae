#pragma once
// The game scene with its tables loaded and what it gives the battle side:
// the damage-number glyphs, the stage map template and weathers, the
// floating-text layer and the main camera.
#include <gtest/gtest.h>

#include <string>

#include "battle/ZQHero.h"
#include "battle/ZQNumberFntManager.h"
#include "battle/ZQPoolManager.h"
#include "battle/ZQStageManager.h"
#include "data/ZQArrayManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQResourceManager.h"
#include "data/ZQTableManager.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameFixture.h"
#include "ui/MainUI.h"

namespace zqtest {

class StageFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Device::SetScreenSize(1080, 1920);
        BootToGame();
        engine::Runtime::Step();  // the root's "Create": the managers start, the pack loads
        ZQTableManager::Instance()->ReceiveCSV(engine::MakeObject());  // the packed sheets, then the tables
        ZQGlobal::g_bDamageFlag = true;                                // on, as after the login reply

        res = ZQResourceManager::Instance();
        table = ZQArrayManager::Instance();
        pool = ZQPoolManager::Instance();
        fnt = ZQNumberFntManager::Instance();
        stage = ZQStageManager::Instance();
        hero = ZQHero::Instance();
        ASSERT_TRUE(res && table && pool && fnt && stage && hero);
        ASSERT_TRUE(table->IsInit());
        // what the game scene gives these managers
        ZQNumberFntManager::BuildView(*fnt->gameObject());
        fnt->CreateData();
        ZQStageManager::BuildView(*stage->gameObject());

        auto* camObject = engine::GameObject::Create("Main Camera");
        camObject->tag("MainCamera");
        camObject->transform().position({0, ZQGlobal::CameraHeight, -10});
        camera = camObject->AddComponent<engine::Camera>();
        camera->orthographic(true);

        auto* ui = MainUI::Instance();
        ASSERT_NE(ui, nullptr);
        auto* temp = engine::CreateUIObject("TempUI", ui->gameObject());
        engine::RectTransform::Of(temp)->FillParent();
        ui->m_gTempUI = engine::Handle<engine::GameObject>(temp);
    }

    // Every pooled clone that exists, and those open now.
    int Clones() const {
        int n = 0;
        for (const auto& [name, p] : pool->m_Pool)
            for (const auto& h : p.m_List) n += h.Get() ? 1 : 0;
        return n;
    }
    int Open() const {
        int n = 0;
        for (const auto& [name, p] : pool->m_Pool)
            for (const auto& h : p.m_List) n += h.Get() && !h->IsClose() ? 1 : 0;
        return n;
    }

    static void Frames(int n) { engine::Runtime::Step(n); }
    static void Seconds(float s) { engine::Runtime::Step(static_cast<int>(s * 30.0f + 0.5f)); }

    ZQResourceManager* res = nullptr;
    ZQNumberFntManager* fnt = nullptr;
    ZQArrayManager* table = nullptr;
    ZQPoolManager* pool = nullptr;
    ZQStageManager* stage = nullptr;
    engine::Camera* camera = nullptr;
    ZQHero* hero = nullptr;
};

}  // namespace zqtest
