#pragma once

// Tags a body with the material its contact sounds use: "ball", "bell", "glass", "chain",
// "metal" or "bumper". Of several materials on one body the last created wins.

#include "obj/base.hpp"

namespace marbellow::obj {

class Material : public Base {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
};

} // namespace marbellow::obj
