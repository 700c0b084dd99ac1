#pragma once
// A shipped home location opened in the play scene, with lookups of its objects and parts, the
// touches of a child, and collider callbacks made as the collision controller makes them.
#include <gtest/gtest.h>

#include <string>

#include <initializer_list>

#include "characters/character_unit_data.h"
#include "characters/zov_character_persister.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/file_system.h"
#include "platform/input/input.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/i_collision_controller.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "tests/support/play_location.h"
#include "tests/support/test_app.h"

namespace home_testing {

class HomeLocation : public testing_support::AppTest {
protected:
    explicit HomeLocation(std::string location) : m_location(std::move(location)) {}
    void SetUp() override { testing_support::UseShippedScenes(app, data.path()); }
    void TearDown() override { platform::FileSystem::SetPersistentDataPath(""); }

    void Open() {
        ASSERT_TRUE(testing_support::OpenLocation(app, m_location));
        Step(30);
    }
    // Opens the location with these characters standing in it, a step apart, as if a child had
    // brought them.
    void OpenWith(std::initializer_list<const char*> ids) {
        Open();
        auto* persisters = RuvoEngine::Instance()->GetSystem<GamePersisters>();
        auto* characters = persisters ? persisters->GetPersister<ZovCharacterPersister>() : nullptr;
        ASSERT_TRUE(characters);
        float x = -0.5f;
        for (const char* id : ids) {
            auto& saved = characters->GetSavedData();
            ASSERT_TRUE(saved.ContainsKey(id)) << id;
            CharacterSceneData& where = saved[id].m_sceneData;
            where.m_currentScene = m_location;
            where.m_parent.clear();
            where.m_characterTrans.m_position = {x, -2.41f};
            x += 1.6f;
        }
        Open();
    }
    ZovGameController* Game() { return testing_support::PlayController(app); }
    platform::Node* Deep(const std::string& name) {
        for (platform::Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (platform::Node* found = n->name() == name ? n : n->FindDeep(name)) return found;
        return nullptr;
    }
    ZovObject* Obj(const std::string& name) {
        platform::Node* n = Deep(name);
        return n ? n->GetComponent<ZovObject>() : nullptr;
    }
    template <class T>
    T* Comp(const std::string& object) {
        ZovObject* o = Obj(object);
        return o ? o->ComponentSystem().GetComponent<T>() : nullptr;
    }
    // The named part below the object (the object's own place, a character's hand...).
    template <class T>
    T* PartOf(const std::string& object, const std::string& part) {
        ZovObject* o = Obj(object);
        platform::Node* n = o ? o->node()->FindDeep(part) : nullptr;
        return n ? n->GetComponent<T>() : nullptr;
    }
    // What the collision controller hands both sides when the mover touches that part.
    ColliderTriggerData Touch(const std::string& mover, const std::string& object, const std::string& part) {
        auto* collision = dynamic_cast<ICollisionController*>(Game()->GetController(ComponentControllerKind::Collision));
        return ColliderTriggerData{Game(), collision ? collision->CommonObjectColDataChecker() : nullptr,
                                   PartOf<ZovMoveColliderPart>(mover, "MoveCol"), PartOf<ZovUnmoveColliderPart>(object, part)};
    }
    // The camera shows 10 units on 720 pixels, centred on the origin.
    static platform::Vector2 Px(const platform::Vector3& world) { return {640 + 72 * world.x, 360 + 72 * world.y}; }
    void TapAt(const platform::Vector3& world) {
        auto& in = platform::Input::Of(app);
        in.PointerDown(0, Px(world));
        Step(1);
        in.PointerUp(0, Px(world));
        Step(1);
    }
    // Picks the object up where it stands and carries it until it stands at `to`, then lets go.
    void Carry(platform::Node* object, const platform::Vector3& to, int hold = 10) {
        platform::Vector2 finger = Px(object->position());
        auto& in = platform::Input::Of(app);
        in.PointerDown(0, finger);
        Step(1);
        for (int pass = 0; pass < 2; ++pass) {
            const platform::Vector2 target = finger + (Px(to) - Px(object->position()));
            const platform::Vector2 start = finger;
            for (int i = 1; i <= 12; ++i) {
                finger = start + (target - start) * (i / 12.0f);
                in.PointerMove(0, finger);
                Step(1);
            }
        }
        Step(hold);
        in.PointerUp(0, finger);
        Step(1);
    }
    bool InTrash(ZovObject* o) {
        return o && o->node()->parent() && o->node()->parent()->name() == "TrashPool";
    }
    void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }

    std::string m_location;
    testing_support::TempDir data;
};

}  // namespace home_testing
