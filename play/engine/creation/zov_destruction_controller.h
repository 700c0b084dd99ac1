#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_component_controller.h"
#include "play/engine/controllers/i_progressing_trasher.h"
#include "play/physics/i_stick_and_destroyer.h"

class IStickable;
class ITrashTrigger;
class IDestroyable;
class ZovGameController;
class ZovObject;

// What a destroyable object is swallowed with: its destroy animation and, when it has one, the
// component that sticks it into the place.
struct DestroyStick {
    platform::Ref<IDestroyable> m_destroyable;
    platform::Ref<IStickable> m_stickable;
};

// Throws objects into the scene's trash pool, lets garbage places swallow destroyable objects
// with their animation first, and tells the trash triggers of every object trashed.
class ZovDestructionController : public IComponentController, public IProgressingTrasher, public IStickAndDestroyer {
public:
    explicit ZovDestructionController(ZovGameController* gameController);

    void RetainComponent(IComponent* component) override;
    void AfterRetainedComponent(IComponent*) override {}
    void UpdateController(float) override {}
    void OnStartGame() override {}
    void OnExitGame() override {}

    // An object already trashed only has onDestroyDone called: it is in the pool, and the
    // triggers heard of it the first time.
    void ToTrash(ZovObject* object, std::function<void()> onDestroyDone = {});
    // The direct children are let go into the drag layer (and hop) before the object is trashed.
    void ToTrashParentOnly(ZovObject* object);
    // Without a stickable the object is not stuck, but still animated and trashed.
    void StickAndDestroy(ZovMoveColliderPart* collidedPart1, ZovPlaceColliderPart* collidedPart2,
                         std::function<void()> onDestroyDone) override;
    void TrashAllProgressing() override;
    void AddTrashProgressing(ZovObject* object);
    void RemoveTrashProgressing(ZovObject* object);

    ZovObject* TrashedPool() const { return m_trashedPool.Get(); }
    bool IsTrashProgressing(const ZovObject* object) const;
    bool HasDestroyStick(const ZovObject* object) const;
    size_t TrashTriggerCount() const;

private:
    std::vector<platform::Ref<ZovObject>> m_trashingObject;
    // Keyed by instance id: ids are never reused, so a destroyed key cannot alias a new object.
    std::unordered_map<uint64_t, DestroyStick> m_stickableMapping;
    std::vector<platform::Ref<ITrashTrigger>> m_trashTrigger;
    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<ZovObject> m_trashedPool;
};
