/*
 * Checks how an animation turns elapsed time into a frame, sizes its meshes and lets go of its
 * assets. SetUp writes eight meshes, make loads a level holding a single animation that names them
 * by pattern, drawFrame advances the time, and shown tells the frame by comparing mesh pointers.
 * Before another animation is made in the same test, the old level is unloaded.
 */
#include "core/level/level.hpp"
#include "obj/visual/animation.hpp"
#include "obj_visual/support/visual_frame.hpp"
#include "utils/pure/error.hpp"

namespace marbellow::test {

namespace {

class AnimationObjects : public VisualFrame {
  protected:
    void SetUp() override {
        VisualFrame::SetUp();
        for (int k = 1; k <= 8; ++k) {
            // Mesh k is 100 * k units wide, so a placement worked out from the wrong frame's width
            // would show.
            writeMesh("gfx/ser/cat" + std::to_string(k) + ".ser", 100 * k, 100);
        }
    }
    // Writes type, layer and images into the caller's table, then returns the level's last object,
    // which is the animation just loaded.
    obj::Animation& make(const TablePtr& definition) {
        definition->set("type", "animation");
        definition->set("layer", 0);
        definition->set("images", "/cat%d.ser");
        load(list({definition}));
        return static_cast<obj::Animation&>(*lvl->objects().back());
    }
    // The frame number the sprite shows, 0 for none.
    static int shown(const obj::Animation& a) {
        for (std::size_t k = 0; k < a.frames.size(); ++k) {
            if (a.sprite->getGraphic() == a.frames[k].mesh) {
                return static_cast<int>(k + 1);
            }
        }
        return 0;
    }
};

TEST_F(AnimationObjects, CyclesMapTimeToFrames) {
    struct Case {
        const char* cycle;
        double time;
        int frame;
    };
    // Four frames of 0.25 s: total 1 s.
    const Case cases[] = {
        {"loop", 0, 1},     {"loop", 0.3, 2},   {"loop", 0.99, 4},  {"loop", 1.1, 1},
        {"bounce", 0, 1},   {"bounce", 0.6, 3}, {"bounce", 1.0, 4}, {"bounce", 1.6, 2},
        {"bounce", 2.0, 1}, {"none", 0.5, 3},   {"none", 1.0, 4},   {"none", 7.0, 4},
    };
    for (const Case& c : cases) {
        // In the bounce cycle the way back is 2 s minus the time: 1.6 s becomes 0.4 s, which lies
        // in frame 2. In the none cycle the last frame stays, however late it is.
        obj::Animation& a = make(rec({{"nframes", 4}, {"delay", 0.25}, {"cycle", c.cycle}}));
        EXPECT_EQ(shown(a), 0) << "no frame before the first sync";
        drawFrame(c.time);
        EXPECT_EQ(shown(a), c.frame) << c.cycle << " at " << c.time;
        game->unload(lvl);
        lvl.reset();
    }
}

TEST_F(AnimationObjects, DelaysFillTheirGapsInTheDefinition) {
    TablePtr delays = Table::make();
    // The one delay given is for frame 8. Loading writes the common delay of 4 sixtieths into
    // entries 1 to 7 of this same table, and the total becomes 7 * 4 + 8 = 36 sixtieths.
    delays->set(8.0, 8.0 / 60);
    TablePtr definition = rec({{"nframes", 8}, {"delay", 4.0 / 60}, {"delays", delays}});
    obj::Animation& a = make(definition);
    EXPECT_NEAR(a.total, 36.0 / 60, 1e-12);
    for (int k = 1; k <= 7; ++k) {
        EXPECT_DOUBLE_EQ(delays->get(static_cast<double>(k)).asNumber(), 4.0 / 60) << k;
    }
    struct Step {
        double dt;
        int frame;
    };
    // Running sums 4, 8, ..., 28, 36 (sixtieths); a frame holds up to its sum, and the loop
    // starts again past 36.
    for (const Step s : {Step{2.0 / 60, 1}, Step{2.0 / 60, 1}, Step{1.0 / 60, 2},
                         Step{24.0 / 60, 8}, Step{6.0 / 60, 8}, Step{2.0 / 60, 1}}) {
        // The steps add up to 2, 4, 5, 29, 35 and 37 sixtieths. At 4 frame 1 still holds, 29 is
        // past the sum 28 and shows frame 8, and 37 wraps to 1 and shows frame 1.
        drawFrame(s.dt);
        EXPECT_EQ(shown(a), s.frame) << a.time * 60;
    }
    // A second load writes the same values and finds the same total.
    game->unload(lvl);
    lvl = game->load(def);
    EXPECT_NEAR(static_cast<obj::Animation&>(*lvl->objects().back()).total, 36.0 / 60, 1e-12);
}

TEST_F(AnimationObjects, FramesSizedAndOffsetInMeshUnits) {
    obj::Animation& a = make(rec({{"nframes", 2}, {"h", 0.5}, {"ox", 10}, {"oy", 20}}));
    // Frame 2 is 200 by 100 units: natural 0.2 m wide, 0.5 m high as asked.
    const platform::Placement& p = a.frames[1].placement;
    EXPECT_DOUBLE_EQ(p.sx, 0.2 / 200);
    EXPECT_DOUBLE_EQ(p.sy, 0.5 / 100);
    // Offsets are given in mesh units and scaled per axis: 10 * 0.001 = 0.01 m across and 20 *
    // 0.005 = 0.1 m along y.
    EXPECT_DOUBLE_EQ(p.x, 10 * p.sx);
    EXPECT_DOUBLE_EQ(p.y, 20 * p.sy);
}

TEST_F(AnimationObjects, RewindNoFramesAndBodies) {
    obj::Animation& a = make(rec({{"nframes", 3}, {"bid", 1}}));
    drawFrame(0.06); // of 0.15 s
    EXPECT_EQ(shown(a), 2);
    // Rewind must set the first frame itself, as no draw happens before it is checked.
    a.callMethod("rewind", {});
    EXPECT_EQ(a.time, 0);
    EXPECT_EQ(shown(a), 1);
    // Placed on its body at create, not followed afterwards.
    a.body->raw()->SetTransform({-1, -1}, 0);
    drawFrame(0);
    EXPECT_DOUBLE_EQ(a.sprite->getPosition().x, 1);
    EXPECT_DOUBLE_EQ(a.time, 0);

    game->unload(lvl);
    obj::Animation& empty = make(rec({{"nframes", 0}}));
    // With no frames there is nothing to pick from, and a full second of drawing must leave the
    // sprite without a graphic.
    drawFrame(1);
    EXPECT_EQ(empty.sprite->getGraphic(), nullptr);
}

TEST_F(AnimationObjects, FramesReleasedAndMissingFramesFail) {
    make(rec({{"nframes", 8}}));
    EXPECT_NE(assets->get("/cat8.ser"), nullptr);
    game->unload(lvl);
    lvl.reset();
    EXPECT_EQ(assets->get("/cat1.ser"), nullptr);
    EXPECT_EQ(assets->get("/cat8.ser"), nullptr);
    // SetUp writes no ninth mesh, so the load itself has to throw.
    EXPECT_THROW(make(rec({{"nframes", 9}})), GameError);
    lvl.reset();
}

} // namespace

} // namespace marbellow::test
