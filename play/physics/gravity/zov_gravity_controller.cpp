/*
 * Chooses the surface an object falls onto, steps the running falls and records what rests where.
 * InitFall takes candidates from a pending collision or a raycast, accepts the first that passes
 * IsValidSurface, records and reparents the object, then starts the fall through SetFall, at once
 * or when a jump release calls back. UpdateController moves the falls; OnFallDone only marks one
 * as ended, and its entry is dropped after the stepping. AddLastSurfaceData and
 * RemoveLastSurfaceData keep each surface's object count in step with the record.
 */
#include "play/physics/gravity/zov_gravity_controller.h"

#include <algorithm>
#include <cmath>

#include "framework/ext/scene/transform_ext.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/core/cached_cast.h"
#include "platform/core/node.h"
#include "platform/physics/box_collider_2d.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_bottom.h"
#include "play/physics/colliders/i_gravity_trigger.h"
#include "play/physics/colliders/i_landed_listener.h"
#include "play/physics/colliders/i_obj_fall_into_surface_checker.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"
#include "play/physics/colliders/i_surface_target_checker.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_surface.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/gravity/i_water_fall_listener.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "play/physics/unmove_collideable_data.h"

using platform::BoxCollider2D;
using platform::Node;
using platform::Vector2;
using platform::Vector3;

QLLBY_REGISTER_CONTROLLER(Gravity, ZovGravityController);

namespace {

// A linear search by object identity. The result points into the vector, so it is good only until
// an entry is added or erased.
template <class K, class V>
V* Find(std::vector<std::pair<platform::Ref<K>, V>>& map, const K* key) {
    for (auto& [k, v] : map)
        if (k.Get() == key) return &v;
    return nullptr;
}

// A missing key gets an empty value. The returned reference has the same short life as the pointer
// from Find.
template <class K, class V>
V& FindOrAdd(std::vector<std::pair<platform::Ref<K>, V>>& map, K* key) {
    if (V* v = Find(map, key)) return *v;
    map.emplace_back(platform::Ref<K>(key), V{});
    return map.back().second;
}

ZovObject* SurfaceOwner(ZovSurfacePart* part) {
    ZovUnmoveCollider* collider = part ? part->UnmoveCollider() : nullptr;
    return collider ? collider->Owner() : nullptr;
}

std::string Lower(const std::string& s) { return UnicodeText::ToLowerAscii(s); }
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool IsFood(ZovObject* obj) {
    auto* mover = obj ? obj->ComponentSystem().GetComponent<ZovMoveCollider>() : nullptr;
    if (!mover) return false;
    const auto& types = mover->m_moveCollideableData.m_objectType;
    return std::find(types.begin(), types.end(), ObjectType::Food) != types.end();
}

bool IsStacker(ZovObject* surfaceOwner) {
    auto* g = surfaceOwner ? surfaceOwner->ComponentSystem().GetComponent<ZovGravityable>() : nullptr;
    return g && g->m_isFoodStacker;
}

// Null when there is no game or no layer controller; callers then fall back to a plain SetParent.
ZovLayerController* Layers(ZovGameController* game) {
    return game ? platform::CachedCast<ZovLayerController>(game->GetController(ComponentControllerKind::Layer)) : nullptr;
}

}  // namespace

ZovGravityController::ZovGravityController(ZovGameController* controller) : m_controller(controller) {
    m_castLayer = platform::LayerMask::GetMask({"Surface"});
}

// One component can land in several lists, as the casts are independent. Surfaces are kept even
// without an owner, while checkers are filed under their owner because IsValidSurface looks them
// up by object.
void ZovGravityController::RetainComponent(IComponent* item) {
    if (auto* surface = platform::CachedCast<ZovSurface>(item)) m_allSurfaces.emplace_back(surface);
    ZovObject* owner = item ? item->Owner() : nullptr;
    if (!owner) return;
    if (auto* checker = platform::CachedCast<ISurfaceTargetChecker>(item))
        FindOrAdd(m_surfaceChecker, owner).emplace_back(checker);
    if (auto* checker = platform::CachedCast<IObjFallIntoSurfaceChecker>(item))
        FindOrAdd(m_objFallIntoSurfaceChecker, owner).emplace_back(checker);
}

