/*
 * Connects pointer and key input to the state stack, and finds the key that a message should name
 * for an action. installInput stores callbacks that forward presses and releases, and sends key
 * presses through keyPressed. That function handles the fullscreen shortcut, then the developer
 * layers, then the bound action. The bindings are looked up at every press, so a changed table
 * takes effect with the next key.
 */
#include "core/bindings.hpp"

#include "defs/options.hpp"
#include "utils/host/app.hpp"
#include "utils/host/input/touch.hpp"
#include "utils/host/scene/node.hpp"

#include <cctype>

namespace marbellow {

namespace {

bool isEnter(std::string_view key) {
    return key == "return" || key == "kpenter";
}

// The digit keys "0" to "9"; a longer run of digits is no key name.
bool readsAsLayer(std::string_view key, int& n) {
    // The cast is needed because isdigit is undefined for a negative char, which a byte beyond
    // ASCII can be.
    if (key.size() != 1 || !std::isdigit(static_cast<unsigned char>(key[0]))) {
        return false;
    }
    n = key[0] - '0';
    return true;
}

bool isPhoneKey(std::string_view key) {
    return key == "search" || key == "menu";
}

// Does nothing when no layer lookup was supplied or when it finds no such layer.
void toggleLayer(const KeyServices& services, int n) {
    if (!services.levelLayer) {
        return;
    }
    if (scene::Node* layer = services.levelLayer(n)) {
        layer->setVisible(Value(!layer->getVisible()));
    }
}

} // namespace

KeyBindings defaultBindings() {
    return {{"h", "hint"},     {"search", "hint"}, {"p", "pause"},   {"escape", "pause"},
            {"menu", "pause"}, {"r", "reset"},     {"left", "prev"}, {"right", "next"}};
}

std::optional<std::string> keyFor(const KeyBindings& bindings, std::string_view action,
                                  bool phone) {
    const std::string* best = nullptr;
    // False sorts before true, so the preferred kind ranks first. On a phone "search" gives false
    // and "h" gives true; elsewhere it is the other way round.
    auto rank = [phone](const std::string& key) { return isPhoneKey(key) != phone; };
    for (const auto& [key, bound] : bindings) {
        if (bound != action) {
            continue;
        }
        // The table's iteration order is unspecified, so ties are settled by name to give the same
        // answer each time. With the default bindings, "pause" yields "menu" on a phone and
        // "escape" elsewhere, since "escape" sorts before "p".
        if (!best || rank(key) < rank(*best) || (rank(key) == rank(*best) && key < *best)) {
            best = &key;
        }
    }
    return best ? std::optional<std::string>(*best) : std::nullopt;
}

void keyPressed(App& app, const KeyBindings& bindings, const KeyServices& services,
                const std::string& key) {
    // isKeyDown and toggle must both be set, as calling an empty std::function throws; levelLayer
    // alone may be left empty.
    if (isEnter(key) && (services.isKeyDown("lalt") || services.isKeyDown("ralt"))) {
        services.toggle();
    }
    if (int n = 0; app.op.devmode && readsAsLayer(key, n)) {
        toggleLayer(services, n);
    }
    if (auto bound = bindings.find(key); bound != bindings.end()) {
        app.state.call(bound->second);
    }
}

void installInput(App& app, PointerInput& input, const KeyBindings& bindings,
                  KeyServices services) {
    StateStack& states = app.state;
    // The callbacks hold the app's state stack by reference, so the app must outlive their use by
    // the pointer input.
    input.press = [&states](const Value& id, double x, double y) {
        Value args[] = {id, Value(x), Value(y)};
        states.call("press", args);
    };
    input.release = [&states](const Value& id, double x, double y) {
        Value args[] = {id, Value(x), Value(y)};
        states.call("release", args);
    };
    app.input = &input;
    // The services are moved into the callback and live as long as it does, while the app and the
    // bindings are only referenced.
    app.keypressed = [&app, &bindings, services = std::move(services)](const std::string& key) {
        keyPressed(app, bindings, services, key);
    };
}

} // namespace marbellow
