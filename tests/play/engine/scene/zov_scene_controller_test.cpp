/*
 * Checks how the scene controller files objects and their components, starts them in passes and
 * carries events between them. The fixture loads one small tree and puts an event log on seven of
 * its nodes; a test adds its own parts before the start, then sends events and reads what each
 * object heard, or the order of the passes. Three components written here provoke the harder
 * cases: one notes passes, one answers an event with another, and one adds components and an
 * object in the middle of a delivery.
 */
#include "play/engine/scene/zov_scene_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/engine/components/zov_counter.h"
#include "play/engine/components/zov_component_base.h"
#include "play/engine/objects/zov_utils.h"
#include "tests/support/play_test.h"

using namespace platform;
using play_testing::EventLog;
using play_testing::PlayTest;

namespace {

// A static list, because the components that write to it have no link to the test. SetUp empties
// it.
std::vector<std::string>& Passes() {
    static std::vector<std::string> p;
    return p;
}

// Notes each pass it takes part in, and whether every object of the scene was set up by then.
class PassLog : public ZovComponentBase {
    QLLBY_COMPONENT(PassLog)

public:
    void InitComponent(ISceneStarter*, ZovSceneController* controller) override {
        // Spoon comes last in tree order, so once it can be looked up the other four objects are
        // registered too. Otherwise the note gains " early" and the comparison in the test fails.
        const bool allSetUp = controller->GetObjectById("Spoon") != nullptr;
        Passes().push_back("init " + Owner()->ObjectId + (allSetUp ? "" : " early") + " as " + ComponentId());
    }
    void AfterInitComponent() override { Passes().push_back("after " + Owner()->ObjectId); }
};

// Notes the two hooks the controller calls for a component: RetainComponent comes after its init
// and AfterRetainedComponent after its after-pass.
class RetainingController : public ZovSceneController {
public:
    void RetainComponent(IComponent* c) override { Passes().push_back("retain " + c->Owner()->ObjectId); }
    void AfterRetainedComponent(IComponent* c) override { Passes().push_back("after-retain " + c->Owner()->ObjectId); }
};

// On hearing `trigger`, sends `answer` (a record of its own, or a shared one when given).
class Relay : public ZovComponentActive {
    QLLBY_COMPONENT(Relay)

public:
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        ZovComponentActive::OnReceiveEvent(ev, scope);
        if (ev.m_eventId != trigger || (once && fired)) return false;
        // Set before the send: the answer is delivered inside this call, and with `once` a relay
        // that hears its own answer must find itself already used up.
        fired = true;
        // A shared record may be the very one `ev` refers to, so sending it again touches the
        // record of a delivery still under way.
        BroadcastEvent(shared ? *shared : answer);
        return true;
    }
    // Left empty, it matches no delivered event, as an empty id is not sent; such a relay sends
    // only when the test tells it to.
    std::string trigger;
    BaseSenderEv answer;
    BaseSenderEv* shared = nullptr;
    bool once = false;
    bool fired = false;
};

// On hearing "ev_grow", files a new log on its own object (on a node already filed and on one not
// yet filed) and registers a new object with a log: none of them may hear that same event.
class Grower : public ZovComponentActive {
    QLLBY_COMPONENT(Grower)

public:
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        ZovComponentActive::OnReceiveEvent(ev, scope);
        if (ev.m_eventId != "ev_grow" || grown) return false;
        grown = true;
        ZovObject* owner = Owner();
        for (Node* at : {owner->node(), owner->node()->Find("Body")}) {
            auto* added = at->AddComponent<EventLog>();
            // The start that gives components their owner is over, so setting the owner and filing
            // are done by hand here, the owner first.
            added->SetOwner(owner);
            owner->ComponentSystem().AddComponent(at, added);
        }
        Node* saucer = Node::Create("Saucer", owner->node()->parent());
        auto* object = saucer->AddComponent<ZovObject>();
        // Added before ZovObjSetup, so that the set-up finds the log and files it with the new
        // object.
        saucer->AddComponent<EventLog>();
        controller->ZovObjSetup(object);
        return true;
    }
    ZovSceneController* controller = nullptr;
    bool grown = false;
};

