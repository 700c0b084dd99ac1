// The note cabinet: waves of notes down the lanes, their queues, pads that pop the first note of
// their lane, lane and pad lights, and the fade when the cabinet is switched off and on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/rides/zov_arcade_controller.h"
#include "props/rides/zov_arcade_mover.h"
#include "props/rides/zov_arcade_mover_ring.h"
#include "props/rides/zov_arcade_mover_tunes.h"
#include "props/rides/zov_arcade_tapper.h"
#include "tests/props/general/props_scene.h"
#include "tests/props/rides/rides_location.h"

namespace {

using platform::Node;
using TuneData = ZovArcadeMover::TuneData;

// Every note in flight, queued ones included, in queue order.
std::vector<const TuneData*> AllNotes(const ZovArcadeMover* mover) {
    // MovingTunes holds one head per queue and the rest hang from next, so both levels are walked.
    // The pointers do not own the notes: once a step or a tap removes a note, its pointer may
    // still be compared but not read.
    std::vector<const TuneData*> out;
    for (const auto& head : mover->MovingTunes())
        for (const TuneData* n = head.get(); n; n = n->next.get()) out.push_back(n);
    return out;
}

// The node must carry a SpriteRenderer, as the pointer is used unchecked.
float Alpha(Node* n) { return n->GetComponent<platform::SpriteRenderer>()->color().a; }

// Builds a small cabinet from JSON for each test and steps it frame by frame. Build must run
// first, since the helpers below read the cabinet it loads.
class NoteArcadeTest : public props_testing::PropsSceneTest {
protected:
    // The base scene must stand before objects and sounds are added to it. The fixed seed makes
    // the spawner's lane and wave draws repeat from run to run.
    void SetUp() override {
        PropsSceneTest::SetUp();
        WithObjectCreator();
        WithSounds({"arcade_correct"});
        platform::Random::InitState(7);
    }
    // Lanes 1 and 2 share one light; lane 3 has no pop. Ring puts lanes 1 and 2 in one ring.
    void Build(const std::string& kind, const std::string& settings = "", bool mover = true, bool tapper = true) {
        // Writes the JSON of one lane. Lane 1 gives tune Note1, area Pad1, highlight Light12 and
        // particle Pop1; lane 3 gives Light3 and leaves the particle key out altogether.
        auto lane = [](int i) {
            const std::string n = std::to_string(i), light = i == 3 ? "Light3" : "Light12";
            return R"({"tune": {"ref": "Note)" + n + R"("}, "area": {"ref": "Pad)" + n + R"("}, "highlight": {"ref": ")" +
                   light + R"("})" + (i == 3 ? std::string() : R"(, "particle": {"ref": "Pop)" + n + R"("})") + "}";
        };
        // Tunes takes a flat list of three lanes. The other kind takes rings: the first holds
        // lanes 1 and 2, the second lane 3 alone.
        const std::string lanes = kind == "Tunes" ? R"("m_tunes": [)" + lane(1) + "," + lane(2) + "," + lane(3) + "]"
                                                  : R"("m_rings": [{"tunes": [)" + lane(1) + "," + lane(2) +
                                                        R"(]}, {"tunes": [)" + lane(3) + "]}]";
        std::string children;
        for (int i = 1; i <= 3; ++i) {
            // Lanes 1, 2 and 3 stand at x -1, 0 and 1, with the note at y 2 and its pad at y -1.
            const std::string n = std::to_string(i), x = std::to_string(i - 2);
            children += R"({"name": "Note)" + n + R"(", "pos": [)" + x + R"(, 2, 0], "tag": "Unsaveable",
                  "components": [{"type": "SpriteRenderer"}]},
                {"name": "Pad)" + n + R"(", "pos": [)" + x + R"(, -1, 0], "components": [
                  {"type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true}, {"type": "ZovTapArea"}],
                  "children": [{"name": "Glow", "components": [{"type": "SpriteRenderer"}]}]},
                {"name": "Pop)" + n + R"(", "components": [{"type": "ParticleSystem",
                  "main": {"duration": 0.2, "loop": false, "playOnAwake": false}}]},)";
        }
        // Each round of the loop ends in a comma, so these two lights must come last to close the
        // list as valid JSON.
        children += R"({"name": "Light12", "components": [{"type": "SpriteRenderer"}]},
                       {"name": "Light3", "components": [{"type": "SpriteRenderer"}]})";
        std::string regions;
        for (int i = 1; i <= 3; ++i)
            regions += std::string(i > 1 ? "," : "") + R"({"area": {"ref": "Pad)" + std::to_string(i) +
                       R"("}, "highlighted": {"ref": "Pad)" + std::to_string(i) + R"(/Glow"}})";
        // With mover false only the controller's reference is left out. The mover component is
        // still added below, so the check at the end of Build holds in that case too.
        std::string components = R"({"type": "ZovObject"}, {"type": "ZovArcadeController")" +
                                 std::string(mover ? R"(, "m_mover": {"ref": "."})" : "") + "}";
        if (tapper) components += R"(, {"type": "ZovArcadeTapper", "m_region": [)" + regions + "]}";
        // The settings are pasted in right after the lanes, so a non-empty string has to begin
        // with its own comma.
        components += R"(, {"type": "ZovArcadeMover)" + kind + R"(", )" + lanes + settings + "}";
        // The cabinet lies at depth 1 and its notes at local depth 0, which lets the tests tell a
        // pop that keeps the note's depth from one put at depth 0.
        LoadWithSwitch(R"({"name": "Cabinet", "pos": [0, 0, 1], "components": [)" + components +
                       R"(], "children": [)" + children + "]}");
        controller = Get<ZovArcadeController>("Cabinet");
        // The parameter of the same name hides the member, hence the explicit this.
        this->mover = Get<ZovArcadeMover>("Cabinet");
        ASSERT_TRUE(controller && this->mover);
    }
    Node* Part(const std::string& path) { return Find("Content")->Find("Cabinet/" + path); }
    ZovTapArea* Pad(int i) { return Part("Pad" + std::to_string(i))->GetComponent<ZovTapArea>(); }
    // Hands the pad's collider straight to the tapper, without pointer input or a frame in
    // between, so a test can compare the queue just before and just after. It needs a cabinet
    // built with a tapper.
    void Tap(int pad) {
        ZovArcadeTapper* tapper = Get<ZovArcadeTapper>("Cabinet");
        tapper->OnTap(Pad(pad)->Collider2D());
    }
    // Reads the last digit of the lane's own tune, so Note2 gives 2. The clone's name would not
    // do, as it ends in "_clone", and lane numbers must stay below 10.
    int Lane(const TuneData* note) { return note->original.tune->name().back() - '0'; }
    // Counts direct children of the cabinet; each match adds 1, as the bool turns into an int.
    int Clones() {
        int n = 0;
        for (const auto& child : Find("Content")->Find("Cabinet")->children()) n += child->name().ends_with("_clone");
        return n;
    }
    // Frames run until a note is in flight on that many lanes, the spawner's draws deciding.
    bool UntilNotes(size_t count, int frames = 600) {
        // The count is tested before each step, so notes already in flight end the wait without a
        // frame passing. False means the frames ran out first.
        for (int i = 0; i < frames && AllNotes(mover).size() < count; ++i) Step();
        return AllNotes(mover).size() >= count;
    }

    // The scene rig has warnings of its own; none may name the cabinet.
    void NothingSaidOfTheCabinet() {
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
        for (const auto& line : log.lines())
            if (line.level >= platform::LogLevel::Warning && line.text.find("Cabinet") != std::string::npos)
                ADD_FAILURE() << line.text;
    }

    // Both point into the loaded scene and are null until Build has run.
    ZovArcadeController* controller = nullptr;
    ZovArcadeMover* mover = nullptr;
};

