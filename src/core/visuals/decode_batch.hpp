#pragma once

#include "core/visuals/vector_mesh.hpp"
#include "platform/audio/pcm.hpp"
#include "platform/graphics/image.hpp"

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace marbellow {

// Files read and decoded into pixels, samples or vector meshes on worker threads while the game
// thread goes on; the game thread takes each result once, in any order, and makes the texture or
// sound buffer itself. The workers touch nothing but the reader they are given, which must be safe
// to call from any thread, the bytes it reads and the result they fill. A job that no worker has
// begun when its result is taken is done by the taker instead.
//
// Destroying the batch hands out no further jobs and waits for the ones under way.
class DecodeBatch {
  public:
    enum class Kind { png, sound, mesh };
    struct Job {
        Kind kind;
        std::string path;
    };
    // The whole file at the path, or nothing.
    using Reader = std::function<std::optional<std::string>(const std::string& path)>;
    // Empty when the file cannot be read or does not decode.
    struct Result {
        std::optional<platform::ImageData> image;
        std::optional<platform::Pcm> sound;
        std::optional<MeshRecord> mesh;
    };

    DecodeBatch(std::vector<Job> jobs, Reader read, unsigned workers);
    ~DecodeBatch();
    DecodeBatch(const DecodeBatch&) = delete;
    DecodeBatch& operator=(const DecodeBatch&) = delete;

    // The job's result, once per job: waited for when a worker has begun it, else made at once
    // on the calling thread.
    Result take(std::size_t job);

    // The worker threads for a batch on this machine: a few, leaving a core to the game thread.
    static unsigned defaultWorkers();

  private:
    Result run(std::size_t job) const;
    void work();

    std::vector<Job> m_jobs;
    Reader m_read;
    std::vector<std::atomic<bool>> m_claimed; // by a worker or by `take`
    std::vector<std::promise<Result>> m_promises;
    std::vector<std::future<Result>> m_results;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_stopping{false};
    // Last, so that the threads end before the jobs and promises they use.
    std::array<std::jthread, 2> m_workers;
};

} // namespace marbellow
