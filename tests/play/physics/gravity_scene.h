#pragma once
// Scaffolding for drag and fall tests: a play scene with the real layer, collision and gravity
// controllers, a scroll area, surfaces on the "Surface" layer, an audio system whose clips are
// short silent files, run through the real App loop at 60 frames per second with injected touches.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/audio/audio_engine.h"
#include "platform/data/project_settings.h"
#include <nlohmann/json.hpp>
#include "platform/physics/box_collider_2d.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/gravity/gravity_fall_movement.h"
#include "play/physics/gravity/zov_gravity_controller.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "tests/framework/audio/audio_rig.h"
#include "tests/support/game_scene.h"

namespace gravity_scene {

inline std::string F(float v) { return std::to_string(v); }

// A surface object at (x, y) whose one part "<name>Top" is a box of `size`; `entry` adds fields
// to the part's record, `children` nodes under the part.
inline std::string Surface(const std::string& name, float x, float y, const std::string& size,
                           const std::string& entry = "", const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "pos": [)" + F(x) + ", " + F(y) + R"(, 0], "components": [
        {"type": "ZovObject"},
        {"type": "ZovSurface", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Parts/)" + name +
           R"(Top"})" + entry + R"(}]}],
      "children": [{"name": "Parts", "children": [{"name": ")" + name + R"(Top", "layer": "Surface",
          "components": [{"type": "BoxCollider2D", "size": )" + size + R"(, "isTrigger": true},
                         {"type": "ZovSurfacePart"}], "children": [)" + children + "]}]}]}";
}

// A draggable, falling object at (x, y): parts of w by h (a sprite), a bottom box 0.1 high whose
// lower edge is theirs, a tap area over them, tilting by 10 degrees when dragged. `more` adds components;
// `parts` false leaves out the sprite and the "Parts" node, `bottom` false the bottom box;
// `dragFields` adds fields to the draggable.
inline std::string Cup(const std::string& name, float x, float y, float w = 1, float h = 1,
                       const std::string& more = "", bool parts = true, bool bottom = true,
                       const std::string& dragFields = "") {
    const std::string size = "[" + F(w) + ", " + F(h) + "]";
    std::string children;
    if (parts)
        children += R"({"name": "Parts", "children": [{"name": "Body", "components": [{"type": "SpriteRenderer",
            "sprite": "Sprites/box", "drawMode": 1, "size": )" + size + R"(}]}]}, )";
    if (bottom)
        children += R"({"name": "Bottom", "pos": [0, )" + F(0.05f - h / 2) + R"(, 0], "components": [{"type": "BoxCollider2D",
            "size": [)" + F(w) + R"(, 0.1], "enabled": false}]}, )";
    children += R"({"name": "TapArea", "components": [{"type": "BoxCollider2D", "size": )" + size +
                R"(, "isTrigger": true}, {"type": "ZovTapArea"}]})";
    return R"({"name": ")" + name + R"(", "pos": [)" + F(x) + ", " + F(y) + R"(, 0], "components": [
        {"type": "ZovObject")" + std::string(bottom ? R"(, "m_bottom": {"ref": "Bottom"})" : "") + R"(},
        {"type": "ZovDraggable", "m_dragRotation": 10)" + dragFields + R"(}, {"type": "ZovGravityable"})" +
           (more.empty() ? "" : ", " + more) + R"(], "children": [)" + children + "]}";
}

class GravitySceneTest : public game_scene::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        UseLayerController();
        // The fixed collision layers, "Surface" among them, as the shipped settings name them.
        platform::ProjectSettings::LoadFromJson(platform::Json::parse(R"({"layers": {"0": "Default",
            "2": "Ignore Raycast", "3": "CameraMover", "4": "Water", "5": "UI", "6": "Surface", "7": "Collider",
            "8": "UserInput"}})"));
        platform::AudioEngine::Of(app);
        for (const char* clip : {"landed", "landed_low", "mud", "water_splash", "start_drag"})
            res.Write(std::string("Audio/Sfx/") + clip + ".wav", audio_rig::Wav(0.05f));
        res.Write("Audio/MainMixer.json", R"({"groups": [{"name": "Master"}, {"name": "Sfx"}]})");
        std::string sources, refs;
        for (int i = 0; i < 4; ++i) {
            const std::string n = "S" + std::to_string(i);
            refs += std::string(i ? ", " : "") + R"({"ref": ")" + n + R"(", "component": "CSound"})";
            sources += std::string(i ? ", " : "") + R"({"name": ")" + n +
                       R"(", "components": [{"type": "AudioSource"}, {"type": "CSound", "m_audioSource": {"ref": ".", "component": "AudioSource"}}]})";
        }
        res.Write("Templates/Systems/Audio.json", R"({
          "name": "AudioSystem", "components": [{"type": "AudioSystem", "m_audioMixer": "Audio/MainMixer"}],
          "children": [{"name": "Sfx", "components": [{"type": "SfxManager", "m_pathSfx": "Audio/Sfx/",
                "m_sources": [)" + refs + R"(]}], "children": [)" + sources + "]}]}");
        systemTemplates += R"(, "Templates/Systems/Audio")";
        const std::filesystem::path root(res.path());
        std::filesystem::create_directories(root / "Sprites");
        std::filesystem::copy_file(std::filesystem::path(QLLBY_SOURCE_DIR) / "resources/Sprites/Demo/box.png",
                                   root / "Sprites/box.png");
    }

    void TearDown() override {
        platform::ProjectSettings::ResetToDefaults();
        GameSceneTest::TearDown();
    }

    // `content` beside a wide scroll area and the front group.
    ZovGameController* Load(const std::string& content) {
        // The scroll area comes first: later content is in front of it for touches.
        game = LoadGameplay(R"({"name": "TapAreaCameraMover", "pos": [0, 0, 5], "components": [{"type": "ZovObject"},
                {"type": "ZovMainCameraMover"}, {"type": "BoxCollider2D", "size": [40, 6], "isTrigger": true},
                {"type": "ZovTapArea"}]}, )" + content + R"(, {"name": "FrontGroup", "components": [{"type": "ZovObject"}]})");
        sfx = RuvoEngine::Instance()->GetSystem<AudioSystem>()->GetManager<SfxManager>();
        return game;
    }

    ZovObject* Obj(const std::string& id) { return game->GetObjectById(id); }
    ZovGravityController* Gravity() {
        return dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity));
    }
    static ZovGravityable* G(ZovObject* o) { return o->node()->GetComponent<ZovGravityable>(); }
    static ZovDraggable* D(ZovObject* o) { return o->node()->GetComponent<ZovDraggable>(); }
    ZovSurfacePart* Part(const std::string& path) { return Find(path)->GetComponent<ZovSurfacePart>(); }
    static float BottomY(ZovObject* o) { return o->Bottom()->Box()->bounds().min().y; }
    static float X(ZovObject* o) { return o->node()->position().x; }
    static float Y(ZovObject* o) { return o->node()->position().y; }

    // Presses at world (x, y) and moves away and back, which starts a drag there.
    void Grab(float x, float y) {
        Down(Px(x, y));
        Move(Px(x, y) + platform::Vector2{30, 0});
        Move(Px(x, y));
    }
    // Runs frames until the object stops falling (at most `limit`); the frames taken.
    int Settle(ZovObject* o, int limit = 240) {
        for (int i = 0; i < limit; ++i) {
            if (!G(o)->IsMoving() && !Gravity()->IsFalling(G(o))) return i;
            Step(1, dt);
        }
        return limit;
    }

    ZovGameController* game = nullptr;
    SfxManager* sfx = nullptr;
};

}  // namespace gravity_scene
