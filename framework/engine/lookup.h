#pragma once
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "framework/engine/i_scene_starter.h"
#include "framework/engine/ruvo_engine.h"

class AudioSystem;
class GamePersisters;

// How components and systems find the engine's services at set-up. Each lookup is null when the
// service (or anything on the way to it) is absent; callers that cannot do without one pass the
// result through RequiredServices.
template <class T>
T* FindSystem(const RuvoEngine* engine) {
    return engine ? engine->GetSystem<T>() : nullptr;
}
template <class T>
T* FindSystem(const ISceneStarter* sceneStarter) {
    return FindSystem<T>(sceneStarter ? sceneStarter->Engine() : nullptr);
}

// A manager of a host system; the audio managers are the usual ones.
template <class T, class Host = AudioSystem, class From>
T* FindManager(const From* engineOrStarter) {
    Host* host = FindSystem<Host>(engineOrStarter);
    return host ? host->template GetManager<T>() : nullptr;
}

template <class T, class Registry = GamePersisters, class From>
T* FindPersister(const From* engineOrStarter) {
    Registry* persisters = FindSystem<Registry>(engineOrStarter);
    return persisters ? persisters->template GetPersister<T>() : nullptr;
}

// Services a caller needs: each one found missing is logged once, as
// "<owner>: no <what><consequence>", and the caller carries on without it.
class RequiredServices {
public:
    RequiredServices(std::string owner, std::string consequence)
        : owner_(std::move(owner)), consequence_(std::move(consequence)) {}

    template <class T>
    T* operator()(T* found, std::string_view what) {
        if (!found) Missing(what);
        return found;
    }

private:
    void Missing(std::string_view what);

    std::string owner_;
    std::string consequence_;
    std::set<std::string, std::less<>> reported_;
};
