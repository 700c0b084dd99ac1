#pragma once
#include <string>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "props/food/zov_drink_base.h"

class SfxManager;

// An animal that is also a liquid source: a milk kettle held at its milking part fills with its
// liquid while the animal moos once and plays its milking sound and tween.
class ZovMilkableAnimal : public ZovDrinkBase {
    QLLBY_COMPONENT(ZovMilkableAnimal)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void StartMilking();
    void StopMilking();
    bool IsMilking() const { return m_isMilking; }

    SfxData m_animalSound{"cow", true};
    SfxData m_milkingSound{"milking", true};
    std::string m_tweenMilking = "tw_milking";
    std::string m_tweenStopMilking = "tw_stop_milking";

private:
    bool m_isMilking = false;
    platform::Ref<SfxManager> m_sfxManager;
};
