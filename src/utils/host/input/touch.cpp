/*
 * Turns touch and mouse events into one list of held pointers and passes them on to callbacks. A
 * press or move is stored before its callback runs and a release is forgotten after it, so
 * `position` can answer inside the callback. Touch events use the touch number as id and mouse
 * events go through `buttonId`; mouse events that come from a touch are dropped, which keeps one
 * finger from counting twice.
 */
#include "utils/host/input/touch.hpp"

#include <algorithm>

namespace marbellow {

namespace {
bool isNamedButton(const Value& id) {
    // A number is not a name, so touches and buttons such as 4 give false here and `mouseMoved`
    // leaves them where they are.
    const std::string* name = id.string();
    return name && (*name == "left" || *name == "right" || *name == "middle");
}
} // namespace

PointerInput::PointerInput(MouseSource mouse) : m_mouse(std::move(mouse)) {}

Value PointerInput::buttonId(int button) {
    switch (button) {
    case 1:
        return Value("left");
    case 2:
        return Value("right");
    case 3:
        return Value("middle");
    default:
        return Value(button);
    }
}

std::optional<std::pair<double, double>> PointerInput::position(const Value& id) const {
    if (const std::string* name = id.string(); name && *name == "mouse") {
        return m_mouse ? m_mouse() : std::nullopt;
    }
    for (const Pointer& pointer : m_pointers) {
        if (pointer.id == id) {
            return std::pair<double, double>{pointer.x, pointer.y};
        }
    }
    return std::nullopt;
}

PointerInput::Pointer* PointerInput::find(const Value& id) {
    for (Pointer& pointer : m_pointers) {
        if (pointer.id == id) {
            return &pointer;
        }
    }
    return nullptr;
}

void PointerInput::store(const Value& id, double x, double y) {
    // An id already held is updated in place, so the list has one entry per id.
    if (Pointer* pointer = find(id)) {
        pointer->x = x;
        pointer->y = y;
    } else {
        m_pointers.push_back({id, x, y});
    }
}

void PointerInput::forget(const Value& id) {
    std::erase_if(m_pointers, [&id](const Pointer& pointer) { return pointer.id == id; });
}

void PointerInput::touchPressed(std::int64_t touch, double x, double y) {
    Value id(touch);
    store(id, x, y);
    if (press) {
        press(id, x, y);
    }
}

void PointerInput::touchReleased(std::int64_t touch, double x, double y) {
    Value id(touch);
    if (release) {
        release(id, x, y);
    }
    // Forgotten only now, so the callback can still ask for the position, which is the last one
    // stored.
    forget(id);
}

void PointerInput::touchMoved(std::int64_t touch, double x, double y) {
    Value id(touch);
    store(id, x, y);
    if (move) {
        move(id, x, y);
    }
}

void PointerInput::mousePressed(double x, double y, int button, bool fromTouch) {
    if (fromTouch) {
        return;
    }
    Value id = buttonId(button);
    store(id, x, y);
    if (press) {
        press(id, x, y);
    }
}

void PointerInput::mouseReleased(double x, double y, int button, bool fromTouch) {
    if (fromTouch) {
        return;
    }
    Value id = buttonId(button);
    if (release) {
        release(id, x, y);
    }
    forget(id);
}

void PointerInput::mouseMoved(double x, double y, bool fromTouch) {
    if (fromTouch) {
        return;
    }
    // Callbacks may press or release pointers, so the held buttons are gathered first.
    Value held[3];
    std::size_t count = 0;
    // Each held named button gets the new position before the first callback runs. Three slots are
    // enough, as ids do not repeat and just three names pass.
    for (Pointer& pointer : m_pointers) {
        if (isNamedButton(pointer.id) && count < 3) {
            pointer.x = x;
            pointer.y = y;
            held[count++] = pointer.id;
        }
    }
    for (std::size_t i = 0; i < count && move; ++i) {
        move(held[i], x, y);
    }
}

} // namespace marbellow
