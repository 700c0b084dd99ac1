#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/node.h"
#include "platform/core/object.h"

namespace platform {

class Fields;

// Declares a component's registered name, which doubles as its save id. `QllbySelf` lets
// registration prove the name belongs to this class and was not inherited from a parent.
#define QLLBY_COMPONENT(Type)                                              \
public:                                                                    \
    using QllbySelf = Type;                                                \
    static constexpr std::string_view kTypeName = #Type;                   \
    std::string_view TypeName() const override { return kTypeName; }      \
                                                                           \
private:

// True when T declares QLLBY_COMPONENT itself, rather than inheriting a parent's name.
template <class T>
concept NamesItself = requires { typename T::QllbySelf; } && std::is_same_v<typename T::QllbySelf, T>;

// Something attached to a node. Engine parts (renderers, colliders) and game behaviours derive
// from it. Hooks run only on live nodes (in a scene) that are active in hierarchy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node* node() const { return node_; }
    Node* gameObject() const { return node_; }
    Node* transform() const { return node_; }
    const std::string& name() const { return node_ ? node_->name() : Object::name(); }
    void SetName(std::string n) override {
        if (node_) node_->SetName(std::move(n));
    }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on a live node that is active in hierarchy, and not waiting to be destroyed.
    bool isActiveAndEnabled() const;

    // Authored fields: each listed once, with its JSON key, for loading, cloning and saving.
    virtual void Describe(Fields& fields);

    template <class T>
    T* GetComponent() const {
        return node_ ? node_->GetComponent<T>() : nullptr;
    }

    // Engine hooks. Game behaviours override the ones of Behaviour.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool awoken() const { return awoken_; }

protected:
    void DoDestroyImmediate() override;
    // Right before the first Awake, when the component first becomes live and active.
    virtual void OnFirstAwake() {}
    // The node went inactive in hierarchy or is being destroyed (behaviours stop routines).
    virtual void OnNodeDeactivated() {}

private:
    friend class Node;
    // Lifecycle steps; only the engine's walks call them, in their order.
    void RunAwakeAndEnable();
    void RunDisable();
    void RunDestroy();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableNotified_ = false;
    bool destroyed_ = false;
};

}  // namespace platform