TEST_F(NoteArcadeTest, WavesBringOneOrTwoNotesOnDifferentLanesAndANoteGoesTheFrameAfterItArrives) {
    Build("Tunes");
    // Notes are told apart by address: one not met before is new in this frame.
    std::set<const TuneData*> seen;
    std::map<const TuneData*, int> arrived;
    std::set<size_t> waveSizes;
    for (int frame = 0; frame < 900; ++frame) {
        // Arrival is noted before the step, while these pointers can still be read. After the step
        // they are merely compared. A note first found arrived at frame 40 must no longer be a
        // queue head after the step of frame 41.
        const std::vector<const TuneData*> before = AllNotes(mover);
        for (const TuneData* n : before)
            if (n->ctr >= 1 && !arrived.count(n)) arrived[n] = frame;
        Step();
        const std::vector<const TuneData*> after = AllNotes(mover);
        std::set<int> lanes;
        std::vector<const TuneData*> fresh;
        for (const TuneData* n : after) {
            if (seen.insert(n).second) {
                fresh.push_back(n);
                lanes.insert(Lane(n));
                EXPECT_EQ(n->tune->name(), n->original.tune->name() + "_clone");
            }
        }
        // With two new notes their sibling indices must be 0 and 1, ahead of older clones and the
        // cabinet's own parts.
        for (const TuneData* n : fresh)
            EXPECT_LT(n->tune->GetSiblingIndex(), static_cast<int>(fresh.size())) << "new notes are drawn first";
        // Frames without a new note are no wave, so size 0 stays out of the set. Two notes on one
        // lane would leave a single entry in lanes and fail the comparison.
        if (!fresh.empty()) {
            waveSizes.insert(fresh.size());
            EXPECT_LE(fresh.size(), 2u);
            EXPECT_EQ(lanes.size(), fresh.size()) << "a wave takes different lanes";
        }
        // A head that had arrived is gone one frame later.
        for (const auto& [note, at] : arrived)
            if (at == frame - 1 && std::find(before.begin(), before.end(), note) != before.end() &&
                mover->MovingTunes().end() != std::find_if(mover->MovingTunes().begin(), mover->MovingTunes().end(),
                                                           [n = note](const auto& h) { return h.get() == n; }))
                ADD_FAILURE() << "an arrived queue head stayed a second frame";
        // One clone for each note: a popped or arrived note must take its clone along, and no
        // clone may exist without a note.
        EXPECT_EQ(Clones(), static_cast<int>(after.size()));
    }
    // Both sizes must have come up in the 900 frames, otherwise the limit of two would prove
    // little.
    EXPECT_EQ(waveSizes, (std::set<size_t>{1, 2}));
    NothingSaidOfTheCabinet();
}

