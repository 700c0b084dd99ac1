/*
 * Plays particle effects from a pool in a gameplay scene that the fixture writes out as JSON: two
 * inactive effect templates, a sound system and a shelf of objects. Tests play an effect by id, on
 * the pool or through an event, or drive the resize, colour and sorting components, and then read
 * the copy, its node or the sound manager. Time moves only through Step, so what starts or ends
 * later is checked after some steps. The files and JSON fragments must be in place before
 * LoadGameplay builds the scene.
 */
#include "play/engine/particles/zov_general_particle_pool.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "platform/audio/audio_engine.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/render/sorting_group.h"
#include "play/engine/particles/zov_particle_color.h"
#include "play/engine/particles/zov_particle_resize.h"
#include "tests/framework/audio/audio_rig.h"
#include "tests/support/game_scene.h"

using namespace platform;
using namespace game_scene;

namespace {

// A short burst that ends by itself a little after 0.2 s.
std::string Effect(const std::string& name, const std::string& extra = "") {
    // `extra` lands inside the components array, right behind the particle system, so it must open
    // with a comma; the final "]}" closes the array and the node.
    return R"({"name": ")" + name + R"(", "active": false, "components": [{"type": "ParticleSystem", "main":
        {"duration": 0.1, "loop": false, "startLifetime": 0.1, "playOnAwake": false},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 3}]}})" + extra + "]}";
}

class ParticlePoolTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        platform::AudioEngine::Of(app);
        for (const char* clip : {"puffsmoke", "puff", "puffpaint", "puffspray", "cling"})
            res.Write(std::string("Audio/Sfx/") + clip + ".wav", audio_rig::Wav(1.0f));
        res.Write("Audio/MainMixer.json", R"({"groups": [{"name": "Master"}, {"name": "Sfx"}]})");
        res.Write("Templates/Systems/Audio.json", R"({
          "name": "AudioSystem", "components": [{"type": "AudioSystem", "m_audioMixer": "Audio/MainMixer"}],
          "children": [{"name": "Sfx", "components": [{"type": "SfxManager", "m_pathSfx": "Audio/Sfx/",
                "m_sources": [{"ref": "S0", "component": "CSound"}, {"ref": "S1", "component": "CSound"}]}],
             "children": [
               {"name": "S0", "components": [{"type": "AudioSource"}, {"type": "CSound", "m_audioSource": {"ref": ".", "component": "AudioSource"}}]},
               {"name": "S1", "components": [{"type": "AudioSource"}, {"type": "CSound", "m_audioSource": {"ref": ".", "component": "AudioSource"}}]}]}]})");
        systemTemplates += R"(, "Templates/Systems/Audio")";
        const std::filesystem::path root(res.path());
        std::filesystem::create_directories(root / "Sprites");
        std::filesystem::copy_file(std::filesystem::path(QLLBY_SOURCE_DIR) / "resources/Sprites/Demo/box.png",
                                   root / "Sprites/box.png");
        gameFields = R"(, "m_particlePool": {"ref": "/Particles", "component": "ZovGeneralParticlePool"})";
        // The ids differ from the template names, so a play by "SmokePop" can only succeed through
        // m_id.
        extraRoots = R"({"name": "Particles", "components": [{"type": "ZovGeneralParticlePool", "m_availableParticles": [
                {"m_id": "SmokePop", "m_particle": {"ref": "SmokeTemplate", "component": "ParticleSystem"}},
                {"m_id": "Sparkle", "m_particle": {"ref": "SparkleTemplate", "component": "ParticleSystem"}}]}],
              "children": [)" + Effect("SmokeTemplate", R"(, {"type": "ZovParticleResize", "m_resizeMode": "ChooseHigher"})") +
                     "," + Effect("SparkleTemplate", R"(, {"type": "ZovParticleColor"})") + "]},";
        // The order of the shelf's children counts: Cup is 0, Wand 1, B 2 and Sorted 3, and tests
        // rely on these places. The wand's effect is placed on the shelf, so its copy can be
        // counted there.
        game = LoadGameplay(R"({"name": "Shelf", "children": [
            {"name": "Cup", "pos": [1, 2, 0], "components": [{"type": "ZovObject"}], "children": [{"name": "Parts",
               "children": [{"name": "Body", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/box"}]}]}]},
            {"name": "Wand", "components": [{"type": "ZovObject"}, {"type": "ZovParticlePlayer", "m_particleName": "sparkle",
               "m_particleColor": "#0000FF", "m_isInactive": true, "m_placement": {"ref": "/Content/Shelf"},
               "m_playParticle": {"m_type": "Internal", "m_eventId": "wave"}}]},
            {"name": "B"}, {"name": "Sorted", "components": [{"type": "ZovObject"},
               {"type": "SortingGroup"}, {"type": "ZovAutoSortingGroup"}]}]})");
        pool = Find("Particles")->GetComponent<ZovGeneralParticlePool>();
        sfx = RuvoEngine::Instance()->GetSystem<AudioSystem>()->GetManager<SfxManager>();
    }
    // The copies of effects under a node.
    int Copies(Node* parent) {
        int n = 0;
        // Looks at direct children only and goes by the name "Particle", which a copy bears
        // whatever its template is called. An entry may be empty, so Get() is tested before the
        // name is read.
        for (auto& c : parent->children())
            if (c.Get() && c.Get()->name() == "Particle") ++n;
        return n;
    }

    ZovGameController* game = nullptr;
    ZovGeneralParticlePool* pool = nullptr;
    SfxManager* sfx = nullptr;
};

TEST_F(ParticlePoolTest, IdsMatchIgnoringCaseAndEachCopyGoesWhenItsEffectStops) {
    Node* shelf = Find("Shelf");
    ParticleSystem* a = pool->PlayParticle("SmokePop", Vector2{0.5f, 1}, shelf, false);
    ParticleSystem* b = pool->PlayParticle("smokepop", Vector2{0, 0}, shelf, false);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(Copies(shelf), 2);
    EXPECT_EQ(shelf->children().back().Get(), b->node());  // appended last
    EXPECT_NEAR(a->node()->localPosition().x, 0.5f, 1e-5);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(sfx->IsSoundPlaying("puffsmoke"));  // no sound asked for

    EXPECT_EQ(pool->PlayParticle("Nothing", Vector2{0, 0}, shelf, true), nullptr);
    // Thirty steps must outlast both bursts; the copies are then gone without any call from the
    // test.
    Step(30, kDt);
    EXPECT_EQ(Copies(shelf), 0);
}

TEST_F(ParticlePoolTest, AnEffectOnAnObjectSitsBesideItSizedToItsParts) {
    ZovObject* cup = game->GetObjectById("Cup");
    // The size is written through Data below, so a cup without parts must end the test here.
    ASSERT_TRUE(cup && cup->Parts().Data);
    cup->node()->SetLocalScale({2, 3, 1});
    cup->Parts().Data->m_size = Vector2{2, 3};  // as measured at that scale
    ParticleSystem* ps = pool->PlayParticle("SMOKEPOP", cup, true, 0);
    ASSERT_TRUE(ps);
    // The copy is the cup's sibling. As its child it would take on the cup's scale of 2 and 3 on
    // top of its own.
    EXPECT_EQ(ps->node()->parent(), Find("Shelf"));
    EXPECT_EQ(ps->node()->GetSiblingIndex(), 0);
    EXPECT_NEAR(ps->node()->localPosition().x, 1, 1e-5);
    EXPECT_NEAR(ps->node()->localPosition().y, 2, 1e-5);
    // The template's ChooseHigher takes the larger of 2 and 3 for both axes. The size already
    // includes the cup's scale; multiplying by its height scale again would give 9.
    EXPECT_NEAR(ps->node()->localScale().x, 3, 1e-5);
    EXPECT_NEAR(ps->node()->localScale().y, 3, 1e-5);
    Step(2, kDt);  // a sound starts on the update after its (zero) delay ran out
    EXPECT_TRUE(sfx->IsSoundPlaying("puffsmoke"));
}

TEST_F(ParticlePoolTest, ResizeModesAndTheSoundTable) {
    auto* resize = Find("SmokeTemplate")->GetComponent<ZovParticleResize>();
    struct Mode {
        ResizeMode mode;
        Vector3 scale;
        float chosen;
    };
    for (const Mode& m : {Mode{ResizeMode::ByDefault, {2, 3, 1}, 1}, Mode{ResizeMode::ByWidth, {2, 2, 1}, 2},
                          Mode{ResizeMode::ByHeight, {3, 3, 1}, 3}, Mode{ResizeMode::ChooseHigher, {3, 3, 1}, 3},
                          Mode{ResizeMode::ChooseLower, {2, 2, 1}, 2}}) {
        // The rows share one component, so ResizeByVector has to set the scale outright: ByWidth
        // after ByDefault must give 2, where multiplying would give 4.
        resize->m_resizeMode = m.mode;
        resize->ResizeByVector(Vector2{2, 3});
        EXPECT_EQ(resize->node()->localScale(), m.scale) << static_cast<int>(m.mode);
        // ChooseSize gives one factor for a width of 2 and a height of 3. ByDefault answers 1
        // here, although ResizeByVector scales each axis by its own size in that mode.
        EXPECT_FLOAT_EQ(resize->ChooseSize(2, 3), m.chosen) << static_cast<int>(m.mode);
    }

    struct Sound {
        const char* id;
        std::vector<const char*> heard;
    };
    for (const Sound& s : {Sound{"Spray", {"puffpaint"}}, Sound{"sparkle", {"puff"}}, Sound{"SmokePop", {"puffsmoke"}},
                           Sound{"WhiteBlink", {"cling"}}, Sound{"confetti", {}}}) {
        // Silences the row before, whose clip could otherwise still be heard in this one.
        sfx->StopAllAudio();
        pool->PlaySfx(s.id);
        Step(2, kDt);
        for (const char* clip : {"puffpaint", "puff", "puffsmoke", "cling"}) {
            const bool expected = std::find(s.heard.begin(), s.heard.end(), std::string_view(clip)) != s.heard.end();
            EXPECT_EQ(sfx->IsSoundPlaying(clip), expected) << s.id << " " << clip;
        }
    }
    // The spray's second sound follows after a tenth of a second; within 0.2 s of the last spray
    // neither sound repeats.
    pool->PlaySfx("spraymed");
    // The table's "Spray" row played ten steps earlier, five rows of two steps, so this spray
    // falls inside the 0.2 s. The two ids differ, so the limit is shared between them.
    Step(2, kDt);
    EXPECT_FALSE(sfx->IsSoundPlaying("puffpaint"));
    // Moves past the limit. Stopping the audio then makes sure that a puffspray heard later comes
    // from "spraybig".
    Step(15, kDt);
    sfx->StopAllAudio();
    pool->PlaySfx("spraybig");
    EXPECT_FALSE(sfx->IsSoundPlaying("puffspray"));
    Step(8, kDt);
    EXPECT_TRUE(sfx->IsSoundPlaying("puffspray"));
}

TEST_F(ParticlePoolTest, ColourTextsBecomeOneColourOrAnEvenGradient) {
    ParticleSystem* ps = pool->PlayParticle("Sparkle", Vector2{0, 0}, Color{1, 0, 0, 1}, Find("Shelf"), false);
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->main().startColor.color(), (Color{1, 0, 0, 1}));
    auto* tint = ps->node()->GetComponent<ZovParticleColor>();

    tint->ChangeColor(std::string_view("#00FF00,#0000FF,#FFFFFF"));
    ASSERT_EQ(ps->main().startColor.mode, ParticleSystemGradientMode::Gradient);
    const auto& keys = ps->main().startColor.gradient().colorKeys();
    ASSERT_EQ(keys.size(), 3u);
    // Key i of n sits at i / (n - 1): with three colours that is 0, 1/2 and 2/2.
    EXPECT_FLOAT_EQ(keys[0].time, 0);
    EXPECT_FLOAT_EQ(keys[1].time, 0.5f);
    EXPECT_FLOAT_EQ(keys[2].time, 1);
    EXPECT_EQ(keys[1].color, (Color{0, 0, 1, 1}));

    // "glitter" is no colour and is dropped. One colour is left, so the result is a plain colour
    // and not a gradient with a single key.
    tint->ChangeColor(std::string_view("#00FF00,glitter"));
    EXPECT_EQ(ps->main().startColor.mode, ParticleSystemGradientMode::Color);
    EXPECT_EQ(ps->main().startColor.color(), (Color{0, 1, 0, 1}));

    // With nothing readable in the text, the colour set before stays.
    tint->ChangeColor(std::string_view("not a colour"));
    EXPECT_EQ(ps->main().startColor.color(), (Color{0, 1, 0, 1}));
}

