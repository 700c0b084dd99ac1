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
template <class T, class From>
T* CachedCast(From* p) {
    static_assert(std::is_polymorphic_v<From>);
    if (!p) return nullptr;
#if defined(__GXX_ABI_VERSION)
    constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
    const void* vtable = nullptr;
    std::memcpy(&vtable, static_cast<const void*>(p), sizeof vtable);
    const char* at = reinterpret_cast<const char*>(p);
    // A direct-mapped table in front of the map: a lookup is then one load and one compare, where
    // the map costs a hash and a bucket walk. Constant-initialised, so no guard on each use.
    struct Slot {
        const void* vtable;
        std::ptrdiff_t shift;
    };
    constexpr size_t kSlots = 64;
    thread_local Slot slots[kSlots] = {};
    const auto bits = reinterpret_cast<std::uintptr_t>(vtable);
    Slot& slot = slots[((bits >> 3) ^ (bits >> 9)) & (kSlots - 1)];
    if (slot.vtable != vtable) {
        // Never destroyed: objects torn down at exit may still look components up.
        thread_local auto* shifts = new std::unordered_map<const void*, std::ptrdiff_t>();
        auto [it, added] = shifts->try_emplace(vtable, kNone);
        if (added)
            if (T* t = dynamic_cast<T*>(p)) it->second = reinterpret_cast<const char*>(t) - at;
        slot = {vtable, it->second};
    }
    return slot.shift == kNone ? nullptr : reinterpret_cast<T*>(const_cast<char*>(at + slot.shift));
#else
    return dynamic_cast<T*>(p);
#endif
}

namespace cached_cast_detail {
constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();

template <class T, class From>
std::ptrdiff_t Shift(From* p) {
    T* t = dynamic_cast<T*>(p);
    return t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(p) : kNone;
}

template <class... T, size_t... I>
std::tuple<T*...> Shifted(const char* at, const std::array<std::ptrdiff_t, sizeof...(T)>& shifts,
                          std::index_sequence<I...>) {
    return {(shifts[I] == kNone ? nullptr : reinterpret_cast<T*>(const_cast<char*>(at + shifts[I])))...};
}
}  // namespace cached_cast_detail

// Several casts of one object, learnt together: one lookup instead of one per type, for walks
// that ask each object the same few questions.
template <class... T, class From>
std::tuple<T*...> CachedCasts(From* p) {
    static_assert(std::is_polymorphic_v<From>);
    if (!p) return {};
#if defined(__GXX_ABI_VERSION)
    using Shifts = std::array<std::ptrdiff_t, sizeof...(T)>;
    thread_local auto* known = new std::unordered_map<const void*, Shifts>();
    const void* vtable = nullptr;
    std::memcpy(&vtable, static_cast<const void*>(p), sizeof vtable);
    const auto found = known->try_emplace(vtable);
    Shifts& shifts = found.first->second;
    if (found.second) shifts = Shifts{cached_cast_detail::Shift<T>(p)...};
    return cached_cast_detail::Shifted<T...>(reinterpret_cast<const char*>(p), shifts, std::index_sequence_for<T...>{});
#else
    return std::tuple<T*...>{dynamic_cast<T*>(p)...};
#endif
}

}  // namespace platform
