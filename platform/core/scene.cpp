#include "platform/core/scene.h"

#include "platform/core/component.h"

namespace platform {

Scene::Scene(std::string name, std::string path, int buildIndex)
    : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Hooks were run by DestroyAll when the scene was unloaded; here nodes just go.
    roots_.clear();
}

std::vector<Node*> Scene::GetRootGameObjects() const {
    std::vector<Node*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

Node* Scene::AddRoot(std::unique_ptr<Node> node, int index, bool activate) {
    Node* raw = node.get();
    raw->parent_ = nullptr;
    if (index < 0 || index > rootCount())
        roots_.push_back(std::move(node));
    else
        roots_.insert(roots_.begin() + index, std::move(node));
    raw->MarkDirty();
    raw->SetSceneRecursive(this);
    raw->UpdateActiveInHierarchy(true, false);
    if (activate) raw->ActivateTree();
    return raw;
}

void Scene::DestroyAll() {
    while (!roots_.empty()) {
        Node* last = roots_.back().get();
        Object::DestroyImmediate(last);
        if (!roots_.empty() && roots_.back().get() == last) roots_.pop_back();
    }
}

}  // namespace platform
