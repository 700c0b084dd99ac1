/*
 * Connects a loading screen's event and error receivers to the downloader and starts a download on
 * request. InitSceneController must come first, as it finds the downloader; until then Download
 * does nothing. DestroySceneController detaches the receivers again.
 */
#include "app/packs/preloader.h"

#include "framework/engine/i_scene_starter.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(Preloader);

void Preloader::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_eventReciever, m_errorReciever);
}

void Preloader::InitSceneController(ISceneStarter* sceneStarter) {
    RuvoEngine* engine = sceneStarter && sceneStarter->Engine() ? sceneStarter->Engine() : RuvoEngine::Instance();
    AssetBundleDownloaderSystem* system = engine ? engine->GetSystem<AssetBundleDownloaderSystem>() : nullptr;
    m_downloaderSystem.Reset(system);
    // The receivers are initialised even when system is null, so they need to accept that.
    if (auto* r = m_eventReciever.Get()) r->Initialize(system);
    if (auto* r = m_errorReciever.Get()) r->Initialize(system);
}

void Preloader::DestroySceneController() {
    if (auto* r = m_eventReciever.Get()) r->DisposeEvent();
    if (auto* r = m_errorReciever.Get()) r->DisposeEvent();
}

void Preloader::Download() {
    if (auto* system = m_downloaderSystem.Get()) system->Download();
}
