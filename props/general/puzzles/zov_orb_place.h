#pragma once
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

// An orb socket: lit ("tw_lightOn") while it holds an orb whose id is one of its own, dark
// ("tw_lightOff") otherwise. Its place should take only orbs; anything else put in is ignored.
class ZovOrbPlace : public ZovComponentActive, public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovOrbPlace)

public:
    static constexpr const char* kLightOn = "tw_lightOn";
    static constexpr const char* kLightOff = "tw_lightOff";

    void Describe(platform::Fields& f) override;
    void AfterInitComponent() override;
    void OnStartGame() override;
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    bool CorrectID() const { return m_correctID; }
    // Split at every comma and kept exactly as written: "a, b" holds " b", not "b".
    const std::vector<std::string>& IdList() const { return m_idList; }

    // An orb was put in or taken out.
    platform::Event<ZovOrbPlace*> OnOrbUpdate;
    // Once, at game start, after the socket has looked at what lies in it.
    platform::Event<ZovOrbPlace*> OnInit;

    std::string m_allowedOrbID;

private:
    bool Allowed(const std::string& id) const;
    void PlayLight(bool fastForward);

    std::vector<std::string> m_idList;
    bool m_correctID = false;
};
