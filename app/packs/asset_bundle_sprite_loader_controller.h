/*
 * Keeps what one screen needs between the start of a pack download and its end: the gathered
 * listings and loaders, the store and the listener tokens. InitSceneController starts the work and
 * the downloader's events finish it, so the per-frame overrides are empty. Dispose ends the
 * subscription.
 */
#pragma once
#include <memory>
#include <vector>

#include "app/packs/asset_bundle_downloader_system.h"
#include "app/packs/i_sprite_loader.h"
#include "framework/engine/i_scene_controller.h"
#include "framework/ext/render/sprite_listing.h"
#include "platform/core/behaviour.h"

class AssetBundleStorage;

// Gathers the sprite loaders of one screen, makes sure the packs are on the device and hands
// each loader its sprites from the pack store.
class AssetBundleSpriteLoaderController : public platform::Behaviour, public ISceneController {
    QLLBY_COMPONENT(AssetBundleSpriteLoaderController)

public:
    void Describe(platform::Fields& f) override;
    void InitSceneController(ISceneStarter* sceneStarter) override;
    void StartSceneController(ISceneStarter*) override {}
    void UpdateSceneController(float) override {}
    void LateUpdateSceneController(float) override {}
    void DestroySceneController() override {}

    void LoadAllSpriteLoader();
    void UpdateAllSpriteListing();
    void AddSceneNode(platform::Node* node);
    void RemoveSceneNode(platform::Node* node);
    void Dispose();
    void OnCompleteDownload();

    // Counts entries, including those whose object has since gone.
    size_t SpriteListingCount() const { return m_allSpriteListing.size(); }
    size_t SpriteLoaderCount() const { return m_allSpriteLoader.size(); }

    platform::Ref<platform::Node> m_mainScreen;

private:
    void OnFailedDownload();

    // Shared ownership matters: the store's global reference is weak, so holders like this one
    // keep it alive.
    std::shared_ptr<AssetBundleStorage> m_storage;
    platform::Ref<AssetBundleDownloaderSystem> m_downloaderSystem;
    std::vector<platform::Ref<SpriteListing>> m_allSpriteListing;
    std::vector<platform::Ref<ISpriteLoader>> m_allSpriteLoader;
    // Set when a download is started; a screen whose packs are all held does not subscribe.
    AssetBundleDownloaderSystem::EvTokens m_evTokens;
    AssetBundleDownloaderSystem::ErrTokens m_errTokens;
};