// Five objects. Body, Button and Knob are plain nodes, so what sits on them belongs to the nearest
// object above: Button's log to Machine, Knob's to Lid. Changing the tree changes the counts the
// tests expect.
constexpr const char* kTree = R"({"name": "Content", "children": [
  {"name": "Machine", "components": [{"type": "ZovObject"}], "children": [
    {"name": "Body", "children": [{"name": "Button"}]},
    {"name": "Lid", "components": [{"type": "ZovObject"}], "children": [{"name": "Knob"}]}]},
  {"name": "Table", "components": [{"type": "ZovObject"}], "children": [
    {"name": "Cup", "components": [{"type": "ZovObject"}], "children": [
      {"name": "Spoon", "components": [{"type": "ZovObject"}]}]}]}]})";

class ZovSceneControllerTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        Passes().clear();
        content = Load(kTree);
        // Gives Machine and Lid two logs each and Table, Cup and Spoon one each, so Machine and
        // Lid note an event twice. The logs go in before the start, which files them.
        for (const char* path : {"Machine", "Machine/Body/Button", "Machine/Lid", "Machine/Lid/Knob", "Table",
                                 "Table/Cup", "Table/Cup/Spoon"})
            content->Find(path)->AddComponent<EventLog>();
    }
    ZovObject* O(const std::string& path) { return Obj(content, path); }
    EventLog* LogOf(const std::string& path) { return content->Find(path)->GetComponent<EventLog>(); }

    Node* content = nullptr;
};

TEST_F(ZovSceneControllerTest, ComponentsBelongToTheNearestObjectAndObjectsLinkToTheirParents) {
    Start(content);
    ZovObject* machine = O("Machine");
    ZovObject* lid = O("Machine/Lid");
    // Machine: its own log and the button's behind the plain Body node; not the lid's or knob's.
    auto comps = machine->ComponentSystem().GetComponents<EventLog>();
    ASSERT_EQ(comps.size(), 2u);
    EXPECT_EQ(comps[0], LogOf("Machine"));
    EXPECT_EQ(comps[1], LogOf("Machine/Body/Button"));
    const auto& active = machine->ComponentSystem().ActiveComps();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0].node.Get(), content->Find("Machine"));
    EXPECT_EQ(active[1].node.Get(), content->Find("Machine/Body/Button"));
    auto lidComps = lid->ComponentSystem().GetComponents<EventLog>();
    ASSERT_EQ(lidComps.size(), 2u);
    EXPECT_EQ(lidComps[1], LogOf("Machine/Lid/Knob"));
    EXPECT_EQ(LogOf("Machine/Lid/Knob")->Owner(), lid);
    EXPECT_EQ(LogOf("Machine/Lid/Knob")->ComponentId(), "EventLog");

    EXPECT_EQ(lid->Parenting().Parent(), machine);
    EXPECT_EQ(machine->Parenting().Parent(), nullptr);
    EXPECT_EQ(machine->Parenting().Childs(), (std::vector<ZovObject*>{lid}));
    std::vector<std::string> below;
    O("Table")->Parenting().TraverseChilds([&](ZovObject* o) { below.push_back(o->ObjectId); });
    EXPECT_EQ(below, (std::vector<std::string>{"Cup", "Spoon"}));

    // The object list of a scene, in tree order, through the play model's own search.
    std::vector<ZovObject*> all = content->GetComponentsInChildren<ZovObject>(true);
    // Put on the plain Knob node, so the search must name the lid and not the machine further up.
    content->Find("Machine/Lid/Knob")->AddComponent<ZovCounter>();
    auto withCounter = ZovUtils::FindZovObjectsWithComponent<ZovCounter>(all);
    EXPECT_EQ(withCounter, (std::vector<ZovObject*>{lid}));
}

TEST_F(ZovSceneControllerTest, ThreePassesRunOverEveryObjectInRegistrationOrder) {
    for (const char* path : {"Machine/Body", "Table/Cup/Spoon"}) content->Find(path)->AddComponent<PassLog>();
    // Made by hand, as the hooks have to be those of RetainingController. The content must be set
    // before the start; the starter can be null because PassLog ignores that argument.
    Node* n = Node::Create("Controller");
    auto* controller = n->AddComponent<RetainingController>();
    controller->m_gameContent = content;
    controller->StartSceneController(nullptr);

    // Keeps the init and after notes, and the retain notes of the two objects that carry a
    // PassLog. Machine has three components: its own log, the PassLog on Body and the button's
    // log. The retain hook follows each one's init, and only PassLog notes its init, which gives
    // retain, init, retain, retain.
    std::vector<std::string> passes;
    for (auto& p : Passes())
        if (p.find("retain") == std::string::npos || p.find("Machine") != std::string::npos ||
            p.find("Spoon") != std::string::npos)
            passes.push_back(p);
    // Every object is set up before any is initialised, and initialised before any after-pass.
    EXPECT_EQ(passes, (std::vector<std::string>{"retain Machine", "init Machine as PassLog", "retain Machine",
                                                "retain Machine", "retain Spoon", "init Spoon as PassLog",
                                                "retain Spoon", "after-retain Machine", "after Machine",
                                                "after-retain Machine", "after-retain Machine", "after-retain Spoon",
                                                "after Spoon", "after-retain Spoon"}));
    std::vector<std::string> order;
    for (auto& o : controller->Objects()) order.push_back(o->ObjectId);
    EXPECT_EQ(order, (std::vector<std::string>{"Machine", "Lid", "Table", "Cup", "Spoon"}));
}

