/*
 * Moves play objects between parents of the scene tree and keeps two orders in step with it: the
 * drawing order among siblings and one flat hit list of nodes. Drag start, a release without
 * destination and direct calls all go through ChangeParent, which moves the node, renumbers the
 * siblings, patches the hit list and tells the water controller last. New and removed nodes take a
 * shorter path that does not re-parent them. The hit list is filled once in the constructor, so
 * later changes of the tree must be reported here.
 */
#include "play/physics/layers/zov_layer_controller.h"

#include <algorithm>
#include <unordered_set>

#include "play/engine/controllers/i_gameplay_overlay.h"
#include "framework/ext/value/string_ext.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/input/zov_user_input_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/i_gravityable.h"
#include "play/physics/layers/i_water_surface_layering.h"

using platform::Node;

QLLBY_REGISTER_CONTROLLER(Layer, ZovLayerController, game.ObjectsRoot(), game.DragLayer());

namespace {

// A node named like the excluded subtrees, or one inside such a subtree, is never listed.
bool InExcluded(const Node* t) {
    // The walk starts at the node itself and goes up to the root, because GetAllTransforms only
    // looks downward from where it starts and would list a node lying inside an excluded subtree.
    for (const Node* n = t; n; n = n->parent())
        if (StringExt::IsEqual(n->name(), ZovLayerController::kExcluded)) return true;
    return false;
}
}  // namespace

void ZovLayerController::SetWaterSurfaceController(IComponentController* waterSurfaceController) {
    // A controller that lacks the layering interface gives null here, and WaterSurfaceController
    // then falls back to asking the game.
    m_waterSurfaceController = dynamic_cast<IWaterSurfaceLayering*>(waterSurfaceController);
}

// A layer controller made outside a game's start has no link; it asks the game.
IWaterSurfaceLayering* ZovLayerController::WaterSurfaceController() const {
    if (m_waterSurfaceController) return m_waterSurfaceController;
    ZovGameController* game = m_gameController.Get();
    return game ? dynamic_cast<IWaterSurfaceLayering*>(game->GetController(ComponentControllerKind::WaterArea))
                : nullptr;
}

// The play content is listed first and the character panel is appended after it, so the panel's
// nodes count as in front of the content. Without game content both the group lookups and the
// first listing are skipped.
ZovLayerController::ZovLayerController(ZovGameController* gameController, Node* gameContent, Node* dragLayer)
    : m_gameController(gameController), m_gameContent(gameContent), m_dragLayerTrans(dragLayer) {
    // Beside the gameplay group, or inside it where what lands there must be saved with the room.
    Node* front = gameContent ? gameContent->FindChild("FrontGroup") : nullptr;
    if (Node* group = gameContent && !front ? gameContent->FindChild("GameplayGroup") : nullptr)
        front = group->FindChild("FrontGroup");
    if (front) m_frontGroup = front->GetComponent<ZovObject>();
    if (dragLayer) m_dragLayer = dragLayer->GetComponent<ZovObject>();
    std::vector<Node*> all;
    GetAllTransforms(gameContent, all);
    IGameplayOverlay* ui = gameController ? gameController->m_gameplayUI.Get() : nullptr;
    if (Node* panel = ui ? ui->CharPanel() : nullptr) GetAllTransforms(panel, all);
    m_allTransforms.assign(all.begin(), all.end());
}

// --- re-parenting and sorting ---------------------------------------------------------------

void ZovLayerController::ChangeParent(ZovObject* obj, ZovObject* newParent, Node* newParentTrans, int newOrderIndex,
                                      const std::string& lastFirst, bool isRuntimeCreated) {
    if (!obj) return;
    if (!newParentTrans) {
        platform::Log::Warning(obj->name(), ": no node to move it under; it stays where it is");
        return;
    }
    Node* root = obj->node();
    Node* oldParent = root->parent();
    // Read before the move, since afterwards the sibling index belongs to the new parent and the
    // gap left in the old one could not be found.
    const int oldIndex = root->GetSiblingIndex();
    root->SetParent(newParentTrans, true);
    obj->Parenting().SetParent(newParent);
    const platform::Vector3 p = root->localPosition();
    // Depth is reset relative to the new parent; x and y stay as the move left them.
    root->SetLocalPosition({p.x, p.y, 0});
    // With children A, B, C ordered 0, 1, 2, taking B away leaves C at index 1, and renumbering
    // from there gives it order 1.
    if (!isRuntimeCreated && oldParent) RemoveSortingGroup(oldParent, oldIndex);
    if (lastFirst == "last")
        SetLastSibling(obj);
    else if (lastFirst == "first")
        SetFirstSibling(obj);
    else
        SetSiblingIndex(obj, newOrderIndex);
    // Must follow the sibling placement, because the slot in the hit list is worked out from where
    // the node now stands in the tree. A runtime-created object has no old entries to take out
    // first.
    UpdateRaycastLayering(root, isRuntimeCreated);
    if (IWaterSurfaceLayering* water = WaterSurfaceController()) water->AddChildOnWaterSurface(newParent, obj);
}

