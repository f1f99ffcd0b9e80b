/*
 * Checks a level definition against its world file, the class registry, the loop table, the
 * English texts and the files on disk, and collects the mismatches as Problem records instead of
 * stopping at the first. checkDefinition runs a Checker for one level, and checkLibrary does so
 * for the whole library. The Checker loads the world first, because body and joint ids are looked
 * up in it, then walks the object tree, resolving inherited keys through Object. Calls between
 * objects are collected during the walk and checked after it, when the named objects are known.
 */
#include "lvl/check/definition_check.hpp"

#include "core/level/events.hpp"
#include "core/level/runner_events.hpp"
#include "core/visuals/assets.hpp"
#include "obj/frames.hpp"
#include "obj/registry.hpp"
#include "utils/host/app.hpp"
#include "utils/host/b2d/ser.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace marbellow::check {

namespace {

// The music slots a definition may fill; a loop's channel must equal the slot it is used in.
constexpr std::string_view kSlots[] = {"solo", "drums", "nature", "ambience"};
// The level menu shows the proverb tip of these levels as their caption.
constexpr int kMenuLevels = 54;

// The joint a class finds on its body, by the joint's type name.
struct BodyJoint {
    // Matched with derives(), so a class that inherits from this one needs the joint too.
    std::string_view type;
    std::string_view joint;
};
constexpr BodyJoint kBodyJoints[] = {
    {"plunger", "prismatic"}, {"slider", "prismatic"}, {"flipper", "revolute"},
    {"door", "revolute"},     {"drag", "revolute"},
};
// Classes that drive their `jid` joint's motor, which only revolute and prismatic joints have.
constexpr std::string_view kMotorClasses[] = {"oscillator", "pulse"};
// Classes that must be given a `jid`. "jointsfx" is missing from the motor list, so its joint may
// be of any type.
constexpr std::string_view kJointClasses[] = {"oscillator", "pulse", "jointsfx"};

std::string number(double n) {
    return detail::formatNumber(n);
}

// Renders a value for a report: numbers plain, strings in quotes, and other values by their type
// name.
std::string text(const Value& v) {
    if (const double* n = v.number()) {
        return number(*n);
    }
    if (const std::string* s = v.string()) {
        return "\"" + *s + "\"";
    }
    return std::string(v.typeName());
}

// The result points into the registry's list, which must outlive the check; null means that no
// class has this name.
const obj::ClassInfo* classNamed(std::string_view name) {
    for (const obj::ObjectClass& c : obj::objectClasses()) {
        if (c.name() == name) {
            return &c.info;
        }
    }
    return nullptr;
}

bool listed(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The whole name must be a number: "12" gives 12, while "12a", "rain" and an empty name give
// nothing.
std::optional<int> levelNumber(std::string_view level) {
    int n = 0;
    auto [end, ec] = std::from_chars(level.data(), level.data() + level.size(), n);
    if (ec != std::errc() || end != level.data() + level.size()) {
        return std::nullopt;
    }
    return n;
}

// One object definition and the sections it inherits from, nearest first.
struct Object {
    int index = 0; // creation order, from 1
    // Null for an item given as a bare body id, which has no table of its own.
    const Table* def = nullptr;
    std::vector<const Table*> sections;
    std::optional<double> bareBid; // an item given as a bare body id
    // Null if the type is missing or names no class; `key` then has no default to fall back on.
    const obj::ClassInfo* info = nullptr;
    std::string label;

    // The value a class reads: the object's own or inherited one, else nil.
    Value given(std::string_view key) const {
        // The bare id stands for the object's own `bid`, so it wins over one inherited from a
        // section.
        if (key == "bid" && bareBid) {
            return *bareBid;
        }
        if (def) {
            const Value& own = def->own(key);
            if (!own.isNil()) {
                return own;
            }
        }
        // The first section with a value wins, so an inner section overrides the outer ones; nil
        // counts as not given.
        for (const Table* section : sections) {
            const Value& own = section->own(key);
            if (!own.isNil()) {
                return own;
            }
        }
        return {};
    }
    // As `given`, else the class key table's default.
    Value key(std::string_view name) const {
        Value v = given(name);
        if (v.isNil() && info) {
            if (const obj::DefKey* k = info->key(name)) {
                return k->fallback;
            }
        }
        return v;
    }
};

// Meant for a single run: the object count, the reported keys and the problems pile up in the
// members, and run moves the problems out. The definition and the data tree are held by reference
// and must outlive the checker.
class Checker {
  public:
    Checker(std::string_view level, const LevelDef& def, const DataTree& data)
        : m_level(level), m_def(def), m_data(data), m_defaults(defaultEvents()) {}

    std::vector<Problem> run() {
        // The order matters in two places: loadWorld must precede the checks that look up bodies
        // or joints, and walk must precede checkCalls, which uses the names and calls it
        // collected.
        checkData();
        loadWorld();
        checkLights();
        checkMusic();
        checkTexts();
        checkWorldRules();
        if (m_def.obj) {
            std::vector<const Table*> sections;
            walk(*m_def.obj, sections);
            checkCalls();
        } else {
            report("obj", "the definition has no objects");
        }
        return std::move(m_problems);
    }

  private:
    void report(std::string where, std::string what) {
        m_problems.push_back({m_level, std::move(where), std::move(what)});
    }

    void checkData() {
        if (!m_def.data) {
            report("data", "the definition has no data");
            return;
        }
        for (std::string_view key : {"title", "map"}) {
            if (!m_def.data->get(key).isString()) {
                report("data", "no " + std::string(key));
            }
        }
        // Level "7" needs the text "level7.hint". Names that are no number, such as those of the
        // mini-games, and numbers outside the menu's range need none.
        const std::optional<int> n = levelNumber(m_level);
        if (n && *n >= 1 && *n <= kMenuLevels) {
            checkText("data", "level" + std::to_string(*n) + ".hint");
        }
    }

    void loadWorld() {
        // checkData has already reported the missing map, so this returns without a second
        // problem.
        if (!m_def.data || !m_def.data->get("map").isString()) {
            return;
        }
        const std::string file = "lvl/ser/" + m_def.data->get("map").asString();
        const Value value = m_data.load(file);
        if (value.isNil()) {
            report("world", "no world file " + file);
            return;
        }
        // A world that fails to load gives one problem here. The flag is set after the load has
        // succeeded, so a half-filled world is not consulted and the ids of the definition do not
        // each raise a follow-up problem.
        try {
            b2d::load(m_world, b2d::worldList(value, file), file);
            m_worldLoaded = true;
        } catch (const GameError& failure) {
            report("world", failure.what());
        }
    }

    // Null means either that the world is not loaded, which is passed over silently, or that the
    // id has no body, which is reported here. Callers therefore test the result but need not
    // report it again.
    b2d::BodyPtr body(const Value& id, const std::string& where, std::string_view key) {
        if (!m_worldLoaded) {
            return nullptr;
        }
        b2d::BodyPtr found = id.isNumber() ? m_world.getBody(id.asNumber()) : nullptr;
        if (!found) {
            report(where, "no body " + text(id) + " for " + std::string(key));
        }
        return found;
    }

    // Follows the same rule as `body`: silent without a world, reported when the id is not found.
    b2d::JointPtr joint(const Value& id, const std::string& where) {
        if (!m_worldLoaded) {
            return nullptr;
        }
        b2d::JointPtr found = id.isNumber() ? m_world.getJoint(id.asNumber()) : nullptr;
        if (!found) {
            report(where, "no joint " + text(id) + " for jid");
        }
        return found;
    }

    void checkLights() {
        if (!m_def.lights) {
            return;
        }
        // A level may do without lights, but a lights table must carry this list of body ids.
        const Table* ignore = m_def.lights->get("ignore").tableOrNull();
        if (!ignore) {
            report("lights", "no ignore list");
            return;
        }
        for (const Value& id : ignore->items()) {
            body(id, "lights", "ignore");
        }
    }

    void checkMusic() {
        if (!m_def.music) {
            return;
        }
        for (const auto& [key, value] : m_def.music->fields()) {
            // A positional entry has a numeric key and so cannot be a slot.
            const std::string* slot = std::get_if<std::string>(&key);
            if (!slot || !listed(kSlots, *slot)) {
                report("music", "no music slot " + (slot ? "\"" + *slot + "\"" : std::string("")));
                continue;
            }
            if (!value.isString()) {
                report("music", "slot " + *slot + " names no loop");
                continue;
            }
            checkLoop(*slot, value.asString());
        }
    }

    void checkLoop(const std::string& slot, const std::string& name) {
        const Value* channel = nullptr;
        if (const Table* loops = m_data.loops.tableOrNull()) {
            // The search does not stop at a match, so with two records of the same name the later
            // one decides the channel.
            for (const Value& loop : loops->items()) {
                const Table* record = loop.tableOrNull();
                if (record && record->get("name") == Value(name)) {
                    channel = &record->get("channel");
                }
            }
        }
        if (!channel) {
            report("music", "loop \"" + name + "\" of slot " + slot + " is not in the loop table");
            return;
        }
        // A wrong channel does not end the check: the loop's file is still looked for below.
        if (!(*channel == Value(slot))) {
            report("music", "loop \"" + name + "\" of slot " + slot + " is made for channel " +
                                text(*channel));
        }
        const std::string file = "loops/" + name + "." + m_data.loopExtension;
        if (!m_data.exists(file)) {
            report("music", "no loop file " + file + " for slot " + slot);
        }
    }

    // An empty text counts as missing. If the English data is no table, each key that is checked
    // gets reported.
    void checkText(const std::string& where, const std::string& key) {
        const Table* english = m_data.english.tableOrNull();
        const std::string* found = english ? english->get(key).string() : nullptr;
        if (!found || found->empty()) {
            report(where, "locale key \"" + key + "\" is not in the English table");
        }
    }

    void checkTexts() {
        for (const std::string& key : m_def.texts) {
            checkText("texts", key);
        }
    }

    void checkWorldRules() {
        // The level lists these bodies as inactive from the start, so the world file must already
        // have them disabled; an id without a body is reported by `body`.
        for (double id : m_def.inactiveBodies) {
            if (b2d::BodyPtr b = body(id, "world", "inactiveBodies"); b && b->raw()->IsEnabled()) {
                report("world", "body " + number(id) + " is active at load, not inactive");
            }
        }
        for (double id : m_def.staticBodies) {
            b2d::BodyPtr b = body(id, "world", "staticBodies");
            if (b && b->raw()->GetType() != b2_staticBody) {
                report("world", "body " + number(id) + " is not static at load");
            }
        }
    }

    // The object tree in creation order, as the game walks it.
    void walk(const Table& def, std::vector<const Table*>& sections) {
        // A table without positional items is an object; one with items is a section whose fields
        // its items inherit. A section {type = "door", {bid = 4}, 7} thus gives two doors, the
        // first on body 4 and the second on body 7.
        if (def.size() == 0) {
            check(object(&def, sections, std::nullopt));
            return;
        }
        // Put in front to keep the nearest section first, and taken out again after the loop, so
        // that the section's siblings do not inherit from it. Each Object keeps a copy of the
        // list, which these changes do not affect.
        sections.insert(sections.begin(), &def);
        for (const Value& item : def.items()) {
            if (const double* n = item.number()) {
                check(object(nullptr, sections, *n));
            } else if (const Table* child = item.tableOrNull()) {
                walk(*child, sections);
            } else {
                // The first item that is neither a number nor a table ends the section, and the
                // items after it are not checked.
                break;
            }
        }
        sections.erase(sections.begin());
    }

    Object object(const Table* def, const std::vector<const Table*>& sections,
                  std::optional<double> bareBid) {
        Object o;
        // The number is handed out here, so objects must be built in walk order for the labels to
        // match the creation order.
        o.index = ++m_count;
        o.def = def;
        o.sections = sections;
        o.bareBid = bareBid;
        // The type may be inherited as well, so it is looked up after the definition, the sections
        // and the bare id are in place.
        const Value type = o.given("type");
        o.info = type.isString() ? classNamed(type.asString()) : nullptr;
        o.label = "object " + std::to_string(o.index) + " (" +
                  (type.isString() ? type.asString() : std::string("no type"));
        if (const Value name = o.given("name"); !name.isNil()) {
            o.label += " " + text(name);
        }
        o.label += ")";
        return o;
    }

    void check(const Object& o) {
        // The checks below need the class's key table, so an object without a known class gets
        // this one problem and no others.
        if (!o.info) {
            const Value type = o.given("type");
            report(o.label, type.isNil() ? "no type" : "no class " + text(type));
            return;
        }
        // The first object of a name is kept. The name may come from a section and be shared by
        // several objects; `callobj` is then checked against the class of the first.
        if (const Value name = o.given("name"); name.isString()) {
            m_named.try_emplace(name.asString(), o.info);
        }
        checkKeys(o);
        checkIds(o);
        checkFiles(o);
        if (o.info->derives("trigger")) {
            checkTrigger(o);
        }
    }

    void checkKeys(const Object& o) {
        // Positional entries have numeric keys and are passed over. A section's key is judged
        // against the class of the object at hand, so in a section of mixed classes it is reported
        // if one of them does not declare it.
        auto keysOf = [&](const Table& t) {
            for (const auto& field : t.fields()) {
                const std::string* key = std::get_if<std::string>(&field.first);
                // A section's key is reported once, at the first object that inherits it.
                if (key && !o.info->key(*key) && m_reportedKeys.emplace(&t, *key).second) {
                    report(o.label, "key \"" + *key + "\" is declared by no class of " +
                                        std::string(o.info->name));
                }
            }
        };
        if (o.def) {
            keysOf(*o.def);
        }
        for (const Table* section : o.sections) {
            keysOf(*section);
        }
    }

    void checkIds(const Object& o) {
        const Value bid = o.key("bid");
        // A missing `bid` is no problem by itself; the joint classes below demand one.
        b2d::BodyPtr own = bid.isNil() ? nullptr : body(bid, o.label, "bid");
        for (std::string_view key : {"hitmask", "wheel", "nid"}) {
            // Only keys that the class declares are looked up, and these three may stay nil.
            if (o.info->key(key)) {
                if (const Value id = o.key(key); !id.isNil()) {
                    body(id, o.label, key);
                }
            }
        }
        if (o.info->key("tid")) {
            const Value tid = o.key("tid");
            // `tid` is either one id or a list of ids. Unlike the keys above, a nil `tid` is
            // passed on to `body` and reported, so a class that declares the key needs a value or
            // a default.
            if (const Table* list = tid.tableOrNull()) {
                for (const Value& id : list->items()) {
                    body(id, o.label, "tid");
                }
            } else {
                body(tid, o.label, "tid");
            }
        }
        for (const BodyJoint& needed : kBodyJoints) {
            if (!o.info->derives(needed.type)) {
                continue;
            }
            if (bid.isNil()) {
                report(o.label, "no bid");
            } else if (own && !own->findJoint(needed.joint)) {
                report(o.label,
                       "body " + text(bid) + " has no " + std::string(needed.joint) + " joint");
            }
        }
        const Value jid = o.key("jid");
        const bool needsJoint = std::any_of(std::begin(kJointClasses), std::end(kJointClasses),
                                            [&](std::string_view c) { return o.info->derives(c); });
        // A missing joint id is a problem for the joint classes alone, but a `jid` that is given
        // must exist whatever the class.
        if (jid.isNil()) {
            if (needsJoint) {
                report(o.label, "no jid");
            }
            return;
        }
        const b2d::JointPtr j = joint(jid, o.label);
        const bool motor = std::any_of(std::begin(kMotorClasses), std::end(kMotorClasses),
                                       [&](std::string_view c) { return o.info->derives(c); });
        // An oscillator on a distance joint is reported here, for example; a joint that was not
        // found has been reported by `joint` and is skipped.
        if (j && motor && j->type() != b2d::JointType::Revolute &&
            j->type() != b2d::JointType::Prismatic) {
            report(o.label, "joint " + text(jid) + " for jid is a " + std::string(j->typeName()) +
                                " joint, not revolute or prismatic");
        }
    }

    void checkFile(const Object& o, std::string_view key, const std::string& name) {
        // The kind of the name picks the folder to look in: pictures and meshes lie in different
        // ones, and another kind has no folder and is reported.
        const std::string_view kind = Assets::kindOf(name);
        const std::string* folder = kind == "png"   ? &m_data.images
                                    : kind == "ser" ? &m_data.meshes
                                                    : nullptr;
        if (!folder) {
            report(o.label,
                   "file \"" + name + "\" of " + std::string(key) + " is of no known kind");
            return;
        }
        const std::string path = *folder + name;
        if (!m_data.exists(path)) {
            report(o.label, "no file " + path + " for " + std::string(key));
        }
    }

    void checkFiles(const Object& o) {
        for (std::string_view key : {"file", "image", "light"}) {
            // A scope's file is a song of the data tree, not a picture.
            if (!o.info->key(key) || (key == "file" && o.info->derives("scope"))) {
                continue;
            }
            // A key without a string value names no file and is skipped.
            if (const Value name = o.key(key); name.isString()) {
                checkFile(o, key, name.asString());
            }
        }
        if (o.info->derives("animation")) {
            const Value images = o.key("images");
            const Value nframes = o.key("nframes");
            // A missing or non-numeric frame count becomes 0, so the loop below then checks no
            // frames.
            const double count = nframes.isNumber() ? nframes.asNumber() : 0;
            if (!images.isString() || images.asString().find("%d") == std::string::npos) {
                report(o.label, "images " + text(images) + " is no frame pattern with %d");
                return;
            }
            // Frames are numbered from 1: with `nframes` 3 the files for 1, 2 and 3 must exist,
            // and each missing one gets its own report.
            for (int k = 1; k <= count; ++k) {
                checkFile(o, "images", obj::frameName(images.asString(), k));
            }
        }
    }

    void checkTrigger(const Object& o) {
        // Read with `given`, so a default in the class's key table does not count: the definition
        // itself must name the event.
        const Value func = o.given("func");
        if (!func.isString()) {
            report(o.label, "no func");
            return;
        }
        const std::string& name = func.asString();
        // A handler may come from the level's own events, the default events or those the runner
        // handles itself.
        if (!m_def.events.contains(name) && !m_defaults.contains(name) &&
            !listed(kRunnerEvents, name)) {
            report(o.label, "event \"" + name + "\" of func has no handler");
        }
        const Table* params = o.key("params").tableOrNull();
        // The first parameter is the object's name and the second the operation. Without
        // parameters both are nil, which checkCalls reports as naming no object.
        if (name == "callobj") {
            // The object may come later in the definition: checked once all are known.
            m_calls.push_back(
                {o.label, params ? params->at(1) : Value(), params ? params->at(2) : Value()});
        }
        // The second parameter may be a locale key, which is checked if it is a string; the third
        // must be the id of a body.
        if (name == "showTip" && params) {
            if (const std::string* key = params->at(2).string()) {
                checkText(o.label, *key);
            }
            body(params->at(3), o.label, "showTip");
        }
    }

    // Every `callobj` trigger names an object of the definition and an operation of its class.
    void checkCalls() {
        for (const Call& call : m_calls) {
            // A name that is no string takes the same path as an unknown one.
            const auto found =
                call.object.isString() ? m_named.find(call.object.asString()) : m_named.end();
            if (found == m_named.end()) {
                report(call.where, "callobj names no object " + text(call.object));
            } else if (!call.operation.isString() ||
                       !found->second->method(call.operation.asString())) {
                report(call.where, "callobj: " + std::string(found->second->name) + " " +
                                       text(call.object) + " has no operation " +
                                       text(call.operation));
            }
        }
    }

    // A `callobj` trigger put aside during the walk, with the trigger's label so that the later
    // report still points to it.
    struct Call {
        std::string where;
        Value object;
        Value operation;
    };

    std::string m_level;
    const LevelDef& m_def;
    const DataTree& m_data;
    EventTable m_defaults;
    b2d::World m_world;
    bool m_worldLoaded = false;
    int m_count = 0;
    // Keyed by the address of the table together with the key, so the same key in two different
    // sections is reported for both.
    std::set<std::pair<const Table*, std::string>> m_reportedKeys;
    std::map<std::string, const obj::ClassInfo*, std::less<>> m_named;
    std::vector<Call> m_calls;
    std::vector<Problem> m_problems;
};

} // namespace

// A missing title in level "7" reads "level 7, data: no title".
std::string Problem::line() const {
    return "level " + level + ", " + where + ": " + what;
}

DataTree dataTree(App& app, Value loops) {
    DataTree tree;
    // Both functions hold the app by reference, so it must outlive the tree. The folders and the
    // loop extension keep the defaults of DataTree.
    tree.load = [&app](std::string_view path) { return app.load(path); };
    tree.exists = [&app](std::string_view path) { return app.exists(path); };
    tree.loops = std::move(loops);
    tree.english = app.load("lang/en.ser");
    return tree;
}

std::vector<Problem> checkDefinition(std::string_view level, const LevelDef& def,
                                     const DataTree& data) {
    return Checker(level, def, data).run();
}

std::vector<Problem> checkLibrary(LevelLibrary& library, const DataTree& data) {
    std::vector<Problem> problems;
    for (const std::string& name : library.names()) {
        std::vector<Problem> found;
        // A definition that raises GameError while being fetched becomes a problem of its level,
        // and the remaining levels are still checked.
        try {
            found = checkDefinition(name, *library.get(name), data);
        } catch (const GameError& failure) {
            found.push_back({name, "definition", failure.what()});
        }
        problems.insert(problems.end(), std::make_move_iterator(found.begin()),
                        std::make_move_iterator(found.end()));
    }
    return problems;
}

} // namespace marbellow::check
