/*
 * Drives a drink machine through its buttons in a scene built from JSON: previous and next change
 * the shown entry, and submit hands out a cup from an entry's pool. The cups start hidden in their
 * pools; a submit plays a sound, waits, and then the cup appears active under the spout. The
 * active index links the steps, as the plain submit button takes the entry that previous and next
 * have chosen. Load comes first, and the scene must be stepped past the wait before a handed-out
 * cup can be seen.
 */
#include "props/food/zov_machine_tap_creator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log_capture.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "tests/props/general/props_scene.h"

namespace {

constexpr const char* kSounds[] = {"select_drink", "drink_machine", "drink_machine_lever"};

// A cup of the pool: a play object that can rest on a surface.
std::string Cup(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject", "m_bottom": {"ref": "Bottom"}}, {"type": "ZovGravityable"}],
        "children": [{"name": "Parts"}, {"name": "Bottom", "components": [{"type": "BoxCollider2D", "size": [0.4, 0.1], "enabled": false}]}]})";
}

// The creator tells its buttons apart by node name, including the entry number at the end of a
// submit button's name.
std::string Button(const std::string& name, float x) {
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) +
           R"(, 1, 0], "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true}, {"type": "ZovTapArea"}]})";
}

// A creator of three entries: two cups, one cup, and one cup beside a plain label; `fields` adds
// creator fields, `more` nodes.
std::string Creator(const std::string& fields = "", const std::string& more = "") {
    // The text in fields lands inside the creator's component after m_spawnPlace and so must begin
    // with a comma, while more gets its comma here. Of the numbered buttons, ButtonSubmit1 names
    // an entry and ButtonSubmit3 lies one past the last index, 2.
    return R"({"name": "Creator", "components": [{"type": "ZovObject"},
        {"type": "ZovSurface", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Spout"}}]},
        {"type": "ZovMachineTapCreator", "m_display": {"ref": "Display", "component": "SpriteRenderer"},
         "m_data": [{"m_sprite": "Sprites/T/cola", "m_pool": {"ref": "PoolA"}}, {"m_sprite": "Sprites/T/lemon", "m_pool": {"ref": "PoolB"}},
                    {"m_sprite": "Sprites/T/berry", "m_pool": {"ref": "PoolC"}}],
         "m_spawnPlace": {"ref": "Spout", "component": "ZovSurfacePart"})" + fields + R"(}],
      "children": [{"name": "Display", "components": [{"type": "SpriteRenderer"}]},
        {"name": "Spout", "pos": [0, -1, 0], "layer": "Surface", "components": [{"type": "BoxCollider2D", "size": [2, 0.2], "isTrigger": true}, {"type": "ZovSurfacePart"}]},
        {"name": "PoolA", "children": [)" + Cup("Cola1") + "," + Cup("Cola2") + R"(]},
        {"name": "PoolB", "children": [)" + Cup("Lemon1") + R"(]},
        {"name": "PoolC", "children": [{"name": "Label"}, )" + Cup("Berry1") + R"(]},)" +
           Button("ButtonPrev", -1) + "," + Button("ButtonNext", 1) + "," + Button("ButtonSubmit", 0) + "," +
           Button("ButtonSubmit1", 0.5f) + "," + Button("ButtonSubmitX", 0.6f) + "," + Button("ButtonSubmit3", 0.7f) +
           (more.empty() ? "" : ", " + more) + "]}";
}

class TapCreatorTest : public props_testing::PropsSceneTest {
protected:
    ZovMachineTapCreator* Load(const std::string& fields = "", const std::string& more = "") {
        WithSounds({kSounds[0], kSounds[1], kSounds[2]});
        LoadWithSwitch(Creator(fields, more));
        return Get<ZovMachineTapCreator>("Creator");
    }
    void Press(const std::string& button) {
        Get<ZovMachineTapCreator>("Creator")->OnTap(Find("Content")->Find("Creator/" + button)->GetComponent<platform::Collider2D>());
    }
    std::string Shown() {
        auto* display = Get<platform::SpriteRenderer>("Creator/Display");
        return display->sprite() ? display->sprite()->name() : "";
    }
    // The cups handed out so far, on the spout, in order.
    std::vector<std::string> HandedOut() {
        std::vector<std::string> out;
        // A cup moves from its pool to the spout, and hidden children are passed over, so a cup
        // counts from the moment it is shown.
        for (const auto& c : Find("Content")->Find("Creator/Spout")->children())
            if (c->activeSelf()) out.push_back(c->name());
        return out;
    }
    // As a member it is listening before Load runs, and so catches what the creator logs while
    // loading.
    platform::LogCapture log;
};

