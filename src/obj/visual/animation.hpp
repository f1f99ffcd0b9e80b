#pragma once

// A sprite cycling through a numbered series of vector-mesh frames on frame time. It does not
// follow its body after the placement in `create`.

#include "obj/visual/image.hpp"

#include <vector>

namespace marbellow::obj {

class Animation : public Image {
  public:
    static const ClassInfo info;
    const ClassInfo& classInfo() const override { return info; }
    void create(Level& lvl, const TablePtr& def, std::span<const Value> args) override;
    void destroy() override;
    void sync(double dt) override;
    // Back to time 0, showing the first frame at once.
    void rewind();

    double time = 0;
    double total = 0;
    std::string cycle;

    struct Frame {
        std::shared_ptr<platform::Mesh> mesh;
        platform::Placement placement;
        std::string name;
        double until = 0; // running sum of the durations up to this frame, with `delays`
    };
    std::vector<Frame> frames;
    TablePtr delays;

  private:
    // The frame (0-based) shown at `time`.
    std::size_t frameAt() const;
    void show(std::size_t frame);
};

} // namespace marbellow::obj
