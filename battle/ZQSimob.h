#pragma once
#include "battle/ZQAniObject.h"

// The score boss of the score dungeon.
class ZQSimob : public ZQAniObject {
    ENGINE_COMPONENT(ZQSimob, ZQAniObject)
public:
    // The score boss made last; absent once its object is gone.
    static ZQSimob* Instance() { return s_instance.Get(); }

    void Awake() override { s_instance = engine::Handle<ZQSimob>(this); }

private:
    inline static engine::Handle<ZQSimob> s_instance;
};