TEST_F(NoteArcadeTest, ANoteRunsItsPathInHalfASecondToItsEndPoint) {
    // One note in a wave makes the first entry of AllNotes the note to follow.
    Build("Tunes", R"(, "m_maxTuneAtOnce": 1)");
    ASSERT_TRUE(UntilNotes(1));
    const TuneData* note = AllNotes(mover)[0];
    Node* clone = note->tune.Get();
    // The lane's own tune stays where it was authored and marks the start of the path.
    const platform::Vector3 head = note->original.tune->localPosition();
    // The path is 1 unit long and takes 30 frames, so a note starting at y 2 is at about 1.967
    // after its first frame.
    EXPECT_NEAR(clone->localPosition().y, head.y - 1.0f / 30, 1e-4) << "it moves in the frame it is made";
    // The count starts at 1 because the frame that made the note has already moved it.
    int frames = 1;
    // The loop stops in the frame of arrival, while the note can still be read; one more step
    // would take it away. The limit of 100 keeps a stuck note from hanging the test.
    while (note->ctr < 1 && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);
    // An exact comparison: the note must land on the end point itself, with neither overshoot nor
    // leftover rounding.
    EXPECT_EQ(clone->localPosition(), (platform::Vector3{head.x, head.y - 1, 0}));
}

