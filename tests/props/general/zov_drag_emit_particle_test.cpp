// Drag effects: a tool sprays while dragged; a comb and a hair dryer, known by their particle
// node's name in any capitals, loop their sound until released.
#include "props/general/zov_drag_emit_particle.h"

#include <gtest/gtest.h>

#include "tests/props/general/spawn_scene.h"

using namespace props_testing;

namespace {

// The particle name serves for both the node and the reference, so it alone changes between cases.
// playOnAwake is off, so a playing system must have been started by the drag.
std::string Tool(const std::string& name, const std::string& particle) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"},
        {"type": "ZovDragEmitParticle", "m_particleToEmit": {"ref": ")" + particle + R"(", "component": "ParticleSystem"}}],
      "children": [{"name": "Parts"}, {"name": ")" + particle + R"(", "components": [{"type": "ParticleSystem", "main":
        {"duration": 0.5, "loop": true, "startLifetime": 0.2, "playOnAwake": false}, "emission": {"rateOverTime": 20}}]}]})";
}

class DragEffectTest : public SpawnSceneTest {};

TEST_F(DragEffectTest, AToolSpraysWhileDraggedWithTheLoopOfItsKind) {
    struct Case {
        const char* particle;
        const char* clip;
    };
    // Odd capitals must give the same clip, and Sparkles matches neither name, so it sprays
    // without a sound.
    for (const Case c : {Case{"HairParticle", "comb"}, Case{"hAIRpARTICLE", "comb"}, Case{"DryerParticle", "hair_dryer"},
                         Case{"dryerparticle", "hair_dryer"}, Case{"Sparkles", ""}}) {
        SCOPED_TRACE(c.particle);
        Load(Tool("Tool", c.particle));
        auto* tool = Get<ZovDragEmitParticle>("Tool");
        auto* particle = Get<platform::ParticleSystem>(std::string("Tool/") + c.particle);
        ASSERT_TRUE(tool && particle);
        EXPECT_EQ(tool->DragSound(), c.clip);
        tool->OnStartDrag();
        Step(90);  // longer than one clip: the sound loops
        EXPECT_TRUE(particle->isPlaying());
        // Both clips are counted in each case, so a wrong loop or a second one shows up too.
        EXPECT_EQ(Sounding("comb"), std::string(c.clip) == "comb" ? 1 : 0);
        EXPECT_EQ(Sounding("hair_dryer"), std::string(c.clip) == "hair_dryer" ? 1 : 0);
        tool->OnEndDrag();
        Step();
        // Asks for emission and not isPlaying, since particles live 0.2 s and those already
        // sprayed may outlast the single frame stepped here.
        EXPECT_FALSE(particle->isEmitting());
        EXPECT_EQ(Sounding("comb") + Sounding("hair_dryer"), 0);
    }
}

}  // namespace
