#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ref_map.h"
#include "platform/core/vector2.h"
#include "play/engine/components/i_component_controller.h"
#include "play/physics/colliders/i_collision_controller.h"
#include "play/physics/colliders/drag_collision_with_other_data.h"
#include "play/physics/collision/zov_collision_controller_sub_part.h"
#include "play/physics/i_place_holder.h"
#include "play/physics/reactions/zov_collision_controller_common_obj.h"
#include "play/physics/stick/stickable_target_pos_generator.h"

namespace platform {
class Collider2D;
class Node;
}  // namespace platform
class CollisionData;
class IMoveColliderChecker;
class IObjStickIntoPlaceColChecker;
class UnmoveCollideableData;
class ZovGameController;
class ZovPlaceCollider;
class ZovUnmoveCollider;
class ZovUnmoveColliderPart;
struct OnCollideData;

// The play scene's referee for drag collisions: which places the dragged object touches, what a
// release does (submit into the topmost touched place, or nothing) and which place each object
// is stuck in. Place boxes are live only while an object that names them is dragged.
//
// Lists keep Refs: an object destroyed during play leaves entries that read null, which every
// walk skips and prunes.
class ZovCollisionController : public IComponentController, public ICollisionController, public IPlaceHolder {
public:
    using PlaceParts = std::vector<platform::Ref<ZovUnmoveColliderPart>>;

    explicit ZovCollisionController(ZovGameController* gameController);
    ~ZovCollisionController() override;

    void RetainComponent(IComponent* comp) override;
    void AfterRetainedComponent(IComponent* comp) override;
    void UpdateController(float) override {}
    void OnStartGame() override {}
    void OnExitGame() override {}

    void OnObjectStartDrag(ZovObject* draggedObj) { SetDraggedObj(draggedObj); }
    void SetDraggedObj(ZovObject* draggedObj);
    void ForceReleaseDraggedObj() { SetDraggedObj(nullptr); }
    // The release: true when the object went into a place (the decider then stops).
    bool IsCollisionSubmitted(platform::Vector2 outOfBGOffset, ZovObject* checkedObj);

    ZovObject* DraggedObj() const override { return m_draggedObj.Get(); }
    ZovCommonObjectCollisionDataChecker* CommonObjectColDataChecker() const override { return m_checker.get(); }
    void OnDragCollidedEnter(ZovMoveColliderPart* part1, platform::Collider2D* other) override;
    void OnDragCollidedExit(ZovMoveColliderPart* part1, platform::Collider2D* other,
                            DragColliderExitType exitType) override;
    void OnSubPartColEnter(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea) override;
    void OnSubPartColExit(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea) override;

    void AddLastStickedData(ZovPlaceColliderPart* parent, ZovMoveColliderPart* child);
    void InitLastStickedData(ZovPlaceColliderPart* parentPart, ZovMoveCollider* child) override;
    void RemoveLastStickedData(ZovObject* draggedObj, DragColliderExitType exitType) override;
    ZovUnmoveColliderPart* GetPlacePart(ZovObject* zovObject) override;
    platform::Vector2 GetStickablePos(ZovPlaceColliderPart* parentArea) const;

    void OnAddNewZovObject(ZovObject* zovObject);

    bool IsPlaceColliderPart(platform::Node* node) const;
    bool ValidToStickObject(ZovObject* placeColliderOwner, ZovObject* toStickObj);
    bool IsBottomInDistance(ZovMoveColliderPart* part1, ZovPlaceColliderPart* part2, float distance) const;
    DragCollisionWithOtherZovObjects* FindCollidedWithOtherZovObject(ZovObject* obj);

    ZovCollisionControllerSubPart& SubpartCollisionController() { return m_subpart; }
    ZovCollisionControllerCommonObj& CommonObj() { return m_commonObjCollisionController; }

    // Read-only views for the scene's other controllers and for checks.
    const std::vector<DragCollisionWithOtherData>& CollidedWith() const { return m_draggedObjCollidedWith; }
    const std::vector<DragCollisionWithOtherZovObjects>& CollidedWithZovObject() const {
        return m_draggedObjCollidedWithZovObject;
    }
    const std::vector<LastStickedData>& LastStickedDatas() const { return m_lastStickedData; }
    // The candidate places of a move collider, live ones only.
    std::vector<ZovUnmoveColliderPart*> Candidates(ZovMoveCollider* collider);

private:
    template <class K, class V>
    using OrderedMap = platform::RefMap<K, V>;
    using OnValid = std::function<bool(UnmoveCollideableData& record, ZovPlaceCollider* placeCollider)>;

