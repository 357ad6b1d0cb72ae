/*
 * Covers a starting scene with a black image that fades and then closes by itself. Start and Show
 * both lead to Open, which starts the timed routine and makes the cover opaque before the window
 * opens.
 */
#include "screens/settings/LoadingDlg.h"

#include "engine/ui/RectTransform.h"
#include "lib/ZQTOOL.h"
#include "ui/ViewBuilder.h"

void LoadingDlg::Start() {
    WindowUI<LoadingDlg>::Start();
    Open();
}

void LoadingDlg::Show(bool bMapLoad) {
    m_bMapLoad = bMapLoad;
    Open();
}

void LoadingDlg::Open() {
    StartCoroutine(IRun());
    if (engine::Image* cover = m_kFadeImage.Get()) {
        // a 0 s fade lands a frame later: the cover must hide the scene from the first frame
        engine::Color c = cover->color();
        c.a = 1;
        cover->color(c);
        ZQTOOLLIB::ZQTOOL::DOFade(cover, 1, 0);
    }
    WindowUI<LoadingDlg>::Open();
}

engine::Routine LoadingDlg::IRun() {
    co_await engine::WaitForSeconds(kFadeDelay);
    ZQTOOLLIB::ZQTOOL::DOFade(m_kFadeImage.Get(), 0, kFadeSeconds);
    // Counted from the start of the fade, not its end: 0.1 s plus 0.5 s closes the window at 0.6
    // s, a quarter of the way into the 2 s fade.
    co_await engine::WaitForSeconds(kCloseAfterFade);
    Close();
}

void LoadingDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<LoadingDlg> v(root);
    auto view = v.Node("View").Visible();
    auto cover = view.Image("FadeImage").Bind(&LoadingDlg::m_kFadeImage);
    engine::RectTransform::Of(&cover.obj())->FillParent();
    cover.Get<engine::Image>()->color({0, 0, 0, 1});
}

ENGINE_NO_METHODS(LoadingDlg)
