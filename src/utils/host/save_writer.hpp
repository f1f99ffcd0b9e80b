#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace marbellow {

// Writes save files on a thread of its own, so the flushes of a durable write never hold up a
// frame. The game thread hands over whole texts; the writer runs each through the write function
// in the order handed over, one at a time. A later text for a file supersedes one still waiting.
// Failures wait for the game thread to take them, so the console is written only from there.
// Every function but the write function is called from the game thread.
class SaveWriter {
  public:
    // Writes the whole file durably; the error text on failure. Called on the writer's thread.
    using Write =
        std::function<std::optional<std::string>(const std::string& path, const std::string& text)>;
    // Called on the game thread after a failed write has been reported.
    using OnFailure = std::function<void()>;

    struct Failure {
        std::string error;
        OnFailure then;
    };

    explicit SaveWriter(Write write);
    // Finishes every write handed over before the thread ends.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void submit(std::string path, std::string text, OnFailure onFailure = {});
    // The newest text handed over for the file and not yet on disk, if any.
    std::optional<std::string> pending(std::string_view path) const;
    // Returns once every write handed over so far has ended.
    void drain();
    bool hasFailures() const;
    // The failures since the last call, oldest first.
    std::vector<Failure> takeFailures();

  private:
    struct Job {
        std::string path;
        std::string text;
        OnFailure onFailure;
    };

    void run();

    Write m_write;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::vector<Job> m_waiting;
    std::optional<Job> m_writing;
    std::vector<Failure> m_failures;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace marbellow
