#include "platform/core/scene.h"

#include "platform/core/component.h"
#include "platform/core/log.h"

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
    raw->MarkSubtreeStale();
    raw->SetSceneRecursive(this);
    raw->UpdateActiveInHierarchy(true, false);
    if (activate) raw->ActivateTree();
    return raw;
}

void Scene::DestroyAll() {
    // Every root in one destroy, so an OnDestroy still finds the other roots alive. Roots that
    // hooks add meanwhile go in a further round; a scene that keeps refilling itself is cut off.
    for (int round = 0; !roots_.empty(); ++round) {
        if (round == kMaxDestroyRounds) {
            Log::Error("scene '", name_, "': destroy hooks kept adding root objects; ", roots_.size(),
                       " left without their hooks");
            roots_.clear();
            return;
        }
        Node::DestroyTrees(GetRootGameObjects());
    }
}

}  // namespace platform
