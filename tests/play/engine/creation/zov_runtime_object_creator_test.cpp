// Objects created during play: when they join the frame, their names, where they are put and the
// paths and floods the creator refuses.
#include "tests/play/engine/creation/creation_scene.h"

#include "platform/data/component_registry.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "tests/play/physics/physics_scene.h"

using namespace creation_scene;
using game_scene::Journal;
using platform::Node;

// Registered once for the whole test executable.
QLLBY_REGISTER_COMPONENT(StepLog);
QLLBY_REGISTER_COMPONENT(TrashHeard);
QLLBY_REGISTER_COMPONENT(LiftDrag);

namespace {

// On its first update asks for `count` cups; "immediate" asks for them at once instead, from
// inside the walk; "chain" makes each created cup ask for the next, `count` in all.
class Requester : public ZovComponentActive, public IUpdateableComponent {
    QLLBY_COMPONENT(Requester)
public:
    // Makes the three settings readable from the scene JSON. `armed` and `done` are left out
    // because they belong to the run, not to the scene.
    void Describe(platform::Fields& f) override {
        ZovComponentActive::Describe(f);
        f.Field("count", count);
        f.Field("mode", mode);
        f.Field("tag", tag);
    }
    void UpdateComponent(float) override {
        Note(Owner()->ObjectId + " update");
        // The update is noted before this check, so the maker's line appears in every frame while
        // the request is made once.
        if (done || !armed) return;
        done = true;
        auto* creator = Owner()->GameController()->m_runtimeObjectCreator.Get();
        auto* rt = dynamic_cast<ZovRuntimeObjectCreator*>(creator);
        auto tpl = platform::Resources::Load<platform::Template>("Templates/Objects/" + tag);
        if (mode == "immediate") {
            // Runs inside the walk over the updates, where the creator returns null, so the
            // expected note is "got none" although the object is made later.
            for (int i = 0; i < count; ++i)
                Note(rt->CloneZovObject(tpl, nullptr, {}, "now", false, false) ? "got object" : "got none");
        } else if (mode == "chain") {
            Chain(rt, tpl, count);
        } else {
            // The positions are half a unit apart, so the second cup is asked for at x = 0.5 and
            // can be told from the first.
            for (int i = 0; i < count; ++i)
                rt->CreatePendingZovObject(tpl, nullptr, {0.5f * static_cast<float>(i), 0}, "cup", false, false,
                                           [](ZovObject* o) { Note("created " + (o ? o->ObjectId : "none")); });
        }
    }
    void LateUpdateComponent(float) override {}
    // Set by the test once the scene is loaded, so the request falls in a frame the test steps.
    static inline bool armed = false;
    // In "chain" mode this is the length of the chain; otherwise it is the number of requests made
    // in one update.
    int count = 1;
    // Left empty, it selects the plain queued requests.
    std::string mode;
    std::string tag = "Cup";
    bool done = false;

private:
    // Queues one object and asks for the next from that object's callback, so no more than one
    // link of the chain is waiting at a time. With `left` at 5 the callbacks run with 5, 4, 3, 2
    // and 1, and the call with 0 ends it. The lambda holds the template by value, which keeps it
    // alive until the creator gets to the request.
    static void Chain(ZovRuntimeObjectCreator* rt, std::shared_ptr<platform::Template> tpl, int left) {
        if (left <= 0) return;
        rt->CreatePendingZovObject(tpl, nullptr, {}, "link", false, false, [rt, tpl, left](ZovObject* o) {
            Note("created " + o->ObjectId);
            Chain(rt, tpl, left - 1);
        });
    }
};
QLLBY_REGISTER_COMPONENT(Requester);

class RuntimeCreatorTest : public CreationSceneTest {
protected:
    void SetUp() override {
        CreationSceneTest::SetUp();
        // The flag is static and outlives a test, so a value left by the previous one would let a
        // maker ask during loading.
        Requester::armed = false;
        // Has no StepLog, so hundreds of copies add no step lines to the journal.
        res.Write("Templates/Objects/Bare.json", R"({"name": "Bare", "components": [{"type": "ZovObject"}]})");
    }
    // The counter, the requests armed and the journal emptied, ready for the frame under test.
    void Ready(int counter) {
        // The next generated name takes this number: 41 makes the first "cup" into "cup41".
        m_game->AppPersister()->SetRuntimeObjectCount(counter);
        Requester::armed = true;
        // Drops what loading wrote, such as start lines, so that whole-journal comparisons see
        // just the frames under test.
        Journal().clear();
    }
};

// Queued objects are made between the updates and the late updates of the same frame. They miss
// that frame's update, get its late update, and take part fully from the next frame on. Two
// objects move the counter from 41 to 43.
TEST_F(RuntimeCreatorTest, QueuedObjectsJoinAfterTheUpdatesInRequestOrder) {
    Load(Object("Maker", 0, 0, R"({"type": "Requester", "count": 2})"));
    Ready(41);
    Step();
    Note("-- next frame");
    Step();
    const std::vector<std::string> expected = {
        "Maker update", "created cup41", "created cup42", "cup41 late", "cup42 late", "-- next frame",
        "Maker update", "cup41 update", "cup42 update", "cup41 late", "cup42 late"};
    EXPECT_EQ(Journal(), expected);
    EXPECT_EQ(m_game->AppPersister()->RuntimeObjectCount(), 43);
    // Without a place they sit in the drag layer, at the asked local positions.
    ZovObject* second = Obj("cup42");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->node()->parent(), m_game->DragLayer());
    EXPECT_FLOAT_EQ(second->node()->localPosition().x, 0.5f);
    EXPECT_TRUE(Lines("start").empty()) << "a created object is not started with the scene";
}

