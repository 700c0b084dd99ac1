// The characters demo room as a child meets it: the characters stand where the defaults put
// them, the mirror changes the hair, and after quitting and starting again looks and places are
// back. Two runs of the app on one data folder.
#include <gtest/gtest.h>

#include <functional>

#include "characters/activity/zov_character_game_controller.h"
#include "characters/anim/character_animation_behaviour.h"
#include "characters/looks/character_component.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "characters/zov_character.h"
#include "platform/core/app.h"
#include "platform/core/file_system.h"
#include "platform/core/log_capture.h"
#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "tests/characters/characters_demo_rig.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

class CharactersDemoRuns : public characters_demo::DemoRunsTest {
protected:
    static int Hair(const std::string& id) {
        return Find(id)->FindChild("Parts")->Find("Head")->GetComponent<CharacterComponent>()->m_typeIndex;
    }
    // A drag as the input hands it to the collision controller: picked up, carried to a world
    // point over a few frames, released there. (Finger dragging of play objects is not in this
    // build yet.)
    static void Drop(App& app, const std::string& id, Vector2 to) {
        Node* n = Find(id);
        auto* game = Find("Game")->GetComponent<ZovGameController>();
        auto* collision = dynamic_cast<ZovCollisionController*>(game->GetController(ComponentControllerKind::Collision));
        ASSERT_TRUE(collision);
        ZovObject* obj = n->GetComponent<ZovObject>();
        collision->OnObjectStartDrag(obj);
        const Vector3 from = n->position();
        for (int i = 1; i <= 10; ++i) {
            const float f = i / 10.0f;
            n->SetPosition({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f, from.z});
            app.Step(1.0f / 60);
        }
        collision->IsCollisionSubmitted({0, 0}, obj);
        for (int i = 0; i < 30; ++i) app.Step(1.0f / 60);
    }
    static Vector2 At(const std::string& name) {
        const Vector3 p = Find(name)->position();
        return {p.x, p.y};
    }
    static ZovCharacter* Char(const std::string& id) { return Find(id)->GetComponent<ZovCharacter>(); }

};

TEST_F(CharactersDemoRuns, ACharacterDroppedOnEachPlaceTakesItsPose) {
    using A = CharacterActivity;
    Run([&](App& app) {
        ZovCharacter* kid = Char("kid1");
        ASSERT_TRUE(kid && kid->CharacterController());
        auto* sfx = RuvoEngine::Instance()->GetSystem<AudioSystem>()->GetManager<SfxManager>();
        ASSERT_TRUE(sfx);
        struct Stop {
            const char* place;
            A activity;
        };
        // Each drop first leaves the place before: the bed wakes, the treadmill stops.
        for (const Stop& s : {Stop{"BedHorLeftPlaceColliderPart", A::Sleep}, Stop{"YogaSitPosePlacePart", A::Yoga},
                              Stop{"TreadmillColliderPart", A::Run}, Stop{"OuterSpacePart", A::FloatingSpace},
                              Stop{"BedVerPlaceColliderPart", A::Sleep}, Stop{"ChairPlaceColliderPart", A::Sit}}) {
            // Feet first onto a chair: it is the foot that sits.
            const Vector2 lift = s.activity == A::Sit ? Vector2{0, 0.8f} : Vector2{0, 0};
            Drop(app, "kid1", At(s.place) + lift);
            EXPECT_EQ(kid->CharacterController()->Activity, s.activity) << s.place;
            EXPECT_EQ(kid->AnimationBehaviour()->EyesClosed() && kid->AnimationBehaviour()->IsSleeping(),
                      s.activity == A::Sleep) << s.place;
            EXPECT_EQ(sfx->IsSoundPlaying("run"), s.activity == A::Run) << s.place;
        }
    });
}

TEST_F(CharactersDemoRuns, TheMirrorChangesHairAndLooksAndPlacesComeBackNextTime) {
    // The camera shows 6 units on 720 pixels around (0, 0); the mirror hangs at (0, 0.4).
    const Vector2 mirror{640, 360 + 0.4f * 120};
    Run([&](App& app) {
        Node* adult = Find("adult1");
        Node* kid = Find("kid1");
        ASSERT_TRUE(adult && kid);
        EXPECT_EQ(adult->parent()->name(), "GameplayGroup");
        EXPECT_FLOAT_EQ(adult->localPosition().x, -2.6f);
        EXPECT_FLOAT_EQ(kid->localPosition().y, -1.5f);
        // Listed by no default of this room: parked in the side panel.
        EXPECT_EQ(Find("adult2")->parent()->name(), "Slot0");
        EXPECT_EQ(Hair("adult1"), 1);
        EXPECT_EQ(Hair("kid1"), 2);
        // The kid's default design wears a hat in its hat slot.
        ASSERT_TRUE(Find("KidHat"));
        EXPECT_EQ(Find("KidHat")->parent()->name(), "HatSlot");

        Tap(app, mirror);
        EXPECT_EQ(Hair("adult1"), 2);
        EXPECT_EQ(Hair("kid1"), 2);
        Tap(app, mirror);
        EXPECT_EQ(Hair("adult1"), 3);
        EXPECT_EQ(Hair("kid1"), 3);
        EXPECT_EQ(Hair("adult2"), 3);  // the parked one hears it too, as in the side panel
        kid->SetLocalPosition({1, -1.25f, 0});
    });
    Run([&](App&) {
        EXPECT_EQ(Hair("adult1"), 3);
        EXPECT_EQ(Hair("kid1"), 3);
        Node* kid = Find("kid1");
        EXPECT_EQ(kid->parent()->name(), "GameplayGroup");
        EXPECT_FLOAT_EQ(kid->localPosition().x, 1);
        EXPECT_FLOAT_EQ(kid->localPosition().y, -1.25f);
        EXPECT_FLOAT_EQ(Find("adult1")->localPosition().x, -2.6f);
        EXPECT_EQ(Find("adult2")->parent()->name(), "Slot0");
        ASSERT_TRUE(Find("KidHat"));
        EXPECT_EQ(Find("KidHat")->parent()->name(), "HatSlot");
        EXPECT_TRUE(Find("KidHat")->IsChildOf(Find("kid1")));
    });
}

}  // namespace
