#include "obj/media.hpp"

namespace marbellow::obj {

Media& media() {
    static Media record;
    return record;
}

} // namespace marbellow::obj
