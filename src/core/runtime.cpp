#include "core/runtime.hpp"

#include "core/assets.hpp"
#include "core/game.hpp"
#include "core/legacy.hpp"
#include "core/music.hpp"
#include "core/particles.hpp"
#include "core/progress.hpp"
#include "core/sfx.hpp"
#include "utils/avatar/portal.hpp"
#include "utils/host/input/touch.hpp"
#include "utils/pure/profile.hpp"

namespace marbellow {

Runtime::Runtime(platform::Renderer& r) : renderer(r) {}

// Members go in reverse order: the game and its levels first, then what they drew and played.
Runtime::~Runtime() = default;

} // namespace marbellow
