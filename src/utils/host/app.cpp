/*
 * Gives the game its file access and error reporting, with saves either written at once or queued
 * on a writer. Reads look at the writer's pending texts before the disk, so a queued save is
 * visible immediately. Failed background writes stay with the writer until reportSaveFailures or
 * finishSaves passes them to error on the calling thread. A direct save first empties the queue,
 * which keeps writes in order.
 */
#include "utils/host/app.hpp"

#include "platform/fs.hpp"
#include "platform/input.hpp"
#include "utils/host/save_writer.hpp"
#include "utils/pure/literal.hpp"
#include "utils/pure/log.hpp"

namespace marbellow {

namespace {

// The path is normalized because saveLater queues under the normalized form. One that cannot be
// normalized gives nothing, and the callers go on to the file system.
std::optional<std::string> pendingText(const SaveWriter& writer, std::string_view path) {
    auto inner = platform::FileSystem::normalize(path);
    return inner ? writer.pending(*inner) : std::nullopt;
}

} // namespace

App::App(platform::FileSystem& files, platform::Clock& clk, platform::Random& rnd, Env& environment,
         Options& options)
    : fs(files), clock(clk), random(rnd), env(environment), op(options),
      m_writer(
          std::make_unique<SaveWriter>([&files](const std::string& path, const std::string& text) {
              // Called by the writer through a reference to the file system, which must therefore
              // outlive the drain in the destructor.
              return files.write(path, text);
          })) {}

// The callbacks of `error` may reach what is already gone; failures are only printed here.
App::~App() {
    m_writer->drain();
    for (SaveWriter::Failure& failure : m_writer->takeFailures()) {
        log(failure.error);
        if (failure.then) {
            failure.then();
        }
    }
}

void App::error(const std::string& text) {
    log(text);
    if (onerror) {
        onerror(text);
    }
}

Value App::load(std::string_view path) {
    // The pending text is looked for first: a write that ends meanwhile is then on disk.
    auto pending = pendingText(*m_writer, path);
    // Pending text counts as a read without failure, so neither the disk nor its size limit is
    // involved.
    auto [text, failure] = pending ? platform::FileSystem::ReadResult{std::move(pending), {}}
                                   : fs.readFile(path, literal::kMaxSize);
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
    if (auto pending = pendingText(*m_writer, path)) {
        return pending;
    }
    return fs.read(path);
}

bool App::save(std::string_view path, std::string_view text) {
    // Without this, an older queued text for the same path could land after this one and replace
    // it.
    finishSaves();
    if (auto failure = fs.write(path, text)) {
        error(*failure);
        return false;
    }
    return true;
}

bool App::saveLater(std::string_view path, std::string_view text, std::function<void()> onFailure) {
    auto inner = platform::FileSystem::normalize(path);
    if (!inner || inner->empty()) {
        error("refused path: " + std::string(path));
        if (onFailure) {
            onFailure();
        }
        return false;
    }
    m_writer->submit(std::move(*inner), std::string(text), std::move(onFailure));
    return true;
}

void App::reportSaveFailures() {
    if (!m_writer->hasFailures()) {
        return;
    }
    for (SaveWriter::Failure& failure : m_writer->takeFailures()) {
        error(failure.error);
        if (failure.then) {
            failure.then();
        }
    }
}

void App::finishSaves() {
    m_writer->drain();
    reportSaveFailures();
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
    // Only what follows the last dot counts: "a.tar.gz" matches "gz" but not "tar.gz". The npos
    // test is needed because npos + 1 wraps to 0, which would let a file named just "txt" match
    // "txt".
    std::erase_if(names, [extension](const std::string& name) {
        std::size_t dot = name.rfind('.');
        return dot == std::string::npos || std::string_view(name).substr(dot + 1) != extension;
    });
    return names;
}

bool App::exists(std::string_view path) const {
    return pendingText(*m_writer, path) || fs.exists(path);
}

void App::quit() {
    platform::Input::requestQuit();
}

} // namespace marbellow