void ZovLayerController::ToDragLayer(ZovObject* obj, bool isRuntimeCreated) {
    // The index -1 is not used, since "last" decides the place.
    ChangeParent(obj, m_dragLayer.Get(), m_dragLayerTrans.Get(), -1, "last", isRuntimeCreated);
}

void ZovLayerController::OnNoDestination(ZovObject* obj) {
    ZovObject* front = m_frontGroup.Get();
    // Without a front group the target node is null, so ChangeParent logs a warning and leaves the
    // object where it is.
    ChangeParent(obj, front, front ? front->node() : nullptr, -1, "last", false);
}

void ZovLayerController::SetLastSibling(ZovObject* obj) {
    if (!obj || !obj->node()->parent()) return;
    Node* root = obj->node();
    root->SetAsLastSibling();
    // Appending shifts no sibling, so numbering starts at the last index and touches just this
    // object.
    AddSortingGroup(root->parent(), obj->SortingGroup(), root->parent()->childCount() - 1);
}

void ZovLayerController::SetFirstSibling(ZovObject* obj) {
    if (!obj || !obj->node()->parent()) return;
    obj->node()->SetAsFirstSibling();
    // Going first pushes the other children back by one, so the whole row is numbered again from
    // 0.
    AddSortingGroup(obj->node()->parent(), obj->SortingGroup(), 0);
}

void ZovLayerController::SetSiblingIndex(ZovObject* obj, int indexSibling) {
    if (!obj || !obj->node()->parent()) return;
    Node* root = obj->node();
    root->SetSiblingIndex(indexSibling);
    // The index actually taken, for an index outside the children.
    AddSortingGroup(root->parent(), obj->SortingGroup(), root->GetSiblingIndex());
}

void ZovLayerController::SetOrder(Node* child, int order) {
    if (!child) return;
    // A sorting group wins over a sprite renderer on the same node. A child with neither is left
    // alone but still uses up an index, so the orders in use can have gaps.
    if (auto* group = child->GetComponent<platform::SortingGroup>())
        group->SetSortingOrder(order);
    else if (auto* sprite = child->GetComponent<platform::SpriteRenderer>())
        sprite->SetSortingOrder(order);
}

void ZovLayerController::AddSortingGroup(Node* parent, platform::SortingGroup* sortingGroup, int startIndex) {
    if (!parent) return;
    const int last = parent->childCount() - 1;
    // The group passed in spares a component lookup. Without one the loop below does the same work
    // for the last child, falling back to its sprite renderer.
    if (startIndex == last && sortingGroup) {
        sortingGroup->SetSortingOrder(startIndex);
        return;
    }
    // A negative start counts from the first child, and a start beyond the last child changes
    // nothing.
    for (int i = std::max(0, startIndex); i <= last; ++i) SetOrder(parent->GetChild(i), i);
}

void ZovLayerController::RemoveSortingGroup(Node* parent, int startIndex) {
    if (!parent) return;
    for (int i = std::max(0, startIndex); i < parent->childCount(); ++i) SetOrder(parent->GetChild(i), i);
}

// Finds the index at which an object with this bottom goes in so that things standing lower are
// drawn in front of it. With bottoms 5, 3, 1 and a value of 2, the first lower one is 1, so the
// result is 2. An equal bottom is not lower, so the newcomer goes after it. Children without
// gravity or a bottom box are passed over, and if none is lower the result is one past the last
// child. It relies on the children already running from high to low.
int ZovLayerController::GetIndexInParentBasedOnBottom(float bottomToCheck, Node* parentTransform) const {
    if (!parentTransform) return 0;
    for (int i = 0; i < parentTransform->childCount(); ++i) {
        ZovObject* obj = parentTransform->GetChild(i)->GetComponent<ZovObject>();
        if (!obj || !obj->ComponentSystem().GetComponent<IGravityable>()) continue;
        platform::BoxCollider2D* bottom = obj->m_bottom.Get();
        if (bottom && bottom->bounds().min().y < bottomToCheck) return i;
    }
    return parentTransform->childCount();
}

