#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"

namespace platform {
class Node;
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform
class ZovArcadeController;
class ZovTapArea;

// The note spawner of an arcade cabinet: waves of notes slide down their lanes and pop when the
// lane's pad is tapped. Notes in flight form queues: the list holds each queue's first note, and
// every note points at the one behind it, which cannot be hit until it is first.
class ZovArcadeMover : public platform::Behaviour {
    QLLBY_COMPONENT(ZovArcadeMover)

public:
    // One lane: the note template at its head, its pad, and its optional pop and light.
    struct TuneProp {
        platform::Ref<platform::Node> tune;
        platform::Ref<ZovTapArea> area;
        platform::Ref<platform::ParticleSystem> particle;
        platform::Ref<platform::SpriteRenderer> highlight;
        void Describe(platform::Fields& f);
    };

    // One note in flight, with the notes queued behind it.
    struct TuneData {
        platform::Ref<platform::Node> tune;
        TuneProp original;
        std::unique_ptr<TuneData> next;
        float ctr = 0;
        platform::Vector2 dropPosition;
        platform::Ref<platform::SpriteRenderer> renderer;
        int queue = 0;  // the lane (or ring) whose queue this note joins

        bool obsolate() const { return m_obsolate; }
        void Update(float dt, float speed);
        void SetAlpha(float value);

    private:
        bool m_obsolate = false;
    };

    struct Range {
        float min = 0.1f;
        float max = 1;
        float GetRandom() const;
        void Describe(platform::Fields& f);
    };

    void Describe(platform::Fields& f) override;

    virtual void Init(ZovArcadeController* controller);
    virtual void Simulate(float dt) = 0;
    virtual void DisableSimulate(float dt) = 0;
    virtual void OnTap(ZovTapArea* /*area*/) {}
    virtual void HighlightCheck(ZovTapArea* /*area*/) {}

    void DestroyTune(TuneData* tuneData);
    void PlayCorrectSfx();

    float TurnOnCtr() const { return m_turnOnCtr; }
    const std::vector<std::unique_ptr<TuneData>>& MovingTunes() const { return m_movingTunes; }

    float m_speed = 2;
    float m_range = 1;
    platform::Vector2 m_direction{0, -1};
    Range m_spawnDelay;
    int m_maxTuneAtOnce = 2;
    float m_maxHighlightAlpha;
    float m_recoverHighlightTime = 0.5f;
    float m_ctr = 0;

protected:
    explicit ZovArcadeMover(float maxHighlightAlpha) : m_maxHighlightAlpha(maxHighlightAlpha) {}
    // The tuning keys both spawners share, after each one's lanes.
    void DescribeTuning(platform::Fields& f);

    // Fades the notes in (up) or out towards the controller's state; false once there.
    bool Fade(float dt, bool up);
    // Counts down to the next wave; true when one is due (the delay is then drawn anew).
    bool WaveDue(float dt);
    // One wave of n in [1, m_maxTuneAtOnce] notes, each on a different one of `choices` (lanes
    // or rings), drawn uniformly among those not yet taken; fewer when they run out.
    void DrawWave(int choices, const std::function<void(int)>& spawn) const;
    void Spawn(const TuneProp& lane, int queue);
    void MoveTunes(float dt);
    void FadeLight(platform::SpriteRenderer* light, float dt) const;
    void Highlight(const TuneProp& lane) const;
    // Pops the first queue head on `area`'s lane; keepZ leaves the pop at the note's depth.
    void HitFirst(ZovTapArea* area, bool keepZ);
    void DestroyAll();

    platform::Ref<ZovArcadeController> m_controller;
    float m_turnOnCtr = 0;
    std::vector<std::unique_ptr<TuneData>> m_movingTunes;
};