void ZovGravityController::UpdateController(float dt) {
    std::vector<platform::Ref<ZovGravityable>> falling;
    // Stepping works on a copy, because a moving object can reach listeners that start another
    // fall and so change m_gravityables.
    for (auto& [g, part] : m_gravityables) falling.push_back(g);
    for (auto& ref : falling)
        if (ZovGravityable* g = ref.Get()) g->OnMove(dt);
    // Ended falls leave only now, after all have moved. A second mark for the same object is
    // harmless, since its erase finds nothing.
    while (!m_gravityablesDone.empty()) {
        const platform::Ref<ZovGravityable> done = m_gravityablesDone.front();
        m_gravityablesDone.erase(m_gravityablesDone.begin());
        std::erase_if(m_gravityables, [&](const auto& e) { return e.first == done; });
    }
    // Falls of destroyed objects end with them.
    std::erase_if(m_gravityables, [](const auto& e) { return !e.first; });
}

// The surface is given back first, so its count and food mark are already updated when the
// gravityable hears of the drag.
void ZovGravityController::OnObjectStartDrag(ZovObject* draggedObj) {
    if (!draggedObj) return;
    RemoveLastSurfaceData(draggedObj);
    if (auto* g = draggedObj->ComponentSystem().GetComponent<ZovGravityable>()) g->OnObjectStartDrag();
}

bool ZovGravityController::InitFall(ZovObject* fallObj, Vector2 outOfBgOffset, bool isForceMode) {
    // Only a gravitable on the object's own node can move it; without one nothing is committed.
    ZovGravityable* own = fallObj ? fallObj->node()->GetComponent<ZovGravityable>() : nullptr;
    if (!own) {
        m_surfaceFromCollision = nullptr;
        return false;
    }
    Vector2 targetLandedPos{0, 0};
    std::vector<BoxCollider2D*> candidates;
    // A surface set by a collision serves one fall: it is taken and cleared here, so it cannot
    // steer the next one. It is also the sole candidate; if it is no box or is refused, InitFall
    // fails without trying the raycast.
    const bool fromCollision = m_surfaceFromCollision.Get() != nullptr;
    if (fromCollision) {
        candidates.push_back(platform::CachedCast<BoxCollider2D>(m_surfaceFromCollision.Get()));
        m_surfaceFromCollision = nullptr;
    } else {
        candidates = GetGravitySurfaceCandidates(fallObj, outOfBgOffset);
    }
    ZovSurfacePart* part =
        GetGravityTargetSurface(fallObj, candidates, outOfBgOffset, fromCollision, isForceMode, targetLandedPos);
    if (!part) {
        m_surfaceFromCollision = nullptr;
        return false;
    }
    // Reparenting and the listeners below may destroy any of these objects, so they are held by
    // refs and tested again before later use.
    platform::Ref<ZovSurfacePart> partRef(part);
    platform::Ref<ZovObject> objRef(fallObj);
    platform::Ref<ZovGravityable> ownRef(own);
    // Recorded at the start of the fall, not at landing, so other objects checking this surface
    // meanwhile already see it counted as occupied.
    AddLastSurfaceData(fallObj, part);
    UnmoveCollideableData* entry = part->GetUnmoveCollideableData();
    const bool isWater = entry && entry->m_isWaterSurface;
    ZovGameController* game = m_controller.Get();
    Node* partNode = part->node();
    // Water orders its children by wave and other surfaces by bottom height, both from the landing
    // height and not from where the object is now.
    if (ZovLayerController* layers = Layers(game)) {
        const int index = isWater ? layers->GetIndexInParentBasedOnWave(targetLandedPos.y, partNode)
                                  : layers->GetIndexInParentBasedOnBottom(targetLandedPos.y, partNode);
        layers->ChangeParent(fallObj, TransformExt::GetComponentThroughParent<ZovObject>(partNode, true), partNode,
                             index, "", false);
    } else {
        fallObj->node()->SetParent(partNode, true);
    }
    // Still true: the surface was chosen and recorded, even though the object or part did not
    // survive the reparenting.
    if (!objRef || !partRef) return true;
    for (IGravityTrigger* t : fallObj->ComponentSystem().GetComponents<IGravityTrigger>()) t->OnInitFall();
    if (ZovObject* owner = SurfaceOwner(part)) {
        auto* gravityable = fallObj->ComponentSystem().GetComponent<ZovGravityable>();
        for (ISurfaceColliderTrigger* t : owner->ComponentSystem().GetComponents<ISurfaceColliderTrigger>())
            t->OnSelectedSurface(gravityable);
    }
    if (ZovGravityable* g = ownRef.Get(); g && partRef) {
        // A jumping object falls only after its release calls back. The callback holds refs and
        // fetches this controller through the game again, as any of them may be gone by then, and
        // it lowers IsJumpReleasing before the fall begins.
        if (g->IsJumpReleasing) {
            platform::Ref<ZovGameController> gameRef(game);
            g->JumpRelease(isWater, targetLandedPos, [gameRef, ownRef, partRef, targetLandedPos, outOfBgOffset] {
                ZovGravityable* jumper = ownRef.Get();
                ZovGameController* owner = gameRef.Get();
                if (!jumper || !owner) return;
                jumper->IsJumpReleasing = false;
                auto* gravity = platform::CachedCast<ZovGravityController>(owner->GetController(ComponentControllerKind::Gravity));
                if (ZovSurfacePart* p = partRef.Get(); p && gravity) gravity->SetFall(jumper, p, targetLandedPos, outOfBgOffset);
            });
        } else {
            SetFall(g, partRef.Get(), targetLandedPos, outOfBgOffset);
        }
    }
    m_surfaceFromCollision = nullptr;
    return true;
}

