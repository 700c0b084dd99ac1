#pragma once
#include <memory>
#include <string>
#include <typeindex>

#include "platform/core/object.h"

namespace platform {

class Fields;

namespace detail {
std::shared_ptr<Object> LoadAssetAny(std::type_index type, const std::string& path);
std::string AssetPathOf(const Object& asset);
}  // namespace detail

// Loads assets by resource path for asset fields (Resources holds the loaders).
template <class A>
struct AssetLoader {
    static std::shared_ptr<A> Load(const std::string& path, Fields&) {
        return std::dynamic_pointer_cast<A>(detail::LoadAssetAny(std::type_index(typeid(A)), path));
    }
    static std::string PathOf(const A& a) { return detail::AssetPathOf(a); }
};

}  // namespace platform
