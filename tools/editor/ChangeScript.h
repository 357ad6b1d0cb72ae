#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

// Layout helpers: collects the texts to translate and swaps raw images for
// images.
class ChangeScript : public engine::Component {
    ENGINE_COMPONENT(ChangeScript, engine::Component)
public:
    // The texts collected, in the order first met (text to text).
    std::vector<std::pair<std::string, std::string>> m_kdata;

    // Logs each translated text under the object (a whole number is no text
    // to translate) with its path, then writes the texts, one a line and
    // each once, to "NewLocaltext.txt" inside the data folder.
    void FindText();
    // Every object named "ITEM" (any case) with a raw image gets an image instead.
    void ChangeRawImage();
    void Fiximage();
    void ChangeAlram() {}
    void ChangeArImage(engine::GameObject*) {}
    void FindCloneimage() {}
    void NodeChangeZQImage(engine::GameObject*) {}
    void ChangeZQImage(engine::GameObject*) {}
};
