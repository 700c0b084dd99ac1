#include "platform/data/component_registry.h"

#include <algorithm>
#include <map>

#include "platform/core/cached_cast.h"
#include "platform/core/log.h"

namespace platform {

namespace {
struct Entry {
    ComponentRegistry::Factory factory;
    ComponentRegistry::IsA isA;
    const std::type_info* type = nullptr;
    std::map<std::string, ComponentRegistry::Method, std::less<>> methods;
};
// Function-local so registration from static initialisers of any unit is safe.
std::map<std::string, Entry, std::less<>>& Types() {
    static std::map<std::string, Entry, std::less<>> types;
    return types;
}
}  // namespace

bool ComponentRegistry::RegisterType(std::string name, Factory factory, IsA isA, const std::type_info& type) {
    auto& e = Types()[name];
    if (e.factory && e.type && *e.type != type) {
        Log::Error("Component type name \"", name, "\" is registered by two different classes; the second is ignored");
        return false;
    }
    e.factory = std::move(factory);
    e.isA = isA;
    e.type = &type;
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Types().find(name);
    if (it == Types().end() || !it->second.factory) return nullptr;
    return it->second.factory();
}

std::unique_ptr<Component> ComponentRegistry::CreateLike(const Component& source) {
#if defined(__GXX_ABI_VERSION)
    // A clone asks for the same few classes over and over, and a name lookup walks the map with a
    // string compare at each step: the entry is remembered per class (see cached_cast.h). Misses
    // are not kept, so a type registered later is still found.
    const void* vtable = cached_cast_detail::VtableOf(&source);
    thread_local cached_cast_detail::VtableSlots<const Entry*> recent = {};
    auto& slot = recent.For(vtable);
    if (slot.vtable != vtable) {
        auto it = Types().find(source.TypeName());
        if (it == Types().end()) return nullptr;
        slot = {vtable, &it->second};
    }
    return slot.value->factory ? slot.value->factory() : nullptr;
#else
    return Create(source.TypeName());
#endif
}

bool ComponentRegistry::Has(std::string_view name) {
    auto it = Types().find(name);
    return it != Types().end() && it->second.factory;
}

Component* ComponentRegistry::FindOnNode(const Node* node, std::string_view name) {
    if (!node) return nullptr;
    auto it = Types().find(name);
    for (auto& c : node->components()) {
        if (it != Types().end() && it->second.isA) {
            if (it->second.isA(c.get())) return c.get();
        } else if (c->TypeName() == name) {
            return c.get();
        }
    }
    return nullptr;
}

bool ComponentRegistry::AddMethod(std::string_view type, std::string_view name, Method method) {
    Types()[std::string(type)].methods[std::string(name)] = std::move(method);
    return true;
}

const ComponentRegistry::Method* ComponentRegistry::FindMethod(const Component& component, std::string_view type,
                                                               std::string_view name) {
    auto& types = Types();
    auto lookup = [&](std::string_view t) -> const Method* {
        auto it = types.find(t);
        if (it == types.end()) return nullptr;
        auto m = it->second.methods.find(name);
        return m == it->second.methods.end() ? nullptr : &m->second;
    };
    if (auto* m = lookup(type)) return m;
    if (auto* m = lookup(component.TypeName())) return m;
    // A method registered on a base type the component derives from.
    for (auto& [tname, entry] : types) {
        if (!entry.isA || !entry.isA(&component)) continue;
        auto m = entry.methods.find(name);
        if (m != entry.methods.end()) return &m->second;
    }
    return nullptr;
}

std::vector<std::string> ComponentRegistry::TypeNames() {
    std::vector<std::string> out;
    for (auto& [name, e] : Types())
        if (e.factory) out.push_back(name);
    return out;
}

}  // namespace platform
