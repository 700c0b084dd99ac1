/*
 * Declares the roller component and the two records that hold its saved ride. Boarding fills
 * m_activeTrack and m_moverActive, and picking the roller up clears both. In between, m_movement
 * exists only for the length of a hop, with m_sticking telling a save that the hop is not over.
 * The rider is kept apart from these, because it comes and goes by its own drops and not with the
 * track.
 */
#pragma once
#include <vector>
#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_start_drag_listener.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

class BazierMovement;
class SfxManager;
class ZovCharacter;
class ZovLayerController;
class ZovPathMover;
class ZovPathTrack;
class ZovStickableCore;

// How the roller sat on its mover when saved.
struct ZovRollerMoverData {
    // Taken from the mover's MovingDirection and handed back through SetDirection on loading.
    int m_direction = 1;
    // Used as a flag: 1 for a save made during the hop, 0 otherwise.
    int m_sticking = 0;
    // Holds x, then y, in the mover's local space. LoadState uses it only when m_sticking is 1 and
    // there are exactly two values.
    std::vector<double> m_stickPos{0, 0};
    void Describe(platform::Fields& f);
};

struct ZovRollerSaveModel {
    // A ZovRollerMoverData as JSON text, or empty when the roller had no mover.
    std::string m_moverData;
    // The rider's ObjectId, or empty when nobody was riding.
    std::string m_characterRiding;
    void Describe(platform::Fields& f);
};

// Roller skates or a little cart: dropped on a track's place it hops onto the track and rides it
// on a mover of its own, carrying whoever stands on it; picked up, it leaves the track.
class ZovRoller : public ZovSavedState<ZovRollerSaveModel>,
                  public IUpdateableComponent,
                  public IStartDragListener,
                  public IMoveColliderTrigger,
                  public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovRoller)

public:
    // Given to the hop's BazierMovement as its curve length.
    static constexpr float m_stickTime = 0.5f;
    // Compared with the start of the name only, so a numbered node such as
    // "PathMoverPlaceColliderPart2" matches too.
    static constexpr const char* kPlacePrefix = "PathMoverPlaceColliderPart";

    ZovRoller();
    // Defined in the source file, because destroying m_movement needs the full BazierMovement
    // type, which is only declared here.
    ~ZovRoller() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnStartDrag() override;
    void OnPlaceSubmit(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    // Already true during the hop, since the track is set before the hop starts.
    bool IsInTrack() const { return static_cast<bool>(m_activeTrack); }
    ZovPathTrack* PathTrack() const;
    ZovPathMover* ActiveMover() const { return m_moverActive.Get(); }
    ZovPathMover* MoverSample() const { return m_moverSample.Get(); }
    ZovCharacter* Rider() const { return m_characterRiding.Get(); }
    bool IsSticking() const { return m_sticking; }

    // The track the roller rides, as the disabler entry it leaves on the rider's places; set
    // while it boards, never authored.
    platform::Ref<IUnmoveColliderDisabler> m_activeTrack;

protected:
    ZovRollerSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovRollerSaveModel& model) override;

private:
    void Board(ZovObject* placeObject, platform::Node* placePart, ZovPathTrack* track, const ColliderTriggerData& data);
    void StartHop();
    void FinishHop();
    void DisableChildCol(ZovPathTrack* track);
    ZovLayerController* Layers() const;
    void KeepRiderUnmirrored();

    // The child node "Mover" supplies this; it serves as the pattern for clones and does not ride
    // itself.
    platform::Ref<ZovPathMover> m_moverSample;
    platform::Ref<ZovPathMover> m_moverActive;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ZovStickableCore> m_stickable;
    std::unique_ptr<BazierMovement> m_movement;
    // Carries the end of the hop from the movement's callback to UpdateComponent, which then drops
    // the movement.
    bool m_hopDone = false;
    bool m_sticking = false;
    // Where the hop ends, in the mover's local space.
    platform::Vector2 m_stickPos;
    float m_hopStartRotation = 0;
    platform::Vector2 m_hopStartScale{1, 1};
    platform::Ref<ZovCharacter> m_characterRiding;
};