int ZovLayerController::GetIndexInParentBasedOnWave(float bottomToCheck, Node* parentTransform) const {
    if (!parentTransform) return 0;
    IWaterSurfaceLayering* water = WaterSurfaceController();
    // The same search by wave height. Without a water controller the loop does not run and the
    // object goes to the end.
    for (int i = 0; water && i < parentTransform->childCount(); ++i) {
        ZovObject* obj = parentTransform->GetChild(i)->GetComponent<ZovObject>();
        // The floating test has to come first, because a wave position exists only for an object
        // on water.
        if (obj && water->IsOnWaterSurface(obj) && water->WavePos(obj).y < bottomToCheck) return i;
    }
    return parentTransform->childCount();
}

// --- hit order ------------------------------------------------------------------------------

void ZovLayerController::GetAllTransforms(Node* t, std::vector<Node*>& result, std::string_view exlude) {
    // The exclusion also applies to the starting node, so the result can stay empty; adding and
    // removing layers both accept that. Nodes are appended to what the vector already holds, which
    // the constructor uses to join two trees.
    if (!t || StringExt::IsEqual(t->name(), exlude)) return;
    result.push_back(t);
    for (int i = 0; i < t->childCount(); ++i) GetAllTransforms(t->GetChild(i), result, exlude);
}

// A linear search through the hit list; -1 means null or not listed.
int ZovLayerController::GetRaycastLayerOrderIndex(Node* t) {
    if (!t) return -1;
    const platform::Ref<Node> key(t);
    auto it = std::find(m_allTransforms.begin(), m_allTransforms.end(), key);
    return it == m_allTransforms.end() ? -1 : static_cast<int>(it - m_allTransforms.begin());
}

void ZovLayerController::UpdateRaycastLayering(Node* obj, bool isNewObject) {
    if (!obj) return;
    std::vector<Node*> list;
    GetAllTransforms(obj, list);
    // Old entries go before the new place is computed. If they stood ahead of the new parent, its
    // index would be too high by the size of the subtree.
    if (!isNewObject) RemoveRaycastLayer(list);
    AddRaycastLayer(list, obj);
}

void ZovLayerController::RemoveRaycastLayer(const std::vector<Node*>& list) {
    if (list.empty()) return;
    // By identity: the subtree may have gained or lost nodes since it was listed. Its listed
    // nodes normally form one run from its root on; any strays are swept up after that run.
    std::unordered_set<uint64_t> ids;
    for (Node* n : list) ids.insert(n->GetInstanceID());
    const int at = GetRaycastLayerOrderIndex(list.front());
    size_t removed = 0;
    if (at >= 0) {
        auto begin = m_allTransforms.begin() + at;
        auto end = begin;
        while (end != m_allTransforms.end() && ids.count(end->id())) ++end;
        removed = static_cast<size_t>(end - begin);
        m_allTransforms.erase(begin, end);
    }
    // Fewer erased than listed means that some nodes stand outside the run or have no entry at
    // all, so the whole list is searched once more.
    if (removed < ids.size())
        std::erase_if(m_allTransforms, [&](const platform::Ref<Node>& r) { return ids.count(r.id()) > 0; });
}

// Inserts a subtree at the place its root has in the tree. With the parent at 10 and its subtree
// reading parent, A, A1, t, the offset of t is 3 and the block goes in at 13. This counts on the
// parent's other nodes being listed already and on t's own entries being gone.
void ZovLayerController::AddRaycastLayer(const std::vector<Node*>& list, Node* t) {
    if (list.empty() || !t || InExcluded(t)) return;
    Node* parent = t->parent();
    int index = 0;
    if (parent) {
        std::vector<Node*> siblings;
        GetAllTransforms(parent, siblings);
        auto at = std::find(siblings.begin(), siblings.end(), t);
        index = GetRaycastLayerOrderIndex(parent) + static_cast<int>(at - siblings.begin());
    }
    // Keeps the insertion inside the list when the hit list holds fewer nodes than the tree would
    // suggest.
    index = std::clamp(index, 0, static_cast<int>(m_allTransforms.size()));
    m_allTransforms.insert(m_allTransforms.begin() + index, list.begin(), list.end());
}

