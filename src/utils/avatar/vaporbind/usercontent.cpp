#include "utils/avatar/vaporbind/usercontent.hpp"

#include "utils/avatar/vaporbind/vaporbind.hpp"
#include "utils/pure/error.hpp"

namespace marbellow::vaporbind {

UserContent UserContent::init(Vaporbind& binding) {
    ClientAccess access = binding.getISteamClient();
    native::ISteamUGC* self = binding.api().SteamAPI_ISteamClient_GetISteamUGC(
        access.client, access.user, access.pipe, "STEAMUGC_INTERFACE_VERSION010");
    if (!self) {
        throw GameError("Failed to get SteamUGC interface, try updating Steam client");
    }
    return UserContent(binding.api(), self);
}

} // namespace marbellow::vaporbind
