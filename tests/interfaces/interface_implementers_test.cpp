// Every capability the game asks its components and controllers for is implemented by a game
// class: the registered component types are made and asked through dynamic_cast, and the
// controllers of a started play scene are the ones its built-in makers give. This executable
// links no test component that could stand in for a missing one (the shared test support
// registers only a recorder with no game interface).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/i_scene_transition_view.h"
#include "app/packs/i_download_progress.h"
#include "app/packs/i_sprite_loader.h"
#include "characters/custom/i_character_ui_page.h"
#include "characters/custom/i_character_ui_screen_controller.h"
#include "characters/i_character_view.h"
#include "framework/engine/i_scene_controller.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/i_scene_switcher.h"
#include "framework/engine/i_system.h"
#include "framework/persistence/i_persister.h"
#include "outreach/i_outreach_settings.h"
#include "platform/core/file_system.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/data/component_registry.h"
#include "platform/resources/resources.h"
#include "play/engine/components/i_component_controller.h"
#include "play/engine/components/i_component_saveable.h"
#include "play/engine/components/i_on_enter_char_panel.h"
#include "play/engine/components/i_on_exit_char_panel.h"
#include "play/engine/components/i_play_character.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/controllers/i_dragged_objs_releaser.h"
#include "play/engine/controllers/i_gameplay_overlay.h"
#include "play/engine/controllers/i_gravity_or_stick_decider.h"
#include "play/engine/controllers/i_location_object_creator.h"
#include "play/engine/controllers/i_location_progress_persister.h"
#include "play/engine/controllers/i_main_camera_controller.h"
#include "play/engine/controllers/i_main_camera_mover.h"
#include "play/engine/controllers/i_particle_pool.h"
#include "play/engine/controllers/i_progressing_trasher.h"
#include "play/engine/controllers/i_radio.h"
#include "play/engine/controllers/i_radio_music_controller.h"
#include "play/engine/controllers/i_raycast_layer_order.h"
#include "play/engine/controllers/i_runtime_object_creation.h"
#include "play/engine/controllers/i_trash_list_persister.h"
#include "play/engine/controllers/i_trash_trigger.h"
#include "play/engine/controllers/i_water_surface_linked.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/i_destroyable.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/engine/input/i_other_start_drag_listener.h"
#include "play/engine/input/i_start_drag_listener.h"
#include "play/engine/input/i_tappable_disabler.h"
#include "play/engine/input/i_user_input_drag.h"
#include "play/engine/input/i_user_input_press.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/persistence/i_character_saves.h"
#include "play/persistence/i_game_data_version_check.h"
#include "play/persistence/i_location_template_packs.h"
#include "play/persistence/i_moved_objects_list.h"
#include "play/persistence/i_object_trash_list.h"
#include "play/physics/colliders/i_collision_controller.h"
#include "play/physics/colliders/i_gravity_trigger.h"
#include "play/physics/colliders/i_landed_listener.h"
#include "play/physics/colliders/i_move_collider_checker.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "play/physics/colliders/i_obj_fall_into_surface_checker.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/i_stick_rule_list.h"
#include "play/physics/colliders/i_sticked_done_listener.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"
#include "play/physics/colliders/i_surface_rest_recorder.h"
#include "play/physics/colliders/i_surface_target_checker.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"
#include "play/physics/gravity/i_water_fall_listener.h"
#include "play/physics/i_char_panel.h"
#include "play/physics/i_drag_layer_mover.h"
#include "play/physics/i_force_stoppable.h"
#include "play/physics/i_gravityable.h"
#include "play/physics/i_jumpable.h"
#include "play/physics/i_outer_space_recorder.h"
#include "play/physics/i_place_holder.h"
#include "play/physics/i_stick_and_destroyer.h"
#include "play/physics/i_surface_from_collision.h"
#include "play/physics/i_surface_holder.h"
#include "play/physics/i_unmove_collideable.h"
#include "play/physics/i_water_surface_remover.h"
#include "play/physics/layers/i_water_surface_layering.h"
#include "play/physics/reactions/i_garbage_bin.h"
#include "play/physics/reactions/i_ink.h"
#include "play/physics/reactions/i_pen.h"
#include "play/physics/stick/i_stickable.h"
#include "props/food/i_drink_refill_machine.h"
#include "props/food/i_drink_refill_pitcher.h"
#include "props/food/i_drinkable.h"
#include "props/food/i_milk_bottle_machine.h"
#include "props/general/i_cement.h"
#include "props/general/i_repaintable.h"
#include "props/home/i_brick_wall_drawing_tool.h"
#include "props/home/i_cleanable.h"
#include "props/home/i_cleaning_tool.h"
#include "props/nature/i_blinking_trigger.h"
#include "tests/support/test_app.h"