TEST_F(NoteArcadeTest, APadPopsTheFirstNoteOfItsLaneWithABurstAndTheQueueMovesUp) {
    // One lane, a wave every tenth of a second, a long path: notes queue on lane 1.
    Build("Tunes", R"(, "m_maxTuneAtOnce": 1, "m_range": 20, "m_spawnDelay": {"min": 0.1, "max": 0.1})");
    mover->Init(controller);
    // The lane list belongs to the concrete mover, so the cast holds only for a cabinet built as
    // Tunes. The list is cut in place to lane 1, which then takes all later notes.
    auto& lanes = static_cast<ZovArcadeMoverTunes*>(mover)->m_tunes;
    lanes.resize(1);
    // A path of 20 units takes about 600 frames and a wave comes about every 6, so three notes
    // gather long before the first could arrive.
    ASSERT_TRUE(UntilNotes(3));
    ASSERT_EQ(mover->MovingTunes().size(), 1u) << "one lane, one queue";
    const TuneData* first = AllNotes(mover)[0];
    const TuneData* second = AllNotes(mover)[1];
    // Copied before the tap, because the tap takes the note away and its position could not be
    // read afterwards.
    const platform::Vector3 at = first->tune->position();
    Tap(1);
    // The same object must now be the head: the queue hands the note on and does not make a new
    // one.
    EXPECT_EQ(mover->MovingTunes().front().get(), second);
    auto* pop = Part("Pop1")->GetComponent<platform::ParticleSystem>();
    EXPECT_TRUE(pop->isPlaying());
    EXPECT_EQ(Part("Pop1")->position(), at) << "the lane's pop keeps the note's depth";
    EXPECT_EQ(at.z, 1);
    EXPECT_EQ(Sounding("arcade_correct"), 1);
    // No frame has run since the first tap, so nothing could spawn and three notes less two must
    // leave exactly one.
    Tap(1);
    EXPECT_EQ(AllNotes(mover).size(), 1u) << "the second tap pops the note that moved up";
    EXPECT_EQ(Clones(), 1);
}

TEST_F(NoteArcadeTest, ATapWithoutANoteOnlyLightsThePadAndItsLaneAndTheLightsFade) {
    // A delay of 100 seconds keeps the lanes empty, so the first taps can hit nothing.
    Build("Tunes", R"(, "m_spawnDelay": {"min": 100, "max": 100})");
    Step();
    EXPECT_EQ(Alpha(Part("Pad1/Glow")), 0) << "the tapper starts dark";
    Tap(3);
    EXPECT_EQ(Alpha(Part("Pad3/Glow")), 1);
    // A lane of the Tunes mover lights at half alpha, while the pad's glow goes to full.
    EXPECT_EQ(Alpha(Part("Light3")), 0.5f);
    EXPECT_EQ(Sounding("arcade_correct"), 0);
    Tap(1);  // lanes 1 and 2 share a light, walked once for each lane
    // In 15 frames the glow loses 15/30 and falls from 1 to 0.5. Light3 loses 15/60 and falls from
    // 0.5 to 0.25. Light12 is walked twice a frame, loses 30/60 and is already dark.
    Step(15);
    EXPECT_NEAR(Alpha(Part("Pad3/Glow")), 0.5f, 1e-4);
    EXPECT_NEAR(Alpha(Part("Light3")), 0.25f, 1e-4);
    EXPECT_NEAR(Alpha(Part("Light12")), 0, 1e-4);
    // The next 15 frames use up what is left, and the fade has to stop at exactly 0.
    Step(15);
    EXPECT_EQ(Alpha(Part("Pad3/Glow")), 0);
    EXPECT_EQ(Alpha(Part("Light3")), 0);

    // A lane without a pop pops its note silently.
    mover->m_ctr = 0;
    // The delay is 100 seconds and the wait at most 600 frames, so it is the cleared m_ctr that
    // brings this wave.
    ASSERT_TRUE(UntilNotes(1));
    while (Lane(AllNotes(mover)[0]) != 3) {
        mover->m_ctr = 0;
        Step(40);
        ASSERT_TRUE(UntilNotes(1));
    }
    Tap(3);
    // The wave may have put a second note on another lane, so the queues need not be empty; lane 3
    // just must not lead them any more.
    EXPECT_TRUE(AllNotes(mover).empty() || Lane(AllNotes(mover)[0]) != 3);
    EXPECT_EQ(Sounding("arcade_correct"), 0);
}

