/*
 * Declares the pool component, which ties together a list of dolphins, a list of leap routes and a
 * blinking trigger. The trigger interface asks GetActiveTrigger whether a show can start and
 * begins it with DoTrigger. Routes, wave template and splash colour are exposed for reading by
 * others.
 */
#pragma once
#include <memory>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/data/template.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "props/nature/attract_attribute.h"
#include "props/nature/i_blinking_trigger.h"

class SfxManager;
class ZovDolphin;

// A pool whose dolphins leap along its routes when its button is pressed.
class ZovPoolShow : public ZovComponentActive, public IUpdateableComponent, public IBlinkingTrigger {
    QLLBY_COMPONENT(ZovPoolShow)

public:
    static constexpr const char* kWhistleSfx = "whistle";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}

    void AddDolphin(ZovDolphin* dolphin);
    void RemoveDolphin(ZovDolphin* dolphin);
    void DoAttraction();
    // May return fewer routes than asked for, so callers must go by the size of the result.
    std::vector<AttractAttribute> GetRandomAttractPosition(int count) const;
    bool GetActiveTrigger() override;
    void DoTrigger() override { DoAttraction(); }

    const std::shared_ptr<platform::Template>& WaveTemplate() const { return m_waveTemplate; }
    // Can contain dead references until the next add, remove or readiness query purges them; test
    // entries before use.
    const std::vector<platform::Ref<ZovDolphin>>& DolphinList() const { return m_dolphinList; }
    const std::vector<AttractAttribute>& AttractAttributes() const { return m_attractAttributes; }

    // Parent node whose direct children are the routes; InitComponent reads them once, so later
    // children are not picked up.
    platform::Ref<platform::Node> m_attractTransform;
    platform::Color m_splashColor{1, 1, 1, 1};

private:
    std::shared_ptr<platform::Template> m_waveTemplate;
    std::vector<platform::Ref<ZovDolphin>> m_dolphinList;
    std::vector<AttractAttribute> m_attractAttributes;
    platform::Ref<SfxManager> m_sfxManager;
};
