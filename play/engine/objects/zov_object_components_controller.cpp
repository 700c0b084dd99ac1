/*
 * Files each added component into the base list, past the registered kind filers, and, if it has
 * an active face, under its node for event delivery. Filers are shared by all bags and see just
 * the components added after they register, so registration has to come first.
 */
#include "play/engine/objects/zov_object_components_controller.h"

#include <algorithm>

#include "play/engine/objects/zov_object.h"
#include "play/physics/i_unmove_collideable.h"

namespace {
std::vector<ZovObjectComponentsController::KindFiler>& Filers() {
    // A static inside the function is built on first use, so filers can register during start-up
    // whatever order the source files initialise in.
    static std::vector<ZovObjectComponentsController::KindFiler> filers;
    return filers;
}
}  // namespace

bool ZovObjectComponentsController::AddKindFiler(KindFiler filer) {
    if (!filer) return false;
    auto& filers = Filers();
    if (std::find(filers.begin(), filers.end(), filer) == filers.end()) filers.push_back(filer);
    // An already known filer also yields true; it is not stored twice, which would file its
    // components twice.
    return true;
}

ZovObjectComponentsController::ZovObjectComponentsController(ZovObject* owner)
    : CComponentable<IComponent>(false), m_owner(owner) {}

bool ZovObjectComponentsController::AddComponent(platform::Node* node, IComponent* component) {
    const bool added = CComponentable<IComponent>::AddComponent(node, component);
    if (!component) return added;
    for (KindFiler filer : Filers()) filer(*this, component);
    if (IActiveComponent* active = component->ActiveFace()) {
        const platform::Ref<platform::Node> key(node);
        auto entry = std::find_if(m_activeComps.begin(), m_activeComps.end(),
                                  [&](const ActiveEntry& e) { return e.node == key; });
        // insert returns an iterator to the new entry that stays valid if the vector has
        // reallocated.
        if (entry == m_activeComps.end()) entry = m_activeComps.insert(m_activeComps.end(), ActiveEntry{key, {}});
        const platform::Ref<IActiveComponent> ref(active);
        if (std::find(entry->components.begin(), entry->components.end(), ref) == entry->components.end())
            entry->components.push_back(ref);
    }
    return added;
}

std::vector<ZovUnmoveColliderPart*> ZovObjectComponentsController::UnmoveColliderPart() const {
    std::vector<ZovUnmoveColliderPart*> parts;
    for (const platform::Ref<IUnmoveCollideable>& collider : UnmoveCollider) {
        if (!collider) continue;
        for (ZovUnmoveColliderPart* part : collider->UnmoveColliderParts())
            if (part) parts.push_back(part);
    }
    return parts;
}