void ZovLayerController::AddNewObject(Node* newGO, int indexInParent, bool isAdd) {
    if (!newGO) return;
    AddNewObject(newGO);
    // With isAdd the numbering starts at the place the node really has; otherwise the caller's
    // index is taken as the start.
    AddSortingGroup(newGO->parent(), newGO->GetComponent<platform::SortingGroup>(),
                    isAdd ? newGO->GetSiblingIndex() : indexInParent);
}

// The node must already stand at its final place and must not be listed yet: nothing is removed
// first, so a second call would enter its nodes twice.
void ZovLayerController::AddNewObject(Node* t) {
    if (!t) return;
    std::vector<Node*> list;
    GetAllTransforms(t, list);
    AddRaycastLayer(list, t);
}

// Call this while the node is still under its parent. Removing index 1 of four children gives
// those at 2 and 3 the orders 1 and 2. With sortingGroup false only the hit list changes.
void ZovLayerController::RemoveObject(Node* toRemoveGO, bool sortingGroup) {
    if (!toRemoveGO) return;
    std::vector<Node*> list;
    GetAllTransforms(toRemoveGO, list);
    RemoveRaycastLayer(list);
    Node* parent = toRemoveGO->parent();
    if (!sortingGroup || !parent) return;
    // The removed node still holds its place among the children; those after it move up one.
    for (int i = toRemoveGO->GetSiblingIndex() + 1; i < parent->childCount(); ++i) SetOrder(parent->GetChild(i), i - 1);
}

ZovObject* ZovLayerController::GetMostTopLayerObject(const std::vector<ZovObject*>& objects) {
    ZovObject* choice = nullptr;
    int best = -1;
    for (ZovObject* obj : objects) {
        if (!obj) continue;
        const int index = GetRaycastLayerOrderIndex(obj->node());
        // A low-priority pick leaves best at -1, so any listed ordinary object that follows
        // replaces it. An ordinary object missing from the hit list has index -1 and is not
        // chosen.
        if (best == -1 && obj->ComponentSystem().IsLowPrioUnmoveCollider) {
            choice = obj;
        } else if (index > best) {
            choice = obj;
            best = index;
        }
    }
    return choice;
}

// --- drag -----------------------------------------------------------------------------------

void ZovLayerController::OnObjectStartDrag(ZovObject* draggedObj) {
    if (!draggedObj) return;
    m_inDragLayerObjs.emplace_back(draggedObj);
    ToDragLayer(draggedObj, false);
}

// Only the record of the drag ends here; the object keeps its parent. An object that is not held
// is ignored.
void ZovLayerController::OnObjectEndDrag(ZovObject* draggedObj) {
    auto at = std::find(m_inDragLayerObjs.begin(), m_inDragLayerObjs.end(), platform::Ref<ZovObject>(draggedObj));
    if (at != m_inDragLayerObjs.end()) m_inDragLayerObjs.erase(at);
}

void ZovLayerController::ForceReleaseDraggedObj(ZovObject* toRelease) {
    auto at = std::find(m_inDragLayerObjs.begin(), m_inDragLayerObjs.end(), platform::Ref<ZovObject>(toRelease));
    if (at == m_inDragLayerObjs.end()) return;
    ZovGameController* game = m_gameController.Get();
    if (ZovUserInputController* input = game ? game->GetUserInputController() : nullptr) input->ForceRelease(toRelease);
    // The release may already have ended the drag and changed the list, so the entry is looked up
    // afresh instead of reusing the iterator. If it is gone, this does nothing.
    OnObjectEndDrag(toRelease);
}

void ZovLayerController::ForceReleaseDraggedObjs() {
    // A copy: each release ends a drag, which takes the object off the list.
    const std::vector<platform::Ref<ZovObject>> held = m_inDragLayerObjs;
    ZovGameController* game = m_gameController.Get();
    ZovUserInputController* input = game ? game->GetUserInputController() : nullptr;
    for (const auto& obj : held)
        if (obj && input) input->ForceRelease(obj.Get());
    // Also drops entries of destroyed objects, and those left when there is no input controller.
    m_inDragLayerObjs.clear();
}

std::vector<ZovObject*> ZovLayerController::InDragLayerObjs() const {
    std::vector<ZovObject*> out;
    for (const auto& o : m_inDragLayerObjs)
        if (o) out.push_back(o.Get());
    return out;
}
