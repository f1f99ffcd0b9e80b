/*
 * Queues file texts under one mutex and writes them from a single thread, which gives up the lock
 * while the write function runs. A job moves from `m_waiting` to `m_writing` and then away,
 * leaving an entry in `m_failures` if it failed. `m_wake` tells the thread of new work or of the
 * end; `m_idle` tells `drain` that nothing is left.
 */
#include "utils/host/save_writer.hpp"

#include <algorithm>
#include <utility>

namespace marbellow {

SaveWriter::SaveWriter(Write write) : m_write(std::move(write)), m_thread([this] { run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void SaveWriter::submit(std::string path, std::string text, OnFailure onFailure) {
    {
        std::lock_guard lock(m_mutex);
        // The superseded job goes with its failure callback, uncalled, and the new one joins the
        // end: A, B, then A again leaves B, A. A write already running is not touched.
        std::erase_if(m_waiting, [&path](const Job& job) { return job.path == path; });
        m_waiting.push_back({std::move(path), std::move(text), std::move(onFailure)});
    }
    m_wake.notify_one();
}

std::optional<std::string> SaveWriter::pending(std::string_view path) const {
    std::lock_guard lock(m_mutex);
    // Waiting jobs come first: when the same file is also being written, the waiting text is the
    // newer one.
    auto waiting = std::ranges::find(m_waiting, path, &Job::path);
    if (waiting != m_waiting.end()) {
        return waiting->text;
    }
    if (m_writing && m_writing->path == path) {
        return m_writing->text;
    }
    return std::nullopt;
}

void SaveWriter::drain() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_waiting.empty() && !m_writing; });
}

bool SaveWriter::hasFailures() const {
    std::lock_guard lock(m_mutex);
    return !m_failures.empty();
}

std::vector<SaveWriter::Failure> SaveWriter::takeFailures() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_failures, {});
}

void SaveWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
        // Empty after the wait means stopping, so the thread ends only once the queue has run out.
        if (m_waiting.empty()) {
            return;
        }
        m_writing = std::move(m_waiting.front());
        m_waiting.erase(m_waiting.begin());
        lock.unlock();
        // The job stays visible to `pending` until the file on disk holds its text.
        std::optional<std::string> failure = m_write(m_writing->path, m_writing->text);
        lock.lock();
        // Recorded under the same lock that clears `m_writing`, so after `drain` the failure can
        // already be taken.
        if (failure) {
            m_failures.push_back({std::move(*failure), std::move(m_writing->onFailure)});
        }
        m_writing.reset();
        if (m_waiting.empty()) {
            m_idle.notify_all();
        }
    }
}

} // namespace marbellow
