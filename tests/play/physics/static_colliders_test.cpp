/*
 * Builds small scenes as JSON text, loads them and checks how static colliders treat what lies in
 * them, when a part counts as full, and how disablers block access. Holder writes the object that
 * owns a place or surface collider, Movable the things lying in its part. LoadPlay brings the
 * scene up, after which Get finds components by node path. Recording happens during the load and
 * is read back from the shared journal, while the disabler tests call the colliders directly and
 * inspect their lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/data/component_registry.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "play/physics/colliders/zov_surface.h"
#include "play/physics/colliders/zov_unmove_collider_disabler.h"
#include "tests/play/physics/collider_scene.h"

namespace {

using namespace collider_scene;
using platform::Node;

// Registers itself on the collider it names as that collider's object is still being set up.
class EarlyDisabler : public ZovComponentActive, public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(EarlyDisabler)
public:
    void Describe(platform::Fields& f) override { f.Field("target", target); }
    void InitComponent(ISceneStarter* s, ZovSceneController* c) override {
        ZovComponentActive::InitComponent(s, c);
        // A null target registers nothing. DisablersRegisterOnceByIdentity relies on this: it adds
        // the component without a target, so its place starts with an empty list. The false flag
        // makes an entry that ClearOnStartDrag would keep.
        if (ZovPlaceCollider* t = target.Get()) t->AddDisabler(this, false);
    }
    platform::Ref<ZovPlaceCollider> target;
};
// Lets scene JSON create the component through "type": "EarlyDisabler".
QLLBY_REGISTER_COMPONENT(EarlyDisabler);

// Cherry is the one Food object in these tests and has no rule of its own, so this entry is what
// lets it stick in PlateColliderPart.
const char* kTable = R"({"m_type": "Food", "m_collideWith": [{"m_colliderID": "Plate", "m_comparisonType": "StartsWith"}]})";

// A static object with one part `part` (kind "ZovPlaceColliderPart" or "ZovSurfacePart"),
// `record` extra JSON of its part record, and `lying` objects under the part.
std::string Holder(const std::string& name, const std::string& collider, const std::string& partKind,
                   const std::string& part, const std::string& lying, const std::string& record = "",
                   const std::string& size = "[1, 1]", const std::string& more = "") {
    // The part node is always at Parts/<part> below the object, and both the collider's reference
    // and the paths given to Get depend on that. `record` and `more` are passed without a leading
    // comma, which is added here when they are not empty. `lying` goes in as a list of nodes, so
    // the result of another Holder call can be nested there.
    return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"}, {"type": ")" + collider +
           R"(", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Parts/)" + part +
           R"(", "component": ")" + partKind + R"("})" + (record.empty() ? "" : ", " + record) + "}]}" +
           (more.empty() ? "" : ", " + more) + R"(], "children": [{"name": "Parts", "children": [{"name": ")" + part +
           R"(", "components": [{"type": "BoxCollider2D", "size": )" + size + R"(, "isTrigger": true}, {"type": ")" +
           partKind + R"("}], "children": [)" + lying + "]}]}]}";
}

// Returns a whole array with its brackets, holding one rule, so it cannot be joined to another
// result to give an object two rules. Fig writes its array out for that reason.
std::string Rule(const std::string& other, const std::string& comparison) {
    return R"([{"m_otherColliderId": ")" + other + R"(", "m_comparisonOther": ")" + comparison + R"("}])";
}

using StaticCollidersTest = ColliderSceneTest;

// What lies in a place or on a surface when the scene starts is recorded by the same rules as a
// live touch, once per object, and again after the scene is loaded anew.
TEST_F(StaticCollidersTest, PlacesAndSurfacesCountWhatTheyHoldAcrossAReload) {
    // Each object covers one case. Apple shows that Match ignores case, Pear that NotEqual accepts
    // any id but Bowl, and Stone that a rule for another place does not stick. Fig names the plate
    // in two rules and must still count once. Napkin has no ZovObject and is not counted.
    const std::string lying = Movable("Apple", 0, 0, R"(["NonCommon"])", Rule("platecolliderpart", "Match")) + "," +
                              Movable("Pear", 0, 0, R"(["NonCommon"])", Rule("Bowl", "NotEqual")) + "," +
                              Movable("Stone", 0, 0, R"(["NonCommon"])", Rule("Bowl", "Match")) + "," +
                              Movable("Cherry", 0, 0, R"(["Food"])") + "," +
                              Movable("Fig", 0, 0, R"(["NonCommon"])",
                                      R"([{"m_otherColliderId": "Plate", "m_comparisonOther": "StartsWith"},
                                          {"m_otherColliderId": "PlateColliderPart"}])") +
                              "," + R"({"name": "Napkin"})";
    // The shelf's objects carry no types or rules: being a ZovObject under the surface part is
    // enough, and Shadow, which is not one, is left out. The height of 0 sets up the box check
    // below.
    const std::string content =
        Holder("Table", "ZovPlaceCollider", "ZovPlaceColliderPart", "PlateColliderPart", lying) + "," +
        Holder("Shelf", "ZovSurface", "ZovSurfacePart", "ShelfSurface",
               R"({"name": "Book", "components": [{"type": "ZovObject"}]},
                  {"name": "Shadow"},
                  {"name": "Vase", "components": [{"type": "ZovObject"}]})",
               "", "[2, 0]");
    // The comparison is exact, so a repeated entry or a changed order fails too. Entries follow
    // scene order, the table before the shelf.
    const std::vector<std::string> want = {"stuck Apple in PlateColliderPart", "stuck Pear in PlateColliderPart",
                                           "stuck Cherry in PlateColliderPart", "stuck Fig in PlateColliderPart",
                                           "rests Book on ShelfSurface", "rests Vase on ShelfSurface"};
    // The second pass must give 4 and 2 again, not 8 and 4, which shows that counts do not carry
    // over from the earlier scene.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        // The entries are written while LoadPlay runs, so the journal has to be emptied before it,
        // not after.
        Journal().clear();
        LoadPlay(kTable, content);
        std::vector<std::string> got;
        for (const std::string& e : Journal())
            if (e.rfind("stuck", 0) == 0 || e.rfind("rests", 0) == 0) got.push_back(e);
        EXPECT_EQ(got, want);
        EXPECT_EQ(Get<ZovPlaceColliderPart>("Table/Parts/PlateColliderPart")->ZovObjectCount, 4);
        auto* shelf = Get<ZovSurfacePart>("Shelf/Parts/ShelfSurface");
        EXPECT_EQ(shelf->ZovObjectCount, 2);
        // A flat surface gets a box that can be landed on.
        EXPECT_FLOAT_EQ(shelf->BoxCollider()->size().y, ZovSurfacePart::kMinHeight);
        EXPECT_FLOAT_EQ(shelf->BoxCollider()->size().x, 2);
    }
}

TEST_F(StaticCollidersTest, FullnessFollowsTheMaximum) {
    LoadPlay(kTable, Holder("Table", "ZovPlaceCollider", "ZovPlaceColliderPart", "PlateColliderPart", "",
                            R"("m_maxZovObjectChild": 0)"));
    auto* part = Get<ZovPlaceColliderPart>("Table/Parts/PlateColliderPart");
    // This is the part's own record, not a copy: the loop below changes the maximum through it and
    // the part's answer follows.
    UnmoveCollideableData* data = part->GetUnmoveCollideableData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->m_unmoveColliderPart.Get(), part);
    struct Case {
        int max;
        int count;
        bool full;
    };
    // A maximum of 0 means no limit, so even 50 objects do not fill the part. Otherwise it is full
    // once the count reaches the maximum: with 3, a count of 2 leaves room and 3 does not. A
    // negative maximum is full even when empty, since 0 is already above -1.
    const Case cases[] = {{0, 0, false}, {0, 50, false}, {1, 0, false}, {1, 1, true},  {1, 2, true},
                          {3, 2, false}, {3, 3, true},   {-1, 0, true}, {-5, 0, true}};
    for (const Case& c : cases) {
        data->m_maxZovObjectChild = c.max;
        part->ZovObjectCount = c.count;
        EXPECT_EQ(part->IsZovObjectChildFull(), c.full) << c.max << " " << c.count;
    }
}

TEST_F(StaticCollidersTest, DisablersRegisterOnceByIdentity) {
    LoadPlay(kTable, Holder("Table", "ZovPlaceCollider", "ZovPlaceColliderPart", "PlateColliderPart", "", "", "[1, 1]",
                            R"({"type": "ZovUnmoveColliderDisabler"}, {"type": "EarlyDisabler"})"));
    auto* place = Get<ZovPlaceCollider>("Table");
    auto* a = Get<ZovUnmoveColliderDisabler>("Table");
    auto* b = Get<EarlyDisabler>("Table");
    ASSERT_TRUE(place && a && b);
    EXPECT_TRUE(place->IsAccessible());
    place->AddDisabler(a, false);
    place->AddDisabler(a, true);  // already there: the first flag stays
    place->AddDisabler(b, true);
    ASSERT_EQ(place->Disablers().size(), 2u);
    EXPECT_FALSE(place->Disablers()[0].m_clearWhenStartDrag);
    EXPECT_FALSE(place->IsAccessible());
    // Drops the entries flagged true. b goes and a stays, which also proves that the second
    // AddDisabler call did not overwrite a's flag.
    place->ClearOnStartDrag();
    ASSERT_EQ(place->Disablers().size(), 1u);
    EXPECT_EQ(place->Disablers()[0].m_disabler.Get(), a);
    place->RemoveDisabler(b);  // not registered: nothing changes
    EXPECT_EQ(place->Disablers().size(), 1u);
    place->RemoveDisabler(a);
    EXPECT_TRUE(place->IsAccessible());
    // The list is empty here, so inactivity alone is enough to refuse access.
    place->SetIsActive(false);
    EXPECT_FALSE(place->IsAccessible());
    place->SetIsActive(true);
    place->AddDisabler(b, false);
    // b was added with false and would survive ClearOnStartDrag, but this call removes entries
    // whatever their flag.
    place->ClearAllDisabler();
    EXPECT_TRUE(place->IsAccessible());
}

// A prop may register before the collider it blocks has been initialised; that entry is kept.
TEST_F(StaticCollidersTest, ADisablerRegisteredBeforeInitialisationIsKept) {
    // Door is listed ahead of Oven, and its reference climbs to the shared parent to reach a
    // sibling.
    LoadPlay(kTable, R"({"name": "Door", "components": [{"type": "ZovObject"},
                          {"type": "EarlyDisabler", "target": {"ref": "../Oven", "component": "ZovPlaceCollider"}}]},)" +
                         Holder("Oven", "ZovPlaceCollider", "ZovPlaceColliderPart", "TrayColliderPart", ""));
    auto* oven = Get<ZovPlaceCollider>("Oven");
    ASSERT_EQ(oven->Disablers().size(), 1u);
    EXPECT_EQ(oven->Disablers()[0].m_disabler.Get(), Get<EarlyDisabler>("Door"));
    EXPECT_FALSE(oven->IsAccessible());
}

// A disabler's events switch its object's static colliders and those of every object below it;
// an object without a static collider of its own changes nothing below either.
TEST_F(StaticCollidersTest, DisablerEventsReachTheObjectsBelow) {
    const std::string disabler = R"({"type": "ZovUnmoveColliderDisabler",
        "m_onDisable": [{"m_type": "Global", "m_eventId": "ev_door_close"}],
        "m_onEnable": [{"m_type": "Global", "m_eventId": "ev_door_open"}]})";
    // Pan lies in Tray's part and Tray will lie in Oven's, so the events have to pass through two
    // levels of objects.
    const std::string tray = Holder("Tray", "ZovPlaceCollider", "ZovPlaceColliderPart", "TrayColliderPart",
                                    Holder("Pan", "ZovSurface", "ZovSurfacePart", "PanSurface", ""));
    LoadPlay(kTable, Holder("Oven", "ZovPlaceCollider", "ZovPlaceColliderPart", "RackColliderPart", tray, "",
                            "[1, 1]", disabler) +
                         "," + R"({"name": "Lamp", "components": [{"type": "ZovObject"}, )" + disabler +
                         R"(], "children": [)" + Holder("Bulb", "ZovPlaceCollider", "ZovPlaceColliderPart",
                                                        "SocketColliderPart", "") +
                         "]}");
    auto* oven = Get<ZovPlaceCollider>("Oven");
    auto* trayCol = Get<ZovPlaceCollider>("Oven/Parts/RackColliderPart/Tray");
    auto* pan = Get<ZovSurface>("Oven/Parts/RackColliderPart/Tray/Parts/TrayColliderPart/Pan");
    auto* bulb = Get<ZovPlaceCollider>("Lamp/Bulb");
    ASSERT_TRUE(oven && trayCol && pan && bulb);
    auto* own = Get<ZovUnmoveColliderDisabler>("Oven");

    const BaseSenderEv close("ev_door_close");
    // The event is handed straight to the component, and true reports that one of its records
    // matched.
    EXPECT_TRUE(own->OnReceiveEvent(close, EventScope::Global));
    ASSERT_EQ(oven->Disablers().size(), 1u);
    EXPECT_FALSE(oven->Disablers()[0].m_clearWhenStartDrag);
    // The casts give both pointers one type, which a braced list in a range-for needs. Objects
    // below get the flag true, so ClearOnStartDrag on them lifts the block, while the oven's own
    // entry would stay.
    for (ZovUnmoveCollider* below : {static_cast<ZovUnmoveCollider*>(trayCol), static_cast<ZovUnmoveCollider*>(pan)}) {
        ASSERT_EQ(below->Disablers().size(), 1u);
        EXPECT_TRUE(below->Disablers()[0].m_clearWhenStartDrag);
        EXPECT_EQ(below->Disablers()[0].m_disabler.Get(), own);
    }
    EXPECT_FALSE(own->OnReceiveEvent(close, EventScope::Internal)) << "the receiver's scope is honoured";
    EXPECT_FALSE(own->OnReceiveEvent(BaseSenderEv("ev_other"), EventScope::Global));

    EXPECT_TRUE(own->OnReceiveEvent(BaseSenderEv("ev_door_open"), EventScope::Global));
    EXPECT_TRUE(oven->IsAccessible());
    EXPECT_TRUE(trayCol->IsAccessible());
    EXPECT_TRUE(pan->IsAccessible());

    // The event still matches and returns true, but Lamp has no static collider, so Bulb below it
    // is left alone.
    EXPECT_TRUE(Get<ZovUnmoveColliderDisabler>("Lamp")->OnReceiveEvent(close, EventScope::Global));
    EXPECT_TRUE(bulb->IsAccessible());
    // Static colliders are filed in the object's bag, each once.
    EXPECT_EQ(Get<ZovObject>("Oven")->ComponentSystem().UnmoveCollider.size(), 1u);
    // Tray and Pan have colliders and parts of their own below Oven, yet the bag holds just the
    // oven's.
    EXPECT_EQ(Get<ZovObject>("Oven")->ComponentSystem().UnmoveColliderPart().size(), 1u);
}

}  // namespace
