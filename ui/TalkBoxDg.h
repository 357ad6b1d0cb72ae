#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"
#include "ui/TalkWindow.h"
#include "ui/ViewTree.h"

// The portrait dialogue: typed-out pages beside a picture.
class TalkBoxDg : public TalkWindow<TalkBoxDg> {
    ENGINE_COMPONENT(TalkBoxDg, TalkWindow<TalkBoxDg>)
public:
    engine::Handle<engine::RawImage> m_kImage;

    // Closes by itself after ftime; with bclose a tap may close it.
    void Show(std::shared_ptr<engine::Texture> kImage, const std::string& sztext, float ftime, CBClose cbfuc,
              bool bclose);

    static void BuildView(engine::GameObject& root);
};
