#pragma once
#include <string>

#include "platform/core/object.h"
#include "play/engine/components/zov_saved_state.h"

class ZovTappable;

struct ZovCuckooSaveModel {
    int m_tweened = 0;
    void Describe(platform::Fields& f);
};

// A cuckoo clock: its tap comes alive at the first visit; later visits wake it only when it was
// left with its bird out.
class ZovCuckoo : public ZovSavedState<ZovCuckooSaveModel> {
    QLLBY_COMPONENT(ZovCuckoo)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void OnStartGame() override;
    bool HasSaveData() const { return m_hasSaveData; }

    std::string m_tweenCheck;

protected:
    ZovCuckooSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovCuckooSaveModel& model) override;

private:
    platform::Ref<ZovTappable> m_tappable;
    bool m_hasSaveData = false;
};