    void SetIsTrigger(bool isDraggingObj);
    // `isChar`: whether the collider's object is a character, asked once by the caller.
    template <class Parts>
    void AddPlaceColliderPartCandidates(ZovMoveCollider* collider, const Parts& parts, const CollisionData& rule,
                                        bool isChar);
    // The parts of every registered place that `rule` names, in registration order.
    const PlaceParts& PartsNamedBy(const CollisionData& rule, bool isChar);
    // The collider's own list, unshared first when other colliders hold it too.
    PlaceParts& OwnCandidates(ZovMoveCollider* collider);
    void OnColPlacePartValidToDrag(platform::Collider2D* other, const OnValid& onValid);
    void AddCollidedWith(ZovMoveColliderPart* part1, ZovPlaceColliderPart* part2, bool isTrigger, float distance);
    std::optional<DragCollisionWithOtherData> RemoveCollidedWith(ZovMoveColliderPart* part1,
                                                                 platform::Collider2D* other);
    const CollisionData* FirstMatchingRule(ZovMoveColliderPart* part1, const OnCollideData& data) const;
    bool BuildCollideData(ZovMoveColliderPart* part1, ZovPlaceColliderPart* part2, OnCollideData& data) const;
    void PruneExpired();

    platform::Ref<ZovGameController> m_gameController;
    std::unique_ptr<ZovCommonObjectCollisionDataChecker> m_checker;
    ZovCollisionControllerCommonObj m_commonObjCollisionController;
    ZovCollisionControllerSubPart m_subpart;
    StickableTargetPosGenerator m_stickablePosGenerator;
    platform::Ref<ZovObject> m_draggedObj;

    OrderedMap<ZovObject, PlaceParts> m_allPlaceColliderParts;
    // Colliders whose rules name the same places hold one list; it is copied when one of them
    // gains a place of its own.
    OrderedMap<ZovMoveCollider, std::shared_ptr<PlaceParts>> m_zovPlaceColliderPartCandidates;
    // The props of a location share their rules, so each rule's walk over every place is kept
    // until a place is registered or dropped.
    // Keyed by the rule's other id, comparison and whether the collider is a character's; looked
    // up by a view of the rule's id, without a copy.
    using RuleKey = std::tuple<std::string, int, bool>;
    using RuleView = std::tuple<std::string_view, int, bool>;
    struct RuleKeyLess {
        using is_transparent = void;
        static RuleView View(const RuleKey& k) { return {std::get<0>(k), std::get<1>(k), std::get<2>(k)}; }
        static const RuleView& View(const RuleView& k) { return k; }
        // Nothing walks the keys in order, so the cheap parts go first and an id is compared
        // once, and only against ids of its own length.
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const RuleView x = View(a), y = View(b);
            if (std::get<1>(x) != std::get<1>(y)) return std::get<1>(x) < std::get<1>(y);
            if (std::get<2>(x) != std::get<2>(y)) return std::get<2>(x) < std::get<2>(y);
            const std::string_view xs = std::get<0>(x), ys = std::get<0>(y);
            if (xs.size() != ys.size()) return xs.size() < ys.size();
            return xs.compare(ys) < 0;
        }
    };
    std::map<RuleKey, PlaceParts, RuleKeyLess> m_partsNamedBy;
    // The candidate list last built for a sequence of rule walks (one per rule, in rule order),
    // kept as long as those walks are, with what it was last found usable against: while no part
    // has been linked to a record since, every place collider of its parts is still there with
    // as many records, and every part is still there, all its parts still are usable, and the
    // part by part test is spared.
    struct KeptCandidates {
        std::shared_ptr<PlaceParts> list;
        uint64_t linkVersion = 0;
        std::vector<std::pair<platform::Ref<ZovUnmoveCollider>, size_t>> recordCounts;
    };
    static void MarkUsable(KeptCandidates& kept);
    static bool StillUsable(const KeptCandidates& kept);
    std::map<std::vector<const PlaceParts*>, KeptCandidates> m_candidatesByWalks;
    std::vector<DragCollisionWithOtherData> m_draggedObjCollidedWith;
    std::vector<DragCollisionWithOtherZovObjects> m_draggedObjCollidedWithZovObject;
    std::vector<LastStickedData> m_lastStickedData;
    OrderedMap<ZovObject, std::vector<platform::Ref<IMoveColliderChecker>>> m_moveColliderChecker;
    OrderedMap<ZovObject, std::vector<platform::Ref<IObjStickIntoPlaceColChecker>>> m_objStickIntoPlaceChecker;
};
