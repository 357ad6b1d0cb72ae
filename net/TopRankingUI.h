#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Routine.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/ViewTree.h"
#include "ui/WindowUI.h"

class ZQUser;

// The ranking page after the login: the logo, the best players with their
// figures, and the play button into the game page.
class TopRankingUI : public WindowUI<TopRankingUI> {
    ENGINE_COMPONENT(TopRankingUI, WindowUI<TopRankingUI>)
public:
    // The animated logo, and its skeleton (taken from it when the skin is set).
    engine::Handle<engine::spine::SkeletonAnimation> m_kskeletonAnimation;
    std::shared_ptr<engine::spine::Skeleton> m_kSkeleton;
    // One name, one score and one figure per ranking row.
    std::vector<engine::Handle<engine::Text>> m_kName;
    std::vector<engine::Handle<engine::Text>> m_kScore;
    std::vector<engine::Handle<ZQUser>> m_gUser;
    // Covers the page while the ranking is asked for.
    engine::Handle<engine::Image> m_kBkImage;
    // Duration of the cover fades.
    float FadeInTime = 1.2f;

    // Asks for the ranking; the page shows when it arrives.
    void Open() override;
    // The logo's skin, by the selected language ("title_kr", "title_en").
    virtual void SetSkin(const std::string& szskin);
    // The play button: the game page once the profile is loaded, else the nickname dialog.
    void OnPlay();
    void CBGuestLoginFuc(const std::string& szID, const std::string& szName);
    void LoginGame(const std::string& szLoginType, const std::string& szID, const std::string& szUserName);
    // The ranking reply: the page opens and fills its rows.
    void ReceiveRanking(const engine::Json& jData);
    // Rows the page shows: the shortest of the names, scores and figures.
    std::size_t DisplayRows() const;

    engine::Routine FadeIn();
    engine::Routine FadeOut();

    static constexpr int kRows = 3;
    static void BuildView(engine::GameObject& root);
};
