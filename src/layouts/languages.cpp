/*
 * Builds the language page and carries out the choice made on it. The tiles and the choose
 * callback share one sorted list of codes, so a tile's place is enough to find its language. A
 * choice closes the page first and then, if the language differs, switches it through
 * `changeLanguage`.
 */
#include "layouts/languages.hpp"

#include "core/level/hints.hpp"
#include "core/runtime.hpp"
#include "core/text/text.hpp"
#include "defs/options.hpp"
#include "utils/host/app.hpp"

#include <algorithm>

namespace marbellow {

std::vector<std::string> languageOrder(const Locales& locales) {
    std::vector<std::string> codes = locales.codes();
    std::sort(codes.begin(), codes.end());
    auto english = std::find(codes.begin(), codes.end(), "en");
    if (english != codes.end()) {
        // Brings English to the front without disturbing the rest: de, en, fr becomes en, de, fr.
        std::rotate(codes.begin(), english, english + 1);
    }
    return codes;
}

LayoutPagePtr languagesLayout(App& app, Runtime& runtime) {
    auto page = std::make_shared<LayoutPage>();
    page->title = runtime.lang->formatKey("languages.choose", {});
    page->cols = 6;
    page->rows = 3;
    page->ratio = 1;
    const Locales& locales = *runtime.text;
    std::vector<std::string> codes = languageOrder(locales);
    for (const std::string& code : codes) {
        LayoutItem item;
        item.value = code;
        item.image = "/flags/" + code + ".png";
        item.text = locales.find(code)->formatKey("languages.name", {});
        if (code == app.op.language) {
            // Places count from 1, and the item is not yet in the list, hence the added 1.
            page->selected = page->items.size() + 1;
        }
        page->items.push_back(std::move(item));
    }
    page->choose = [&app, &runtime, codes = std::move(codes)](std::size_t index) {
        // Copied before the pop, so the code no longer depends on the list held by this callback.
        // An index of 0 or past the end throws in `at`.
        const std::string code = codes.at(index - 1);
        app.state.pop();
        if (code != app.op.language) {
            changeLanguage(app, runtime, code);
        }
    };
    return page;
}

void changeLanguage(App& app, Runtime& runtime, const std::string& code) {
    const LocaleTable& table = runtime.text->select(code);
    runtime.lang = &table;
    app.op.language = code;
    runtime.hints->align = alignFor(code);
    // By now the table, the option and the hint alignment are all switched, so the reset runs in
    // the new language; the alert comes after it.
    app.state.call("reset");
    runtime.hints->alert(table.formatKey("format.status", {table.formatKey("languages.title", {}),
                                                           table.formatKey("languages.name", {})}),
                         2.0);
}

} // namespace marbellow