TEST_F(ParticlePoolTest, AParticlePlayerPlaysItsEffectOnItsEventEvenWhenInactive) {
    ZovObject* wand = game->GetObjectById("Wand");
    // Same sender, other id: the player must go by the event id, not just by who sent it.
    BaseSenderEv other("shake");
    other.m_senderId = "Wand";
    game->BroadcastEvent(wand, other);
    EXPECT_EQ(Copies(Find("Shelf")), 0);
    BaseSenderEv ev("wave");
    ev.m_senderId = "Wand";
    game->BroadcastEvent(wand, ev);
    // Must hold before the next line, which takes the shelf's last child as the copy.
    ASSERT_EQ(Copies(Find("Shelf")), 1);
    auto* ps = Find("Shelf")->children().back().Get()->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->main().startColor.color(), (Color{0, 0, 1, 1}));
    Step(2, kDt);
    EXPECT_TRUE(sfx->IsSoundPlaying("puff"));
}

TEST_F(ParticlePoolTest, AnAutomaticSortingGroupTakesItsSiblingIndex) {
    // Cup, Wand and B come before it. No effect is played first, as a copy put in front of an
    // object would shift the index.
    EXPECT_EQ(Find("Shelf/Sorted")->GetComponent<SortingGroup>()->sortingOrder(), 3);
}

}  // namespace