// The hits keep the order the gravityable returned them in, which matters because the first valid
// one wins. A collider that is no box becomes a null entry and is passed over later.
std::vector<BoxCollider2D*> ZovGravityController::GetGravitySurfaceCandidates(ZovObject* obj, Vector2 outOfBgOffset) {
    auto* g = obj ? obj->ComponentSystem().GetComponent<ZovGravityable>() : nullptr;
    if (!g) return {};
    std::vector<BoxCollider2D*> out;
    for (const platform::RaycastHit2D& hit : g->GetLandedAreaCandidates(m_castLayer, outOfBgOffset))
        out.push_back(platform::CachedCast<BoxCollider2D>(hit.collider.Get()));
    return out;
}

// Matches by node identity among the registered surfaces' parts, so a box on the right layer but
// outside every registered surface gives null.
ZovSurfacePart* ZovGravityController::PartOfNode(const Node* node) const {
    if (!node) return nullptr;
    for (const auto& ref : m_allSurfaces) {
        ZovSurface* surface = ref.Get();
        if (!surface) continue;
        for (const UnmoveCollideableData& entry : surface->m_unmoveCollideableData)
            if (auto* part = platform::CachedCast<ZovSurfacePart>(entry.m_unmoveColliderPart.Get()); part && part->node() == node)
                return part;
    }
    return nullptr;
}

