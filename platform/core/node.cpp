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
uint64_t g_transformVersion = 0;

// A zero axis counts as 1 so inverses stay finite (a show tween starts at scale 0).
float SafeAxis(float v) { return v == 0.0f ? 1.0f : v; }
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
    if (!app) {
        Log::Error("Node::Create(", node->name(), "): no running App");
        return nullptr;
    }
    return app->scenes().activeScene()->AddRoot(std::move(node));
}

void Node::SetLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    if (layer == layer_) return;
    layer_ = layer;
    for (Watcher* w : watchers_) w->OnLayerChanged(*this);
}

void Node::AddWatcher(Watcher* watcher) {
    if (watcher && std::find(watchers_.begin(), watchers_.end(), watcher) == watchers_.end())
        watchers_.push_back(watcher);
}

void Node::RemoveWatcher(Watcher* watcher) { std::erase(watchers_, watcher); }

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, true);
}

void Node::UpdateActiveInHierarchy(bool parentActive, bool notify) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    const bool live = notify && IsLive() && !IsDestroyRequested();
    if (live && !now) {
        for (auto& c : components_) {
            c->RunDisable();
            c->OnNodeDeactivated();
        }
    }
    if (live && now) {
        for (size_t i = 0; i < components_.size(); ++i)
            if (components_[i]) components_[i]->RunAwakeAndEnable();
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now, notify);
}

void Node::ActivateTree() {
    if (!IsLive() || !activeInHierarchy_) return;
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]) components_[i]->RunAwakeAndEnable();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ActivateTree();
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
    if (list.empty()) return;
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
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
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->get() == this) {
            auto self = std::move(*it);
            list->erase(it);
            parent_ = nullptr;
            return self;
        }
    }
    return nullptr;
}

Node* Node::AddChild(std::unique_ptr<Node> child, int siblingIndex) {
    Node* raw = child.get();
    raw->parent_ = this;
    if (siblingIndex < 0 || siblingIndex > childCount())
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + siblingIndex, std::move(child));
    raw->MarkDirty();
    raw->SetSceneRecursive(scene_);
    raw->UpdateActiveInHierarchy(activeInHierarchy_, false);
    if (raw->IsLive()) raw->ActivateTree();
    return raw;
}

void Node::SetParent(Node* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // A node cannot move below itself.
    for (Node* p = newParent; p; p = p->parent_)
        if (p == this) return;

    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    if (keepWorld) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    const bool wasActive = activeInHierarchy_;
    Scene* oldScene = scene_;
    Scene* targetScene = newParent ? newParent->scene_ : scene_;

    // A prototype node has no scene to become a root of.
    if (!newParent && !targetScene) return;
    std::unique_ptr<Node> self = Detach();
    if (!self) return;  // a detached root belongs to whoever made it; AddChild takes those
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        targetScene->roots_.push_back(std::move(self));
    }
    if (targetScene != oldScene) SetSceneRecursive(targetScene);

    if (keepWorld) {
        if (parent_) {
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
    MarkDirty();

    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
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
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view seg =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!seg.empty()) {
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

void Node::MarkDirty() {
    transformVersion_ = ++g_transformVersion;
    // Descendants of a dirty node are dirty already; only their versions need the bump.
    if (!worldDirty_) BecomeStale();
    for (auto& ch : children_) ch->MarkDirty();
}

void Node::BecomeStale() {
    worldDirty_ = true;
    for (Watcher* w : watchers_) w->OnTransformStale(*this);
}

void Node::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Node::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.Normalized();
    MarkDirty();
}

void Node::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4x4& Node::localToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Matrix4x4 Node::worldToLocalMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(
        localPosition_, localRotation_,
        Vector3{SafeAxis(localScale_.x), SafeAxis(localScale_.y), SafeAxis(localScale_.z)});
    Matrix4x4 inv = local.Inverse();
    return parent_ ? inv * parent_->worldToLocalMatrix() : inv;
}

Vector3 Node::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return m.MultiplyPoint3x4(Vector3{0, 0, 0});
}

void Node::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

Quaternion Node::rotation() const {
    Quaternion q = localRotation_;
    for (const Node* n = parent_; n; n = n->parent_) q = n->localRotation_ * q;
    return q;
}

void Node::SetRotation(const Quaternion& q) {
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).Normalized() : q.Normalized();
    MarkDirty();
}

Vector3 Node::lossyScale() const {
    Vector3 s = localScale_;
    for (const Node* n = parent_; n; n = n->parent_)
        s = Vector3{s.x * n->localScale_.x, s.y * n->localScale_.y, s.z * n->localScale_.z};
    return s;
}

Vector3 Node::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }

Vector3 Node::InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }

Vector3 Node::TransformDirection(const Vector3& d) const { return rotation() * d; }

Vector3 Node::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

Vector3 Node::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }

Vector3 Node::InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

// --- components -----------------------------------------------------------------------------

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->node_ = this;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    if (IsLive() && activeInHierarchy_ && !IsDestroyRequested()) raw->RunAwakeAndEnable();
    return raw;
}

bool Node::RemoveComponent(Component* component) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() == component) {
            auto owned = std::move(*it);
            components_.erase(it);
            ++componentsVersion_;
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

void Node::RunDisableHooks() {
    if (!IsLive() || !activeInHierarchy_) return;
    for (auto& c : components_) {
        c->RunDisable();
        c->OnNodeDeactivated();
    }
    for (auto& ch : children_) ch->RunDisableHooks();
}

void Node::RunDestroyHooks() {
    for (auto& c : components_) c->RunDestroy();
    for (auto& ch : children_) ch->RunDestroyHooks();
}

void Node::DoDestroyImmediate() {
    if (!handle()->object) return;
    RunDisableHooks();
    RunDestroyHooks();
    std::unique_ptr<Node> self = Detach();
    if (!self) {
        // A detached root: its owner (a template cache or the caller) holds it; just expire it.
        children_.clear();
        components_.clear();
        ++componentsVersion_;
        Object::DoDestroyImmediate();
    }
    // `self` deletes the node here.
}

}  // namespace platform
