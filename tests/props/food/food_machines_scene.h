#pragma once
// The cooking scene for the café and kitchen machines: the collision controller reads a type
// table where pitchers, jars, sticks, toppings and toys are what the machines test for, and the
// machines' clips exist.
#include <string>

#include "play/physics/collision/zov_collision_controller.h"
#include "tests/framework/audio/audio_rig.h"
#include "tests/props/food/cooking_scene.h"

namespace food_machines_scene {

class FoodMachinesTest : public cooking_scene::CookingSceneTest {
protected:
    void SetUp() override {
        CookingSceneTest::SetUp();
        for (const char* clip : {"close_metal_door", "pour", "blender", "conveyor", "water_splash", "open_fridge",
                                 "close_fridge", "drink_machine_lever", "machine_press", "slide", "detergent_pour"})
            res.Write(std::string("Audio/Sfx/") + clip + ".wav", audio_rig::Wav(0.5f));
        res.Write("Data/TypeTable.json", R"({"m_commonObjectColsData": [
            {"m_type": "Holdable"}, {"m_type": "Food", "m_inheritedFrom": "Holdable"},
            {"m_type": "Topping", "m_inheritedFrom": "Food"}, {"m_type": "SauceKetchup", "m_inheritedFrom": "Holdable"},
            {"m_type": "WafflePitcher", "m_inheritedFrom": "Holdable"},
            {"m_type": "CottonCandyJar", "m_inheritedFrom": "Holdable"},
            {"m_type": "CottonCandyStick", "m_inheritedFrom": "Holdable"},
            {"m_type": "Toy", "m_inheritedFrom": "Holdable"}]})");
        gameFields += R"(, "m_commonObjectColData": "Data/TypeTable")";
    }

    // The scene, and the collision controller's own table for the contacts the tests hand over.
    void LoadMachines(const std::string& content) {
        LoadKitchen(content);
        auto* collision = dynamic_cast<ZovCollisionController*>(game->GetController(ComponentControllerKind::Collision));
        ASSERT_NE(collision, nullptr);
        ASSERT_NE(collision->CommonObjectColDataChecker(), nullptr);
        tableChecker = collision->CommonObjectColDataChecker();
    }
    ColliderTriggerData Contact(const std::string& moving, const std::string& place) {
        ColliderTriggerData data = Touch(moving, place);
        data.checker = tableChecker;
        return data;
    }
    platform::Node* At(const std::string& path) { return Find("Content")->Find(path); }

    const ZovCommonObjectCollisionDataChecker* tableChecker = nullptr;
};

}  // namespace food_machines_scene
