#include "conf.hpp"
#include "support/save_folder_app.hpp"
#include "utils/pure/literal.hpp"

#include <gtest/gtest.h>
#include <map>

namespace marbellow {
namespace {

using OptionTexts = std::map<std::string, std::string>;

// The 24 options and their defaults, in the literal form of the options file.
const OptionTexts kDefaults = {
    {"devmode", "false"},
    {"profiling", "false"},
    {"debugdraw", "false"},
    {"terminal", "false"},
    {"x", "0"},
    {"y", "0"},
    {"width", "0"},
    {"height", "0"},
    {"windowed", "false"},
    {"aa", "2"},
    {"vsync", "0"},
    {"stretch", "true"},
    {"audio", "true"},
    {"svolume", "1"},
    {"mvolume", "1"},
    {"mext", "\"ogg\""},
    {"sext", "\"ogg\""},
    {"viterations", "10"},
    {"piterations", "8"},
    {"framerate", "60"},
    {"frameskip", "10"},
    {"language", "\"none\""},
    {"ppm", "0"},
    {"particles", "1000"},
};

std::string fileOf(const OptionTexts& options) {
    std::string text = "return {\n";
    for (const auto& [name, value] : options) {
        text += name + " = " + value + ",\n";
    }
    return text + "}";
}

// The options the configuration step ends with when the options file holds `stored`.
OptionTexts configuredWith(const std::string& stored) {
    test::SaveFolderApp files(3);
    files.save.write("1.3.1/options.ser", stored);
    App& app = files.app;
    configure(app, {});
    OptionTexts options;
    auto written = literal::parse(writeOptions(app.op), "options.ser");
    for (const auto& [key, value] : written.value.asTable().fields()) {
        options[std::get<std::string>(key)] = literal::formatValue(value);
    }
    return options;
}

enum class Kind { flag, number, text };

Kind kindOf(const std::string& literal) {
    if (literal == "true" || literal == "false") {
        return Kind::flag;
    }
    return literal.starts_with('"') ? Kind::text : Kind::number;
}

// For each option a value of another type that would differ from the default if it were taken;
// `second` picks the other of the two wrong types.
OptionTexts wrongTyped(bool second) {
    OptionTexts stored;
    for (const auto& [name, value] : kDefaults) {
        switch (kindOf(value)) {
        case Kind::flag:
            stored[name] = second ? (value == "true" ? "\"false\"" : "\"true\"")
                                  : (value == "true" ? "0" : "1");
            break;
        case Kind::number:
            stored[name] = second ? (value == "0" ? "true" : "false") : "\"7\"";
            break;
        case Kind::text:
            stored[name] = second ? "true" : "5";
            break;
        }
    }
    return stored;
}

TEST(OptionsTable, EveryOptionTakesAStoredValueOfItsType) {
    const OptionTexts stored = {
        {"devmode", "true"},   {"profiling", "true"},
        {"debugdraw", "true"}, {"terminal", "true"},
        {"x", "40"},           {"y", "50"},
        {"width", "800"},      {"height", "600"},
        {"windowed", "true"},  {"aa", "4"},
        {"vsync", "1"},        {"stretch", "false"},
        {"audio", "false"},    {"svolume", "0.5"},
        {"mvolume", "0.25"},   {"mext", "\"wav\""},
        {"sext", "\"flac\""},  {"viterations", "6"},
        {"piterations", "3"},  {"framerate", "30"},
        {"frameskip", "5"},    {"language", "\"de\""},
        {"ppm", "250"},        {"particles", "200"},
    };
    EXPECT_EQ(configuredWith(fileOf(stored)), stored);
}

TEST(OptionsTable, AStoredValueOfAnotherTypeLeavesEveryDefault) {
    for (bool second : {false, true}) {
        EXPECT_EQ(configuredWith(fileOf(wrongTyped(second))), kDefaults)
            << fileOf(wrongTyped(second));
    }
}

} // namespace
} // namespace marbellow
