/*
 * Start creates one 256 by 256 texture and shares it: the camera draws into what the image shows.
 */
#include "ui/RenderTextureUI.h"

#include <memory>

#include "engine/Sprite.h"

ENGINE_NO_METHODS(RenderTextureUI)

void RenderTextureUI::Start() {
    auto texture = std::make_shared<engine::RenderTexture>(256, 256, 1);
    if (auto* image = m_kTexture.Get()) image->texture(texture);
    if (auto* cam = m_kCamera.Get()) cam->targetTexture(texture);
}
