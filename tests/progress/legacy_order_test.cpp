#include "core/save/legacy.hpp"
#include "support/console_capture.hpp"
#include "support/fake_portal.hpp"
#include "support/save_folder_app.hpp"

#include <gtest/gtest.h>

namespace marbellow {
namespace {

// An older release's file holding `distance` as that release's form keeps it.
std::string legacyFile(const std::string& path, int distance) {
    const std::string d = std::to_string(distance);
    if (path.starts_with("/1.1.0/")) {
        return "return { distance = " + d + " }";
    }
    if (path.starts_with("/1.0.5/") || path.starts_with("/1.0.4/")) {
        return "return { lvls = \"1\", distance = " + d + " }";
    }
    if (path.starts_with("/1.0.0/")) {
        return "return { mrb = { [1] = { distance = " + d + " } } }";
    }
    return "return { [1] = { distance = " + d + " } }";
}

// With a file and the next one in the search order present, the first is imported and named in
// the one "legacy import:" line; the last file is also looked for alone.
TEST(LegacyOrder, EachFileWinsOverTheNextOneInTheSearch) {
    const std::vector<std::string> order = {
        "/1.1.0/player7.ser",  "/1.1.0/progress.ser", "/1.0.5/progress.ser", "/1.0.4/progress.ser",
        "/1.0.3/progress.ser", "/1.0.2/progress.ser", "/1.0.1/progress.ser", "/1.0.0/slot1.sav",
        "/1.0.0/slot2.sav",    "/1.0.0/slot3.sav",
    };
    std::vector<std::string> imported, expected;
    for (std::size_t i = 0; i < order.size(); ++i) {
        test::SaveFolderApp files;
        for (std::size_t k = i; k < order.size() && k <= i + 1; ++k) {
            files.save.write(order[k].substr(1), legacyFile(order[k], static_cast<int>(k + 1)));
        }
        App& app = files.app;
        FakePortal portal;
        portal.user.id = "player7";
        LegacyImport legacy(app, portal);
        ConsoleCapture console;
        const Value& found = legacy.result();
        std::string line = console.lines().empty() ? "no line" : console.lines()[0];
        if (console.lines().size() > 1) {
            line += " and more";
        }
        const double distance = found.isTable() ? found.asTable().get("distance").asNumber() : 0;
        imported.push_back(line + ", distance " + std::to_string(static_cast<int>(distance)));
        expected.push_back("legacy import: " + order[i] + ", distance " + std::to_string(i + 1));
    }
    EXPECT_EQ(imported, expected);
}

} // namespace
} // namespace marbellow
