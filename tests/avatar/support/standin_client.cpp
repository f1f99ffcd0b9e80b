#include "standin_client.hpp"

#include "platform/native.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>

namespace marbellow::test {

namespace {

template <typename Function>
Function control(const platform::NativeLibrary& library, const char* name) {
    auto function = reinterpret_cast<Function>(library.symbol(name));
    if (!function) {
        throw std::runtime_error(std::string("the stand-in lacks ") + name);
    }
    return function;
}

} // namespace

std::string StandinClient::folder() {
    const char* dir = std::getenv("MARBELLOW_STORE_STANDIN");
    return dir ? dir : "";
}

StandinClient::StandinClient() {
    std::string error;
    std::optional<platform::NativeLibrary> library =
        platform::NativeLibrary::open(folder() + "/libsteam_api.so", error);
    if (!library) {
        throw std::runtime_error("cannot load the stand-in: " + error);
    }
    m_post = control<decltype(m_post)>(*library, "StandIn_Post");
    m_postCallResult = control<decltype(m_postCallResult)>(*library, "StandIn_PostCallResult");
    m_apply = control<decltype(m_apply)>(*library, "StandIn_Apply");
    m_accept = control<decltype(m_accept)>(*library, "StandIn_Accept");
    m_calls = control<decltype(m_calls)>(*library, "StandIn_Calls");
    m_registered = control<decltype(m_registered)>(*library, "StandIn_Registered");
    m_newCall = control<decltype(m_newCall)>(*library, "StandIn_NewCall");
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
        ADD_FAILURE() << "cannot load the binding: " << error;
    }
    return binding;
}

} // namespace marbellow::test
