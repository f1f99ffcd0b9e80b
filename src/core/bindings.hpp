#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace marbellow {

struct App;
class PointerInput;
namespace scene {
class Node;
}

// Platform key name to the state action it calls; the table has no order.
using KeyBindings = std::unordered_map<std::string, std::string>;

// h and search: `hint`; p, escape and menu: `pause`; r: `reset`; left and right: `prev`, `next`.
KeyBindings defaultBindings();

// The key a message names for an action: on a phone its phone keys ("search", "menu") come
// first, elsewhere the others; among keys of the same kind the first by name. Nothing when no
// key is bound to the action.
std::optional<std::string> keyFor(const KeyBindings& bindings, std::string_view action, bool phone);

// What the key callback reaches beyond the state stack.
struct KeyServices {
    // Whether the named key is held (the platform's `isKeyDown`).
    std::function<bool(std::string_view key)> isKeyDown;
    // The `toggle` command.
    std::function<void()> toggle;
    // The running level's draw layer n, or nullptr before the first level runs or when the level
    // has no such layer.
    std::function<scene::Node*(int n)> levelLayer;
};

// Connects the input to the state stack: the pointer input's presses and releases become
// `press` and `release` calls with the pointer id and window pixels, and every key press runs
// the key callback. The pointer input becomes `input` of the app; it and the bindings must
// outlive the app's use of them.
void installInput(App& app, PointerInput& input, const KeyBindings& bindings, KeyServices services);

// The key callback: Alt+Enter (or keypad Enter) toggles fullscreen; in developer mode a digit key
// shows or hides that layer of the running level; then a bound key calls its action on the top
// state. The three steps are independent.
void keyPressed(App& app, const KeyBindings& bindings, const KeyServices& services,
                const std::string& key);

} // namespace marbellow
