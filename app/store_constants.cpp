/*
 * Keeps the fixed list of scene names and tells whether a given name is on it. Both functions read
 * the same list, so adding or removing an entry changes the listing and the check together.
 */
#include "app/store_constants.h"

#include <algorithm>

const std::vector<std::string>& StoreConstants::SceneAvailability() {
    // Built on the first call, which C++ makes safe across threads, and then shared: callers get a
    // reference to this one vector, not a copy.
    static const std::vector<std::string> kScenes = {
        "ferlaroom1", "ferlaroom2", "ferlaroom3", "ferlaroom4", "ferlaroom5",
        "ferlaroom6", "ferlaroom7", "ferlaroom8", "ferlaroom9", "ferlaroom10",
        "ferlastore1", "ferlastore2", "ferlastore3", "ferlastore4", "ferlastore5",
        "ferlastore6", "ferlastore7", "ferlastore8", "ferlastore9", "ferlastore10",
        "ferla5_rich1", "ferla5_rich2", "ferla5_airport1", "ferla5_airport2", "ferla5_airport3",
        "ferla5_aqua", "ferla5_brown", "ferla5_pink", "ferla5_spaceship", "ferla5_nightclub",
        "ferla_outing_sub1", "ferla_outing_sub2", "ferla_outing_themepark1", "ferla_outing_themepark2",
        "ferla_outing_hiking1", "ferla_outing_hiking2", "ferla_outing_busstop", "ferla_outing_construction",
        "ferla_outing_farm1", "ferla_outing_farm2",
        "ferla_holiday_pumpkin1", "ferla_holiday_pumpkin2", "ferla_holiday_santahouse",
        "ferla_holiday_centralpark", "ferla_holiday_hotspring", "ferla_holiday_restaurant",
        "ferla_holiday_beach", "ferla_holiday_xmastown1", "ferla_holiday_xmastown2",
        "ferla_holiday_hotel1", "ferla_holiday_hotel2",
        "ferla_kingdom_dressing", "ferla_kingdom_gardenplant", "ferla_kingdom_playground1",
        "ferla_kingdom_playground2", "ferla_kingdom_mountain", "ferla_kingdom_kitchen",
        "ferla_kingdom_princessroom", "ferla_kingdom_garden", "ferla_kingdom_witchhouse",
        "ferla_kingdom_petcastle",
    };
    return kScenes;
}

bool StoreConstants::CheckSceneAvailability(const std::string& sceneName) {
    const auto& scenes = SceneAvailability();
    // A linear search over whole strings: "ferlaroom1" is found, while "ferlaroom11" and
    // "Ferlaroom1" are not, so callers must pass the id in its exact lower-case form.
    return std::find(scenes.begin(), scenes.end(), sceneName) != scenes.end();
}
