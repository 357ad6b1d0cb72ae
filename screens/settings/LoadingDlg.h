#pragma once
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "ui/ViewTree.h"
#include "ui/WindowUI.h"

// The short cover while a scene starts: opaque at once, fading out, and
// gone 0.6 s after it opened.
class LoadingDlg : public WindowUI<LoadingDlg> {
    ENGINE_COMPONENT(LoadingDlg, WindowUI<LoadingDlg>)
public:
    bool m_bMapLoad = false;
    engine::Handle<engine::Image> m_kFadeImage;

    static constexpr float kFadeDelay = 0.1f;
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr float kCloseAfterFade = 0.5f;

    // The scene shows the cover as it starts.
    void Start() override;
    void Show(bool bMapLoad);
    void Open() override;
    engine::Routine IRun();

    static void BuildView(engine::GameObject& root);
};
