/*
 * Keeps a tree of owned nodes consistent while hooks may change it: hierarchy edits, activation,
 * cached world transforms, component lists and phased destruction. Tree edits move the owning
 * pointer first, then mark transforms stale, update the scene and active flags, and run hooks
 * last. Transform writes store local values and set stale bits down the subtree; reads climb to
 * the nearest current ancestor and recompute on the way back. Two running counters stamp transform
 * and component changes, so readers can detect a change by comparing numbers. Destruction gathers
 * whole trees, runs the hooks in batches and then frees the nodes.
 */
#include "platform/core/node.h"

#include <algorithm>
#include <cmath>

#include "platform/core/app.h"
#include "platform/core/behaviour.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

namespace platform {

namespace {
// Shared by the nodes of the process, so a new stamp differs from those handed to other nodes too.
// It is incremented before use, so the first node gets 1 and 0 is not handed out at the start.
uint64_t g_transformVersion = 0;

// A zero axis counts as 1 so inverses stay finite (a show tween starts at scale 0).
float SafeAxis(float v) { return v == 0.0f ? 1.0f : v; }

// a * b for transforms whose bottom row is (0, 0, 0, 1), as every node's is: about half the
// work of a full product, on the path of every cached world value.
Matrix4x4 AffineProduct(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        // The fourth element of b's column is not read: it is taken as 0 for the first three
        // columns and 1 for the last. The result starts zeroed, so its bottom row needs just m[15]
        // set.
        const float b0 = b.m[c * 4], b1 = b.m[c * 4 + 1], b2 = b.m[c * 4 + 2];
        for (int row = 0; row < 3; ++row) r.m[c * 4 + row] = a.m[row] * b0 + a.m[4 + row] * b1 + a.m[8 + row] * b2;
    }
    // The last column of b has an implied 1, which brings in a's translation. If a scales by 2 and
    // moves x by 5, and b moves x by 3, the loop gives 6 and this makes it 11.
    r.m[12] += a.m[12];
    r.m[13] += a.m[13];
    r.m[14] += a.m[14];
    r.m[15] = 1.0f;
    return r;
}
}  // namespace

Node::Node(std::string name) : Object(std::move(name)) { transformVersion_ = ++g_transformVersion; }

Node::~Node() {
    // Children and components go first so their handles read null before ours.
    children_.clear();
    components_.clear();
}

Node* Node::Create(std::string name, Node* parent) { return Create(std::move(name), "Untagged", parent); }

Node* Node::Create(std::string name, std::string tag, Node* parent) {
    auto node = std::make_unique<Node>(std::move(name));
    node->tag_ = std::move(tag);
    if (parent) return parent->AddChild(std::move(node));
    App* app = App::Current();
    // The local unique_ptr still owns the node here, so returning null also frees it.
    if (!app) {
        Log::Error("Node::Create(", node->name(), "): no running App");
        return nullptr;
    }
    return app->scenes().activeScene()->AddRoot(std::move(node));
}

void Node::SetLayer(int layer) {
    // Clamping comes before the comparison, so a request for 40 on a node at layer 31 counts as no
    // change and watchers hear nothing.
    layer = std::clamp(layer, 0, 31);
    if (layer == layer_) return;
    layer_ = layer;
    for (Watcher* w : watchers_) w->OnLayerChanged(*this);
}

void Node::AddWatcher(Watcher* watcher) {
    // Null and repeated registrations are ignored, so a watcher is called once per event. The list
    // does not own its entries: a watcher has to be removed before it dies.
    if (watcher && std::find(watchers_.begin(), watchers_.end(), watcher) == watchers_.end())
        watchers_.push_back(watcher);
}

void Node::RemoveWatcher(Watcher* watcher) { std::erase(watchers_, watcher); }

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A node without a parent counts as having an active one, so its own flag decides.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, true);
}

