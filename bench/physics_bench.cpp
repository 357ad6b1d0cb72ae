// Cost of one physics step in a fight: the hero's trigger, a line-up of
// mobs with trigger boxes (close enough that neighbours overlap) scrolling
// past the hero under their anchor, 50 effect triggers over the ground, ten
// of them loot bodies resting on it, and the solid ground. Mobs keep passing
// the hero and the effects, so overlaps begin and enters are delivered. The
// step should grow with the shapes and the close pairs, not with all pairs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Runtime.h"

namespace {

int64_t g_enters = 0;

struct Hits : engine::Component {
    ENGINE_COMPONENT(Hits, engine::Component)
public:
    void OnTriggerEnter2D(engine::Collider2D*) override { ++g_enters; }
};
ENGINE_NO_METHODS(Hits)

engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vector3 at, engine::Vector2 size,
                        bool trigger) {
    auto* g = engine::GameObject::Create(name, parent);
    g->transform().localPosition(at);
    auto* b = g->AddComponent<engine::BoxCollider2D>();
    b->size(size);
    b->isTrigger(trigger);
    return g;
}

void BM_PhysicsStep(benchmark::State& state) {
    engine::Runtime::Reset();
    const int mobs = static_cast<int>(state.range(0));
    const float spacing = 0.8f;
    const float span = static_cast<float>(mobs) * spacing;

    auto* stage = engine::GameObject::Create("Stage");
    Box("Ground", stage, {span / 2, -0.5f, 0}, {span + 40, 1}, false)->tag("map");
    Box("Hero", stage, {0, 0.6f, 0}, {1, 1.2f}, true)->AddComponent<Hits>();
    auto* lineup = engine::GameObject::Create("MobLine", stage);
    for (int i = 0; i < mobs; ++i)
        Box("Mob" + std::to_string(i), lineup, {2 + static_cast<float>(i) * spacing, 0.6f, 0}, {1, 1.2f}, true)
            ->AddComponent<Hits>();
    auto* pool = engine::GameObject::Create("Pool", stage);
    for (int i = 0; i < 50; ++i) {
        // spread over the line-up's ground, some low (hit boxes), some high (sky shots)
        const float x = 2 + span * static_cast<float>((i * 37) % 50) / 50.0f;
        const float y = (i % 3 == 0) ? 3.0f : 0.5f;
        auto* fx = Box("Effect" + std::to_string(i), pool, {x, y, 0}, {0.6f, 0.6f}, true);
        if (i % 5 == 0) {
            fx->transform().localPosition({x, 0.3f, 0});
            fx->AddComponent<engine::Rigidbody2D>();
        }
    }
    // settle the loot, then measure the scroll
    for (int i = 0; i < 50; ++i) engine::Physics2D::Step();
    g_enters = 0;
    int64_t steps = 0;
    float x = 0;
    for (auto _ : state) {
        x -= 0.06f;  // 3 per second at 50 steps per second
        if (x < -span - 4) x = 0;
        lineup->transform().localPosition({x, 0, 0});
        engine::Physics2D::Step();
        ++steps;
    }
    state.counters["shapes"] = engine::Physics2D::ShapeCount();
    state.counters["contacts"] = engine::Physics2D::ContactCount();
    state.counters["enters/step"] = static_cast<double>(g_enters) / static_cast<double>(steps ? steps : 1);
    engine::Runtime::Reset();
}
BENCHMARK(BM_PhysicsStep)->Arg(30)->Arg(300);

}  // namespace
