/*
 * Supplies the fixed strings, numbers and lookup tables that other code refers to by name instead
 * of repeating literals. The three table functions return const references to shared tables, so
 * callers read them without copying. The rest are compile-time constants that need no set-up and
 * no definition in a source file. The string views point at literals, which live as long as the
 * program, so a view may be kept freely. Paths that share a folder are each spelled out in full,
 * and the checks at the end stop the build when an age bound changes its number of digits.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "play/content/recipes_detail.h"
#include "play/persistence/scene_data.h"

// The app's fixed values. The tables are built on first use and never change afterwards.
class Constants {
public:
    // The locations, in table order.
    static const std::vector<SceneData>& Scenes();
    // The food mixer's recipes, in book order.
    static const std::vector<RecipesDetail>& RecipesBook();
    // Ingredient names; an ingredient index is a position in this list.
    static const std::vector<std::string>& ListOfIngredients();

    // The ages in whole years the parental gate accepts.
    static constexpr int32_t MINIMAL_AGE = 18;
    // Together with MINIMAL_AGE this gives a range from 18 to 100, so an accepted age has either
    // two or three digits.
    static constexpr int32_t MAXIMUM_AGE = 100;

    // The short id of the location whose name is `sceneName` in lower case; throws
    // std::runtime_error for a name the table lacks.
    static std::string GetSceneID(std::string_view sceneName);

    // Resource paths and save folder.
    static constexpr std::string_view ResourcesSprite = "Sprites/";
    // Names a single resource and has no file extension, as does CharacterDefaultSceneData.
    static constexpr std::string_view CharacterDefaultJSONLoadPath = "JSON/Characters/DefaultCharDesign";
    // Ends without a slash, so a separator must be added before a child name; appending "A"
    // directly would give "Showcase/Sprites/CharactersA".
    static constexpr std::string_view BaseShowCaseCharacterFolder = "Showcase/Sprites/Characters";
    static constexpr std::string_view CharacterDefaultSceneData = "JSON/Characters/DefaultCharacterScene";
    // The same path as BaseShowCaseCharacterFolder without its leading "Showcase/". It has no
    // closing slash either.
    static constexpr std::string_view BaseCharacterFolder = "Sprites/Characters";
    // Ends with a slash, so a texture name can be appended as it is.
    static constexpr std::string_view DefaultDrinkTexturePath = "Sprites/DefaultTextures/";
    // This is DefaultDrinkTexturePath followed by "common_drink_texture", written out again.
    // Moving the folder means editing both values.
    static constexpr std::string_view DefaultCommonDrinkTexture = "Sprites/DefaultTextures/common_drink_texture";
    // Relative folder name; ResourceSceneData ends in the same text but starts under "JSON/", so
    // the two are different locations.
    static constexpr std::string_view SceneDataFolderName = "SceneData/";
    static constexpr std::string_view ResourceSceneData = "JSON/SceneData/";
    static constexpr std::string_view ResourceTemplateObjects = "Templates/Objects/";
    static constexpr std::string_view ResourceTemplateClonedObjects = "Templates/ClonedSceneNodes/";
    // Ends in the start of a file name, not in a slash. Appended text continues that name: adding
    // "3" gives "Sprites/Recipes/recipe3".
    static constexpr std::string_view ResourcesSpriteRecipe = "Sprites/Recipes/recipe";
    // Node names.
    static constexpr std::string_view GameContent = "GameContent";
    static constexpr std::string_view GameplayGroup = "GameplayGroup";
    // Begins with the whole text of UserTapAreaName, "TapArea". A prefix or substring test for
    // that name would match this one too, so compare complete names.
    static constexpr std::string_view MainCameraMover = "TapAreaCameraMover";
    static constexpr std::string_view SceneNodeParts = "Parts";
    // Has the same text as DrinkTextureTag. One is a node name and the other a tag, so changing
    // one does not change the other.
    static constexpr std::string_view DrinkTexture = "DrinkTexture";
    static constexpr std::string_view CharacterPool = "CharacterPool";
    static constexpr std::string_view NavigationGroup = "NavigationGroup";
    static constexpr std::string_view UserTapAreaName = "TapArea";
    // Layers.
    static constexpr std::string_view LayerSurface = "Surface";
    // The space is part of the name, and a lookup by string has to include it.
    static constexpr std::string_view LayerIgnoreRaycast = "Ignore Raycast";
    // The layer numbers are plain indices, not bit masks: index 3 corresponds to the mask 1 << 3 =
    // 8.
    static constexpr int32_t LayerCameraMoverIndex = 3;
    // Nothing in this header ties this number to the name in LayerSurface, so a change to the
    // layer set has to be carried into both by hand.
    static constexpr int32_t LayerSurfaceIndex = 6;
    static constexpr int32_t LayerColliderIndex = 7;
    static constexpr int32_t LayerUserInputIndex = 8;
    // Tags.
    static constexpr std::string_view DrinkTextureTag = "DrinkTexture";
    static constexpr std::string_view CameraFlashTag = "CameraFlash";
    static constexpr std::string_view NonPartTag = "NonPart";
    static constexpr std::string_view UnsaveableTag = "Unsaveable";
    // Sorting orders.
    static constexpr int32_t DragLayerSortingOrder = 100;
    // One below DragLayerSortingOrder, which keeps the two orders distinct. ZovAutoSortingGroup
    // writes sibling indices as sorting orders, so a node with sibling index 99 would get this
    // same order.
    static constexpr int32_t CharPanelSortingOrder = 99;
    // Tween names.
    static constexpr std::string_view TwDragRotationObjName = "tw_drag_rotation_object";
    // This is the beginning of TwDragRotationObjName's value, so tweens have to be told apart by
    // the full name, not by a prefix.
    static constexpr std::string_view TwDragRotationName = "tw_drag_rotation";
    // The "tw_end_" form goes with the name that has plain "tw_" in its place. Drag rotation,
    // drink rotation, refill, pour and pour rotation are paired this way.
    static constexpr std::string_view TwEndDragRotationName = "tw_end_drag_rotation";
    static constexpr std::string_view TwDrinkRotationName = "tw_drink_rotation";
    static constexpr std::string_view TwEndDrinkRotationName = "tw_end_drink_rotation";
    static constexpr std::string_view TwDrinkRefillName = "tw_drink_refill";
    static constexpr std::string_view TwEndDrinkRefillName = "tw_end_drink_refill";
    static constexpr std::string_view TwDrinkPourName = "tw_drink_pour";
    static constexpr std::string_view TwEndDrinkPourName = "tw_end_drink_pour";
    // The drag scale pair is told apart by its "up" and "down" endings and has no "tw_end_" form.
    static constexpr std::string_view TwDragScaleUpName = "tw_drag_scale_up";
    static constexpr std::string_view TwDragScaleDownName = "tw_drag_scale_down";
    static constexpr std::string_view TwGravityScaleDownName = "tw_gravity_scale_down";
    static constexpr std::string_view TwGravityRotationName = "tw_gravity_rotation";
    static constexpr std::string_view TwDestroyScaleDown = "tw_destroy_scale_down";
    static constexpr std::string_view TwWaterSurfaceFloating = "tw_water_surface_floating";
    static constexpr std::string_view TwOuterSpaceFloating = "tw_outer_space_floating";
    static constexpr std::string_view TwSmallJump = "tw_small_jump";
    // The value ends in "scale_up", unlike the constant's name. Data that refers to the tween by
    // text has to use the value.
    static constexpr std::string_view TwGrowPlantGrowScale = "tw_grow_plant_scale_up";
    static constexpr std::string_view TwPourRotationName = "tw_pour_rotation";
    static constexpr std::string_view TwEndPourRotationName = "tw_end_pour_rotation";
    // Collider part names.
    static constexpr std::string_view ColliderLeftHandName = "HandLeftCollider";
    // The words stand in a different order in the value than in the constant's name, so search
    // scene data for "HandRightCollider".
    static constexpr std::string_view ColliderRightHandName = "HandRightCollider";
    static constexpr std::string_view ColliderOuterBodyName = "OuterBodyCollider";
    // Starts with the text of ColliderPlaceMouthName, "Mouth", so only a comparison of the whole
    // string separates the two.
    static constexpr std::string_view ColliderPlaceMouthEatName = "MouthEat";
    static constexpr std::string_view ColliderPlaceDrinkRefillerMachine = "DrinkRefillerMachine";
    static constexpr std::string_view ColliderPlaceChair = "ChairPlaceColliderPart";
    static constexpr std::string_view ColliderPlaceDrink = "DrinkPlaceColliderPart";
    // The horizontal bed has separate left and right places, while the vertical one has a single
    // place.
    static constexpr std::string_view ColliderBedHorizontalLeft = "BedHorLeftPlaceColliderPart";
    static constexpr std::string_view ColliderBedHorizontalRight = "BedHorRightPlaceColliderPart";
    static constexpr std::string_view ColliderBedVertical = "BedVerPlaceColliderPart";
    static constexpr std::string_view ColliderDeepWater = "DeepWaterPlaceColliderPart";
    static constexpr std::string_view ColliderPathMover = "PathMoverPlaceColliderPart";
    static constexpr std::string_view ColliderCharPanel = "CharPanelPlaceColliderPart";
    static constexpr std::string_view ColliderGarbage = "GarbageColliderPart";
    static constexpr std::string_view ColliderChopable = "ChopablePlaceColliderPart";
    static constexpr std::string_view ColliderPizza = "PizzaColliderPart";
    static constexpr std::string_view ColliderSprayPaint = "SprayPaintColliderPart";
    static constexpr std::string_view ColliderVerticalPlatePlace = "VerticalPlatePlacePart";
    static constexpr std::string_view ColliderYogaStandPosePlace = "YogaStandPosePlacePart";
    static constexpr std::string_view ColliderYogaSitPosePlace = "YogaSitPosePlacePart";
    static constexpr std::string_view ColliderTreadmillPlace = "TreadmillColliderPart";
    // Also occurs inside "OuterBodyCollider", the value of ColliderOuterBodyName. A substring
    // search for "Body" would find both.
    static constexpr std::string_view ColliderPlaceBodyName = "Body";
    static constexpr std::string_view ColliderPlaceMouthName = "Mouth";
    static constexpr std::string_view ColliderPhotoMachine = "PhotoMachineColliderPart";
    static constexpr std::string_view ColliderFilmTray = "FilmTrayColliderPart";
    static constexpr std::string_view ColliderPaintBucket = "PaintBucketColliderPart";
    static constexpr std::string_view ColliderCement = "CementColliderPart";
    static constexpr std::string_view ColliderAirplane = "AirplaneColliderPart";
    static constexpr std::string_view ColliderDirt = "DirtColliderPart";
    // Differs from ColliderCleaningSubmit only in the word before "Part", so the common beginning
    // is not enough to identify either.
    static constexpr std::string_view ColliderCleaningTrigger = "CleaningColliderTriggerPart";
    static constexpr std::string_view ColliderCleaningSubmit = "CleaningColliderSubmitPart";
    static constexpr std::string_view ColliderOuterSpace = "OuterSpacePart";
    static constexpr std::string_view ColliderStoveArea = "Stove";
    static constexpr std::string_view ColliderSkewerArea = "SkewerPlace";
    static constexpr std::string_view ColliderWearArea = "WearArea";
    static constexpr std::string_view ColliderEyeGlassPlace = "EyeGlassPlace";
    static constexpr std::string_view ColliderCameraPlace = "CameraPlace";
    static constexpr std::string_view ColliderWashingMachineDetergent = "DetergentPlace";
    static constexpr std::string_view ColliderCandleLiquid = "CandleLiquidPlace";
    static constexpr std::string_view ColliderPrinterPaper = "PrinterPaperPlace";
    static constexpr std::string_view ColliderPrinterShirtPlace = "PrinterMachineShirtPlace";
    // The values in this group follow no single suffix: some end in "ColliderPart", others in
    // "Place", "Part" or neither. A name therefore cannot be built from a rule and has to be taken
    // from its constant.
    static constexpr std::string_view ShredderPlace = "ShredderPlacePart";
    static constexpr std::string_view AirportTicketPlace = "AirportTicketMachinePlace";
    static constexpr std::string_view AirportTicketCutterPlace = "AirportTicketCutterPlace";
    static constexpr std::string_view ColliderSpecialSuitPlace = "SpecialSuitPlace";
    static constexpr std::string_view ColliderCottonCandyHole = "CottonCandyHole";
    static constexpr std::string_view ColliderCottonCandyStickPlace = "CottonCandyStickPlace";
    static constexpr std::string_view ColliderAnimalMilkingPart = "AnimalMilkingPart";
    static constexpr std::string_view ColliderMilkBottleMachinePart = "MilkBottleMachinePart";
    static constexpr std::string_view ColliderIceMachineFruitPlace = "IceFruitPlace";
    static constexpr std::string_view ColliderSandBeach = "SandPlace";
    static constexpr std::string_view ColliderSandBeachBucket = "SandBucketCollider";
    static constexpr std::string_view ColliderBalloonRepairPlace = "Scratch";
    static constexpr std::string_view ColliderPuzzlePlaceJigsaw = "PuzzlePlaceJigsaw";
    static constexpr std::string_view ColliderWaffleMachine = "WaffleMachineArea";
    static constexpr std::string_view ColliderGachaCoin = "GachaCoinPlaceCollider";
    // Surface names.
    static constexpr std::string_view SurfaceColliderName = "SurfaceCol";
    static constexpr std::string_view SurfaceStandArea = "StandArea";
    static constexpr std::string_view SurfaceWater = "WaterSurface";
    // "WaterSurface" is not contained in this value, because "Shallow" stands between the two
    // words. A search for the SurfaceWater text does not find shallow water.
    static constexpr std::string_view ShallowWaterSurface = "WaterShallowSurface";
    static constexpr std::string_view MudSurface = "MudSurface";
    static constexpr std::string_view CookerSurface = "CookerSurfacePart";
    // Default sound names.
    static constexpr std::string_view DefaultStartDragSound = "start_drag";
    static constexpr std::string_view DefaultLandedSound = "landed";
    // Extends DefaultLandedSound's "landed", so the two need an exact comparison.
    static constexpr std::string_view DefaultLandedLowSound = "landed_low";
    static constexpr std::string_view DefaultLandedWaterSound = "water_splash";
    static constexpr std::string_view DefaultGameNavigatioTapSound = "button";
    static constexpr std::string_view DefaultStickedSound = "stickable";
    // Sound names carry no folder and no extension; whatever loads them has to supply both if it
    // needs them.
    static constexpr std::string_view DefaultEatSound = "eat";
    static constexpr std::string_view DefaultDrinkSound = "drink";
    static constexpr std::string_view DefaultFridgeDoorOpenSound = "open_fridge";
    static constexpr std::string_view DefaultFridgeDoorCloseSound = "close_fridge";
    // The wooden door has only an opening sound here, while the fridge, metal and slide doors each
    // have an opening and a closing one.
    static constexpr std::string_view DefaultWoodenDoorOpenSound = "open_wooden_door";
    static constexpr std::string_view DefaultMetalDoorOpenSound = "open_metal_door";
    static constexpr std::string_view DefaultMetalDoorCloseSound = "close_metal_door";
    static constexpr std::string_view DefaultSlideDoorOpenSound = "open_slide_door";
    static constexpr std::string_view DefaultSlideDoorCloseSound = "close_slide_door";
    // Numbers.
    static constexpr float BigObjectPartSize = 7.0f;
    // 0.1 has no exact binary form, so test a computed height against it with an ordering or a
    // tolerance, not with equality.
    static constexpr float BottomGHeight = 0.1f;
    static constexpr float TwStickMoveDefaultDuration = 0.22f;
};

// Holds for 10 to 99, so 18 passes, while 9 or 100 would stop the build.
static_assert(Constants::MINIMAL_AGE >= 10 && Constants::MINIMAL_AGE <= 99, "the lower age bound has two digits");
// 100 is the smallest value that passes. Lowering the limit to 99 would stop the build, as code
// written for three digits would no longer fit the range.
static_assert(Constants::MAXIMUM_AGE >= 100 && Constants::MAXIMUM_AGE <= 999, "the upper age bound has three digits");