namespace {
// The snapshots of the walks that run hooks share one stack: a walk appends its entries and
// drops them when it is done, so activating a big tree allocates nothing per node. A walk
// started from a hook appends above the entries of the walks under way and drops only its own.
struct WalkStack {
    std::vector<Ref<Component>> components;
    std::vector<Ref<Node>> nodes;
};
WalkStack& Walks() {
    // Never destroyed: objects torn down at exit may still run walks.
    thread_local auto* stack = new WalkStack();
    return *stack;
}

class WalkSnapshot {
public:
    WalkSnapshot(const std::vector<std::unique_ptr<Component>>& components,
                 const std::vector<std::unique_ptr<Node>>& children)
        : stack_(Walks()), componentsBegin_(stack_.components.size()), nodesBegin_(stack_.nodes.size()) {
        for (auto& c : components) stack_.components.emplace_back(c.get());
        for (auto& ch : children) stack_.nodes.emplace_back(ch.get());
        componentsEnd_ = stack_.components.size();
        nodesEnd_ = stack_.nodes.size();
    }
    ~WalkSnapshot() {
        // Snapshots are scoped locals and end in reverse order of creation. If an outer walk holds
        // entries 0 to 2 and a nested one holds 3 and 4, the nested one cuts the stack back to 3
        // and leaves the outer entries in place.
        stack_.components.resize(componentsBegin_);
        stack_.nodes.resize(nodesBegin_);
    }
    WalkSnapshot(const WalkSnapshot&) = delete;
    WalkSnapshot& operator=(const WalkSnapshot&) = delete;

    size_t componentCount() const { return componentsEnd_ - componentsBegin_; }
    size_t childCount() const { return nodesEnd_ - nodesBegin_; }
    // By index each time: a nested walk may regrow the stack.
    Component* component(size_t i) const { return stack_.components[componentsBegin_ + i].Get(); }
    Node* child(size_t i) const { return stack_.nodes[nodesBegin_ + i].Get(); }

private:
    WalkStack& stack_;
    size_t componentsBegin_, nodesBegin_;
    size_t componentsEnd_ = 0, nodesEnd_ = 0;
};
}  // namespace

std::vector<Ref<Node>> Node::children() const {
    std::vector<Ref<Node>> out;
    out.reserve(children_.size());
    for (auto& ch : children_) out.emplace_back(ch.get());
    return out;
}

void Node::UpdateActiveInHierarchy(bool parentActive, bool notify) {
    const bool now = parentActive && activeSelf_;
    // The flags below derive from this one, so an unchanged value means the subtree is right
    // already. A node switched off by its own flag stops the walk here when its parent is toggled.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Outside a scene the flags change silently even when notify is set.
    if (!notify || !IsLive()) {
        // No hook runs, so nothing can change the lists under this walk.
        for (auto& ch : children_) ch->UpdateActiveInHierarchy(now, false);
        return;
    }
    const WalkSnapshot walk(components_, children_);
    // A node due for destruction skips its own component hooks here, but the walk still passes the
    // new state to its children.
    if (!IsDestroyRequested()) {
        for (size_t i = 0; i < walk.componentCount(); ++i) {
            Component* c = walk.component(i);
            if (!c || c->node_ != this) continue;
            // A hook flipped this node back; the walk of that change has handled the rest.
            if (activeInHierarchy_ != now) break;
            if (now) {
                c->RunAwakeAndEnable();
            } else {
                c->RunDisable();
                c->OnNodeDeactivated();
            }
        }
    }
    // Children take the state this node has now, which a hook may have changed again.
    for (size_t i = 0; i < walk.childCount(); ++i) {
        Node* ch = walk.child(i);
        if (ch && ch->parent_ == this) ch->UpdateActiveInHierarchy(activeInHierarchy_, true);
    }
}

void Node::ActivateTree() {
    // Changes no flags: callers set them first, and this walk reads them to decide where Awake and
    // OnEnable run. An inactive child returns here and keeps its subtree quiet.
    if (!IsLive() || !activeInHierarchy_) return;
    const WalkSnapshot walk(components_, children_);
    for (size_t i = 0; i < walk.componentCount(); ++i) {
        Component* c = walk.component(i);
        if (!c || c->node_ != this) continue;
        if (!activeInHierarchy_) return;  // a hook hid this node: that walk handled its children
        c->RunAwakeAndEnable();
    }
    for (size_t i = 0; i < walk.childCount(); ++i) {
        Node* ch = walk.child(i);
        if (ch && ch->parent_ == this) ch->ActivateTree();
    }
}

