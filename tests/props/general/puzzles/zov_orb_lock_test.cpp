/*
 * Builds a chest and two orb sockets from JSON text, then checks how the chest's reader answers
 * when orbs go in and out. The tests call a socket's submit and remove handlers directly, so no
 * dragging or collision has to be played. The effects show in four places: the socket's own
 * verdict, the scale of its light, the chimes and the open flag of the door. Load has to come
 * before the other helpers, since it makes the scene they look things up in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log_capture.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/general/doors/zov_door.h"
#include "props/general/puzzles/zov_orb_place.h"
#include "props/general/puzzles/zov_orb_reader.h"
#include "tests/props/general/puzzles/puzzle_scene.h"

using puzzle_testing::Chest;
using puzzle_testing::ScaleTween;

namespace {

// A draggable orb (or, without an id, a plain toy) named `name`.
std::string Orb(const std::string& name, const std::string& id) {
    // The component list is closed only after the optional orb part, so an empty id still gives an
    // object with a move collider, just without a ZovWitchOrb. The child has to be called "Col",
    // because Touch looks it up as, for example, "Red/Col".
    return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"}, {"type": "ZovMoveCollider",
        "m_moveCollideableData": {"m_moveColliderPart": {"ref": "Col"}, "m_objectType": ["Toy"]}})" +
           (id.empty() ? "" : R"(, {"type": "ZovWitchOrb", "m_orbID": ")" + id + "\"}") +
           R"(], "children": [{"name": "Col", "components": [{"type": "BoxCollider2D", "size": [0.4, 0.4],
        "enabled": false}, {"type": "ZovMoveColliderPart"}]}]})";
}

// A socket taking `allowed`, with a light that grows when lit; `lying` is put into its place.
std::string Socket(const std::string& name, const std::string& allowed, const std::string& lying = "") {
    // The light starts at scale 0.5, the same value the off tween ends on, so a dark socket reads
    // 0.5 whether or not that tween has run. `lying` is pasted into the children of the place
    // part; left empty, it gives an empty list.
    return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"}, {"type": "ZovPlaceCollider",
        "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "OrbPlaceColliderPart"}}]},
        {"type": "ZovOrbPlace", "m_allowedOrbID": ")" +
           allowed + R"("}], "children": [{"name": "Light", "scale": [0.5, 0.5], "components": [)" +
           ScaleTween(ZovOrbPlace::kLightOn, 1, 0.3f) + "," + ScaleTween(ZovOrbPlace::kLightOff, 0.5f, 0.3f) +
           R"(]}, {"name": "OrbPlaceColliderPart", "components": [{"type": "BoxCollider2D", "size": [0.6, 0.6],
        "isTrigger": true}, {"type": "ZovPlaceColliderPart"}], "children": [)" + lying + "]}]}";
}

// Loading is left out of SetUp so that each test can choose what already lies in the sockets. A
// test may load more than once.
class OrbLockTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        WithSounds({"door_open", "door_close", ZovOrbReader::kAllRightSfx, ZovOrbReader::kOneRightSfx});
    }
    // Socket A takes "red" or "blue", socket B "green" or " blue"; the chest opens when both fit.
    void Load(const std::string& inA = "", const std::string& inB = "") {
        // The sockets are siblings of the chest, hence the "../" in the reader's references, while
        // the door is on the reader's own node. The four loose objects are in every scene, so an
        // orb passed in through `inA` or `inB` needs a name of its own, such as "Red2".
        LoadWithSwitch(Chest("Chest", false, R"(, {"type": "ZovOrbReader", "m_door": {"ref": ".", "component": "ZovDoor"},
                "m_orbPlace": [{"ref": "../SocketA", "component": "ZovOrbPlace"}, {"ref": "../SocketB", "component": "ZovOrbPlace"}]})") +
                       "," + Socket("SocketA", "red,blue", inA) + "," + Socket("SocketB", "green, blue", inB) + "," +
                       Orb("Red", "red") + "," + Orb("Green", "green") + "," + Orb("Blue", "blue") + "," +
                       Orb("Ball", ""));
        door = Get<ZovDoor>("Chest");
        reader = Get<ZovOrbReader>("Chest");
        ASSERT_TRUE(door && reader);
        Step();
        // Sounds started while loading are cut here, so that later counts hold only what the test
        // itself caused.
        Sfx()->StopAllAudio();
        Step();
    }
    // The orb's part goes in before the socket's part.
    ColliderTriggerData Touch(const std::string& mover, const std::string& socket) {
        return ColliderTriggerData{game, nullptr, Get<ZovMoveColliderPart>(mover + "/Col"),
                                   Get<ZovPlaceColliderPart>(socket + "/OrbPlaceColliderPart")};
    }
    ZovOrbPlace* SocketOf(const std::string& name) { return Get<ZovOrbPlace>(name); }
    // The helper does not move the orb's node, so one orb can be submitted to two sockets in turn,
    // as the wrong-orb test does with "Red".
    void Put(const std::string& orb, const std::string& socket) {
        SocketOf(socket)->OnSubmitItem(nullptr, Touch(orb, socket));
        Step();
    }
    void TakeOut(const std::string& orb, const std::string& socket) {
        SocketOf(socket)->OnRemoveItem(nullptr, Touch(orb, socket));
        Step();
    }
    float Light(const std::string& socket) { return Find("Content")->Find(socket + "/Light")->localScale().x; }
    bool Open() const { return door->m_doorDatas[0].m_isOpen; }
    // Passing true counts positioned sounds only, so a chime played without a position would not
    // be found here.
    int Chimes(const char* clip) { return Sounding(clip, true); }

    // Both pointers are null until Load has run, and each further Load replaces them with those of
    // the new scene.
    ZovDoor* door = nullptr;
    ZovOrbReader* reader = nullptr;
};

TEST_F(OrbLockTest, TheLastFittingOrbOpensTheChestWithAChimeAndTakingOneOutClosesItSilently) {
    Load();
    Put("Red", "SocketA");
    EXPECT_TRUE(SocketOf("SocketA")->CorrectID());
    EXPECT_EQ(Chimes(ZovOrbReader::kOneRightSfx), 1) << "one of two fits";
    EXPECT_EQ(Chimes(ZovOrbReader::kAllRightSfx), 0);
    EXPECT_FALSE(Open());

    Put("Green", "SocketB");
    EXPECT_EQ(Chimes(ZovOrbReader::kAllRightSfx), 1);
    EXPECT_TRUE(Open());
    // The forty steps let the light tweens finish; compared earlier, the scale could be anywhere
    // between 0.5 and 1.
    Step(40);
    EXPECT_FLOAT_EQ(Light("SocketA"), 1);
    EXPECT_FLOAT_EQ(Light("SocketB"), 1);

    // The chimes from the two puts may still be sounding, and would spoil the check for silence
    // below.
    Sfx()->StopAllAudio();
    Step();
    TakeOut("Green", "SocketB");
    EXPECT_FALSE(Open());
    EXPECT_EQ(Chimes(ZovOrbReader::kAllRightSfx) + Chimes(ZovOrbReader::kOneRightSfx), 0)
        << "the socket left empty is not right, so nothing chimes";
    Step(40);
    EXPECT_FLOAT_EQ(Light("SocketB"), 0.5f);
    EXPECT_FLOAT_EQ(Light("SocketA"), 1) << "the other orb still fits";

    // Any removal darkens a socket, whatever was taken out.
    TakeOut("Ball", "SocketA");
    EXPECT_FALSE(SocketOf("SocketA")->CorrectID());
}

TEST_F(OrbLockTest, AWrongOrbOrANonOrbLeavesTheSocketDarkAndTellsNoOne) {
    Load();
    Put("Red", "SocketA");
    // Red stays in socket A for the whole loop, so one more fitting orb would open the chest. That
    // gives the closed door below its meaning. Its own chime is cut first, as the loop expects
    // none.
    Sfx()->StopAllAudio();
    Step();
    struct Case {
        const char* orb;
        const char* socket;
    };
    // Socket B lists " blue": the space is part of the id, so the blue orb does not fit there.
    for (const Case& c : {Case{"Red", "SocketB"}, Case{"Blue", "SocketB"}, Case{"Ball", "SocketB"}}) {
        SCOPED_TRACE(c.orb);
        // A new capture for each case keeps the message logged for one orb from being counted for
        // the next.
        platform::LogCapture log;
        int updates = 0;
        SocketOf(c.socket)->OnOrbUpdate.Subscribe([&](ZovOrbPlace*) { ++updates; });
        Put(c.orb, c.socket);
        Step(40);
        EXPECT_FALSE(SocketOf(c.socket)->CorrectID());
        EXPECT_EQ(updates, 0);
        EXPECT_FLOAT_EQ(Light(c.socket), 0.5f);
        EXPECT_EQ(Chimes(ZovOrbReader::kOneRightSfx) + Chimes(ZovOrbReader::kAllRightSfx), 0);
        EXPECT_FALSE(Open());
        // Both sides are booleans, so this checks two things: the message must appear for "Ball"
        // and must not appear for "Red" or "Blue", which are orbs with the wrong id.
        EXPECT_EQ(log.CountContaining(platform::LogLevel::Info, "is not an orb") > 0, std::string(c.orb) == "Ball");
    }
    // The list is split at the comma and nothing is trimmed: "green, blue" gives "green" and "
    // blue".
    EXPECT_EQ(SocketOf("SocketB")->IdList(), (std::vector<std::string>{"green", " blue"}));
    Put("Blue", "SocketA");
    EXPECT_TRUE(SocketOf("SocketA")->CorrectID()) << "\"red,blue\" takes both";
}

TEST_F(OrbLockTest, FittingOrbsLyingInTheSocketsAtStartLightThemAtOnceWithoutASoundOrMovingTheDoor) {
    Load(Orb("Red2", "red"), Orb("Green2", "green"));
    EXPECT_TRUE(SocketOf("SocketA")->CorrectID());
    EXPECT_TRUE(SocketOf("SocketB")->CorrectID());
    EXPECT_EQ(reader->Uninitialized(), 0u);
    // Load takes two steps, against the forty given to the tweens in the tests above, so a full
    // scale here means the light was set directly and not grown.
    EXPECT_FLOAT_EQ(Light("SocketA"), 1) << "shown at once";
    EXPECT_FLOAT_EQ(Light("SocketB"), 1);
    EXPECT_FALSE(Open()) << "the reader hears only socket events: the door starts as saved";
    EXPECT_EQ(Chimes(ZovOrbReader::kAllRightSfx) + Chimes(ZovOrbReader::kOneRightSfx), 0);

    // A wrong orb lying in a socket at start leaves it dark.
    Load(Orb("Green3", "green"));
    // "green" is neither "red" nor "blue". The lookups go by name, so they read the scene loaded
    // last.
    EXPECT_FALSE(SocketOf("SocketA")->CorrectID());
    EXPECT_FLOAT_EQ(Light("SocketA"), 0.5f);
}

}  // namespace
