// Particle systems: emission at maxParticles / lifespan per second counted in frames, the cap, a limited
// duration, restarting, drawing under the node's scale, and definitions that cannot be read.
#include <gtest/gtest.h>

#include <variant>

#include "EngineFixture.h"
#include "platform/engine/ParticleSystem.h"
#include "tests/platform/media/AssetDir.h"

using namespace engine;

namespace {

// Builds particle definitions as property-list text, loads them through a scene and counts or
// draws what is alive after a number of frames. definition varies only the cap, lifespan and
// duration, so the emission rate follows from the first two: 60 particles over 2 seconds is 30 per
// second. add writes the text and puts the system into the scene, where step advances it. Start
// and finish colours are equal, so a particle's tint does not depend on its age.
std::string definition(int maxParticles, double life, double duration) {
    return "<plist><dict><key>maxParticles</key><integer>" + std::to_string(maxParticles) +
           "</integer><key>particleLifespan</key><real>" + std::to_string(life) +
           "</real><key>duration</key><real>" + std::to_string(duration) +
           "</real><key>emitterType</key><integer>0</integer>"
           "<key>angle</key><real>90</real><key>angleVariance</key><real>30</real>"
           "<key>speed</key><real>100</real><key>speedVariance</key><real>20</real>"
           "<key>gravityy</key><real>-50</real><key>sourcePositionVariancex</key><real>40</real>"
           "<key>startParticleSize</key><real>10</real><key>finishParticleSize</key><real>-1</real>"
           "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>"
           "<key>startColorAlpha</key><real>1</real><key>finishColorRed</key><real>1</real>"
           "<key>finishColorGreen</key><real>0.5</real><key>finishColorAlpha</key><real>1</real>"
           "<key>textureFileName</key><string>dot.png</string></dict></plist>";
}

class ParticleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The image that definition names must exist before add loads a definition that refers to
        // it.
        assets.writePng("anime/dot.png", 16, 16, 0xFFFFFFFF);
    }
    // The file is written before create reads it, and the system joins the scene so that step
    // drives it.
    std::shared_ptr<ParticleSystem> add(const std::string& name, const std::string& text) {
        assets.write("anime/" + name, text);
        auto system = ParticleSystem::create("anime/" + name);
        scene().addChild(system);
        return system;
    }
    testing_support::AssetDir assets;
};

}  // namespace

TEST_F(ParticleTest, EmitsAtItsRateUpToTheCap) {
    auto system = add("p.plist", definition(60, 2.0, -1));  // 30 per second
    EXPECT_FLOAT_EQ(system->emissionRate(), 30);
    struct Sample {
        int frames;
        std::size_t count;
    };
    int done = 0;
    // Frame counts are totals since the start, so each round steps only the difference. Thirty per
    // second is half a particle per frame: none after 1 frame, one after 2, two after 5. At 90
    // frames (1.5 s) the first particles are still within their 2 second life, so the count is the
    // full 45.
    for (Sample s :
         {Sample{1, 0}, Sample{2, 1}, Sample{5, 2}, Sample{60, 30}, Sample{61, 30}, Sample{90, 45}}) {
        step(s.frames - done);
        done = s.frames;
        EXPECT_EQ(system->particleCount(), s.count) << "after " << s.frames << " frames";
    }
    auto capped = add("cap.plist", definition(5, 0.5, -1));  // 10 per second, at most 5 alive
    step(60);
    // A particle is due every 6 frames and lives about 30, so births and deaths nearly balance at
    // the cap. The range allows for a slot that has just been freed and not yet refilled.
    EXPECT_LE(capped->particleCount(), 5u);
    EXPECT_GE(capped->particleCount(), 4u);
}

TEST_F(ParticleTest, ALimitedDurationStopsEmittingAndRestartingRepeatsTheSameCourse) {
    auto system = add("burst.plist", definition(30, 1.0, 0.5));  // 30 per second for half a second
    std::vector<Vec2> firstRun;
    // Emission takes 30 frames; the extra one carries the system past its end. The 1 second
    // lifespan keeps all 15 particles alive here.
    step(31);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->particleCount(), 15u);
    DrawList list;
    system->visit(list, Transform());
    for (const DrawItem& item : list.items())
        firstRun.push_back(std::get<ImageQuad>(item).corners[0]);
    step(60);
    EXPECT_EQ(system->particleCount(), 0u) << "the last particles have run out";

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    // The same 31 frames as the first run. Angle, speed and position have variances, so the
    // corners can match exactly only if the restart also repeats the random sequence.
    step(31);
    list.clear();
    system->visit(list, Transform());
    ASSERT_EQ(list.items().size(), firstRun.size());
    for (std::size_t i = 0; i < firstRun.size(); ++i)
        EXPECT_EQ(std::get<ImageQuad>(list.items()[i]).corners[0], firstRun[i]);
}

TEST_F(ParticleTest, ParticlesDrawAsSquaresOfTheirSizeUnderTheNodesScale) {
    auto system = add("p.plist", definition(60, 2.0, -1));
    system->setScale(0.5f);
    step(10);
    DrawList list;
    system->visit(list, Transform());
    ASSERT_FALSE(list.items().empty());
    for (const DrawItem& item : list.items()) {
        const ImageQuad& quad = std::get<ImageQuad>(item);
        // The size is still 10 after ten frames, although the definition gives -1 as its finish
        // size; the node's scale then halves it to 5.
        EXPECT_NEAR(quad.corners[0].distance(quad.corners[1]), 10 * 0.5f, 1e-3);
        EXPECT_EQ(quad.tint.r, 255);
        // A green of 0.5 is 127.5 out of 255, which rounds up to 128.
        EXPECT_EQ(quad.tint.g, 128);
        EXPECT_EQ(quad.source, Rect(0, 0, 16, 16));
    }
}

TEST_F(ParticleTest, AnUnreadableDefinitionNeverEmits) {
    // No content, XML that breaks off, and well-formed XML whose root is an array instead of a
    // dictionary.
    for (const char* text : {"", "<plist><dict>", "<plist><array/></plist>"}) {
        auto system = add("bad.plist", text);
        ASSERT_TRUE(system);
        step(30);
        EXPECT_EQ(system->particleCount(), 0u);
        EXPECT_FALSE(system->isActive());
        // The next round reuses the same file name, so this system leaves the scene first; the
        // local pointer keeps it alive until the round ends.
        system->removeFromParent();
    }
    auto missing = ParticleSystem::create("anime/none.plist");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->isActive());
}
