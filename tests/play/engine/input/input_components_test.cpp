/*
 * Tests tapping, pressing and drag-listening components mostly by calling them directly; only the
 * hold test sends real finger input. Each scenario loads a small scene, acts, and compares the
 * shared Journal, to which the listening components write, with an exact list, so order and
 * repeats count as much as content. The Journal is cleared between scenarios that share a scene.
 */
#include <gtest/gtest.h>

#include "framework/persistence/json_data_serializer.h"
#include "play/engine/input/zov_draggable_listener_controller.h"
#include "play/engine/input/zov_pressable.h"
#include "play/engine/input/zov_tappable.h"
#include "play/engine/input/zov_user_input_tap_with_disabler.h"
#include "tests/support/game_scene.h"

using namespace game_scene;
using Log = std::vector<std::string>;

namespace {

class InputComponentsTest : public GameSceneTest {
protected:
    // Builds a tappable with events ev_0 up to ev_(entries - 1), plus a HeardLog on the same
    // object that writes them to the Journal. With entries = 0 the tap list is an empty array.
    static std::string Tappable(int startIdx, int entries) {
        std::string data;
        for (int i = 0; i < entries; ++i) data += std::string(i ? "," : "") + R"({"m_eventId": "ev_)" + std::to_string(i) + R"("})";
        return R"({"type": "ZovTappable", "m_startIdx": )" + std::to_string(startIdx) + R"(, "m_tapData": [)" + data +
               R"(]}, {"type": "HeardLog"})";
    }
    ZovTappable* TappableOf(const std::string& id) {
        return game->GetObjectById(id)->node()->GetComponent<ZovTappable>();
    }
    ZovGameController* game = nullptr;
};

TEST_F(InputComponentsTest, TappablesCycleFromTheirStartAndKeepTheirIndexInRange) {
    struct Case {
        int startIdx, entries, taps;
        Log heard;
    };
    // A tap advances the index first and sends the event there, so starting at 0 the first sound
    // is ev_1. With start 5 and three entries the index is lowered to 2, and the next step wraps
    // to 0. A single entry wraps onto itself, and an empty list sends nothing.
    const std::vector<Case> cases{
        {0, 3, 4, {"heard ev_1", "heard ev_2", "heard ev_0", "heard ev_1"}},
        {5, 3, 2, {"heard ev_0", "heard ev_1"}},  // lowered to the last entry
        {-4, 3, 2, {"heard ev_1", "heard ev_2"}},  // raised to the first
        {0, 1, 2, {"heard ev_0", "heard ev_0"}},
        {2, 0, 2, {}},
    };
    std::string content;
    for (size_t i = 0; i < cases.size(); ++i)
        content += std::string(i ? "," : "") + TouchObject("T" + std::to_string(i), static_cast<float>(i), 0,
                                                            Tappable(cases[i].startIdx, cases[i].entries));
    game = LoadGameplay(content);
    ASSERT_TRUE(game);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        Journal().clear();
        // Called on the component directly, so the objects' places and overlaps play no part.
        for (int t = 0; t < cases[i].taps; ++t) TappableOf("T" + std::to_string(i))->OnTap(nullptr);
        EXPECT_EQ(Journal(), cases[i].heard);
    }
}

TEST_F(InputComponentsTest, ASavedIndexIsReadBackIntoRangeAndAnEditorSaveKeepsTheStart) {
    game = LoadGameplay(TouchObject("T", 0, 0, Tappable(1, 3)));
    ASSERT_TRUE(game);
    ZovTappable* t = TappableOf("T");
    JsonDataSerializer json;
    t->OnTap(nullptr);
    // One tap moved the index from 1 to 2, and a normal save stores that. The last argument
    // selects the editor save, which writes the authored start of 1 instead.
    EXPECT_EQ(t->ComponentSave(&json, nullptr, false), R"({"m_tapIndex":2})");
    EXPECT_EQ(t->ComponentSave(&json, nullptr, true), R"({"m_tapIndex":1})");
    // The event heard next reveals the index after reading: 9 becomes 2 and wraps to ev_0, -7
    // becomes 0 and moves to ev_1, and 1 is kept and moves to ev_2.
    for (auto [saved, next] : {std::pair{R"({"m_tapIndex":9})", "heard ev_0"}, {R"({"m_tapIndex":-7})", "heard ev_1"},
                               {R"({"m_tapIndex":1})", "heard ev_2"}}) {
        SCOPED_TRACE(saved);
        t->ComponentJsonRead(saved, &json);
        Journal().clear();
        t->OnTap(nullptr);
        EXPECT_EQ(Journal(), Log{next});
    }
}

TEST_F(InputComponentsTest, ATapBlockHoldsOffTapsForItsTime) {
    game = LoadGameplay(TouchObject("T", 0, 0, R"({"type": "ZovTappable", "m_hasNextTapDelay": true, "m_delayTapTime": 0.5,
        "m_tapData": [{"m_eventId": "ev_a"}, {"m_eventId": "ev_b"}]}, {"type": "HeardLog"})"));
    ASSERT_TRUE(game);
    ZovTappable* t = TappableOf("T");
    t->OnTap(nullptr);
    EXPECT_FALSE(t->IsTappable());
    // Falls inside the block and must not advance the index either. With two entries, a counted
    // tap here would make the third one send ev_b again instead of ev_a.
    t->OnTap(nullptr);
    Step(33);  // 0.55 s
    EXPECT_TRUE(t->IsTappable());
    t->OnTap(nullptr);
    EXPECT_EQ(Journal(), (Log{"heard ev_b", "heard ev_a"}));
}

