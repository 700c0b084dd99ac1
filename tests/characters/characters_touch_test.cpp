// The characters demo room played with a finger only: every move below is a touch injected into
// the real App loop, and each check after a restart is a second run of the app on the same data
// folder.
#include <gtest/gtest.h>

#include <functional>

#include "characters/activity/zov_character_game_controller.h"
#include "characters/anim/character_animation_behaviour.h"
#include "characters/zov_character.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "characters/anim/zov_animation_base.h"
#include "platform/core/app.h"
#include "platform/core/file_system.h"
#include "platform/core/log_capture.h"
#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "tests/characters/characters_demo_rig.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

class CharactersByTouch : public characters_demo::DemoRunsTest {
protected:
    static ZovCharacter* Char(const std::string& id) { return Find(id)->GetComponent<ZovCharacter>(); }
};

// Picked up by the body and let go over the bed, the kid lies asleep with closed eyes; it wakes
// up asleep in the bed next time too.
TEST_F(CharactersByTouch, AKidCarriedOntoTheBedSleepsThereAndStillDoesAfterARestart) {
    auto asleep = [](ZovCharacter* c) {
        return c->CharacterController()->Activity == CharacterActivity::Sleep && c->AnimationBehaviour()->IsSleeping() &&
               c->AnimationBehaviour()->EyesClosed();
    };
    Run([&](App& app) {
        ZovCharacter* kid = Char("kid1");
        ASSERT_TRUE(kid && kid->CharacterController());
        EXPECT_FALSE(asleep(kid));
        Carry(app, kid->node(), World(Find("BedHorLeftPlaceColliderPart")));
        EXPECT_TRUE(asleep(kid));
    });
    Run([&](App&) {
        ZovCharacter* kid = Char("kid1");
        ASSERT_TRUE(kid && kid->CharacterController());
        EXPECT_TRUE(asleep(kid));
    });
}

// An apple taken off the plate and carried to the kid's mouth is eaten: the chewing face and its
// sound, and the apple is gone.
TEST_F(CharactersByTouch, AnAppleCarriedToAKidsMouthIsEaten) {
    Run([&](App& app) {
        ZovCharacter* kid = Char("kid1");
        Node* apple = Find("Apple");
        ASSERT_TRUE(kid && apple && kid->AnimationBehaviour());
        auto* sfx = RuvoEngine::Instance()->GetSystem<AudioSystem>()->GetManager<SfxManager>();
        ASSERT_TRUE(sfx);
        const Ref<Node> held(apple);
        Carry(app, apple, World(kid->node()->Find("Parts/Head/MouthEat")), 45);
        EXPECT_EQ(kid->AnimationBehaviour()->AnimationBase()->Controller()->GetCurrentAnimatorStateInfo(0).name,
                  "AnimationEating");
        EXPECT_TRUE(sfx->IsSoundPlaying("eat"));
        ASSERT_TRUE(held);
        EXPECT_TRUE(held->GetComponent<ZovObject>()->Trashed);
    });
}

}  // namespace
