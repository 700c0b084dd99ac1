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

std::unique_ptr<Node> CloneStructure(const Node* src, Fields::CloneTables& tables, std::vector<Pair>& pairs) {
    auto node = std::make_unique<Node>(src->name());
    node->SetTag(src->tag());
    node->SetLayer(src->layer());
    node->SetLocalPosition(src->localPosition());
    node->SetLocalRotation(src->localRotation());
    node->SetLocalScale(src->localScale());
    node->SetActive(src->activeSelf());
    tables.remap[src->GetInstanceID()] = node.get();
    for (auto& c : src->components()) {
        auto copy = ComponentRegistry::Create(c->TypeName());
        if (!copy) {
            Log::Warning("Instantiate: component ", c->TypeName(), " on ", src->Path(),
                         " is not registered and was not cloned");
            continue;
        }
        copy->SetEnabled(c->enabled());
        Component* raw = node->AddComponent(std::move(copy));
        tables.remap[c->GetInstanceID()] = raw;
        pairs.push_back(Pair{c.get(), raw});
    }
    for (auto& ch : src->children()) node->AddChild(CloneStructure(ch.Get(), tables, pairs));
    return node;
}

}  // namespace

std::unique_ptr<Node> CloneTree(const Node* source) {
    if (!source) return nullptr;
    Fields::CloneTables tables;
    std::vector<Pair> pairs;
    auto root = CloneStructure(source, tables, pairs);
    // Fields are copied once the whole tree exists, so refs inside it can be remapped.
    for (auto& p : pairs) {
        Json j = Json::object();
        Fields w = Fields::CloneWriter(j, tables);
        const_cast<Component*>(p.source)->Describe(w);
        Fields r = Fields::CloneReader(j, tables);
        p.clone->Describe(r);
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
