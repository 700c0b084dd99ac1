#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/cached_cast.h"

namespace platform {

class Object;

namespace detail {
// Shared between an object and every Ref to it; cleared when the object really goes.
struct Handle {
    Object* object = nullptr;
};
}  // namespace detail

// Base of nodes, components and assets. Instance ids come from a 64-bit counter and are never
// reused, so a Ref kept as a map key can never match a newer object at a recycled address.
class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return id_; }
    const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // The registered type name for components (their save id); a readable name otherwise.
    virtual std::string_view TypeName() const { return "Object"; }

    // True once Destroy was asked for (the object still reads as alive until the frame ends).
    bool IsDestroyRequested() const { return destroyState_ != DestroyState::None; }

    // Deferred to the end of the frame (or now when no frame is running).
    static void Destroy(Object* object);
    // Acts at once. Asked from a hook of a destroy already under way that includes the object,
    // it does nothing more: the object goes with that destroy, after every hook of it has run.
    static void DestroyImmediate(Object* object);

    const std::shared_ptr<detail::Handle>& handle() const { return handle_; }

protected:
    // Nodes and components route these through their owners.
    virtual void DoDestroyImmediate();
    virtual void MarkForDestroy() {
        if (destroyState_ == DestroyState::None) destroyState_ = DestroyState::Requested;
    }
    // The destroy hooks of this object are running or about to.
    bool IsDestroyRunning() const { return destroyState_ == DestroyState::Running; }
    void MarkDestroyRunning() { destroyState_ = DestroyState::Running; }
    // Ref reads null from here on; the memory is the owner's business.
    void Expire() { handle_->object = nullptr; }

private:
    enum class DestroyState : uint8_t { None, Requested, Running };
    uint64_t id_;
    std::string name_;
    DestroyState destroyState_ = DestroyState::None;
    std::shared_ptr<detail::Handle> handle_;
};

// Weak handle: reads null once its object is gone. Works for interfaces implemented by objects too.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        handle_.reset();
        id_ = 0;
        if (!p) return;
        const Object* obj;
        if constexpr (std::is_base_of_v<Object, T>) {
            obj = p;
        } else {
            obj = CachedCast<const Object>(p);
        }
        if (!obj) {
            ptr_ = nullptr;
            return;
        }
        handle_ = obj->handle();
        id_ = obj->GetInstanceID();
    }

    T* Get() const { return handle_ && handle_->object ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    // Identity is the instance id, so an expired Ref still compares and hashes as before.
    uint64_t id() const { return id_; }
    bool Expired() const { return id_ != 0 && Get() == nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator!=(const Ref& o) const { return id_ != o.id_; }
    bool operator<(const Ref& o) const { return id_ < o.id_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Handle> handle_;
    uint64_t id_ = 0;
};

template <class T>
bool operator==(const Ref<T>& r, std::nullptr_t) {
    return r.Get() == nullptr;
}
template <class T>
bool operator!=(const Ref<T>& r, std::nullptr_t) {
    return r.Get() != nullptr;
}

// A live pointer test that also reads false for objects waiting for their end-of-frame destroy
// when asked; plain null test otherwise.
inline bool IsAlive(const Object* o) { return o != nullptr && o->handle()->object != nullptr; }

}  // namespace platform

template <class T>
struct std::hash<platform::Ref<T>> {
    size_t operator()(const platform::Ref<T>& r) const noexcept { return std::hash<uint64_t>()(r.id()); }
};
