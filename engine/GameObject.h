#pragma once
// Scene objects: name, tag, layer, active flag, ordered children and
// components, and a transform.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;

// Local position, rotation and scale; world values through the parents.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;
    void SetParent(Transform* p, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int i) const;  // throws GameError out of range
    Transform* Find(const std::string& path) const;  // "a/b/c", exact names
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* root() const;

    Vector3 localPosition() const { return localPosition_; }
    void localPosition(Vector3 v) { localPosition_ = v; }
    Quaternion localRotation() const { return localRotation_; }
    void localRotation(Quaternion q) { localRotation_ = q; }
    Vector3 localScale() const { return localScale_; }
    void localScale(Vector3 v) { localScale_ = v; }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void localEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }

    Vector3 position() const;
    void position(Vector3 world);
    Quaternion rotation() const;
    void rotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void eulerAngles(Vector3 e) { rotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    void Translate(Vector3 d) { localPosition_ += d; }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
};

class GameObject : public Object {
public:
    // A new active object; without a parent it is a root of the scene.
    static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);
    // A new detached root (a template, or an object outside any scene).
    static std::shared_ptr<GameObject> CreateDetached(const std::string& name = "GameObject");

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void tag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void layer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    void SetParent(GameObject* p, bool worldPositionStays = true);
    bool IsDetached() const { return detached_; }
    // The object at the top of this one's tree.
    GameObject* Root();

    template <class T>
    T* AddComponent() {
        auto c = std::make_shared<T>();
        T* raw = c.get();
        static_cast<Component*>(raw)->hooks_ = detail::HookMaskOf<T>();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Pre-order: this object first, then its children in order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Nearest on this object or an ancestor, inactive ones included.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Calls the operation on every component that has it, in component order.
    // Nothing happens on an inactive object. Returns whether one received it.
    bool SendMessage(std::string_view name, const MethodArg& arg = {});
    bool BroadcastMessage(std::string_view name, const MethodArg& arg = {});

    // Marks a root to survive scene loads.
    void DontDestroyOnLoad();
    bool dontDestroyOnLoad() const { return dontDestroy_; }

private:
    friend class Runtime;
    friend class Transform;
    friend class Component;
    GameObject() : transform_(this) {}
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        CollectBelow<T>(out, includeInactive);
    }
    // Below an object known to count: a child is active in the hierarchy
    // exactly when it is active itself, so no walk up for each one.
    template <class T>
    void CollectBelow(std::vector<T*>& out, bool includeInactive) const {
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : children_)
            if (includeInactive || (ch->activeSelf_ && !ch->destroyed_)) ch->CollectBelow<T>(out, includeInactive);
    }
    void Attach(std::shared_ptr<Component> c);
    // Child list upkeep; keeps each child's cached sibling index.
    void InsertChild(std::shared_ptr<GameObject> child, std::size_t at);
    std::shared_ptr<GameObject> RemoveChild(GameObject& child);
    // Inside a tree whose destruction is under way (or done).
    bool Doomed() const { return dying_ || destroyed_; }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool detached_ = false;
    bool dontDestroy_ = false;
    GameObject* parent_ = nullptr;
    std::size_t sib_ = 0;  // index among the parent's children, or among the roots
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Transform transform_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_ ? owner_->GetComponentInParent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::AddComponent() {
    if (!owner_) throw GameError("component has no object");
    return owner_->AddComponent<T>();
}

// Layer names of the game.
int LayerNameToLayer(const std::string& name);
std::string LayerToName(int layer);

}  // namespace engine
