#include "support/data_tree.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The folders of shared art: the data kit's own and the backdrops and machine parts that several
// levels draw. A level's own art ("/fg/", "/lvl/", "/thumbs/") comes with its level.
const char* kNamePattern =
    R"re("(/(common|alpha|ui|flags|achieve|bg|obj)/[A-Za-z0-9_%-]+\.(png|ser))")re";

// Where an asset name lives in the data tree: images in the 250 set stand for all three sets,
// which the image test compares.
fs::path assetPath(const std::string& name) {
    const auto data = arttest::dataDir();
    if (name.ends_with(".png")) {
        return data / "gfx" / "png" / "250" / name.substr(1);
    }
    return data / "gfx" / "ser" / name.substr(1);
}

std::set<std::string> namesInSources() {
    std::set<std::string> names;
    const char* fixtures = std::getenv("MARBELLOW_FIXTURES");
    if (!fixtures) {
        return names;
    }
    const fs::path src = fs::path(fixtures).parent_path().parent_path() / "src";
    const std::regex pattern(kNamePattern);
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file() ||
            (e.path().extension() != ".cpp" && e.path().extension() != ".hpp")) {
            continue;
        }
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), pattern), end; it != end; ++it) {
            names.insert((*it)[1].str());
        }
    }
    return names;
}

// Names the game builds at run time, which no scan of literals can find.
std::set<std::string> composedNames() {
    std::set<std::string> names;
    for (const char* code : {"en", "ar", "bg", "cz", "da", "de", "es", "fr", "hu", "it", "ja", "ko",
                             "nl", "pl", "pt_br", "ru", "sv", "uk"}) {
        names.insert(std::string("/flags/") + code + ".png");
    }
    for (const char* a :
         {"adept",    "lucky",    "distance1", "debugger",  "strategist", "pinball1",
          "moon",     "complete", "innovator", "distance2", "mosquito",   "competitor",
          "pinball2", "shower",   "master",    "bonus",     "distance3",  "exterminator",
          "addict",   "pinball3", "equinox"}) {
        names.insert(std::string("/achieve/") + a + ".png");
    }
    for (const char* c : {"quit", "toggle", "hint", "mute", "languages", "levels", "achievements",
                          "prev", "next", "fame"}) {
        names.insert(std::string("/ui/") + c + ".ser");
    }
    for (auto [pattern, frames] : {std::pair{"birdflying", 22},
                                   {"ant", 11},
                                   {"mosquito", 11},
                                   {"guy", 11},
                                   {"guyturning", 5}}) {
        for (int k = 1; k <= frames; ++k) {
            names.insert(std::string("/anim/") + pattern + std::to_string(k) + ".ser");
        }
    }
    return names;
}

// Names the object classes and screens give as literals.
const std::set<std::string> kNamedByTheGame{
    "/common/particle.png",  "/common/light.png",     "/common/star.png",
    "/common/comet.png",     "/common/cloud1.png",    "/common/cloud2.png",
    "/common/cloud3.png",    "/common/fov1.png",      "/common/fov2.png",
    "/common/fov3.png",      "/common/ball.ser",      "/common/ball-bg.ser",
    "/common/ball-fg.ser",   "/alpha/flash.png",      "/alpha/firefly.png",
    "/alpha/droplet.png",    "/alpha/tumbleweed.png", "/alpha/tumbleshadow.png",
    "/alpha/ant-shadow.png", "/alpha/fly-shadow.png", "/alpha/lamp.png",
    "/alpha/lamp-x.png",     "/alpha/lightning.png",  "/alpha/moon.png",
    "/alpha/moon-full.png",  "/alpha/moon-glare.png", "/alpha/rainbow.png",
    "/alpha/ring.png",       "/alpha/sunset2w.png",   "/alpha/sunset3w.png"};

// The shared art of the title scene and level 1: the first sunset and the plunger's parts.
const std::set<std::string> kSharedLevelArt{
    "/bg/sunset1g.png",       "/bg/sunset1h.png",        "/bg/building.png",
    "/bg/chain.png",          "/obj/plunger-head.ser",   "/obj/plunger-arm-1.ser",
    "/obj/plunger-arm-2.ser", "/obj/plunger-base-1.ser", "/obj/plunger-base-2.ser",
    "/obj/grass-1.ser",       "/obj/grass-2.ser"};

TEST(AssetNames, EveryNameTheGameUsesIsInTheDataTree) {
    std::set<std::string> names = namesInSources();
    names.insert(kNamedByTheGame.begin(), kNamedByTheGame.end());
    names.insert(kSharedLevelArt.begin(), kSharedLevelArt.end());
    const auto composed = composedNames();
    names.insert(composed.begin(), composed.end());
    for (const auto& name : names) {
        if (name.find('%') != std::string::npos) {
            continue; // a frame pattern: its frames are listed with their counts above
        }
        EXPECT_TRUE(fs::exists(assetPath(name))) << name << " is missing";
    }
    for (const char* file : {"gradient.png", "stripe.png", "logo.png"}) {
        EXPECT_TRUE(fs::exists(arttest::dataDir() / "gfx" / "static" / file)) << file;
    }
    for (const char* font : {"NotoSans-Bold.ttf", "NotoSansArabic-Bold.ttf", "NotoSansCJK-Bold.otf",
                             "Hyperspace-Bold.otf"}) {
        EXPECT_TRUE(fs::exists(arttest::dataDir() / "fonts" / font)) << font;
    }
}

} // namespace
