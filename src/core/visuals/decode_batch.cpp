#include "core/visuals/decode_batch.hpp"

#include "utils/pure/literal.hpp"
#include "utils/pure/value.hpp"

#include <algorithm>
#include <span>
#include <system_error>

namespace marbellow {

namespace {

// A mesh file that is too large, does not parse or holds no mesh decodes to nothing.
std::optional<MeshRecord> decodeMesh(const std::string& text) {
    if (text.size() > literal::kMaxSize) {
        return std::nullopt;
    }
    const literal::Parsed parsed = literal::parse(text, "mesh");
    const Table* table = parsed.ok() ? parsed.value.tableOrNull() : nullptr;
    return table ? readVectorMesh(*table) : std::nullopt;
}

DecodeBatch::Result decode(DecodeBatch::Kind kind, const std::string& bytes) {
    DecodeBatch::Result result;
    switch (kind) {
    case DecodeBatch::Kind::png:
        result.image = platform::decodePng(
            std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
        break;
    case DecodeBatch::Kind::sound:
        result.sound = platform::decodePcm(std::as_bytes(std::span(bytes)));
        break;
    case DecodeBatch::Kind::mesh:
        result.mesh = decodeMesh(bytes);
        break;
    }
    return result;
}

} // namespace

DecodeBatch::DecodeBatch(std::vector<Job> jobs, Reader read, unsigned workers)
    : m_jobs(std::move(jobs)), m_read(std::move(read)), m_claimed(m_jobs.size()),
      m_promises(m_jobs.size()) {
    m_results.reserve(m_promises.size());
    for (auto& promise : m_promises) {
        m_results.push_back(promise.get_future());
    }
    const std::size_t threads = std::min<std::size_t>(std::max(workers, 1u), m_jobs.size());
    if (threads == 0) {
        return;
    }
    // Starting a thread costs the starter more than handing out a job: the game thread starts
    // two workers, the first decoding at once, the second starting the others and waiting for
    // them when it is done. A worker that cannot be started leaves the jobs to the others.
    m_workers[0] = std::jthread([this] { work(); });
    if (threads > 1) {
        m_workers[1] = std::jthread([this, threads] {
            std::vector<std::jthread> helpers;
            helpers.reserve(threads - 2);
            for (std::size_t i = 2; i < threads && !m_stopping; ++i) {
                try {
                    helpers.emplace_back([this] { work(); });
                } catch (const std::system_error&) {
                    break;
                }
            }
            work();
        });
    }
}

DecodeBatch::~DecodeBatch() {
    m_stopping = true;
    for (std::jthread& worker : m_workers) {
        if (worker.joinable()) {
            worker.join();
        }
    }
}

DecodeBatch::Result DecodeBatch::run(std::size_t job) const {
    const std::optional<std::string> bytes = m_read(m_jobs[job].path);
    return bytes ? decode(m_jobs[job].kind, *bytes) : Result{};
}

void DecodeBatch::work() {
    while (!m_stopping) {
        const std::size_t job = m_next.fetch_add(1);
        if (job >= m_jobs.size()) {
            return;
        }
        if (m_claimed[job].exchange(true)) {
            continue;
        }
        try {
            m_promises[job].set_value(run(job));
        } catch (...) {
            m_promises[job].set_exception(std::current_exception());
        }
    }
}

DecodeBatch::Result DecodeBatch::take(std::size_t job) {
    // A job that no worker has begun, as on a machine whose cores are all busy, is done here
    // rather than waited for.
    if (!m_claimed.at(job).exchange(true)) {
        return run(job);
    }
    return m_results[job].get();
}

unsigned DecodeBatch::defaultWorkers() {
    return std::clamp(std::thread::hardware_concurrency(), 2u, 7u) - 1;
}

} // namespace marbellow
