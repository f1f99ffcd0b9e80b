/*
 * Draws single images and reads the result back from the pixels: where the lit area begins and
 * ends, and which colour lies where. The test pictures are red on the left and blue on the right,
 * so mirroring and tiling can be told apart from a plain stretch. The last two tests look at
 * assets instead: when they are shared and when they are released.
 */
#include "core/level/level.hpp"
#include "obj/visual/image.hpp"
#include "obj_visual/support/visual_frame.hpp"

namespace marbellow::test {

namespace {

class ImageObjects : public VisualFrame {
  protected:
    void SetUp() override {
        VisualFrame::SetUp();
        writePng("gfx/png/100/pic.png", 100, 50); // 1 by 0.5 m, red left, blue right
        writePng("gfx/png/100/tile.png", 20, 20); // 0.2 m square
        writeMesh("gfx/ser/box.ser", 400, 200);   // 0.4 by 0.2 m
    }
    // Adds the type to the caller's table and returns the level's last object; the layer has to be
    // in the definition already.
    obj::Image& make(const TablePtr& definition) {
        definition->set("type", "image");
        load(list({definition}));
        return static_cast<obj::Image&>(*lvl->objects().back());
    }
    // The lit run of row y: first and last lit column, or (-1, -1).
    static std::pair<int, int> litRow(const platform::ImageData& picture, int y) {
        // last is overwritten at each lit pixel and ends as the rightmost one, so gaps inside the
        // run go unnoticed.
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x) {
            if (litIn(picture, x, y, x + 1, y + 1) > 0) {
                if (first < 0) {
                    first = x;
                }
                last = x;
            }
        }
        return {first, last};
    }
    // The same for column x: first and last lit row, or (-1, -1) when the column is dark.
    static std::pair<int, int> litColumn(const platform::ImageData& picture, int x) {
        int first = -1, last = -1;
        for (int y = 0; y < height; ++y) {
            if (litIn(picture, x, y, x + 1, y + 1) > 0) {
                if (first < 0) {
                    first = y;
                }
                last = y;
            }
        }
        return {first, last};
    }
};

TEST_F(ImageObjects, MirroredPictureWithItsOffsetInTheSpritesFrame) {
    make(rec({{"layer", 0}, {"file", "/pic.png"}, {"sx", -1}, {"ox", 0.5}, {"oy", 0.5}}));
    const platform::ImageData picture = drawFrame(1.0 / 60);
    savePicture(picture, "obj_image_mirrored.png");
    // Centre 0.5 m left of the sprite and 0.5 m up; the red half now on the right.
    EXPECT_EQ(litRow(picture, py(0.5)), std::make_pair(px(-1), px(0) - 1));
    EXPECT_GT(rgbAt(picture, px(-0.25), py(0.5)).r, 200);
    EXPECT_GT(rgbAt(picture, px(-0.75), py(0.5)).b, 200);
    // Nothing may be lit right of the sprite, where the picture would lie if the offset were not
    // mirrored.
    EXPECT_EQ(litIn(picture, px(0.05), 0, width, height), 0);
}

TEST_F(ImageObjects, SizesOnOneAxisKeepTheNaturalOther) {
    struct Case {
        const char* file;
        Value w, h;
        double expectW, expectH;
    };
    // An empty Value leaves that axis at its natural size: pic.png with w 3 stays 0.5 m high, so
    // its middle row is 300 pixels long and its middle column 50.
    const Case cases[] = {
        {"/pic.png", 3, Value(), 3, 0.5},
        {"/pic.png", Value(), 2, 1, 2},
        {"/box.ser", Value(), Value(), 0.4, 0.2},
        {"/box.ser", Value(), 1, 0.4, 1},
    };
    for (const Case& c : cases) {
        make(rec({{"layer", 0}, {"file", c.file}, {"w", c.w}, {"h", c.h}}));
        const platform::ImageData picture = drawFrame(1.0 / 60);
        const auto row = litRow(picture, py(0));
        const auto column = litColumn(picture, px(0));
        // Both ends of the run are lit, hence the + 1; one pixel of tolerance allows for rounding
        // at the edges.
        EXPECT_NEAR(row.second - row.first + 1, c.expectW * 100, 1) << c.file;
        EXPECT_NEAR(column.second - column.first + 1, c.expectH * 100, 1) << c.file;
        game->unload(lvl);
        lvl.reset();
    }
}

TEST_F(ImageObjects, TileRepeatsAtTheNaturalDensity) {
    make(rec({{"layer", 0}, {"file", "/tile.png"}, {"fill", "tile"}, {"w", 1}, {"h", 0.2}}));
    const platform::ImageData picture = drawFrame(1.0 / 60);
    savePicture(picture, "obj_image_tile.png");
    // Five tiles of 0.2 m, each red then blue, from x = -0.5 to 0.5.
    for (int tile = 0; tile < 5; ++tile) {
        // The samples at 0.05 and 0.15 m lie in the middle of the red and the blue half of a 0.2 m
        // tile. One picture stretched to 1 m would be red at both samples of the first tile and
        // fail.
        const double left = -0.5 + 0.2 * tile;
        EXPECT_GT(rgbAt(picture, px(left + 0.05), py(0)).r, 200) << tile;
        EXPECT_GT(rgbAt(picture, px(left + 0.15), py(0)).b, 200) << tile;
    }
    EXPECT_EQ(litRow(picture, py(0)), std::make_pair(px(-0.5), px(0.5) - 1));
}

TEST_F(ImageObjects, SetImageSwapsAndReleasesAssets) {
    obj::Image& image = make(rec({{"layer", 0}, {"file", "/pic.png"}}));
    const auto graphic = image.sprite->getGraphic();
    // Setting the file already shown must keep the very same graphic, not load an equal one.
    image.setImage(std::string("/pic.png"));
    EXPECT_EQ(image.sprite->getGraphic(), graphic);
    // Goes through the method table with a Value, as a call by name does. This image was the last
    // user of pic.png, so the swap has to release it.
    image.callMethod("setImage", std::vector<Value>{Value("/box.ser")});
    EXPECT_EQ(assets->get("/pic.png"), nullptr);
    ASSERT_NE(assets->get("/box.ser"), nullptr);
    EXPECT_EQ(image.file, "/box.ser");
    // Without a file the asset goes but the last graphic stays.
    image.setImage(std::nullopt);
    EXPECT_EQ(assets->get("/box.ser"), nullptr);
    EXPECT_NE(image.sprite->getGraphic(), nullptr);
    image.setImage(std::string("/pic.png"));
    // Destroying the object must release its asset while the level goes on.
    lvl->destroyObject(image);
    EXPECT_EQ(assets->get("/pic.png"), nullptr);
}

TEST_F(ImageObjects, ManyImagesShareOneAsset) {
    TablePtr objects = Table::make();
    for (int i = 0; i < 100; ++i) {
        objects->push(rec({{"type", "image"}, {"layer", 1}, {"file", "/pic.png"}}));
    }
    load(objects);
    const Asset* shared = assets->get("/pic.png");
    ASSERT_NE(shared, nullptr);
    for (const auto& object : lvl->objects()) {
        // Equal pointers prove that the hundred objects use one decoded picture and not copies of
        // it.
        EXPECT_EQ(static_cast<obj::Image&>(*object).image.image, shared->image);
    }
    // Later sprites of a layer draw over earlier ones.
    EXPECT_EQ(lvl->layers[1]->getChildIndex(*lvl->objects().back()->getSprite()), 100u);
}

} // namespace

} // namespace marbellow::test
