#pragma once
#include <memory>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_base.h"

namespace platform {
class Sprite;
class SpriteMask;
class SpriteRenderer;
}  // namespace platform
class ISceneStarter;
class SfxManager;

// The check-in machine: its screen says checking while a ticket is inside, and its two slot
// masks show the ticket going in and coming out.
class ZovAirportTicketMachine : public ZovComponentBase {
    QLLBY_COMPONENT(ZovAirportTicketMachine)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void OnTicketStartEnter();
    void OnTicketEnterDone();
    void OnStartOut();
    void OnTicketOutDone();

    platform::Ref<platform::SpriteRenderer> m_text;
    platform::Ref<platform::SpriteMask> m_mask1;
    platform::Ref<platform::SpriteMask> m_mask2;
    std::shared_ptr<platform::Sprite> m_checking;
    std::shared_ptr<platform::Sprite> m_ok;

private:
    void PlayAtMachine(const char* clip);

    platform::Ref<SfxManager> m_sfxManager;
};
