/*
 * Turns sub-part enter and exit events into per-name contact lists and tells the caller about real
 * changes only. Both handlers ignore colliders whose node has no ZovUnmoveColliderPart, then pick
 * the list by the sub-part's node name, so sub-parts with equal names share one. A callback runs
 * after the list is updated, so it reads the new state.
 */
#include "play/physics/collision/zov_collision_controller_sub_part.h"

#include <algorithm>

#include "play/engine/controllers/zov_game_controller.h"
#include "play/physics/colliders/zov_move_collider_sub_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"

namespace {

template <class T>
T* PartOn(platform::Collider2D* col) {
    return col ? col->node()->GetComponent<T>() : nullptr;
}

}  // namespace

ZovCollisionControllerSubPart::ZovCollisionControllerSubPart(ZovGameController* gameController)
    : m_gameController(gameController) {}

// Linear search by name. The pointer goes stale once SubPartColList gains or loses an entry.
ZovCollisionControllerSubPart::BoxList* ZovCollisionControllerSubPart::FindList(const std::string& name) {
    for (auto& [key, list] : SubPartColList)
        if (key == name) return &list;
    return nullptr;
}

const ZovCollisionControllerSubPart::BoxList* ZovCollisionControllerSubPart::Find(const std::string& name) const {
    // The cast is harmless because FindList only reads.
    return const_cast<ZovCollisionControllerSubPart*>(this)->FindList(name);
}

// Skips expired refs without removing them, so the stored list can be longer than the result.
std::vector<platform::BoxCollider2D*> ZovCollisionControllerSubPart::LiveBoxes(const std::string& name) const {
    std::vector<platform::BoxCollider2D*> out;
    if (const BoxList* list = Find(name))
        for (const auto& box : *list)
            if (box) out.push_back(box.Get());
    return out;
}

void ZovCollisionControllerSubPart::OnSubPartColEnter(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea,
                                                      const OnSubPart& onEnter) {
    if (!subpart || !PartOn<ZovUnmoveColliderPart>(otherArea)) return;
    const std::string name = subpart->node()->name();
    BoxList* list = FindList(name);
    if (!list) {
        SubPartColList.emplace_back(name, BoxList{});
        list = &SubPartColList.back().second;
    }
    auto* box = dynamic_cast<platform::BoxCollider2D*>(otherArea);
    ZovPlaceColliderPart* place = PartOn<ZovPlaceColliderPart>(otherArea);
    if (!box || !place) return;
    // Contacts are not counted: two enters of one box store it once and call onEnter once, and the
    // first exit removes it.
    if (std::find(list->begin(), list->end(), platform::Ref<platform::BoxCollider2D>(box)) != list->end()) return;
    list->emplace_back(box);
    if (onEnter) onEnter(subpart, place);
}

void ZovCollisionControllerSubPart::OnSubPartColExit(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea,
                                                     const OnSubPart& onExit) {
    if (!subpart || !PartOn<ZovUnmoveColliderPart>(otherArea)) return;
    const std::string name = subpart->node()->name();
    auto entry = std::find_if(SubPartColList.begin(), SubPartColList.end(),
                              [&](const auto& e) { return e.first == name; });
    if (entry == SubPartColList.end()) return;
    BoxList& list = entry->second;
    auto* box = dynamic_cast<platform::BoxCollider2D*>(otherArea);
    auto it = std::find(list.begin(), list.end(), platform::Ref<platform::BoxCollider2D>(box));
    if (!box || it == list.end()) return;
    list.erase(it);
    // An emptied name loses its entry, so Find returns null for it and its next contact puts it at
    // the back. `list` dangles from here.
    if (list.empty()) SubPartColList.erase(entry);
    // Unlike in onEnter, the place is not checked for null here.
    if (onExit) onExit(subpart, PartOn<ZovPlaceColliderPart>(otherArea));
}
