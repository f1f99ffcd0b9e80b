/*
 * Checks the loader that turns a world file's text into bodies, fixtures and joints. Valid
 * fixtures are loaded and then compared through raw Box2D objects, covering defaults, flags and
 * each joint type. Faulty ones must raise a GameError that names the file and, where there is one,
 * the object at fault. Objects are found by the ids in the file, so a successful load also has to
 * fill the world's id maps.
 */
#include "b2d/support/fixture.hpp"
#include "utils/host/b2d/ser.hpp"
#include "utils/pure/error.hpp"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace marbellow::b2d {
namespace {

using test::loadWorldFixture;
using ::testing::HasSubstr;

// A wrong count is recorded without stopping, and at(0) throws on an empty list instead of reading
// past it. The pointer belongs to the engine and is valid only while the body keeps the fixture.
b2Fixture* onlyFixture(const BodyPtr& body) {
    auto fixtures = body->fixtures();
    EXPECT_EQ(fixtures.size(), 1u);
    return fixtures.at(0)->raw();
}

// Body 1 shows what missing fields become, body 2 has them filled in, and bodies 3 and 4 cover the
// other types. A flag counts only when it is the value true; the number 1 leaves it off.
TEST(WorldFile, BodiesGetDefaultsAndOnlyExactlyTrueFlags) {
    World world;
    loadWorldFixture(world, "defaults.ser");
    EXPECT_FLOAT_EQ(world.raw().GetGravity().y, -9.81f);
    EXPECT_EQ(world.bodies().size(), 4u); // the "X" entry is passed over

    const BodyPtr plain = world.getBody(1);
    b2Body* b = plain->raw();
    EXPECT_EQ(b->GetType(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(b->GetPosition().x, 1);
    EXPECT_FLOAT_EQ(b->GetAngle(), 0);
    EXPECT_FALSE(b->IsAwake()) << "AW 1 is not exactly true";
    EXPECT_FALSE(b->IsFixedRotation()) << "FR 1 is not exactly true";
    const b2Fixture* f = onlyFixture(plain);
    EXPECT_FLOAT_EQ(f->GetDensity(), 1);
    // The file's default friction is 0, unlike the 0.2 a circle gets from newCircle.
    EXPECT_FLOAT_EQ(f->GetFriction(), 0);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0);
    EXPECT_FALSE(f->IsSensor());
    // The default filter is category 1, a mask that accepts every category and no group, so such
    // fixtures collide with one another.
    EXPECT_EQ(f->GetFilterData().categoryBits, 0x0001);
    EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
    EXPECT_EQ(f->GetFilterData().groupIndex, 0);
    EXPECT_NEAR(b->GetMass(), M_PI * 0.25, 1e-5) << "mass comes from the fixtures";

    b2Body* full = world.getBody(2)->raw();
    EXPECT_TRUE(full->IsAwake());
    EXPECT_TRUE(full->IsFixedRotation());
    EXPECT_TRUE(full->IsBullet());
    EXPECT_FLOAT_EQ(full->GetLinearVelocity().y, 4);
    EXPECT_FLOAT_EQ(full->GetAngularVelocity(), 2) << "sub-entries apply in order";
    EXPECT_FLOAT_EQ(full->GetLinearDamping(), 0.1f);
    EXPECT_FLOAT_EQ(full->GetAngularDamping(), 0.2f);
    EXPECT_FLOAT_EQ(full->GetGravityScale(), 0.5f);
    const b2Fixture* pf = onlyFixture(world.getBody(2));
    EXPECT_FLOAT_EQ(pf->GetDensity(), 2);
    EXPECT_FLOAT_EQ(pf->GetFriction(), 0.4f);
    EXPECT_FLOAT_EQ(pf->GetRestitution(), 0.25f);
    EXPECT_TRUE(pf->IsSensor());
    EXPECT_EQ(pf->GetFilterData().categoryBits, 4);
    EXPECT_EQ(pf->GetFilterData().maskBits, 3);
    // The group index is signed: in Box2D, fixtures sharing a negative group never collide.
    EXPECT_EQ(pf->GetFilterData().groupIndex, -2);

    b2Body* kin = world.getBody(3)->raw();
    EXPECT_EQ(kin->GetType(), b2_kinematicBody);
    EXPECT_FLOAT_EQ(kin->GetAngle(), 1.5f);
    EXPECT_FALSE(kin->IsAwake());
    EXPECT_FALSE(kin->IsEnabled()) << "IA 1 is not exactly true";

    const BodyPtr odd = world.getBody(4);
    EXPECT_EQ(odd->raw()->GetType(), b2_staticBody) << "an unknown type makes a static body";
    const FixturePtr circle = odd->fixtures().at(0);
    EXPECT_FALSE(circle->raw()->IsSensor()) << "s = 1 is not exactly true";
    // The circle's offset is kept in the body's own frame and is read back as written.
    EXPECT_FLOAT_EQ(circle->getLocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(circle->getLocalPosition().y, -0.5f);
}

TEST(WorldFile, EveryJointType) {
    World world;
    loadWorldFixture(world, "joints.ser");
    // Pairs the type name the game sees with the engine's type. The two differ for ropes, which
    // are distance joints in the engine, so the name cannot be derived from the engine type alone.
    struct Case {
        Id id;
        std::string_view type;
        b2JointType engine;
    };
    for (const Case& c :
         {Case{10, "revolute", e_revoluteJoint}, Case{11, "prismatic", e_prismaticJoint},
          Case{12, "gear", e_gearJoint}, Case{13, "pulley", e_pulleyJoint},
          Case{14, "distance", e_distanceJoint}, Case{15, "distance", e_distanceJoint},
          Case{16, "rope", e_distanceJoint}, Case{17, "weld", e_weldJoint}}) {
        const JointPtr j = world.getJoint(c.id);
        ASSERT_TRUE(j) << c.id;
        EXPECT_EQ(j->typeName(), c.type) << c.id;
        EXPECT_EQ(j->raw()->GetType(), c.engine) << c.id;
        // Looks the id up in the other direction, from joint to id.
        EXPECT_EQ(world.getJointID(j), c.id);
    }

    // The casts from here on rely on the engine types listed in the table for these ids.
    auto* rev = static_cast<b2RevoluteJoint*>(world.getJoint(10)->raw());
    EXPECT_TRUE(rev->IsMotorEnabled());
    EXPECT_FLOAT_EQ(rev->GetMaxMotorTorque(), 5);
    EXPECT_FLOAT_EQ(rev->GetMotorSpeed(), 1.5f);
    EXPECT_TRUE(rev->IsLimitEnabled());
    EXPECT_FLOAT_EQ(rev->GetLowerLimit(), -0.5f);
    EXPECT_FLOAT_EQ(rev->GetAnchorB().x, 2);
    EXPECT_FALSE(rev->GetCollideConnected());

    auto* pri = static_cast<b2PrismaticJoint*>(world.getJoint(11)->raw());
    EXPECT_FALSE(pri->IsLimitEnabled()) << "e = 1 is not exactly true";
    EXPECT_FALSE(pri->IsMotorEnabled());
    // The motor's force is stored although the motor is off, so switching it on later uses the
    // value from the file.
    EXPECT_FLOAT_EQ(pri->GetMaxMotorForce(), 7);
    EXPECT_FLOAT_EQ(pri->GetLocalAxisA().y, 1) << "the axis is normalised";
    EXPECT_TRUE(pri->GetCollideConnected());

    auto* gear = static_cast<b2GearJoint*>(world.getJoint(12)->raw());
    EXPECT_FLOAT_EQ(gear->GetRatio(), 2);
    // The gear refers to the joint object made for id 10, so that joint has to exist before the
    // gear is built.
    EXPECT_EQ(gear->GetJoint1(), world.getJoint(10)->raw());

    // Ground anchors are world points as written although body A is turned by pi/2;
    // the body anchor follows body A's frame.
    auto* pulley = static_cast<b2PulleyJoint*>(world.getJoint(13)->raw());
    EXPECT_FLOAT_EQ(pulley->GetGroundAnchorA().x, 2);
    EXPECT_FLOAT_EQ(pulley->GetGroundAnchorA().y, 3);
    EXPECT_NEAR(pulley->GetAnchorA().x, 2, 1e-5);
    EXPECT_NEAR(pulley->GetAnchorA().y, 0.5, 1e-5);
    // From the ground anchor (2, 3) to the body anchor (2, 0.5) is 2.5.
    EXPECT_NEAR(pulley->GetLengthA(), 2.5, 1e-5);
    EXPECT_FLOAT_EQ(pulley->GetRatio(), 1);

    auto* zero = static_cast<b2DistanceJoint*>(world.getJoint(14)->raw());
    EXPECT_FLOAT_EQ(zero->GetLength(), b2_linearSlop) << "no L: length 0, the engine's least";
    // Equal minimum and maximum lengths are what makes Box2D's distance joint rigid.
    EXPECT_FLOAT_EQ(zero->GetMaxLength(), zero->GetLength()) << "rigid without a frequency";
    auto* spring = static_cast<b2DistanceJoint*>(world.getJoint(15)->raw());
    EXPECT_FLOAT_EQ(spring->GetLength(), 3);
    // A frequency in the file becomes stiffness and damping in the engine; only their presence is
    // checked, as the values depend on the bodies' masses.
    EXPECT_GT(spring->GetStiffness(), 0);
    EXPECT_GT(spring->GetDamping(), 0);

    auto* rope = static_cast<b2DistanceJoint*>(world.getJoint(16)->raw());
    // With no stiffness, and limits from the slop up to 2.5, the joint does nothing until the rope
    // is taut.
    EXPECT_FLOAT_EQ(rope->GetMaxLength(), 2.5f);
    EXPECT_FLOAT_EQ(rope->GetMinLength(), b2_linearSlop);
    EXPECT_FLOAT_EQ(rope->GetStiffness(), 0);

    auto* weld = static_cast<b2WeldJoint*>(world.getJoint(17)->raw());
    EXPECT_FLOAT_EQ(weld->GetReferenceAngle(), 0.25f);
    EXPECT_GT(weld->GetStiffness(), 0);
}

// A fixture file and a part of the error text it must produce. The text may be shortened, as it is
// searched for within the whole message.
struct BadFile {
    const char* file;
    const char* message;
};

class WorldFileErrors : public ::testing::TestWithParam<BadFile> {};

// The name passed to the loader has to stand in the message followed by a colon, and the case's
// own text has to appear as well. Loading without an error fails the case.
TEST_P(WorldFileErrors, NameTheFileAndTheId) {
    World world;
    try {
        loadWorldFixture(world, GetParam().file);
        FAIL() << "loaded " << GetParam().file;
    } catch (const GameError& e) {
        EXPECT_THAT(e.what(), HasSubstr(std::string("lvl/ser/") + GetParam().file + ": "));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WorldFileErrors,
    ::testing::Values(BadFile{"bad_body_tag.ser", "unknown tag in body:7"},
                      BadFile{"bad_body_tag_noid.ser", "unknown tag in body:nil"},
                      BadFile{"bad_fixture_type.ser", "body 7: unknown fixture type: q"},
                      BadFile{"bad_joint_type.ser", "unsupported type in joint:8"},
                      BadFile{"bad_gear_joint1.ser", "joint1 is nil in joint:9"},
                      BadFile{"bad_gear_joint2.ser", "joint2 is nil in joint:9"},
                      BadFile{"bad_duplicate_body.ser", "body id already taken: 5"},
                      BadFile{"bad_collinear.ser", "body 6: polygon points are collinear"},
                      BadFile{"bad_missing_body.ser", "joint 3: body2 names no body: 42"},
                      BadFile{"bad_missing_radius.ser", "body 12: missing R"},
                      BadFile{"bad_revolute_limits.ser", "joint 21: joint lower limit is above"},
                      BadFile{"bad_pulley_ratio.ser", "joint 22: pulley joint ratio"},
                      BadFile{"bad_gear_on_weld.ser", "joint 23: a gear joint links two"}));

// Numbers that are finite as doubles but not as Box2D's floats, and values whose mass data or
// bounds Box2D would assert on or turn into infinities.
INSTANTIATE_TEST_SUITE_P(
    SinglePrecision, WorldFileErrors,
    ::testing::Values(
        BadFile{"bad_position_float.ser",
                "body 4: x must be a finite number in single precision, not 1e+39"},
        BadFile{"bad_angle_float.ser", "body 4: a must be a finite number in single precision"},
        BadFile{"bad_velocity_float.ser",
                "body 4: LV: y must be a finite number in single precision"},
        BadFile{"bad_density_float.ser", "body 4: d must be a finite number in single precision"},
        BadFile{"bad_gravity_float.ser", ": G: y must be a finite number in single precision"},
        BadFile{"bad_anchor_float.ser",
                "joint 3: A1: x must be a finite number in single precision"},
        BadFile{"bad_motor_float.ser", "joint 3: f must be a finite number in single precision"},
        BadFile{"bad_damping.ser", "body 4: AD must not be negative"},
        BadFile{"bad_huge_radius.ser", "body 4: the fixtures' densities and sizes give the body a "
                                       "mass of infinity; it must be positive and finite"},
        BadFile{"bad_static_bounds.ser", "body 4: the shape reaches beyond the range of single"},
        BadFile{"bad_tiny_density.ser", "body 4: the fixtures' densities and sizes give the body a "
                                        "mass of 7.8539976328477e-41"},
        // Freeing the rotation recomputes the mass before the body is done.
        BadFile{"bad_tiny_density_freed.ser", "body 4: the fixtures' densities and sizes give the "
                                              "body a mass of 7.8539976328477e-41"},
        // A small circle far off the origin; free rotation later (the title's drop) would
        // recompute the same inertia, so fixed rotation does not exempt it.
        BadFile{"bad_off_centre_inertia.ser",
                "body 4: the fixtures' densities and sizes give the body a rotational inertia"}));

// The counterpart to the refused masses: a body without density, or with small but usable values,
// must load. Half a second of steps would spread a NaN or an infinity into the positions, which
// the loop then looks for.
TEST(WorldFile, BodiesWithoutMassOrWithSmallButSoundMassLoadAndStep) {
    World world;
    loadWorldFixture(world, "massless_bodies.ser");
    for (int i = 0; i < 30; ++i) {
        world.step(1.0 / 60, 8, 3);
    }
    for (Id id : {1, 2, 3, 4, 5}) {
        b2Body* b = world.getBody(id)->raw();
        EXPECT_TRUE(b->GetPosition().IsValid()) << "body " << id;
        EXPECT_TRUE(std::isfinite(b->GetMass()) && std::isfinite(b->GetInertia())) << id;
    }
    EXPECT_EQ(world.getBody(1)->raw()->GetMass(), 0) << "no density: Box2D's massless body";
    EXPECT_GT(world.getBody(5)->raw()->GetMass(), 0);
    EXPECT_GT(world.getBody(5)->raw()->GetInertia(), 0);
}

// 1e39 is beyond the largest float, about 3.4e38, but an id stays a double and is not held to
// single precision. The coordinates of 3e38 are just inside the limit and are accepted too.
TEST(WorldFile, LargeIdsStayIds) {
    World world;
    // The outer table's first item is the world list, whose single entry is the body; index 0 of
    // an entry holds its tag.
    loadText(world, "return {{{[0] = \"B\", id = 1e39, type = \"s\", x = 3e38, y = -3e38}}}",
             "lvl/ser/ids.ser");
    EXPECT_TRUE(world.getBody(1e39));
}

// Whatever was made before the error stays, here two bodies, one of them under id 5. A caller that
// catches the error still holds a partly filled world.
TEST(WorldFile, NothingIsRolledBackOnError) {
    World world;
    EXPECT_THROW(loadWorldFixture(world, "bad_duplicate_body.ser"), GameError);
    EXPECT_EQ(world.bodies().size(), 2u);
    EXPECT_TRUE(world.getBody(5));
}

// The table is never closed, so the text fails to parse, and that failure must arrive as the same
// error type as a bad entry.
TEST(WorldFile, MalformedTextIsAGameError) {
    World world;
    EXPECT_THROW(loadText(world, "return {", "lvl/ser/broken.ser"), GameError);
}

TEST(WorldFile, AFileWithoutAWorldListSaysWhatItGaveInstead) {
    // The cases go one level deeper each time: no value at all, a value that is not a table, an
    // empty table, and a first item that is not a table. Each has its own message, so the reader
    // can tell how far the loader got.
    const std::pair<const char*, const char*> cases[] = {
        {"", "lvl/ser/x.ser: the world file is missing, unreadable or gives nothing"},
        {"return 5", "lvl/ser/x.ser: the world file gives a number, not a table whose first "
                     "item is the world list"},
        {"return \"G\"", "lvl/ser/x.ser: the world file gives a string, not a table"},
        {"return {}", "lvl/ser/x.ser: the world file's table has no first item, the world list"},
        {"return {5}", "lvl/ser/x.ser: the world list must be a table"},
    };
    for (const auto& [text, message] : cases) {
        // A fresh world for each case, so nothing left by one load can affect the next.
        World world;
        try {
            loadText(world, text, "lvl/ser/x.ser");
            ADD_FAILURE() << "loaded \"" << text << "\"";
        } catch (const GameError& e) {
            EXPECT_THAT(e.what(), HasSubstr(message)) << text;
        }
    }
}

} // namespace
} // namespace marbellow::b2d
