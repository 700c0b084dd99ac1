#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/cached_cast.h"
#include "platform/core/matrix4x4.h"
#include "platform/core/object.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"

namespace platform {

class Component;
class Scene;

// A scene object and its transform in one. Nodes own their children and components.
// World values (matrix, rotation, lossy scale, inverse) are cached and derived lazily, but always
// read current: a write marks the subtree stale, stopping below nodes that are stale already.
//
// Hooks may re-parent, destroy or add objects while the engine walks a tree, so every walk that
// runs hooks goes over a snapshot of Refs and skips entries that expired or moved away; a node or
// component added during a walk is handled by the next one.
class Node : public Object {
public:
    explicit Node(std::string name = "GameObject");
    ~Node() override;

    // A new empty node in the active scene (or under `parent`), hooks run as for any live node.
    static Node* Create(std::string name, Node* parent = nullptr);
    static Node* Create(std::string name, std::string tag, Node* parent);

    std::string_view TypeName() const override { return "GameObject"; }

    // --- identity -----------------------------------------------------------------------
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    Scene* scene() const { return scene_; }
    // Part of a loaded scene (hooks run); prototypes of templates are not.
    bool IsLive() const { return scene_ != nullptr; }

    // --- hierarchy ----------------------------------------------------------------------
    Node* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* GetChild(int index) const;
    // A snapshot of the children at the time of the call: walking it while re-parenting or
    // destroying them is safe (an entry reads null once its node is gone).
    std::vector<Ref<Node>> children() const;
    Node* root() const;
    int GetSiblingIndex() const;
    // Clamped into [0, count - 1].
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // keepWorld true keeps world position, rotation and scale; false keeps the local values.
    // A null parent makes the node a root of its scene. A node outside every scene and parent
    // (made by hand or just detached) is refused with an error: AddChild takes those.
    void SetParent(Node* parent, bool keepWorld = true);
    // Inserts a detached node (no parent, no scene) as a child, optionally at a sibling index.
    Node* AddChild(std::unique_ptr<Node> child, int siblingIndex = -1);
    // Takes this node out of its parent or scene, without any hook. The caller owns the result.
    std::unique_ptr<Node> Detach();

    // "A/B/C": each segment an exact name, first match in child order; empty segments add no level.
    Node* Find(std::string_view path) const;
    Node* FindChild(std::string_view name) const;
    // First descendant (not self) with this exact name, depth first.
    Node* FindDeep(std::string_view name) const;
    // True for the node itself and for every node below `ancestor`.
    bool IsChildOf(const Node* ancestor) const;
    // "Root/Child/Leaf" from the scene root: used in log lines.
    std::string Path() const;
    // The text form of a node in log lines.
    std::string ToString() const;

    // --- transform ----------------------------------------------------------------------
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    // The 2D shorthand: rotation about z only, in degrees.
    float localRotationZ() const { return localEulerAngles().z; }
    void SetLocalRotationZ(float degrees) { SetLocalRotation(Quaternion::Euler(0, 0, degrees)); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    // World scale with signs kept, ignoring skew.
    Vector3 lossyScale() const;

    const Matrix4x4& localToWorldMatrix() const;
    // A zero scale axis counts as 1 here, so inverse transforms never produce NaN.
    const Matrix4x4& worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;
    Vector3 right() const { return TransformDirection(Vector3{1, 0, 0}); }
    Vector3 up() const { return TransformDirection(Vector3{0, 1, 0}); }
    Vector3 forward() const { return TransformDirection(Vector3{0, 0, 1}); }
    // Changes whenever this node's world transform may have changed.
    uint64_t transformVersion() const;

    // Engine hook for parts that keep world-space copies of a node's geometry (colliders). A
    // watcher hears when this node's world transform goes from current to stale (a write to the
    // node or an ancestor; a node already stale says nothing until its world is read again) and
    // when its layer changes. Watchers must not add or remove watchers from inside the calls.
    class Watcher {
    public:
        virtual void OnTransformStale(Node& node) = 0;
        virtual void OnLayerChanged(Node& node) = 0;

    protected:
        ~Watcher() = default;
    };
    void AddWatcher(Watcher* watcher);
    void RemoveWatcher(Watcher* watcher);

    // --- components ---------------------------------------------------------------------
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AddComponent(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    // Room for what a builder is about to add, so the lists grow once.
    void Reserve(size_t children, size_t components);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Bumped whenever a component is added to or removed from this node.
    uint64_t componentsVersion() const { return componentsVersion_; }
    // Bumped whenever any node's component list changes.
    static uint64_t componentsEpoch() { return componentsEpoch_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first pre-order, a node's components before its children. Without includeInactive,
    // nodes inactive in hierarchy are skipped (disabled components are still found).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // The nearest match on the parent chain, starting at this node when includeSelf.
    template <class T>
    T* GetComponentInParent(bool includeSelf = true) const {
        const Node* n = includeSelf ? this : parent_;
        for (; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeSelf = true) const {
        std::vector<T*> out;
        for (const Node* n = includeSelf ? this : parent_; n; n = n->parent_)
            for (auto* t : n->GetComponents<T>()) out.push_back(t);
        return out;
    }

protected:
    void DoDestroyImmediate() override;
    void MarkForDestroy() override;

private:
    friend class Scene;
    friend class SceneManager;
    friend class Component;

    // Runs Awake/OnEnable for a subtree that just became live and active.
    void ActivateTree();
    void SetSceneRecursive(Scene* scene);
    // Takes the component out without any hook; the engine has run them already.
    bool RemoveComponent(Component* component);
    // Destroys whole trees at once in phases: mark all, OnDisable on all, OnDestroy on all while
    // every object still exists, then free. What the hooks add to the trees goes with them.
    static void DestroyTrees(const std::vector<Node*>& roots);
    void GatherForDestroy(std::vector<Ref<Node>>& nodes, std::vector<Ref<Component>>& components);
    void GatherAddedForDestroy(std::vector<Ref<Node>>& nodes, std::vector<Ref<Component>>& components);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    // Marks this node and its subtree stale, stopping where a node is fully stale already
    // (everything below it is then stale too).
    void MarkSubtreeStale();
    // The one place where a node's world transform goes from current to stale.
    void WorldWentStale();
    void RefreshWorld() const;
    void RefreshInverse() const;
    void UpdateActiveInHierarchy(bool parentActive, bool notify);
    std::vector<std::unique_ptr<Node>>& SiblingList() const;

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Scene* scene_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1, 1, 1};
    // Cached world values. A stale bit is cleared only by computing that value, which needs the
    // parent's value first, so a stale bit on a node is set on its whole subtree too.
    enum : uint8_t { kWorldStale = 1, kInverseStale = 2, kAllStale = kWorldStale | kInverseStale };
    mutable uint8_t stale_ = kAllStale;
    mutable Matrix4x4 world_ = Matrix4x4::identity();
    mutable Matrix4x4 worldInverse_ = Matrix4x4::identity();
    mutable Quaternion worldRotation_ = Quaternion::identity();
    mutable Vector3 lossyScale_{1, 1, 1};
    uint64_t transformVersion_ = 0;
    uint64_t componentsVersion_ = 0;
    static uint64_t componentsEpoch_;
    std::vector<Watcher*> watchers_;
};

}  // namespace platform
