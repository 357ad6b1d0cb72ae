#pragma once
#include <string>
#include <vector>

#include "ui/PageUI.h"
#include "ui/ViewTree.h"

// The title page, the first window of the game scene: it brings the data
// tables up to date, picks the language, starts the game and logs the
// player in, with the saved identity or after the sign-in dialog.
class Title : public PageUI<Title> {
    ENGINE_COMPONENT(Title, PageUI<Title>)
public:
    // Opens the page, starts the music and schedules OnPlay in 1 s.
    void Open() override;
    // The road's first server step: the sheet update, then the login.
    void OnPlay();
    // Logs in; an accepted login opens the ranking page and closes the title.
    void LoginGame(const std::string& szLoginType, const std::string& szID, const std::string& szName);

    // The language the road picks: the local setting, else Korean on a
    // Korean device and English on any other.
    static int StartLanguage();

    static void BuildView(engine::GameObject& root);

private:
    // After the sheet update: language, game start, login or sign-in.
    void AfterTables();
};
