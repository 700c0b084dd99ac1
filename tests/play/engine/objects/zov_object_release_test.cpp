#include <gtest/gtest.h>

#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object_parenting.h"
#include "play/physics/i_drag_layer_mover.h"
#include "play/physics/i_force_stoppable.h"
#include "play/physics/i_place_holder.h"
#include "play/physics/i_surface_holder.h"
#include "play/physics/i_water_surface_remover.h"
#include "tests/support/game_scene.h"
#include "tests/support/null_component_controller.h"

using namespace game_scene;
using Kind = ComponentControllerKind;

namespace {

// Part identities only: the holders hand them back and nothing reads through them.
int placeToken = 0;
int surfaceToken = 0;
// The addresses of two separate ints are non-null and different, which is all the comparisons need
// to tell a place from a surface.
ZovUnmoveColliderPart* const kPlace = reinterpret_cast<ZovUnmoveColliderPart*>(&placeToken);
ZovUnmoveColliderPart* const kSurface = reinterpret_cast<ZovUnmoveColliderPart*>(&surfaceToken);

// Every holder the release reaches, writing each call as "<name>.<call> <object>".
class RecordingHolder : public NullComponentController,
                        public IPlaceHolder,
                        public ISurfaceHolder,
                        public IWaterSurfaceRemover,
                        public IDragLayerMover {
public:
    // One part answers both the place and the surface question, so the kind a holder is registered
    // under decides which role its part plays.
    RecordingHolder(std::string name, ZovUnmoveColliderPart* part) : m_name(std::move(name)), m_part(part) {}
    ZovUnmoveColliderPart* GetPlacePart(ZovObject*) override { return m_part; }
    ZovUnmoveColliderPart* GetSurfacePart(ZovObject*) override { return m_part; }
    // The exit type is written as its number, so ForceExit appears in the journal as 4.
    void RemoveLastStickedData(ZovObject* obj, DragColliderExitType type) override {
        Note("RemoveLastStickedData", obj, std::to_string(static_cast<int>(type)));
    }
    void RemoveLastSurfaceData(ZovObject* obj) override { Note("RemoveLastSurfaceData", obj); }
    void RemoveFromWaterSurface(ZovObject* obj) override { Note("RemoveFromWaterSurface", obj); }
    void ToDragLayer(ZovObject* obj, bool runtime) override { Note("ToDragLayer", obj, runtime ? "true" : "false"); }

private:
    // An empty extra adds no trailing space: "gravity.RemoveLastSurfaceData Cup" ends at the
    // object's id.
    void Note(const std::string& call, ZovObject* obj, const std::string& extra = "") {
        Journal().push_back(m_name + "." + call + " " + obj->ObjectId + (extra.empty() ? "" : " " + extra));
    }
    std::string m_name;
    ZovUnmoveColliderPart* m_part;
};

}  // namespace

class FallStopLog : public ZovComponentActive, public IForceStoppable {
    QLLBY_COMPONENT(FallStopLog)
public:
    // The line starts with the owner's id, not a holder's name, because this component sits on the
    // object being released.
    void ForceStop() override { Journal().push_back(Owner()->ObjectId + ".ForceStop"); }
};
QLLBY_REGISTER_COMPONENT(FallStopLog);

namespace {

class ObjectReleaseTest : public GameSceneTest {
protected:
    // Must run before Load, since the makers have to be in place when the scene's controllers are
    // built.
    void Holders(std::initializer_list<std::tuple<Kind, const char*, ZovUnmoveColliderPart*>> holders) {
        // A structured binding cannot be captured directly in C++17, hence the init captures. The
        // name is copied into a string that the stored maker owns.
        for (auto [kind, name, part] : holders)
            ZovGameController::SetControllerMaker(kind, [name = std::string(name), part = part](ZovGameController&) {
                return std::make_unique<RecordingHolder>(name, part);
            });
    }
    // The extra components are spliced in right after the ZovObject entry, so a non-empty argument
    // must begin with a comma. The result is null when the scene does not load, which is why
    // callers assert on it.
    ZovObject* Load(const std::string& components = "") {
        ZovGameController* game =
            LoadGameplay(R"({"name": "Cup", "components": [{"type": "ZovObject"})" + components + "]}");
        Journal().clear();
        return game ? game->GetObjectById("Cup") : nullptr;
    }
};

TEST_F(ObjectReleaseTest, SelfReleaseFreesWaterPlaceSurfaceFallThenMovesToTheDragLayer) {
    Holders({{Kind::WaterArea, "water", nullptr},
             {Kind::Collision, "collision", nullptr},
             {Kind::Gravity, "gravity", nullptr},
             {Kind::Layer, "layer", nullptr}});
    ZovObject* cup = Load(R"(, {"type": "FallStopLog"})");
    ASSERT_TRUE(cup);
    // The holders report no part here, yet each one is still told to let go.
    cup->Parenting().SelfRelease(DragColliderExitType::ForceExit);
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "water.RemoveFromWaterSurface Cup", "collision.RemoveLastStickedData Cup 4",
                             "gravity.RemoveLastSurfaceData Cup", "Cup.ForceStop", "layer.ToDragLayer Cup false"}));
}

// A scene without those holders and an object that does not fall: the release does nothing.
TEST_F(ObjectReleaseTest, SelfReleaseSkipsWhatTheSceneLacksQuietly) {
    Holders({{Kind::Gravity, "gravity", nullptr}});
    ZovObject* cup = Load();
    ASSERT_TRUE(cup);
    log.Clear();  // the scene's own start may report services it lacks
    cup->Parenting().SelfRelease(DragColliderExitType::TrahsedExit);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"gravity.RemoveLastSurfaceData Cup"}));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0);
    EXPECT_EQ(cup->Parenting().GetUnmoveColliderPart(), nullptr);
}

TEST_F(ObjectReleaseTest, UnmoveColliderPartIsThePlaceElseTheSurface) {
    struct Case {
        const char* what;
        ZovUnmoveColliderPart* place;
        ZovUnmoveColliderPart* surface;
        ZovUnmoveColliderPart* want;
    };
    for (const Case& c :
         {Case{"stuck and resting", kPlace, kSurface, kPlace}, Case{"resting only", nullptr, kSurface, kSurface},
          Case{"stuck only", kPlace, nullptr, kPlace}, Case{"free", nullptr, nullptr, nullptr}}) {
        // The place comes from the Collision holder and the surface from the Gravity one. Both
        // makers are set again for each case, and a new scene is loaded to use them.
        Holders({{Kind::Collision, "collision", c.place}, {Kind::Gravity, "gravity", c.surface}});
        ZovObject* cup = Load();
        ASSERT_TRUE(cup) << c.what;
        EXPECT_EQ(cup->Parenting().GetUnmoveColliderPart(), c.want) << c.what;
    }
}

}  // namespace
