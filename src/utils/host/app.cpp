#include "utils/host/app.hpp"

#include "platform/fs.hpp"
#include "platform/input.hpp"
#include "utils/pure/literal.hpp"
#include "utils/pure/log.hpp"

namespace marbellow {

App::App(platform::FileSystem& files, platform::Clock& clk, platform::Random& rnd, Env& environment,
         Options& options)
    : fs(files), clock(clk), random(rnd), env(environment), op(options) {}

void App::error(const std::string& text) {
    log(text);
    if (onerror) {
        onerror(text);
    }
}

Value App::load(std::string_view path) {
    auto [text, failure] = fs.readFile(path, literal::kMaxSize);
    if (!failure.empty()) {
        error(failure);
    }
    if (!text) {
        return {};
    }
    literal::Parsed parsed = literal::parse(*text, path);
    if (!parsed.ok()) {
        error(parsed.error);
        return {};
    }
    return parsed.value;
}

Value App::loadstring(std::string_view text) {
    literal::Parsed parsed = literal::parse(text, "string");
    if (!parsed.ok()) {
        error(parsed.error);
        return {};
    }
    return parsed.value;
}

std::optional<std::string> App::read(std::string_view path) const {
    return fs.read(path);
}

bool App::save(std::string_view path, std::string_view text) {
    if (auto failure = fs.write(path, text)) {
        error(*failure);
        return false;
    }
    return true;
}

bool App::mkdir(std::string_view path) {
    if (auto failure = fs.mkdir(path)) {
        error(*failure);
        return false;
    }
    return true;
}

std::vector<std::string> App::getdir(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> names = fs.list(folder);
    if (extension.empty()) {
        return names;
    }
    std::erase_if(names, [extension](const std::string& name) {
        std::size_t dot = name.rfind('.');
        return dot == std::string::npos || std::string_view(name).substr(dot + 1) != extension;
    });
    return names;
}

bool App::exists(std::string_view path) const {
    return fs.exists(path);
}

void App::quit() {
    platform::Input::requestQuit();
}

} // namespace marbellow
