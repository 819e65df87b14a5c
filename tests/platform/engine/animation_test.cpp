// Frame animations: which frame a sprite shows after k frames of the 60 Hz loop, looped and repeated.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Sprite.h"
#include "tests/platform/media/AssetDir.h"

using namespace engine;

// Plays three-image animations on a sprite and records the image name after each stepped frame.
// Set-up writes a small sheet and its frame list to an asset directory, loads them into the shared
// frame cache and puts a sprite in the scene. The cache is cleared before and after each test
// because it outlives the fixture.
class AnimationTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since it creates the scene the sprite is added to.
        EngineFixture::SetUp();
        SpriteFrameCache::shared().clear();
        assets.writePng("anime/nigate_btn.png", 64, 16, 0xFFFFFFFF);
        std::string frames;
        // Places the images side by side at x = 0, 20 and 40, each 20 wide, so they end at 60
        // within the 64-pixel sheet.
        for (int i = 1; i <= 3; ++i)
            frames += "<key>nigate" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{" +
                      std::to_string((i - 1) * 20) + ",0},{20,16}}</string></dict>";
        assets.write("anime/nigate_btn.plist",
                     "<plist><dict><key>frames</key><dict>" + frames +
                         "</dict><key>metadata</key><dict><key>textureFileName</key>"
                         "<string>nigate_btn.png</string></dict></dict></plist>");
        ASSERT_TRUE(SpriteFrameCache::shared().addSheet("anime/nigate_btn.plist"));
        sprite = Sprite::createWithFrameName("nigate1.png");
        scene().addChild(sprite);
    }
    void TearDown() override {
        SpriteFrameCache::shared().clear();
        EngineFixture::TearDown();
    }
    // The frame shown after each step, for `frames` steps.
    std::vector<std::string> run(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            step();
            shown.push_back(sprite->imageName());
        }
        return shown;
    }
    testing_support::AssetDir assets;
    std::shared_ptr<Sprite> sprite;
};

TEST_F(AnimationTest, EachFrameLastsItsDelayAndTheLastStays) {
    Animation animation = Animation::fromFrameNames("nigate%d.png", 1, 3, 0.1f);
    ASSERT_EQ(animation.frames().size(), 3u);
    EXPECT_FLOAT_EQ(animation.duration(), 0.3f);
    // Starts on the last image, so seeing the first one after frame 1 proves the animation set it.
    sprite->setSpriteFrame("nigate3.png");
    sprite->runAction(std::make_unique<Animate>(animation));
    // The animation takes 18 frames; the two extra ones show that the last image stays.
    std::vector<std::string> shown = run(20);
    // Frame k of the loop shows image floor(k / 6): six frames (0.1 s) each.
    for (int k = 1; k <= 20; ++k) {
        SCOPED_TRACE(k);
        // k = 5 gives image 1, k = 6 gives 2 and k = 12 gives 3; from k = 18 the formula reaches 4
        // and is capped.
        int expected = std::min(3, k / 6 + 1);
        EXPECT_EQ(shown[k - 1], "nigate" + std::to_string(expected) + ".png");
    }
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
}

TEST_F(AnimationTest, LoopsAndRepeatsWithAPauseForever) {
    using namespace engine::actions;
    Animation looped = Animation::fromFrameNames("nigate%d.png", 1, 3, 0.1f, 2);
    sprite->runAction(std::make_unique<Animate>(looped));
    // Index i holds the image after frame i + 1, so index 17 is frame 18.
    std::vector<std::string> shown = run(36);
    EXPECT_EQ(shown[17], "nigate1.png") << "second loop starts at frame 18";
    EXPECT_EQ(shown[35], "nigate3.png");

    // Three frames, then a 0.5 s pause showing the last one, for ever.
    sprite->stopAllActions();
    sprite->runAction(repeatForever(sequence(
        std::make_unique<Animate>(Animation::fromFrameNames("nigate%d.png", 1, 3, 0.1f)), delay(0.5f))));
    // One round is 18 + 30 = 48 frames. Index 29 is frame 30, inside the pause, and index 48 is
    // frame 49, the first of round two.
    shown = run(96);
    EXPECT_EQ(shown[29], "nigate3.png") << "pausing";
    EXPECT_EQ(shown[48], "nigate1.png") << "the next round";
    EXPECT_EQ(sprite->numberOfRunningActions(), 1);
}

TEST_F(AnimationTest, MissingFramesAreLeftOut) {
    // The range includes both ends, so five names are asked for; 0 and 4 are not in the sheet.
    Animation animation = Animation::fromFrameNames("nigate%d.png", 0, 4, 0.1f);
    EXPECT_EQ(animation.frames().size(), 3u);
    Animation none = Animation::fromFrameNames("none%d.png", 0, 2, 0.1f);
    // An animation without frames must run harmlessly and leave the sprite's image alone.
    sprite->runAction(std::make_unique<Animate>(none));
    run(3);
    EXPECT_EQ(sprite->imageName(), "nigate1.png");
}
