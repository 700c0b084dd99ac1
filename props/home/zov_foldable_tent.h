/*
 * Declares a tent whose state is m_isOpen and whose lock is m_tentIsEmpty. Each callback for
 * something arriving sets the lock at once, while removals recount the children, since others may
 * still be inside. LoadState only stores the model, and OnStartGame applies it once InitComponent
 * has found the colliders and the draggable.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/zov_user_input_tap_with_disabler.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

class SfxManager;
class ZovDraggable;
class ZovTapArea;
class ZovPlaceCollider;

struct ZovFoldableTentSaveModel {
    int m_isOpen = 0;
    void Describe(platform::Fields& f);
};

// A tent that a tap opens into a shelter (fixed, things go inside) and folds back into a
// bundle that can be carried; it will not change while anything is inside.
class ZovFoldableTent : public ZovSavedState<ZovFoldableTentSaveModel, ZovUserInputTapWithDisabler>,
                        public IUpdateableComponent,
                        public IPlaceColliderTrigger,
                        public ISurfaceColliderTrigger,
                        public ISurfaceColliderRemoved,
                        public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovFoldableTent)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}

    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    // Applies the whole state even if value equals the current one, which is how the start state
    // gets its sprites and colliders.
    void SetOpen(bool value, bool playAnimation, bool playSfx);
    void SetColliderActive(bool statement);
    void SetDraggableActive(bool statement);
    // Does nothing, not even the lift, if the owner has no bottom box.
    void AdjustBottomCollider(bool isOpen, bool isPlayAnimation);
    void PlayParticle();
    void SetFall();
    bool IsGravityMoving() const;
    void CheckIfTentIsEmpty();
    bool IsEmpty() const { return m_tentIsEmpty; }

    void OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData&) override { m_tentIsEmpty = false; }
    // Recounts instead of assuming empty, because one item leaving does not mean the last has
    // left.
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override { CheckIfTentIsEmpty(); }
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    // Counts as occupied as soon as the surface is chosen, so a tap cannot fold the tent under
    // something still on its way down.
    void OnSelectedSurface(IGravityable*) override { m_tentIsEmpty = false; }
    void OnObjectLanded(IGravityable*) override { m_tentIsEmpty = false; }
    void OnObjectRemoved(IGravityable*) override { CheckIfTentIsEmpty(); }

    // Holds the authored start state until OnStartGame, then the live state that SaveState writes.
    bool m_isOpen = false;
    platform::Ref<platform::SpriteRenderer> m_mainRenderer;
    platform::Ref<platform::SpriteRenderer> m_backSprite;
    std::shared_ptr<platform::Sprite> m_openSpriteMain;
    std::shared_ptr<platform::Sprite> m_openSpriteBack;
    std::shared_ptr<platform::Sprite> m_closeSpriteMain;
    // SetOpen gives the tap box one of these two sizes, so each should fit the look it goes with.
    platform::Vector2 m_openTapAreaSize{1, 1};
    platform::Vector2 m_closeTapAreaSize{1, 1};
    // OnTap compares the pressed collider with this area's; left unset, the tent ignores taps.
    platform::Ref<ZovTapArea> m_tapArea;
    // A template for the bottom box when open: its position and size are copied. Without it the
    // bottom box keeps its current shape.
    platform::Ref<platform::BoxCollider2D> m_openBottomData;
    std::string m_openSfx = "tent";
    std::string m_closeSfx = "tent";

protected:
    ZovFoldableTentSaveModel SaveState(ObjectData*, bool) override { return {m_isOpen ? 1 : 0}; }
    void LoadState(const ZovFoldableTentSaveModel& model) override { m_loadModel = model; }

private:
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<platform::BoxCollider2D> m_tapAreaBoxCollider;
    platform::Ref<ZovDraggable> m_draggable;
    // The places found on the owner at init; ones added later are not switched by
    // SetColliderActive.
    std::vector<platform::Ref<ZovPlaceCollider>> m_unmoveColliders;
    // Empty when no state was loaded, which makes OnStartGame fall back to m_isOpen.
    std::optional<ZovFoldableTentSaveModel> m_loadModel;
    bool m_tentIsEmpty = true;
};
