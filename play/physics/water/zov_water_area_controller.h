/*
 * Keeps the books for objects on water: which surface part each one is on, which wave it has and
 * which deep-water material copy it was given. These live in three separate vectors, so an object
 * can have a surface record without a wave, and SurfaceOf and WaveOf are answered independently.
 * Objects come in through the surface, child and fall calls and go out through
 * RemoveFromWaterSurface. The same records serve the component, remover, layering and
 * fall-listener interfaces, so a change to how they are kept reaches callers of all four.
 */
#pragma once
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/system_random.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/data/template.h"
#include "platform/render/material.h"
#include "play/engine/components/i_component_controller.h"
#include "play/physics/gravity/i_water_fall_listener.h"
#include "play/physics/i_water_surface_remover.h"
#include "play/physics/layers/i_water_surface_layering.h"
#include "play/physics/water/wave_data.h"

class ZovGameController;
class ZovObject;
class ZovSurfacePart;

// Objects on water: their waves, their shared water material and their bobbing.
class ZovWaterAreaController : public platform::Object,
                               public IComponentController,
                               public IWaterSurfaceRemover,
                               public IWaterSurfaceLayering,
                               public IWaterFallListener {
public:
    static constexpr const char* kWaveTemplatePath = "Templates/NonZovObjects/WaterSurfaceEffect/Wave";
    static constexpr const char* kWaterSurfaceMaterialPath = "Materials/WaterSurface";
    static constexpr const char* kDeepWaterMaterialPath = "Materials/DeepWater";
    static constexpr int m_floatingMin = 800, m_floatingMax = 1400;
    static constexpr int m_floatingSpeedMin = 400, m_floatingSpeedMax = 600;

    explicit ZovWaterAreaController(ZovGameController* gameController);
    ~ZovWaterAreaController() override;

    void RetainComponent(IComponent*) override {}
    void AfterRetainedComponent(IComponent* comp) override;
    void UpdateController(float dt) override;
    void OnStartGame() override {}
    void OnExitGame() override {}

    // Being picked up ends the stay on water, so a drag goes through the same removal as other
    // departures and needs no clean-up of its own.
    void OnObjectStartDrag(ZovObject* obj) { RemoveFromWaterSurface(obj); }
    // The first record of an object stays.
    void AddToSurface(ZovObject* obj, ZovSurfacePart* surfacePart) override;
    // `isGameStart` separates objects that already lie on water when the scene begins from those
    // that land later; ZovWave::InitWave takes a flag for the same distinction.
    void OnFirstTouchSurface(ZovObject* obj, platform::Vector2 pos, bool isGameStart) override;
    void OnFallDone(ZovObject* obj) override;
    void SetWaterSurfaceMaterial(const std::shared_ptr<platform::Material>& waterSurfaceMaterial, ZovObject* obj,
                                 ZovSurfacePart* surfacePart, platform::Vector3 wavePos);
    void AddChildOnWaterSurface(ZovObject* parent, ZovObject* obj) override;
    bool IsOnWaterSurface(ZovObject* checkedObj) override;
    platform::Vector2 WavePos(ZovObject* obj) override;
    void RemoveFromWaterSurface(ZovObject* obj) override;
    void AddDeepWaterMaterial(ZovObject* owner, platform::Color32 color);
    void RemoveDeepWaterMaterial(ZovObject* owner);

    // Null for an object not recorded on water.
    ZovSurfacePart* SurfaceOf(ZovObject* obj) const;
    // Null for an object without a wave.
    const WaveData* WaveOf(ZovObject* obj) const;
    // Counts wave records, not surface records, so it can differ from the number of objects
    // recorded on water.
    size_t WaveCount() const { return m_waveOwner.size(); }

private:
    struct SurfaceRecord {
        platform::Ref<ZovObject> m_obj;
        platform::Ref<ZovSurfacePart> m_part;
        // The carrier whose wave tinted this object; null for an object that is on water itself.
        platform::Ref<ZovObject> m_carrier;
    };
    // Owns its WaveData, so erasing the record frees the data and raw pointers to it go stale.
    // Growth of the vector moves the record but leaves the data at its address.
    struct WaveRecord {
        platform::Ref<ZovObject> m_obj;
        std::unique_ptr<WaveData> m_data;
    };

    // The result refers to a vector element: adding or erasing a surface record can leave it
    // dangling, so look it up again afterwards.
    SurfaceRecord* FindSurface(const ZovObject* obj);
    const SurfaceRecord* FindSurface(const ZovObject* obj) const;
    WaveRecord* FindWave(const ZovObject* obj);
    void Record(ZovObject* obj, ZovSurfacePart* part, ZovObject* carrier);
    void DestroyWave(platform::Node* wave);
    // Destroys a replaced material unless a wave still owns it: the wave destroys it when its
    // object leaves the water.
    void DisposeMaterial(const std::shared_ptr<platform::Material>& material);
    void Untint(ZovObject* obj);

    // The object is the key: RemoveDeepWaterMaterial is given just the owner and has to find the
    // matching copy by it.
    struct DeepWaterRecord {
        platform::Ref<ZovObject> m_obj;
        std::shared_ptr<platform::Material> m_material;
    };

    std::vector<SurfaceRecord> m_objSurfaceMapping;
    // Each tinted fish's own copy of the deep-water material.
    std::vector<DeepWaterRecord> m_deepWaterTints;
    std::vector<WaveRecord> m_waveOwner;
    platform::SystemRandom m_rand;
    platform::Ref<ZovGameController> m_gameController;
    std::shared_ptr<platform::Template> m_waveTemplate;
    platform::Vector2 m_waveDefaultSize{1, 1};
    std::shared_ptr<platform::Material> m_waterSurfaceMaterial;
    // Shared, unlike the copies in m_deepWaterTints: a colour written into this one would show on
    // everything drawn with it.
    std::shared_ptr<platform::Material> m_deepWaterMaterial;
    std::shared_ptr<platform::Material> m_defaultSpriteMaterial;
};
