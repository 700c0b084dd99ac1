/*
 * Queues scene loads and carries them out at one point. LoadScene and LoadSceneAsync only record a
 * request, replacing one still waiting, and ProcessLoads later passes it to Activate; LoadSceneNow
 * goes there directly. Activate reads the new roots, destroys the active scene, then adds and
 * wakes the new one. Nodes moved to the persistent scene stay outside that swap until TearDown
 * destroys both scenes' trees.
 */
#include "platform/core/scene_manager.h"

#include <filesystem>
#include <utility>

#include "platform/core/app.h"
#include "platform/core/log.h"

namespace platform {

namespace {
SceneManager::Loader& CurrentLoader() {
    // Built on first use, so a loader can be registered from another file's static initialiser.
    static SceneManager::Loader loader;
    return loader;
}
}  // namespace

SceneManager::Loader SceneManager::SetLoader(Loader loader) {
    return std::exchange(CurrentLoader(), std::move(loader));
}

// Starts with an empty, unsaved scene, so nodes made before the first load have a home.
SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled", "", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", "", -1)) {
    active_->SetLoaded(true);
    persistent_->SetLoaded(true);
}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<std::string> paths) { buildList_ = std::move(paths); }

std::string SceneManager::SceneNameAt(int index) const {
    if (index < 0 || index >= sceneCountInBuildSettings()) return {};
    return std::filesystem::path(buildList_[static_cast<size_t>(index)]).stem().string();
}

int SceneManager::GetSceneIndex(const std::string& name) const {
    // Matches the stem or the whole entry, so "Main" and "Scenes/Main" both find "Scenes/Main";
    // with duplicate stems the lowest index wins.
    for (int i = 0; i < sceneCountInBuildSettings(); ++i)
        if (SceneNameAt(i) == name || buildList_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

void SceneManager::DontDestroyOnLoad(Node* node) {
    if (!node) return;
    Node* root = node->root();
    if (root->scene() == persistent_.get()) return;
    if (root->scene() == nullptr) return;  // prototypes belong to no scene
    std::unique_ptr<Node> owned = root->Detach();
    if (!owned) return;
    // The whole tree moves, even when node is a child in it; false keeps AddRoot from calling
    // ActivateTree on it.
    persistent_->AddRoot(std::move(owned), -1, false);
}

bool SceneManager::LoadScene(const std::string& name) {
    int index = GetSceneIndex(name);
    if (index < 0) {
        Log::Error("Scene '", name,
                   "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    return LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("Scene with build index ", buildIndex, " couldn't be loaded: it is not in the build list");
        return false;
    }
    if (pendingIndex_ >= 0 || pendingAsync_)
        Log::Warning("scene load of '", pendingAsync_ ? pendingAsync_->sceneName() : SceneNameAt(pendingIndex_),
                     "' replaced by '", SceneNameAt(buildIndex), "'");
    // A replaced operation gets no further updates, so its isDone stays false for whoever still
    // holds it.
    pendingAsync_.reset();
    pendingIndex_ = buildIndex;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    int index = GetSceneIndex(name);
    if (index < 0) {
        Log::Error("Scene '", name,
                   "' couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    if (pendingIndex_ >= 0 || pendingAsync_)
        Log::Warning("scene load of '", pendingAsync_ ? pendingAsync_->sceneName() : SceneNameAt(pendingIndex_),
                     "' replaced by '", name, "'");
    pendingIndex_ = -1;
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = SceneNameAt(index);
    op->buildIndex_ = index;
    pendingAsync_ = op;
    return op;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    int index = GetSceneIndex(name);
    if (index < 0) {
        Log::Error("Scene '", name,
                   "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    return Activate(index);
}

void SceneManager::ProcessLoads() {
    if (pendingIndex_ >= 0) {
        int index = pendingIndex_;
        // Cleared before Activate, so a load requested by a hook during it stays queued instead of
        // being wiped.
        pendingIndex_ = -1;
        Activate(index);
    }
    if (auto op = pendingAsync_) {
        // Loading takes two frames before it can activate, like a real background load.
        ++op->framesLoading_;
        // The first pass gives 0.45 and the second 0.9, and the second may already activate; while
        // activation is not allowed, each later pass checks the flag again.
        op->progress_ = op->framesLoading_ >= 2 ? 0.9f : 0.45f;
        if (op->framesLoading_ >= 2 && op->allowActivation_) {
            pendingAsync_.reset();
            Activate(op->buildIndex_);
            op->progress_ = 1.0f;
            op->done_ = true;
        }
    }
}

// buildIndex must lie within buildList_; it is not checked here. The loader runs before anything
// is destroyed, so a failed read leaves the current scene in place.
bool SceneManager::Activate(int buildIndex) {
    const std::string& path = buildList_[static_cast<size_t>(buildIndex)];
    std::vector<std::unique_ptr<Node>> roots;
    const Loader& load = CurrentLoader();
    if (!load) {
        Log::Error("Scene '", SceneNameAt(buildIndex), "' could not be read: no scene loader is registered");
        return false;
    }
    if (!load(path, roots)) {
        Log::Error("Scene '", SceneNameAt(buildIndex), "' could not be read from ", path);
        return false;
    }
    if (active_) {
        active_->DestroyAll();
        active_->SetLoaded(false);
        active_.reset();
        // Runs while active_ is null, so code called from here sees no active scene.
        if (App* app = App::Current()) app->FlushDestroys();
    }
    active_ = std::make_unique<Scene>(SceneNameAt(buildIndex), path, buildIndex);
    std::vector<Node*> added;
    // All roots join the scene before any is activated, so the first hook can already find the
    // others; a hook may destroy a later root, hence the IsAlive test below.
    for (auto& r : roots) added.push_back(active_->AddRoot(std::move(r), -1, false));
    active_->SetLoaded(true);
    for (Node* n : added)
        if (IsAlive(n)) n->ActivateTree();
    sceneLoaded.Invoke(active_.get(), LoadSceneMode::Single);
    return true;
}

void SceneManager::TearDown() {
    pendingIndex_ = -1;
    pendingAsync_.reset();
    if (active_) active_->DestroyAll();
    // Persistent nodes go second, so destroy hooks of the active scene can still find them.
    persistent_->DestroyAll();
    active_.reset();
}

}  // namespace platform