TEST_F(ZovSceneControllerTest, EventsReachEveryObjectWithTheScopeOfItsRelationToTheSender) {
    Start(content);
    LogOf("Machine/Lid")->Send("ev_lid");     // a child sends: its parent is a sibling
    LogOf("Machine")->Send("ev_machine");     // a parentless parent sends: its child is a sibling
    LogOf("Table/Cup")->Send("ev_cup");       // a parent with a parent sends: its child is not
    // Scope numbers: 0 is the sender's own object, 2 a sibling, 1 the rest of the scene. Machine
    // and Lid show each line twice for their two logs.
    const std::string I = ":0", G = ":1", S = ":2";
    EXPECT_EQ(HeardBy("Machine"), (std::vector<std::string>{"ev_lid<-Lid" + S, "ev_lid<-Lid" + S,
                                                             "ev_machine<-Machine" + I, "ev_machine<-Machine" + I,
                                                             "ev_cup<-Cup" + G, "ev_cup<-Cup" + G}));
    EXPECT_EQ(HeardBy("Lid"), (std::vector<std::string>{"ev_lid<-Lid" + I, "ev_lid<-Lid" + I,
                                                         "ev_machine<-Machine" + S, "ev_machine<-Machine" + S,
                                                         "ev_cup<-Cup" + G, "ev_cup<-Cup" + G}));
    EXPECT_EQ(HeardBy("Table"), (std::vector<std::string>{"ev_lid<-Lid" + G, "ev_machine<-Machine" + G, "ev_cup<-Cup" + S}));
    EXPECT_EQ(HeardBy("Spoon"), (std::vector<std::string>{"ev_lid<-Lid" + G, "ev_machine<-Machine" + G, "ev_cup<-Cup" + G}));

    // An empty id is never sent.
    const size_t before = EventLog::Journal().size();
    LogOf("Machine")->Send("");
    EXPECT_EQ(EventLog::Journal().size(), before);
}

TEST_F(ZovSceneControllerTest, ComponentsAndObjectsAddedByAReceiverHearOnlyLaterEvents) {
    auto* grower = content->Find("Machine")->AddComponent<Grower>();
    grower->controller = Start(content);
    LogOf("Table")->Send("ev_grow");
    // The machine's two logs heard it; the two logs filed and the saucer made meanwhile did not.
    EXPECT_EQ(HeardBy("Machine").size(), 2u);
    EXPECT_TRUE(HeardBy("Saucer").empty());
    LogOf("Table")->Send("ev_next");
    // Two from the first event, then four: the two old logs and the two added ones hear the
    // second.
    EXPECT_EQ(HeardBy("Machine").size(), 2u + 4u);
    EXPECT_EQ(HeardBy("Saucer"), (std::vector<std::string>{"ev_next<-Table:1"}));
}

TEST_F(ZovSceneControllerTest, ADuplicateNameIsLoggedAndNeverOfferedEvents) {
    content->Find("Table/Cup/Spoon")->SetName("Lid");
    ZovSceneController* controller = Start(content);
    EXPECT_TRUE(log.Contains("zov object with game object name = Lid already exists"));
    // The first one in tree order keeps the name. The second is left out of the object list, hence
    // four of five below.
    EXPECT_EQ(controller->GetObjectById("Lid"), O("Machine/Lid"));
    EXPECT_EQ(controller->Objects().size(), 4u);
    LogOf("Table")->Send("ev_ring");
    // Two logs of the lid hear it; the second "Lid" (the former spoon) hears nothing.
    EXPECT_EQ(HeardBy("Lid").size(), 2u);
}

