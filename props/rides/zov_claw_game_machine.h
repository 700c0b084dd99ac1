#pragma once
#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "props/rides/claw_game_light_data.h"
#include "props/rides/zov_game_machine.h"

class ZovClawButton;
class ZovSurfacePart;

// The claw crane: two buttons steer the claw, the third grabs a prize under it, carries it to
// the middle and drops it down the chute onto the prize shelf, with chasing lights.
class ZovClawGameMachine : public ZovGameMachine, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovClawGameMachine)

public:
    static constexpr float kClawSpeed = 2.0f;
    static constexpr float kDistanceThreshold = 0.5f;
    static constexpr float kMinReturnTime = 0.1f;
    static constexpr float kLightFadeTime = 0.1f;
    static constexpr float kLightStartOffset = 0.8f;
    static constexpr float kWinLightSpeed = 10.0f;
    static constexpr float kWinLightTime = 2.5f;
    static constexpr float kGravity = 9.8f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void OnStartGame() override;
    void TurnMachine(bool value) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnButtonPressed(ZovClawButton* button);
    void OnButtonReleased(ZovClawButton* button);

    int Direction() const { return m_direction; }
    bool IsPicking() const { return m_pickingProgress; }
    ZovObject* PickedPrize() const { return m_pickedPrize.Get(); }
    const std::vector<platform::Ref<ZovObject>>& Prizes() const { return m_prizeList; }

    platform::Ref<platform::Node> m_claw;
    platform::Ref<ZovClawButton> m_leftButton;
    platform::Ref<ZovClawButton> m_rightButton;
    platform::Ref<ZovClawButton> m_pickButton;
    platform::Ref<platform::Node> m_leftLimit;
    platform::Ref<platform::Node> m_rightLimit;
    platform::Ref<platform::Node> m_prizePool;
    platform::Ref<platform::Node> m_pickRegion;
    platform::Ref<platform::Node> m_dropRegion;
    platform::Ref<ZovSurfacePart> m_prizeSurface;
    std::vector<ClawGameLightData> m_lights;

protected:
    void OnCoinRemoved() override;

private:
    void UpdateMoveSound();
    void StartGrab();
    void PickPrize();
    void DropPrize();
    platform::Routine ReturnClaw(int run);
    platform::Routine FallPrize(platform::Ref<ZovObject> prize);
    // Prizes left hanging at the claw or in the chute go to the shelf.
    void ShelveStrayPrizes();
    void ToShelf(ZovObject* prize);
    void LightsOn(bool withOffset);
    void LightsOff(bool atOnce);
    void SetLightSpeed(float speed);
    void UpdateLights(float dt);
    void PlayTween(const char* id, int run, std::function<void()> next);

    int m_direction = 0;
    // What each move button's press added, so its release takes back only that.
    bool m_leftHeld = false;
    bool m_rightHeld = false;
    bool m_pickingProgress = false;
    // Bumped when a grab starts or is aborted; a late tween end of an older grab does nothing.
    int m_grabRun = 0;
    std::vector<platform::Ref<ZovObject>> m_prizeList;
    platform::Ref<ZovObject> m_pickedPrize;
};
