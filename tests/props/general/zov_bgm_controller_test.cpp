#include "play/engine/controllers/zov_bgm_controller.h"

#include <gtest/gtest.h>

#include "platform/particles/particle_system.h"
#include "props/general/zov_tap_radio.h"
#include "tests/framework/audio/audio_rig.h"

using namespace platform;
using audio_rig::AudioRig;

namespace {

// Three tracks: "calm", "party", "storm"; two radios whose music notes show the on look.
class BgmControllerTest : public AudioRig {
protected:
    void SetUp() override {
        AudioRig::SetUp();
        Build();
        for (int i = 0; i < 2; ++i) {
            Node* n = Node::Create("Radio" + std::to_string(i));
            radios[i] = n->AddComponent<ZovTapRadio>();
            auto* notes = Node::Create("Notes", n)->AddComponent<ParticleSystem>();
            notes->main().playOnAwake = false;
            radios[i]->m_musicParticle = notes;
        }
        controller = std::make_unique<ZovBGMController>(nullptr, bgm);
        for (ZovTapRadio* r : radios) controller->RetainComponent(r);
    }
    bool On(int i) { return radios[i]->m_musicParticle->isEmitting(); }
    // Frames until the music changes track, at most two seconds.
    void RunFade() {
        for (int i = 0; i < 32 && controller->Transition(); ++i) Frames();
    }

    ZovTapRadio* radios[2] = {};
    std::unique_ptr<ZovBGMController> controller;
};

TEST_F(BgmControllerTest, TapsStepThroughTheTracksThenOffThenFromTheFirst) {
    bgm->Play("party");
    Frames(19);  // faded in
    controller->OnStartGame();
    EXPECT_EQ(controller->CurrentBGM(), 1);

    EXPECT_FALSE(controller->OnTap());
    EXPECT_TRUE(controller->Transition());
    EXPECT_EQ(bgm->CurrentBGM(), "party");  // fading out first
    // A radio tap during the fade is ignored.
    radios[0]->OnTap(nullptr);
    EXPECT_EQ(controller->CurrentBGM(), 2);
    RunFade();
    EXPECT_FALSE(controller->Transition());
    EXPECT_EQ(bgm->CurrentBGM(), "storm");

    EXPECT_TRUE(controller->OnTap());  // past the last track: off at once
    EXPECT_EQ(controller->CurrentBGM(), -1);
    EXPECT_EQ(bgm->CurrentBGM(), "");
    EXPECT_FALSE(On(0));
    EXPECT_FALSE(On(1));

    radios[1]->OnTap(nullptr);  // the radio's own tap reaches the controller
    EXPECT_EQ(controller->CurrentBGM(), 0);
    EXPECT_FALSE(controller->Transition());
    Frames();
    EXPECT_EQ(bgm->CurrentBGM(), "calm");
    EXPECT_TRUE(On(0));
    EXPECT_TRUE(On(1));
}

TEST_F(BgmControllerTest, AnUnknownTrackCountsAsOffAndTheFadeOutlivesTheController) {
    controller->OnStartGame();  // nothing playing: index -1
    EXPECT_EQ(controller->CurrentBGM(), -1);
    EXPECT_FALSE(controller->OnTap());
    Frames(19);
    EXPECT_EQ(bgm->CurrentBGM(), "calm");

    EXPECT_FALSE(controller->OnTap());
    EXPECT_TRUE(controller->Transition());
    controller.reset();  // the scene goes while the music fades
    for (int i = 0; i < 32; ++i) Frames();
    EXPECT_EQ(bgm->CurrentBGM(), "party");
}

TEST_F(BgmControllerTest, WithoutTracksEveryTapSwitchesTheMusicOff) {
    bgm->m_allBGM.clear();
    controller->OnStartGame();
    EXPECT_TRUE(controller->OnTap());
    EXPECT_TRUE(controller->OnTap());
    EXPECT_EQ(controller->CurrentBGM(), -1);
}

}  // namespace
