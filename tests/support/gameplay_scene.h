#pragma once
// The pieces every play-scene rig writes alike: the system templates the engine object makes, the
// "Gameplay" scene file around a rig's own content, and lookups of the active scene's nodes.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "tests/support/test_app.h"

namespace game_scene {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

inline constexpr const char* kSystemTemplates = R"("Templates/Systems/Persisters", "Templates/Systems/Transition")";

// The persister registry with the app persister first, then `children` (node JSON, each led by a
// comma), and the scene transition manager.
inline void WriteSystemTemplates(const testing_support::TempDir& res, const std::string& children) {
    res.Write("Templates/Systems/Persisters.json", R"({"name": "Persisters",
            "components": [{"type": "GamePersisters"}],
            "children": [{"name": "App", "components": [{"type": "ZovPersister"}]})" + children + "]}");
    res.Write("Templates/Systems/Transition.json",
              R"({"name": "Transition", "components": [{"type": "SceneTransitionManager"}]})");
}

// The play scene file: engine, starter, game controller, camera, content, drag layer and, unless
// left out, the gameplay overlay.
struct GameplayScene {
    std::string systemTemplates = kSystemTemplates;
    // More fields of the game controller, each led by a comma.
    std::string gameFields;
    // Roots before the camera and after the content, each followed by a comma.
    std::string services;
    std::string extraRoots;
    std::string content;
    std::string dragged;
    // The overlay's children; none for a scene without an overlay.
    std::optional<std::string> overlay = std::string();

    std::string Json() const {
        const std::string ui = overlay ? R"(, "m_gameplayUI": {"ref": "/Overlay", "component": "ZovGameplayUI"})" : "";
        return R"({"name": "Gameplay", "children": [
            {"name": "Engine", "components": [{"type": "RuvoEngine", "m_systemTemplates":
                [)" + systemTemplates + R"(]}]},
            {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": [{"ref": "/Game"}]}]},
            {"name": "Game", "components": [{"type": "ZovGameController", "m_gameContent": {"ref": "/Content"},
                "m_dragLayer": {"ref": "/DragLayer"})" + ui + R"(,
                "m_mainCamera": {"ref": "/Camera", "component": "Camera"})" + gameFields + R"(}]},)" + services + R"(
            {"name": "Camera", "pos": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 3}]},
            {"name": "Content", "children": [)" + content + R"(]},)" + extraRoots + R"(
            {"name": "DragLayer", "components": [{"type": "ZovObject"}], "children": [)" + dragged + R"(]})" +
               (overlay ? R"(,
            {"name": "Overlay", "components": [{"type": "ZovGameplayUI"}], "children": [)" + *overlay + "]}" : "") +
               "]}";
    }
};

// The first node of that name anywhere in the active scene, roots first.
inline platform::Node* FindDeep(const std::string& name) {
    for (auto& root : platform::App::Current()->scenes().activeScene()->roots())
        if (platform::Node* n = root->name() == name ? root.get() : root->FindDeep(name)) return n;
    return nullptr;
}

// A node of the active scene by its path from a root ("Content/GameplayGroup/Shelf").
inline platform::Node* FindPath(const std::string& path) {
    const std::string first = path.substr(0, path.find('/'));
    for (auto& root : platform::App::Current()->scenes().activeScene()->roots()) {
        if (root->name() != first) continue;
        if (first.size() == path.size()) return root.get();
        if (platform::Node* n = root->Find(path.substr(first.size() + 1))) return n;
    }
    return nullptr;
}

}  // namespace game_scene
