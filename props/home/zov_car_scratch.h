#pragma once
#include <optional>

#include "framework/audio/sfx_data.h"
#include "framework/values/timer.h"
#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "props/home/i_cleanable.h"

class SfxManager;

// A scratch that fades while a grinder is held on it. Its timer runs at twice the frame time and
// keeps what was used when the grinder leaves.
class ZovCarScratch : public ZovComponentActive, public IUpdateableComponent, public ICleanable {
    QLLBY_COMPONENT(ZovCarScratch)

public:
    static constexpr const char* kPlacePrefix = "CleaningColliderTriggerPart";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    // Starts grinding, unless already clean.
    void Clean() override;
    void StopClean() { m_isCleaning = false; }
    void Reset() override;

    bool IsCleaning() const { return m_isCleaning; }
    // Seconds of the timer used, or nullopt once clean.
    std::optional<float> TimeUsed() const {
        return m_timer ? std::optional<float>(m_timer->GetCurrentTime()) : std::nullopt;
    }

    platform::Ref<platform::SpriteRenderer> m_sprite;
    float m_initiateCollideTimer = 5;
    SfxData m_sfxData{"cling", true};

private:
    platform::Ref<SfxManager> m_sfxManager;
    std::optional<Timer> m_timer;
    bool m_isCleaning = false;
};
