#pragma once
#include <optional>
#include <string_view>

namespace platform {

enum class RuntimePlatform { Android, IPhone, Other };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What the game asks of the device: the platform it runs as, whether this is a store build, and
// the network it is on. The values come from the "device" object of resources/ProjectSettings.json
// ({"platform": "Android" | "iOS" | "Other", "store": bool, "reachability": "None" |
// "MobileData" | "LocalNetwork"}), read on first use; missing keys keep Other, not a store
// build, local network. Tests and the app set them directly.
class Device {
public:
    static RuntimePlatform platform();
    static bool isStoreBuild();
    static NetworkReachability internetReachability();

    static void SetPlatform(RuntimePlatform p);
    static void SetStoreBuild(bool store);
    static void SetReachability(NetworkReachability r);
    // Forgets what was set or read; the next query reads the settings file again.
    static void Reset();

    static std::optional<RuntimePlatform> ParsePlatform(std::string_view text);
    static std::optional<NetworkReachability> ParseReachability(std::string_view text);
};

}  // namespace platform
