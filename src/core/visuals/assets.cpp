/*
 * Loads game resources by name, shares them through a reference count and frees each at its last
 * `unbind`. `bind` turns the name into a kind and a path, and the first request goes through
 * `load` to the loader for that kind. `decodeAhead` can place a batch's pending result in
 * `m_ahead` beforehand; the loaders look there first and otherwise read the file themselves.
 * `m_entries` is keyed by name and `m_ahead` by path, while `m_ids` leads from an id to a name, so
 * `get` may need two lookups.
 */
#include "core/visuals/assets.hpp"

#include "core/visuals/decode_batch.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/fs.hpp"
#include "platform/graphics/dds.hpp"
#include "platform/graphics/image.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"
#include "utils/pure/profile.hpp"

#include <algorithm>
#include <cstddef>
#include <span>

namespace marbellow {
namespace {

bool isKnownKind(std::string_view kind) {
    return kind == "png" || kind == "dds" || kind == "ogg" || kind == "wav" || kind == "ser";
}

GameError loadingFailed(const std::string& path) {
    return GameError("loading failed: " + path);
}

} // namespace

Assets::Assets(App& app) : m_app(app) {}

Assets::~Assets() = default;

std::string_view Assets::kindOf(std::string_view name) {
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return {};
    }
    // A slash after the last dot means the dot belongs to a folder: "a.b/c" would give "b/c", so
    // it counts as having no kind. "a.b.png" gives "png", and a trailing dot gives an empty kind.
    std::string_view kind = name.substr(dot + 1);
    return kind.find('/') == std::string_view::npos ? kind : std::string_view{};
}

std::string Assets::pathOf(std::string_view name) const {
    auto prefix = paths.find(kindOf(name));
    // A kind without a prefix is no error here: the path is then the bare name, which `bind` can
    // still put in its error text.
    std::string path = prefix == paths.end() ? std::string() : prefix->second;
    path += name;
    return path;
}

Asset Assets::load(std::string_view kind, const std::string& path) {
    if (kind == "ser") {
        std::optional<MeshRecord> record;
        // `extract` removes the entry from `m_ahead`, because a batch hands out each job's result
        // only once. The extracted node also keeps the batch alive during `take`.
        if (auto ahead = m_ahead.extract(path)) {
            record = std::move(ahead.mapped().batch->take(ahead.mapped().job).mesh);
        }
        // A file that failed ahead is read again, so that its fault is reported as always.
        if (!record) {
            Value file = m_app.load(path);
            const Table* table = file.tableOrNull();
            record = table ? readVectorMesh(*table) : std::nullopt;
        }
        if (!record) {
            throw loadingFailed(path);
        }
        Asset asset;
        asset.mesh = std::make_shared<MeshRecord>(std::move(*record));
        return asset;
    }
    return kind == "ogg" || kind == "wav" ? loadSound(path) : loadImage(kind, path);
}

Asset Assets::loadSound(const std::string& path) {
    Asset asset;
    if (auto ahead = m_ahead.extract(path)) {
        DecodeBatch::Result decoded = ahead.mapped().batch->take(ahead.mapped().job);
        // Without a mixer no sound data can be made, so `asset.sound` stays empty and the check
        // below raises the loading error, on this path as on the direct one.
        if (decoded.sound && m_app.mixer != nullptr) {
            asset.sound = m_app.mixer->newSoundData(*decoded.sound);
        }
    } else {
        auto bytes = m_app.read(path);
        if (!bytes) {
            throw loadingFailed(path);
        }
        if (m_app.mixer != nullptr) {
            asset.sound = m_app.mixer->newSoundData(std::as_bytes(std::span(*bytes)));
        }
    }
    if (!asset.sound) {
        throw loadingFailed(path);
    }
    return asset;
}

Asset Assets::loadImage(std::string_view kind, const std::string& path) {
    std::optional<platform::ImageData> pixels;
    if (auto ahead = m_ahead.extract(path)) {
        pixels = ahead.mapped().batch->take(ahead.mapped().job).image;
    } else {
        auto bytes = m_app.read(path);
        if (!bytes) {
            throw loadingFailed(path);
        }
        // The span only views `bytes`, which therefore has to outlive the decoding below.
        const std::span file(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size());
        pixels = kind == "dds" ? platform::decodeDds(file) : platform::decodePng(file);
    }
    if (!pixels) {
        throw loadingFailed(path);
    }
    Asset asset;
    asset.image = std::make_shared<const platform::Image>(*pixels);
    return asset;
}

