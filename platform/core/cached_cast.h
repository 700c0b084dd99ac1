#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace platform {

// dynamic_cast<T*>(p), learnt once per vtable. Component lookups ask the same few questions of the
// same few hundred classes over and over, and each dynamic_cast walks the class graph comparing
// type names. Under the Itanium C++ ABI (GCC and clang here) a polymorphic subobject starts with
// its vtable pointer, and that pointer names the whole object's layout as seen from the subobject:
// its dynamic type, where the subobject sits in it, where its virtual bases lie, and also the
// layout of a base being constructed or destroyed inside some derived class (a vtable of its own).
// So the distance from p to its T part, or that there is none, is the same for every object whose
// subobject carries the same vtable pointer.
namespace cached_cast_detail {
constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();

// The vtable pointer a polymorphic subobject starts with.
inline const void* VtableOf(const void* p) {
    const void* vtable = nullptr;
    std::memcpy(&vtable, p, sizeof vtable);
    return vtable;
}

// A per-thread direct-mapped table of what was learnt about a class, keyed by its vtable pointer:
// one load and one compare, where a map costs a hash and a bucket walk. A plain aggregate, so a
// thread_local one is constant-initialised and needs no guard on each use.
template <class V, size_t N = 64>
struct VtableSlots {
    struct Slot {
        const void* vtable;
        V value;
    };
    Slot slots[N];
    Slot& For(const void* vtable) {
        const auto bits = reinterpret_cast<std::uintptr_t>(vtable);
        return slots[((bits >> 3) ^ (bits >> 9)) & (N - 1)];
    }
};

template <class T, class From>
std::ptrdiff_t Shift(From* p) {
    T* t = dynamic_cast<T*>(p);
    return t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(p) : kNone;
}

template <class T>
T* Shifted(const char* at, std::ptrdiff_t shift) {
    return shift == kNone ? nullptr : reinterpret_cast<T*>(const_cast<char*>(at + shift));
}

template <class... T, size_t... I>
std::tuple<T*...> Shifted(const char* at, const std::array<std::ptrdiff_t, sizeof...(T)>& shifts,
                          std::index_sequence<I...>) {
    return {Shifted<T>(at, shifts[I])...};
}
}  // namespace cached_cast_detail

template <class T, class From>
T* CachedCast(From* p) {
    static_assert(std::is_polymorphic_v<From>);
    if (!p) return nullptr;
#if defined(__GXX_ABI_VERSION)
    using namespace cached_cast_detail;
    const void* vtable = VtableOf(p);
    thread_local VtableSlots<std::ptrdiff_t> recent = {};
    auto& slot = recent.For(vtable);
    if (slot.vtable != vtable) {
        // Never destroyed: objects torn down at exit may still look components up.
        thread_local auto* shifts = new std::unordered_map<const void*, std::ptrdiff_t>();
        auto [it, added] = shifts->try_emplace(vtable, kNone);
        if (added) it->second = Shift<T>(p);
        slot = {vtable, it->second};
    }
    return Shifted<T>(reinterpret_cast<const char*>(p), slot.value);
#else
    return dynamic_cast<T*>(p);
#endif
}

// Several casts of one object, learnt together: one lookup instead of one per type, for walks
// that ask each object the same few questions.
template <class... T, class From>
std::tuple<T*...> CachedCasts(From* p) {
    static_assert(std::is_polymorphic_v<From>);
    if (!p) return {};
#if defined(__GXX_ABI_VERSION)
    using Shifts = std::array<std::ptrdiff_t, sizeof...(T)>;
    thread_local auto* known = new std::unordered_map<const void*, Shifts>();
    const auto found = known->try_emplace(cached_cast_detail::VtableOf(p));
    Shifts& shifts = found.first->second;
    if (found.second) shifts = Shifts{cached_cast_detail::Shift<T>(p)...};
    return cached_cast_detail::Shifted<T...>(reinterpret_cast<const char*>(p), shifts, std::index_sequence_for<T...>{});
#else
    return std::tuple<T*...>{dynamic_cast<T*>(p)...};
#endif
}

}  // namespace platform
