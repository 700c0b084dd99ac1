/*
 * Keeps track of which surface part an object falls towards or rests on, and declares the calls
 * that choose that part. A released or hopping object comes in through InitFall, called by
 * ZovGravityOrStickDecider; the calls declared after it split the choice into testing a part,
 * gathering candidate boxes and working out the landing point. The gravityable carries its own
 * movement and tweens and reports back through OnFallDone. Falls and resting places live in
 * separate lists of Refs, so this controller does not keep the objects alive.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "platform/physics/layer_mask.h"
#include "play/engine/components/i_component_controller.h"
#include "play/physics/colliders/i_surface_rest_recorder.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/i_surface_from_collision.h"
#include "play/physics/i_surface_holder.h"

namespace platform {
class BoxCollider2D;
class Collider2D;
}  // namespace platform
class IObjFallIntoSurfaceChecker;
class ISurfaceTargetChecker;
class ZovGameController;
class ZovGravityable;
class ZovObject;
class ZovSurface;
class ZovSurfacePart;

// The play scene's falls: every surface of the scene, the surface part under (or, for an object
// let go below the scene, above) a released object, the landing point, the falls under way, and
// the part each object rests on. Lists keep Refs; entries of destroyed objects read null and are
// skipped.
class ZovGravityController : public IComponentController,
                             public ISurfaceRestRecorder,
                             public ISurfaceHolder,
                             public ISurfaceFromCollision {
public:
    static constexpr float m_minYDistanceToSkipXMovement = 2.0f;

    explicit ZovGravityController(ZovGameController* controller);

    void RetainComponent(IComponent* item) override;
    void AfterRetainedComponent(IComponent*) override {}
    void UpdateController(float dt) override;
    void OnStartGame() override {}
    void OnExitGame() override {}

    void OnObjectStartDrag(ZovObject* draggedObj);
    // The result steers the decider: true means the object has somewhere to go and ends the
    // search, false makes it try the next, looser variant. So false has to mean that no fall was
    // started. The sign of outOfBgOffset.y matters too, since the gravityable casts down for zero
    // or more and up for a negative y.
    bool InitFall(ZovObject* fallObj, platform::Vector2 outOfBgOffset, bool isForceMode);
    bool IsValidSurface(ZovObject* checkedObj, ZovSurfacePart* surfacePart, ZovGravityable* gravityable,
                        platform::Vector2 outOfBgOffset, bool isSurfaceColliderCheck, bool isForceMode,
                        platform::Vector2& landedPos);
    // Null entries stand for hits that are no box collider.
    std::vector<platform::BoxCollider2D*> GetGravitySurfaceCandidates(ZovObject* obj, platform::Vector2 outOfBgOffset);
    // The candidates may hold null entries, which have to be skipped before use. A null result
    // leaves no part to fall to, so check it before relying on targetLandedPos.
    ZovSurfacePart* GetGravityTargetSurface(ZovObject* obj, const std::vector<platform::BoxCollider2D*>& candidates,
                                            platform::Vector2 outOfBgOffset, bool isSurfaceFromCollision,
                                            bool isForceMode, platform::Vector2& targetLandedPos);
    platform::Vector2 GetLandedPos(platform::BoxCollider2D* surface, ZovGravityable* fallingObj,
                                   platform::Vector2 outOfBgOffset, bool forceCenter) const;
    void SetFall(ZovGravityable* gravityable, ZovSurfacePart* surfacePart, platform::Vector2 targetPos,
                 platform::Vector2 outOfBGOffset);
    // ZovGravityable calls this with isCanceled true from ForceStop and false from CheckFallDone.
    // ForceStop does so even when no fall is running, so an object that is not in the list of
    // falls must be accepted here.
    void OnFallDone(ZovGravityable* fallingObj, bool isCanceled);

    void AddLastSurfaceData(ZovObject* fallObj, ZovSurfacePart* parent) override;
    void RemoveLastSurfaceData(ZovObject* draggedObj) override;
    ZovSurfacePart* GetSurfacePart(ZovObject* zovObject) override;
    void ForceAddToSurface(ZovObject* obj, ZovSurfacePart* part, const std::string& lastFirst, bool isForceXCenter);

    bool IsValidSurfaceForDrop(ZovObject* checkedObj, ZovSurfacePart* surfacePart,
                               platform::Vector2 outOfBgOffset) override;
    void SetSurfaceFromCollision(platform::Collider2D* surfaceFromCollision) override;
    platform::Collider2D* SurfaceFromCollision() const override { return m_surfaceFromCollision.Get(); }

    // Falls under way, in the order they started.
    std::vector<ZovGravityable*> Falling() const;
    bool IsFalling(const ZovGravityable* g) const;
    // Hands out the live list, not a copy: check entries for null, and do not hold an iterator
    // across a change to the list.
    const std::vector<platform::Ref<ZovSurface>>& AllSurfaces() const { return m_allSurfaces; }
    int CastLayer() const { return m_castLayer; }

private:
    // A vector of pairs that keeps insertion order, which a hash map would lose. Nothing in the
    // type stops duplicate keys, so look for an existing entry before adding one. Several keys can
    // read null at once after their objects are destroyed, and an addition may move the entries,
    // so do not keep a reference to one across it.
    template <class K, class V>
    using OrderedMap = std::vector<std::pair<platform::Ref<K>, V>>;

    ZovSurfacePart* PartOfNode(const platform::Node* node) const;
    bool IsFoodOnStacker(ZovObject* obj, ZovSurfacePart* part) const;

    OrderedMap<ZovGravityable, platform::Ref<ZovSurfacePart>> m_gravityables;
    std::vector<platform::Ref<ZovGravityable>> m_gravityablesDone;
    // The value is a list because one object can carry several checkers.
    OrderedMap<ZovObject, std::vector<platform::Ref<ISurfaceTargetChecker>>> m_surfaceChecker;
    OrderedMap<ZovObject, std::vector<platform::Ref<IObjFallIntoSurfaceChecker>>> m_objFallIntoSurfaceChecker;
    std::vector<platform::Ref<ZovSurface>> m_allSurfaces;
    platform::Ref<ZovGameController> m_controller;
    platform::LayerMask m_castLayer;
    platform::Ref<platform::Collider2D> m_surfaceFromCollision;
    OrderedMap<ZovObject, platform::Ref<ZovSurfacePart>> m_lastSurfacedData;
};
