#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {
class Node;
}
class ZovGameController;
class ZovObject;

// The two places a ride-away vehicle moves between: its normal place and the far background
// layer it flies or rides through. One per scene, below the gameplay group.
class ZovRideAwayPlaces : public platform::Behaviour {
    QLLBY_COMPONENT(ZovRideAwayPlaces)

public:
    void Describe(platform::Fields& f) override;

    // Under the normal or the background place, drawn first there.
    void MoveTo(ZovGameController* game, ZovObject* vehicle, bool background) const;

    // The first place holder of that kind below the game content's gameplay group.
    template <class T>
    static T* Find(const ZovGameController* game) {
        platform::Node* group = GameplayGroup(game);
        return group ? group->GetComponentInChildren<T>(true) : nullptr;
    }

    platform::Ref<ZovObject> m_objectOriginalPlace;
    platform::Ref<platform::Node> m_transformOriginalPlace;
    platform::Ref<ZovObject> m_objectBackgroundPlace;
    platform::Ref<platform::Node> m_transformBackgroundPlace;

protected:
    ZovRideAwayPlaces() = default;

private:
    static platform::Node* GameplayGroup(const ZovGameController* game);
};
