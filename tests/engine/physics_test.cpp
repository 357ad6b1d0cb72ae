// The 2D physics stand-in: when a trigger enter fires (once per overlap
// begun, again after a new meeting or a shape coming back, never for inactive
// objects), what the other shape shows of its object, handlers that end the
// meeting, and bodies: impulses by mass, falling onto and resting on solid
// boxes, and riding along under a moving parent.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

struct Marker : Component {
    ENGINE_COMPONENT(Marker, Component)
};
ENGINE_NO_METHODS(Marker)

// Writes down whom its object met, and may act on the meeting.
struct Contacts : Component {
    ENGINE_COMPONENT(Contacts, Component)
public:
    std::vector<std::string> met;
    std::function<void(Collider2D*)> onMeet;
    void OnTriggerEnter2D(Collider2D* other) override {
        met.push_back(other->gameObject()->name());
        if (onMeet) onMeet(other);
    }
};
ENGINE_NO_METHODS(Contacts)

// Overrides the hook through its base only.
struct MoreContacts : Contacts {
    ENGINE_COMPONENT(MoreContacts, Contacts)
};
ENGINE_NO_METHODS(MoreContacts)

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Log::Clear();
    }
    void TearDown() override { Runtime::Reset(); }

    static GameObject* Shape(const std::string& name, Vector3 at, bool trigger, GameObject* parent = nullptr,
                             Vector2 size = {1, 1}) {
        auto* g = GameObject::Create(name, parent);
        g->transform().localPosition(at);
        auto* box = g->AddComponent<BoxCollider2D>();
        box->size(size);
        box->isTrigger(trigger);
        return g;
    }
    static Contacts* Watch(GameObject* g) { return g->AddComponent<Contacts>(); }
    static BoxCollider2D* Box(GameObject* g) { return g->GetComponent<BoxCollider2D>(); }
};

TEST_F(PhysicsTest, TriggerEnterFiresOncePerOverlapBegunOnBothObjects) {
    auto* hero = Shape("Hero", {0, 0, 0}, true);
    auto* mob = Shape("Mob", {3, 0, 0}, true);
    auto* h = Watch(hero);
    auto* m = Watch(mob);
    Runtime::Step(3);
    EXPECT_TRUE(h->met.empty());

    mob->transform().localPosition({0.5f, 0.2f, 0});
    Runtime::Step(1);
    EXPECT_EQ(h->met, std::vector<std::string>{"Mob"});
    EXPECT_EQ(m->met, std::vector<std::string>{"Hero"});
    EXPECT_EQ(Physics2D::ContactCount(), 1);

    // staying in the overlap, even moving within it, is not a new one
    mob->transform().localPosition({-0.3f, 0, 0});
    Runtime::Step(20);
    EXPECT_EQ(h->met.size(), 1u);

    // apart, then together again
    mob->transform().localPosition({3, 0, 0});
    Runtime::Step(1);
    EXPECT_EQ(Physics2D::ContactCount(), 0);
    mob->transform().localPosition({0.9f, 0, 0});
    Runtime::Step(1);
    EXPECT_EQ(h->met.size(), 2u);
    EXPECT_EQ(m->met.size(), 2u);

    // away and back between two steps: still in the overlap for the world
    mob->transform().localPosition({5, 0, 0});
    mob->transform().localPosition({0, 0, 0});
    Runtime::Step(1);
    EXPECT_EQ(h->met.size(), 2u);
}

