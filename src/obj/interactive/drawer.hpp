#pragma once

// A slot that holds one body welded to its own body and lets it go when tapped. Depending on
// `activetime` it brings the body back after a while or becomes empty and asks the level for a
// new one. The drawer holds a body exactly while the weld it made itself is alive; it never
// touches other joints of its body.

#include "obj/interactive/interactive.hpp"

#include <string>

namespace marbellow::obj {

class Drawer : public Interactive {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }

    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void beginTouch(double x, double y) override;
    void update(double dt) override;

    // Welds the body into an empty drawer; null when the drawer already holds one.
    b2d::BodyPtr attach(const b2d::BodyPtr& body);
    // Releases the held body; null when nothing was released.
    b2d::BodyPtr detach();
    // The held body while "attached", else null.
    b2d::BodyPtr getAttached();

    std::string state = "inactive";
    b2d::BodyPtr attached;
    double time = 0;
    double volume = 1;
    double activetime = 9;
    double inactivetime = 0;

  private:
    bool holds() const { return m_weld && !m_weld->isDestroyed(); }
    // A drawer whose body was destroyed under it is empty.
    void forgetDestroyedBody();
    b2d::JointPtr m_weld;
};

} // namespace marbellow::obj