void Node::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& ch : children_) ch->SetSceneRecursive(scene);
}

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

Node* Node::root() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return const_cast<Node*>(n);
}

std::vector<std::unique_ptr<Node>>& Node::SiblingList() const {
    static std::vector<std::unique_ptr<Node>> none;
    if (parent_) return parent_->children_;
    if (scene_) return scene_->roots_;
    // A detached node has no siblings and gets this shared empty list. Clearing it on each such
    // call keeps anything put there by an earlier caller from showing up as siblings.
    none.clear();
    return none;
}

int Node::GetSiblingIndex() const {
    auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    // Must precede the clamp below, whose upper bound would be -1 for an empty list.
    if (list.empty()) return;
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The target index refers to the finished order. Moving A from 0 to 2 in A, B, C, D first
    // leaves B, C, D, and inserting at 2 gives B, C, A, D.
    list.insert(list.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
    auto& list = SiblingList();
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

std::unique_ptr<Node> Node::Detach() {
    std::vector<std::unique_ptr<Node>>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (scene_)
        list = &scene_->roots_;
    if (!list) return nullptr;
    // From the back: a teardown frees the last children first, so the node is then the last one.
    for (auto it = list->end(); it != list->begin();) {
        --it;
        if (it->get() == this) {
            // Ownership moves out before the erase, which then destroys an empty pointer and not
            // this node.
            auto self = std::move(*it);
            list->erase(it);
            parent_ = nullptr;
            // The cached world values include the former parent's transform and no longer hold.
            MarkSubtreeStale();
            return self;
        }
    }
    return nullptr;
}

Node* Node::AddChild(std::unique_ptr<Node> child, int siblingIndex) {
    Node* raw = child.get();
    raw->parent_ = this;
    // An index equal to the child count is valid and appends. Larger or negative ones append too:
    // 7 among 3 children ends up at position 3.
    if (siblingIndex < 0 || siblingIndex > childCount())
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + siblingIndex, std::move(child));
    raw->MarkSubtreeStale();
    raw->SetSceneRecursive(scene_);
    // Flags are set without hooks and ActivateTree then runs them. A notifying update would not
    // do: a new node starts out active, so under an active parent its flag does not change, the
    // update would return at once and its components would not wake.
    raw->UpdateActiveInHierarchy(activeInHierarchy_, false);
    if (raw->IsLive()) raw->ActivateTree();
    return raw;
}

void Node::SetParent(Node* newParent, bool keepWorld) {
    if (!parent_ && !scene_) {
        // A detached root belongs to whoever made it.
        Log::Error("SetParent on ", ToString(), ": it is detached (no parent, no scene); use AddChild");
        return;
    }
    // Placing a node in its own subtree would make a cycle and cut it off from the scene, so the
    // request is dropped without a change.
    if (newParent == parent_) return;
    // A node cannot move below itself.
    for (Node* p = newParent; p; p = p->parent_)
        if (p == this) return;

    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    // World values must be read before Detach, which clears the parent they depend on.
    if (keepWorld) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    const bool wasActive = activeInHierarchy_;
    Scene* oldScene = scene_;
    Scene* targetScene = newParent ? newParent->scene_ : scene_;

    if (!newParent && !targetScene) {
        Log::Error("SetParent(null) on ", ToString(), ": it belongs to no scene, so it cannot become a root");
        return;
    }
    std::unique_ptr<Node> self = Detach();
    if (!self) return;
    if (newParent) {
        // Attaches by hand and not through AddChild, which would run the activation walk even for
        // a move that leaves the active state as it was.
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        targetScene->roots_.push_back(std::move(self));
    }
    // Detach leaves scene_ alone, so a move within one scene needs no rewrite of the subtree.
    if (targetScene != oldScene) SetSceneRecursive(targetScene);

    if (keepWorld) {
        if (parent_) {
            // Solves for the local values that give the old world values under the new parent.
            // With an unrotated parent at x = 10 and scale 2, a node at world x = 16 and scale 1
            // gets local x = 3 and scale 0.5.
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = (Quaternion::Inverse(parent_->rotation()) * worldRot).Normalized();
            Vector3 ps = parent_->lossyScale();
            localScale_ = Vector3{worldScale.x / SafeAxis(ps.x), worldScale.y / SafeAxis(ps.y),
                                  worldScale.z / SafeAxis(ps.z)};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Does nothing while the mark from Detach stands. If a watcher read this node's world during
    // that call, the value was computed without the new parent and has to go stale again.
    MarkSubtreeStale();

    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // Coming from outside a scene, the components have not been woken yet, so this follows
    // AddChild: quiet flags, then the activation walk. Otherwise hooks run just when the effective
    // active state changes.
    if (oldScene == nullptr && IsLive()) {
        UpdateActiveInHierarchy(parentActive, false);
        ActivateTree();
    } else if ((parentActive && activeSelf_) != wasActive) {
        UpdateActiveInHierarchy(parentActive, true);
    }
}

Node* Node::FindChild(std::string_view name) const {
    for (auto& ch : children_)
        if (ch->name() == name) return ch.get();
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    size_t start = 0;
    // The equal case matters for a trailing slash: after "A/" start is 2, the same as the size, so
    // the last segment is empty and A is returned. An empty path returns this node.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view seg =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!seg.empty()) {
            // There is no backtracking: if two children are named A, just the first is searched
            // for the next segment.
            cur = cur->FindChild(seg);
            if (!cur) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(cur);
}

Node* Node::FindDeep(std::string_view name) const {
    for (auto& ch : children_) {
        if (ch->name() == name) return ch.get();
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child wins over a direct match in the second.
        if (Node* n = ch->FindDeep(name)) return n;
    }
    return nullptr;
}

bool Node::IsChildOf(const Node* ancestor) const {
    if (!ancestor) return false;
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

std::string Node::Path() const {
    std::string p = name();
    for (const Node* n = parent_; n; n = n->parent_) p = n->name() + "/" + p;
    return p;
}

std::string Node::ToString() const { return name() + " (GameObject)"; }

// --- transform ------------------------------------------------------------------------------

void Node::MarkSubtreeStale() {
    if (stale_ == kAllStale) return;
    // The two bits are cleared independently. If just the inverse was read since the last write,
    // the world bit is still set and watchers have been told already.
    const bool wasCurrent = !(stale_ & kWorldStale);
    // Set before the watchers run, so one that reads this node's world from its call gets a fresh
    // value and not the old cache.
    stale_ = kAllStale;
    if (wasCurrent) WorldWentStale();
    for (auto& ch : children_) ch->MarkSubtreeStale();
}

void Node::WorldWentStale() {
    // Several writes with no read in between give one new version, because later marks find the
    // world stale and do not get here.
    transformVersion_ = ++g_transformVersion;
    for (Watcher* w : watchers_) w->OnTransformStale(*this);
}

uint64_t Node::transformVersion() const {
    // Readers compare versions; a node read as current gets a new one when it next goes stale.
    if (stale_ & kWorldStale) RefreshWorld();
    return transformVersion_;
}

void Node::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkSubtreeStale();
}

void Node::SetLocalRotation(const Quaternion& q) {
    // Unit length lets RefreshInverse use the opposite rotation as the inverse, with scale handled
    // separately.
    localRotation_ = q.Normalized();
    MarkSubtreeStale();
}

void Node::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkSubtreeStale();
}

void Node::RefreshWorld() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Recursion climbs to the nearest current ancestor or the root, and the ancestors passed
        // are refreshed too. The lines below read the parent's cached fields directly, so this
        // must come first.
        if (parent_->stale_ & kWorldStale) parent_->RefreshWorld();
        world_ = AffineProduct(parent_->world_, local);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // Multiplied per axis: a parent scale of (2, 1, 1) and a local scale of (3, 1, 1) give (6,
        // 1, 1).
        lossyScale_ = Vector3::Scale(parent_->lossyScale_, localScale_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    // Clears the world bit for the matrix, rotation and scale, which are computed together. The
    // inverse bit stays until that value is asked for.
    stale_ &= static_cast<uint8_t>(~kWorldStale);
}

void Node::RefreshInverse() const {
    // (T R S)^-1 = S^-1 R^T T^-1, with a zero scale axis taken as 1.
    const float ix = 1.0f / SafeAxis(localScale_.x), iy = 1.0f / SafeAxis(localScale_.y),
                iz = 1.0f / SafeAxis(localScale_.z);
    Matrix4x4 inv = Matrix4x4::Rotate(Quaternion::Inverse(localRotation_));
    // Multiplying by S^-1 from the left scales rows, so the x factor goes to row 0 across the
    // three rotation columns.
    for (int col = 0; col < 3; ++col) {
        inv(0, col) *= ix;
        inv(1, col) *= iy;
        inv(2, col) *= iz;
    }
    // The translation is the node's position taken through the inverse rotation and scale, then
    // negated. At x = 10 with scale 2 and no rotation, t.x is 5 and m[12] is -5, so a parent-space
    // point at 16 maps to 8 - 5 = 3.
    const Vector3 t = inv.MultiplyVector(localPosition_);
    inv.m[12] = -t.x;
    inv.m[13] = -t.y;
    inv.m[14] = -t.z;
    if (parent_) {
        if (parent_->stale_ & kInverseStale) parent_->RefreshInverse();
        // Inverting parent * local reverses the order: a world point passes through the parent's
        // inverse first, then this node's. The world matrix is not needed, so the two caches can
        // be refreshed separately.
        worldInverse_ = AffineProduct(inv, parent_->worldInverse_);
    } else {
        worldInverse_ = inv;
    }
    stale_ &= static_cast<uint8_t>(~kInverseStale);
}

const Matrix4x4& Node::localToWorldMatrix() const {
    if (stale_ & kWorldStale) RefreshWorld();
    return world_;
}

const Matrix4x4& Node::worldToLocalMatrix() const {
    if (stale_ & kInverseStale) RefreshInverse();
    return worldInverse_;
}

Vector3 Node::position() const { return localToWorldMatrix().GetPosition(); }

void Node::SetPosition(const Vector3& p) {
    // The stored position is in the parent's space, so the world target goes through the parent's
    // inverse, which is refreshed if stale.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkSubtreeStale();
}

Quaternion Node::rotation() const {
    if (stale_ & kWorldStale) RefreshWorld();
    return worldRotation_;
}

void Node::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's part is removed from the left. With the
    // parent at 90 degrees about z and a target of 120, the local rotation is 30.
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).Normalized() : q.Normalized();
    MarkSubtreeStale();
}

