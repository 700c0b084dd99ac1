#include <gtest/gtest.h>

#include "platform/data/project_settings.h"
#include "platform/data/scene_file.h"
#include "play/engine/components/zov_counter.h"
#include "play/engine/components/zov_counter_tween.h"
#include "tests/support/play_test.h"

using namespace platform;
using play_testing::EventLog;
using play_testing::PlayTest;

namespace {

// The built-in music box: a play object with measured parts, a tap area, a bottom box, a sway and
// counters, as the demo scene shows it.
TEST_F(PlayTest, TheMusicBoxTemplateSetsUpAsAPlayObject) {
    ASSERT_TRUE(ProjectSettings::Load());  // the game's sorting layers
    Node* content = Load(R"({"name": "Content"})");
    auto box = SceneFile::LoadTemplate("Templates/Objects/MusicBox");
    ASSERT_NE(box, nullptr);
    Node* root = content->AddChild(std::move(box));
    root->AddComponent<EventLog>();  // stands in for the tap component, which sends "ev_tap"
    Start(content);
    for (auto& l : log.lines()) if (l.level != LogLevel::Info) ADD_FAILURE() << l.text;

    ZovObject* o = root->GetComponent<ZovObject>();
    ASSERT_NE(o->Parts().Data, nullptr);
    // From the lid's left edge to the crank's right one, from the body's bottom to the dancer's top.
    EXPECT_NEAR(o->Parts().Data->m_size.x, 1.925f, 1e-3f);
    EXPECT_NEAR(o->Parts().Data->m_size.y, 1.85f, 1e-3f);
    EXPECT_EQ(o->Parts().Sprites().size(), 5u);
    EXPECT_NE(o->Parts().TapArea(), nullptr);
    ASSERT_NE(o->Bottom(), nullptr);
    EXPECT_NEAR(o->Bottom()->NormalizedBottomPos.y, -0.5f, 1e-3f);
    EXPECT_EQ(o->Motion().Motions().size(), 1u);
    EXPECT_EQ(o->LayerSortingOrder(), 2);

    // Taps (sent on the box itself) count up, turn the crank and play the tune from the third on.
    for (int i = 0; i < 3; ++i) root->GetComponent<EventLog>()->Send("ev_tap");
    EXPECT_EQ(root->GetComponent<ZovCounter>()->m_cur, 3);
    EXPECT_EQ(root->GetComponent<ZovCounterTween>()->m_cur, 1);
    EXPECT_TRUE(o->Tweener().IsTweenPlaying("tw_crank_a") || o->Tweener().IsTweenPlaying("tw_crank_b"));
    // Each count is announced (and heard in full) before the tap's delivery goes on.
    const std::string own = "<-MusicBox:0";
    EXPECT_EQ(HeardBy("MusicBox"),
              (std::vector<std::string>{"ev_musicbox_wound_1" + own, "ev_tap" + own, "ev_musicbox_wound_2" + own,
                                        "ev_tap" + own, "ev_musicbox_play" + own, "ev_musicbox_wound_3" + own,
                                        "ev_tap" + own}));
}

}  // namespace
