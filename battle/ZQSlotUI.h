#pragma once
#include <memory>

#include "battle/ZQUser.h"
#include "engine/Camera.h"
#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"
#include "ui/BaseUI.h"

// A promotion grade's character in an item row, filmed into its own texture.
class ZQSlotUI : public ZQUser {
    ENGINE_COMPONENT(ZQSlotUI, ZQUser)
public:
    engine::Handle<engine::RawImage> m_kTexture;
    engine::Handle<engine::Camera> m_kCamera;
    engine::Handle<BaseUI> m_kParent;

    void Start() override;
    // Gives back the texture this row made.
    void OnDestroy() override;

    // The skin of an item row's item: the promotion grades 102-106, 261 and 262.
    static std::string SkinOf(int item);

private:
    std::shared_ptr<engine::RenderTexture> m_kRender;
};
