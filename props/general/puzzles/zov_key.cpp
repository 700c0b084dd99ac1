/*
 * Plays a key's turn in a lock as one routine: wait for the attaching move to end, slide in and
 * turn, jiggle, settle, drop out. m_cancelation is both the sign that a turn is running and the
 * flag that stops it. The routine holds its own share of the flag and looks at it after every
 * wait, so the key can be destroyed or saved in mid-turn. Both the normal end and a save during
 * the turn go through DropOut, which hands the key over to gravity.
 */
#include "props/general/puzzles/zov_key.h"

#include <algorithm>
#include <cmath>

#include "framework/engine/lookup.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/controllers/zov_main_camera_controller.h"
#include "play/engine/motion/zov_object_motion.h"
#include "play/engine/objects/part_data.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_parts.h"
#include "play/persistence/game_data_model.h"
#include "play/persistence/object_progress_saver.h"
#include "play/persistence/zov_game_persister.h"
#include "play/physics/gravity/zov_gravity_controller.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "props/general/puzzles/zov_keyhole.h"
#include "props/general/puzzles/zov_keyreader.h"

QLLBY_REGISTER_COMPONENT(ZovKey);

namespace {
constexpr float kTurnedAngle = -90;
constexpr float kJiggleFrom = -105;
constexpr float kJiggleTo = -75;

float PartsAngle(ZovObject* obj) {
    platform::Node* parts = obj->Parts().Trans();
    if (!parts) return 0;
    // fmod keeps the sign, so -90 stays -90 here and the next line turns it into 270. The result
    // is at least 0.
    const float a = std::fmod(parts->localEulerAngles().z, 360.0f);
    return a < 0 ? a + 360 : a;
}
void SetPartsAngle(ZovObject* obj, float degrees) {
    if (platform::Node* parts = obj->Parts().Trans()) parts->SetLocalRotationZ(degrees);
}
}  // namespace

void ZovKey::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_keyID);
}

void ZovKey::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_gameController = GameController();
    m_gamePersister = FindPersister<ZovGamePersister>(sceneStarter);
}

void ZovKey::OnDestroy() {
    // The routine owns a share of this flag, so it can still read it when it next wakes, and it
    // leaves before touching the key.
    if (m_cancelation) *m_cancelation = true;
    ZovComponentActive::OnDestroy();
}

bool ZovKey::IsValidToCollide(ZovPlaceColliderPart* placeColliderPart) {
    const auto* keyhole = dynamic_cast<ZovKeyhole*>(placeColliderPart);
    // Parts that are not keyholes are accepted; a keyhole is refused only while it is open.
    return !keyhole || !keyhole->IsOpen;
}

void ZovKey::OnPlaceSubmit(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData&) {
    if (dynamic_cast<ZovKeyreader*>(placeCollider)) AnimateKey();
}

void ZovKey::AnimateKey() {
    // One turn at a time: a second would move the same key from two routines.
    if (IsAnimating()) return;
    // Each turn gets a flag of its own, so stopping an old turn cannot stop a later one. It is set
    // before the routine starts, because IsAnimating depends on it.
    m_cancelation = std::make_shared<bool>(false);
    m_isAttaching = true;
    StartRoutine(KeySequence(m_cancelation));
}

