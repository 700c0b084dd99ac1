/*
 * Connects a scene's translatable texts to the engine's LocalizationManager. The scene start finds
 * the service, registers this object as its listener, gathers the texts and fills them. A later
 * language change comes back through the listener and repeats only the fill, so texts added under
 * the root after the gathering are not picked up.
 */
#include "framework/locale/locale_scene_manager.h"

#include <algorithm>

#include "framework/locale/localization_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/ext/value/string_ext.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/text/arabic_shaper.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(LocaleSceneManager);
[[maybe_unused]] static const bool kShowMethod =
    ComponentRegistry::RegisterMethod<LocaleSceneManager>("Show", &LocaleSceneManager::Show);

void LocaleSceneManager::Describe(Fields& f) { f.Field("m_root", m_root); }

void LocaleSceneManager::InitSceneController(ISceneStarter*) {}

void LocaleSceneManager::StartSceneController(ISceneStarter* sceneStarter) {
    RuvoEngine* engine = sceneStarter ? sceneStarter->Engine() : nullptr;
    LocalizationManager* manager = engine ? engine->GetSystem<LocalizationManager>() : nullptr;
    if (!manager) {
        Log::Error("LocaleSceneManager ", gameObject()->name(), ": no LocalizationManager among the engine's systems");
        return;
    }
    m_localeManager = manager;
    // The service drops its listener on a scene change, so each scene's manager has to register
    // again at its own start.
    manager->SetListener(this);
    if (Node* root = m_root.Get()) {
        for (ILocaleText* text : root->GetComponentsInChildren<ILocaleText>(true)) {
            Ref<ILocaleText> ref(text);
            // The search keeps each text in the list once even if the start runs again, at the
            // cost of a linear scan per text.
            if (std::find(m_localeTexts.begin(), m_localeTexts.end(), ref) == m_localeTexts.end())
                m_localeTexts.push_back(ref);
        }
    } else {
        Log::Warning("LocaleSceneManager ", gameObject()->name(), ": no root object, no texts to fill");
    }
    // Comes last because the fill needs both the stored manager and the gathered list.
    SetLocaleTexts();
}

void LocaleSceneManager::SetLocaleTexts() {
    LocalizationManager* manager = m_localeManager.Get();
    if (!manager) return;
    const bool arabic = StringExt::IsEqual(manager->Lang(), "ar");
    for (auto& ref : m_localeTexts) {
        ILocaleText* text = ref.Get();
        // A reference that no longer yields a text is skipped but stays in the list.
        if (!text) continue;
        std::string shown = manager->GetLocalizedText(text->LocId());
        // Shaping happens here because SetLocText expects text that is already shaped.
        if (arabic) shown = ArabicShaper::Shape(shown);
        text->SetLocText(shown);
    }
}

// The id can be ignored: SetLang stores the new code before it notifies, so the fill reads it from
// the manager.
void LocaleSceneManager::OnChangeLanguage(const std::string&) { SetLocaleTexts(); }

void LocaleSceneManager::Show(bool flag) {
    // Without a manager, as before the scene start or after a failed one, the call does nothing.
    if (LocalizationManager* manager = m_localeManager.Get()) manager->Show(flag);
}

void LocaleSceneManager::UpdateSceneController(float) {}
void LocaleSceneManager::LateUpdateSceneController(float) {}
void LocaleSceneManager::DestroySceneController() {}
