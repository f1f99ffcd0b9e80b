/*
 * Fills a world from a saved list of tagged tables, the tag being the string under key 0. loadText
 * parses the source, worldList picks the list out of the result, and load walks it in order,
 * applying gravity and building bodies and joints. Joints find their bodies, and gear joints their
 * joints, through the world's id index, so what they name must come earlier in the list. Errors
 * gain their place in the list on the way up; the first one ends the load, and nothing here undoes
 * the entries before it.
 */
#include "utils/host/b2d/ser.hpp"

#include "utils/host/b2d/check.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/literal.hpp"

#include <cfloat>
#include <cmath>

namespace marbellow::b2d {

namespace {

// Used for ids and types in comparisons and messages. It gives some text for any kind of value, so
// building an error message does not raise another error.
std::string text(const Value& v) {
    if (v.isNil()) {
        return "nil";
    }
    if (const double* n = v.number()) {
        return literal::formatNumber(*n);
    }
    if (const std::string* s = v.string()) {
        return *s;
    }
    return std::string(v.typeName());
}

std::string tagOf(const Value& v) {
    const Table* t = v.tableOrNull();
    // A value that is not a table, or whose key 0 holds no string, gives an empty tag. A tag that
    // is not empty therefore proves that the value is a table, which the loaders below rely on.
    if (!t) {
        return {};
    }
    const std::string* s = t->get(0.0).string();
    return s ? *s : std::string();
}

double anyNumber(const Value& v, std::string_view what, std::optional<double> fallback) {
    if (v.isNil()) {
        // No fallback means the number is required. A fallback stands in only for nil; a value of
        // the wrong type is an error either way.
        if (!fallback) {
            throw GameError("missing " + std::string(what));
        }
        return *fallback;
    }
    const double* n = v.number();
    if (!n) {
        throw GameError(std::string(what) + " must be a number, not " + std::string(v.typeName()));
    }
    return *n;
}

// A number that goes into Box2D, so it must fit a float.
double number(const Value& v, std::string_view what, std::optional<double> fallback) {
    // The result is already rounded to single precision, so the casts to float further on lose
    // nothing more.
    return checked(anyNumber(v, what, fallback), what);
}

double field(const Table& t, std::string_view key, std::optional<double> fallback) {
    return number(t.get(key), key, fallback);
}

int whole(const Table& t, std::string_view key, int fallback) {
    const double v = field(t, key, fallback);
    // The limit is tested before the cast, so the value fits an int. Whole numbers of this size
    // are exact in a float, so 65535 arrives unchanged; negative ones pass, as filter groups may
    // need.
    if (v != std::floor(v) || std::fabs(v) > 65536) {
        throw GameError("collision filter value " + std::string(key) + " out of range");
    }
    return static_cast<int>(v);
}

// The first positional item of `t` with that tag, or null.
const Table* sub(const Table& t, std::string_view tag) {
    for (const Value& item : t.items()) {
        if (tagOf(item) == tag) {
            return item.tableOrNull();
        }
    }
    return nullptr;
}

const Table& need(const Table* t, std::string_view tag) {
    if (!t) {
        throw GameError("missing " + std::string(tag));
    }
    return *t;
}

double first(const Table& t, std::string_view what, std::optional<double> fallback) {
    // Positional items count from 1. A missing one becomes nil, which number turns into the
    // fallback or a "missing" error.
    return number(t.size() >= 1 ? t.at(1) : Value(), what, fallback);
}

// Item 1 of the sub-entry with that tag, or the default when there is none.
double subValue(const Table& t, std::string_view tag, double fallback) {
    const Table* s = sub(t, tag);
    return s ? first(*s, tag, fallback) : fallback;
}

b2Vec2 vec(const Table& t) {
    return b2Vec2(static_cast<float>(field(t, "x", std::nullopt)),
                  static_cast<float>(field(t, "y", std::nullopt)));
}

b2Vec2 subVec(const Table& t, std::string_view tag) {
    try {
        // The prefix tells which of several points is wrong, as in "A1: missing x".
        return vec(need(sub(t, tag), tag));
    } catch (const GameError& e) {
        throw GameError(std::string(tag) + ": " + e.what());
    }
}

std::vector<double> vertices(const Table& entry) {
    std::vector<double> flat;
    // Every positional item must be a vertex. The result is the flat x, y list that newPolygon and
    // newChain take.
    for (const Value& item : entry.items()) {
        const Table* v = item.tableOrNull();
        if (!v) {
            throw GameError("a vertex must be a table with x and y");
        }
        flat.push_back(field(*v, "x", std::nullopt));
        flat.push_back(field(*v, "y", std::nullopt));
    }
    return flat;
}

// Ids stay doubles on the game's side.
Id idOf(const Value& v, std::string_view what) {
    // An id is not passed through checked, since rounding to a float would merge large ids:
    // 16777217 would become 16777216.
    const double id = anyNumber(v, what, std::nullopt);
    if (!std::isfinite(id)) {
        throw GameError(std::string(what) + " must be a finite number");
    }
    return id;
}

void checkMass(const b2Body& body) {
    if (std::string problem = massProblem(body); !problem.empty()) {
        throw GameError(problem);
    }
}

// Runs `make`, putting `where` before the message of any error it raises.
template <typename F>
auto within(const std::string& where, F&& make) {
    // Prefixes add up as the error rises through nested calls, giving for example "level: body 3:
    // LV: x must be a finite number". Only GameError is caught; other exceptions pass unchanged.
    try {
        return make();
    } catch (const GameError& e) {
        throw GameError(where + ": " + e.what());
    }
}

void applyBodyEntry(b2Body* b, const Table& s, const std::string& tag) {
    // A copy either way: item holds the first positional value, or nil when the entry has none,
    // and the reference keeps that temporary alive for the whole function.
    const Value& item = s.size() >= 1 ? s.at(1) : Value();
    if (tag == "LV") {
        b->SetLinearVelocity(within(tag, [&] {
            return b2Vec2(static_cast<float>(field(s, "x", 0)),
                          static_cast<float>(field(s, "y", 0)));
        }));
    } else if (tag == "AV") {
        b->SetAngularVelocity(static_cast<float>(first(s, tag, 0)));
    } else if (tag == "LD") {
        // A negative damping would speed the body up, so here the sign is checked besides the
        // range.
        b->SetLinearDamping(checkedNotNegative(first(s, tag, 0), tag));
    } else if (tag == "AD") {
        b->SetAngularDamping(checkedNotNegative(first(s, tag, 0), tag));
    } else if (tag == "GS") {
        // The fallback is 1, normal gravity, while the other numbers fall back to 0.
        b->SetGravityScale(static_cast<float>(first(s, tag, 1)));
    } else if (tag == "FR") {
        // A change of the flag recomputes the mass.
        checkMass(*b);
        b->SetFixedRotation(isTrue(item));
    } else if (tag == "IB") {
        b->SetBullet(isTrue(item));
    } else if (tag == "SA") {
        b->SetSleepingAllowed(isTrue(item));
    } else if (tag == "AW") {
        b->SetAwake(isTrue(item));
    } else if (tag == "IA") {
        b->SetEnabled(isTrue(item));
    }
}

} // namespace

FixturePtr loadFixture(Body& body, const Table& entry) {
    const Value& typeValue = entry.get("type");
    const std::string type = text(typeValue);
    FixturePtr f;
    if (type == "c") {
        // The radius is required, but the centre is not: without an LP entry newCircle uses its
        // own default position.
        const double radius = first(need(sub(entry, "R"), "R"), "radius", std::nullopt);
        const Table* lp = sub(entry, "LP");
        f = lp ? body.newCircle(radius, field(*lp, "x", std::nullopt),
                                field(*lp, "y", std::nullopt))
               : body.newCircle(radius);
    } else if (type == "p") {
        f = body.newPolygon(vertices(entry));
    } else if (type == "h") {
        // The l flag closes the chain, so the file lists each point once.
        f = body.newChain(vertices(entry), isTrue(entry.get("l")));
    } else if (type == "e") {
        // Both points are read in the body's frame, and each must be present with x and y.
        const b2Vec2 v1 = subVec(entry, "V1");
        const b2Vec2 v2 = subVec(entry, "V2");
        f = body.newEdge(v1.x, v1.y, v2.x, v2.y);
    } else {
        throw GameError("unknown fixture type: " + type);
    }
    // attach has created the fixture with density 1; the saved settings replace its defaults only
    // now. The body's mass is settled later, in loadBody.
    f->setDensity(field(entry, "d", 1));
    f->setFriction(field(entry, "f", 0));
    f->setRestitution(field(entry, "r", 0));
    f->setSensor(isTrue(entry.get("s")));
    // With nothing saved the fixture is in category 1, its mask accepts all 16 categories and it
    // has no group.
    f->setFilter(whole(entry, "c", 0x0001), whole(entry, "m", 0xFFFF), whole(entry, "g", 0));
    return f;
}

BodyPtr loadBody(World& world, const Table& entry) {
    // Here the id serves only for messages, so a missing one reads "nil"; load is what demands a
    // number.
    const std::string id = text(entry.get("id"));
    const std::string where = "body " + id;
    const std::string type = text(entry.get("type"));
    BodyPtr body = within(where, [&] {
        // Any type other than d or k, even a missing one, makes a static body.
        return world.newBody(type == "d"   ? "dynamic"
                             : type == "k" ? "kinematic"
                                           : "static",
                             field(entry, "x", 0), field(entry, "y", 0));
    });
    b2Body* b = body->raw();
    // The angle is set before any fixture is added, because attach tests the bounds of a shape at
    // the body's transform at that moment.
    if (entry.has("a")) {
        within(where, [&] {
            b->SetTransform(b->GetPosition(), static_cast<float>(field(entry, "a", 0)));
            return 0;
        });
    }
    // Entries are applied in the order of the list, so FR checks the mass of only those fixtures
    // that came before it.
    for (const Value& item : entry.items()) {
        const std::string tag = tagOf(item);
        const Table* s = item.tableOrNull();
        if (tag == "F") {
            within(where, [&] { return loadFixture(*body, *s); });
        } else if (tag == "LV" || tag == "AV" || tag == "LD" || tag == "AD" || tag == "GS" ||
                   tag == "FR" || tag == "IB" || tag == "SA" || tag == "AW" || tag == "IA") {
            within(where, [&] {
                applyBodyEntry(b, *s, tag);
                return 0;
            });
        } else if (tag != "SS") {
            throw GameError("unknown tag in body:" + id);
        }
    }
    within(where, [&] {
        // attach judged each new fixture at density 1, but loadFixture then gave it the saved
        // density, so the final sums are tested once more.
        checkMass(*b);
        return 0;
    });
    // Changing a density in Box2D leaves the body's mass alone until this call. The check above
    // must come first, as this would assert on a bad sum.
    b->ResetMassData();
    return body;
}

namespace {

// Holds plain pointers and saved anchors just while one joint is being built.
struct JointBodies {
    b2Body* a;
    b2Body* b;
    b2Vec2 anchorA; // body A's frame
    b2Vec2 anchorB; // body B's frame
};

JointBodies jointBodies(World& world, const Table& entry) {
    JointBodies out{};
    const char* keys[] = {"body1", "body2"};
    // Runs parallel to keys, so one loop fills both body pointers.
    b2Body** slots[] = {&out.a, &out.b};
    for (int i = 0; i < 2; ++i) {
        const Value& id = entry.get(keys[i]);
        // A missing id takes the same path as an unknown one, and the message then says "names no
        // body: nil".
        BodyPtr body = id.isNil() ? nullptr : world.getBody(idOf(id, keys[i]));
        if (!body) {
            throw GameError(std::string(keys[i]) + " names no body: " + text(id));
        }
        *slots[i] = world.liveBody(body, keys[i]);
    }
    out.anchorA = subVec(entry, "A1");
    out.anchorB = subVec(entry, "A2");
    return out;
}

template <typename Def>
Def anchored(const JointBodies& jb, bool cc) {
    Def def;
    def.bodyA = jb.a;
    def.bodyB = jb.b;
    def.localAnchorA = jb.anchorA;
    def.localAnchorB = jb.anchorB;
    def.collideConnected = cc;
    return def;
}

JointPtr gearJoint(World& world, const Table& entry, const std::string& id, bool cc) {
    JointPtr joints[2];
    const char* tags[] = {"J1", "J2"};
    for (int i = 0; i < 2; ++i) {
        const Table* s = sub(entry, tags[i]);
        const Value& ref = s && s->size() >= 1 ? s->at(1) : Value();
        // The joint is looked up by id, so it must already have been loaded and given its id.
        joints[i] = ref.isNil() ? nullptr : world.getJoint(idOf(ref, tags[i]));
        if (!joints[i]) {
            throw GameError("joint" + std::to_string(i + 1) + " is nil in joint:" + id);
        }
    }
    return within("joint " + id, [&] {
        // The bodies stay null because newGearJoint takes them from the two joints.
        return world.newGearJoint(nullptr, nullptr, joints[0], joints[1], subValue(entry, "RO", 1),
                                  cc);
    });
}

JointPtr otherJoint(World& world, const Table& entry, const std::string& type, bool cc) {
    // The type is tested before the bodies are looked up, so an unknown type gives null and is
    // reported as such, not as a missing body.
    if (type != "o" && type != "w" && type != "u" && type != "r" && type != "p" && type != "d") {
        return nullptr;
    }
    const JointBodies jb = jointBodies(world, entry);
    const auto f = [](double v) { return static_cast<float>(v); };
    if (type == "o") {
        auto def = anchored<b2DistanceJointDef>(jb, cc);
        // A missing or zero length is raised to the engine's slop. The minimum stays 0, so the
        // rope can go slack.
        def.maxLength = std::max(f(subValue(entry, "ML", 0)), b2_linearSlop);
        def.length = def.maxLength;
        def.minLength = 0;
        return world.newJoint(def, JointType::Rope);
    }
    if (type == "w") {
        auto def = anchored<b2WeldJointDef>(jb, cc);
        def.referenceAngle = f(subValue(entry, "RA", 0));
        // The stiffness is computed from the bodies' rotational inertia, which loadBody has
        // settled by then. A frequency of 0 gives a stiffness of 0, which Box2D takes as a rigid
        // weld.
        b2AngularStiffness(def.stiffness, def.damping, f(subValue(entry, "HZ", 0)),
                           f(subValue(entry, "DR", 0)), jb.a, jb.b);
        return world.newJoint(def, JointType::Weld);
    }
    if (type == "u") {
        auto def = anchored<b2PulleyJointDef>(jb, cc);
        def.groundAnchorA = subVec(entry, "G1");
        def.groundAnchorB = subVec(entry, "G2");
        // The rope lengths are not read from the entry but measured from where the bodies stand
        // now, so both must already be in their saved places.
        def.lengthA = b2Distance(jb.a->GetWorldPoint(jb.anchorA), def.groundAnchorA);
        def.lengthB = b2Distance(jb.b->GetWorldPoint(jb.anchorB), def.groundAnchorB);
        def.ratio = f(subValue(entry, "RO", 1));
        return world.newJoint(def, JointType::Pulley);
    }
    if (type == "r") {
        auto def = anchored<b2RevoluteJointDef>(jb, cc);
        def.referenceAngle = f(subValue(entry, "RA", 0));
        // Without an MT entry the definition keeps its defaults, with the motor off; the same
        // holds for LT and the limits.
        if (const Table* mt = sub(entry, "MT")) {
            def.maxMotorTorque = f(field(*mt, "t", 0));
            def.motorSpeed = f(field(*mt, "s", 0));
            def.enableMotor = isTrue(mt->get("e"));
        }
        if (const Table* lt = sub(entry, "LT")) {
            def.lowerAngle = f(field(*lt, "l", 0));
            def.upperAngle = f(field(*lt, "u", 0));
            def.enableLimit = isTrue(lt->get("e"));
        }
        return world.newJoint(def, JointType::Revolute);
    }
    if (type == "p") {
        auto def = anchored<b2PrismaticJointDef>(jb, cc);
        def.localAxisA = subVec(entry, "LA");
        // The joint measures its travel along this axis, so it must have length 1 for the limits
        // below to be in world units.
        def.localAxisA.Normalize();
        def.referenceAngle = f(subValue(entry, "RA", 0));
        if (const Table* lt = sub(entry, "LT")) {
            def.lowerTranslation = f(field(*lt, "l", 0));
            def.upperTranslation = f(field(*lt, "u", 0));
            def.enableLimit = isTrue(lt->get("e"));
        }
        if (const Table* mt = sub(entry, "MT")) {
            // A prismatic motor is limited by a force, under the key f, where the revolute one
            // reads a torque under t.
            def.maxMotorForce = f(field(*mt, "f", 0));
            def.motorSpeed = f(field(*mt, "s", 0));
            def.enableMotor = isTrue(mt->get("e"));
        }
        return world.newJoint(def, JointType::Prismatic);
    }
    auto def = anchored<b2DistanceJointDef>(jb, cc);
    def.length = std::max(f(subValue(entry, "L", 0)), b2_linearSlop);
    const float hz = f(subValue(entry, "HZ", 0));
    const float ratio = f(subValue(entry, "DR", 0));
    if (hz > 0) {
        // A spring about the length with no limits.
        def.minLength = 0;
        def.maxLength = FLT_MAX;
        b2LinearStiffness(def.stiffness, def.damping, hz, ratio, jb.a, jb.b);
    } else {
        // With no frequency the length is fixed from both sides, which makes a rod instead of a
        // spring.
        def.minLength = def.length;
        def.maxLength = def.length;
    }
    return world.newJoint(def, JointType::Distance);
}

} // namespace

JointPtr loadJoint(World& world, const Table& entry) {
    const std::string id = text(entry.get("id"));
    const std::string type = text(entry.get("type"));
    const bool cc = isTrue(entry.get("cc"));
    if (type == "g") {
        // gearJoint names the joint in its own errors, so it is not wrapped again here.
        return gearJoint(world, entry, id, cc);
    }
    JointPtr joint = within("joint " + id, [&] { return otherJoint(world, entry, type, cc); });
    // Null means only that otherJoint does not know the type; other failures arrive as errors.
    if (!joint) {
        throw GameError("unsupported type in joint:" + id);
    }
    return joint;
}

void load(World& world, const Value& list, std::string_view file) {
    const std::string name(file);
    const Table* entries = list.tableOrNull();
    if (!entries) {
        throw GameError(name + ": the world list must be a table");
    }
    // setBodyID and the lookups throw without an index. An existing one is kept, so loading a
    // second list into the same world fails if an id is used again.
    world.index();
    for (const Value& item : entries->items()) {
        const std::string tag = tagOf(item);
        try {
            const Table* entry = item.tableOrNull();
            if (tag == "G") {
                // The entry is a table here, because its tag is not empty. Entries with a tag
                // other than G, B and J are passed over, unlike unknown tags inside a body.
                within(tag, [&] {
                    world.setGravity(field(*entry, "x", 0), field(*entry, "y", 0));
                    return 0;
                });
            } else if (tag == "B") {
                BodyPtr body = loadBody(world, *entry);
                // The id is registered only after the body is complete, and a duplicate is refused
                // at this point.
                world.setBodyID(idOf(entry->get("id"), "body id"), body);
            } else if (tag == "J") {
                JointPtr joint = loadJoint(world, *entry);
                world.setJointID(idOf(entry->get("id"), "joint id"), joint);
            }
        } catch (const GameError& e) {
            throw GameError(name + ": " + e.what());
        }
    }
}

void loadText(World& world, std::string_view source, std::string_view file) {
    const literal::Parsed parsed = literal::parse(source, file);
    if (!parsed.ok()) {
        throw GameError(parsed.error);
    }
    // worldList returns a reference into parsed.value, so parsed has to live until load is done.
    load(world, worldList(parsed.value, file), file);
}

const Value& worldList(const Value& fileValue, std::string_view file) {
    const std::string name(file);
    // Nil gets its own message, because a file that gave nothing is a different mistake from one
    // that gave the wrong kind of value.
    if (fileValue.isNil()) {
        throw GameError(name + ": the world file is missing, unreadable or gives nothing");
    }
    const Table* t = fileValue.tableOrNull();
    if (!t) {
        throw GameError(name + ": the world file gives a " + std::string(fileValue.typeName()) +
                        ", not a table whose first item is the world list");
    }
    // Tested before at(1). The reference returned points into fileValue and is valid only as long
    // as that is.
    if (t->size() < 1) {
        throw GameError(name + ": the world file's table has no first item, the world list");
    }
    return t->at(1);
}

} // namespace marbellow::b2d
