#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

// The ad monster's button: watch an ad, get some minutes of gold income.
class ZQAdMob : public engine::Component {
    ENGINE_COMPONENT(ZQAdMob, engine::Component)
public:
    // Where the paid gold flies from.
    engine::Handle<engine::GameObject> m_gTarget;
    // Minutes of the best gold income paid.
    int Minpergold = 15;

    void OnClick();
    double GetGold() const;
};
