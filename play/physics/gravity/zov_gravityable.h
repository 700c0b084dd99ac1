#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/system_random.h"
#include "platform/physics/raycast_hit_2d.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/physics/gravity/zov_gravity_save_model.h"
#include "play/physics/gravity/gravity_bottom_data.h"
#include "play/physics/i_force_stoppable.h"
#include "play/physics/i_gravityable.h"
#include "play/physics/i_jumpable.h"

class CTweenMove;
class GravityFallMovement;
class GravityableRotateLogic;
class GravityableScaleLogic;
class SfxManager;
class ZovGameController;

// Lets its object fall onto the surface the gravity controller picked: shrinking back to its
// default scale and turning upright on the way, with landing sounds, and telling the controller
// when the fall is over. Also makes the object hop and fall again. The object needs a bottom box.
class ZovGravityable : public ZovSavedState<ZovGravitySaveModel>, public IGravityable, public IForceStoppable,
                       public IJumpable {
    QLLBY_COMPONENT(ZovGravityable)

public:
    static constexpr float m_castLength = 20.0f;

    ZovGravityable();
    ~ZovGravityable() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    ZovObject* Owner() const override { return ZovComponentActive::Owner(); }
    platform::Node* Trans() const override;

    // targetPos: the world point the object's bottom comes to rest on.
    void SetFall(platform::Vector2 targetPos, platform::Vector2 outOfBGOffset, const std::string& surfaceType);
    void OnMove(float dt);
    GravityBottomData& BottomPart() { return m_bottomPart; }
    // The landing-area cast below the bottom box (above it when the offset's y is negative).
    std::vector<platform::RaycastHit2D> GetLandedAreaCandidates(int castLayer, platform::Vector2 isOutOfBGOffset) const;

    bool IsMoving() const;
    platform::Vector2 FinalPos() const;
    platform::Vector2 FinalScale() const;
    float FinalRot() const;

    void Jump() override;
    void JumpRelease(bool isWaterSurface, platform::Vector2 targetLandedPos, std::function<void()> onCompleted);
    void ForceStop() override;
    void OnObjectStartDrag() { ForceStop(); }

    void OnFirstTouchSurface(platform::Vector2 targetPos, const std::string& surfaceType, bool isWaterSurface);
    // True when the fall ended; false while the scale-back or upright tween still runs.
    bool CheckFallDone(bool isWaterSurface);
    void PlayLandedSfx(const std::string& surfaceType);
    void PlayLowLandedSfx(const std::string& surfaceType);
    void PlayWaterLandedSfx();

    bool IsFoodStacker() const { return m_isFoodStacker; }
    GravityFallMovement* Movement() const { return m_movement.get(); }
    GravityableScaleLogic* ScaleLogic() const { return m_scaleLogic.get(); }
    GravityableRotateLogic* RotateLogic() const { return m_rotateLogic.get(); }
    // Replaces the hop generator, so that tests fix the draws.
    void SetRandom(platform::SystemRandom rand) { m_rand = std::move(rand); }

    GravityBottomData m_bottomPart;
    bool m_isFoodStacker = false;
    std::string m_landedSfx = "landed";
    std::string m_landedLowerSfx = "landed_low";
    std::string m_waterLandedSfx = "water_splash";
    bool IsJumpReleasing = false;

protected:
    ZovGravitySaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    // A fall is not taken up again: the save already put the object where it lands.
    void LoadState(const ZovGravitySaveModel&) override {}

private:
    void PlaySfx(const std::string& name);
    void RemoveJumpTween();

    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<SfxManager> m_sfxManager;
    std::unique_ptr<GravityableScaleLogic> m_scaleLogic;
    std::unique_ptr<GravityableRotateLogic> m_rotateLogic;
    std::unique_ptr<GravityFallMovement> m_movement;
    platform::SystemRandom m_rand;
    std::shared_ptr<CTweenMove> m_twJump;
    // Tells a stale hop completion from the running hop's.
    int m_jumpSerial = 0;
};
