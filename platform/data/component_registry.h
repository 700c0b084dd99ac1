#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"

namespace platform {

class Node;

// The static argument of an authored callback entry, or the value the invoker passes on.
struct CallbackArg {
    enum class Kind { None, String, Int, Float, Bool, Node };
    Kind kind = Kind::None;
    std::string s;
    int i = 0;
    float f = 0;
    bool b = false;
    Ref<Node> node;
};

// Type name → factory, for scene data; the name doubles as the save id of a component.
// Components also register the operations that authored callback lists may call.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using IsA = bool (*)(const Component*);
    using Method = std::function<void(Component&, const CallbackArg&)>;

    template <class T>
    static bool Register() {
        static_assert(NamesItself<T>, "QLLBY_COMPONENT(T) missing in T: it would register under its parent's name");
        return RegisterType(std::string(T::kTypeName), [] { return std::make_unique<T>(); },
                            [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }, typeid(T));
    }
    // A name already taken by a different type is an error and keeps the first type: two classes
    // under one name would share saves.
    static bool RegisterType(std::string name, Factory factory, IsA isA, const std::type_info& type);
    static std::unique_ptr<Component> Create(std::string_view name);
    // A new component of `source`'s registered type (Create of its type name), for clones.
    static std::unique_ptr<Component> CreateLike(const Component& source);
    static bool Has(std::string_view name);
    // The first component on `node` that is (or derives from) the registered type `name`.
    static Component* FindOnNode(const Node* node, std::string_view name);

    template <class T, class R>
    static bool RegisterMethod(std::string_view name, R (T::*fn)()) {
        return AddMethod(T::kTypeName, name, [fn](Component& c, const CallbackArg&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class T, class R>
    static bool RegisterMethod(std::string_view name, R (T::*fn)(int)) {
        return AddMethod(T::kTypeName, name, [fn](Component& c, const CallbackArg& a) { (static_cast<T&>(c).*fn)(a.i); });
    }
    template <class T, class R>
    static bool RegisterMethod(std::string_view name, R (T::*fn)(float)) {
        return AddMethod(T::kTypeName, name, [fn](Component& c, const CallbackArg& a) { (static_cast<T&>(c).*fn)(a.f); });
    }
    template <class T, class R>
    static bool RegisterMethod(std::string_view name, R (T::*fn)(bool)) {
        return AddMethod(T::kTypeName, name, [fn](Component& c, const CallbackArg& a) { (static_cast<T&>(c).*fn)(a.b); });
    }
    template <class T, class R>
    static bool RegisterMethod(std::string_view name, R (T::*fn)(const std::string&)) {
        return AddMethod(T::kTypeName, name, [fn](Component& c, const CallbackArg& a) { (static_cast<T&>(c).*fn)(a.s); });
    }
    template <class T, class R>
    static bool RegisterMethod(std::string_view name, R (T::*fn)(std::string)) {
        return AddMethod(T::kTypeName, name, [fn](Component& c, const CallbackArg& a) { (static_cast<T&>(c).*fn)(a.s); });
    }
    template <class T, class R>
    static bool RegisterMethod(std::string_view name, R (T::*fn)(Node*)) {
        return AddMethod(T::kTypeName, name, [fn](Component& c, const CallbackArg& a) { (static_cast<T&>(c).*fn)(a.node.Get()); });
    }
    static bool AddMethod(std::string_view type, std::string_view name, Method method);
    // Looks the method up on the component's registered type, then on the types it derives from.
    static const Method* FindMethod(const Component& component, std::string_view type, std::string_view name);

    static std::vector<std::string> TypeNames();
};

}  // namespace platform

// At namespace scope in the component's own source file.
#define QLLBY_REGISTER_COMPONENT(Type) \
    [[maybe_unused]] static const bool kRegistered_##Type = ::platform::ComponentRegistry::Register<Type>()