TEST_F(NoteArcadeTest, SwitchedOffTheNotesFadeAndSlowThenTheLanesEmptyAndSwitchedOnNoWaveComesWhileFadingIn) {
    // The long path keeps notes from arriving during the test, so a falling count can come only
    // from the switch.
    Build("Tunes", R"(, "m_range": 20, "m_spawnDelay": {"min": 0.05, "max": 0.05})");
    ASSERT_TRUE(UntilNotes(2));
    controller->m_enabled = false;
    const TuneData* note = AllNotes(mover)[0];
    const float before = note->ctr;
    Step();
    // The fade takes 30 frames, and one frame off leaves 29/30.
    EXPECT_NEAR(mover->TurnOnCtr(), 1 - 1.0f / 30, 1e-5);
    EXPECT_NEAR(note->renderer->color().a, mover->TurnOnCtr(), 1e-6);
    // At full speed a frame adds 1/60 * 2 / 20, about 0.00167, to ctr; the fading note must gain
    // less.
    EXPECT_LT(note->ctr - before, 1.0f / 60 * 2 / 20) << "slowed by the fade";
    const size_t flying = AllNotes(mover).size();
    // One frame has passed already, so 29 more bring the fade to 0. The notes are still held at
    // that moment and go in the frame after.
    Step(29);
    EXPECT_EQ(mover->TurnOnCtr(), 0);
    EXPECT_EQ(AllNotes(mover).size(), flying) << "nothing is spawned while off";
    Tap(1);
    EXPECT_EQ(AllNotes(mover).size(), flying) << "taps do not pop while off";
    Step();
    EXPECT_TRUE(AllNotes(mover).empty());
    EXPECT_EQ(Clones(), 0);

    controller->m_enabled = true;
    // After 29 frames the counter is still short of 1, and although a wave is due every 3 frames
    // none may have come.
    Step(29);
    EXPECT_TRUE(AllNotes(mover).empty()) << "no wave while fading in";
    // The 30th frame completes the fade and the 31st shows that the counter stops at 1. A wave
    // must then follow within 10 frames.
    Step(2);
    EXPECT_EQ(mover->TurnOnCtr(), 1);
    ASSERT_TRUE(UntilNotes(1, 10));
}

TEST_F(NoteArcadeTest, RingLanesShareAQueueAndOnlyItsHeadCanBeHit) {
    Build("Ring", R"(, "m_maxTuneAtOnce": 1, "m_range": 20, "m_spawnDelay": {"min": 0.05, "max": 0.05})");
    auto& rings = static_cast<ZovArcadeMoverRing*>(mover)->m_rings;
    // Dropping the second ring leaves lanes 1 and 2. Init comes after the cut, and the highlights
    // are counted from what is left: two lanes, one Light12.
    rings.resize(1);
    mover->Init(controller);
    EXPECT_EQ(static_cast<ZovArcadeMoverRing*>(mover)->Highlights().size(), 1u) << "a shared light is one light";
    // Six draws between two lanes give both of them ample chance to appear, and the fixed seed
    // keeps the outcome the same.
    ASSERT_TRUE(UntilNotes(6));
    ASSERT_EQ(mover->MovingTunes().size(), 1u) << "both lanes of the ring queue together";
    std::set<int> lanes;
    for (const TuneData* n : AllNotes(mover)) lanes.insert(Lane(n));
    EXPECT_EQ(lanes, (std::set<int>{1, 2})) << "each note draws its lane in the ring";

    const TuneData* head = AllNotes(mover)[0];
    // Whichever lane the head drew, the other one of the pair is tapped first.
    const int other = Lane(head) == 1 ? 2 : 1;
    const size_t count = AllNotes(mover).size();
    Tap(other);
    EXPECT_EQ(AllNotes(mover).size(), count) << "a note behind the head cannot be hit";
    EXPECT_EQ(Alpha(Part("Light12")), 1) << "but the lane lights at the ring's full alpha";
    // Position and lane are taken before the tap, which removes the head they are read from.
    const platform::Vector3 at = head->tune->position();
    const int lane = Lane(head);
    Tap(lane);
    EXPECT_EQ(AllNotes(mover).size(), count - 1);
    EXPECT_EQ(Part("Pop" + std::to_string(lane))->position(), (platform::Vector3{at.x, at.y, 0}))
        << "the ring's pop lies at depth 0";

    // Switched off, the ring's notes stop unseen and stay.
    controller->m_enabled = false;
    // The fade needs 30 frames, so 40 leave a margin in which a Tunes cabinet would already have
    // emptied its lanes.
    Step(40);
    const size_t left = AllNotes(mover).size();
    EXPECT_GT(left, 0u);
    for (const TuneData* n : AllNotes(mover)) EXPECT_EQ(n->renderer->color().a, 0);
    // A ctr unchanged over 20 more frames shows that the notes stand still and are not just
    // invisible.
    const float ctr = AllNotes(mover)[0]->ctr;
    Step(20);
    EXPECT_EQ(AllNotes(mover).size(), left);
    EXPECT_EQ(AllNotes(mover)[0]->ctr, ctr);
}

