// Text labels: font names mapped to installed faces, text drawn within its box.
#include "engine/drawables.h"
#include "tests/support/render_fixture.h"

namespace {

using namespace eng;

class TextLabels : public bwtest::RenderFixture {};

// The checks look for a family name inside the returned path, so folder and file suffix are free
// to vary. A name that is not known still gets a face, DejaVuSans, instead of an empty result.
TEST_F(TextLabels, FontNamesMapToInstalledFaces) {
    EXPECT_NE(Label::fontFileFor("Marker Felt").find("ComicNeue"), std::string::npos);
    EXPECT_NE(Label::fontFileFor("Helvetica").find("LiberationSans"), std::string::npos);
    EXPECT_NE(Label::fontFileFor("Some Unknown Font").find("DejaVuSans"), std::string::npos);
}

TEST_F(TextLabels, MarkerFeltTextIsDrawnInsideItsBox) {
    auto scene = Scene::create();
    auto label = Label::create("Hello", "Marker Felt", 30);
    label->setColor({255, 0, 0});
    label->setPosition(100, 50);
    scene->addChild(label);
    // The limits stay far below what five letters at size 30 take up, so the test doesn't depend
    // on exact glyph metrics.
    const Size size = label->getContentSize();
    EXPECT_GT(size.width, 40);
    EXPECT_GT(size.height, 20);
    const Image img = renderScene(scene);
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool red = at(img, x, y).r > 128;
            // The box is centred on the label's position, with one pixel of slack for rounding.
            // With a width of 70, columns 64 to 136 count as inside.
            const bool inBox =
                std::abs(x - 100) <= size.width / 2 + 1 && std::abs(y - 50) <= size.height / 2 + 1;
            (inBox ? inside : outside) += red;
        }
    // Without this lower limit a blank frame would pass, since it has no red pixel outside the box
    // either.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(TextLabels, WrapsWithinTheGivenWidthAndKeepsTheBox) {
    auto one = Label::create("one two three four", "Helvetica", 16);
    auto wrapped = Label::create("one two three four", "Helvetica", 16, Size(60, 80),
                                 TextHAlign::Left, TextVAlign::Top);
    EXPECT_EQ(wrapped->getContentSize(), Size(60, 80));
    // On one line the same text is wider than 60, so the wrapped label can only fit by breaking
    // it.
    EXPECT_GT(one->getContentSize().width, 60);
    auto scene = Scene::create();
    // With the anchor in the lower-left corner the box covers x from 10 to 70; the limit of 72
    // below leaves two pixels of slack.
    wrapped->setAnchorPoint({0, 0});
    wrapped->setPosition(10, 10);
    scene->addChild(wrapped);
    const Image img = renderScene(scene);
    int lit = 0, beyond = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            (x < 72 ? lit : beyond) += at(img, x, y).r > 128;
    EXPECT_GT(lit, 50);
    EXPECT_EQ(beyond, 0);
}

TEST_F(TextLabels, ChangingTheTextResizesTheLabel) {
    auto label = Label::create("Hi", "Marker Felt", 20);
    const float shortWidth = label->getContentSize().width;
    label->setString("Hi there, friend");
    EXPECT_GT(label->getContentSize().width, shortWidth * 2);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size());
}

} // namespace
