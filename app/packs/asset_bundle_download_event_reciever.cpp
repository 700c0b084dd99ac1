/*
 * Connects the start, update and completion events of a downloader system to this component's
 * callback lists. Initialize first gives back the old tokens to the old system, then subscribes to
 * the new one, so switching systems leaves no double relay.
 */
#include "app/packs/asset_bundle_download_event_reciever.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(AssetBundleDownloadEventReciever);

void AssetBundleDownloadEventReciever::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_onStartDownloadEvent, m_onUpdateDownloadEvent, m_onFinishDownloadEvent);
}

void AssetBundleDownloadEventReciever::Initialize(AssetBundleDownloaderSystem* system) {
    DisposeEvent();
    m_downloadSystem.Reset(system);
    // Null is a valid way to disconnect: the old subscription is already gone here.
    if (!system) return;
    // Captured in place of a bare this, so each callback can test whether the component still
    // resolves.
    platform::Ref<AssetBundleDownloadEventReciever> self(this);
    m_tokens = system->InitEv(
        [self] {
            if (auto* r = self.Get()) r->m_onStartDownloadEvent.Invoke();
        },
        [self](const DownloadData& data) {
            if (auto* r = self.Get()) r->m_onUpdateDownloadEvent.Invoke(data);
        },
        [self] {
            if (auto* r = self.Get()) r->m_onFinishDownloadEvent.Invoke();
        });
}

void AssetBundleDownloadEventReciever::DisposeEvent() {
    if (auto* system = m_downloadSystem.Get()) system->DisposeEv(m_tokens);
}
