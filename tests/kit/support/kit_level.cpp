/*
 * Puts an object tree into a small generated world, starts it as a level, and writes objects as
 * single lines of text that tests can compare whole. startKitLevel has to run before
 * describeObjects, which reads the objects the started level made. describeRecords gets its lines
 * from a typed table instead. Both go through the same describe(), so definitions with equal keys
 * and values give equal lines.
 */
#include "support/kit_level.hpp"

#include "lvl/builder.hpp"
#include "utils/pure/literal.hpp"

#include <map>
#include <memory>
#include <sstream>

namespace marbellow::test {

namespace {

// Sensor and machine bodies of the groups: the route, the stuck sensors, plungers 1 and 2.
constexpr int kBodies[] = {12,  13,  15,  19,  23,  24,  25,  26,  100, 101, 111, 116, 117, 118,
                           119, 121, 122, 124, 125, 200, 211, 216, 217, 218, 219, 224, 225};

// The boxes are 0.1 wide and stand 0.18 apart, so they do not touch: the first is at x = -2.5, the
// next at -2.32, and the 27th at about 2.18.
std::string world() {
    std::ostringstream out;
    out << "return {\n  {\n    {[0] = \"G\", x = 0, y = -9.81},\n";
    double x = -2.5;
    for (int id : kBodies) {
        out << "    {[0] = \"B\", id = " << id << ", type = \"s\", x = " << x
            << ", y = -1.5, {[0] = \"F\", type = \"p\", {x = -0.05, y = -0.05}, "
               "{x = 0.05, y = -0.05}, {x = 0.05, y = 0.05}, {x = -0.05, y = 0.05}}},\n";
        x += 0.18;
    }
    // The id 55 is the one startKitLevel names as "ball", so the two must change together.
    out << "    {[0] = \"B\", id = 55, type = \"d\", x = 0, y = 1, "
           "{[0] = \"F\", type = \"c\", {[0] = \"R\", 0.1}}},\n  },\n}";
    return out.str();
}

// Walks from the definition up through its parents. emplace keeps the value found first, so a key
// set on the object itself wins over the same key in a section around it.
std::string describe(std::string_view type, const Table& def) {
    std::map<std::string, std::string> keys;
    TablePtr parent; // keeps the node alive while it is read
    for (const Table* node = &def; node;) {
        for (const auto& [key, value] : node->fields()) {
            // Keys that are not strings are left out, and so is type, which already heads the
            // line.
            if (const auto* name = std::get_if<std::string>(&key); name && *name != "type") {
                keys.emplace(*name, literal::formatValue(value));
            }
        }
        parent = node->parent();
        node = parent.get();
    }
    std::string line = std::string(type) + " {";
    const char* separator = "";
    for (const auto& [name, value] : keys) {
        line += separator + name + " = " + value;
        separator = ", ";
    }
    return line + "}";
}

} // namespace

void startKitLevel(LevelHarness& harness, TablePtr obj) {
    harness.addWorld("kit.ser", world());
    // The lambda holds obj by value, which keeps the tree alive for as long as the level can be
    // asked for.
    harness.runtime.levels.define("kit", [obj] {
        auto def = std::make_shared<LevelDef>();
        def->data = lvl::rec({{"title", "kit"}, {"map", "kit.ser"}, {"ball", 55}});
        def->obj = obj;
        return def;
    });
    harness.start("kit");
}

std::vector<std::string> describeObjects(const Level& level) {
    std::vector<std::string> lines;
    for (const obj::ObjectPtr& object : level.objects()) {
        // The head of the line is the class of the object made, while a record gives its own type,
        // so equal lines also show that the type led to that class.
        lines.push_back(describe(object->classInfo().name, *object->def()));
    }
    return lines;
}

std::vector<std::string> describeRecords(std::string_view text) {
    const TablePtr records = lvl::table(text, "expected");
    std::vector<std::string> lines;
    for (const Value& item : records->items()) {
        // A record without a string type is headed "?" and so shows up in the comparison.
        const Value& type = item.asTable().get("type");
        lines.push_back(describe(type.isString() ? type.asString() : "?", item.asTable()));
    }
    return lines;
}

} // namespace marbellow::test
