#pragma once
#include <memory>
#include <optional>
#include <string>

#include "framework/engine/i_system.h"
#include "framework/values/timer.h"
#include "platform/core/behaviour.h"
#include "platform/ui/canvas_group.h"

class CTweenChainer;
class GamePersisters;
class IOutreachSettings;
class PrivacyPolicyPersister;

// The first-start privacy notice, on its own object: it fades in over the first scene after a
// delay and covers it until accepted, with links to the privacy policy and the terms of service.
// Its buttons answer only while the notice stands still.
class PrivacyPolicyManager : public platform::Behaviour, public ISystem {
    QLLBY_COMPONENT(PrivacyPolicyManager)

public:
    PrivacyPolicyManager();
    ~PrivacyPolicyManager() override;
    void Describe(platform::Fields& f) override;
    void InitSystem() override {}
    void StartSystem(RuvoEngine* engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int) override {}

    // Each button passes its own image, whose scale shows the press.
    void OnButtonPressed(platform::Node* clickedImage);
    void OnButtonUnpressed(platform::Node* clickedImage);
    void PPClick(platform::Node* clickedImage);
    void TOSClick(platform::Node* clickedImage);
    // The acceptance is saved before the notice fades out.
    void AcceptClick(platform::Node* clickedImage);

    bool IsButtonLocked() const { return m_lockButton; }

    std::string m_privacyPolicyURL;
    std::string m_termsOfServiceURL;
    float m_appearDelay = 0;
    platform::Ref<platform::CanvasGroup> m_content;

private:
    // Null for a node without a RectTransform, which is logged.
    platform::Node* PressedImage(platform::Node* clickedImage) const;
    void ScaleImage(platform::Node* clickedImage, float scale) const;
    // A tweener over the notice playing `id`; `then` runs once its tweens have ended.
    void PlayTweens(const char* id, void (PrivacyPolicyManager::*then)());
    void Appeared();
    void Disappeared();

    platform::Ref<IOutreachSettings> m_system;
    platform::Ref<GamePersisters> m_gamePersisters;
    platform::Ref<PrivacyPolicyPersister> m_persister;
    std::optional<Timer> m_appearTimer;
    std::unique_ptr<CTweenChainer> m_tweener;
    // Set from a tween's end, which runs inside the tweener's own update.
    bool m_dropTweener = false;
    bool m_lockButton = true;
};
