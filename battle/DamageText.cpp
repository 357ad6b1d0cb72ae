/*
 * Serves each request in the same steps: Show switches on one of three faces, the face gets its
 * content if it needs any, and PlayClip places the root and starts the clip. RegisterTemplate
 * builds the tree these steps rely on, with Body between the root and the faces. The number face
 * alone draws into a texture, which the object makes when first needed.
 */
#include "battle/DamageText.h"

#include "battle/AniEvent.h"
#include "battle/ZQNumberFntManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::Vector2;

// m_kDestImage is not copied: two texts sharing one texture would both show the number printed
// last.
DamageText::DamageText(const DamageText& o)
    : engine::Component(o), m_kImage(o.m_kImage), m_kMissImage(o.m_kMissImage), mText(o.mText) {}

void DamageText::Show(bool number, bool miss, bool label) {
    if (auto* v = m_kImage.Get()) v->gameObject()->SetActive(number);
    if (auto* v = m_kMissImage.Get()) v->gameObject()->SetActive(miss);
    if (auto* v = mText.Get()) v->gameObject()->SetActive(label);
}

void DamageText::PlayClip(Vector2 point, const std::string& clip) {
    engine::RectTransform::Of(gameObject())->anchoredPosition(point);
    if (auto* ani = GetComponent<engine::Animation>()) {
        // Stopping first ends the clip of an earlier use, which may be the other one. A text
        // without an Animation is just placed.
        ani->Stop();
        ani->Play(clip);
    }
}

void DamageText::SetText(Vector2 point, double value, int mode) {
    Show(true, false, false);
    if (!m_kDestImage)
        m_kDestImage = std::make_shared<engine::Texture2D>(ZQNumberFntManager::WIDTH, ZQNumberFntManager::SIZE,
                                                           engine::TextureFormat::RGBA32, false);
    if (auto* fnt = ZQNumberFntManager::Instance()) fnt->Print(m_kDestImage, m_kImage.Get(), value, mode);
    PlayClip(point, "DamageText");
}

void DamageText::SetMiss(Vector2 point) {
    Show(false, true, false);
    PlayClip(point, "MIssText");
}

// A label moves by the number's clip; "MIssText" belongs to SetMiss alone.
void DamageText::SetText(Vector2 point, const std::string& text) {
    Show(false, false, true);
    if (auto* label = mText.Get()) label->text(text);
    PlayClip(point, "DamageText");
}

void DamageText::RegisterTemplate() {
    engine::Templates::Register("Prefabs/DamageText", [](GameObject& root) {
        engine::RectTransform::Of(&root)->sizeDelta({ZQNumberFntManager::WIDTH, ZQNumberFntManager::SIZE});
        auto* text = root.AddComponent<DamageText>();
        auto* ani = root.AddComponent<engine::Animation>();
        // Each name is both the resource under Clips/ and the key PlayClip passes, so the odd
        // capital in MIssText must match in all these places. A clip that fails to load is left
        // out.
        for (const char* clip : {"DamageText", "MIssText"})
            if (auto c = engine::Resources::Load<engine::AnimationClip>(std::string("Clips/") + clip))
                ani->AddClip(c, clip);
        root.AddComponent<AniEvent>();

        // the clips move and scale the body, so the text's own place stays where it was put
        auto* body = engine::CreateUIObject("Body", &root);
        auto* number = engine::CreateUIObject("Number", body);
        // The same size as the texture SetText makes, so the print is not stretched.
        engine::RectTransform::Of(number)->sizeDelta({ZQNumberFntManager::WIDTH, ZQNumberFntManager::SIZE});
        text->m_kImage = engine::Handle<engine::RawImage>(number->AddComponent<engine::RawImage>());
        auto* miss = engine::CreateUIObject("Miss", body);
        engine::RectTransform::Of(miss)->sizeDelta({160, 64});
        auto* missImage = miss->AddComponent<ZQImage>();
        missImage->sprite(engine::Resources::Load<engine::Sprite>("Sprite/Miss"));
        text->m_kMissImage = engine::Handle<ZQImage>(missImage);
        auto* label = engine::CreateUIObject("Text", body);
        engine::RectTransform::Of(label)->sizeDelta({400, 64});
        auto* zqText = label->AddComponent<ZQText>();
        zqText->alignment(engine::TextAnchor::MiddleCenter);
        text->mText = engine::Handle<ZQText>(zqText);
        // All faces start switched off, so a fresh clone shows nothing until a setter calls Show.
        number->SetActive(false);
        miss->SetActive(false);
        label->SetActive(false);
    });
}

ENGINE_NO_METHODS(DamageText)
