#include "standin_client.hpp"

#include "avatar/support/standin_library.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>

namespace marbellow::test {

namespace {

const std::string kWhat = "the stand-in";

} // namespace

std::string StandinClient::folder() {
    const char* dir = std::getenv("MARBELLOW_STORE_STANDIN");
    return dir ? dir : "";
}

StandinClient::StandinClient() {
    const platform::NativeLibrary library = openStandin(folder() + "/libsteam_api.so", kWhat);
    m_post = control<decltype(m_post)>(library, "StandIn_Post", kWhat);
    m_postCallResult =
        control<decltype(m_postCallResult)>(library, "StandIn_PostCallResult", kWhat);
    m_apply = control<decltype(m_apply)>(library, "StandIn_Apply", kWhat);
    m_accept = control<decltype(m_accept)>(library, "StandIn_Accept", kWhat);
    m_calls = control<decltype(m_calls)>(library, "StandIn_Calls", kWhat);
    m_registered = control<decltype(m_registered)>(library, "StandIn_Registered", kWhat);
    m_newCall = control<decltype(m_newCall)>(library, "StandIn_NewCall", kWhat);
    // The variable is shared by the process and overwritten here, so of two clients alive at once
    // it names the newer one's file.
    setenv("MARBELLOW_STANDIN_STATE", stateFile().c_str(), 1);
}

StandinClient::~StandinClient() {
    unsetenv("MARBELLOW_STANDIN_STATE");
}

void StandinClient::start(const std::string& lines) {
    m_dir.write("standin.state", lines);
}

std::string StandinClient::stateFile() const {
    return (m_dir.path() / "standin.state").string();
}

std::string StandinClient::state() const {
    return m_dir.readFile("standin.state");
}

std::unique_ptr<vaporbind::Vaporbind> StandinClient::load() const {
    std::string error;
    std::unique_ptr<vaporbind::Vaporbind> binding = vaporbind::Vaporbind::load(folder(), error);
    if (!binding) {
        // This marks the test as failed but does not stop it, so the caller still receives null.
        ADD_FAILURE() << "cannot load the binding: " << error;
    }
    return binding;
}

} // namespace marbellow::test
