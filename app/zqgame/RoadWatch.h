#pragma once
// What the runner tells of a run: the windows that opened, in order, by
// class name (told by the window base as each opens), and the road from the
// title to the game page as far as the run got, checked after every frame.
#include <string>
#include <vector>

namespace app {

class RoadWatch {
public:
    RoadWatch();
    ~RoadWatch();
    RoadWatch(const RoadWatch&) = delete;
    RoadWatch& operator=(const RoadWatch&) = delete;
    void Observe();
    // "Title -> ChangeLoginDlg -> TopRankingUI -> GamePlay"; "none" when no window opened.
    std::string Windows() const;
    // "title -> sheet update -> language English -> ..."; "not started" before the title.
    std::string Road() const;
    const std::vector<std::string>& WindowList() const { return windows_; }

private:
    void Reach(bool& flag, bool now, const std::string& step);
    std::vector<std::string> windows_;
    std::vector<std::string> road_;
    bool title_ = false, sheets_ = false, language_ = false, signIn_ = false, login_ = false, settings_ = false,
         ranking_ = false, game_ = false;
};

}  // namespace app
