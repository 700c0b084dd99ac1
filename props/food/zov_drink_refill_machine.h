#pragma once
#include <memory>

#include "props/food/i_drink_refill_machine.h"
#include "props/food/zov_drink_base.h"

class CAutoTweenShake;
class SfxManager;

// A fixed dispenser: while a glass or pitcher is held under it its stream drops in and shakes;
// when it stops the stream narrows away and is put back. It never runs dry.
class ZovDrinkRefillMachine : public ZovDrinkBase, public IDrinkRefillMachine {
    QLLBY_COMPONENT(ZovDrinkRefillMachine)

public:
    static constexpr float kFillSpeed = 0.2f;
    static constexpr float kNormalizeSpeed = 0.2f;
    static constexpr float kShakeX = 0.01f;
    static constexpr float kShakeY = 0.0f;
    static constexpr float kShakeSpeed = 0.05f;

    ZovDrinkRefillMachine();
    ~ZovDrinkRefillMachine() override;

    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float) override {}
    void SetPouring(bool isPouring) override;

private:
    std::unique_ptr<CAutoTweenShake> m_tweenShake;
    platform::Vector2 m_initialTexturePos{0, 0};
    platform::Vector2 m_initialTextureMaskScale{1, 1};
    platform::Ref<SfxManager> m_sfxManager;
};
