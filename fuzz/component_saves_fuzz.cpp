// A saved record from arbitrary text, read by a registered saved component as a load does: the
// first byte picks the class (among those whose save writes a record, by name), the rest is the
// text. Whatever the class keeps must save, read back and save the same text again.
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/core/app.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "play/engine/components/i_component.h"
#include "play/engine/components/i_component_saveable.h"

namespace {

std::vector<IComponentSaveable*> SavedClasses() {
    std::vector<IComponentSaveable*> out;
    for (const std::string& name : platform::ComponentRegistry::TypeNames()) {
        std::unique_ptr<platform::Component> made = platform::ComponentRegistry::Create(name);
        auto* component = dynamic_cast<IComponent*>(made.get());
        IComponentSaveable* saveable = component ? component->SaveableFace() : nullptr;
        if (!saveable || saveable->ComponentSave(nullptr, nullptr, false).empty()) continue;
        // Inactive, so no hook runs: a load reads records into components not yet set up.
        platform::Node* node = platform::Node::Create(name);
        node->SetActive(false);
        node->AddComponent(std::move(made));
        out.push_back(saveable);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<IComponentSaveable*> classes = [] {
        fuzz_support::QuietHeadless();
        new platform::App();  // lives for the whole run, as the game's does
        return SavedClasses();
    }();
    if (size == 0 || classes.empty()) return 0;
    IComponentSaveable* saveable = classes[data[0] % classes.size()];
    saveable->ComponentJsonRead(std::string(fuzz_support::Text(data + 1, size - 1)), nullptr);
    const std::string saved = saveable->ComponentSave(nullptr, nullptr, false);
    saveable->ComponentJsonRead(saved, nullptr);
    if (saveable->ComponentSave(nullptr, nullptr, false) != saved) __builtin_trap();
    return 0;
}
