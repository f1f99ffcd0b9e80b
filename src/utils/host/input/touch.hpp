#pragma once

#include "utils/pure/value.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace marbellow {

// Mouse buttons and touches merged into pointers with ids: a touch has the platform's id, a
// mouse button "left", "right" or "middle" (buttons 1, 2, 3) or its number. The position of
// every pressed pointer is kept from its press to its release. Positions are window pixels.
class PointerInput {
  public:
    using Callback = std::function<void(const Value& id, double x, double y)>;
    using MouseSource = std::function<std::optional<std::pair<double, double>>()>;

    // `mouse` gives the live mouse position; empty when the platform has no mouse.
    explicit PointerInput(MouseSource mouse = {});

    // Called after the position is stored; replaced by whoever routes pointers.
    Callback press;
    // Called before the position is forgotten.
    Callback release;
    // Called after the position is updated.
    Callback move;

    // For "mouse" the live mouse position; otherwise the stored position of a pressed pointer.
    std::optional<std::pair<double, double>> position(const Value& id) const;

    // Platform events.
    void touchPressed(std::int64_t id, double x, double y);
    void touchReleased(std::int64_t id, double x, double y);
    void touchMoved(std::int64_t id, double x, double y);
    void mousePressed(double x, double y, int button, bool fromTouch);
    void mouseReleased(double x, double y, int button, bool fromTouch);
    void mouseMoved(double x, double y, bool fromTouch);

    static Value buttonId(int button);

  private:
    struct Pointer {
        Value id;
        double x;
        double y;
    };
    Pointer* find(const Value& id);
    void store(const Value& id, double x, double y);
    void forget(const Value& id);

    MouseSource m_mouse;
    std::vector<Pointer> m_pointers;
};

} // namespace marbellow
