/*
 * Declares the ticket component, whose state is one saved flag plus the running slide and the
 * machine it is in. The collider hooks start everything: IsValidToCollide filters places and
 * OnSticked begins a check-in or a cut. The private steps then follow each other through Slide, so
 * they rely on UpdateComponent being called.
 */
#pragma once
#include <memory>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/physics/colliders/i_move_collider_checker.h"
#include "play/physics/colliders/i_sticked_done_listener.h"
#include "tween/easing/interpolation_vec2.h"

namespace platform {
class Sprite;
class SpriteRenderer;
}  // namespace platform
class ZovAirportTicketCutterMachine;
class ZovAirportTicketMachine;

struct ZovAirportTicketSaveModel {
    // Written as 0 or 1; on loading, any nonzero value counts as stamped.
    int m_checked = 0;
    void Describe(platform::Fields& f) { f.Field("m_checked", m_checked); }
};

// A plane ticket: dropped into the check-in machine it slides in and comes out stamped; only a
// stamped one goes into the cutter, which swallows it.
class ZovAirportTicket : public ZovSavedState<ZovAirportTicketSaveModel>,
                         public IUpdateableComponent,
                         public IStickedDoneListener,
                         public IMoveColliderChecker {
    QLLBY_COMPONENT(ZovAirportTicket)

public:
    // Compared as prefixes without regard to case, so place nodes may carry suffixes, but renaming
    // their beginnings stops the machines from reacting.
    static constexpr const char* kMachinePlace = "AirportTicketMachinePlace";
    static constexpr const char* kCutterPlace = "AirportTicketCutterPlace";
    static constexpr float kEnterTime = 1.5f;
    static constexpr float kOutTime = 0.6f;
    static constexpr float kCutTime = 1.0f;
    // Both are local to the ticket's parent; the way out covers 0.42 downwards, from -0.13 to
    // -0.55.
    static constexpr platform::Vector2 kInsidePos{0, -0.13f};
    static constexpr platform::Vector2 kOutPos{0, -0.55f};

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnSticked(ZovPlaceColliderPart* placeColliderPart) override;
    bool IsValidToCollide(ZovPlaceColliderPart* placeColliderPart) override;

    bool IsChecked() const { return m_checked; }
    // True during check-in, not during a cut; IsBeingCut covers that.
    bool IsAnimating() const { return m_isAnimating; }
    bool IsBeingCut() const { return m_airportTicketCutterMachine.Get() != nullptr; }

    platform::Ref<platform::SpriteRenderer> m_sprite;
    std::shared_ptr<platform::Sprite> m_checkedSprite;

protected:
    ZovAirportTicketSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovAirportTicketSaveModel& model) override;

private:
    void CheckIn(ZovAirportTicketMachine* machine);
    void ComeOut();
    void Cut(ZovAirportTicketCutterMachine* cutter);
    // A linear slide of the ticket's root; `end` runs in place of its last step.
    void Slide(platform::Vector2 from, platform::Vector2 to, float time, void (ZovAirportTicket::*end)());
    void EnterDone();
    void OutDone();
    void CutDone();
    void Stamp();
    float Width() const;

    // Empty while the ticket is at rest.
    std::unique_ptr<InterpolationVec2> m_mover;
    // Set from CheckIn to OutDone; null if the place had no such machine.
    platform::Ref<ZovAirportTicketMachine> m_airportTicketMachine;
    platform::Ref<ZovAirportTicketCutterMachine> m_airportTicketCutterMachine;
    bool m_checked = false;
    bool m_isAnimating = false;
};
