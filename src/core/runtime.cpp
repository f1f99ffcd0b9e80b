#include "core/runtime.hpp"

#include "core/audio/music.hpp"
#include "core/audio/sfx.hpp"
#include "core/level/game.hpp"
#include "core/save/legacy.hpp"
#include "core/save/progress.hpp"
#include "core/visuals/assets.hpp"
#include "core/visuals/particles.hpp"
#include "utils/avatar/portal.hpp"
#include "utils/host/input/touch.hpp"
#include "utils/pure/profile.hpp"

namespace marbellow {

Runtime::Runtime(platform::Renderer& r) : renderer(r) {}

// Members go in reverse order: the game and its levels first, then what they drew and played.
Runtime::~Runtime() = default;

} // namespace marbellow