// A clone asked for during the walk gives the caller null, yet the object is still made once the
// updates are over. That is why "now7" and "now8" have late lines but no update lines, and why the
// direct clone afterwards is "now9". Code that runs in an update cannot use the returned pointer
// and needs the queued call with a callback.
TEST_F(RuntimeCreatorTest, ImmediateCreationInsideTheWalkWaitsForTheEndOfTheUpdates) {
    Load(Object("Maker", 0, 0, R"({"type": "Requester", "count": 2, "mode": "immediate"})") + ", " +
         Object("After", 0, 0, R"({"type": "StepLog"})"));
    platform::LogCapture logs;
    Ready(7);
    Step();
    const std::vector<std::string> expected = {"Maker update", "got none", "got none", "After update",
                                               "After late",   "now7 late", "now8 late"};
    EXPECT_EQ(Journal(), expected);
    EXPECT_TRUE(logs.Contains("created after this frame's updates"));
    // Outside every walk (touch handling, controllers) the object comes at once.
    ZovObject* direct = Creator()->CloneZovObject(Tpl("Cup"), nullptr, {}, "now", false, true);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->ObjectId, "now9");
    EXPECT_EQ(m_game->GetObjectById("now9"), direct);
}

// Requests made by a callback are served in the pass that is already running: one Step yields
// link0 to link4 and leaves the queue empty.
TEST_F(RuntimeCreatorTest, SelfRequeuingCreationEndsInTheSamePass) {
    Load(Object("Maker", 0, 0, R"({"type": "Requester", "count": 5, "mode": "chain"})"));
    Ready(0);
    Step();
    EXPECT_EQ(Lines("created").size(), 5u);
    EXPECT_EQ(Creator()->PendingCount(), 0u);
    EXPECT_NE(Obj("link4"), nullptr);
}

// The per-frame cap stops a chain that would otherwise run on within one pass. The first Step
// creates exactly the cap and leaves the next link queued; the second creates the rest. With 300
// links this holds while the cap is below 300 and at least 150, so change the count along with the
// cap.
TEST_F(RuntimeCreatorTest, AFloodOfCreationsIsSpreadOverFrames) {
    Load(Object("Maker", 0, 0, R"({"type": "Requester", "count": 300, "mode": "chain", "tag": "Bare"})"));
    platform::LogCapture logs;
    Ready(0);
    Step();
    EXPECT_EQ(Lines("created").size(), ZovRuntimeObjectCreator::kMaxCreationsPerFrame);
    EXPECT_TRUE(logs.Contains("wait for the next frame"));
    Step();
    EXPECT_EQ(Lines("created").size(), 300u);
    EXPECT_EQ(Creator()->PendingCount(), 0u);
}