Vector3 Node::lossyScale() const {
    if (stale_ & kWorldStale) RefreshWorld();
    return lossyScale_;
}

Vector3 Node::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }

Vector3 Node::InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }

// Uses rotation alone, so length is kept, while TransformVector applies scale as well. On an
// unrotated node with scale 2, (1, 0, 0) stays as it is here and becomes (2, 0, 0) there.
Vector3 Node::TransformDirection(const Vector3& d) const { return rotation() * d; }

Vector3 Node::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

Vector3 Node::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }

Vector3 Node::InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

// --- components -----------------------------------------------------------------------------

uint64_t Node::componentsEpoch_ = 0;

void Node::Reserve(size_t children, size_t components) {
    // std::vector::reserve counts total capacity, including elements already held, and does not
    // shrink the list.
    children_.reserve(children);
    components_.reserve(components);
}

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer, the list entry and the new version are in place before the hooks run, so a
    // hook can already find its component through the node.
    raw->node_ = this;
    components_.push_back(std::move(component));
    componentsVersion_ = ++componentsEpoch_;
    // On a node that is not live or not active, waking is left to the walk that later activates
    // it.
    if (IsLive() && activeInHierarchy_ && !IsDestroyRequested()) raw->RunAwakeAndEnable();
    return raw;
}

