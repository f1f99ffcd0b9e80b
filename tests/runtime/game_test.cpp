/*
 * Runs levels through a game with fake media and checks what flushing and unloading leave behind
 * and what the default routines do on each step. A test builds a definition with the harness,
 * adjusts it before the load or the level's data after it, then advances in fixed steps of 1/60 s.
 * Results are read from the shared progress table, from the level's data, view and sprites, and
 * from the recorded music and effect calls. Changes to a definition come before `load`, while
 * changes to `lvl->data` take effect at the next step or flush.
 */
#include "core/level/level.hpp"
#include "runtime/support/harness.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace marbellow::test {
namespace {

// The volume a channel was last played or faded to, as the mixer would head for it.
std::optional<double> lastVolume(const RecordingMusic& music, std::string_view channel) {
    // Stays empty when the channel was never played or faded, and an empty optional equals no
    // number, so a missing call fails the comparison instead of passing as 0.
    std::optional<double> volume;
    for (const RecordingMusic::Call& call : music.calls) {
        if (call.kind != RecordingMusic::Call::Kind::sync && call.channel == channel) {
            // No early exit: the calls are in the order they were made, so the last match is the
            // one in force.
            volume = call.volume;
        }
    }
    return volume;
}

// Holds only for a stored value of exactly true. The key's type matters too: the number 7.0 and a
// text key are different entries.
bool marked(const Harness& h, const char* list, const Key& key) {
    return isTrue(h.progress->get(list).asTable().getKey(key));
}

TEST(FlushStats, MarksTheListsFromTheAttempt) {
    struct Case {
        Value title, complete, nloss, bonus;
        bool completed, optimal, bonusMarked;
    };
    // `complete` needs only to count as true, so 1 will do, but `bonus` must be exactly true, so 1
    // marks nothing. A level is optimal when `nloss` is nil or 0. Without completion nothing is
    // marked, as row 3 shows: its bonus is true and its `nloss` is nil, yet all three lists stay
    // unmarked.
    const std::vector<Case> cases = {
        {"7", true, Value(), true, true, true, true},
        {"7", true, 2, 1, true, false, false},
        {"7", 1, 0, Value(), true, true, false},
        {"7", Value(), Value(), true, false, false, false},
        {"7", false, Value(), true, false, false, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A new harness for each row, because marks stay in the progress table and would carry
        // over into the next row.
        Harness h;
        LevelPtr lvl = h.load(h.def(rec({{"type", "probe"}}, {28})));
        Table& data = *lvl->data;
        data.set("title", cases[i].title);
        data.set("complete", cases[i].complete);
        data.set("nloss", cases[i].nloss);
        data.set("bonus", cases[i].bonus);
        h.game->flushStats(*lvl);
        // The title was the text "7", yet the mark is looked up under the number 7: a title that
        // reads as a number becomes a numeric key.
        EXPECT_EQ(marked(h, "level_completed", 7.0), cases[i].completed) << i;
        EXPECT_EQ(marked(h, "level_optimal", 7.0), cases[i].optimal) << i;
        EXPECT_EQ(marked(h, "level_bonus", 7.0), cases[i].bonusMarked) << i;
        // Read through the reference taken before the flush, so it is that same table that has to
        // be emptied. The flush also stores progress once, even for rows that mark nothing.
        EXPECT_TRUE(data.empty()) << i;
        EXPECT_EQ(h.stores, 1) << i;
    }
}

TEST(FlushStats, ASceneTitleMarksATextKeyAndTotalsAdd) {
    Harness h;
    // Totals from earlier play, so that the flush has to add to them and not overwrite them.
    h.progress->set("distance", 10);
    h.progress->set("elapsed", 100);
    LevelDefPtr def = h.def(rec({{"type", "probe"}}, {28}));
    // Set before the load, since the level takes its title from the definition. This text is no
    // number, so it stays a text key.
    def->data->set("title", "title");
    Value seen;
    // The flush event gets the progress table as its first argument.
    def->events["flush"] = [&](Level&, std::span<const Value> args) {
        seen = args[0];
        return Value();
    };
    LevelPtr lvl = h.load(def);
    for (int i = 0; i < 30; ++i) {
        h.step(lvl);
    }
    lvl->data->set("complete", true);
    // Written after the steps so that they cannot alter it: 10 + 2.5 = 12.5. The 30 steps add
    // 30/60 = 0.5 s to the 100 already elapsed, compared with a tolerance because 1/60 is not
    // exact in binary.
    lvl->data->set("distance", 2.5);
    h.game->flushStats(*lvl);
    EXPECT_EQ(seen, Value(h.progress));
    EXPECT_TRUE(marked(h, "level_completed", std::string("title")));
    EXPECT_EQ(h.progress->get("distance"), Value(12.5));
    EXPECT_NEAR(h.progress->get("elapsed").asNumber(), 100.5, 1e-9);
}

TEST(Lifecycle, UnloadTearsDownInOrder) {
    Harness h;
    std::vector<std::string> order;
    LevelDefPtr def =
        h.def(rec({{"type", "probe"}, {"log", Value(RefPtr(h.log))}}, {rec({{"bid", 28}})}));
    // Noting the object count inside the event shows that it fires before the objects are
    // destroyed.
    def->events["unload"] = [&](Level& lvl, std::span<const Value>) {
        order.push_back("unload event, objects " + std::to_string(lvl.objects().size()));
        return Value();
    };
    LevelPtr lvl = h.load(def);
    h.game->sync(*lvl, 1.0 / 60);
    EXPECT_EQ(h.effects["dust"]->syncs, 1);
    // The test still holds `lvl`, so the emptied level can be inspected after the unload. The
    // fakes also outlive the level's `fx`, because the harness shares them.
    h.game->unload(lvl);
    EXPECT_EQ(order, (std::vector<std::string>{"unload event, objects 1"}));
    EXPECT_EQ(h.effects["dust"]->clears, 1);
    EXPECT_TRUE(lvl->fx.empty());
    EXPECT_TRUE(lvl->co.empty());
    EXPECT_TRUE(lvl->destroyed());
    EXPECT_EQ(lvl->def, nullptr);
    EXPECT_EQ(lvl->obj, nullptr);
    // The object has no name, so its probe logs under the label "?".
    EXPECT_EQ(h.log->lines.back(), "destroy ?");
    h.game->collectGarbage();
}

TEST(DefaultRoutines, SceneWithoutBallOrRevealEndsThoseRoutines) {
    Harness h;
    LevelDefPtr def = h.def(rec({{"type", "probe"}}, {28}));
    // Only the solo has a track here. The other channels are still played, with no track, as the
    // expected calls show.
    def->music = rec({{"solo", "flute"}});
    LevelPtr lvl = h.load(def);
    h.step(lvl);
    EXPECT_EQ(lvl->co.size(), 2u); // pan and soundtrack stay
    // The definition's loops over 3 s, then the step's four fades; without a ball the drums
    // stay down.
    using Music = RecordingMusic;
    // The whole sequence is compared, so the order counts as well as the values: plays from the
    // load, fades from the routines, then the mixer's sync at the end of the step.
    const std::vector<RecordingMusic::Call> firstStep = {
        Music::play("solo", "flute", 1, 3),
        Music::play("drums", std::nullopt, 1, 3),
        Music::play("nature", std::nullopt, 0, 3),
        Music::play("ambience", std::nullopt, 0, 3),
        Music::fade("ambience", 0, 8),
        Music::fade("nature", 0, 5),
        Music::fade("solo", 1, 5),
        Music::fade("drums", 0, 3),
        Music::sync(1.0 / 60),
    };
    EXPECT_EQ(h.music.take(), firstStep);

    // Without `music` the soundtrack fails at its first step and is dropped.
    LevelDefPtr silent = h.def(rec({{"type", "probe"}}, {28}));
    // The harness gives an empty music table, which is enough to keep the soundtrack running. Only
    // a null one makes it fail.
    silent->music = nullptr;
    LevelPtr other = h.load(silent);
    h.step(other);
    EXPECT_EQ(other->co.count("soundtrack"), 0u);
}

TEST(DefaultRoutines, DistanceAndSoundtrackFollowTheBall) {
    Harness h;
    LevelDefPtr def = h.def(rec({{"type", "probe"}}, {28}));
    def->data->set("ball", 55);
    LevelPtr lvl = h.load(def);
    // 60 steps of 1/60 s at speed 3 cover a distance of 3. The ball moves downwards, so the
    // distance counts the length of the path and not a signed offset.
    lvl->world->getBody(55)->raw()->SetLinearVelocity(b2Vec2(0, -3));
    for (int i = 0; i < 60; ++i) {
        h.step(lvl);
    }
    EXPECT_NEAR(lvl->data->get("distance").asNumber(), 3, 1e-6);
    EXPECT_EQ(lastVolume(h.music, "drums"), 1);
    // After 5 s without a release the solo falls and the ambience rises.
    lvl->data->set("time", 5.5);
    // Writing `time` jumps ahead without running hundreds of steps. One step is enough, since the
    // soundtrack looks at the time again on each resume.
    h.step(lvl);
    EXPECT_EQ(lastVolume(h.music, "solo"), 0);
    EXPECT_EQ(lastVolume(h.music, "ambience"), 1);
    lvl->data->set("time", 61);
    h.step(lvl);
    EXPECT_EQ(lastVolume(h.music, "drums"), 0);
    // At the same late time, `nopause` brings back both the drums and the solo.
    lvl->data->set("nopause", true);
    h.step(lvl);
    EXPECT_EQ(lastVolume(h.music, "drums"), 1);
    EXPECT_EQ(lastVolume(h.music, "solo"), 1);
}

TEST(DefaultRoutines, TheRevealFadesOnceBothFlagsAreSet) {
    struct Case {
        Value bonus, noreturn;
        // The fade runs at 2 per second, so 20 steps take off 20 * 2 / 60 and leave about 0.333.
        // With either flag missing the sprite stays at 1.
        double alpha; // after 20 steps
    };
    for (const Case& c :
         {Case{true, true, 1 - 20 * 2.0 / 60}, Case{true, Value(), 1}, Case{Value(), true, 1}}) {
        Harness h;
        // The routine finds its object by the name "reveal"; a scene without one ends the routine.
        LevelPtr lvl = h.load(h.def(rec({{"type", "probe"}}, {rec({{"name", "reveal"}})})));
        lvl->data->set("bonus", c.bonus);
        lvl->data->set("noreturn", c.noreturn);
        for (int i = 0; i < 20; ++i) {
            h.step(lvl);
        }
        scene::Sprite& sprite = *lvl->object("reveal")->getSprite();
        EXPECT_NEAR(sprite.getAlpha(), c.alpha, 1e-6);
        for (int i = 0; i < 20; ++i) {
            h.step(lvl);
        }
        // By 40 steps the plain sum would be 1 - 80/60, below zero, so an exact 0 shows that the
        // fade stops there.
        EXPECT_EQ(sprite.getAlpha(), c.alpha == 1 ? 1 : 0);
    }
}

TEST(DefaultRoutines, DustFollowsTheBallAlongStaticGround) {
    Harness h;
    LevelDefPtr def = h.def(rec({{"type", "probe"}}, {28}));
    def->data->set("ball", 55);
    LevelPtr lvl = h.load(def);
    // The ground is added by hand under the ball, since dust is only expected where the ball runs
    // along something static.
    lvl->world->newBody("static", 0, -0.2)->newBox(2, 0.1);
    b2Body* ball = lvl->world->getBody(55)->raw();
    for (int i = 0; i < 3; ++i) {
        h.step(lvl);
    }
    auto move = [&](float dx) {
        // Moves the body directly and leaves its velocity alone, so each step sees exactly the
        // shift given.
        ball->SetTransform(ball->GetPosition() + b2Vec2(dx, 0), 0);
        h.step(lvl);
    };
    const auto& trails = h.effects["dust"]->trails;
    // Three steps at rest leave no trail.
    EXPECT_TRUE(trails.empty());
    move(0.06f);
    EXPECT_EQ(trails, (std::vector<int>{2}));
    move(0.02f);
    EXPECT_EQ(trails, (std::vector<int>{2}));
    // Short moves add up: 0.02 alone gave nothing, but a second 0.02 brings one more piece.
    move(0.02f);
    EXPECT_EQ(trails, (std::vector<int>{2, 1}));
}

TEST(DefaultRoutines, PanReachesTheCameraExactly) {
    Harness h;
    LevelPtr lvl = h.load(h.def(rec({{"type", "probe"}}, {28})));
    lvl->data->set("camera", rec({{"x", 1}, {"y", 0}, {"speed", 6}}));
    h.step(lvl);
    // Speed 6 over 1/60 s is 0.1 per step, so a distance of 1 takes 10 steps, or 11 if the rounded
    // sum falls just short.
    EXPECT_NEAR(lvl->view->getScene().x, 0.1, 1e-9);
    int steps = 1;
    // The limit on steps keeps a pan that never lands on exactly 1 from looping for ever, and the
    // check inside catches one that overshoots.
    while (lvl->view->getScene().x != 1 && steps < 12) {
        EXPECT_LT(lvl->view->getScene().x, 1);
        h.step(lvl);
        ++steps;
    }
    EXPECT_GE(steps, 10);
    EXPECT_LE(steps, 11);
    h.step(lvl);
    EXPECT_EQ(lvl->view->getScene().x, 1);
    EXPECT_EQ(lvl->view->getScene().y, 0);
}

} // namespace
} // namespace marbellow::test
