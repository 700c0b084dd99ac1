#pragma once
#include <string>
#include <vector>

// The locations of this build. Ids are lower case and compared exactly.
class StoreConstants {
public:
    static const std::vector<std::string>& SceneAvailability();
    static bool CheckSceneAvailability(const std::string& sceneName);
};
