/*
 * Drives a fireplace through taps, frame steps and saved text, and checks its particle, sounds,
 * flames and smoke. The fixture builds a small scene from JSON text with two fires, one complete
 * and one without its particle, plus a particle pool that supplies the smoke. Tests call OnTap or
 * ComponentJsonRead directly and then step the scene before they look at the result. Sounds left
 * over from loading or an earlier tap are stopped first, because the checks count what is playing.
 */
#include "props/home/zov_fireplace.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "tests/props/general/props_scene.h"

namespace {

// A fire: two flame sprites faded by the light, a flip-book of three frames and, unless `bare`,
// a fire particle under a "Hearth" node.
std::string Fire(const std::string& name, float x, bool bare = false) {
    // Both variants have the Hearth/Fire node; `bare` leaves out just the `m_particle` reference
    // to it. The particle does not play on awake, so emission has to come from the fireplace. Its
    // offset of (0.25, 0.5) under the hearth is deliberately not zero, which lets a test tell
    // smoke placed at the fire from smoke placed at the hearth's origin.
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + R"(, 0, 0], "components": [{"type": "ZovObject"},
        {"type": "ZovFireplace", "m_sprites": [{"ref": "Flames", "component": "SpriteRenderer"}],
         "m_spriteAnimation": ["Sprites/Demo/a", "Sprites/Demo/b", "Sprites/Demo/c"],
         "m_mainSprite": {"ref": "Flames", "component": "SpriteRenderer"})" +
           (bare ? "" : R"(, "m_particle": {"ref": "Hearth/Fire", "component": "ParticleSystem"})") + R"(}],
        "children": [{"name": "Flames", "components": [{"type": "SpriteRenderer"}]},
          {"name": "Hearth", "pos": [0, -0.5, 0], "children": [{"name": "Fire", "pos": [0.25, 0.5, 0],
            "components": [{"type": "ParticleSystem", "main": {"loop": true, "playOnAwake": false}}]}]}]})";
}

// The scene holds "Fireplace" at x -2 and "Bare" at x 2. The pool and its reference are appended
// to the scene text before LoadWithSwitch, since the load reads that text.
class FireplaceTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        WithSounds({"fire_start", "fire_place", "tap_light"});
        gameFields += R"(, "m_particlePool": {"ref": "/Particles", "component": "ZovGeneralParticlePool"})";
        extraRoots += R"({"name": "Particles", "components": [{"type": "ZovGeneralParticlePool", "m_availableParticles": [
            {"m_id": "SmokeUnlit", "m_particle": {"ref": "Unlit", "component": "ParticleSystem"}}]}],
          "children": [{"name": "Unlit", "active": false, "components": [{"type": "ParticleSystem",
            "main": {"duration": 0.1, "loop": false, "playOnAwake": false}}]}]},)";
        WithObjectCreator();
        LoadWithSwitch(Fire("Fireplace", -2) + "," + Fire("Bare", 2, true));
        // Clears whatever loading started, so that the tests can expect exact sound counts.
        Sfx()->StopAllAudio();
    }
    ZovFireplace* Fireplace(const char* name = "Fireplace") { return Get<ZovFireplace>(name); }
    // Looks at the full fire's particle, not at the fireplace's own on/off flag, so the two can be
    // checked against each other.
    bool Burning() { return Get<platform::ParticleSystem>("Fireplace/Hearth/Fire")->isEmitting(); }
    // Copies of the pool's puff playing under the hearth.
    std::vector<platform::Node*> Puffs() {
        // A puff is recognised by the node name "Particle"; the hearth's own child is called
        // "Fire" and is not counted.
        std::vector<platform::Node*> out;
        for (auto& c : Find("Content")->Find("Fireplace/Hearth")->children())
            if (c.Get() && c.Get()->name() == "Particle") out.push_back(c.Get());
        return out;
    }
    // Gives the name of the sprite now on the flames, or an empty string when there is none.
    std::string Frame(const char* name = "Fireplace") {
        auto* r = Get<platform::SpriteRenderer>(std::string(name) + "/Flames");
        return r->sprite() ? r->sprite()->name() : "";
    }
};

