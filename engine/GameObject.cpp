/*
 * Keeps the scene tree: parents own their children through shared pointers, children point back
 * with a raw parent_ and remember their slot in sib_. World positions, rotations and scales are
 * not stored; they are worked out on demand by walking up the parents. Reparenting unlinks through
 * RemoveChild, links through InsertChild, and only then tells Runtime, which is also where
 * parentless objects are registered, reordered and removed. Two flags steer much of this: a
 * detached root makes its whole tree inactive, and a doomed object (dying_ or destroyed_) accepts
 * no moves.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

// ---------------------------------------------------------------- transform

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    owner_->SetParent(p ? p->owner_ : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) throw GameError("child index out of range");
    return &owner_->children_[static_cast<std::size_t>(i)]->transform_;
}

// Goes down one level for each part of the path, taking the first child in sibling order with that
// name. "a/b" looks for "a" among the direct children, then "b" below it. A missing part makes cur
// null, which ends the loop and becomes the result.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    std::size_t start = 0;
    while (cur && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto& k : cur->owner_->children_)
            if (k->name_ == part) {
                next = &k->transform_;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!owner_->parent_) return Runtime::RootIndex(*owner_);
    return static_cast<int>(owner_->sib_);
}

void Transform::SetSiblingIndex(int i) {
    GameObject* g = owner_;
    if (!g->parent_) {
        Runtime::MoveRoot(*g, i);
        return;
    }
    auto& kids = g->parent_->children_;
    std::size_t from = g->sib_;
    // The cached index is checked against the list before it is used to erase, so a stale one
    // changes nothing.
    if (from >= kids.size() || kids[from].get() != g) return;
    std::size_t at = static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(kids.size()) - 1));
    if (at == from) return;
    // This copy keeps the object alive between the erase and the insert.
    auto self = kids[from];
    kids.erase(kids.begin() + static_cast<std::ptrdiff_t>(from));
    kids.insert(kids.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    // Only the slots between the two positions have shifted. Moving child 1 of 4 to index 3
    // renumbers 1 to 3 and leaves 0 alone.
    for (std::size_t k = std::min(from, at); k <= std::max(from, at); ++k) kids[k]->sib_ = k;
    Runtime::OrderChanged(g->activeInHierarchy());
}

// The huge index relies on SetSiblingIndex clamping it to the last slot of a parent's list; for a
// root it goes to Runtime::MoveRoot as it is.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::root() const { return &owner_->Root()->transform_; }

// Scales, then rotates, then moves, and hands the result to the parent until the root is done.
// With scale 2, no rotation and position x = 5, local x = 1 becomes 7.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 v = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    const Transform* p = parent();
    return p ? p->TransformPoint(v) : v;
}

// Undoes TransformPoint in reverse: the ancestors first, then this object's move, rotation and
// scale. In the example there, 7 goes back to (7 - 5) / 2 = 1.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vector3 v = localRotation_.Inverse() * (inParent - localPosition_);
    // A zero scale flattens its axis and cannot be undone, so that coordinate comes back as 0
    // instead of infinity or NaN.
    auto safe = [](float a, float s) { return s == 0 ? 0.0f : a / s; };
    return {safe(v.x, localScale_.x), safe(v.y, localScale_.y), safe(v.z, localScale_.z)};
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::position(Vector3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::rotation(Quaternion world) {
    const Transform* p = parent();
    // Chosen so that the parent's rotation times the local one gives the wanted world rotation,
    // matching the getter.
    localRotation_ = p ? p->rotation().Inverse() * world : world;
}

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate below a
// rotated parent with uneven scale.
Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    Vector3 d = worldTarget - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
    if (d.SqrMagnitude() < 1e-12f) return;
    rotation(Quaternion::LookRotation(d, up));
}

// ---------------------------------------------------------------- object

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    // The constructor is private, which rules out std::make_shared here.
    std::shared_ptr<GameObject> g(new GameObject());
    g->name_ = name;
    GameObject* raw = g.get();
    if (parent) {
        if (parent->Doomed()) {
            // made inside a tree that is going: it goes with it
            Log::Warning("GameObject '" + name + "' made under '" + parent->name_ + "', which is being destroyed");
            g->dying_ = g->destroyed_ = true;
        }
        parent->InsertChild(std::move(g), parent->children_.size());
    } else {
        Runtime::RegisterRoot(std::move(g));
    }
    return raw;
}

// The object is not registered with Runtime, so the returned pointer is its only owner and
// dropping it frees the object.
std::shared_ptr<GameObject> GameObject::CreateDetached(const std::string& name) {
    std::shared_ptr<GameObject> g(new GameObject());
    g->name_ = name;
    g->detached_ = true;
    return g;
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    const GameObject* g = this;
    for (; g; g = g->parent_) {
        if (!g->activeSelf_ || g->destroyed_) return false;
        // Reached only at the root, whose detached_ flag decides for the whole tree.
        if (!g->parent_) return !g->detached_;
    }
    return false;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on || destroyed_) return;
    bool was = activeInHierarchy();
    activeSelf_ = on;
    bool now = activeInHierarchy();
    // Runtime hears only about a change in the effective state. Below an inactive parent
    // activeSelf_ flips, but both readings are false and nothing is reported.
    if (was != now) Runtime::OnActiveChanged(*this, now);
}

GameObject* GameObject::Root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays) {
    // A detached object given a null parent also returns here, because its parent_ is null
    // already; it stays detached.
    if (p == parent_ || p == this || destroyed_) return;
    // a tree being destroyed keeps what it holds and takes nothing in, so
    // that nothing destroyed stays listed in a live tree
    if (dying_ || (p && p->Doomed())) {
        Log::Warning("SetParent: '" + name_ + "' cannot move " +
                     (dying_ ? std::string("out of a tree that is being destroyed")
                             : "under '" + p->name_ + "', which is being destroyed"));
        return;
    }
    // Walking up from the new parent finds a cycle before anything is unlinked. A loop in the tree
    // would make the walks to the root endless.
    for (GameObject* a = p; a; a = a->parent_)
        if (a == this) {
            Log::Warning("SetParent: '" + name_ + "' cannot become a child of its own descendant");
            return;
        }
    // World values, active state and scene membership all depend on the old ancestors, so they
    // must be read before the links change.
    Vector3 wp = transform_.position();
    Quaternion wr = transform_.rotation();
    Vector3 ws = transform_.lossyScale();
    bool was = activeInHierarchy();
    bool wasInScene = !Root()->IsDetached();

    std::shared_ptr<GameObject> self;
    if (parent_) self = parent_->RemoveChild(*this);
    else if (!detached_) self = Runtime::DetachRoot(*this);
    // A detached root is in no list that could hand over its pointer, so it supplies its own.
    if (!self) self = std::static_pointer_cast<GameObject>(shared_from_this());
    parent_ = nullptr;
    detached_ = false;
    if (p) p->InsertChild(std::move(self), p->children_.size());
    else Runtime::RegisterRoot(std::move(self));
    // The setters convert through the new parent, so this has to follow the insert. For scale, a
    // world value of 6 under a parent scale of 2 gives a local 3.
    if (worldPositionStays) {
        transform_.position(wp);
        transform_.rotation(wr);
        Vector3 ps = p ? p->transform_.lossyScale() : Vector3::one();
        auto safe = [](float a, float s) { return s == 0 ? 0.0f : a / s; };
        transform_.localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
    }
    bool now = activeInHierarchy();
    Runtime::OrderChanged(was && now);
    // Coming from a detached tree counts as entering the scene and replaces the active-change
    // notice, so only one of the two is sent.
    if (!wasInScene && !Root()->IsDetached()) Runtime::OnEnteredScene(*this);  // as a clone does
    else if (was != now) Runtime::OnActiveChanged(*this, now);
}

// Owner and order number are set before Runtime::OnAttached sees the component. On a doomed object
// the component is still stored, but marked destroyed and not announced.
void GameObject::Attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    raw->order_ = Runtime::NextComponentOrder();
    components_.push_back(std::move(c));
    if (Doomed()) {
        Log::Warning(std::string("AddComponent: ") + raw->TypeName() + " added to '" + name_ +
                     "', which is being destroyed");
        raw->dying_ = raw->destroyed_ = true;
        return;
    }
    Runtime::OnAttached(*raw);
}

// Takes over ownership and renumbers from the insertion point on, as earlier siblings keep their
// slots. The caller must have unlinked the child from its old place.
void GameObject::InsertChild(std::shared_ptr<GameObject> child, std::size_t at) {
    at = std::min(at, children_.size());
    child->parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
    for (std::size_t i = at; i < children_.size(); ++i) children_[i]->sib_ = i;
}

// Tries the cached index first and searches only if it does not fit; returns null for an object
// that is not in the list. The child's parent_ is left set, so the caller has to reset it.
std::shared_ptr<GameObject> GameObject::RemoveChild(GameObject& child) {
    std::size_t i = child.sib_;
    if (i >= children_.size() || children_[i].get() != &child) {
        auto it = std::find_if(children_.begin(), children_.end(), [&](auto& k) { return k.get() == &child; });
        if (it == children_.end()) return nullptr;
        i = static_cast<std::size_t>(it - children_.begin());
    }
    auto sp = std::move(children_[i]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    for (std::size_t k = i; k < children_.size(); ++k) children_[k]->sib_ = k;
    return sp;
}

bool GameObject::SendMessage(std::string_view name, const MethodArg& arg) {
    if (!activeInHierarchy()) return false;
    // The handles are a snapshot: a called method may add or remove components without disturbing
    // the loop. Components added meanwhile do not get this message, and handles that no longer
    // resolve are skipped.
    std::vector<Handle<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    bool any = false;
    for (auto& h : comps) {
        Component* c = h.Get();
        if (!c) continue;
        const MethodEntry* m = c->Methods().Find(name);
        if (!m) continue;
        any = true;
        Runtime::Guard(std::string(name).c_str(), [&] { m->call(*c, arg); });
    }
    return any;
}

bool GameObject::BroadcastMessage(std::string_view name, const MethodArg& arg) {
    bool any = SendMessage(name, arg);
    // Copying the list keeps the children alive and the iteration valid if a receiver changes the
    // tree.
    auto kids = children_;
    // The call stands before "|| any" so that it is made even when someone has already received
    // the message.
    for (auto& k : kids) any = k->BroadcastMessage(name, arg) || any;
    return any;
}

void GameObject::DontDestroyOnLoad() {
    // The flag goes on the root, whichever object of the tree was asked.
    Root()->dontDestroy_ = true;
}

// ---------------------------------------------------------------- layers

namespace {
// The index is the layer number, so "UI" is 5 and "DropItem" is 8. Slots 12 to 31 have no
// initializer and are null, hence the null tests below.
const char* const kLayerNames[32] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
                                     "DropItem", "Powersave", "Gizmos", "Detect"};
}

int LayerNameToLayer(const std::string& name) {
    for (int i = 0; i < 32; ++i)
        if (kLayerNames[i] && name == kLayerNames[i] && !name.empty()) return i;
    return -1;
}

std::string LayerToName(int layer) {
    if (layer < 0 || layer >= 32 || !kLayerNames[layer]) return {};
    return kLayerNames[layer];
}

}  // namespace engine
