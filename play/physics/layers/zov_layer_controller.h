#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_component_controller.h"
#include "play/engine/controllers/i_dragged_objs_releaser.h"
#include "play/engine/controllers/i_raycast_layer_order.h"
#include "play/engine/controllers/i_water_surface_linked.h"
#include "play/physics/i_drag_layer_mover.h"

namespace platform {
class Node;
class SortingGroup;
}  // namespace platform
class IWaterSurfaceLayering;
class ZovGameController;
class ZovObject;

// Where play objects sit in the scene tree and in which order they are drawn and hit. Among the
// children of one parent, a child's sorting order is its sibling index. The hit order lists the
// play content depth first (later is in front); it is built once and then patched subtree by
// subtree as objects move.
class ZovLayerController : public IComponentController,
                           public IRaycastLayerOrder,
                           public IDraggedObjsReleaser,
                           public IDragLayerMover,
                           public IWaterSurfaceLinked {
public:
    static constexpr std::string_view kExcluded = "sample";

    ZovLayerController(ZovGameController* gameController, platform::Node* gameContent, platform::Node* dragLayer);

    void RetainComponent(IComponent*) override {}
    void AfterRetainedComponent(IComponent*) override {}
    void UpdateController(float) override {}
    void OnStartGame() override {}
    void OnExitGame() override {}
    // The scene's water-area controller, once every controller exists.
    void SetWaterSurfaceController(IComponentController* waterSurfaceController) override;

    // lastFirst "last" or "first" places the object there; any other text puts it at
    // newOrderIndex. A runtime-created object leaves no gap to close behind it.
    void ChangeParent(ZovObject* obj, ZovObject* newParent, platform::Node* newParentTrans, int newOrderIndex,
                      const std::string& lastFirst, bool isRuntimeCreated);
    void ToDragLayer(ZovObject* obj, bool isRuntimeCreated) override;
    // Where a released object goes when nothing takes it.
    void OnNoDestination(ZovObject* obj);
    void SetLastSibling(ZovObject* obj);
    void SetFirstSibling(ZovObject* obj);
    void SetSiblingIndex(ZovObject* obj, int indexSibling);
    // Every child from startIndex on gets its index as its order (sorting group, else sprite
    // renderer); when startIndex is the last child only that one changes.
    void AddSortingGroup(platform::Node* parent, platform::SortingGroup* sortingGroup, int startIndex);
    void RemoveSortingGroup(platform::Node* parent, int startIndex);
    int GetIndexInParentBasedOnBottom(float bottomToCheck, platform::Node* parentTransform) const;
    int GetIndexInParentBasedOnWave(float bottomToCheck, platform::Node* parentTransform) const;

    int GetRaycastLayerOrderIndex(platform::Node* t) override;
    void UpdateRaycastLayering(platform::Node* obj, bool isNewObject);
    void AddNewObject(platform::Node* newGO, int indexInParent, bool isAdd);
    void AddNewObject(platform::Node* t);
    void RemoveObject(platform::Node* toRemoveGO, bool sortingGroup);
    // t's subtree in depth-first pre-order, leaving out any node named `exlude` (ignoring case)
    // with everything below it.
    static void GetAllTransforms(platform::Node* t, std::vector<platform::Node*>& result,
                                 std::string_view exlude = kExcluded);
    // The object whose root is latest in the hit order; a low-priority object is taken only
    // while nothing listed has been taken.
    ZovObject* GetMostTopLayerObject(const std::vector<ZovObject*>& objects);

    void OnObjectStartDrag(ZovObject* draggedObj);
    void OnObjectEndDrag(ZovObject* draggedObj);
    void ForceReleaseDraggedObj(ZovObject* toRelease);
    void ForceReleaseDraggedObjs() override;

    // The hit order, entries already destroyed included.
    const std::vector<platform::Ref<platform::Node>>& AllTransforms() const { return m_allTransforms; }
    std::vector<ZovObject*> InDragLayerObjs() const;
    ZovObject* FrontGroup() const { return m_frontGroup.Get(); }
    ZovObject* DragLayer() const { return m_dragLayer.Get(); }

private:
    void AddRaycastLayer(const std::vector<platform::Node*>& list, platform::Node* t);
    void RemoveRaycastLayer(const std::vector<platform::Node*>& list);
    static void SetOrder(platform::Node* child, int order);
    IWaterSurfaceLayering* WaterSurfaceController() const;

    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<platform::Node> m_gameContent;
    platform::Ref<ZovObject> m_frontGroup;
    platform::Ref<platform::Node> m_dragLayerTrans;
    platform::Ref<ZovObject> m_dragLayer;
    std::vector<platform::Ref<ZovObject>> m_inDragLayerObjs;
    std::vector<platform::Ref<platform::Node>> m_allTransforms;
    // Owned by the same game controller as this one, so it lives exactly as long.
    IWaterSurfaceLayering* m_waterSurfaceController = nullptr;
};
