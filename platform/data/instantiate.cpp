#include "platform/data/instantiate.h"

#include <vector>

#include "platform/core/app.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/template.h"

namespace platform {

namespace {

struct Pair {
    const Component* source;
    Component* clone;
};

// Builds the clone's nodes and components without recursion, so a deep tree built in code
// clones as safely as a shallow one.
std::unique_ptr<Node> CloneStructure(const Node* source, Fields::Remap& remap, std::vector<Pair>& pairs) {
    auto copyNode = [&](const Node* src) {
        auto node = std::make_unique<Node>(src->name());
        node->SetTag(src->tag());
        node->SetLayer(src->layer());
        node->SetLocalPosition(src->localPosition());
        node->SetLocalRotation(src->localRotation());
        node->SetLocalScale(src->localScale());
        node->SetActive(src->activeSelf());
        remap[src->GetInstanceID()] = node.get();
        for (auto& c : src->components()) {
            auto copy = ComponentRegistry::Create(c->TypeName());
            if (!copy) {
                Log::Warning("Instantiate: component ", c->TypeName(), " on ", src->Path(),
                             " is not registered and was not cloned");
                continue;
            }
            copy->SetEnabled(c->enabled());
            Component* raw = node->AddComponent(std::move(copy));
            remap[c->GetInstanceID()] = raw;
            pairs.push_back(Pair{c.get(), raw});
        }
        return node;
    };
    auto root = copyNode(source);
    // Depth first, children in order: nodes and components come out in the source's order.
    std::vector<std::pair<const Node*, Node*>> stack;
    auto pushChildren = [&](const Node* src, Node* dst) {
        const auto& children = src->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.emplace_back(it->Get(), dst);
    };
    pushChildren(source, root.get());
    while (!stack.empty()) {
        auto [src, parent] = stack.back();
        stack.pop_back();
        Node* dst = parent->AddChild(copyNode(src));
        pushChildren(src, dst);
    }
    return root;
}

}  // namespace

std::unique_ptr<Node> CloneTree(const Node* source) {
    if (!source) return nullptr;
    Fields::Remap remap;
    std::vector<Pair> pairs;
    auto root = CloneStructure(source, remap, pairs);
    // Fields are copied once the whole tree exists, so refs inside it can be remapped.
    for (auto& p : pairs) {
        Fields::CopyTable table;
        Fields from = Fields::CopyFrom(table);
        const_cast<Component*>(p.source)->Describe(from);
        Fields to = Fields::CopyTo(table, remap);
        p.clone->Describe(to);
    }
    return root;
}

Node* Instantiate(const Node* source, Node* parent, int siblingIndex) {
    if (!source) return nullptr;
    auto clone = CloneTree(source);
    clone->SetName(source->name() + "(Clone)");
    if (parent) return parent->AddChild(std::move(clone), siblingIndex);
    App* app = App::Current();
    Scene* scene = app ? app->scenes().activeScene() : nullptr;
    if (!scene) {
        Log::Error("Instantiate: no active scene for ", source->name());
        return nullptr;
    }
    return scene->AddRoot(std::move(clone), siblingIndex);
}

Node* Instantiate(const Template& source, Node* parent, int siblingIndex) {
    return Instantiate(source.root(), parent, siblingIndex);
}

}  // namespace platform
