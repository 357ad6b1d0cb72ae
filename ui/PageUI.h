#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "ui/WindowUI.h"

// A full-screen page with its 3D environment and sky: the page that opens
// last leaves only its own environment on among its siblings.
template <class T>
class PageUI : public WindowUI<T> {
    ENGINE_ABSTRACT_COMPONENT(PageUI, WindowUI<T>)
public:
    bool m_bCloseMainPage = false;
    std::shared_ptr<engine::Material> m_kSkyMat;
    engine::Handle<engine::GameObject> m_gEnvironment;
    // The two ends of the sky tint.
    engine::Color m_Start{0, 0, 0, 0.5f};
    engine::Color m_End{0.5f, 0.5f, 0.5f, 0.5f};

    void _Open() override {
        if (auto* env = m_gEnvironment.Get()) {
            if (auto* parent = env->parent()) {
                std::vector<engine::Handle<engine::GameObject>> siblings;
                for (auto& c : parent->children()) siblings.emplace_back(c.get());
                for (auto& s : siblings)
                    if (auto* g = s.Get()) g->SetActive(false);
            }
            env->SetActive(true);
        }
        EnvironmaenON();
        WindowUI<T>::_Open();
    }

    // The page's sky becomes the scene's, and its environment shows.
    virtual void EnvironmaenON() {
        engine::RenderSettings::skybox(m_kSkyMat);
        if (auto* env = m_gEnvironment.Get()) env->SetActive(true);
    }

    // Blends the sky from m_Start to m_End over 14 s, and holds it there.
    engine::Routine IEnvRun() {
        co_await engine::NextFrame();
        float rate = 0;
        for (;;) {
            rate += engine::Time::deltaTime() / 14.0f;
            const float t = std::clamp(rate, 0.0f, 1.0f);
            const engine::Color c{m_Start.r + (m_End.r - m_Start.r) * t, m_Start.g + (m_End.g - m_Start.g) * t,
                                  m_Start.b + (m_End.b - m_Start.b) * t, m_Start.a + (m_End.a - m_Start.a) * t};
            if (auto sky = engine::RenderSettings::skybox()) {
                sky->SetColor("_Color", c);
                sky->SetColor("_Tint", c);
            }
            co_await engine::NextFrame();
        }
    }
};