// The order of candidates decides, with no search for a best fit. targetLandedPos is written only
// on success, so a refused candidate leaves no trace in it.
ZovSurfacePart* ZovGravityController::GetGravityTargetSurface(ZovObject* obj, const std::vector<BoxCollider2D*>& candidates,
                                                              Vector2 outOfBgOffset, bool isSurfaceFromCollision,
                                                              bool isForceMode, Vector2& targetLandedPos) {
    auto* g = obj ? obj->ComponentSystem().GetComponent<ZovGravityable>() : nullptr;
    if (!g || candidates.empty()) return nullptr;
    for (BoxCollider2D* candidate : candidates) {
        // Hits that are no box, or no registered surface part, are passed over.
        ZovSurfacePart* part = candidate ? PartOfNode(candidate->node()) : nullptr;
        if (!part) continue;
        Vector2 landed{0, 0};
        if (IsValidSurface(obj, part, g, outOfBgOffset, isSurfaceFromCollision, isForceMode, landed)) {
            targetLandedPos = landed;
            return part;
        }
    }
    return nullptr;
}

// Runs from state checks through the registered checkers to names and geometry, and any refusal
// ends it. landedPos is zero on failure, so callers must go by the result and not by the position.
bool ZovGravityController::IsValidSurface(ZovObject* checkedObj, ZovSurfacePart* surfacePart, ZovGravityable* gravityable,
                                          Vector2 outOfBgOffset, bool isSurfaceColliderCheck, bool isForceMode,
                                          Vector2& landedPos) {
    landedPos = {0, 0};
    if (!surfacePart || !gravityable) return false;
    ZovUnmoveCollider* surface = surfacePart->UnmoveCollider();
    UnmoveCollideableData* entry = surfacePart->GetUnmoveCollideableData();
    BoxCollider2D* partBox = surfacePart->BoxCollider();
    BoxCollider2D* box = gravityable->BottomPart().Box2D();
    if (!surface || !entry || !partBox || !box) return false;
    if (!surface->IsAccessible() || surfacePart->IsStackedWithFood || surfacePart->IsZovObjectChildFull()) return false;
    ZovObject* owner = surface->Owner();
    if (!owner || owner == checkedObj) return false;
    // The list is copied before the loop, so a checker that registers or drops components while
    // answering cannot disturb the iteration. The faller's own checkers judge the surface; those
    // of the surface's owner judge the faller.
    if (auto* checkers = Find(m_surfaceChecker, checkedObj))
        for (auto& c : std::vector(*checkers))
            if (ISurfaceTargetChecker* checker = c.Get(); checker && !checker->IsValidSurface(surfacePart)) return false;
    if (auto* checkers = Find(m_objFallIntoSurfaceChecker, owner))
        for (auto& c : std::vector(*checkers))
            if (IObjFallIntoSurfaceChecker* checker = c.Get(); checker && !checker->IsValidFallingObj(checkedObj))
                return false;
    bool foodCentre = false;
    // On a stacker, an object with a move collider must be food and the place must be empty; it
    // then lands centred, whatever the surface's own setting.
    if (IsStacker(owner) && gravityable->Owner() &&
        gravityable->Owner()->ComponentSystem().GetComponent<ZovMoveCollider>()) {
        if (!IsFood(gravityable->Owner()) || surfacePart->ZovObjectCount != 0) return false;
        foodCentre = true;
    }
    const bool centre = entry->m_surfaceCenterLanded || foodCentre;
    const platform::Bounds b = box->bounds();
    const platform::Bounds s = partBox->bounds();
    // Unless it comes from below the scene, the object's bottom may not be under the surface's
    // lower edge: a bottom at 1.0 is refused by a surface starting at 1.2. A box wider than the
    // surface is refused as well.
    if (outOfBgOffset.y >= 0 && b.min().y < s.min().y) return false;
    if (s.size().x < b.size().x) return false;
    const std::string ownerName = Lower(owner->node()->name());
    for (const std::string& ignore : gravityable->BottomPart().m_ignoreSurfaceType)
        if (Has(ownerName, ignore)) return false;
    ZovObject* faller = gravityable->Owner();
    const std::string fallerName = Lower(faller ? faller->node()->name() : std::string());
    // An empty accept list admits everyone; otherwise one matching name part is enough. The refuse
    // list is applied afterwards, so it wins when both match.
    if (!entry->m_onlyAccepted.empty() &&
        std::none_of(entry->m_onlyAccepted.begin(), entry->m_onlyAccepted.end(),
                     [&](const std::string& a) { return Has(fallerName, Lower(a)); }))
        return false;
    for (const std::string& refused : entry->m_notAccepted)
        if (Has(fallerName, Lower(refused))) return false;
    const bool forcedOnBorder = isForceMode && entry->m_isBottomScreenBorder;
    // An object may overhang a side by at most half its width. With a box 2 wide and a surface
    // ending at 5, a right edge at 5.8 passes and one at 6.2 is refused. One side is enough to
    // test, because the box is no wider than the surface. Collision surfaces, sideways offsets and
    // forced drops on the bottom border skip this.
    if (!forcedOnBorder && !isSurfaceColliderCheck && outOfBgOffset.x == 0) {
        const float half = b.size().x * 0.5f;
        if (b.max().x > s.max().x) {
            if (b.max().x - s.max().x > half) return false;
        } else if (b.min().x < s.min().x) {
            if (s.min().x - b.min().x > half) return false;
        }
    }
    const Vector2 landed = GetLandedPos(partBox, gravityable, outOfBgOffset, centre);
    if (!isSurfaceColliderCheck && !forcedOnBorder && outOfBgOffset.SqrMagnitude() == 0 &&
        std::fabs(b.min().y - landed.y) <= m_minYDistanceToSkipXMovement) {
        const float cx = b.center.x;
        if (cx < s.min().x || cx > s.max().x) return false;
    }
    landedPos = landed;
    return true;
}