TEST_F(NoteArcadeTest, ACabinetWithoutASpawnerOrATapperStillRuns) {
    // The controller has no mover to run here, though the mover component itself is on the
    // cabinet.
    Build("Tunes", "", false, true);
    Step(60);
    Tap(2);
    EXPECT_EQ(Alpha(Part("Pad2/Glow")), 1) << "a pad still lights";
    EXPECT_EQ(Clones(), 0);
    NothingSaidOfTheCabinet();
}

TEST_F(NoteArcadeTest, ACabinetWithoutATapperStillSpawns) {
    Build("Ring", "", true, false);
    EXPECT_EQ(controller->Tapper(), nullptr);
    ASSERT_TRUE(UntilNotes(1));
    NothingSaidOfTheCabinet();
}

// The hall's note cabinet played by a finger.
class NoteCabinetTest : public rides_testing::RidesLocationTest {
protected:
    // Turns a world point into pixels: 72 to a unit, with (640, 360) as the centre. A point 1
    // right of the camera at height 2 gives (712, 504). The camera's x is read at each call, but
    // its height is taken as 0.
    platform::Vector2 Screen(platform::Vector3 w) {
        const float cx = game->MainCamera()->node()->position().x;
        return {640 + 72 * (w.x - cx), 360 + 72 * w.y};
    }
};

TEST_F(NoteCabinetTest, ATapOnTheLaneOfAFallingNotePopsItAndNoNoteIsSaved) {
    // Seeded before the hall opens, so that the cabinet's draws start from the same place in each
    // run.
    platform::Random::InitState(4);
    Open("ferla5_nightclub");
    auto* cabinet = Get<ZovArcadeController>("NoteCabinet");
    auto* mover = Get<ZovArcadeMover>("NoteCabinet");
    ASSERT_TRUE(cabinet && mover);
    platform::Camera* cam = game->MainCamera();
    const platform::Vector3 c = cam->node()->position();
    // The camera is moved sideways before any pixel is worked out, since Screen depends on its x.
    cam->node()->SetPosition({8.3f, c.y, c.z});
    // The empty check must come first, as the head is read right after it. Past 0.3 the note is
    // well on its way but far from arriving.
    ASSERT_TRUE(RunUntil([&] { return !mover->MovingTunes().empty() && mover->MovingTunes()[0]->ctr > 0.3f; }, 600));
    const TuneData* note = mover->MovingTunes()[0].get();
    Node* clone = note->tune.Get();
    // The pad is taken from the note's own lane, so the test does not depend on which lane was
    // drawn.
    const std::string pad = note->original.area->node()->name();
    const platform::Vector2 px = Screen(Prop("NoteCabinet/" + pad)->position());
    const size_t before = AllNotes(mover).size();
    // Press and release get a frame each, so the input is seen as a finger going down and then up.
    platform::Input::Of(app).PointerDown(0, px);
    Run(1);
    platform::Input::Of(app).PointerUp(0, px);
    Run(1);
    EXPECT_TRUE(std::none_of(AllNotes(mover).begin(), AllNotes(mover).end(),
                             [&](const TuneData* n) { return n->tune.Get() == clone; }))
        << "the note popped";
    // One note is gone and a wave may have brought two in these frames, so the count can rise by 1
    // at most.
    EXPECT_LE(AllNotes(mover).size(), before + 1);
    EXPECT_EQ(Sounding("arcade_correct"), 1);
    // At 1/30 a frame, two frames of fading leave about 0.93.
    EXPECT_GT(Alpha(Prop("NoteCabinet/" + pad + "/Glow")), 0.9f) << "the pad lit and began to fade";

    Run(30);
    ASSERT_FALSE(mover->MovingTunes().empty()) << "notes are in flight as the hall is left";
    Revisit("ferla5_nightclub");
    const auto saved = platform::FileSystem::ReadAllText(data.path() + "/SceneData/ferla5_nightclub.json");
    ASSERT_TRUE(saved);
    // A clone's name ends in "_clone", so searching the file's whole text is enough to find a
    // saved note.
    EXPECT_EQ(saved->find("_clone"), std::string::npos) << "no note in flight is saved";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    for (const auto& line : log.lines())
        if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

}  // namespace