// With the counter at 5, both "cup5" and "cup6" are taken, so the copy becomes "cup7" and the
// counter moves past it to 8. Reusing a name would make the lookup by id ambiguous.
TEST_F(RuntimeCreatorTest, GeneratedNameOfAnExistingObjectIsSkipped) {
    Load(Object("cup5", 0, 0) + ", " + Object("cup6", 0, 0));
    Ready(5);
    ZovObject* made = Creator()->CloneZovObject(Tpl("Cup"), nullptr, {}, "cup", false, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ObjectId, "cup7");
    EXPECT_EQ(m_game->GetObjectById("cup5")->node()->name(), "cup5");
    EXPECT_EQ(m_game->AppPersister()->RuntimeObjectCount(), 8);
}

TEST_F(RuntimeCreatorTest, TemplatePathsThatLeaveTheTemplateFolderAreRefused) {
    res.Write("Outside.json", R"({"name": "Outside", "components": [{"type": "ZovObject"}]})");
    Load();
    // One path is accepted. The others climb out with "..", start at a root, use a backslash, name
    // a drive, or are empty.
    struct Case {
        const char* path;
        bool ok;
    } cases[] = {{"Cup", true},       {"../Outside", false}, {"/Templates/Objects/Cup", false},
                 {"Sub\\Cup", false}, {"C:Cup", false},      {"c:/x/Cup", false},
                 {"", false}};
    for (const Case& c : cases) {
        // A fresh capture for each path, so that a refusal logged for an earlier one cannot
        // satisfy the check.
        platform::LogCapture logs;
        ZovObject* made = Creator()->CloneZovObject(c.path, nullptr, {}, false, false);
        EXPECT_EQ(made != nullptr, c.ok) << c.path;
        if (!c.ok) {
            EXPECT_TRUE(logs.Contains("refused")) << c.path;
        }
    }
}

// The Plain template has a StepLog but no ZovObject. The direct call returns null, and the queued
// one still runs its callback, with null, so a callback must be ready for that.
TEST_F(RuntimeCreatorTest, TemplateWithoutAPlayObjectCreatesNothing) {
    Load();
    Creator()->CreatePendingZovObject(Tpl("Plain"), nullptr, {}, "x", false, false,
                                      [](ZovObject* o) { Note(o ? "got object" : "got none"); });
    EXPECT_EQ(Creator()->CloneZovObject(Tpl("Plain"), nullptr, {}, "x", false, false), nullptr);
    // Cleared after the request and before the Step, which shows that the answer comes from the
    // frame and not from the call that queued it.
    Journal().clear();
    Step();
    EXPECT_EQ(Lines("got"), std::vector<std::string>{"got none"});
}

// Both routes name the missing file once, as an error; the queued one still answers its caller.
TEST_F(RuntimeCreatorTest, AMissingTemplateIsOneErrorNamingItsPathInBothRoutes) {
    Load();
    {
        // The inner scope ends this capture before the queued requests begin, so the two routes
        // are counted separately.
        platform::LogCapture logs;
        EXPECT_EQ(Creator()->CloneZovObject("Food/Nowhere", nullptr, {}, false, false), nullptr);
        EXPECT_EQ(logs.Count(platform::LogLevel::Error), 1);
        EXPECT_EQ(logs.CountContaining(platform::LogLevel::Error, "Templates/Objects/Food/Nowhere"), 1);
    }
    platform::LogCapture logs;
    Creator()->CreatePendingZovObject("Food/Gone", nullptr, {}, "x", false, false,
                                      [](ZovObject* o) { Note(o ? "got object" : "got none"); });
    // The same request without a callback: it logs its own error but adds no "got" line, hence two
    // errors and one answer below.
    Creator()->CreatePendingZovObject("Food/Gone", nullptr, {}, "x", false, false);
    Journal().clear();
    Step();
    EXPECT_EQ(Lines("got"), std::vector<std::string>{"got none"});
    EXPECT_EQ(logs.Count(platform::LogLevel::Error), 2) << "one per request, none when the queue is built";
    EXPECT_EQ(logs.CountContaining(platform::LogLevel::Error, "Templates/Objects/Food/Gone"), 2);
    EXPECT_EQ(logs.Count(platform::LogLevel::Warning), 0);
    // A failed request leaves the queue; if it stayed, its error would be logged again in later
    // frames.
    EXPECT_EQ(Creator()->PendingCount(), 0u);
}

