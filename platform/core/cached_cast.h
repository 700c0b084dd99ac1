#pragma once
#include <typeinfo>
#include <unordered_set>

namespace platform {

// dynamic_cast<T*>(p), with its failures remembered per dynamic type of *p. Component lookups
// ask the same few questions of the same few hundred classes over and over, and a failing
// dynamic_cast walks the whole class graph comparing type names. Whether a class has T as an
// unambiguous public base never changes, so "no" is learnt once; a "yes" is still cast each time
// (where the T part lies can depend on the object when virtual bases are involved).
template <class T, class From>
T* CachedCast(From* p) {
    if (!p) return nullptr;
    // Never destroyed: objects torn down at exit may still look components up.
    thread_local auto* misses = new std::unordered_set<const std::type_info*>();
    const std::type_info* type = &typeid(*p);
    if (misses->count(type)) return nullptr;
    T* t = dynamic_cast<T*>(p);
    if (!t) misses->insert(type);
    return t;
}

}  // namespace platform