bool Node::RemoveComponent(Component* component) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() == component) {
            // Keeps the component alive until the list and version are updated. It is destroyed on
            // return, when the node no longer lists it.
            auto owned = std::move(*it);
            components_.erase(it);
            componentsVersion_ = ++componentsEpoch_;
            return true;
        }
    }
    return false;
}

void Node::MarkForDestroy() {
    Object::MarkForDestroy();
    for (auto& c : components_) c->MarkForDestroy();
    for (auto& ch : children_) ch->MarkForDestroy();
}

void Node::GatherForDestroy(std::vector<Ref<Node>>& nodes, std::vector<Ref<Component>>& components) {
    // The mark lets DestroyTrees skip a root gathered earlier and lets GatherAddedForDestroy tell
    // new objects from known ones.
    MarkDestroyRunning();
    nodes.emplace_back(this);
    for (auto& c : components_) {
        c->MarkDestroyRunning();
        components.emplace_back(c.get());
    }
    for (auto& ch : children_) ch->GatherForDestroy(nodes, components);
}

void Node::GatherAddedForDestroy(std::vector<Ref<Node>>& nodes, std::vector<Ref<Component>>& components) {
    for (auto& c : components_) {
        if (c->IsDestroyRunning()) continue;
        c->MarkDestroyRunning();
        components.emplace_back(c.get());
    }
    // A new child is gathered with its whole subtree. A child already marked has its own entry in
    // the node list and is checked from there.
    for (auto& ch : children_)
        if (!ch->IsDestroyRunning()) ch->GatherForDestroy(nodes, components);
}

