/*
 * Writes the benchmark's world as text: gravity, a static chain floor, 299 dynamic bodies in rows
 * of 30, then the joints, which name bodies written before them.
 */
#include "support/busy_world.hpp"

#include <sstream>

std::string bench::busyWorldText() {
    std::ostringstream out;
    out << "return {{\n{[0]=\"G\", x=0, y=-10},\n";
    out << "{[0]=\"B\", id=1, type=\"s\", x=0, y=0, {[0]=\"F\", type=\"h\", {x=-40, y=0}, "
           "{x=0, y=-2}, {x=40, y=0}}},\n";
    for (int i = 2; i <= 300; ++i) {
        // Body 2 stands at x -26, y 2; body 31 starts the next row's count at x -28, y 3.5.
        const double x = -30 + (i % 30) * 2.0;
        const double y = 2 + (i / 30) * 1.5;
        out << "{[0]=\"B\", id=" << i << ", type=\"d\", x=" << x << ", y=" << y << ", ";
        if (i % 2 == 0) {
            out << "{[0]=\"F\", type=\"c\", f=0.3, {[0]=\"R\", 0.4}}";
        } else {
            out << "{[0]=\"F\", type=\"p\", d=2, {x=-0.4, y=-0.4}, {x=0.4, y=-0.4}, "
                   "{x=0.4, y=0.4}, {x=-0.4, y=0.4}}";
        }
        out << ", {[0]=\"AD\", 0.1}},\n";
    }
    for (int j = 1; j <= 100; ++j) {
        // Each joint ties an odd box to the even ball after it, 3 to 4 up to 201 to 202, so no
        // body has two joints.
        const int a = 2 * j + 1;
        out << "{[0]=\"J\", id=" << j << ", type=\"r\", body1=" << a << ", body2=" << a + 1
            << ", {[0]=\"A1\", x=0, y=0}, {[0]=\"A2\", x=-2, y=0}, "
               "{[0]=\"LT\", l=-0.5, u=0.5, e=true}},\n";
    }
    out << "}}\n";
    return out.str();
}