TEST_F(PhysicsTest, WhichShapesMeet) {
    struct Case {
        const char* what;
        bool heroTrigger, otherTrigger;
        Vector3 otherAt;
        bool underParent;  // the other shape sits under a parent that moves it
        bool sameObject;   // the other shape is a second box on the hero
        int want;
    } cases[] = {
        {"two triggers", true, true, {0.5f, 0, 0}, false, false, 1},
        {"a trigger and a solid box", true, false, {0.5f, 0, 0}, false, false, 1},
        {"a solid box and a trigger", false, true, {0.5f, 0, 0}, false, false, 1},
        {"two solid boxes", false, false, {0.5f, 0, 0}, false, false, 0},
        {"edges touching only", true, true, {1, 0, 0}, false, false, 0},
        {"corners touching only", true, true, {1, 1, 0}, false, false, 0},
        {"apart in y", true, true, {0, 1.5f, 0}, false, false, 0},
        {"moved in by its parent", true, true, {0.5f, 0, 0}, true, false, 1},
        {"two boxes of one object", true, true, {0, 0, 0}, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime::Reset();
        auto* hero = Shape("Hero", {0, 0, 0}, c.heroTrigger);
        auto* h = Watch(hero);
        Contacts* o = nullptr;
        if (c.sameObject) {
            auto* second = hero->AddComponent<BoxCollider2D>();
            second->isTrigger(c.otherTrigger);
        } else if (c.underParent) {
            auto* line = GameObject::Create("Line");
            line->transform().localPosition({10, 0, 0});
            auto* other = Shape("Other", c.otherAt, c.otherTrigger, line);
            o = Watch(other);
            Runtime::Step(2);
            line->transform().localPosition({0, 0, 0});
        } else {
            o = Watch(Shape("Other", c.otherAt, c.otherTrigger));
        }
        Runtime::Step(2);
        EXPECT_EQ(static_cast<int>(h->met.size()), c.want);
        if (o) {
            EXPECT_EQ(static_cast<int>(o->met.size()), c.want);
        }
    }
}

TEST_F(PhysicsTest, TheOtherShapeShowsItsObjectAndOnlyOverridingClassesAreCalled) {
    auto* map = GameObject::Create("Stage");
    map->AddComponent<Marker>();
    auto* ground = Shape("Ground", {0, -1, 0}, false, map, {20, 1});
    ground->tag("map");
    ground->layer(9);
    auto* ball = Shape("Ball", {0, -0.2f, 0}, true);
    auto* watcher = ball->AddComponent<MoreContacts>();
    auto* quiet = ball->AddComponent<Marker>();
    Collider2D* seen = nullptr;
    watcher->onMeet = [&](Collider2D* other) { seen = other; };
    Runtime::Step(1);

    ASSERT_EQ(seen, Box(ground));
    EXPECT_TRUE(seen->gameObject()->CompareTag("map"));
    EXPECT_EQ(seen->gameObject()->layer(), 9);
    EXPECT_EQ(seen->GetComponentInParent<Marker>(), map->GetComponent<Marker>());
    EXPECT_TRUE(watcher->receivesTriggerEnter2D());
    EXPECT_FALSE(quiet->receivesTriggerEnter2D());
    EXPECT_FALSE(Box(ball)->receivesTriggerEnter2D());
}

TEST_F(PhysicsTest, AShapeComingBackWhileOverlappingMeetsAnew) {
    auto* hero = Shape("Hero", {0, 0, 0}, true);
    auto* mob = Shape("Mob", {0.5f, 0, 0}, true);
    auto* h = Watch(hero);
    Runtime::Step(1);
    ASSERT_EQ(h->met.size(), 1u);

    Box(mob)->enabled(false);
    Runtime::Step(1);
    EXPECT_EQ(Physics2D::ContactCount(), 0);
    Box(mob)->enabled(true);
    Runtime::Step(1);
    EXPECT_EQ(h->met.size(), 2u);

    mob->SetActive(false);
    Runtime::Step(1);
    mob->SetActive(true);
    Runtime::Step(1);
    EXPECT_EQ(h->met.size(), 3u);

    // off and on again between two steps (a pooled effect closed and reused)
    mob->SetActive(false);
    mob->SetActive(true);
    Runtime::Step(1);
    EXPECT_EQ(h->met.size(), 4u);
    EXPECT_EQ(h->met.back(), "Mob");

    // coming and going many times while time stands still (no step runs)
    Time::timeScale(0);
    Runtime::Step(1);
    for (int i = 0; i < 200; ++i) {
        mob->SetActive(false);
        mob->SetActive(true);
    }
    Runtime::Step(3);
    EXPECT_EQ(Physics2D::ShapeCount(), 2);
    EXPECT_EQ(h->met.size(), 4u);
    Time::timeScale(1);
    Runtime::Step(1);
    EXPECT_EQ(h->met.size(), 5u);
}

TEST_F(PhysicsTest, TheSweepFindsWhatComparingEveryPairFinds) {
    // shapes jumping about, in and out, against a count over every pair
    uint32_t seed = 12345;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<GameObject*> objs;
    for (int i = 0; i < 150; ++i)
        objs.push_back(Shape("S" + std::to_string(i), {next(0, 40), next(0, 4), 0}, i % 4 != 0, nullptr,
                             {next(0.2f, 2), next(0.2f, 2)}));
    for (int round = 0; round < 12; ++round) {
        const bool shuffle = round % 4 == 3;  // now and then everything moves far
        for (auto* g : objs) {
            Vector3 p = g->transform().localPosition();
            p.x = shuffle ? next(0, 40) : p.x + next(-0.5f, 0.5f);
            g->transform().localPosition(p);
            if (next(0, 1) < 0.05f) g->SetActive(!g->activeSelf());
        }
        Physics2D::Step();
        int want = 0;
        for (std::size_t i = 0; i < objs.size(); ++i)
            for (std::size_t j = i + 1; j < objs.size(); ++j) {
                if (!objs[i]->activeSelf() || !objs[j]->activeSelf()) continue;
                if (!Box(objs[i])->isTrigger() && !Box(objs[j])->isTrigger()) continue;
                Box2D a = Box(objs[i])->bounds(), b = Box(objs[j])->bounds();
                if (a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY) ++want;
            }
        EXPECT_EQ(Physics2D::ContactCount(), want) << "round " << round;
    }
}

TEST_F(PhysicsTest, InactiveAndDestroyedShapesTakeNoPart) {
    auto* hero = Shape("Hero", {0, 0, 0}, true);
    auto* h = Watch(hero);
    auto* pool = GameObject::Create("Pool");
    pool->SetActive(false);
    auto* pooled = Shape("Effect", {0.2f, 0, 0}, true, pool);
    auto* hidden = Shape("Hidden", {-0.2f, 0, 0}, true);
    hidden->SetActive(false);
    auto* off = Shape("Off", {0, 0.2f, 0}, true);
    Box(off)->enabled(false);
    auto tmpl = BuildTemplate("Template", [](GameObject& root) { root.AddComponent<BoxCollider2D>()->isTrigger(true); });
    Runtime::Step(5);
    EXPECT_TRUE(h->met.empty());
    EXPECT_EQ(Physics2D::ShapeCount(), 1);

    // a copy of the template is in the world; its template is not
    auto* copy = Instantiate(*tmpl);
    copy->name("Copy");
    EXPECT_EQ(Physics2D::ShapeCount(), 2);
    pool->SetActive(true);
    Runtime::Step(1);
    EXPECT_EQ(h->met, (std::vector<std::string>{"Copy", "Effect"}));

    Destroy(pooled);
    Destroy(copy->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::ShapeCount(), 1);
    Runtime::Step(1);
    EXPECT_EQ(Physics2D::ContactCount(), 0);
    EXPECT_FALSE(Physics2D::InWorld(*Box(hidden)));
}

TEST_F(PhysicsTest, HandlersMayEndTheMeetingOrThrow) {
    // the hero's handler hides the missile: the missile hears nothing more
    auto* hero = Shape("Hero", {0, 0, 0}, true);
    auto* missile = Shape("Missile", {0.5f, 0, 0}, true);
    auto* h = Watch(hero);
    auto* m = Watch(missile);
    auto* m2 = missile->AddComponent<Contacts>();
    h->onMeet = [](Collider2D* other) {
        if (other->gameObject()->name() == "Missile") other->gameObject()->SetActive(false);
    };
    // a shape on the missile and one on a third object, both met in one step
    auto* loot = Shape("Loot", {-0.5f, 0, 0}, true);
    auto* l = Watch(loot);
    Runtime::Step(1);
    EXPECT_TRUE(m->met.empty());
    EXPECT_TRUE(m2->met.empty());
    EXPECT_EQ(l->met, std::vector<std::string>{"Hero"});

    // a throwing handler is logged; the next receiver still hears
    missile->SetActive(true);
    h->onMeet = [](Collider2D*) { throw GameError("boom"); };
    m->onMeet = [](Collider2D* other) { Destroy(other->gameObject()); };
    Runtime::Step(1);
    EXPECT_TRUE(Log::Contains("boom"));
    EXPECT_EQ(m->met, std::vector<std::string>{"Hero"});
    EXPECT_TRUE(m2->met.empty());  // the hero went with the first call
    Runtime::Step(2);
    EXPECT_EQ(Physics2D::ContactCount(), 0);
}

// ---------------------------------------------------------------- bodies

TEST_F(PhysicsTest, AnImpulseChangesTheVelocityByTheMass) {
    struct Case {
        const char* what;
        float mass;
        Vector2 before, push;
        ForceMode2D mode;
        RigidbodyType2D type;
        Vector2 want;
    } cases[] = {
        {"mass 1", 1, {0, 0}, {1, 2}, ForceMode2D::Impulse, RigidbodyType2D::Dynamic, {1, 2}},
        {"mass 2", 2, {0, 0}, {1, 2}, ForceMode2D::Impulse, RigidbodyType2D::Dynamic, {0.5f, 1}},
        {"added to the velocity", 4, {1, -1}, {4, 8}, ForceMode2D::Impulse, RigidbodyType2D::Dynamic, {2, 1}},
        {"a force waits for the step", 1, {0, 0}, {5, 0}, ForceMode2D::Force, RigidbodyType2D::Dynamic, {0, 0}},
        {"kinematic ignores it", 1, {0, 0}, {1, 2}, ForceMode2D::Impulse, RigidbodyType2D::Kinematic, {0, 0}},
        {"not finite: refused", 1, {0, 0}, {NAN, 2}, ForceMode2D::Impulse, RigidbodyType2D::Dynamic, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* b = GameObject::Create("Coin")->AddComponent<Rigidbody2D>();
        b->mass(c.mass);
        b->bodyType(c.type);
        b->velocity(c.before);
        b->AddForce(c.push, c.mode);
        EXPECT_FLOAT_EQ(b->velocity().x, c.want.x);
        EXPECT_FLOAT_EQ(b->velocity().y, c.want.y);
    }
    EXPECT_TRUE(Log::Contains("AddForce"));

    // a force acts over one step: (F / m) x 0.02 on top of gravity
    Runtime::Reset();
    auto* b = GameObject::Create("Coin")->AddComponent<Rigidbody2D>();
    b->mass(2);
    b->gravityScale(0);
    b->AddForce({10, 0});
    Physics2D::Step();
    EXPECT_FLOAT_EQ(b->velocity().x, 0.1f);
    Physics2D::Step();
    EXPECT_FLOAT_EQ(b->velocity().x, 0.1f);

    b->mass(0);
    b->mass(-1);
    EXPECT_FLOAT_EQ(b->mass(), 2);
    EXPECT_TRUE(Log::Contains("mass"));
}

TEST_F(PhysicsTest, ABodyDroppedAboveASolidGroundComesToRestOnIt) {
    auto* ground = Shape("Ground", {0, 0, 0}, false, nullptr, {40, 1});  // top at 0.5
    auto* loot = Shape("Loot", {0, 5, 1.2f}, true, nullptr, {0.5f, 0.5f});
    auto* body = loot->AddComponent<Rigidbody2D>();
    body->AddForce({1, 2}, ForceMode2D::Impulse);
    Runtime::Step(90);
    const Vector3 rest = loot->transform().position();
    EXPECT_NEAR(rest.y, 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(rest.z, 1.2f);
    EXPECT_GT(rest.x, 0.5f);  // flew forward, then friction stopped it
    EXPECT_EQ(body->velocity().x, 0);
    EXPECT_EQ(body->velocity().y, 0);
    Runtime::Step(300);
    EXPECT_NEAR(loot->transform().position().x, rest.x, 1e-5f);
    EXPECT_NEAR(loot->transform().position().y, rest.y, 1e-5f);

    // a fast fall does not pass through a thin box; without a box of its
    // own a body stands with its point on the top
    auto* thin = Shape("Thin", {30, 0, 0}, false, nullptr, {4, 0.05f});
    auto* stone = GameObject::Create("Stone");
    stone->transform().localPosition({30, 3, 0});
    auto* fast = stone->AddComponent<Rigidbody2D>();
    fast->velocity({0, -400});
    Runtime::Step(30);
    EXPECT_NEAR(stone->transform().position().y, 0.025f, 1e-4f);

    // a solid box the body carries (on a child) is no floor for it
    auto* coin = GameObject::Create("Coin");
    coin->transform().localPosition({-10, 4, 0});
    coin->AddComponent<Rigidbody2D>();
    Shape("Look", {0, -0.25f, 0}, false, coin, {0.5f, 0.5f});  // just under its point
    Runtime::Step(60);
    EXPECT_NEAR(coin->transform().position().y, 0.5f, 1e-4f);
    (void)thin;
    (void)ground;
}

TEST_F(PhysicsTest, WhatMovesABody) {
    Shape("Ground", {0, 0, 0}, false, nullptr, {40, 1});
    struct Case {
        const char* what;
        std::function<void(Rigidbody2D&)> set;
        float wantX, wantY;  // after 1 s
    } cases[] = {
        // semi-implicit steps: 50 steps of 0.02 fall 9.81 x 0.02^2 x (1 + ... + 50)
        {"falls freely where nothing holds it", [](Rigidbody2D& b) { b.transform().localPosition({50, 10, 0}); },
         50, 10 - 9.81f * 0.0004f * 1275},
        {"no gravity", [](Rigidbody2D& b) { b.gravityScale(0); }, 0, 3},
        {"not simulated keeps its place and velocity",
         [](Rigidbody2D& b) {
             b.velocity({2, 0});
             b.simulated(false);
         },
         0, 3},
        {"kinematic: its velocity only, through the ground",
         [](Rigidbody2D& b) {
             b.bodyType(RigidbodyType2D::Kinematic);
             b.velocity({1, -5});
         },
         1, -2},
        {"static stays", [](Rigidbody2D& b) {
             b.bodyType(RigidbodyType2D::Static);
             b.velocity({1, 1});
         },
         0, 3},
        {"a wall stops it", [](Rigidbody2D& b) {
             b.transform().localPosition({2, 3, 0});
             b.gravityScale(0);
             b.velocity({6, 0});
             GameObject::Create("Wall")->AddComponent<BoxCollider2D>()->size({0.2f, 10});  // at x 0, left of it
             auto* right = GameObject::Create("WallRight");
             right->transform().localPosition({4, 3, 0});
             right->AddComponent<BoxCollider2D>();  // left face at 3.5
         },
         3.5f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* g = GameObject::Create("Body");
        g->transform().localPosition({0, 3, 0});
        auto* b = g->AddComponent<Rigidbody2D>();
        c.set(*b);
        const Vector2 v0 = b->velocity();
        for (int i = 0; i < 50; ++i) Physics2D::Step();
        EXPECT_NEAR(g->transform().position().x, c.wantX, 1e-3f);
        EXPECT_NEAR(g->transform().position().y, c.wantY, 1e-3f);
        if (!b->simulated()) {
            EXPECT_EQ(b->velocity(), v0);
        }
        Destroy(g);
    }
}

TEST_F(PhysicsTest, ABodyUnderAMovingParentRidesAlong) {
    // loot and its ground under one scrolling layer
    auto* layer = GameObject::Create("Layer");
    Shape("Ground", {0, 0, 0}, false, layer, {100, 1});
    auto* loot = Shape("Loot", {2, 3, 0}, true, layer, {0.5f, 0.5f});
    auto* body = loot->AddComponent<Rigidbody2D>();
    // a coin flying with no gravity, under a parent that moves the other way
    auto* dir = GameObject::Create("Dir");
    auto* coin = GameObject::Create("Coin", dir);
    auto* flying = coin->AddComponent<Rigidbody2D>();
    flying->bodyType(RigidbodyType2D::Kinematic);
    flying->velocity({1, 0});

    for (int f = 0; f < 60; ++f) {
        Vector3 p = layer->transform().localPosition();
        layer->transform().localPosition({p.x - 0.1f, p.y, p.z});
        Vector3 d = dir->transform().localPosition();
        dir->transform().localPosition({d.x - 1.0f / 30, d.y, d.z});
        Runtime::Step(1);
    }
    EXPECT_NEAR(loot->transform().localPosition().y, 0.75f, 1e-4f);
    EXPECT_NEAR(loot->transform().localPosition().x, 2, 1e-4f);
    EXPECT_NEAR(loot->transform().position().x, 2 - 6, 1e-3f);
    EXPECT_EQ(body->velocity().y, 0);
    // 2 s: 100 steps of 0.02 at 1 per second out, 2 back by the parent
    EXPECT_NEAR(coin->transform().localPosition().x, 2, 1e-3f);
    EXPECT_NEAR(coin->transform().position().x, 0, 1e-3f);

    // under a scaled parent the world velocity still holds
    dir->transform().localScale({2, 2, 1});
    const float x0 = coin->transform().position().x;
    Runtime::Step(15);  // 25 steps
    EXPECT_NEAR(coin->transform().position().x - x0, 0.5f, 1e-3f);
}

}  // namespace
