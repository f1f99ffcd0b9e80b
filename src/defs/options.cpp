/*
 * Moves the option record to and from its stored table. One list pairs each option's name with a
 * pointer to its member, and both merging and writing walk that list, with the member's type
 * deciding how a value is handled. Merging checks numbers against the ranges in `usable`, while
 * writing only makes sure that they are finite.
 */
#include "defs/options.hpp"

#include "utils/pure/literal.hpp"
#include "utils/pure/log.hpp"

#include <array>
#include <cmath>
#include <string_view>

namespace marbellow {

namespace {

// The order here is the order in the written file. An option left out of this list would be
// neither read nor written, and the names must match the ones tested in `usable`.
constexpr std::array<OptionField, 24> kFields{{
    {"devmode", &Options::devmode},
    {"profiling", &Options::profiling},
    {"debugdraw", &Options::debugdraw},
    {"terminal", &Options::terminal},
    {"x", &Options::x},
    {"y", &Options::y},
    {"width", &Options::width},
    {"height", &Options::height},
    {"windowed", &Options::windowed},
    {"aa", &Options::aa},
    {"vsync", &Options::vsync},
    {"stretch", &Options::stretch},
    {"audio", &Options::audio},
    {"svolume", &Options::svolume},
    {"mvolume", &Options::mvolume},
    {"mext", &Options::mext},
    {"sext", &Options::sext},
    {"viterations", &Options::viterations},
    {"piterations", &Options::piterations},
    {"framerate", &Options::framerate},
    {"frameskip", &Options::frameskip},
    {"language", &Options::language},
    {"ppm", &Options::ppm},
    {"particles", &Options::particles},
}};

// Whether the game can start and run with this value of a numeric option. Counts and rates have
// an upper bound too: the solver runs its iterations within one step, and the particle pool is
// made whole at start.
bool usable(std::string_view name, double v) {
    // Tested first so that NaN and infinities are refused for every numeric option, including
    // those without a range of their own such as x, y and vsync.
    if (!std::isfinite(v)) {
        return false;
    }
    if (name == "viterations" || name == "piterations") {
        return v >= 1 && v <= 100;
    }
    if (name == "framerate") {
        return v >= 1 && v <= 1000;
    }
    if (name == "frameskip") {
        return v >= 1 && v <= 100;
    }
    if (name == "ppm") {
        return v == 0 || v == 250 || v == 500 || v == 1000;
    }
    if (name == "particles") {
        return v >= 0 && v <= 100000;
    }
    // Only the upper end is limited, so the default of 0 passes.
    if (name == "width" || name == "height") {
        return v <= 16384;
    }
    if (name == "svolume" || name == "mvolume") {
        return v >= 0 && v <= 1;
    }
    if (name == "aa") {
        return v == 0 || v == 1 || v == 2 || v == 4 || v == 8 || v == 16;
    }
    return true;
}

} // namespace

std::span<const OptionField> optionFields() {
    return kFields;
}

void mergeOptions(Options& options, const Table& stored) {
    const Options defaults;
    for (const OptionField& field : kFields) {
        const Value& value = stored.get(field.name);
        // `get_if` gives a pointer to the stored member pointer, which is why it is dereferenced
        // once more before being applied to the record. A value of the wrong type, such as the
        // text "60" for framerate, matches no branch and is passed over without a console line.
        if (auto flag = std::get_if<bool Options::*>(&field.member)) {
            if (value.isBool()) {
                options.** flag = value.asBool();
            }
        } else if (auto text = std::get_if<std::string Options::*>(&field.member)) {
            if (value.isString()) {
                options.** text = value.asString();
            }
        } else if (value.isNumber()) {
            auto number = std::get<double Options::*>(field.member);
            // A framerate of 144 is taken; 2000 is above the limit of 1000, so the field is left
            // as it was and the refusal is logged.
            if (usable(field.name, value.asNumber())) {
                options.*number = value.asNumber();
            } else {
                log("unusable option:", field.name, "keeps its default", defaults.*number);
            }
        }
    }
}

std::string writeOptions(const Options& options) {
    const Options defaults;
    std::vector<std::pair<std::string, Value>> entries;
    entries.reserve(kFields.size());
    for (const OptionField& field : kFields) {
        std::visit(
            [&](auto member) {
                // A copy, so replacing a number that is not finite changes what is written but not
                // the caller's record.
                auto value = options.*member;
                // The test is made at compile time because the same lambda is also built for bool
                // and string members, which have no finiteness to check.
                if constexpr (std::is_same_v<decltype(value), double>) {
                    if (!std::isfinite(value)) {
                        log("option not finite:", field.name, "is written as its default",
                            defaults.*member);
                        value = defaults.*member;
                    }
                }
                entries.emplace_back(field.name, Value(value));
            },
            field.member);
    }
    return literal::writeRecord(entries);
}

} // namespace marbellow
