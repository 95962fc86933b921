// Particle systems: read from their file, emit on the virtual clock, stop, finish and repeat
// exactly under the same seed.
#include "engine/particles.h"
#include "engine/plist.h"
#include "tests/support/render_fixture.h"

namespace {

using namespace eng;

class ParticleSystems : public bwtest::RenderFixture {
protected:
    // Ten particles a second for 0.55 seconds, each living one second, rising.
    void writeBurst(const std::string& name, const std::string& extra = {}) {
        // The picture is plain white, so the red seen on screen comes from the colours in the
        // file. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(solid(8, 8, {255, 255, 255, 255}).savePNG((dir / "dot.png").string()));
        writeFile(name, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>50</integer>
<key>duration</key><real>0.55</real>
<key>emissionRate</key><real>10</real>
<key>particleLifespan</key><real>1</real>
<key>particleLifespanVariance</key><real>0</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>0</real>
<key>speed</key><real>20</real><key>speedVariance</key><real>0</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>0</real>
<key>startParticleSize</key><real>6</real><key>finishParticleSize</key><real>6</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0</real>
<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0</real>
<key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>1</real>
<key>textureFileName</key><string>dot.png</string>)" +
                            extra + "</dict></plist>");
    }
};

TEST_F(ParticleSystems, ReadsTheFileWithDefaultsForAbsentKeys) {
    writeFile("min.plist", R"(<plist version="1.0"><dict>
<key>maxParticles</key><integer>30</integer><key>particleLifespan</key><real>2</real>
<key>blendAdditive</key><true/></dict></plist>)");
    auto root = loadPlistFile("min.plist");
    ASSERT_TRUE(root);
    const ParticleConfig c = ParticleConfig::fromPlist(*root, dir.string());
    EXPECT_EQ(c.maxParticles, 30);
    // No rate is given, so it is worked out as maxParticles over lifespan: 30 / 2 = 15 a second.
    EXPECT_FLOAT_EQ(c.emissionRate, 15); // all particles alive at once
    EXPECT_FLOAT_EQ(c.duration, -1);
    EXPECT_TRUE(c.additive);
    EXPECT_EQ(c.texture, nullptr);
}