void Node::DestroyTrees(const std::vector<Node*>& roots) {
    std::vector<Ref<Node>> nodes;
    std::vector<Ref<Component>> components;
    // Dead entries are dropped, and a root listed twice or lying inside a tree gathered earlier is
    // not gathered again.
    for (Node* r : roots)
        if (IsAlive(r) && !r->IsDestroyRunning()) r->GatherForDestroy(nodes, components);

    size_t done = 0;
    while (done < components.size()) {
        // Fixes the batch before hooks run. With 3 components gathered and 1 added by a hook, the
        // first pass covers 0 to 2 and the next covers index 3.
        const size_t end = components.size();
        for (size_t i = done; i < end; ++i) {
            if (Component* c = components[i].Get()) {
                c->RunDisable();
                c->OnNodeDeactivated();
            }
        }
        // A separate loop, so the whole batch is disabled before OnDestroy runs on part of it.
        // References are resolved again because a hook may have freed a component.
        for (size_t i = done; i < end; ++i)
            if (Component* c = components[i].Get()) c->RunDestroy();
        done = end;
        // What the hooks added below the dying nodes goes with them, hooks included.
        for (size_t i = 0; i < nodes.size(); ++i)
            if (Node* n = nodes[i].Get()) n->GatherAddedForDestroy(nodes, components);
    }

    // Last gathered first, so nodes are mostly freed below their parents. A node a hook moved
    // elsewhere is freed where it is now.
    for (size_t i = nodes.size(); i-- > 0;) {
        Node* n = nodes[i].Get();
        // The node is already gone, for example freed together with a parent handled earlier in
        // this loop.
        if (!n) continue;
        // The result goes out of scope at the end of the iteration, which frees the node and
        // whatever is still below it.
        std::unique_ptr<Node> owned = n->Detach();
        if (!owned) {
            // A detached root: its owner (a template cache or the caller) holds it; just expire it.
            n->children_.clear();
            n->components_.clear();
            n->componentsVersion_ = ++componentsEpoch_;
            n->Expire();
        }
    }
}

void Node::DoDestroyImmediate() {
    if (!handle()->object) return;
    // A single immediate destroy takes the same phased path as a batch, so the hook order is the
    // same.
    DestroyTrees({this});
}

}  // namespace platform
