#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marbellow {

struct App;
struct Runtime;

// One tile of a layout page.
struct LayoutItem {
    std::string image;   // asset name of the tile picture; empty: the tile shows no picture
    std::string value;   // handed on by `choose`
    std::string text;    // the balloon text
    bool locked = false; // drawn darker; still choosable
};

// What the paged menu shows: items in display order, laid out `cols` by `rows` per menu page.
// Item indices are 1-based. The menu fills `perpage`, `maxpages`, `page` and `offset`.
struct LayoutPage {
    std::string title;
    int cols = 1, rows = 1;
    double ratio = 1; // width over height of every item image
    std::optional<std::size_t> selected;
    std::function<void(std::size_t item)> choose; // empty: nothing to choose
    std::vector<LayoutItem> items;

    int perpage = 1, maxpages = 1, page = 1, offset = 0;
};

using LayoutPagePtr = std::shared_ptr<LayoutPage>;

// Builds a fresh page of the layout module ("layouts.levels", "layouts.languages",
// "layouts.achievements") from the current progress record, locale and level; nullptr for a name
// that is no layout module.
LayoutPagePtr buildLayout(std::string_view module, App& app, Runtime& runtime);

} // namespace marbellow
