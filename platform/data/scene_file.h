#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/json_fwd.h"
#include "platform/core/node.h"
#include "platform/core/json_view.h"

namespace platform {

// Reads the scene and template files of resources/ into detached node trees: node fields,
// components by registered type with their authored fields, children, and refs resolved inside
// the file before any hook runs.
class SceneFile {
public:
    // A scene: {"name": ..., "children": [node, ...]}.
    static bool LoadScene(const std::string& resourcePath, std::vector<std::unique_ptr<Node>>& roots);
    // A template: one node object.
    static std::unique_ptr<Node> LoadTemplate(const std::string& resourcePath);

    // The same from JSON already in memory (`file` names it in log lines).
    static std::vector<std::unique_ptr<Node>> BuildRoots(JsonView scene, const std::string& file);
    static std::unique_ptr<Node> BuildTree(JsonView node, const std::string& file);
};

}  // namespace platform
