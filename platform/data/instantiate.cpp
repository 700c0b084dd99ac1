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
        node->Reserve(static_cast<size_t>(src->childCount()), src->components().size());
        node->SetTag(src->tag());
        node->SetLayer(src->layer());
        node->SetLocalPosition(src->localPosition());
        node->SetLocalRotation(src->localRotation());
        node->SetLocalScale(src->localScale());
        node->SetActive(src->activeSelf());
        remap.Add(src->GetInstanceID(), node.get());
        for (auto& c : src->components()) {
            auto copy = ComponentRegistry::CreateLike(*c);
            if (!copy) {
                Log::Warning("Instantiate: component ", c->TypeName(), " on ", src->Path(),
                             " is not registered and was not cloned");
                continue;
            }
            copy->SetEnabled(c->enabled());
            Component* raw = node->AddComponent(std::move(copy));
            remap.Add(c->GetInstanceID(), raw);
            pairs.push_back(Pair{c.get(), raw});
        }
        return node;
    };
    auto root = copyNode(source);
    // Depth first, children in order: nodes and components come out in the source's order.
    // Nothing runs hooks here (the clone is not live yet), so the source's lists are read as they are.
    std::vector<std::pair<const Node*, Node*>> stack;
    auto pushChildren = [&](const Node* src, Node* dst) {
        for (int i = src->childCount(); i-- > 0;) stack.emplace_back(src->GetChild(i), dst);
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

// Nodes and components of a tree, for sizing the clone's tables up front.
size_t CountObjects(const Node* source, size_t& components) {
    size_t nodes = 0;
    std::vector<const Node*> stack{source};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        ++nodes;
        components += n->components().size();
        for (int i = 0; i < n->childCount(); ++i) stack.push_back(n->GetChild(i));
    }
    return nodes;
}

}  // namespace

std::unique_ptr<Node> CloneTree(const Node* source) {
    if (!source) return nullptr;
    size_t components = 0;
    const size_t nodes = CountObjects(source, components);
    Fields::Remap remap;
    remap.reserve(nodes + components);
    std::vector<Pair> pairs;
    pairs.reserve(components);
    auto root = CloneStructure(source, remap, pairs);
    remap.Seal();
    // Fields are copied once the whole tree exists, so refs inside it can be remapped. One table
    // serves every component, so its arena is set up once per tree.
    Fields::CopyTable table;
    for (auto& p : pairs) {
        table.Clear();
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