// Returns the world point where the bottom box's centre and lower edge should come to rest, or
// zero when either box is missing.
Vector2 ZovGravityController::GetLandedPos(BoxCollider2D* surface, ZovGravityable* fallingObj, Vector2 outOfBgOffset,
                                           bool forceCenter) const {
    BoxCollider2D* box = fallingObj ? fallingObj->BottomPart().Box2D() : nullptr;
    if (!surface || !box) return {0, 0};
    const platform::Bounds b = box->bounds();
    const platform::Bounds s = surface->bounds();
    // A fall never lifts the object: with a surface top at 2, a bottom at 3 lands at 2, while a
    // bottom already at 1.5 stays at 1.5. An object from below goes to the surface's lower edge.
    const float y = outOfBgOffset.y < 0 ? s.min().y : std::min(b.min().y, s.max().y);
    // NaN must be tested ahead of the comparisons: it is neither equal to nor less than zero, so
    // it would otherwise end in the last branch and align the right edges.
    float x = b.center.x;
    if (forceCenter) {
        Node* boxNode = fallingObj->BottomPart().Box2DTrans();
        // Shifts by the distance between the nodes, which keeps the box's own offset: with its
        // node at 4, its centre at 4.2 and the surface node at 10, the result is 10.2.
        x += surface->node()->position().x - (boxNode ? boxNode->position().x : b.center.x);
    } else if (std::isnan(outOfBgOffset.x)) {
        // An unmeasurable offset leaves the object where it is across.
    } else if (outOfBgOffset.x == 0) {
        // Only an overhang is corrected: a right edge at 5.8 over a surface ending at 5 shifts the
        // object by -0.8, and one that fits stays put.
        if (b.max().x > s.max().x)
            x += s.max().x - b.max().x;
        else if (b.min().x < s.min().x)
            x += s.min().x - b.min().x;
    } else if (outOfBgOffset.x < 0) {
        // With a sideways offset the edges are aligned even if the box already fits: left edges
        // for a negative offset, right edges for a positive one.
        x += s.min().x - b.min().x;
    } else {
        x -= b.max().x - s.max().x;
    }
    return {x, y};
}