TEST_F(ParticleSystems, EmitOnTheVirtualClockStopAfterTheDurationAndDieOut) {
    writeBurst("burst.plist");
    auto scene = runScene();
    auto ps = ParticleSystem::create("burst.plist");
    // The checks below say nothing useful about a system whose file failed to load, so stop here
    // in that case.
    ASSERT_TRUE(ps->isLoaded());
    scene->addChild(ps);
    advance(0.25);
    EXPECT_TRUE(ps->isActive());
    // Ten a second for 0.25 seconds makes 2.5, and only whole particles are born.
    EXPECT_EQ(ps->getParticleCount(), 2u);
    advance(0.35); // past the end of emission
    EXPECT_FALSE(ps->isActive());
    // Emission ended at 0.55 seconds, after five whole particles. The first was born at about 0.1
    // and lives until 1.1, so at 0.6 all five are alive.
    EXPECT_EQ(ps->getParticleCount(), 5u);
    // The clock reaches 1.6, and the last particle, born at about 0.5, has died at 1.5.
    advance(1.0);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    // A finished system can be started again and emits at the same pace as the first time.
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    advance(0.25);
    EXPECT_EQ(ps->getParticleCount(), 2u);
    ps->stopSystem();
    // The older of the two is about 0.65 seconds old after this, still within its life of one
    // second, so neither may vanish and no new one may appear.
    advance(0.5);
    EXPECT_EQ(ps->getParticleCount(), 2u); // live ones finish their life
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(ParticleSystems, NothingMovesWhileTheClockStands) {
    writeBurst("burst.plist");
    auto scene = runScene();
    auto ps = ParticleSystem::create("burst.plist");
    scene->addChild(ps);
    advance(0.3);
    const size_t n = ps->getParticleCount();
    // Two frames are drawn with no advance between them. They must match byte for byte, so drawing
    // itself may not move or emit particles.
    const Image before = renderFrame();
    const Image again = renderFrame();
    EXPECT_EQ(before.rgba, again.rgba);
    EXPECT_EQ(ps->getParticleCount(), n);
}

TEST_F(ParticleSystems, RemoveThemselvesWhenFinishedIfAsked) {
    writeBurst("burst.plist");
    auto scene = runScene();
    auto ps = ParticleSystem::create("burst.plist");
    ps->setAutoRemoveOnFinish(true);
    scene->addChild(ps);
    std::weak_ptr<Node> weak = ps;
    // Gives up the test's own reference, so the weak pointer can expire once the scene lets go.
    ps.reset();
    advance(1.0);
    // Emission is over at one second, but the last particle lives until about 1.5, and the system
    // must stay as long as it has something to show.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    advance(1.0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(weak.expired());
}

TEST_F(ParticleSystems, FreeParticlesStayBehindGroupedOnesFollowTheEmitter) {
    writeBurst("burst.plist");
    auto scene = runScene();
    auto free = ParticleSystem::create("burst.plist");
    auto grouped = ParticleSystem::create("burst.plist");
    grouped->setPositionType(ParticleSystem::PositionType::Grouped);
    free->setPosition(40, 20);
    grouped->setPosition(140, 20);
    scene->addChild(free);
    scene->addChild(grouped);
    // Four particles exist now, aged about 0.35 to 0.05 seconds. At a speed of 20 they are 7 to 1
    // units above the emitter, around y 27 to 21.
    advance(0.45);
    free->setPosition(40, 80); // both emitters jump up, far from their particles
    grouped->setPosition(140, 80);
    const Image img = renderFrame();
    // Counts red pixels in one column between two heights. Low green is required too, so white
    // doesn't count as red.
    auto redNear = [&](int x, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            n += at(img, x, y).r > 200 && at(img, x, y).g < 50;
        return n;
    };
    EXPECT_GT(redNear(40, 15, 35), 0); // free particles where they were born
    EXPECT_EQ(redNear(40, 75, 95), 0);
    EXPECT_EQ(redNear(140, 15, 35), 0); // grouped particles went with the emitter
    // After the jump to 80 the grouped particles are around y 81 to 87, inside this range.
    EXPECT_GT(redNear(140, 75, 95), 0);
}

TEST_F(ParticleSystems, RelativeParticlesStayWhenTheEmitterMovesAndFollowItsParent) {
    writeBurst("burst.plist");
    auto scene = runScene();
    auto holder = Node::create();
    auto ps = ParticleSystem::create("burst.plist");
    ps->setPositionType(ParticleSystem::PositionType::Relative);
    ps->setPosition(100, 20);
    holder->addChild(ps);
    scene->addChild(holder);
    advance(0.45);
    auto redBetween = [&](const Image& img, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            n += at(img, 100, y).r > 200 && at(img, 100, y).g < 50;
        return n;
    };
    // Only the emitter moves here, within its parent, so the particles must stay near y 20.
    ps->setPosition(100, 80);
    Image img = renderFrame();
    EXPECT_GT(redBetween(img, 15, 35), 0);
    EXPECT_EQ(redBetween(img, 40, 100), 0);
    // Now the parent moves up by 40 and takes the particles along, from about y 21 to 27 to about
    // 61 to 67. Checking both moves tells this mode from one tied to the emitter.
    holder->setPosition(0, 40);
    img = renderFrame();
    EXPECT_EQ(redBetween(img, 0, 50), 0);
    EXPECT_GT(redBetween(img, 55, 75), 0);
}

TEST_F(ParticleSystems, ParticlesTakeTheScaleOfWhatHoldsThem) {
    writeBurst("burst.plist");
    auto scene = runScene();
    auto holder = Node::create();
    holder->setScale(3);
    auto ps = ParticleSystem::create("burst.plist"); // Free, 6 units a particle
    ps->setPosition(30, 10);
    holder->addChild(ps);
    scene->addChild(holder);
    advance(0.15); // one particle, 0.05 s old: 1 unit above its birth place
    ASSERT_EQ(ps->getParticleCount(), 1u);
    const Image img = renderFrame();
    int wide = 0;
    // The emitter is at (30, 10) in a holder scaled by 3, so at (90, 30) on screen. One unit of
    // rise becomes 3, which puts the particle's centre on row 33.
    for (int x = 70; x < 110; ++x)
        wide += at(img, x, 33).r > 200;
    // 6 * 3 makes 18 pixels, with two of slack each way; a particle that ignored the scale would
    // cover about 6.
    EXPECT_GE(wide, 16); // 6 units at three times the size
    EXPECT_LE(wide, 20);
}

TEST_F(ParticleSystems, TheSameSeedGivesTheSameFrame) {
    auto frameWithSeed = [&](uint64_t seed) {
        // Seeded before the system exists, so every random draw of this run comes after the seed.
        setRandomSeed(seed);
        writeBurst("spray.plist", "<key>angleVariance</key><real>60</real>"
                                  "<key>speedVariance</key><real>15</real>"
                                  "<key>sourcePositionVariancex</key><real>30</real>");
        auto scene = Scene::create();
        auto ps = ParticleSystem::create("spray.plist");
        ps->setPosition(100, 30);
        scene->addChild(ps);
        // The change of scene waits for the next step, so the new system starts inside the advance
        // below, in the same way in each run.
        director().replaceScene(scene);
        advance(0.5);
        return renderFrame();
    };
    // The runs follow one another from left to right, each on top of what the last left behind.
    // The third seed shows that the variances really take effect; otherwise the first two would
    // match for no good reason.
    const Image a = frameWithSeed(7), b = frameWithSeed(7), c = frameWithSeed(8);
    EXPECT_EQ(a.rgba, b.rgba);
    EXPECT_NE(a.rgba, c.rgba);
}

} // namespace
