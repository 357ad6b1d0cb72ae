/*
 * Films a character into a texture of its own. Start makes the texture, points the camera and the
 * image at it, then dresses the character by the item id of the row around it; OnDestroy takes
 * those links away before releasing the texture.
 */
#include "battle/ZQSlotUI.h"

#include "screens/inven/InvenSlot.h"

// Unlisted ids, including the 0 used without a row, get skin1.
std::string ZQSlotUI::SkinOf(int item) {
    switch (item) {
        case 102: return "skin1";
        case 103: return "skin2";
        case 104: return "skin3";
        case 105: return "skin4";
        case 106: return "skin5";
        case 261: return "skin6";
        case 262: return "skin7";
        default: return "skin1";
    }
}

void ZQSlotUI::Start() {
    ZQUser::Start();
    // A second Start would otherwise drop the former texture unreleased.
    if (m_kRender) m_kRender->Release();
    m_kRender = std::make_shared<engine::RenderTexture>(256, 256, 24);
    m_kRender->Create();
    if (auto* raw = m_kTexture.Get()) raw->texture(m_kRender);
    if (auto* cam = m_kCamera.Get()) cam->targetTexture(m_kRender);
    m_kParent = engine::Handle<BaseUI>(GetComponentInParent<BaseUI>());
    SelectWeapon = 0;
    const auto* row = GetComponentInParent<InvenSlot>();
    ZQUser::Create(SkinOf(row ? row->m_nItemID : 0), 0, 0, 0);
    SetIdle();
}

void ZQSlotUI::OnDestroy() {
    if (!m_kRender) return;
    // A camera or image that has since been given another texture keeps it.
    if (auto* cam = m_kCamera.Get(); cam && cam->targetTexture() == m_kRender) cam->targetTexture(nullptr);
    if (auto* raw = m_kTexture.Get(); raw && raw->texture() == m_kRender) raw->texture(nullptr);
    m_kRender->Release();
    m_kRender.reset();
    ZQUser::OnDestroy();
}

ENGINE_NO_METHODS(ZQSlotUI)