void ZovGravityController::SetFall(ZovGravityable* gravityable, ZovSurfacePart* surfacePart, Vector2 targetPos,
                                   Vector2 outOfBGOffset) {
    if (!gravityable || !surfacePart) return;
    UnmoveCollideableData* entry = surfacePart->GetUnmoveCollideableData();
    const bool isWater = entry && entry->m_isWaterSurface;
    ZovGameController* game = m_controller.Get();
    if (auto* collision = game ? platform::CachedCast<ZovCollisionController>(game->GetController(ComponentControllerKind::Collision))
                               : nullptr)
        collision->SubpartCollisionController().ClearSubPartCol();
    // A restarted fall must not be ended by the mark its cancelled predecessor left.
    std::erase_if(m_gravityablesDone, [&](const auto& r) { return r.Get() == gravityable; });
    // One entry per object, so a new fall replaces the old surface. It must exist before the
    // gravityable starts, because OnFallDone ignores objects without an entry.
    FindOrAdd(m_gravityables, gravityable) = platform::Ref<ZovSurfacePart>(surfacePart);
    // GravityFallMovement recognises water by this text, so the two must stay the same; other
    // surfaces pass their node name.
    const std::string surfaceType = isWater ? std::string("WaterSurface") : surfacePart->node()->name();
    gravityable->SetFall(targetPos, outOfBGOffset, surfaceType);
    if (isWater)
        if (auto* water = platform::CachedCast<IWaterFallListener>(game ? game->GetController(ComponentControllerKind::WaterArea)
                                                                 : nullptr))
            water->AddToSurface(gravityable->Owner(), surfacePart);
}

// A cancelled fall is marked as ended without telling the landing listeners. An object with no
// entry is ignored.
void ZovGravityController::OnFallDone(ZovGravityable* fallingObj, bool isCanceled) {
    platform::Ref<ZovSurfacePart>* part = Find(m_gravityables, fallingObj);
    if (!part) return;
    if (!isCanceled) {
        // Copied because a listener may start a fall and grow m_gravityables, which would leave
        // the pointer from Find dangling.
        platform::Ref<ZovSurfacePart> surface = *part;
        if (ZovObject* owner = fallingObj->Owner())
            for (ILandedListener* l : owner->ComponentSystem().GetComponents<ILandedListener>()) l->OnLanded(surface.Get());
        if (ZovObject* owner = SurfaceOwner(surface.Get()))
            for (ISurfaceColliderTrigger* t : owner->ComponentSystem().GetComponents<ISurfaceColliderTrigger>())
                t->OnObjectLanded(fallingObj);
    }
    // Marked and not erased, since this can be called while UpdateController is stepping;
    // IsFalling stays true until the marks are cleared.
    m_gravityablesDone.emplace_back(fallingObj);
}

bool ZovGravityController::IsFoodOnStacker(ZovObject* obj, ZovSurfacePart* part) const {
    return obj && obj->ComponentSystem().GetComponent<ZovGravityable>() && IsStacker(SurfaceOwner(part)) && IsFood(obj);
}

// Each object counts on one surface at a time. Recording the same surface again changes nothing;
// moving from one to another takes the first from 1 to 0 and the second from 0 to 1.
void ZovGravityController::AddLastSurfaceData(ZovObject* fallObj, ZovSurfacePart* parent) {
    if (!fallObj || !parent) return;
    if (auto* recorded = Find(m_lastSurfacedData, fallObj)) {
        if (recorded->Get() == parent) return;
        RemoveLastSurfaceData(fallObj);
    }
    ++parent->ZovObjectCount;
    m_lastSurfacedData.emplace_back(platform::Ref<ZovObject>(fallObj), platform::Ref<ZovSurfacePart>(parent));
    if (IsFoodOnStacker(fallObj, parent)) parent->IsStackedWithFood = true;
}

