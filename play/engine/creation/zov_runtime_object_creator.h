#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/vector2.h"
#include "platform/data/template.h"
#include "play/engine/controllers/i_runtime_object_creation.h"

namespace platform {
class Material;
}
class ZovGameController;
class ZovObject;
class ZovPersister;
class ZovUnmoveColliderPart;

// One creation asked for during a frame, built after the frame's object updates.
struct PendingData {
    std::shared_ptr<platform::Template> m_template;
    platform::Ref<ZovUnmoveColliderPart> m_place;
    platform::Vector2 m_localPos;
    std::string m_nameTag;
    bool m_useParticle = false;
    bool m_autoRelease = false;
    std::function<void(ZovObject*)> m_onCreated;
    bool m_missing = false;  // its template was missing (logged when asked for): builds nothing
};

// Creates play objects from templates during play and wires them into the running scene as the
// scene start wires its own; clones and destroys plain scene nodes for props that need them.
class ZovRuntimeObjectCreator : public platform::Behaviour, public IRuntimeObjectCreation {
    QLLBY_COMPONENT(ZovRuntimeObjectCreator)

public:
    // More than this many queued creations in one frame (a creation that keeps asking for
    // another) wait for the next frame, so one frame cannot run away.
    static constexpr size_t kMaxCreationsPerFrame = 256;

    void Describe(platform::Fields& f) override;

    void Init(ZovPersister* persister) override;
    void OnUpdateDone() override;

    void CreatePendingZovObject(std::shared_ptr<platform::Template> objTemplate, ZovUnmoveColliderPart* place,
                                platform::Vector2 localPos, const std::string& nameTag, bool useParticle,
                                bool autoRelease, std::function<void(ZovObject*)> onCreated = {});
    // The same by a path below "Templates/Objects/"; a missing template is logged here, by its
    // path, and the request's action still receives null after the frame's updates.
    void CreatePendingZovObject(const std::string& path, ZovUnmoveColliderPart* place, platform::Vector2 localPos,
                                const std::string& nameTag, bool useParticle, bool autoRelease,
                                std::function<void(ZovObject*)> onCreated = {});
    // `path` below "Templates/Objects/"; one that could leave that folder is refused.
    ZovObject* CloneZovObject(const std::string& path, ZovUnmoveColliderPart* place, platform::Vector2 localPos,
                              bool useParticle, bool autoRelease);
    // Asked for while the scene walks its objects, the creation waits for the end of the frame's
    // updates and the result is null.
    ZovObject* CloneZovObject(const std::shared_ptr<platform::Template>& objTemplate, ZovUnmoveColliderPart* place,
                              platform::Vector2 localPos, const std::string& nameTag, bool useParticle,
                              bool autoRelease);

    platform::Node* CloneObject(const platform::Node* source, platform::Node* parent, const std::string& name,
                                int siblingIndex, bool add) override;
    void DestroyObject(platform::Node* object, bool resort) override;
    std::shared_ptr<platform::Material> CloneMaterial(const std::shared_ptr<platform::Material>& material);
    void DestroyMaterials(std::shared_ptr<platform::Material>& material);
    void AddToUnmoveColliderPart(ZovObject* created, ZovUnmoveColliderPart* part);

    static bool IsSafeTemplatePath(const std::string& path);
    // The object template at "Templates/Objects/" + path, or null with one error naming the path.
    static std::shared_ptr<platform::Template> LoadObjectTemplate(const std::string& path);
    size_t PendingCount() const { return m_pendingData.size(); }

    platform::Ref<ZovGameController> m_gameController;

private:
    ZovObject* Build(const std::shared_ptr<platform::Template>& objTemplate, ZovUnmoveColliderPart* place,
                     platform::Vector2 localPos, const std::string& nameTag, bool useParticle, bool autoRelease);
    std::string UnusedName(const std::string& nameTag);

    platform::Ref<ZovPersister> m_persister;
    std::vector<PendingData> m_pendingData;
};