TEST_F(TapCreatorTest, TheSelectionWrapsBothWaysAndEachStepSounds) {
    ZovMachineTapCreator* creator = Load();
    EXPECT_EQ(Shown(), "cola");
    struct Step_ {
        const char* button;
        int index;
        const char* shown;
    };
    // With 3 entries, previous from 0 goes to 2, next from 2 returns to 0, and another next gives
    // 1.
    for (const Step_& s : {Step_{"ButtonPrev", 2, "berry"}, Step_{"ButtonNext", 0, "cola"}, Step_{"ButtonNext", 1, "lemon"}}) {
        SCOPED_TRACE(s.button);
        Press(s.button);
        EXPECT_EQ(creator->ActiveIndex(), s.index);
        EXPECT_EQ(Shown(), s.shown);
    }
    // No step ran between the three presses, so the check asks for at least one sound and not for
    // three.
    Step(1);
    EXPECT_GE(Sounding("select_drink"), 1);
    // The pools' cups are hidden until handed out; a node that is no play object is skipped.
    EXPECT_FALSE(Find("Content")->Find("Creator/PoolA/Cola1")->activeSelf());
    EXPECT_TRUE(log.Contains("Label in PoolC is no play object; skipped"));
}

// Two quick submits hand out one cup, after the short wait or after the lever; an entry whose
// pool is spent hands out nothing and makes no sound.
TEST_F(TapCreatorTest, QuickSubmitsHandOutOneCupAndASpentEntryNone) {
    const std::string lever = R"({"name": "Lever", "components": [{"type": "TweenRotation", "m_tweenData": {"m_id": "tw_lever"},
        "m_type": "Transform", "m_rotationData": [{"m_rotation": -90, "m_tween": {"m_tweenType": "To", "m_easeType": "Linear",
        "m_timeData": {"m_duration": {"m_min": 0.3, "m_max": 0.3}}}}]}]})";
    struct Case {
        const char* what;
        std::string fields, more;
        const char* sound;
        float wait;
    };
    // The lever turns for 0.3 s, or 18 steps at 60 a second, and its case waits 24 steps; the
    // other case waits 15.
    const std::vector<Case> cases{
        {"the short wait", "", "", "drink_machine", 0.25f},
        {"the lever", R"(, "m_onSubmitAnimatedObjs": [{"ref": "Lever"}])", lever, "drink_machine_lever", 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.fields, c.more);
        Press("ButtonSubmit");
        // Comes before any step, so it falls within the wait begun by the first press and is
        // dropped: one sound, one cup.
        Press("ButtonSubmit");
        Step(1);
        EXPECT_EQ(Sounding(c.sound), 1);
        EXPECT_TRUE(HandedOut().empty());
        Step(static_cast<int>(c.wait * 60));
        EXPECT_EQ(HandedOut(), (std::vector<std::string>{"Cola1"}));
        EXPECT_TRUE(Find("Content")->Find("Creator/Spout/Cola1")->activeSelf());

        Press("ButtonNext");
        Press("ButtonSubmit");
        // The 40 steps beyond the wait let this submit's sound end, so that a count of 0 below
        // shows the next one to be silent.
        Step(static_cast<int>(c.wait * 60) + 40);
        EXPECT_EQ(HandedOut(), (std::vector<std::string>{"Cola1", "Lemon1"}));
        // PoolB held Lemon1 alone, so entry 1 is spent even though PoolA still has Cola2.
        Press("ButtonSubmit");
        Step(2);
        EXPECT_EQ(Sounding(c.sound), 0) << "spent";
        Step(static_cast<int>(c.wait * 60) + 10);
        EXPECT_EQ(HandedOut().size(), 2u);
    }
}

// With a submit button per entry, "ButtonSubmit1" hands out from entry 1 whatever is shown; a
// button naming no entry is logged and does nothing.
TEST_F(TapCreatorTest, EachSubmitButtonHandsOutItsOwnEntry) {
    ZovMachineTapCreator* creator = Load(R"(, "m_multipleButtonSubmit": true)");
    Press("ButtonSubmit1");
    Step(20);
    EXPECT_EQ(HandedOut(), (std::vector<std::string>{"Lemon1"}));
    // The button sets the active index but leaves the display on entry 0.
    EXPECT_EQ(creator->ActiveIndex(), 1);
    EXPECT_EQ(Shown(), "cola") << "the display stays";
    // A suffix that is no number, one past the last index, and no suffix at all: each leaves index
    // 1 from the valid press in place.
    for (const char* bad : {"ButtonSubmitX", "ButtonSubmit3", "ButtonSubmit"}) {
        SCOPED_TRACE(bad);
        Press(bad);
        Step(20);
        EXPECT_EQ(HandedOut().size(), 1u);
        EXPECT_EQ(creator->ActiveIndex(), 1);
        EXPECT_TRUE(log.Contains(std::string("the button ") + bad + " names no entry of 3; ignored"));
    }
}

}  // namespace