namespace {

using platform::Component;
using platform::ComponentRegistry;
using Kind = ComponentControllerKind;

template <class I>
bool ComponentIs(const Component* c) {
    // A null component gives false instead of failing, because dynamic_cast of a null pointer is
    // null.
    return dynamic_cast<const I*>(c) != nullptr;
}

// One row of the query tables. The check is a plain function pointer, which lets interfaces with
// no common base sit side by side in one vector.
struct ComponentCapability {
    // Printed only in failure messages; the check itself never looks at it.
    const char* name;
    // An instantiation of ComponentIs for the interface named beside it.
    bool (*is)(const Component*);
};

// The argument is used both as text and as type, so the printed name cannot drift from the
// interface tested. QLLBY_CAPABILITY(IPen) becomes ComponentCapability{"IPen",
// &ComponentIs<IPen>}.
#define QLLBY_CAPABILITY(I) ComponentCapability{#I, &ComponentIs<I>}

// What the engine and the game's controllers, systems and screens ask components for.
const std::vector<ComponentCapability>& QueriedOfComponents() {
    // Built on the first call and shared by reference afterwards. A row here demands an
    // implementer at once: adding an interface that no registered component derives from turns the
    // test red, so such an interface goes into AwaitedOfComponents until its first class is
    // registered. The order of the rows affects only the order of the failure messages.
    static const std::vector<ComponentCapability> table{
        QLLBY_CAPABILITY(IUpdateableComponent),      QLLBY_CAPABILITY(IComponentSaveable),
        QLLBY_CAPABILITY(IUserInputTap),             QLLBY_CAPABILITY(IUserInputPress),
        QLLBY_CAPABILITY(IUserInputDrag),            QLLBY_CAPABILITY(IEndDragListener),
        QLLBY_CAPABILITY(ITrashTrigger),             QLLBY_CAPABILITY(IOnEnterCharPanel),
        QLLBY_CAPABILITY(IGravityable),              QLLBY_CAPABILITY(IForceStoppable),
        QLLBY_CAPABILITY(IJumpable),                 QLLBY_CAPABILITY(IStickable),
        QLLBY_CAPABILITY(IStickRuleList),            QLLBY_CAPABILITY(IUnmoveCollideable),
        QLLBY_CAPABILITY(IUnmoveColliderDisabler),   QLLBY_CAPABILITY(IMoveColliderTrigger),
        QLLBY_CAPABILITY(IPlaceColliderTrigger),     QLLBY_CAPABILITY(IMoveColliderChecker),
        QLLBY_CAPABILITY(IStickedDoneListener),      QLLBY_CAPABILITY(IGravityTrigger),
        QLLBY_CAPABILITY(ILandedListener),           QLLBY_CAPABILITY(ICharPanel),
        QLLBY_CAPABILITY(ICharacterView),            QLLBY_CAPABILITY(IParticlePool),
        QLLBY_CAPABILITY(IRuntimeObjectCreation),    QLLBY_CAPABILITY(ILocationObjectCreator),
        QLLBY_CAPABILITY(ILocationProgressPersister), QLLBY_CAPABILITY(IMovedObjectsList),
        QLLBY_CAPABILITY(IObjectTrashList),          QLLBY_CAPABILITY(ITrashListPersister),
        QLLBY_CAPABILITY(IGameDataVersionCheck),     QLLBY_CAPABILITY(ISceneTransitionView),
        QLLBY_CAPABILITY(IDownloadProgress),         QLLBY_CAPABILITY(ISpriteLoader),
        QLLBY_CAPABILITY(ISpriteLoaderArray),        QLLBY_CAPABILITY(ISpriteLoaderCommon),
        QLLBY_CAPABILITY(ICharacterUIPage),          QLLBY_CAPABILITY(ICharacterUIScreenController),
        QLLBY_CAPABILITY(IPersister),                QLLBY_CAPABILITY(ISystem),
        QLLBY_CAPABILITY(ISceneController),          QLLBY_CAPABILITY(ISceneStarter),
        QLLBY_CAPABILITY(IGarbageBin),               QLLBY_CAPABILITY(IInk),
        QLLBY_CAPABILITY(IPen),                      QLLBY_CAPABILITY(IDestroyable),
        QLLBY_CAPABILITY(IPlayCharacter),            QLLBY_CAPABILITY(IRadio),
        QLLBY_CAPABILITY(IMainCameraMover),          QLLBY_CAPABILITY(IGameplayOverlay),
        QLLBY_CAPABILITY(ICharacterSaves),           QLLBY_CAPABILITY(ISceneSwitcher),
        QLLBY_CAPABILITY(ILocationTemplatePacks),
        QLLBY_CAPABILITY(IDrinkable),                QLLBY_CAPABILITY(IDrinkRefillPitcher),
        QLLBY_CAPABILITY(IDrinkRefillMachine),       QLLBY_CAPABILITY(IMilkBottleMachine),
        QLLBY_CAPABILITY(IStartDragListener),        QLLBY_CAPABILITY(IObjFallIntoSurfaceChecker),
        QLLBY_CAPABILITY(IObjStickIntoPlaceColChecker),
        QLLBY_CAPABILITY(ISurfaceColliderTrigger),   QLLBY_CAPABILITY(ISurfaceColliderRemoved),
        QLLBY_CAPABILITY(ISurfaceTargetChecker),
        QLLBY_CAPABILITY(IOutreachSettings),
        QLLBY_CAPABILITY(IRepaintable),
        QLLBY_CAPABILITY(IBlinkingTrigger),
        QLLBY_CAPABILITY(ITappableDisabler),
        QLLBY_CAPABILITY(ICement),
        QLLBY_CAPABILITY(ICleanable),                QLLBY_CAPABILITY(ICleaningTool),
        QLLBY_CAPABILITY(IBrickWallDrawingTool),
    };
    return table;
}

// Capabilities the engine already asks for whose only implementers are props not built yet. Each
// names the classes that will implement it; when one of them is registered, it must.
struct Awaited {
    // Checked against each name of the row separately, unlike a row of QueriedOfComponents, where
    // a single implementer among all types is enough.
    ComponentCapability capability;
    // Registry names held as text, so a row can name a class that has no header to include yet.
    // The spelling must match the registered type name exactly, since a name the registry does not
    // know is passed over.
    std::vector<const char*> implementers;
};
const std::vector<Awaited>& AwaitedOfComponents() {
    // An interface may fill several rows; ISurfaceColliderTrigger has three, and they act as one
    // longer list because each name is checked alone. An interface may also stand in both tables:
    // QueriedOfComponents then asks for some implementer of IStartDragListener, while the row here
    // asks that ZovPaintRoller in particular be one. A class may likewise appear under several
    // interfaces, as ZovTrampoline does, and then owes all of them.
    static const std::vector<Awaited> table{
        {QLLBY_CAPABILITY(IStartDragListener),
         {"ZovPaintRoller"}},
        {QLLBY_CAPABILITY(IOtherStartDragListener),
         {"ZovTrampoline", "ZovSlide", "ZovPaperPhotoSurface", "ZovFoodMixerSurface"}},
        {QLLBY_CAPABILITY(IOnExitCharPanel), {"ZovCandleSmoke"}},
        {QLLBY_CAPABILITY(IObjFallIntoSurfaceChecker),
         {"ZovSeafoodWasher", "ZovFoodConverterMachine"}},
        {QLLBY_CAPABILITY(IObjStickIntoPlaceColChecker),
         {"ZovJuicerBottling", "ZovFoodConverterMachine", "ZovPieMachine", "ZovPopcornMachine"}},
        {QLLBY_CAPABILITY(ISurfaceColliderTrigger), {"ZovTrampoline", "ZovMilkBottleMachine"}},
        {QLLBY_CAPABILITY(ISurfaceColliderRemoved), {"ZovMilkBottleMachine"}},
        {QLLBY_CAPABILITY(ISurfaceColliderTrigger), {"ZovFilmLiquidTraySurface", "ZovPaperPhotoSurface"}},
        {QLLBY_CAPABILITY(ISurfaceColliderTrigger), {"ZovConveyerBelt", "ZovSecurityCheckMachine"}},
        {QLLBY_CAPABILITY(ISurfaceColliderRemoved), {"ZovConveyerBelt", "ZovSecurityCheckMachine"}},
    };
    return table;
}

// One made instance of every registered component type, by name.
struct Made {
    // Kept beside the instance so that a match can be listed under the name it was registered
    // with.
    std::string name;
    // Sole owner; the component is destroyed together with the vector that holds it.
    std::unique_ptr<Component> instance;
};
// Goes through the registry's own list of names, so a newly registered component takes part
// without any change here. The instances are not attached to a node by this code, so callers
// should rely on their dynamic type and not on behaviour that needs a scene.
std::vector<Made> MakeEveryRegisteredType() {
    std::vector<Made> made;
    // A type for which Create returns null is left out, which also guarantees that every instance
    // in the result is non-null.
    for (const std::string& name : ComponentRegistry::TypeNames())
        if (auto c = ComponentRegistry::Create(name)) made.push_back({name, std::move(c)});
    return made;
}

// Adds nothing of its own; the controller test takes the app and its Step from the base fixture.
class InterfaceImplementersTest : public testing_support::AppTest {};

// Two passes with opposite directions. The first starts from an interface and looks for any class
// that has it; the second starts from a named class and insists that this class has the interface,
// even when another one already satisfies the first pass.
TEST_F(InterfaceImplementersTest, EveryCapabilityAskedOfComponentsHasARegisteredGameImplementer) {
    // Made once and reused for every capability, so the registry is not instantiated again for
    // each row of the table.
    const std::vector<Made> made = MakeEveryRegisteredType();
    // Stops the test here when few or no components are registered, since otherwise nearly every
    // row below would fail and bury the real cause. The bound is strict: 100 instances fail, 101
    // pass.
    ASSERT_GT(made.size(), 100u) << "the game's components are linked in";
    for (const ComponentCapability& capability : QueriedOfComponents()) {
        // Starts empty for each capability, so a match for one interface cannot count for the
        // next.
        std::vector<std::string> implementers;
        for (const Made& m : made)
            if (capability.is(m.instance.get())) implementers.push_back(m.name);
        // EXPECT rather than ASSERT lets the loop go on, so one run reports every interface that
        // lacks an implementer.
        EXPECT_FALSE(implementers.empty()) << capability.name << " is asked for, but no registered component implements it";
    }
    // Works per class: once ZovSlide is registered it must cast to IOtherStartDragListener,
    // whether or not ZovTrampoline already does.
    for (const Awaited& awaited : AwaitedOfComponents())
        for (const char* name : awaited.implementers) {
            // A class that is not registered yet is no failure; its obligation begins with its
            // registration, without an edit to this test.
            if (!ComponentRegistry::Has(name)) continue;
            // A fresh instance is looked up by name instead of searching the vector above. Should
            // Create return null for a registered name, the check answers false and the
            // expectation fails without a crash.
            const std::unique_ptr<Component> instance = ComponentRegistry::Create(name);
            EXPECT_TRUE(awaited.capability.is(instance.get()))
                << name << " is registered but does not implement " << awaited.capability.name;
        }
}

// The controller counterpart of ComponentIs, starting from IComponentController. A null controller
// gives false, so a kind that has no controller fails its rows instead of being dereferenced.
template <class I>
bool ControllerIs(IComponentController* c) {
    return dynamic_cast<I*>(c) != nullptr;
}
// Unlike a component capability, this one is bound to a place: the interface has to be found on
// the controller of the given kind, and having it on a controller of another kind does not count.
struct ControllerCapability {
    const char* name;
    // The key handed to GetController when the row is checked.
    Kind kind;
    bool (*is)(IComponentController*);
};
// Only the interface is turned into text. The kind stays a value, which is why failures print it
// as a number.
#define QLLBY_CONTROLLER_CAPABILITY(I, kind) ControllerCapability{#I, kind, &ControllerIs<I>}

// A play scene whose controllers come from the built-in makers, started through the App loop.
TEST_F(InterfaceImplementersTest, EveryCapabilityAskedOfControllersIsImplementedByTheBuiltInOnes) {
    // Content files and saved data get separate temporary directories, so nothing the scene
    // persists lands among the resources it reads.
    testing_support::TempDir res, data;
    // Set before the scene is loaded, so the persisters it starts find the temporary directory
    // already in place.
    platform::FileSystem::SetPersistentDataPath(data.path());
    // The path without its extension is what the engine's m_systemTemplates names in the scene
    // below; moving or renaming the template means changing both.
    res.Write("Templates/Systems/Persisters.json", R"({"name": "Persisters", "components": [{"type": "GamePersisters"}],
        "children": [{"name": "App", "components": [{"type": "ZovPersister"}]}]})");
    // The smallest scene that brings up a game controller. The refs are absolute node paths, so a
    // renamed node needs its refs renamed too: the starter points to /Game, and the game
    // controller to /Content, /DragLayer and /Camera. The camera ref also names a component,
    // because that field wants the Camera and not its node.
    res.Write("Scenes/Gameplay.json", R"({"name": "Gameplay", "children": [
        {"name": "Engine", "components": [{"type": "RuvoEngine", "m_systemTemplates": ["Templates/Systems/Persisters"]}]},
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": [{"ref": "/Game"}]}]},
        {"name": "Game", "components": [{"type": "ZovGameController", "m_gameContent": {"ref": "/Content"},
            "m_dragLayer": {"ref": "/DragLayer"}, "m_mainCamera": {"ref": "/Camera", "component": "Camera"}}]},
        {"name": "Camera", "pos": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 3}]},
        {"name": "Content", "children": [{"name": "FrontGroup", "components": [{"type": "ZovObject"}]}]},
        {"name": "DragLayer", "components": [{"type": "ZovObject"}]}]})");
    // Resource paths are resolved against this root, so it has to be set before anything is
    // loaded.
    platform::Resources::SetRoot(res.path());
    // The build list holds the resource path, while the load that follows uses just the last part,
    // Gameplay.
    app.scenes().SetBuildList({"Scenes/Gameplay"});
    ASSERT_TRUE(app.scenes().LoadSceneNow("Gameplay"));
    // Controllers are asked for only after the app loop has run, since starting the scene is the
    // work of its starter component and not of the load call.
    Step(2);
    ZovGameController* game = nullptr;
    // Looking at the root nodes is enough because the game controller sits on /Game, which is
    // itself a root. With several controllers the last one would win; this scene has one.
    for (platform::Node* root : app.scenes().activeScene()->GetRootGameObjects())
        if (auto* g = root->GetComponent<ZovGameController>()) game = g;
    // Must be an ASSERT, as the pointer is dereferenced in every check below.
    ASSERT_TRUE(game);

    // One controller often answers for several interfaces: Layer for four, Gravity and WaterArea
    // for three each. Moving an interface to a controller of another kind means changing its row
    // here along with the code that asks for it.
    const std::vector<ControllerCapability> table{
        QLLBY_CONTROLLER_CAPABILITY(IRaycastLayerOrder, Kind::Layer),
        QLLBY_CONTROLLER_CAPABILITY(IDraggedObjsReleaser, Kind::Layer),
        QLLBY_CONTROLLER_CAPABILITY(IDragLayerMover, Kind::Layer),
        QLLBY_CONTROLLER_CAPABILITY(IWaterSurfaceLinked, Kind::Layer),
        QLLBY_CONTROLLER_CAPABILITY(ICollisionController, Kind::Collision),
        QLLBY_CONTROLLER_CAPABILITY(IPlaceHolder, Kind::Collision),
        QLLBY_CONTROLLER_CAPABILITY(ISurfaceHolder, Kind::Gravity),
        QLLBY_CONTROLLER_CAPABILITY(ISurfaceRestRecorder, Kind::Gravity),
        QLLBY_CONTROLLER_CAPABILITY(ISurfaceFromCollision, Kind::Gravity),
        QLLBY_CONTROLLER_CAPABILITY(IStickAndDestroyer, Kind::Destruction),
        QLLBY_CONTROLLER_CAPABILITY(IProgressingTrasher, Kind::Destruction),
        QLLBY_CONTROLLER_CAPABILITY(IMainCameraController, Kind::MainCamera),
        QLLBY_CONTROLLER_CAPABILITY(IWaterSurfaceRemover, Kind::WaterArea),
        QLLBY_CONTROLLER_CAPABILITY(IWaterSurfaceLayering, Kind::WaterArea),
        QLLBY_CONTROLLER_CAPABILITY(IWaterFallListener, Kind::WaterArea),
        QLLBY_CONTROLLER_CAPABILITY(IOuterSpaceRecorder, Kind::OuterSpace),
        QLLBY_CONTROLLER_CAPABILITY(IRadioMusicController, Kind::Music),
    };
    // Goes through the same GetController lookup with a kind that callers would use, so it tests
    // both the built controller and its place.
    for (const ControllerCapability& c : table)
        EXPECT_TRUE(c.is(game->GetController(c.kind))) << c.name << " is asked of the controller of kind "
                                                       << static_cast<int>(c.kind) << ", which does not implement it";
    // Visits every value from 0 up to Count, so it also covers kinds that have no row in the
    // table. It relies on the enumerators being contiguous with Count as the last.
    for (int k = 0; k < static_cast<int>(Kind::Count); ++k)
        EXPECT_TRUE(game->GetController(static_cast<Kind>(k))) << "no built-in controller of kind " << k;
    // Asked separately because the decider has its own accessor and is not reached through a kind.
    EXPECT_TRUE(game->GravOrStickDecider()) << "no built-in gravity-or-stick decider";
    // The path is set through a static call and outlasts this test, while the directory it points
    // to belongs to a local that is about to go out of scope.
    platform::FileSystem::SetPersistentDataPath("");
}

}  // namespace
