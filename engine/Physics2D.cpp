#include "engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace engine {

namespace {

// a body this close above a box still stands on it (positions go through
// the parents and back every step)
constexpr float kSkin = 1e-4f;

struct Entry {
    Box2D box;
    Collider2D* shape;
    const GameObject* owner;
    uint32_t id;
    bool trigger;
};

struct Found {
    uint64_t key;  // lower id in the high half
    Collider2D* first;
    Collider2D* second;
};

struct Pending {
    Handle<Collider2D> first, second;
    uint32_t firstId, secondId;
};

struct World {
    // in x order as of the last step (so the next sort has little to do);
    // a shape that left is a hole until the next step or compaction
    std::vector<Collider2D*> shapes;
    std::size_t holes = 0;
    std::vector<Rigidbody2D*> bodies;
    std::vector<uint64_t> contacts;  // pairs overlapping after the last step, sorted
    std::vector<Pending> pending;
    // scratch kept between steps for its capacity
    std::vector<Entry> entries;
    std::vector<Found> found;
    std::vector<uint64_t> next;
    std::vector<Box2D> statics;
    uint32_t ids = 0;
    bool systemAdded = false;
};

// Never freed: shapes may leave it from destructors run at exit.
World& W() {
    static World* w = new World;
    return *w;
}

void EnsureSystem() {
    auto& w = W();
    if (w.systemAdded) return;
    w.systemAdded = true;
    Runtime::AddSystem(Phase::Physics, &Physics2D::Step);
}

bool Finite(const Box2D& b) {
    return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY);
}

bool OverlapX(const Box2D& a, const Box2D& b) { return a.minX < b.maxX && b.minX < a.maxX; }
bool OverlapY(const Box2D& a, const Box2D& b) { return a.minY < b.maxY && b.minY < a.maxY; }

// Shortens a move of d along one axis so that the box stops at the first solid
// box it stood clear of on that side; true when one is in the way.
bool Sweep(const Box2D& box, const std::vector<Box2D>& statics, bool vertical, float& d) {
    if (d == 0) return false;
    const float lo = vertical ? box.minY : box.minX, hi = vertical ? box.maxY : box.maxX;
    float stop = d < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    for (const Box2D& s : statics) {
        if (!(vertical ? OverlapX(box, s) : OverlapY(box, s))) continue;
        const float sLo = vertical ? s.minY : s.minX, sHi = vertical ? s.maxY : s.maxX;
        if (d < 0 ? (lo >= sHi - kSkin && lo + d < sHi) : (hi <= sLo + kSkin && hi + d > sLo))
            stop = d < 0 ? std::max(stop, sHi) : std::min(stop, sLo);
    }
    if (!std::isfinite(stop)) return false;
    d = stop - (d < 0 ? lo : hi);
    return true;
}

// The box a body moves with: its first shape in the world, or its point.
Box2D BodyBox(const Rigidbody2D& b, Vector3 at) {
    for (const auto& c : b.gameObject()->components())
        if (auto* s = dynamic_cast<const Collider2D*>(c.get()); s && Physics2D::InWorld(*s)) return s->bounds();
    return {at.x, at.y, at.x, at.y};
}

// A shape moves with the nearest body in the world on its object or above.
bool Carried(const Collider2D& c) {
    for (const GameObject* g = c.gameObject(); g; g = g->parent())
        for (const auto& comp : g->components())
            if (auto* b = dynamic_cast<const Rigidbody2D*>(comp.get()); b && b->isActiveAndEnabled())
                return b->bodyType() != RigidbodyType2D::Static;
    return false;
}

