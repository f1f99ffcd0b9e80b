/*
 * Checks labels, polygons and polylines by what they draw, mostly by counting lit pixels in
 * rectangles of a rendered frame. A definition goes through make, which loads it as the sole
 * object of a new level, and drawFrame then syncs that level and returns the pixels. Expected
 * places are given in world metres and turned into window pixels by px and py. Tests that load
 * several levels in a row must drop the old one first, since the fixture holds one level at a
 * time.
 */
#include "core/level/level.hpp"
#include "obj/media.hpp"
#include "obj/visual/label.hpp"
#include "obj/visual/polygon.hpp"
#include "obj/visual/polyline.hpp"
#include "obj_visual/support/visual_frame.hpp"
#include "platform/graphics/font.hpp"
#include "support/font_files.hpp"
#include "utils/pure/error.hpp"

namespace marbellow::test {

namespace {

class ShapeObjects : public VisualFrame {
  protected:
    // The definition is changed in place: type is overwritten, and layer becomes 0 when it was
    // absent. The returned reference belongs to the level, so it must not be used after
    // unloadLevel.
    obj::Base& make(const char* type, const TablePtr& definition) {
        definition->set("type", type);
        if (definition->get("layer").isNil()) {
            definition->set("layer", 0);
        }
        load(list({definition}));
        return *lvl->objects().back();
    }
    // Leaves lvl empty, which also makes TearDown skip its own unload.
    void unloadLevel() {
        game->unload(lvl);
        lvl.reset();
    }
};

TEST_F(ShapeObjects, LabelAlignmentPutsTheRightPointOnThePosition) {
    struct Case {
        const char* align;
        int leftOf, rightOf; // lit pixels left and right of x = 0
    };
    for (const Case c :
         {Case{"center", 1, 1}, Case{"right", 1, 0}, Case{"left", 0, 1}, Case{"top", 0, 1}}) {
        make("label", rec({{"text", "Marble"}, {"size", 0.5}, {"align", c.align}}));
        const platform::ImageData picture = drawFrame(0);
        savePicture(picture, std::string("obj_label_") + c.align + ".png");
        // With px(0) at 300, the left side is columns 0 to 297 and the right side starts at 302,
        // so ink right at the anchor counts for neither. Horizontally "top" is expected to act
        // like "left".
        EXPECT_EQ(litIn(picture, 0, 0, px(0) - 2, height) > 0, c.leftOf == 1) << c.align;
        EXPECT_EQ(litIn(picture, px(0) + 2, 0, width, height) > 0, c.rightOf == 1) << c.align;
        // The line's middle height sits on the position: ink both above and below y = 0.
        EXPECT_GT(litIn(picture, 0, py(0.25), width, py(0)), 0);
        EXPECT_GT(litIn(picture, 0, py(0), width, py(-0.25)), 0);
        EXPECT_EQ(litIn(picture, 0, 0, width, py(0.3)), 0);
        unloadLevel();
    }
}

TEST_F(ShapeObjects, LabelHeightInMetresAtAnyFontSize) {
    for (const int pixels : {20, 40, 90}) {
        // This font lives for one pass of the loop, so the level using it is unloaded and the
        // renderer flushed before the pass ends.
        platform::Font font(std::vector{faceFromFile(latinFont)}, pixels);
        game->services.media.large = &font;
        auto& label =
            static_cast<obj::Label&>(make("label", rec({{"text", "Hi"}, {"size", 0.15}})));
        // The factor must shrink as the font grows: a font height of 30 needs 0.005 to give 0.15
        // m.
        EXPECT_NEAR(label.sprite->graphic().d * font.height(), 0.15, 1e-12) << pixels;
        unloadLevel();
        renderer->flush();
    }
}

TEST_F(ShapeObjects, LabelTextsAndBodies) {
    auto& label = static_cast<obj::Label&>(make("label", rec({{"text", "Go"}, {"bid", 5}})));
    EXPECT_DOUBLE_EQ(label.sprite->getTransform().x, 1.5);
    EXPECT_NEAR(label.sprite->getTransform().r, -0.5, 1e-6);
    // Calling setText without an argument is allowed and leaves a label that lights no pixel.
    label.callMethod("setText", {});
    EXPECT_EQ(label.callMethod("getText", {}), Value(""));
    EXPECT_EQ(litIn(drawFrame(0), 0, 0, width, height), 0);
}

TEST_F(ShapeObjects, PolygonFillsItsFixtureAndFadesWithItsSprite) {
    obj::Base& cover = make("polygon", rec({{"bid", 2}, {"color", list({255, 255, 255})}}));
    platform::ImageData picture = drawFrame(0);
    savePicture(picture, "obj_polygon.png");
    // The box of 1 by 0.5 m around (-1.5, 0.5).
    EXPECT_EQ(litIn(picture, px(-2), py(0.75), px(-1), py(0.25)), 100 * 50);
    // The same 5000 pixels over the whole window show that nothing is lit outside columns 100 to
    // 199 and rows 125 to 174.
    EXPECT_EQ(litIn(picture, 0, 0, width, height), 100 * 50);
    cover.getSprite()->setAlpha(0.5);
    picture = drawFrame(0);
    // White at half alpha over black gives 127.5, hence the tolerance of 2.
    EXPECT_NEAR(rgbAt(picture, px(-1.5), py(0.5)).g, 128, 2);
}

TEST_F(ShapeObjects, PolygonNeedsOnePolygonFixtureWhenItHasABody) {
    obj::Base& bare = make("polygon", rec({}));
    EXPECT_EQ(bare.getSprite()->getGraphic(), nullptr);
    unloadLevel();
    for (const int bid : {1, 3, 4}) {
        // A throw inside game->load skips the assignment to lvl, so these passes must not call
        // unloadLevel, which would hand an empty pointer to game->unload.
        EXPECT_THROW(make("polygon", rec({{"bid", bid}})), GameError) << bid;
        lvl.reset();
    }
}

TEST_F(ShapeObjects, PolylineShowsEdgesAddedAndRemoved) {
    obj::Base& ink =
        make("polyline",
             rec({{"bid", 3}, {"line", 0.05}, {"color", list({255, 0, 0})}, {"alpha", 0.1}}));
    EXPECT_EQ(litIn(drawFrame(0), 0, 0, width, height), 0);
    const b2d::FixturePtr stroke = ink.body->newEdge(-1, 0.5, 1, 0.5);
    ink.body->newCircle(0.3);
    platform::ImageData picture = drawFrame(0);
    savePicture(picture, "obj_polyline.png");
    EXPECT_GT(rgbAt(picture, px(0), py(0.5)).r, 250); // alpha 1 whatever the sprite's
    // The edge lies on row 150, and this check and the next confine the ink to rows 140 to 159.
    EXPECT_EQ(litIn(picture, 0, 0, width, py(0.6)), 0);
    EXPECT_EQ(litIn(picture, 0, py(0.4), width, height), 0); // the circle is not drawn
    ink.getSprite()->setVisible(false);
    EXPECT_EQ(litIn(drawFrame(0), 0, 0, width, height), 0);
    // Shown again before the fixture goes, so that the black frame that follows is due to the
    // missing edge and not to the hidden sprite.
    ink.getSprite()->setVisible(true);
    ink.body->destroyFixture(stroke);
    EXPECT_EQ(litIn(drawFrame(0), 0, 0, width, height), 0);
}

TEST_F(ShapeObjects, PolylineWithoutLineFailsAtItsFirstDraw) {
    make("polyline", rec({{"bid", 3}}));
    // Loading succeeds without the key; the error comes out of game->sync inside drawFrame, before
    // any pixels are read.
    EXPECT_THROW(drawFrame(0), GameError);
}

} // namespace

} // namespace marbellow::test
