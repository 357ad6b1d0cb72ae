#pragma once
// The steps of the window family that reach other parts of the game (value
// views, popup layers, the UI root, the save), kept out of the templates.
#include <string>
#include <vector>

namespace engine {
class Component;
class GameObject;
}  // namespace engine
class BaseUI;

namespace windowsteps {

// Every active value view on the object and below it, then every active show switch.
void RefreshViews(engine::GameObject& root);
// A window opened inside PopupUI or PopupUI2: that layer's background shows
// and the popup sound plays, for each such layer above it.
void ShowLayerBackgrounds(BaseUI& window);
// Each of PopupUI and PopupUI2 hides its background when none of its windows is shown.
void ClearLayers();
// Saves the changed records, no reply wanted.
void SaveGame();
// Plays the slide clip on the window ("DownUI" or "UpUI"); false when the
// UI root or the tutorial bar is missing, and then nothing refreshes.
bool PlaySlide(engine::Component& window, bool bDown);
// The game page is up.
bool GamePageShown();
// A talk text cut at every '&' (empty parts kept), each part translated.
std::vector<std::string> TalkPages(const std::string& text);
// The character (UTF-16 unit, as the talk counts them) at p, or empty text.
std::string CharAt(const std::string& text, int p);
// Logged with the type name when a window wakes without its own component.
void LogMissingInstance(const engine::Component& window);
// Logged when the view to show is missing.
void LogNoView(const engine::Component& window, int mode);

}  // namespace windowsteps

namespace windowsteps {
// The first window on the object or below it, active ones only, depth first
// with the object first, whose shown flag is set.
BaseUI* FirstShown(engine::GameObject& layer);
}  // namespace windowsteps