void ZovGravityController::RemoveLastSurfaceData(ZovObject* draggedObj) {
    auto at = std::find_if(m_lastSurfacedData.begin(), m_lastSurfacedData.end(),
                           [&](const auto& e) { return e.first.Get() == draggedObj; });
    if (!draggedObj || at == m_lastSurfacedData.end()) return;
    platform::Ref<ZovSurfacePart> partRef = at->second;
    // Erased before the listeners run, so one that asks for the object's surface finds none, and a
    // nested removal cannot lower the count twice.
    m_lastSurfacedData.erase(at);
    ZovSurfacePart* part = partRef.Get();
    if (!part) return;
    --part->ZovObjectCount;
    if (ZovObject* owner = SurfaceOwner(part)) {
        auto* g = draggedObj->ComponentSystem().GetComponent<ZovGravityable>();
        for (ISurfaceColliderRemoved* r : owner->ComponentSystem().GetComponents<ISurfaceColliderRemoved>())
            r->OnObjectRemoved(g);
    }
    // The part is tested again through its ref because a listener above may have destroyed it.
    if (partRef && IsFoodOnStacker(draggedObj, part)) part->IsStackedWithFood = false;
}

ZovSurfacePart* ZovGravityController::GetSurfacePart(ZovObject* zovObject) {
    auto* recorded = Find(m_lastSurfacedData, zovObject);
    return recorded ? recorded->Get() : nullptr;
}

// Attaches an object directly, with no validity check and no fall. Any previous surface is
// released through AddLastSurfaceData.
void ZovGravityController::ForceAddToSurface(ZovObject* obj, ZovSurfacePart* part, const std::string& lastFirst,
                                             bool isForceXCenter) {
    if (!obj || !part || !part->BoxCollider()) return;
    AddLastSurfaceData(obj, part);
    const float bottomY = obj->Bottom() ? obj->Bottom()->NormalizedBottomPos.y : 0.0f;
    // The root height that puts the object's bottom on the surface's top edge: a top at 2 and a
    // bottom offset of -0.5 give 2.5.
    const float rootY = part->BoxCollider()->bounds().max().y - bottomY;
    Node* partNode = part->node();
    const float x = partNode->position().x;
    ZovLayerController* layers = Layers(m_controller.Get());
    if (layers) {
        // With "first" or "last" the text passed to ChangeParent settles the place, so no index is
        // worked out.
        const int index = lastFirst == "first" || lastFirst == "last"
                              ? 0
                              : layers->GetIndexInParentBasedOnBottom(rootY, partNode);
        layers->ChangeParent(obj, TransformExt::GetComponentThroughParent<ZovObject>(partNode, true), partNode, index,
                             lastFirst, false);
    } else {
        obj->node()->SetParent(partNode, true);
    }
    // Both x and height are applied only when centring is asked for; otherwise the object keeps
    // its position and just changes parent.
    if (isForceXCenter) {
        const Vector3 p = obj->node()->position();
        obj->node()->SetPosition({x, rootY, p.z});
    }
}

// Asks as if the surface came from a collision, so the overhang limit is not applied, and the
// landing point is thrown away.
bool ZovGravityController::IsValidSurfaceForDrop(ZovObject* checkedObj, ZovSurfacePart* surfacePart,
                                                 Vector2 outOfBgOffset) {
    auto* g = checkedObj ? checkedObj->ComponentSystem().GetComponent<ZovGravityable>() : nullptr;
    Vector2 landed;
    return IsValidSurface(checkedObj, surfacePart, g, outOfBgOffset, true, false, landed);
}

void ZovGravityController::SetSurfaceFromCollision(platform::Collider2D* surfaceFromCollision) {
    m_surfaceFromCollision = surfaceFromCollision;
}

// Falls that have ended but not yet been cleared by UpdateController are still listed; destroyed
// objects are left out.
std::vector<ZovGravityable*> ZovGravityController::Falling() const {
    std::vector<ZovGravityable*> out;
    for (const auto& [g, part] : m_gravityables)
        if (g) out.push_back(g.Get());
    return out;
}

bool ZovGravityController::IsFalling(const ZovGravityable* g) const {
    return std::any_of(m_gravityables.begin(), m_gravityables.end(), [&](const auto& e) { return e.first.Get() == g; });
}
