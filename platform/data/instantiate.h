#pragma once
#include <memory>

#include "platform/core/node.h"

namespace platform {

class Template;

// A deep clone of a live node or template prototype, with components and authored fields. Refs
// and callback targets inside the cloned subtree point at the clones; refs outside stay. The clone
// keeps the source's local pose under its new parent (the active scene's roots when none) and is
// named source name + "(Clone)". Awake/OnEnable run for it when it lands live and active.
Node* Instantiate(const Node* source, Node* parent = nullptr, int siblingIndex = -1);
Node* Instantiate(const Template& source, Node* parent = nullptr, int siblingIndex = -1);

// The clone alone, detached and without hooks (the name is kept as is).
std::unique_ptr<Node> CloneTree(const Node* source);

}  // namespace platform
