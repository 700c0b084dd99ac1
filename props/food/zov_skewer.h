#pragma once
#include "play/physics/colliders/i_unmove_collider_disabler.h"
#include "props/food/zov_cookware.h"

class ZovGrill;

// A skewer laid on a grill: it takes the grill's heat, smokes while it carries food, and holds
// its food (its own places are blocked) until it is picked up.
class ZovSkewer : public ZovCookware, public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovSkewer)

public:
    static constexpr const char* kSkewerPlacePrefix = "SkewerPlace";

    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnStartDrag() override;
    void OnPlaceSubmit(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnColGrill(ZovGrill* grill);
    // False blocks the skewer's own places (until a drag start), true frees them.
    void EnableSkewerPlaceCollide(bool statement);

    ZovGrill* Grill() const { return m_grill.Get(); }

private:
    bool HasFood() const;
    platform::Ref<ZovGrill> m_grill;
};
