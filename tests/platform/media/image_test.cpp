// Images: sizes from the nominal header without decoding, pixels from the denser variant, failures logged
// and remembered.
#include <gtest/gtest.h>

#include "platform/host/Log.h"
#include "platform/host/Recorder.h"
#include "platform/media/ImageCache.h"
#include "tests/platform/media/AssetDir.h"

using media::ImageCache;
using testing_support::AssetDir;

TEST(Image, SizeComesFromTheNominalHeaderAndPixelsFromTheDenseVariantOnDemand) {
    AssetDir assets;
    // The two files differ in colour, red and blue, so the pixels show which one was read.
    assets.writePng("images/btn.png", 40, 20, 0xFF0000FF);
    assets.writePng("images/btn@2x.png", 80, 40, 0x0000FFFF);

    auto image = ImageCache::shared().get("images/btn.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 40);
    EXPECT_EQ(image->pixelHeight(), 20);
    // Sizes in points are half the nominal pixels, whichever file supplies the pixels later.
    EXPECT_FLOAT_EQ(image->width(), 20.0f);
    EXPECT_FLOAT_EQ(image->height(), 10.0f);
    EXPECT_FALSE(image->isDecoded()) << "pixels are taken only when something asks for them";
    // Density stays at 1 until the pixels are taken. Then it becomes 80 / 40 = 2, so code that
    // converts points to texels must read it after pixels().
    EXPECT_FLOAT_EQ(image->density(), 1.0f);

    const auto& px = image->pixels();
    EXPECT_TRUE(image->isDecoded());
    ASSERT_EQ(px.width, 80);
    ASSERT_EQ(px.height, 40);
    EXPECT_EQ(px.rgba[0], 0x00);
    EXPECT_EQ(px.rgba[2], 0xFF) << "pixels come from the @2x file";
    EXPECT_FLOAT_EQ(image->density(), 2.0f);
    EXPECT_EQ(ImageCache::shared().get("images/btn.png"), image) << "one image per name";
}

TEST(Image, WithoutADenseVariantThePixelsAreTheNominalOnes) {
    AssetDir assets;
    assets.writePng("plain.png", 6, 4, 0x00FF00FF);
    auto image = ImageCache::shared().get("plain.png");
    ASSERT_TRUE(image);
    // With no @2x file the nominal one is decoded, and its green shows in the second byte.
    EXPECT_EQ(image->pixels().width, 6);
    EXPECT_EQ(image->pixels().rgba[1], 0xFF);
}

TEST(Image, MissingOrBrokenFilesGiveNoImage) {
    AssetDir assets;
    assets.write("broken.png", "\x89PNG not really");
    assets.write("empty.png", "");
    // Covers a missing file, one with only the start of a PNG signature, an empty one, an empty
    // name and a path that leaves the asset root. get answers null for these, so callers must
    // check it.
    for (const char* name : {"missing.png", "broken.png", "empty.png", "", "../outside.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ImageCache::shared().get(name), nullptr);
    }
}

// A dense variant that exists but is broken does not fall back to the nominal pixels. The image
// itself stays valid, with its 8 px header giving 4 points, so callers must cope with empty
// pixels.
TEST(Image, ABrokenDenseVariantDecodesToEmptyPixelsAndKeepsTheSize) {
    AssetDir assets;
    assets.writePng("a.png", 8, 8, 0xFFFFFFFF);
    assets.write("a@2x.png", "garbage");
    auto image = ImageCache::shared().get("a.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->pixels().empty());
    EXPECT_FLOAT_EQ(image->width(), 4.0f);
}

// Pictures start decoding on workers when they are opened; whichever thread finishes a decode, the pixels
// are those of the file and a failure is logged once, when the pixels are asked for.
TEST(Image, DecodingAheadGivesTheSamePixelsAndLogsFailuresOnce) {
    AssetDir assets;
    constexpr int kCount = 24;
    // The width and the last colour byte both carry the index, so pixels that end up in the wrong
    // image are noticed.
    for (int i = 0; i < kCount; ++i)
        assets.writePng("ahead" + std::to_string(i) + ".png", 64 + i, 32,
                        0x10203000u + static_cast<unsigned>(i));
    assets.writePng("bad.png", 8, 8, 0xFFFFFFFF);
    // The nominal file is sound, so get succeeds and the failure only shows in the pixels.
    assets.write("bad@2x.png", "garbage");
    host::setLogToStderr(false);
    host::Recorder::shared().take();

    std::vector<std::shared_ptr<media::Image>> images;
    // Opens the whole batch before asking for pixels, which gives the decodes a chance to overlap.
    for (int i = 0; i < kCount; ++i)
        images.push_back(ImageCache::shared().get("ahead" + std::to_string(i) + ".png"));
    auto bad = ImageCache::shared().get("bad.png");
    for (int i = 0; i < kCount; ++i) {
        ASSERT_TRUE(images[i]);
        const auto& px = images[i]->pixels();
        ASSERT_EQ(px.width, 64 + i);
        EXPECT_EQ(px.rgba[3], i) << "the last channel of the colour";
    }
    ASSERT_TRUE(bad);
    EXPECT_TRUE(bad->pixels().empty());
    // Asked for again on purpose: the failure is remembered, and the second call must not log it
    // once more.
    EXPECT_TRUE(bad->pixels().empty());
    int failures = 0;
    // Other events may be present, so only the exact message is counted. The name is tested first
    // because std::get throws when a field holds another type.
    for (const auto& e : host::Recorder::shared().take())
        for (const auto& [name, value] : e.fields)
            failures += name == "text" && std::get<std::string>(value) == "cannot decode image: bad@2x.png";
    EXPECT_EQ(failures, 1);
}

TEST(Image, DenseVariantNames) {
    EXPECT_EQ(media::Image::denseVariantName("images/a.png"), "images/a@2x.png");
    // The dot belongs to a folder, so the name has no extension and the suffix goes at the end.
    EXPECT_EQ(media::Image::denseVariantName("a.b/c"), "a.b/c@2x");
    // Only the last dot starts the extension.
    EXPECT_EQ(media::Image::denseVariantName("x.y.png"), "x.y@2x.png");
}
