#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "play/engine/components/i_component_controller.h"
#include "play/engine/input/all_user_input_data.h"

namespace platform {
class Collider2D;
class Node;
}  // namespace platform
class ZovGameController;
class ZovObject;
class ZovTapArea;

// Turns the first touch into press, tap and drag calls on the input components of the play
// object under the finger. A drag begun on an object without a drag handler scrolls the camera
// through the scene's camera mover instead.
class ZovUserInputController : public IComponentController {
public:
    static constexpr float m_tap_max_interval = 0.22f;
    static constexpr float m_swipe_distance_treshold = 20.0f;

    explicit ZovUserInputController(ZovGameController* gameController);

    void RetainComponent(IComponent* comp) override;
    void AfterRetainedComponent(IComponent*) override {}
    void UpdateController(float dt) override;
    void OnStartGame() override {}
    void OnExitGame() override {}

    void SetUIPointerDown(bool isUIPointerDown) { m_uiPointerDown = isUIPointerDown; }
    // Ends the interaction with an object from code; a finger still down presses nothing more.
    void ForceRelease(ZovObject* releaseObj);
    // The current touch drags obj from now on; a drag of another object is ended first.
    void ForceSetDrag(ZovObject* obj, platform::Collider2D* col, platform::Vector2 screenPos);
    void SetInputDown(platform::Vector2 screenPos, platform::Vector2 startPressPos);
    void SetSelected(ZovObject* obj, platform::Collider2D* col);

    void InputDown(platform::Vector2 pos);
    void InputUp(platform::Vector2 pos);
    // A touch the platform took away ends like a release, but is never a tap.
    void InputCancel(platform::Vector2 pos);
    void InputPress(platform::Vector2 pos, float dt) { Press(pos, dt); }
    void InputMove(platform::Vector2 pos);

    bool Disable = false;

    ZovObject* ActiveObject() const { return m_activeObject.Get(); }
    platform::Collider2D* PressedCollider() const { return m_pressedCol2D.Get(); }
    bool IsPress() const { return m_isPress; }
    bool IsDrag() const { return m_isDrag; }
    ZovObject* CamMover() const { return m_camMover.Get(); }

private:
    struct ObjectEntry {
        platform::Ref<ZovObject> object;
        AllUserInputData data;
    };

    void StartPress();
    void Press(platform::Vector2 pos, float dt);
    void Release();
    void Tap();
    void BeginDrag(platform::Vector2 pos);
    void Drag(platform::Vector2 pos);
    void EndDrag(platform::Vector2 pos);
    void EndTouch(platform::Vector2 pos, bool mayTap);

    AllUserInputData* Entry(ZovObject* obj);
    bool IsCamMover(ZovObject* obj) const;
    SwipeEventData Swipe(platform::Vector2 pos) const { return SwipeEventData{pos - m_lastPos, pos}; }
    static double Now();

    bool m_uiPointerDown = false;
    // Entries are never removed; expired objects are skipped.
    std::vector<ObjectEntry> m_allUserInputObjects;
    std::unordered_map<uint64_t, size_t> m_objectIndex;
    // Keyed by the tap area's own node.
    std::unordered_map<uint64_t, platform::Ref<ZovTapArea>> m_allTapAreas;
    platform::Ref<ZovGameController> m_gameController;
    bool m_isPress = false;
    bool m_isDrag = false;
    platform::Vector2 m_startPressPos;
    platform::Vector2 m_lastPos;
    platform::Ref<ZovObject> m_activeObject;
    platform::Ref<platform::Collider2D> m_pressedCol2D;
    platform::Ref<ZovObject> m_camMover;
    double m_beginPressTime = 0;
};
