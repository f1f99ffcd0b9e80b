#pragma once

#include "core/visuals/vector_mesh.hpp"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {
class Image;
class SoundData;
} // namespace platform

namespace marbellow {

struct App;
class DecodeBatch;

// One loaded resource: exactly one of the three pointers is set, by the kind of its name.
struct Asset {
    std::shared_ptr<const platform::Image> image;
    std::shared_ptr<const platform::SoundData> sound;
    std::shared_ptr<MeshRecord> mesh;
};

// Every image, sound data and vector mesh of the run, counted by references per asset name.
//
// A name's kind is the text after its last dot ("png", "dds", "ogg", "wav", "ser"); its path is
// `paths[kind]` followed by the name ("gfx/png/500" + "/common/star.png"). Fill `paths` before the
// first bind.
//
// Ownership: the module owns the resources; `bind` hands out shared pointers, so a holder may
// keep using an image after the last unbind, but a mesh record's `mesh` is cleared at release.
// Images need a current GL context; sound data is decoded by `app.mixer`. Both are made on the
// game thread; only `decodeAhead`'s reading and decoding run on worker threads.
//
// Errors (GameError, the game ends): a name of no known kind or a file that is missing or
// unreadable
// ("loading failed: " + path), an unbind without a count ("bad unload request: " + name).
class Assets {
  public:
    explicit Assets(App& app);
    ~Assets();

    // Kind to folder prefix.
    std::map<std::string, std::string, std::less<>> paths;

    // Adds one reference; the first loads the file (printing "loading:" and the path) and records
    // the id, when given, for `get`.
    const Asset& bind(std::string_view name, std::optional<std::string_view> id = {});
    // Reads and decodes the files of the PNG images, sounds and vector meshes among these names
    // on worker threads, so that their first `bind` only waits for the result and uploads it.
    // Names already bound or decoding and names of another kind are left to `bind`. A file that
    // is missing or does not decode is reported by its `bind` as before: a mesh's file is read
    // again there for its fault.
    void decodeAhead(std::span<const std::string> names);
    // Drops the results of `decodeAhead` that no bind took, waiting for the decodes under way.
    void dropDecodedAhead();
    // Removes one reference; the last frees the resource ("unloading:" and the path).
    void unbind(std::string_view name, std::optional<std::string_view> id = {});
    // By id, else by name; nothing when no user holds it. Counts are not touched.
    const Asset* get(std::string_view idOrName) const;
    // The reference count of every name that is bound.
    std::map<std::string, int> counts() const;

    // The kind of a name, or empty when it has none.
    static std::string_view kindOf(std::string_view name);
    std::string pathOf(std::string_view name) const;

  private:
    struct Entry {
        int count = 0;
        Asset asset;
    };
    struct Ahead {
        std::shared_ptr<DecodeBatch> batch;
        std::size_t job = 0;
    };
    Asset load(std::string_view kind, const std::string& path);
    Asset loadImage(std::string_view kind, const std::string& path);
    Asset loadSound(const std::string& path);

    App& m_app;
    std::unordered_map<std::string, Ahead> m_ahead;
    std::unordered_map<std::string, Entry> m_entries;
    std::unordered_map<std::string, std::string> m_ids;
};

} // namespace marbellow
