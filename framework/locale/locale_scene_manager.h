#pragma once
#include <string>
#include <vector>

#include "framework/locale/i_locale_listener.h"
#include "framework/locale/i_locale_text.h"
#include "framework/engine/i_scene_controller.h"
#include "platform/core/behaviour.h"

class LocalizationManager;

// Fills every translatable text under its root when the scene starts and again whenever the
// language changes; Arabic ("ar" in any case) goes through the platform's shaper first.
class LocaleSceneManager : public platform::Behaviour, public ISceneController, public ILocaleListener {
    QLLBY_COMPONENT(LocaleSceneManager)

public:
    // Passed on to the service (the app's picker).
    void Show(bool flag);
    void SetLocaleTexts();
    const std::vector<platform::Ref<ILocaleText>>& localeTexts() const { return m_localeTexts; }

    void InitSceneController(ISceneStarter* sceneStarter) override;
    // Finds the service, becomes its listener, collects the texts (inactive ones too) and fills them.
    void StartSceneController(ISceneStarter* sceneStarter) override;
    void UpdateSceneController(float dt) override;
    void LateUpdateSceneController(float dt) override;
    void DestroySceneController() override;

    void OnChangeLanguage(const std::string& langId) override;

    void Describe(platform::Fields& f) override;

    // Authored.
    platform::Ref<platform::Node> m_root;

private:
    platform::Ref<LocalizationManager> m_localeManager;
    // Insertion-ordered, each text once.
    std::vector<platform::Ref<ILocaleText>> m_localeTexts;
};
