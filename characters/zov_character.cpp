#include "characters/zov_character.h"

#include <cmath>
#include <vector>

#include "characters/looks/i_object_trash_list.h"
#include "characters/view/zov_character_view.h"
#include "characters/zov_character_persister.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/ext/value/unicode_text.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "play/engine/controllers/i_location_object_creator.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/engine/objects/zov_object.h"
#include "play/persistence/object_progress_saver.h"
#include "play/persistence/zov_persister.h"
#include "play/physics/layers/zov_layer_controller.h"

using platform::Node;

namespace {
// Entry i of a saved pair; a missing one, or one no float can hold, gives the fallback.
float Coord(const std::vector<double>& v, size_t i, float fallback, const std::string& id) {
    if (i >= v.size()) return fallback;
    if (!std::isfinite(v[i]) || std::fabs(v[i]) > 1e6) {
        platform::Log::Warning("ZovCharacter ", id, ": saved value ", v[i], " is out of range; ", fallback, " used");
        return fallback;
    }
    return static_cast<float>(v[i]);
}
}  // namespace

QLLBY_REGISTER_COMPONENT(ZovCharacter);

void ZovCharacter::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    f.Field("m_charId", m_charId);
    f.Field("m_isAdult", m_isAdult);
    f.Field("m_view", m_view);
}

ICharacterView* ZovCharacter::View() const {
    if (ICharacterView* v = m_view.Get()) return v;
    return node() ? node()->GetComponent<ICharacterView>() : nullptr;
}

ZovCharacterView* ZovCharacter::CharacterView() const { return dynamic_cast<ZovCharacterView*>(View()); }

void ZovCharacter::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_characterController = std::make_unique<ZovCharacterGameController>(Owner(), this);
    if (auto* game = dynamic_cast<ZovGameController*>(sceneController)) GameController = game;
    RuvoEngine* engine = sceneStarter ? sceneStarter->Engine() : nullptr;
    AudioSystem* audio = engine ? engine->GetSystem<AudioSystem>() : nullptr;
    m_sfxManager = audio ? audio->GetManager<SfxManager>() : nullptr;
    GamePersisters* registry = engine ? engine->GetSystem<GamePersisters>() : nullptr;
    ZovPersister = registry ? registry->GetPersister<::ZovPersister>() : nullptr;
    TrashPersister = registry ? registry->GetPersister<IObjectTrashList>() : nullptr;
    SetView(sceneStarter, sceneController);
    InitPlacement(m_sceneData);
}

void ZovCharacter::SetView(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ICharacterView* view = View();
    if (!view || view->IsInitialised()) return;
    m_hostScene = sceneController;
    if (sceneController) Persister = sceneController->CharacterPersister();
    auto* game = dynamic_cast<ZovGameController*>(sceneController);
    if (game) GameController = game;
    if (ZovCharacterView* zovView = dynamic_cast<ZovCharacterView*>(view)) {
        if (game) zovView->SetSceneObjectCreator(game->m_sceneObjectCreator.Get());
        zovView->SetObjectSaver(sceneController ? sceneController->LocationPersister() : nullptr);

    }
    view->InitCharacterView(sceneStarter, this);
}

void ZovCharacter::InitPlacement(const std::optional<CharacterSceneData>& sceneData) {
    Node* root = node();
    if (!sceneData || !root) return;
    const TransformData& t = sceneData->m_characterTrans;
    root->SetLocalRotationZ(t.m_rotation);
    root->SetLocalScale({Coord(t.m_scale, 0, 1, m_charId), Coord(t.m_scale, 1, 1, m_charId), root->localScale().z});
    if (Node* parts = root->FindChild("Parts")) parts->SetLocalRotationZ(sceneData->m_partTrans.m_rotation);
}

std::string ZovCharacter::CurrentLocation() const {
    const ZovSceneController* scene = m_hostScene.Get();
    if (!scene) scene = SceneController();
    return scene ? scene->GameSceneName : std::string();
}

Node* ZovCharacter::GameplayGroup() const {
    const ZovSceneController* scene = m_hostScene.Get();
    if (!scene) scene = SceneController();
    Node* content = scene ? scene->m_gameContent.Get() : nullptr;
    return content ? content->Find("GameplayGroup") : nullptr;
}

void ZovCharacter::SetPlacement(const CharacterSceneData& sceneData) {
    CurrentScene.clear();
    m_sceneData.reset();
    CurrentScene = sceneData.m_currentScene;
    if (CurrentScene.empty() || CurrentScene != CurrentLocation()) return;
    m_sceneData = sceneData;
    Node* root = node();
    if (!root) return;
    const auto& p = sceneData.m_characterTrans.m_position;
    root->SetLocalPosition({Coord(p, 0, 0, m_charId), Coord(p, 1, 0, m_charId), 0});
    Node* group = GameplayGroup();
    if (!group) {
        platform::Log::Warning("ZovCharacter ", m_charId, ": the scene has no gameplay group; left where authored");
        return;
    }
    std::string path = sceneData.m_parent;
    while (!path.empty() && path.back() == '/') path.pop_back();
    if (Node* parent = group->Find(path)) {
        root->SetParent(parent, false);
        return;
    }
    const size_t slash = sceneData.m_parent.find('/');
    const std::string rootName = UnicodeText::ToLowerAscii(sceneData.m_parent.substr(0, slash));
    const std::string rest = slash == std::string::npos ? std::string() : sceneData.m_parent.substr(slash + 1);
    Node* content = m_hostScene ? m_hostScene->m_gameContent.Get() : nullptr;
    ZovObject* found = nullptr;
    if (content)
        for (ZovObject* o : content->GetComponentsInChildren<ZovObject>(true))
            if (o->node() != root && !o->node()->IsChildOf(root) && ObjectProgressSaver::IsMoveable(o) &&
                UnicodeText::ToLowerAscii(o->node()->name()) == rootName) {
                found = o;
                break;
            }
    if (!found) {
        // Kept local like the other branches, so the saved position means the same everywhere.
        root->SetParent(group, false);
        return;
    }
    Node* below = rest.empty() ? nullptr : found->node()->Find(rest);
    root->SetParent(below && below != found->node() ? below : found->node(), false);
}

void ZovCharacter::AfterInitComponent() {
    ZovComponentActive::AfterInitComponent();
    if (!m_sceneData || CurrentScene.empty() || CurrentScene != CurrentLocation() || !node()) return;
    node()->SetSiblingIndex(m_sceneData->m_siblingIndex);
    ZovGameController* game = GameController.Get();
    if (auto* layers = game ? dynamic_cast<ZovLayerController*>(game->GetController(ComponentControllerKind::Layer)) : nullptr)
        layers->UpdateRaycastLayering(node(), false);
}

bool ZovCharacter::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (ZovCharacterView* view = CharacterView()) view->OnReceiveEvent(ev, scope);
    return false;
}

void ZovCharacter::ToggleCharacterDisabler(bool statement, IUnmoveColliderDisabler* disabler) {
    if (!node() || !disabler) return;
    for (ZovUnmoveCollider* c : node()->GetComponentsInChildren<ZovUnmoveCollider>(true)) {
        if (statement) c->RemoveDisabler(disabler);
        else c->AddDisabler(disabler, true);
    }
}
