#pragma once
#include <vector>

#include "framework/engine/i_scene_controller.h"
#include "platform/core/object.h"

class RuvoEngine;

// What scene controllers and play components see of the scene's starter.
class ISceneStarter {
public:
    virtual ~ISceneStarter() = default;
    virtual RuvoEngine* Engine() const = 0;

    // The first scene controller of type T (a subclass counts), in the starter's set order.
    template <class T>
    T* GetController() const {
        for (auto& c : Controllers())
            if (auto* t = dynamic_cast<T*>(c.Get())) return t;
        return nullptr;
    }

protected:
    virtual const std::vector<platform::Ref<ISceneController>>& Controllers() const = 0;
};