// The shelf's children start as Parts, A, B. The copy asked for at index 1 goes between Parts and
// A. For the second copy the last argument is true, which puts it at the end whatever the index
// says, here 0.
TEST_F(RuntimeCreatorTest, PlainNodesAreClonedAndDestroyedWithTheLayerOrder) {
    Load(Object("Shelf", 0, 0, "", R"({"name": "A"}, {"name": "B"})"));
    platform::Node* shelf = Obj("Shelf")->node();
    platform::Node* a = shelf->Find("A");
    platform::Node* atIndex = Creator()->CloneObject(a, shelf, "Copy", 1, false);
    platform::Node* last = Creator()->CloneObject(a, shelf, "Last", 0, true);
    ASSERT_NE(atIndex, nullptr);
    EXPECT_EQ(atIndex->GetSiblingIndex(), 1);
    EXPECT_EQ(last->GetSiblingIndex(), static_cast<int>(shelf->children().size()) - 1);
    // The reference turns empty when its node is destroyed, so it can be tested after the call
    // without touching the raw pointer.
    const platform::Ref<platform::Node> gone(atIndex);
    Creator()->DestroyObject(atIndex, false);
    EXPECT_FALSE(gone) << "destroyed at once";
}

}  // namespace

namespace {

// Creating an object in a place has to do two things: attach its node to the part, and record the
// parenting. Checking the node alone would miss an object that is drawn on the plate but not known
// to lie there.
TEST_F(RuntimeCreatorTest, ObjectMadeInAPlaceIsItsLastChildAndRecordedAsLyingThere) {
    res.Write("Data/TypeTable.json", R"({"m_commonObjectColsData": [{"m_type": "Holdable"}]})");
    gameFields += R"(, "m_commonObjectColData": "Data/TypeTable")";
    res.Write("Templates/Objects/Peel.json", physics_scene::Mover("Peel", 0, 0, R"("Holdable")"));
    // Garnish gives the part a child of its own, so being last means more than being the only
    // child.
    Load(physics_scene::Place("Plate", -1, 0, {"PlateColliderPart"},
                              {physics_scene::PlacePart("PlateColliderPart", 0, 0, "[1, 1]", "",
                                                        R"({"name": "Garnish"})")}));
    Node* part = Obj("Plate")->node()->Find("PlateColliderPart");
    auto* place = part->GetComponent<ZovPlaceColliderPart>();
    ZovObject* peel = Creator()->CloneZovObject(Tpl("Peel"), place, {0.25f, -0.1f}, "peel", false, false);
    ASSERT_NE(peel, nullptr);
    EXPECT_EQ(peel->node()->parent(), part);
    EXPECT_EQ(peel->node()->GetSiblingIndex(), static_cast<int>(part->children().size()) - 1);
    // The requested position is taken relative to the place part, not to the scene, so the plate's
    // own x of -1 does not enter into it.
    EXPECT_FLOAT_EQ(peel->node()->localPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(peel->node()->localPosition().y, -0.1f);
    // The recorded parent is the Plate object, while the node hangs under its collider part.
    EXPECT_EQ(peel->Parenting().Parent(), Obj("Plate"));
    EXPECT_EQ(peel->Parenting().GetUnmoveColliderPart(), place) << "the collision controller knows where it lies";
}

}  // namespace
