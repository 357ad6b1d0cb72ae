#pragma once
// A clean engine with one canvas on a 1080 x 1920 screen (one canvas unit per
// pixel, canvas centre at (540, 960)), and helpers to build UI trees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Device::Reset();
        engine::EventSystem::Reset();
        engine::Log::Clear();
        canvasObj = engine::CreateUIObject("Canvas");
        canvas = canvasObj->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Device::Reset();
        engine::EventSystem::Reset();
    }

    // A child rect at an anchored position with a size, centre anchors.
    static engine::RectTransform* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                                      engine::Vector2 size) {
        engine::GameObject* g = engine::CreateUIObject(name, parent);
        auto* rt = g->GetComponent<engine::RectTransform>();
        rt->sizeDelta(size);
        rt->anchoredPosition(pos);
        return rt;
    }
    // The same with an image that takes hits.
    static engine::RectTransform* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                                        engine::Vector2 size) {
        auto* rt = Box(name, parent, pos, size);
        rt->gameObject()->AddComponent<engine::Image>();
        return rt;
    }
    // Screen pixel of a canvas point on the default screen.
    static engine::Vector2 Screen(engine::Vector2 canvasPoint) { return {canvasPoint.x + 540, canvasPoint.y + 960}; }

    engine::GameObject* canvasObj = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
