/*
 * Decides which place a dragged object goes into. Registration gives each move collider a list of
 * candidate parts that its rules name; starting a drag switches their boxes on, and overlap
 * callbacks then add and remove touches. On release IsCollisionSubmitted picks one touch, ends the
 * others and raises the submit. Stuck records last between drags, and the next drag of the same
 * object turns its record into an exit. Places should be retained before AfterRetainedComponent
 * runs for the move colliders, as lists already handed out are not rebuilt when a place is
 * retained.
 */
#include "play/physics/collision/zov_collision_controller.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "framework/ext/value/string_ext.h"
#include "platform/core/cached_cast.h"
#include "platform/core/node.h"
#include "platform/physics/box_collider_2d.h"
#include "play/engine/components/i_play_character.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/collision_data.h"
#include "play/physics/colliders/common_object_collision_data.h"
#include "play/physics/colliders/i_move_collider_checker.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_move_collider_sub_part.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "play/physics/i_outer_space_recorder.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "play/physics/i_surface_from_collision.h"
#include "play/physics/on_collide_data.h"

using platform::Collider2D;
using platform::Node;
using platform::Ref;
using platform::Vector2;

namespace {

// Starting value of the nearest-touch search; a touch this far away or farther cannot be chosen.
constexpr float kNoDistance = 999999.0f;
constexpr std::string_view kSurfaceSuffix = "SurfaceCol";

bool EndsWith(std::string_view s, std::string_view suffix) {
    // The length test has to come first: sizes are unsigned, so a 3-letter name minus the
    // 10-letter suffix would wrap to a huge start and substr would throw.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

template <class T>
T* PartOn(Collider2D* col) {
    return col ? col->node()->GetComponent<T>() : nullptr;
}

ZovObject* ObjectOf(ZovMoveColliderPart* part) {
    // Any link of the chain may be missing, so a null part, an unlinked part and a collider
    // without an owner all give null.
    ZovMoveCollider* collider = part ? part->MoveCollider() : nullptr;
    return collider ? collider->Owner() : nullptr;
}

ZovObject* ObjectOf(ZovUnmoveColliderPart* part) {
    ZovUnmoveCollider* collider = part ? part->UnmoveCollider() : nullptr;
    return collider ? collider->Owner() : nullptr;
}

ZovMoveCollider* MoveColliderOf(ZovMoveColliderPart* part) { return part ? part->MoveCollider() : nullptr; }

bool IsTouchAlive(const DragCollisionWithOtherData& touch) {
    return touch.m_colliderPart1 && touch.m_colliderPart2;
}

// Raised with the rule's event stem and a type suffix.
void Send(ZovMoveCollider* collider, const CollisionData& rule, const OnCollideData& data, const char* type) {
    if (collider) collider->SendEvent(rule, data, type);
}

}  // namespace

namespace {

// Lets one candidate walk take both raw pointers and refs. The branch must be chosen at compile
// time, since a raw pointer has no Get to call.
template <class P>
ZovUnmoveColliderPart* PartPtr(const P& p) {
    if constexpr (std::is_pointer_v<P>)
        return p;
    else
        return p.Get();
}

// Whether `rule` names the place part: its id by the rule's comparison; a character's rules
// skip surface parts not meant for characters.
bool RuleNames(const CollisionData& rule, bool isChar, ZovUnmoveColliderPart* part) {
    // The id lives in the record, so a part that is not linked yet cannot be named by any rule.
    UnmoveCollideableData* record = part ? part->GetUnmoveCollideableData() : nullptr;
    if (!record || !StringExt::Matches(record->ID, rule.m_otherColliderId, rule.m_comparisonOther)) return false;
    if (isChar && part->node()->name() == kSurfaceSuffix) {
        // A part of this name that is not a place part fails the cast and is refused to characters
        // too.
        auto* place = platform::CachedCast<ZovPlaceColliderPart>(part);
        if (!place || !place->m_isSurfaceColForChar) return false;
    }
    return true;
}

bool IsCharacter(ZovMoveCollider* collider) {
    ZovObject* owner = collider ? collider->Owner() : nullptr;
    return owner && owner->ComponentSystem().GetComponent<IPlayCharacter>() != nullptr;
}

}  // namespace

ZovCollisionController::ZovCollisionController(ZovGameController* gameController)
    : m_gameController(gameController),
      m_checker(std::make_unique<ZovCommonObjectCollisionDataChecker>(
          gameController ? gameController->m_commonObjectColData : nullptr)),
      m_commonObjCollisionController(gameController),
      m_subpart(gameController) {}

ZovCollisionController::~ZovCollisionController() = default;

// Registration ------------------------------------------------------------------------------

void ZovCollisionController::RetainComponent(IComponent* comp) {
    ZovObject* owner = comp ? comp->Owner() : nullptr;
    if (!owner) return;
    if (auto* place = platform::CachedCast<ZovPlaceCollider>(comp)) {
        // Both caches were built from the places known so far, so a rule asked earlier would miss
        // the parts of this one. They must go together: the first is keyed by addresses of lists
        // inside the second, and a new list at a reused address could otherwise match an old key.
        m_candidatesByWalks.clear();
        m_partsNamedBy.clear();
        PlaceParts& parts = m_allPlaceColliderParts.FindOrAdd(owner);
        // An object may have several place colliders; their parts gather under one owner. Records
        // without a part add empty refs, which RuleNames turns away later.
        for (ZovUnmoveColliderPart* part : place->UnmoveColliderParts()) parts.emplace_back(part);
    }
    // Not an else branch: one component may be a place and a checker at the same time.
    if (auto* checker = platform::CachedCast<IMoveColliderChecker>(comp))
        m_moveColliderChecker.FindOrAdd(owner).emplace_back(checker);
    if (auto* checker = platform::CachedCast<IObjStickIntoPlaceColChecker>(comp))
        m_objStickIntoPlaceChecker.FindOrAdd(owner).emplace_back(checker);
}

void ZovCollisionController::AfterRetainedComponent(IComponent* comp) {
    auto* collider = platform::CachedCast<ZovMoveCollider>(comp);
    if (!collider || !collider->Owner()) return;
    const bool isChar = IsCharacter(collider);
    // Usable means alive and linked to a record that still exists.
    auto usable = [](const Ref<ZovUnmoveColliderPart>& part) { return part && part->GetUnmoveCollideableData(); };
    if (std::shared_ptr<PlaceParts>* held = m_zovPlaceColliderPartCandidates.Find(collider); held && *held) {
        // Registered again: the new names go after the ones it has.
        for (const CollisionData& rule : collider->m_collisionTriggers)
            for (const Ref<ZovUnmoveColliderPart>& part : PartsNamedBy(rule, isChar))
                if (usable(part)) OwnCandidates(collider).push_back(part);
        return;
    }
    // One list address per rule, in rule order, forms the cache key. Two colliders with rules A, B
    // share one candidate list, while one with B, A gets its own. The addresses must stay put
    // while later rules add entries to m_partsNamedBy.
    std::vector<const PlaceParts*> walks;
    walks.reserve(collider->m_collisionTriggers.size());
    for (const CollisionData& rule : collider->m_collisionTriggers) walks.push_back(&PartsNamedBy(rule, isChar));
    // Every walked part could be used when the walk was made and none comes back once gone, so a
    // kept list is this collider's own as long as all its parts still can be.
    KeptCandidates& kept = m_candidatesByWalks[walks];
    std::shared_ptr<PlaceParts>& shared = kept.list;
    // The lighter test can fail for reasons outside this list, such as a link made elsewhere in
    // the scene. Then each part is tested in full: if all pass, only the snapshot is renewed;
    // otherwise the list is built anew.
    if (shared && !StillUsable(kept)) {
        if (std::all_of(shared->begin(), shared->end(), usable))
            MarkUsable(kept);
        else
            shared.reset();
    }
    if (!shared) {
        // An upper limit for the reserve: walks of 3 and 2 parts reserve 5 places, though unusable
        // parts are left out. A part named by two rules goes in twice.
        size_t total = 0;
        for (const PlaceParts* named : walks) total += named->size();
        auto list = std::make_shared<PlaceParts>();
        list->reserve(total);
        for (const PlaceParts* named : walks)
            for (const Ref<ZovUnmoveColliderPart>& part : *named)
                if (usable(part)) list->push_back(part);
        // The name shared is a reference to kept.list, so the list must be stored before
        // MarkUsable reads it from there.
        shared = std::move(list);
        MarkUsable(kept);
    }
    // A collider with nothing usable gets no entry, and OnAddNewZovObject will therefore pass it
    // over.
    if (!shared->empty()) m_zovPlaceColliderPartCandidates.FindOrAdd(collider) = shared;
}

// Notes the state in which all parts of the list have records. A live part can lose its record
// only by a new link, by the loss of its collider or by a shorter record list, so the link version
// and one record count per collider are enough. Parts and their colliders must be alive here, as
// they are used without a test.
void ZovCollisionController::MarkUsable(KeptCandidates& kept) {
    kept.linkVersion = ZovUnmoveColliderPart::LinkVersion();
    kept.recordCounts.clear();
    for (const Ref<ZovUnmoveColliderPart>& part : *kept.list) {
        ZovUnmoveCollider* collider = part->UnmoveCollider();
        auto known = [&](const auto& e) { return e.first.Get() == collider; };
        // A place's parts mostly sit side by side in the list.
        if (!kept.recordCounts.empty() && known(kept.recordCounts.back())) continue;
        // The colliders of a mixed list may alternate, so the whole list of counts is searched
        // before a new one is added; each collider is noted once.
        if (std::any_of(kept.recordCounts.begin(), kept.recordCounts.end(), known)) continue;
        kept.recordCounts.emplace_back(collider, collider->m_unmoveCollideableData.size());
    }
}

bool ZovCollisionController::StillUsable(const KeptCandidates& kept) {
    if (kept.linkVersion != ZovUnmoveColliderPart::LinkVersion()) return false;
    for (const auto& [collider, count] : kept.recordCounts) {
        const ZovUnmoveCollider* c = collider.Get();
        // Any change of the count fails the test, though only a shorter list can harm: with 3
        // records noted and 2 left, the part at index 2 has none.
        if (!c || c->m_unmoveCollideableData.size() != count) return false;
    }
    // A part can go while its collider and the record count stay the same, so the refs are tested
    // as well.
    return std::all_of(kept.list->begin(), kept.list->end(), [](const auto& part) { return static_cast<bool>(part); });
}

// Gives the collider a list it may change. Lists are shared with the cache and with colliders of
// the same rules, so a use count above 1 means that an append in place would show up in the
// others' candidates too; the collider then gets a copy of its own.
ZovCollisionController::PlaceParts& ZovCollisionController::OwnCandidates(ZovMoveCollider* collider) {
    std::shared_ptr<PlaceParts>& list = m_zovPlaceColliderPartCandidates.FindOrAdd(collider);
    if (!list)
        list = std::make_shared<PlaceParts>();
    else if (list.use_count() > 1)
        list = std::make_shared<PlaceParts>(*list);
    return *list;
}

const ZovCollisionController::PlaceParts& ZovCollisionController::PartsNamedBy(const CollisionData& rule, bool isChar) {
    // The key holds all that RuleNames reads from the rule and its collider. A new condition there
    // must join the key, or rules that differ in it would share one list.
    const RuleView key(rule.m_otherColliderId, static_cast<int>(rule.m_comparisonOther), isChar);
    if (auto found = m_partsNamedBy.find(key); found != m_partsNamedBy.end()) return found->second;
    // Stored even when it stays empty, so a rule that names nothing is not searched for again.
    // Parts without a record at this moment are left out until the caches are next cleared, and
    // the returned reference also lasts only until then.
    PlaceParts& named = m_partsNamedBy[RuleKey(rule.m_otherColliderId, static_cast<int>(rule.m_comparisonOther), isChar)];
    for (auto& [obj, parts] : m_allPlaceColliderParts) {
        if (!obj) continue;
        for (const Ref<ZovUnmoveColliderPart>& part : parts)
            if (RuleNames(rule, isChar, part.Get())) named.push_back(part);
    }
    return named;
}

template <class Parts>
void ZovCollisionController::AddPlaceColliderPartCandidates(ZovMoveCollider* collider, const Parts& parts,
                                                            const CollisionData& rule, bool isChar) {
    if (!collider || !collider->Owner()) return;
    // Fetched at the first match only, so a rule that names nothing neither creates an entry nor
    // splits a shared list.
    PlaceParts* candidates = nullptr;
    for (const auto& entry : parts) {
        ZovUnmoveColliderPart* part = PartPtr(entry);
        if (!RuleNames(rule, isChar, part)) continue;
        if (!candidates) candidates = &OwnCandidates(collider);
        candidates->emplace_back(part);
    }
}

void ZovCollisionController::OnAddNewZovObject(ZovObject* zovObject) {
    if (!zovObject) return;
    const std::vector<ZovUnmoveColliderPart*> parts = zovObject->ComponentSystem().UnmoveColliderPart();
    // Only colliders that already have a candidate list take part; a copy, as the walk appends.
    std::vector<Ref<ZovMoveCollider>> colliders;
    for (auto& [collider, list] : m_zovPlaceColliderPartCandidates)
        if (collider) colliders.push_back(collider);
    for (const Ref<ZovMoveCollider>& ref : colliders) {
        ZovMoveCollider* collider = ref.Get();
        if (!collider) continue;
        const bool isChar = IsCharacter(collider);
        // Follows the collider's rule order, as registration does, and appends a new part once for
        // each rule that names it.
        for (const CollisionData& rule : collider->m_collisionTriggers)
            AddPlaceColliderPartCandidates(collider, parts, rule, isChar);
    }
}

// Copies live parts out as plain pointers, so callers do not walk the stored list. Expired refs
// are passed over and left for PruneExpired; the pointers are for immediate use, as a part may go
// later.
std::vector<ZovUnmoveColliderPart*> ZovCollisionController::Candidates(ZovMoveCollider* collider) {
    std::vector<ZovUnmoveColliderPart*> out;
    if (std::shared_ptr<PlaceParts>* list = m_zovPlaceColliderPartCandidates.Find(collider); list && *list)
        for (const auto& p : **list)
            if (p) out.push_back(p.Get());
    return out;
}

void ZovCollisionController::PruneExpired() {
    auto pruneParts = [](PlaceParts& parts) {
        parts.erase(std::remove_if(parts.begin(), parts.end(), [](const auto& p) { return !p; }), parts.end());
    };
    // The caches hold shares in the candidate lists. Once they let go, a collider that shares its
    // list with no other is the sole holder, and OwnCandidates can append without copying.
    m_candidatesByWalks.clear();
    m_partsNamedBy.clear();
    m_allPlaceColliderParts.EraseIf([](const auto& e) { return !e.first; });
    for (auto& e : m_allPlaceColliderParts) pruneParts(e.second);
    m_zovPlaceColliderPartCandidates.EraseIf([](const auto& e) { return !e.first; });
    // A shared list is pruned once for each holder; the second time finds nothing to drop.
    for (auto& e : m_zovPlaceColliderPartCandidates)
        if (e.second) pruneParts(*e.second);
    // Only entries whose owner is gone are dropped. A live owner's list may still hold expired
    // checkers, which is why each use tests the ref.
    m_moveColliderChecker.EraseIf([](const auto& e) { return !e.first; });
    m_objStickIntoPlaceChecker.EraseIf([](const auto& e) { return !e.first; });
}

// Drag start and end -----------------------------------------------------------------------

void ZovCollisionController::SetDraggedObj(ZovObject* draggedObj) {
    if (draggedObj) {
        // The order counts. Expired entries go before the candidates are walked, and m_draggedObj
        // must be set before the next two calls: SetIsTrigger works on it, and a StickedExit is
        // ignored while nothing is dragged.
        PruneExpired();
        m_draggedObj = draggedObj;
        SetIsTrigger(true);
        RemoveLastStickedData(draggedObj, DragColliderExitType::StickedExit);
        return;
    }
    // The boxes are found through the dragged object, so they are switched off before it is
    // forgotten.
    if (m_draggedObj) SetIsTrigger(false);
    m_draggedObj = nullptr;
}

void ZovCollisionController::SetIsTrigger(bool isDraggingObj) {
    ZovObject* dragged = m_draggedObj.Get();
    if (!dragged) return;
    for (ZovMoveCollider* collider : dragged->ComponentSystem().GetComponents<ZovMoveCollider>()) {
        if (ZovMoveColliderPart* part = collider->m_moveCollideableData.m_moveColliderPart.Get()) {
            part->SetTrigger(isDraggingObj);
            // A collider that is not accessible still has its part made a trigger, but the part
            // stays disabled and takes no overlaps.
            part->SetEnable(isDraggingObj && collider->IsAccessible());
        }
        for (ZovUnmoveColliderPart* candidate : Candidates(collider)) {
            platform::BoxCollider2D* box = candidate->BoxCollider();
            if (!box) continue;
            if (isDraggingObj) {
                ZovUnmoveCollider* owner = candidate->UnmoveCollider();
                // Only switches on: the box of a disabled or inactive collider keeps the state it
                // had.
                if (owner && owner->IsAccessible()) box->SetEnabled(true);
            } else if (!candidate->m_alwaysEnabled) {
                box->SetEnabled(false);
            }
        }
    }
}

// Queries -----------------------------------------------------------------------------------

bool ZovCollisionController::IsPlaceColliderPart(Node* node) const {
    // True for any static collider part, a surface part included, not for place parts alone.
    return node && node->GetComponent<ZovUnmoveColliderPart>() != nullptr;
}

bool ZovCollisionController::ValidToStickObject(ZovObject* placeColliderOwner, ZovObject* toStickObj) {
    // An object without checkers takes anything. With several, one refusal is enough, and an
    // expired checker has no say.
    auto* checkers = m_objStickIntoPlaceChecker.Find(placeColliderOwner);
    if (!checkers) return true;
    for (const auto& checker : *checkers)
        if (checker && !checker->IsValidStickingObj(toStickObj)) return false;
    return true;
}

bool ZovCollisionController::IsBottomInDistance(ZovMoveColliderPart* part1, ZovPlaceColliderPart* part2,
                                                float distance) const {
    ZovObject* obj = ObjectOf(part1);
    ZovObjectBottom* bottom = obj ? obj->Bottom() : nullptr;
    platform::BoxCollider2D* box = bottom ? bottom->Box() : nullptr;
    // Without a bottom box the test fails, so a rule that asks for a bottom distance cannot be met
    // by such an object.
    if (!box || !part2) return false;
    // The bottom position is read in the space of the box node's parent; with no parent it is
    // taken as a world position.
    Node* through = box->node()->parent();
    const Vector2 local = bottom->NormalizedBottomPos;
    const platform::Vector3 world =
        through ? through->TransformPoint({local.x, local.y, 0}) : platform::Vector3(local.x, local.y, 0);
    const platform::Vector3 place = part2->node()->position();
    // Depth is left out and the limit itself counts as near: a bottom at (1, 2) and a place at (4,
    // 6) are 5 apart and pass a limit of 5.
    return Vector2::Distance({world.x, world.y}, {place.x, place.y}) <= distance;
}

// The pointer leads into the vector, so it holds only until an entry is added or erased. A null
// object finds nothing, even if an entry's ref is empty.
DragCollisionWithOtherZovObjects* ZovCollisionController::FindCollidedWithOtherZovObject(ZovObject* obj) {
    for (DragCollisionWithOtherZovObjects& entry : m_draggedObjCollidedWithZovObject)
        if (obj && entry.m_otherZovObj.Get() == obj) return &entry;
    return nullptr;
}

Vector2 ZovCollisionController::GetStickablePos(ZovPlaceColliderPart* parentArea) const {
    return m_stickablePosGenerator.GetPos(parentArea);
}

// Touches -----------------------------------------------------------------------------------

bool ZovCollisionController::BuildCollideData(ZovMoveColliderPart* part1, ZovPlaceColliderPart* part2,
                                              OnCollideData& data) const {
    ZovMoveCollider* collider = MoveColliderOf(part1);
    auto* place = part2 ? platform::CachedCast<ZovPlaceCollider>(part2->UnmoveCollider()) : nullptr;
    UnmoveCollideableData* record = part2 ? part2->GetUnmoveCollideableData() : nullptr;
    // Tested before anything is written, so on false the caller's data is unchanged. A place part
    // whose collider is not a ZovPlaceCollider fails here.
    if (!collider || !place || !record) return false;
    data.m_collider = collider;
    data.m_colliderData = collider->m_moveCollideableData;
    data.m_otherCollider = place;
    data.m_otherColliderData = *record;
    return true;
}

// List order decides: when two rules match, the earlier one wins. The result points into the
// collider's own rule list, so it must be copied before any reaction or event that could change
// that list.
const CollisionData* ZovCollisionController::FirstMatchingRule(ZovMoveColliderPart* part1,
                                                               const OnCollideData& data) const {
    ZovMoveCollider* collider = MoveColliderOf(part1);
    if (!collider) return nullptr;
    for (const CollisionData& rule : collider->m_collisionTriggers)
        if (rule.Matches(data)) return &rule;
    return nullptr;
}

// Finds the places that own this box and offers each one that can take the dragged object to
// onValid. True from onValid means the box is dealt with and ends the search; false lets the next
// place collider of the same object try.
void ZovCollisionController::OnColPlacePartValidToDrag(Collider2D* other, const OnValid& onValid) {
    ZovObject* dragged = m_draggedObj.Get();
    if (!dragged || !PartOn<ZovUnmoveColliderPart>(other)) return;
    ZovObject* obj = other->node()->GetComponentInParent<ZovObject>(true);
    if (!obj) return;
    for (ZovPlaceCollider* place : obj->ComponentSystem().GetComponents<ZovPlaceCollider>()) {
        UnmoveCollideableData* record = nullptr;
        for (UnmoveCollideableData& r : place->m_unmoveCollideableData) {
            ZovUnmoveColliderPart* part = r.m_unmoveColliderPart.Get();
            if (part && part->BoxCollider() == other) {
                record = &r;
                break;
            }
        }
        auto* part = record ? platform::CachedCast<ZovPlaceColliderPart>(record->m_unmoveColliderPart.Get()) : nullptr;
        // A trashed or moving object takes nothing, nor does a shut or full place.
        if (obj->Trashed || !part || !place->IsAccessible() || obj->Motion().IsinMotion || part->IsZovObjectChildFull())
            continue;
        if (!ValidToStickObject(obj, dragged)) continue;
        if (auto* checkers = m_moveColliderChecker.Find(dragged)) {
            // A copy: a checker may change the scene.
            const auto list = *checkers;
            // A refusal by the dragged object's own checker ends the search for this box
            // altogether.
            for (const auto& checker : list)
                if (checker && !checker->IsValidToCollide(part)) return;
        }
        if (onValid(*record, place)) return;
    }
}

// Records a pair once and keeps a count of touches per object. Touching two parts of one object
// gives a single entry with count 2; RemoveCollidedWith takes it to 1 and then drops it.
// IsCollisionSubmitted takes the objects to choose from out of these entries.
void ZovCollisionController::AddCollidedWith(ZovMoveColliderPart* part1, ZovPlaceColliderPart* part2, bool isTrigger,
                                             float distance) {
    for (const DragCollisionWithOtherData& touch : m_draggedObjCollidedWith)
        if (touch.m_colliderPart1.Get() == part1 && touch.m_colliderPart2.Get() == part2) return;
    m_draggedObjCollidedWith.emplace_back(part1, part2, isTrigger, distance);
    ZovObject* owner = ObjectOf(part2);
    if (DragCollisionWithOtherZovObjects* entry = FindCollidedWithOtherZovObject(owner))
        ++entry->m_countAppear;
    else
        m_draggedObjCollidedWithZovObject.push_back({Ref<ZovObject>(owner), 1});
}

std::optional<DragCollisionWithOtherData> ZovCollisionController::RemoveCollidedWith(ZovMoveColliderPart* part1,
                                                                                     Collider2D* other) {
    // The pair is found by its box, because an exit callback knows only the collider it left, not
    // the place part.
    auto it = std::find_if(m_draggedObjCollidedWith.begin(), m_draggedObjCollidedWith.end(), [&](const auto& t) {
        ZovPlaceColliderPart* place = t.m_colliderPart2.Get();
        return place && place->BoxCollider() == other && t.m_colliderPart1.Get() == part1;
    });
    if (it == m_draggedObjCollidedWith.end()) return std::nullopt;
    // Copied before the erase, which ends the life of the element the iterator points at.
    DragCollisionWithOtherData removed = *it;
    m_draggedObjCollidedWith.erase(it);
    ZovObject* owner = ObjectOf(removed.m_colliderPart2.Get());
    auto entry = std::find_if(m_draggedObjCollidedWithZovObject.begin(), m_draggedObjCollidedWithZovObject.end(),
                              [&](const auto& e) { return owner && e.m_otherZovObj.Get() == owner; });
    // The count is lowered inside the test, so the entry shrinks even when it stays.
    if (entry != m_draggedObjCollidedWithZovObject.end() && --entry->m_countAppear <= 0)
        m_draggedObjCollidedWithZovObject.erase(entry);
    return removed;
}

// Handles both new and continuing overlaps. A pair already recorded only has its bottom distance
// checked again; a new pair must pass the place filter, a rule, the sub part test and the bottom
// test before it is recorded and the drag event is sent.
void ZovCollisionController::OnDragCollidedEnter(ZovMoveColliderPart* part1, Collider2D* other) {
    if (!m_draggedObj || !part1 || !other) return;
    for (const DragCollisionWithOtherData& touch : m_draggedObjCollidedWith) {
        ZovPlaceColliderPart* place = touch.m_colliderPart2.Get();
        if (touch.m_colliderPart1.Get() != part1 || !place || place->BoxCollider() != other) continue;
        // A continuing overlap re-tests the bottom on every physics step.
        if (touch.m_needBottomDistance > 0 && !IsBottomInDistance(part1, place, touch.m_needBottomDistance))
            OnDragCollidedExit(part1, other, DragColliderExitType::DragExit);
        // Leaves the loop at once, since the exit above erases from the vector being walked and
        // the loop's reference is then invalid. It also keeps a known touch from raising a second
        // drag event.
        return;
    }
    OnColPlacePartValidToDrag(other, [&](UnmoveCollideableData& record, ZovPlaceCollider* placeCollider) {
        auto* place = platform::CachedCast<ZovPlaceColliderPart>(record.m_unmoveColliderPart.Get());
        ZovMoveCollider* collider = MoveColliderOf(part1);
        if (!place || !collider) return false;
        OnCollideData data;
        data.m_collider = collider;
        data.m_colliderData = collider->m_moveCollideableData;
        data.m_otherCollider = placeCollider;
        data.m_otherColliderData = record;
        const CollisionData* found = FirstMatchingRule(part1, data);
        // No rule for this place: false lets another place collider that uses the same box be
        // tried.
        if (!found) return false;
        // Copied: the reactions and the event may change the collider's rule list.
        const CollisionData rule = *found;
        // A rule that names a sub part accepts the touch only while that sub part is itself noted
        // on the same box. Otherwise true ends the search without recording anything, and a later
        // report of the overlap can try again.
        if (!rule.m_needSubPartCol.empty()) {
            const ZovCollisionControllerSubPart::BoxList* boxes = m_subpart.Find(rule.m_needSubPartCol);
            const bool touching =
                boxes && std::any_of(boxes->begin(), boxes->end(), [&](const auto& b) { return b.Get() == other; });
            if (!touching) return true;
        }
        // A distance of 0 or less turns the bottom test off. The value is kept with the touch, so
        // continuing overlaps are held to the same limit.
        if (rule.m_usingBottomDistance > 0 && !IsBottomInDistance(part1, place, rule.m_usingBottomDistance))
            return false;
        // Recorded before the reaction and the event, so an exit raised from either of them finds
        // the touch.
        AddCollidedWith(part1, place, rule.m_isTrigger, rule.m_usingBottomDistance);
        m_commonObjCollisionController.OnColDrag(part1, place);
        Send(collider, rule, data, "drag");
        return true;
    });
}

void ZovCollisionController::OnDragCollidedExit(ZovMoveColliderPart* part1, Collider2D* other,
                                                DragColliderExitType exitType) {
    const bool needsDrag = exitType == DragColliderExitType::StickedExit || exitType == DragColliderExitType::DragExit;
    // Sticked and drag exits count only during a drag; a SubmitExit goes through even when nothing
    // is dragged.
    if (needsDrag && !m_draggedObj) return;
    if (!PartOn<ZovUnmoveColliderPart>(other)) return;
    // Taken off the list before any reaction, so an exit raised again from within finds nothing
    // and the touch ends once.
    std::optional<DragCollisionWithOtherData> touch = RemoveCollidedWith(part1, other);
    if (!touch) return;
    ZovPlaceColliderPart* place = touch->m_colliderPart2.Get();
    OnCollideData data;
    if (!BuildCollideData(part1, place, data)) return;
    // The rule is matched again, not remembered from the enter. If the rules have changed
    // meanwhile, another may apply, or none, and then the touch ends without an event.
    const CollisionData* found = FirstMatchingRule(part1, data);
    if (!found) return;
    const CollisionData rule = *found;
    m_commonObjCollisionController.OnColDragExit(part1, place);
    Send(MoveColliderOf(part1), rule, data, "exit");
}

void ZovCollisionController::OnSubPartColEnter(ZovMoveColliderSubPart* subpart, Collider2D* otherArea) {
    // Sub parts pass the same filter as the main part. True after the first valid place stops the
    // search, so the box is noted once even if several place colliders use it.
    OnColPlacePartValidToDrag(otherArea, [&](UnmoveCollideableData&, ZovPlaceCollider*) {
        m_subpart.OnSubPartColEnter(subpart, otherArea, [this](ZovMoveColliderSubPart* s, ZovPlaceColliderPart* p) {
            m_commonObjCollisionController.OnSubPartEnter(s, p);
        });
        return true;
    });
}

void ZovCollisionController::OnSubPartColExit(ZovMoveColliderSubPart* subpart, Collider2D* otherArea) {
    m_subpart.OnSubPartColExit(subpart, otherArea, [this, otherArea](ZovMoveColliderSubPart* s, ZovPlaceColliderPart* p) {
        m_commonObjCollisionController.OnSubPartExit(s, p);
        ZovMoveColliderPart* part1 = s->ColliderPart();
        if (!part1 || !p) return;
        // A sub part may leave a place whose main touch was never accepted; then there is no touch
        // to end.
        const bool recorded = std::any_of(m_draggedObjCollidedWith.begin(), m_draggedObjCollidedWith.end(),
                                          [&](const auto& t) { return t.m_colliderPart1.Get() == part1 &&
                                                                      t.m_colliderPart2.Get() == p; });
        if (!recorded) return;
        OnCollideData data;
        if (!BuildCollideData(part1, p, data)) return;
        const CollisionData* rule = FirstMatchingRule(part1, data);
        // If the rule needs a sub part named tip, the loss of tip ends the whole touch although
        // the main part may still overlap. The loss of any other sub part leaves the touch as it
        // is.
        if (rule && rule->m_needSubPartCol == s->node()->name())
            OnDragCollidedExit(part1, otherArea, DragColliderExitType::DragExit);
    });
}

// Release ------------------------------------------------------------------------------------

bool ZovCollisionController::IsCollisionSubmitted(Vector2 outOfBGOffset, ZovObject* checkedObj) {
    // Works in order: choose a touch, take it off the list, end all the others, then submit the
    // chosen one. Later steps rely on earlier ones, as the exits must not include the touch that
    // is submitted.
    ZovGameController* game = m_gameController.Get();
    // Touches whose parts are gone can be neither chosen nor exited.
    std::erase_if(m_draggedObjCollidedWith, [](const auto& t) { return !IsTouchAlive(t); });
    std::erase_if(m_draggedObjCollidedWithZovObject, [](const auto& e) { return !e.m_otherZovObj; });

    std::vector<ZovObject*> working;
    for (const DragCollisionWithOtherZovObjects& entry : m_draggedObjCollidedWithZovObject)
        working.push_back(entry.m_otherZovObj.Get());
    auto* gravity =
        game ? platform::CachedCast<ISurfaceFromCollision>(game->GetController(ComponentControllerKind::Gravity)) : nullptr;
    auto* layers = game ? platform::CachedCast<ZovLayerController>(game->GetController(ComponentControllerKind::Layer)) : nullptr;

    // Only the released object can go into a place: a touch left over from another object is
    // ended below like any other.
    std::optional<DragCollisionWithOtherData> chosen;
    while (!chosen && !working.empty()) {
        // The topmost object gets the first choice, however near the others are. If A lies above B
        // but has no eligible touch, A is dropped and B is asked in the next round.
        ZovObject* top = layers ? layers->GetMostTopLayerObject(working) : nullptr;
        // Without a layer controller, or when it names no object, nothing is chosen and all
        // touches end as exits.
        if (!top) break;
        float best = kNoDistance;
        for (const DragCollisionWithOtherData& touch : m_draggedObjCollidedWith) {
            ZovPlaceColliderPart* place = touch.m_colliderPart2.Get();
            // Touches made by a trigger rule raise drag and exit events but cannot be submitted.
            if (ObjectOf(place) != top || touch.m_isTrigger) continue;
            if (!checkedObj || ObjectOf(touch.m_colliderPart1.Get()) != checkedObj) continue;
            const float d = touch.Distance();
            // Equal distances keep the earlier touch: of 3, 3 and 2 the first 3 is taken, the
            // second passed over, and 2 wins. Written as a negation, the test also turns away a
            // distance that is not a number.
            if (!(d < best)) continue;
            // A place whose name marks it as a surface needs gravity's consent to the drop. With
            // no gravity controller or no linked surface part, the touch is passed over.
            if (EndsWith(place->node()->name(), kSurfaceSuffix)) {
                ZovSurfacePart* surface = place->m_surfacePart.Get();
                if (!gravity || !surface || !gravity->IsValidSurfaceForDrop(checkedObj, surface, outOfBGOffset))
                    continue;
            }
            chosen = touch;
            best = d;
        }
        // Relies on top being an element of working, as erasing at the end iterator is undefined.
        // Each round without a choice shortens the list, so the loop ends.
        if (!chosen) working.erase(std::find(working.begin(), working.end(), top));
    }

    std::optional<CollisionData> rule;
    OnCollideData data;
    if (chosen && BuildCollideData(chosen->m_colliderPart1.Get(), chosen->m_colliderPart2.Get(), data)) {
        // The chosen touch leaves the list without an exit event, because the submit takes its
        // place. If no rule matches any more, it stays in the list and ends below like the rest.
        if (const CollisionData* found = FirstMatchingRule(chosen->m_colliderPart1.Get(), data)) {
            rule = *found;
            RemoveCollidedWith(chosen->m_colliderPart1.Get(), chosen->m_colliderPart2->BoxCollider());
        }
    }

    // Every touch but the submitted one ends, so none outlives the release.
    const std::vector<DragCollisionWithOtherData> rest = m_draggedObjCollidedWith;
    // Walks a copy, since each exit erases from the real list and its reactions may change that
    // list further.
    for (const DragCollisionWithOtherData& touch : rest) {
        if (rule && touch.m_colliderPart1 == chosen->m_colliderPart1 && touch.m_colliderPart2 == chosen->m_colliderPart2)
            continue;
        ZovPlaceColliderPart* place = touch.m_colliderPart2.Get();
        if (place) OnDragCollidedExit(touch.m_colliderPart1.Get(), place->BoxCollider(), DragColliderExitType::SubmitExit);
    }

    bool submitted = false;
    if (rule) {
        // The parts are read again through their refs: the exits above ran reactions and events
        // that may have removed either one.
        ZovMoveColliderPart* part1 = chosen->m_colliderPart1.Get();
        ZovPlaceColliderPart* place = chosen->m_colliderPart2.Get();
        UnmoveCollideableData* record = place ? place->GetUnmoveCollideableData() : nullptr;
        auto* space =
            game ? platform::CachedCast<IOuterSpaceRecorder>(game->GetController(ComponentControllerKind::OuterSpace)) : nullptr;
        // The space is recorded before the submit reaction and event, so code they run already
        // finds the object there.
        if (record && record->m_isOuterSpace && space) space->AddToSpace(ObjectOf(part1), place);
        m_commonObjCollisionController.OnColSubmit(part1, place);
        Send(MoveColliderOf(part1), *rule, data, "submit");
        submitted = true;
    }
    // The result is not simply whether something was submitted: when gravity's
    // SurfaceFromCollision() is true it is false, although the submit reaction and event have run.
    const bool result = submitted && !(gravity && gravity->SurfaceFromCollision());
    m_subpart.ClearSubPartCol();
    // Only the release of the dragged object ends the drag; a check made for some other object
    // leaves it running.
    if (checkedObj && checkedObj == m_draggedObj.Get()) SetDraggedObj(nullptr);
    return result;
}

// Stuck records -------------------------------------------------------------------------------

void ZovCollisionController::AddLastStickedData(ZovPlaceColliderPart* parent, ZovMoveColliderPart* child) {
    ZovObject* obj = ObjectOf(child);
    if (!parent || !child || !obj) return;
    // The old record goes first and gives back its count: moving from place P to Q takes P from 1
    // to 0 and Q from 0 to 1. Sticking again to P gives 1, 0, 1, so the count does not creep up.
    if (std::any_of(m_lastStickedData.begin(), m_lastStickedData.end(),
                    [&](const LastStickedData& d) { return d.m_obj.Get() == obj; }))
        RemoveLastStickedData(obj, DragColliderExitType::StickedExit);
    ++parent->ZovObjectCount;
    // The zero distance means that no bottom test applies to this pair.
    m_lastStickedData.push_back({DragCollisionWithOtherData(child, parent, false, 0), Ref<ZovObject>(obj)});
}

// Used for objects that already lie in a place at scene start. Unlike AddLastStickedData, it
// raises no exit and leaves a record of the same object in another place alone.
void ZovCollisionController::InitLastStickedData(ZovPlaceColliderPart* parentPart, ZovMoveCollider* child) {
    ZovMoveColliderPart* part = child ? child->m_moveCollideableData.m_moveColliderPart.Get() : nullptr;
    ZovObject* obj = child ? child->Owner() : nullptr;
    if (!parentPart || !part || !obj) return;
    // Counted once: a second report of the same pair would make the place look fuller than it is.
    for (const LastStickedData& d : m_lastStickedData)
        if (d.m_obj.Get() == obj && d.m_dragColWithOther.m_colliderPart2.Get() == parentPart) return;
    ++parentPart->ZovObjectCount;
    m_lastStickedData.push_back({DragCollisionWithOtherData(part, parentPart, false, 0), Ref<ZovObject>(obj)});
}

void ZovCollisionController::RemoveLastStickedData(ZovObject* draggedObj, DragColliderExitType exitType) {
    std::erase_if(m_lastStickedData, [](const LastStickedData& d) { return !d.m_obj; });
    auto it = std::find_if(m_lastStickedData.begin(), m_lastStickedData.end(),
                           [&](const LastStickedData& d) { return draggedObj && d.m_obj.Get() == draggedObj; });
    if (it == m_lastStickedData.end()) return;
    // Copied and erased before the exit runs, so reactions to the exit no longer find the object
    // recorded as stuck.
    const LastStickedData record = *it;
    m_lastStickedData.erase(it);
    ZovMoveColliderPart* part1 = record.m_dragColWithOther.m_colliderPart1.Get();
    ZovPlaceColliderPart* place = record.m_dragColWithOther.m_colliderPart2.Get();
    // Frees the slot at the start of the drag: in a place with a maximum of 1 the count falls to
    // 0, so the object can be dropped back where it was.
    if (place) --place->ZovObjectCount;
    if (!part1 || !place) return;
    // OnDragCollidedExit acts only on recorded touches, so the stuck pair is briefly made one;
    // leaving the place then raises the same reaction and event as any other exit.
    AddCollidedWith(part1, place, false, 0);
    OnDragCollidedExit(part1, place->BoxCollider(), exitType);
    // An exit that was ignored (nothing dragged) must not leave the pair among the touches,
    // where a later release would find it.
    RemoveCollidedWith(part1, place->BoxCollider());
}

ZovUnmoveColliderPart* ZovCollisionController::GetPlacePart(ZovObject* zovObject) {
    // Saves ask this of every movable object; with nothing stuck anywhere there is nothing to find.
    if (m_lastStickedData.empty()) return nullptr;
    ZovMoveCollider* collider = zovObject ? zovObject->ComponentSystem().GetComponent<ZovMoveCollider>() : nullptr;
    ZovMoveColliderPart* part = collider ? collider->m_moveCollideableData.m_moveColliderPart.Get() : nullptr;
    if (!part) return nullptr;
    // Records are compared by move part, and the first match decides. If that record's place is
    // gone, the answer is null.
    for (const LastStickedData& d : m_lastStickedData)
        if (d.m_dragColWithOther.m_colliderPart1.Get() == part) return d.m_dragColWithOther.m_colliderPart2.Get();
    return nullptr;
}
