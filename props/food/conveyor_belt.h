#pragma once
#include <string>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"

namespace platform {
class Node;
}
class SfxManager;
class ZovGameController;
class ZovObject;
class ZovSurfacePart;

// The moving belt of a machine: what rides on it moves right at a fixed speed, its frames take
// turns being shown, and its sound loops from the start of play, tagged with the machine's name so
// that only this machine's belt can be told apart.
class ConveyorBelt {
public:
    static constexpr const char* kSfx = "conveyor";

    // `speed` in the belt's local units per second; a frame is shown 1 / (speed * frameSpeedMod) s.
    ConveyorBelt(float speed, float frameSpeedMod) : m_speed(speed), m_frameTime(1.0f / (speed * frameSpeedMod)) {}

    // The loop request, built once the machine's name is known.
    void InitSound(const std::string& machineName);
    void PlaySound(SfxManager* sfx, platform::Node* at) const;
    const SfxData& Sound() const { return m_sfxData; }

    void SetFrames(std::vector<platform::Ref<platform::Node>> frames);
    // Only the current frame shown; absent frames are skipped.
    void ShowFrame();
    void AdvanceFrames(float dt);
    int ActiveFrame() const { return m_active; }
    float FrameTime() const { return m_frameTime; }

    // Moves every rider right by speed * dt (its y kept) and takes out of `riders`, in list order,
    // those now at or past `rightEnd`; they are returned.
    std::vector<ZovObject*> Carry(std::vector<platform::Ref<ZovObject>>& riders, float dt, float rightEnd) const;

    // The belt surface's collider width; 0 without one.
    static float Width(const ZovSurfacePart* belt);
    // Whether any of the object's move colliders is of type Food or one inheriting from it.
    static bool CarriesFood(ZovGameController* game, ZovObject* obj);
    static bool Holds(const std::vector<platform::Ref<ZovObject>>& list, const ZovObject* obj);
    static void Remove(std::vector<platform::Ref<ZovObject>>& list, const ZovObject* obj);

private:
    float m_speed;
    float m_frameTime;
    SfxData m_sfxData;
    std::vector<platform::Ref<platform::Node>> m_frames;
    int m_active = 0;
    float m_ctr = 0;
};
