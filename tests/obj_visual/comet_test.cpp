/*
 * Follows a comet through its stages by the picture, scale and alpha of its sprite and by the
 * particles it asks for. Two clocks run apart here: drawFrame advances the comet's own time, while
 * the trail goes by the clock of the effect, which a test moves by hand through now. The recording
 * effect has to be installed before a level is loaded, because a comet can insert its trail while
 * being created.
 */
#include "core/level/level.hpp"
#include "obj/visual/comet.hpp"
#include "obj_visual/support/visual_frame.hpp"

#include <cmath>
#include <vector>

namespace marbellow::test {

namespace {

// The level's "comet" effect: its own clock and a record of what it was given.
class RecordingEffect final : public LevelEffect, public obj::TimedEffect {
  public:
    struct Insert {
        double x, y, vx, vy, t;
    };
    double now = 50;
    std::vector<Insert> inserts;
    double alphaInitial = -1, alphaFinal = -1;
    // Free places in the pool; at 0 insertAt refuses and records nothing.
    int room = 1000;

    double clock() const override { return now; }
    void alpha(double initial, double final, double) override {
        alphaInitial = initial;
        alphaFinal = final;
    }
    bool insertAt(double x, double y, double vx, double vy, double t) override {
        if (room == 0) {
            return false;
        }
        --room;
        inserts.push_back({x, y, vx, vy, t});
        return true;
    }
    void insert(double, double, double, double) override {}
    void emitBody(int, const b2d::Body&, double, double) override {}
    void emitTrail(int, double, double, double, double, double, double, double) override {}
    void sync() override {}
    void clear() override {}
};

class CometObjects : public VisualFrame {
  protected:
    void SetUp() override {
        VisualFrame::SetUp();
        for (const char* name : {"alpha/flash", "common/star", "common/light", "common/comet"}) {
            writePng(std::string("gfx/png/100/") + name + ".png", 20, 20);
        }
        effect = std::make_shared<RecordingEffect>();
        // The lambda hands the level the same object the test holds, so what the comet inserts can
        // be read back here. A second load within a test goes on with the same record.
        game->services.newEffects = [this](std::span<const scene::LayerPtr>) {
            return LevelEffects{{"comet", effect}};
        };
    }
    obj::Comet& make(const TablePtr& definition) {
        definition->set("type", "comet");
        definition->set("layer", 1);
        load(list({definition}));
        // Set after the load, so flashes counts calls made from then on and none from creation.
        lvl->events["skyflash"] = [this](Level&, std::span<const Value>) {
            ++flashes;
            return Value();
        };
        return static_cast<obj::Comet&>(*lvl->objects().back());
    }
    std::shared_ptr<RecordingEffect> effect;
    int flashes = 0;
};

TEST_F(CometObjects, StartFlashesThenFadesInAsAStar) {
    obj::Comet& comet = make(rec({{"stage", "start"}}));
    struct Step {
        double t, alpha, scale;
        const char* file;
    };
    // From 2 s to 2.5 s the values fit alpha 1 - 2^(5(t - 3)) and scale 16 * 2^(5(t - 3)): at 2 s
    // the power is 1/32, giving scale 0.5. At 3 s alpha would reach 0, and there the star takes
    // over at scale 2.
    const Step steps[] = {
        {0.5, 1, 0, "/alpha/flash.png"},
        {1.0, 1, 0, "/alpha/flash.png"},
        {2.0, 1 - 1.0 / 32, 0.5, "/alpha/flash.png"},
        {2.5, 1 - std::pow(2.0, -2.5), 16 * std::pow(2.0, -2.5), "/alpha/flash.png"},
        {3.0, 0.5, 2, "/common/star.png"}, // the flash's last alpha 0, plus this frame's 0.5 s
        {3.5, 1, 2, "/common/star.png"},
        {4.0, 1, 2, "/common/star.png"},
    };
    for (const Step& s : steps) {
        // The table holds absolute times, so the step is the difference from the comet's own time.
        drawFrame(s.t - comet.time);
        EXPECT_NEAR(comet.sprite->getAlpha(), s.alpha, 1e-6) << s.t;
        EXPECT_NEAR(comet.sprite->getScale().x, s.scale, 1e-6) << s.t;
        EXPECT_EQ(comet.file, s.file) << s.t;
        // The effect's clock gains 7 s over the loop, and still no particle may be inserted in
        // these stages.
        effect->now += 1;
    }
    EXPECT_EQ(comet.stage, "beginning");
    EXPECT_TRUE(effect->inserts.empty());
    EXPECT_EQ(comet.sprite->getMode(), platform::BlendMode::add);
}

TEST_F(CometObjects, TrailIsGrownAtOnceAndBackdatedAfterwards) {
    obj::Comet& comet = make(rec({{"stage", "final"}, {"x", 0.8}, {"y", 1.2}}));
    ASSERT_EQ(effect->inserts.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        const RecordingEffect::Insert& p = effect->inserts[i];
        EXPECT_DOUBLE_EQ(p.x, 0.8);
        EXPECT_DOUBLE_EQ(p.y, 1.2);
        EXPECT_DOUBLE_EQ(p.vx, 0.04);
        EXPECT_DOUBLE_EQ(p.vy, 0.1);
        // The ten particles are dated 2.0, 1.8, ... 0.2 s back, so the trail looks as if it had
        // been growing for 2 s already.
        EXPECT_NEAR(effect->now - p.t, 2.0 - 0.2 * static_cast<double>(i), 1e-9) << i;
    }
    EXPECT_DOUBLE_EQ(effect->alphaInitial, 0.5);
    EXPECT_DOUBLE_EQ(effect->alphaFinal, 0);
    EXPECT_DOUBLE_EQ(comet.sprite->getScale().x, 1.5);

    // 0.15 s is less than the interval of 0.2 s, so nothing is due. The next 0.1 s makes it 0.25
    // s, and one particle follows, dated at the moment the comet was created.
    effect->now += 0.15;
    drawFrame(1.0 / 60);
    EXPECT_EQ(effect->inserts.size(), 10u);
    const double lastMark = effect->now - 0.15;
    effect->now += 0.1;
    drawFrame(1.0 / 60);
    ASSERT_EQ(effect->inserts.size(), 11u);
    EXPECT_NEAR(effect->inserts.back().t, lastMark, 1e-9); // spawned at the old mark
    // A level not drawn for a while catches up one particle per interval, as the pool allows.
    effect->now += 1.1;
    // Five intervals of 0.2 s fit into 1.1 s, but the pool takes three particles: 11 + 3 = 14.
    effect->room = 3;
    drawFrame(1.0 / 60);
    EXPECT_EQ(effect->inserts.size(), 14u);
    effect->room = 1000;
    // There is room again, yet the count stays at 14: refused particles are not made up for later.
    effect->now += 0.1;
    drawFrame(1.0 / 60);
    EXPECT_EQ(effect->inserts.size(), 14u);
}

TEST_F(CometObjects, StagesWriteTheirDefinitionAndSetAlpha) {
    struct Case {
        const char* stage;
        const char* file;
        double ox, alpha;
    };
    const Case cases[] = {
        {"intermediate", "/common/comet.png", 0.1, 0.1},
        {"advanced", "/common/comet.png", 0.1, 0.25},
        {"beginning", "/common/star.png", 0.3, 1.0 / 60},
        {"other", "/common/comet.png", 0.1, 0.7},
    };
    for (const Case& c : cases) {
        // SetUp writes no x.png, so the stage has to replace the file name before the picture is
        // loaded. The table keeps the new file and blend mode, and for the stages other than
        // beginning the offset 0.3 gives way to 0.1.
        TablePtr definition = rec(
            {{"stage", c.stage}, {"file", "/x.png"}, {"ox", 0.3}, {"alpha", 0.7}, {"bm", "alpha"}});
        obj::Comet& comet = make(definition);
        // Starting from 0 makes the fade visible: one frame adds 1/60, a rate of 1 per second. The
        // stage other has no alpha of its own and keeps the 0.7 given.
        if (std::string(c.stage) == "beginning") {
            comet.sprite->setAlpha(0);
        }
        drawFrame(1.0 / 60);
        EXPECT_EQ(definition->get("file"), Value(c.file)) << c.stage;
        EXPECT_EQ(definition->get("bm"), Value("add")) << c.stage;
        EXPECT_DOUBLE_EQ(comet.offsetx, c.ox) << c.stage;
        EXPECT_NEAR(comet.sprite->getAlpha(), c.alpha, 1e-6) << c.stage;
        game->unload(lvl);
        lvl.reset();
    }
}

TEST_F(CometObjects, ExplodeGrowsTheLightFromNothing) {
    obj::Comet& comet = make(rec({{"x", 0.5}, {"y", 1}}));
    // The second round starts with the light at full size and must bring it back to nothing before
    // it grows again.
    for (int round = 0; round < 2; ++round) {
        comet.callMethod("explode", {});
        EXPECT_EQ(flashes, round + 1);
        drawFrame(1.0 / 60);
        EXPECT_EQ(comet.file, "/common/light.png");
        EXPECT_LT(comet.sprite->getScale().x, 0.01);
        // The middle of the picture maps to the sprite's origin, so the light grows evenly around
        // the comet's place.
        const platform::Vec2 centre = comet.sprite->graphic().apply(10, 10); // of 20 by 20
        EXPECT_NEAR(centre.x, 0, 1e-12);
        EXPECT_NEAR(centre.y, 0, 1e-12);
        EXPECT_DOUBLE_EQ(comet.sprite->getAlpha(), 1);
        drawFrame(2);
        EXPECT_DOUBLE_EQ(comet.sprite->getScale().x, 32);
        EXPECT_DOUBLE_EQ(comet.sprite->getScale().y, 16);
    }
    const platform::ImageData picture = drawFrame(1.0 / 60);
    savePicture(picture, "obj_comet_ending.png");
    // The explosion has to light more than half of all pixels.
    EXPECT_GT(litIn(picture, 0, 0, width, height), width * height / 2);
}

} // namespace

} // namespace marbellow::test
