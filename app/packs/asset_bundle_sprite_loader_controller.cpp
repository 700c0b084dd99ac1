/*
 * Fills a screen's sprite loaders from the packs, downloading first when some pack is not held
 * yet. InitSceneController gathers the listings and loaders under m_mainScreen, then either loads
 * at once or subscribes to the downloader and starts it. Completion takes the active storage,
 * loads and unsubscribes; failure just unsubscribes. Listings are a separate list, refreshed on
 * request and adjusted as nodes are added or removed.
 */
#include "app/packs/asset_bundle_sprite_loader_controller.h"

#include <algorithm>

#include "app/packs/asset_bundle_storage.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(AssetBundleSpriteLoaderController);

void AssetBundleSpriteLoaderController::Describe(Fields& f) { f.Field("m_mainScreen", m_mainScreen); }

void AssetBundleSpriteLoaderController::InitSceneController(ISceneStarter* sceneStarter) {
    Node* screen = m_mainScreen.Get();
    if (!screen) return;
    RuvoEngine* engine = sceneStarter ? sceneStarter->Engine() : RuvoEngine::Instance();
    if (!engine) engine = RuvoEngine::Instance();
    m_downloaderSystem.Reset(engine ? engine->GetSystem<AssetBundleDownloaderSystem>() : nullptr);

    m_allSpriteListing.clear();
    for (SpriteListing* listing : screen->GetComponentsInChildren<SpriteListing>(true)) {
        listing->Init();
        m_allSpriteListing.emplace_back(listing);
    }
    m_allSpriteLoader.clear();
    for (ISpriteLoader* loader : screen->GetComponentsInChildren<ISpriteLoader>(false)) {
        // Init comes before AttachSprite: AssetBundleSpriteLoader finds its target there and would
        // drop the sprite without one.
        loader->Init();
        m_allSpriteLoader.emplace_back(loader);
    }

    AssetBundleDownloaderSystem* system = m_downloaderSystem.Get();
    if (!system) return;
    // Everything this screen can show is held already: no download.
    bool allHeld = system->ActiveStorage() != nullptr;
    // One missing name is enough to force a download: held, missing, held gives true, false,
    // false. With a storage but no bundle data, allHeld stays true.
    if (allHeld && system->UsedBundleData())
        for (const std::string& name : system->UsedBundleData()->m_bundleName)
            allHeld = allHeld && system->HasBundle(name);
    if (allHeld) {
        m_storage = system->ActiveStorage();
        LoadAllSpriteLoader();
        return;
    }
    Ref<AssetBundleSpriteLoaderController> self(this);
    // Both listeners are in place before Download, so an outcome reported during that call is not
    // missed.
    m_evTokens = system->InitEv(nullptr, nullptr, [self] {
        if (auto* c = self.Get()) c->OnCompleteDownload();
    });
    m_errTokens = system->InitErr(nullptr, [self](const std::string&) {
        if (auto* c = self.Get()) c->OnFailedDownload();
    });
    system->Download();
}

void AssetBundleSpriteLoaderController::OnCompleteDownload() {
    if (auto* system = m_downloaderSystem.Get()) m_storage = system->ActiveStorage();
    LoadAllSpriteLoader();
    Dispose();
}

void AssetBundleSpriteLoaderController::OnFailedDownload() {
    // The screen keeps its authored sprites; nothing waits on a run that has ended.
    Dispose();
}

void AssetBundleSpriteLoaderController::Dispose() {
    if (auto* system = m_downloaderSystem.Get()) {
        system->DisposeEv(m_evTokens);
        system->DisposeErr(m_errTokens);
    }
}

void AssetBundleSpriteLoaderController::LoadAllSpriteLoader() {
    if (!m_storage || !m_mainScreen.Get()) return;
    // A loader that is gone gives null, and both casts of null give null, so it is skipped. A
    // single path yields one sprite, a list of paths yields a list.
    for (const Ref<ISpriteLoader>& ref : m_allSpriteLoader) {
        ISpriteLoader* loader = ref.Get();
        if (auto* common = dynamic_cast<ISpriteLoaderCommon*>(loader)) {
            common->AttachSprite(m_storage->LoadBundleItem<Sprite>(common->GetAssetPath()));
        } else if (auto* array = dynamic_cast<ISpriteLoaderArray*>(loader)) {
            auto sprites = m_storage->LoadBundleItem<Sprite>(array->GetAssetPath());
            // The pointer is to a local list and is valid during this call; a loader must copy
            // what it keeps. Null stands for a storage with no pack list.
            array->AttachSprite(sprites ? &*sprites : nullptr);
        }
    }
}

void AssetBundleSpriteLoaderController::UpdateAllSpriteListing() {
    for (const Ref<SpriteListing>& ref : m_allSpriteListing)
        if (SpriteListing* listing = ref.Get()) listing->UpdateSprite();
}

void AssetBundleSpriteLoaderController::AddSceneNode(Node* node) {
    if (!node) return;
    for (SpriteListing* listing : node->GetComponentsInChildren<SpriteListing>(false)) {
        // A node may share listings with the list: with three known and a node holding one of them
        // and one new, the count becomes four, not five.
        const bool known = std::any_of(m_allSpriteListing.begin(), m_allSpriteListing.end(),
                                       [&](const Ref<SpriteListing>& r) { return r.Get() == listing; });
        if (!known) m_allSpriteListing.emplace_back(listing);
    }
}

void AssetBundleSpriteLoaderController::RemoveSceneNode(Node* node) {
    if (!node) return;
    // The node's listings must still be under it here, as the entries are matched against them.
    for (SpriteListing* listing : node->GetComponentsInChildren<SpriteListing>(true))
        std::erase_if(m_allSpriteListing, [&](const Ref<SpriteListing>& r) { return r.Get() == listing; });
}
