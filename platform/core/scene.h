#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/node.h"

namespace platform {

// A loaded scene: an ordered list of root nodes.
class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene();

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    void SetLoaded(bool loaded) { loaded_ = loaded; }

    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<Node*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }

    // Takes a detached node as a new root (at the end or at index); runs its hooks when active.
    Node* AddRoot(std::unique_ptr<Node> node, int index = -1, bool activate = true);
    // Destroys every root now: OnDisable on all, then OnDestroy on all, then the nodes go.
    void DestroyAll();

private:
    static constexpr int kMaxDestroyRounds = 8;
    friend class Node;
    std::string name_;
    std::string path_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace platform
