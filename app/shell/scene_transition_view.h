#pragma once
#include <memory>
#include <string>

#include "app/i_scene_transition_view.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"

namespace platform {
class AsyncOperation;
class CanvasGroup;
class Slider;
class Text;
}  // namespace platform

class ConfirmationPanel;
class IDownloadProgress;
class SceneTransitionManager;

// The loading cover: fades in before a switch and out once the new scene is ready, shows the
// progress of the pack download and of the scene load, and holds the new scene back until its
// bar has caught up. A failed download shows the confirmation panel with "Retry" and "Exit".
class SceneTransitionView : public platform::Behaviour, public ISceneTransitionView {
    QLLBY_COMPONENT(SceneTransitionView)

public:
    static constexpr float kFadeTime = 0.1f;
    // The bar rises by at most this much per second.
    static constexpr float kBarSpeed = 0.5f;
    static constexpr int kChoiceRetry = 0;
    static constexpr int kChoiceExit = 1;

    void Describe(platform::Fields& f) override;
    void InitSceneTransitionView(SceneTransitionManager& controller) override;
    void Show(SceneTransitionManager& manager) override;
    void Hide(SceneTransitionManager& manager) override;
    void UpdateView(float dt) override { UpdateSceneTransitionView(dt); }
    void UpdateSceneTransitionView(float dt);

    // The bar's value as the status line shows it: "12.5" for 0.125.
    static std::string PercentText(float barValue);

    float LoadPercent() const { return m_loadPercent; }
    const std::string& State() const { return m_state; }
    bool ShowsDownload() const { return m_isDownloading; }

    platform::Ref<platform::CanvasGroup> m_group;
    platform::Ref<platform::Slider> m_progressBar;
    platform::Ref<platform::Text> m_progressStatus;
    bool m_dontScaleBar = false;
    platform::Ref<ConfirmationPanel> m_confirmation;
    platform::Ref<platform::Text> m_header;

private:
    void StartProgress(bool isActualLoad);
    void LoadComplete(const std::shared_ptr<platform::AsyncOperation>& operation);
    void DownloadChange(int current, int total);
    void ActualDownload(bool isComplete);
    void DownloadProgress(float progress);
    void DownloadFail(const std::string& message);
    void ConfirmErrorChoice(int choice);
    void SetStatusShown(bool shown);
    void SetBarValue(float value);

    platform::Routine Fade(float to, bool showing);
    platform::Routine HoldActivation(std::shared_ptr<platform::AsyncOperation> operation);
    platform::Routine DownloadCompleteRoutine();
    platform::Routine ShowPanel();
    platform::Routine ChoosePanel(int choice);

    platform::Ref<SceneTransitionManager> m_controller;
    float m_loadPercent = 0;
    std::string m_state = "Game Loading";
    int m_current = 0;
    int m_total = 1;
    bool m_isDownloading = false;
    std::string m_authoredHeader;
    platform::RoutineHandle m_fade;
    platform::RoutineHandle m_panelRoutine;
    float m_panelCounter = 0;
    platform::Event<int>::Token m_choiceToken = 0;
    bool m_subscribed = false;
};
