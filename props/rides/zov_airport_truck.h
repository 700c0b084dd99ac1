#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "play/engine/components/i_updateable_component.h"
#include "props/general/tasks/zov_simple_task.h"
#include "tween/chain/c_tween_chainer.h"

class SfxManager;
class ZovAirplane;

// What the airport's service trucks share: the plane they serve, their parking place, their
// engine sound and their own tween chainer.
class ZovAirportTruck : public ZovSimpleTask, public IUpdateableComponent {
public:
    ZovAirportTruck();
    ~ZovAirportTruck() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    CTweenChainer* Tweener() const { return m_tweener.get(); }

    platform::Ref<ZovAirplane> m_airplaneController;
    SfxData m_truckSound{"truck"};
    platform::Vector2 m_startPos{0, 0};

protected:
    // The run's start: busy, idling and sounding up to the plane, then still and `parked`.
    void DriveUp(std::function<void()> parked);
    void Play(std::initializer_list<std::string_view> ids, OnCompleteCallback done = {});
    void Stop(std::string_view id);
    void PlayAtTruck(const SfxData& sfx);
    void PlayAtTruck(const std::string& name, int loopCount = 1);
    void StopAtTruck(const std::string& name);
    void PlayUnpositioned(const SfxData& sfx);
    platform::Node* Root() const;

private:
    std::unique_ptr<CTweenChainer> m_tweener;
    platform::Ref<SfxManager> m_sfxManager;
};