platform::Routine ZovKey::KeySequence(Cancelation cancel) {
    ZovObject* obj = Owner();
    if (!obj) co_return;
    // The collision controller is still moving the key into the keyhole.
    do {
        // Waits at least one frame before the first look at IsInAction, which may not be set yet
        // when the turn starts.
        co_await platform::NextFrame{};
        if (*cancel) co_return;
    } while (obj->IsInAction);
    m_isAttaching = false;
    // From here the key itself holds the object in action; DropOut lets it go.
    obj->IsInAction = true;
    const platform::Vector2 p0 = obj->RootTransform().LocalPos();
    const float h = obj->Parts().Data ? obj->Parts().Data->m_halfSize.y * 2 : 0;
    // The key goes in to the left by half its height: with m_halfSize.y at 0.5, h is 1 and p1 lies
    // 0.5 left of p0. Without part data h is 0 and the key turns on the spot.
    const platform::Vector2 p1 = p0 + platform::Vector2{-h / 2, 0};

    // Insert and turn.
    for (float t = 0; t < 1;) {
        co_await platform::NextFrame{};
        if (*cancel) co_return;
        // The step is cut to what is left of the way, so a long frame cannot carry the key past
        // -90 or p1. At 2 per second the move takes half a second.
        t += std::min(1 - t, 2 * platform::Time::deltaTime());
        SetPartsAngle(obj, kTurnedAngle * t);
        obj->RootTransform().SetLocalPos(p0.x + (p1.x - p0.x) * t, p0.y + (p1.y - p0.y) * t);
    }
    co_await platform::WaitRealtime{0.2};
    if (*cancel) co_return;

    // Jiggle twice between -105 and -75, from where the key lies between them.
    float t = std::clamp((std::fmod(PartsAngle(obj) + 90, 360.0f) + 15) / 30, 0.0f, 1.0f);
    // After the turn the angle reads 270: 270 + 90 has remainder 0, and (0 + 15) / 30 starts t at
    // 0.5, halfway. Each pass goes up to 1 (-75) and back to 0 (-105), so the jiggle ends at -105.
    for (int pass = 0; pass < 2; ++pass) {
        for (const float target : {1.0f, 0.0f}) {
            while (t != target) {
                co_await platform::NextFrame{};
                if (*cancel) co_return;
                const float step = 5 * platform::Time::deltaTime();
                // min and max land exactly on the target; without them the != test of the loop
                // could step over it and go on for ever.
                t = target > t ? std::min(t + step, target) : std::max(t - step, target);
                SetPartsAngle(obj, platform::Mathf::LerpAngle(kJiggleFrom, kJiggleTo, t));
            }
        }
    }

    // Settle at the turned angle.
    const float from = PartsAngle(obj);
    for (t = 0; t < 1;) {
        co_await platform::NextFrame{};
        if (*cancel) co_return;
        t = std::min(1.0f, t + 10 * platform::Time::deltaTime());
        SetPartsAngle(obj, platform::Mathf::LerpAngle(from, kTurnedAngle, t));
    }
    co_await platform::WaitRealtime{0.1};
    if (*cancel) co_return;
    DropOut();
    // Cleared last, because a reader waits on IsAnimating and should unlock only once the key has
    // been let go.
    m_cancelation.reset();
}

void ZovKey::DropOut() {
    ZovObject* obj = Owner();
    ZovGameController* game = m_gameController.Get();
    if (!obj) return;
    // Comes before the controllers are used, so the key is freed even when there is no game
    // controller to make it fall.
    obj->IsInAction = false;
    auto* camera = game ? dynamic_cast<ZovMainCameraController*>(game->GetController(ComponentControllerKind::MainCamera))
                        : nullptr;
    const PartData* data = obj->Parts().Data.get();
    // The fall gets no offset when the camera controller or the part data is absent.
    const platform::Vector2 offset = camera && data ? camera->GetOutOfBGOffset(*data) : platform::Vector2{0, 0};
    if (auto* gravity = game ? dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity))
                             : nullptr)
        gravity->InitFall(obj, offset, true);
    obj->Motion().OnEndDrag();
}

std::string ZovKey::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    if (isEditorSave || !m_cancelation) return "";
    *m_cancelation = true;
    // Dropped as well, so that the reader waiting on the turn unlocks, and a second save finds
    // nothing running.
    m_cancelation.reset();
    // The key has not yet claimed the object at this stage: IsInAction still belongs to the
    // attaching move, so DropOut must not clear it.
    if (m_isAttaching) {
        m_isAttaching = false;
        return "";
    }
    DropOut();
    ZovObject* obj = Owner();
    if (!obj || !ownerData) return "";
    // Follows DropOut, so that the gravityable and the parent path below describe the key after
    // its release and not in the keyhole.
    if (auto* gravityable = obj->ComponentSystem().GetComponent<ZovGravityable>())
        gravityable->ComponentSave(serializer, ownerData, isEditorSave);
    if (ZovGamePersister* persister = m_gamePersister.Get())
        if (ObjectProgressSaver* saver = persister->GetObjectProgressSaver()) ownerData->m_parent = saver->GetParentPath(obj);
    platform::Log::Info("Save position " + std::to_string(ownerData->m_position[0]) + "," +
                        std::to_string(ownerData->m_position[1]));
    return "";
}
