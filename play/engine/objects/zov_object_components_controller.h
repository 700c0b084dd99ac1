#pragma once
#include <vector>

#include "framework/containers/c_componentable.h"
#include "platform/core/node.h"
#include "play/engine/components/i_active_component.h"
#include "play/engine/components/i_component.h"

class ZovObject;
class IUnmoveCollideable;
class ZovUnmoveColliderPart;
class ZovUserInputTapWithDisabler;

// A play object's component bag: every component in order (each once), and the components filed
// by capability as they are added.
class ZovObjectComponentsController : public CComponentable<IComponent> {
public:
    // Components whose kinds are defined further up the play engine (static colliders, tap
    // components with disablers) are filed into their lists by filers those kinds register at
    // start-up; every filer sees every added component.
    using KindFiler = void (*)(ZovObjectComponentsController& bag, IComponent* component);
    static bool AddKindFiler(KindFiler filer);

    struct ActiveEntry {
        platform::Ref<platform::Node> node;
        std::vector<platform::Ref<IActiveComponent>> components;
    };

    explicit ZovObjectComponentsController(ZovObject* owner);

    // Files the component even when the list already holds it; the result is the list's.
    bool AddComponent(platform::Node* node, IComponent* component) override;

    ZovObject* Owner() const { return m_owner.Get(); }
    // Nodes in the order first filed, components in the order added.
    const std::vector<ActiveEntry>& ActiveComps() const { return m_activeComps; }

    // Every part of every static collider, collider by collider; parts already gone are left out.
    std::vector<ZovUnmoveColliderPart*> UnmoveColliderPart() const;

    // Static colliders, by the interface they implement; their own filer appends them.
    std::vector<platform::Ref<IUnmoveCollideable>> UnmoveCollider;
    std::vector<platform::Ref<ZovUserInputTapWithDisabler>> TapInputWithDisabler;
    bool IsLowPrioUnmoveCollider = false;

private:
    // Entries and their lists are only ever appended to (an event's receivers rely on it).
    std::vector<ActiveEntry> m_activeComps;
    platform::Ref<ZovObject> m_owner;
};