TEST_F(ZovSceneControllerTest, ADestroyedObjectOrComponentIsSkipped) {
    ZovSceneController* controller = Start(content);
    // Takes Spoon along, as it is Cup's child.
    Object::DestroyImmediate(content->Find("Table/Cup"));
    Object::DestroyImmediate(LogOf("Machine/Body/Button"));
    LogOf("Machine")->Send("ev_after");
    EXPECT_EQ(HeardBy("Machine").size(), 1u);
    EXPECT_EQ(HeardBy("Table").size(), 1u);
    EXPECT_TRUE(HeardBy("Cup").empty());
    EXPECT_TRUE(HeardBy("Spoon").empty());
    // The frame update has to step over the destroyed entries too.
    controller->UpdateSceneController(1.0f / 60);
}

TEST_F(ZovSceneControllerTest, ReceiversAnsweringEachOtherStopAtTheNestingLimit) {
    auto* ping = content->Find("Machine")->AddComponent<Relay>();
    ping->trigger = "ev_pong";
    ping->answer = BaseSenderEv("ev_ping");
    auto* pong = content->Find("Table")->AddComponent<Relay>();
    pong->trigger = "ev_ping";
    pong->answer = BaseSenderEv("ev_pong");
    Start(content);
    BaseSenderEv kick("ev_ping");
    // Delivery 1 is "ev_ping"; inside it Table answers with "ev_pong" as number 2, and so on.
    // Number 32 is the last let through, and the attempt at 33 is logged once.
    ping->BroadcastEvent(kick);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "dropped"), 1);
    EXPECT_TRUE(log.Contains("event ev_p"));
    // 32 nested deliveries to the five objects' seven logs, and then play goes on.
    EXPECT_EQ(HeardBy("Spoon").size(), static_cast<size_t>(ZovSceneController::kMaxEventDepth));
    // Heard only if the depth count went back down when the chain unwound.
    LogOf("Machine")->Send("ev_later");
    EXPECT_EQ(HeardBy("Spoon").back(), "ev_later<-Machine:1");
}

TEST_F(ZovSceneControllerTest, ACounterFeedingItselfTwiceAStepEndsAtTheLimitToo) {
    Node* machine = content->Find("Machine");
    auto* counter = machine->AddComponent<ZovCounter>();
    // Matches ids that start with "ev_count" from its own object, so both of the counter's own
    // events, "ev_count" and "ev_count_max", make it count again.
    CounterDeltaEv delta(EventScope::Internal, "", ComparisonType::Match, "ev_count", ComparisonType::StartsWith);
    delta.m_delta = 1;
    counter->m_deltaEvs = {delta};
    counter->m_hasCountEv = true;
    counter->m_onCountedEv = BaseSenderEv("ev_count");
    counter->m_hasMaxEv = true;
    // With a maximum of 0 the first step of 1 is already over it, so a step sends two events, each
    // of which causes a new step.
    counter->m_maxCounter = 0;
    counter->m_onExceedMaxEv = BaseSenderEv("ev_count_max");
    Start(content);
    LogOf("Machine")->Send("ev_count");
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "dropped"), 1);
    // Without cutting the whole chain at the first drop this would be 2^32 deliveries.
    EXPECT_LT(EventLog::Journal().size(), 2000u);
    // The chain goes down one count per level before it is cut, so the counter reaches at least
    // 31. One chain of 32 events heard by seven logs makes 224 journal entries, far under the
    // bound above.
    EXPECT_GE(counter->m_cur, ZovSceneController::kMaxEventDepth - 1);
}

TEST_F(ZovSceneControllerTest, ANestedResendOfTheSameRecordLeavesTheOuterSenderAlone) {
    BaseSenderEv shared("ev_shared");
    auto* first = content->Find("Machine")->AddComponent<Relay>();
    first->shared = &shared;
    auto* again = content->Find("Machine/Lid")->AddComponent<Relay>();
    again->trigger = "ev_shared";
    again->shared = &shared;
    // The resend has the id it listens for, so without `once` the lid would answer itself down to
    // the nesting limit.
    again->once = true;
    Start(content);
    // Lid comes before Spoon in the object order, so Spoon hears the nested send first. If that
    // send left its own name in the record, both lines would read "Lid".
    first->BroadcastEvent(shared);
    // The lid's resend is delivered in full first; the outer delivery still names the machine.
    EXPECT_EQ(HeardBy("Spoon"), (std::vector<std::string>{"ev_shared<-Lid:1", "ev_shared<-Machine:1"}));
}

}  // namespace