TEST_F(InputComponentsTest, PlainPressablesRepeatTheirHoldAndAdditiveOnesAddUpTheirPresses) {
    auto pressable = [](bool additive) {
        return R"({"type": "ZovPressable", "m_duration": 1, "m_isAdditive": )" + std::string(additive ? "true" : "false") +
               R"(, "m_hasStartPressEv": true, "m_startPressEv": {"m_eventId": "ev_start"},
                  "m_hasHoldEv": true, "m_holdEv": {"m_eventId": "ev_hold"},
                  "m_hasReleaseEv": true, "m_releaseEv": {"m_eventId": "ev_up"}}, {"type": "HeardLog"})";
    };
    game = LoadGameplay(TouchObject("Plain", 0, 0, pressable(false)) + "," + TouchObject("Add", 2, 0, pressable(true)));
    ASSERT_TRUE(game);
    // 1/64 is exact in binary floating point, so adding up frames reaches whole seconds without
    // rounding drift.
    dt = 1.0f / 64;
    Down(Px(0, 0));
    // Together with the Down frame this makes 160 frames, or 2.5 s. The hold event therefore comes
    // at 1 s and 2 s, and the remaining half second gives none.
    Step(159, dt);  // held for 2.5 s
    Up(Px(0, 0));
    EXPECT_EQ(Journal(), (Log{"heard ev_start", "heard ev_hold", "heard ev_hold", "heard ev_up"}));

    Journal().clear();
    for (int press = 0; press < 2; ++press) {
        Down(Px(2, 0));
        // The Down frame and 38 steps are 39 frames, about 0.61 s. One press stays short of the 1
        // s duration, but two add up to about 1.22 s, so the hold arrives during the second press.
        Step(38, dt);  // 0.6 s each
        Up(Px(2, 0));
        Journal().push_back("--");
    }
    EXPECT_EQ(Journal(), (Log{"heard ev_start", "heard ev_up", "--", "heard ev_start", "heard ev_hold", "heard ev_up", "--"}));
}

// Listens to drags of its object and of others.
class DragListenerLog : public ZovComponentActive, public IStartDragListener, public IEndDragListener,
                        public IOtherStartDragListener, public ITappableDisabler {
public:
    void OnStartDrag() override { Journal().push_back(Owner()->ObjectId + ".start"); }
    void OnEndDrag() override { Journal().push_back(Owner()->ObjectId + ".end"); }
    void OnOtherObjectDrag(ZovObject* dragged) override {
        Journal().push_back(Owner()->ObjectId + ".other:" + dragged->ObjectId);
    }
};

// Adds nothing, so the test below exercises the disabler handling of the base class itself.
class DisablableTap : public ZovUserInputTapWithDisabler {};

TEST_F(InputComponentsTest, DragListenersHearTheirOwnObjectAndEveryOtherInOrder) {
    game = LoadGameplay(TouchObject("A", 0, 0, R"({"type": "TapLog", "tag": "a"})") + "," +
                        TouchObject("B", 2, 0, R"({"type": "TapLog", "tag": "b"})"));
    ASSERT_TRUE(game);
    ZovObject* a = game->GetObjectById("A");
    ZovObject* b = game->GetObjectById("B");
    auto* la = a->node()->AddComponent<DragListenerLog>();
    auto* lb = b->node()->AddComponent<DragListenerLog>();
    // The callbacks read Owner()->ObjectId, so the owner has to be set before the controller calls
    // them.
    la->SetOwner(a);
    lb->SetOwner(b);
    ZovDraggableListenerController listeners;
    // B is retained before A, yet A is expected to hear its own start first, so the order does not
    // come from registration.
    listeners.RetainComponent(lb);
    listeners.RetainComponent(la);
    Journal().clear();
    listeners.OnObjectStartDrag(a);
    listeners.OnObjectStopDrag(a);
    EXPECT_EQ(Journal(), (Log{"A.start", "B.other:A", "A.end"}));

    auto* tap = a->node()->AddComponent<DisablableTap>();
    tap->InitComponent(nullptr, game);
    // The flag marks a disabler that ClearOnStartDrag drops. Adding la again with false neither
    // doubles it nor clears that mark: after the clear only lb still blocks, so removing lb is
    // enough to make the tap accessible.
    tap->AddDisabler(la, true);
    tap->AddDisabler(la, false);  // the same disabler once
    tap->AddDisabler(lb, false);
    EXPECT_FALSE(tap->IsAccessible());
    tap->ClearOnStartDrag();
    EXPECT_FALSE(tap->IsAccessible());
    tap->RemoveDisabler(lb);
    EXPECT_TRUE(tap->IsAccessible());
}

}  // namespace