// Mostly in order already (last step's order, a few moved or new): an
// insertion sort with a budget of moves, finished by a full sort when the
// order changed a lot.
void SortByMinX(std::vector<Entry>& e) {
    auto before = [](const Entry& a, const Entry& b) { return a.box.minX < b.box.minX; };
    std::ptrdiff_t budget = 8 * static_cast<std::ptrdiff_t>(e.size()) + 64;
    for (std::size_t i = 1; i < e.size(); ++i) {
        if (!before(e[i], e[i - 1])) continue;
        Entry x = e[i];
        std::size_t j = i;
        for (; j > 0 && before(x, e[j - 1]); --j) e[j] = e[j - 1];
        e[j] = x;
        budget -= static_cast<std::ptrdiff_t>(i - j);
        if (budget < 0) {
            std::sort(e.begin(), e.end(), before);
            return;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- members

void Physics2D::Compact() {
    auto& w = W();
    std::size_t n = 0;
    for (Collider2D* c : w.shapes)
        if (c) {
            c->slot_.index = static_cast<int32_t>(n);
            w.shapes[n++] = c;
        }
    w.shapes.resize(n);
    w.holes = 0;
}

void Physics2D::Join(Collider2D& c) {
    if (c.slot_.index >= 0) return;
    auto& w = W();
    if (++w.ids == 0) ++w.ids;  // 0 marks "never joined"
    c.slot_.id = w.ids;
    if (w.holes > 32 && w.holes * 2 > w.shapes.size()) Compact();  // shapes come and go with no step (time stopped)
    c.slot_.index = static_cast<int32_t>(w.shapes.size());
    w.shapes.push_back(&c);
    EnsureSystem();
}

void Physics2D::Leave(Collider2D& c) {
    const int32_t i = c.slot_.index;
    if (i < 0) return;
    auto& w = W();
    w.shapes[static_cast<std::size_t>(i)] = nullptr;
    ++w.holes;
    c.slot_.index = -1;
    // its pairs drop out of the contacts at the next step, which no longer sees its id
}

void Physics2D::Join(Rigidbody2D& b) {
    if (b.index_ >= 0) return;
    auto& w = W();
    b.index_ = static_cast<int32_t>(w.bodies.size());
    w.bodies.push_back(&b);
    EnsureSystem();
}

void Physics2D::Leave(Rigidbody2D& b) {
    const int32_t i = b.index_;
    if (i < 0) return;
    auto& bodies = W().bodies;
    bodies[static_cast<std::size_t>(i)] = bodies.back();
    bodies[static_cast<std::size_t>(i)]->index_ = i;
    bodies.pop_back();
    b.index_ = -1;
}

int Physics2D::ShapeCount() { return static_cast<int>(W().shapes.size() - W().holes); }
int Physics2D::BodyCount() { return static_cast<int>(W().bodies.size()); }
int Physics2D::ContactCount() { return static_cast<int>(W().contacts.size()); }

// ---------------------------------------------------------------- step

void Physics2D::Step() {
    auto& w = W();
    if (!w.bodies.empty()) MoveBodies(static_cast<float>(Time::kFixedStep));
    FindContacts();
    if (!w.pending.empty()) Deliver();
}

void Physics2D::MoveBodies(float dt) {
    auto& w = W();
    // solid boxes that no moving body carries (on their object or above it),
    // where they stand before the move
    w.statics.clear();
    for (Collider2D* c : w.shapes) {
        if (!c || c->isTrigger_ || Carried(*c)) continue;
        Box2D box = c->bounds();
        if (Finite(box)) w.statics.push_back(box);
    }
    const Vector2 g = gravity();
    for (Rigidbody2D* b : w.bodies) {
        const Vector2 force = std::exchange(b->force_, Vector2{});
        if (!b->simulated_ || b->bodyType_ == RigidbodyType2D::Static) continue;
        Vector2 v = b->velocity_;
        const bool dynamic = b->bodyType_ == RigidbodyType2D::Dynamic;
        if (dynamic) {
            v.x += (g.x * b->gravityScale_ + force.x / b->mass_) * dt;
            v.y += (g.y * b->gravityScale_ + force.y / b->mass_) * dt;
        }
        float dx = v.x * dt, dy = v.y * dt;
        Transform& t = b->transform();
        const Vector3 at = t.position();
        if (dynamic && !w.statics.empty()) {
            Box2D box = BodyBox(*b, at);
            // vertical first, against boxes the body was fully above (or below)
            const bool falling = dy < 0;
            bool grounded = false;
            if (Sweep(box, w.statics, true, dy)) {
                v.y = 0;
                grounded = falling;
            }
            box.minY += dy;
            box.maxY += dy;
            if (Sweep(box, w.statics, false, dx)) v.x = 0;
            if (grounded) {
                const float slow = kFriction * std::fabs(g.y * b->gravityScale_) * dt;
                v.x = std::fabs(v.x) <= slow ? 0.0f : v.x - std::copysign(slow, v.x);
            }
        }
        if (!std::isfinite(dx) || !std::isfinite(dy)) continue;
        b->velocity_ = v;
        if (dx != 0 || dy != 0) t.position({at.x + dx, at.y + dy, at.z});
    }
}

void Physics2D::FindContacts() {
    auto& w = W();
    auto& entries = w.entries;
    entries.clear();
    std::size_t lost = 0;
    for (Collider2D* c : w.shapes) {
        if (!c) continue;
        Box2D box = c->bounds();
        if (Finite(box)) entries.push_back({box, c, c->gameObject(), c->slot_.id, c->isTrigger_});
        else w.shapes[lost++] = c;  // a lost object meets nothing
    }
    SortByMinX(entries);
    // keep the order for the next step: the lost first, then the rest by x
    w.shapes.resize(lost + entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) w.shapes[lost + i] = entries[i].shape;
    for (std::size_t i = 0; i < w.shapes.size(); ++i) w.shapes[i]->slot_.index = static_cast<int32_t>(i);
    w.holes = 0;
    auto& found = w.found;
    found.clear();
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& a = entries[i];
        for (std::size_t j = i + 1; j < n && entries[j].box.minX < a.box.maxX; ++j) {
            const Entry& b = entries[j];
            if (!(a.trigger || b.trigger) || a.owner == b.owner || !OverlapY(a.box, b.box)) continue;
            const bool aFirst = a.id < b.id;
            const Entry& lo = aFirst ? a : b;
            const Entry& hi = aFirst ? b : a;
            found.push_back({(static_cast<uint64_t>(lo.id) << 32) | hi.id, lo.shape, hi.shape});
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.key < b.key; });
    // pairs not overlapping after the last step began in this one
    auto& next = w.next;
    next.clear();
    auto old = w.contacts.begin();
    const auto oldEnd = w.contacts.end();
    for (const Found& f : found) {
        next.push_back(f.key);
        while (old != oldEnd && *old < f.key) ++old;
        if (old != oldEnd && *old == f.key) continue;
        w.pending.push_back({Handle<Collider2D>(f.first), Handle<Collider2D>(f.second),
                             static_cast<uint32_t>(f.key >> 32), static_cast<uint32_t>(f.key)});
    }
    w.contacts.swap(next);
}

void Physics2D::Deliver() {
    auto& w = W();
    std::vector<Pending> batch;
    batch.swap(w.pending);
    // Still both in the world as they were when the overlap began.
    auto meeting = [](const Pending& p, Collider2D*& a, Collider2D*& b) {
        a = p.first.Get();
        b = p.second.Get();
        return a && b && a->slot_.index >= 0 && b->slot_.index >= 0 && a->slot_.id == p.firstId &&
               b->slot_.id == p.secondId;
    };
    std::vector<Handle<Component>> receivers;
    for (const Pending& p : batch) {
        for (int side = 0; side < 2; ++side) {
            Collider2D *a = nullptr, *b = nullptr;
            if (!meeting(p, a, b)) break;
            Collider2D* self = side == 0 ? a : b;
            Collider2D* other = side == 0 ? b : a;
            receivers.clear();
            for (const auto& c : self->gameObject()->components())
                if (c->receivesTriggerEnter2D() && !c->IsDestroyed()) receivers.emplace_back(c.get());
            for (const auto& h : receivers) {
                Component* c = h.Get();
                if (!c) continue;
                if (!meeting(p, a, b)) break;  // an earlier call ended the meeting
                other = side == 0 ? b : a;
                Runtime::Guard("OnTriggerEnter2D", [c, other] { c->OnTriggerEnter2D(other); });
            }
        }
    }
}

}  // namespace engine
