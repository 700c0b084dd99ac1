#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/scene.h"

namespace platform {

enum class LoadSceneMode { Single, Additive };

// An asynchronous scene load. Progress rises to 0.9 and holds while activation is not allowed;
// only the flag's value at the end-of-frame activation point counts.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    int buildIndex_ = -1;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
    int framesLoading_ = 0;
};

// The build list, the active scene and scene loading. Loads happen at the end of the frame.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    // Build list: resource paths such as "Scenes/Main"; the scene name is the file stem.
    void SetBuildList(std::vector<std::string> paths);
    const std::vector<std::string>& buildList() const { return buildList_; }
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    // -1 when unknown. Names compare exactly.
    int GetSceneIndex(const std::string& name) const;
    bool SceneExists(const std::string& name) const { return GetSceneIndex(name) >= 0; }
    std::string SceneNameAt(int index) const;

    Scene* activeScene() const { return active_.get(); }
    std::string activeSceneName() const { return active_ ? active_->name() : std::string(); }
    int activeSceneIndex() const { return active_ ? active_->buildIndex() : -1; }
    // Holds the nodes that survive scene loads.
    Scene& persistentScene() { return *persistent_; }
    void DontDestroyOnLoad(Node* node);

    // Carried out at the end of the frame; an unknown scene logs an error and changes nothing.
    // A second request in the same frame replaces the first, with a warning. False when refused.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads now, outside the frame (start-up and tests).
    bool LoadSceneNow(const std::string& name);

    // Reads a build-list path into detached root nodes; false when the file cannot be read. The
    // scene-file reader above this layer registers itself at start-up; returns the previous one.
    using Loader = std::function<bool(const std::string& path, std::vector<std::unique_ptr<Node>>& roots)>;
    static Loader SetLoader(Loader loader);

    // (scene, mode) after a scene's Awake/OnEnable, for every kind of load.
    Event<Scene*, LoadSceneMode> sceneLoaded;

    // Engine internals: progress and activation at the end of the frame.
    void ProcessLoads();
    void TearDown();

private:
    bool Activate(int buildIndex);
    std::vector<std::string> buildList_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int pendingIndex_ = -1;
    std::shared_ptr<AsyncOperation> pendingAsync_;
};

}  // namespace platform