TEST_F(FireplaceTest, ATapLightsTheFireWithItsCracklingAndTheNextPutsItOutInAPuffOfSmoke) {
    ZovFireplace* fire = Fireplace();
    EXPECT_FALSE(Burning()) << "set-up leaves the particle alone";
    fire->OnTap(nullptr);
    Step();
    EXPECT_TRUE(fire->IsOn());
    EXPECT_TRUE(Burning());
    EXPECT_EQ(Sounding("fire_start"), 1);
    EXPECT_EQ(Sounding("fire_place", true), 1);
    EXPECT_TRUE(Puffs().empty());
    // At 60 steps a second this is 1.5 s, after which there must still be exactly one crackling
    // source.
    Step(90);
    EXPECT_EQ(Sounding("fire_place", true), 1) << "the crackling loops for as long as it burns";

    fire->OnTap(nullptr);
    Step();
    EXPECT_FALSE(fire->IsOn());
    EXPECT_FALSE(Burning());
    EXPECT_EQ(Sounding("fire_place", true), 0);
    ASSERT_EQ(Puffs().size(), 1u) << "the smoke rises where the fire sat";
    // These are the Fire node's own local coordinates, so the puff shares its parent and its
    // place.
    EXPECT_NEAR(Puffs()[0]->localPosition().x, 0.25f, 1e-4);
    EXPECT_NEAR(Puffs()[0]->localPosition().y, 0.5f, 1e-4);
}

TEST_F(FireplaceTest, AFireWithoutItsParticleStillTogglesItsFlamesButIsSilentAndSmokeless) {
    ZovFireplace* bare = Fireplace("Bare");
    bare->OnTap(nullptr);
    // Gives the flames' fade time to reach full opacity before the alpha is checked.
    Step(8);
    EXPECT_TRUE(bare->IsOn());
    EXPECT_FLOAT_EQ(Get<platform::SpriteRenderer>("Bare/Flames")->color().a, 1);
    EXPECT_EQ(Sounding("fire_place", true), 0);
    bare->OnTap(nullptr);
    Step();
    EXPECT_FALSE(bare->IsOn());
    // Puffs() looks under the full fire only, so the bare one's hearth is walked here.
    for (auto& c : Find("Content")->Find("Bare/Hearth")->children()) EXPECT_NE(c.Get()->name(), "Particle");
}

TEST_F(FireplaceTest, TheFlamesFlickerATenthOfASecondAFrameWhetherLitOrNot) {
    ZovFireplace* fire = Fireplace();
    const int first = fire->FrameIndex();
    const std::string shown = Frame();
    // Eight steps are 8/60 = 0.13 s, just past one tenth of a second, so one switch must have
    // happened. The fire is never tapped in this test.
    Step(8);
    EXPECT_NE(fire->FrameIndex(), first);
    EXPECT_NE(Frame(), shown);
    int changes = 0;
    int last = fire->FrameIndex();
    for (int i = 0; i < 60; ++i) {
        Step();
        if (fire->FrameIndex() != last) ++changes;
        last = fire->FrameIndex();
    }
    // Each frame waits out its tenth of a second and the frame after switches: 7 frames at 60 a second.
    EXPECT_GE(changes, 8) << "off as well";
    // 60 steps / 7 per picture = 8.6, so 8 or 9 switches fit, depending on where in a picture the
    // count began.
    EXPECT_LE(changes, 9);
}

TEST_F(FireplaceTest, ASavedLitFireBurnsAgainAtOnceWithoutTheLightingSound) {
    ZovFireplace* fire = Fireplace();
    fire->OnTap(nullptr);
    Step();
    EXPECT_EQ(fire->ComponentSave(nullptr, nullptr, false), R"({"m_isOn":1})");
    // Put out again, so that the saved text below has to light the fire itself.
    fire->OnTap(nullptr);
    // Removes the lighting sound of the first tap; otherwise the later check for 0 could not tell
    // whether reading the save had played it.
    Sfx()->StopAllAudio();
    Step();
    fire->ComponentJsonRead(R"({"m_isOn":1})", nullptr);
    Step();
    EXPECT_TRUE(Burning());
    EXPECT_EQ(Sounding("fire_place", true), 1);
    EXPECT_EQ(Sounding("fire_start"), 0);
    // Text that does not parse must leave the state alone, so the fire lit by the previous read is
    // still burning.
    fire->ComponentJsonRead("{broken", nullptr);
    Step();
    EXPECT_TRUE(Burning()) << "bad text keeps the fire as it was";
    fire->ComponentJsonRead(R"({"m_isOn":0})", nullptr);
    Step();
    EXPECT_FALSE(Burning());
    EXPECT_EQ(Sounding("fire_place", true), 0);
}

}  // namespace
