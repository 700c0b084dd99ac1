#pragma once
#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/cached_cast.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

// An ordered bag of the components of one owner, typed by the interface T they share. Entries
// are weak, so a destroyed component reads as gone instead of dangling; lookups skip such
// entries. Whether the same component may be filed twice is fixed at construction.
template <class T>
class CComponentable {
    static_assert(std::is_polymorphic_v<T>, "components are looked up by their dynamic type");

public:
    explicit CComponentable(bool allowDuplicate) : m_allowDuplicate(allowDuplicate) {}
    virtual ~CComponentable() = default;

    // `go` is the scene object the component was found on; the bag itself does not use it.
    // A null component is never filed.
    virtual bool AddComponent(platform::Node* go, T* comp) {
        (void)go;
        if (!comp) return false;
        const platform::Ref<T> ref(comp);
        if (!ref) return false;  // not a scene object's component
        if (!m_allowDuplicate && Contains(comp)) return false;
        m_components.push_back(ref);
        return true;
    }

    // The first occurrence only.
    bool RemoveComponent(const T* comp) {
        auto at = std::find_if(m_components.begin(), m_components.end(),
                               [&](const platform::Ref<T>& r) { return comp && r.Get() == comp; });
        if (at == m_components.end()) return false;
        m_components.erase(at);
        return true;
    }

    bool Contains(const T* comp) const {
        return comp && std::any_of(m_components.begin(), m_components.end(),
                                   [&](const platform::Ref<T>& r) { return r.Get() == comp; });
    }

    template <class U>
    U* GetComponent() const {
        for (const platform::Ref<T>& r : m_components)
            if (U* u = platform::CachedCast<U>(r.Get())) return u;
        return nullptr;
    }

    // Every live entry that is a U, in list order, each once (a set), possibly empty.
    template <class U>
    std::vector<U*> GetComponents() const {
        std::vector<U*> out;
        for (const platform::Ref<T>& r : m_components)
            if (U* u = platform::CachedCast<U>(r.Get()); u && std::find(out.begin(), out.end(), u) == out.end())
                out.push_back(u);
        return out;
    }

    const std::vector<platform::Ref<T>>& Components() const { return m_components; }
    void SetComponents(std::vector<platform::Ref<T>> components) { m_components = std::move(components); }
    bool allowDuplicate() const { return m_allowDuplicate; }

private:
    bool m_allowDuplicate;
    std::vector<platform::Ref<T>> m_components;
};
