#pragma once
#include <memory>

#include "platform/core/node.h"
#include "platform/resources/resources.h"

namespace platform {

// A loaded template ("Templates/Objects/..."): a prototype node tree outside every scene, with no
// hooks run. Its components can be queried and measured without instantiating it.
class Template : public Asset {
public:
    explicit Template(std::unique_ptr<Node> root) : root_(std::move(root)) {
        if (root_) SetName(root_->name());
    }
    std::string_view TypeName() const override { return "Template"; }
    Node* root() const { return root_.get(); }

private:
    std::unique_ptr<Node> root_;
};

}  // namespace platform