void Assets::decodeAhead(std::span<const std::string> names) {
    std::vector<DecodeBatch::Job> jobs;
    for (const std::string& name : names) {
        std::string_view kind = kindOf(name);
        // "dds" is a known kind but is not decoded ahead; its first `bind` reads and decodes it.
        if (kind != "png" && kind != "ogg" && kind != "wav" && kind != "ser") {
            continue;
        }
        std::string path = pathOf(name);
        // Skips what is already loaded, already in a batch, or listed twice in this call. Without
        // the last check two jobs would decode one path, though `m_ahead` can hold only one entry
        // for it.
        if (m_entries.contains(name) || m_ahead.contains(path) ||
            std::ranges::find(jobs, path, &DecodeBatch::Job::path) != jobs.end()) {
            continue;
        }
        const DecodeBatch::Kind decoded = kind == "png"   ? DecodeBatch::Kind::png
                                          : kind == "ser" ? DecodeBatch::Kind::mesh
                                                          : DecodeBatch::Kind::sound;
        jobs.push_back({decoded, std::move(path)});
    }
    if (jobs.empty()) {
        return;
    }
    // The app's reads are safe on any thread: the save writer's pending texts are locked.
    const App& app = m_app;
    // The batch receives a copy of `jobs`, which is why the loop below may move the paths out of
    // the local vector. The reader keeps a reference to the app, so the app must outlive the
    // batch.
    auto batch = std::make_shared<DecodeBatch>(
        jobs, [&app](const std::string& path) { return app.read(path); },
        DecodeBatch::defaultWorkers());
    for (std::size_t job = 0; job < jobs.size(); ++job) {
        // The position in `jobs` is the job number that `take` expects. Every entry of this call
        // shares the one batch, which lives until the last of them is extracted or cleared.
        m_ahead.emplace(std::move(jobs[job].path), Ahead{batch, job});
    }
}

void Assets::dropDecodedAhead() {
    // Releasing the last entry of a batch runs its destructor, which stops handing out jobs and
    // joins the workers; this call can therefore block.
    m_ahead.clear();
}

const Asset& Assets::bind(std::string_view name, std::optional<std::string_view> id) {
    MARBELLOW_PROFILE();
    std::string key(name);
    auto found = m_entries.find(key);
    if (found != m_entries.end()) {
        // A repeated bind only counts: its `id` is not recorded, since ids are stored on the first
        // load alone.
        ++found->second.count;
        return found->second.asset;
    }
    std::string path = pathOf(name);
    std::string_view kind = kindOf(name);
    if (!isKnownKind(kind)) {
        throw loadingFailed(path);
    }
    log("loading:", path);
    // The entry is stored only after `load` has returned, so a load that throws leaves neither a
    // count nor an id behind.
    Entry entry{1, load(kind, path)};
    // References into an unordered map survive rehashing, so the returned asset reference stays
    // valid until the last `unbind` erases the entry.
    auto& stored = m_entries.emplace(std::move(key), std::move(entry)).first->second;
    if (id) {
        m_ids[std::string(*id)] = std::string(name);
    }
    return stored.asset;
}

void Assets::unbind(std::string_view name, std::optional<std::string_view> id) {
    auto found = m_entries.find(std::string(name));
    if (found == m_entries.end()) {
        throw GameError("bad unload request: " + std::string(name));
    }
    // After two binds the first unbind lowers the count to 1 and returns here, leaving the asset
    // and its id in place.
    if (--found->second.count > 0) {
        return;
    }
    log("unloading:", pathOf(name));
    if (auto& mesh = found->second.asset.mesh) {
        // Erasing the entry drops only this pointer to the shared record. Resetting `mesh` inside
        // the record clears it for other holders as well.
        mesh->mesh.reset();
    }
    m_entries.erase(found);
    if (id) {
        m_ids.erase(std::string(*id));
    }
}

const Asset* Assets::get(std::string_view idOrName) const {
    std::string key(idOrName);
    // Ids are tried first, so an id spelled like another asset's name hides that name. An id whose
    // name is no longer bound yields null.
    if (auto id = m_ids.find(key); id != m_ids.end()) {
        key = id->second;
    }
    auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second.asset;
}

std::map<std::string, int> Assets::counts() const {
    std::map<std::string, int> counts;
    for (const auto& [name, entry] : m_entries) {
        counts.emplace(name, entry.count);
    }
    return counts;
}

} // namespace marbellow
