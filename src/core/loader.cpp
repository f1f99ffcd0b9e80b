/*
 * Brings up the runtime in one coroutine that stops between pieces of work so that frames can run
 * while loading goes on. The game is built early, before the assets, sounds, input and saved
 * progress exist; its service callbacks therefore hold references to the app and runtime and look
 * up the member at the time of the call. The steps depend on their order: values that the game
 * copies are settled before it is built, its media record is completed once fonts and shaders are
 * there, and the save path is fixed before progress is imported.
 */
#include "core/loader.hpp"

#include "core/audio/music.hpp"
#include "core/audio/sfx.hpp"
#include "core/level/game.hpp"
#include "core/level/hints.hpp"
#include "core/runtime.hpp"
#include "core/save/legacy.hpp"
#include "core/save/progress.hpp"
#include "core/save/savefolder.hpp"
#include "core/visuals/asset_light.hpp"
#include "core/visuals/assets.hpp"
#include "core/visuals/effects.hpp"
#include "core/visuals/particles.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "platform/input.hpp"
#include "platform/system.hpp"
#include "utils/avatar/portal_selector.hpp"
#include "utils/host/app.hpp"
#include "utils/host/input/touch.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/log.hpp"
#include "utils/pure/profile.hpp"

#include <algorithm>

namespace marbellow {

namespace {

constexpr const char* kFontFile = "/fonts/NotoSans-Bold.ttf";
// Noto Sans has no Arabic letters: the Arabic face comes before the CJK one in the chain.
constexpr const char* kArabicFontFile = "/fonts/NotoSansArabic-Bold.ttf";
constexpr const char* kCjkFontFile = "/fonts/NotoSansCJK-Bold.otf";
constexpr const char* kVectorFontFile = "/fonts/Hyperspace-Bold.otf";

// A font that cannot be read ends the start-up with its path in the error's text, unlike a locale
// or shader, which is passed over.
platform::FontFace fontFace(App& app, std::string_view path) {
    auto bytes = app.read(path);
    if (!bytes) {
        throw GameError("loading failed: " + std::string(path));
    }
    return platform::FontFace::fromBytes(std::move(*bytes));
}

// The text fonts share one copy of each face's bytes (the CJK face alone is 20 MB).
std::vector<platform::FontFace> textFaces(App& app) {
    MARBELLOW_PROFILE();
    std::vector<platform::FontFace> faces;
    faces.push_back(fontFace(app, kFontFile));
    faces.push_back(fontFace(app, kArabicFontFile));
    faces.push_back(fontFace(app, kCjkFontFile));
    return faces;
}

// The folder's files of the kind; anything else there (a sub-folder, a stray file) is skipped
// with a line instead of ending the game.
std::vector<std::string> usableFiles(App& app, const std::string& folder, std::string_view kind) {
    std::vector<std::string> usable;
    for (const std::string& name : app.getdir(folder)) {
        // The kind is what follows the last dot: "a.b.png" is a "png", a name without a dot
        // matches nothing, and "A.PNG" is skipped because case counts. The folder must end in a
        // slash, since the name is joined straight onto it.
        std::size_t dot = name.rfind('.');
        bool ofKind = dot != std::string::npos && std::string_view(name).substr(dot + 1) == kind;
        if (ofKind && !app.fs.isDirectory(folder + name)) {
            usable.push_back(name);
        } else {
            log("skipping:", folder + name);
        }
    }
    return usable;
}

std::vector<std::string> prefixed(std::string_view prefix, std::vector<std::string> names) {
    for (std::string& name : names) {
        name.insert(0, prefix);
    }
    return names;
}

Locales readLocales(App& app) {
    MARBELLOW_PROFILE();
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : app.getdir("lang")) {
        // The name up to its last dot identifies the locale, so "pt.br.x" would give "pt.br". A
        // name without a dot is skipped before any read is tried.
        std::size_t dot = name.rfind('.');
        auto text = dot == std::string::npos ? std::nullopt : app.read("lang/" + name);
        if (!text) {
            log("skipping:", "lang/" + name);
            continue;
        }
        files.emplace_back(name.substr(0, dot), std::move(*text));
    }
    return loadLocales(files);
}

void buildShaders(App& app, Runtime& rt) {
    MARBELLOW_PROFILE();
    for (const std::string& name : app.getdir("gfx/shaders")) {
        auto source = app.read("gfx/shaders/" + name);
        if (!source) {
            continue;
        }
        std::string error;
        auto shader = platform::Shader::compile(rt.renderer, *source, &error);
        // A source that cannot be read or compiled gets no entry in the map and loading goes on,
        // so code that uses a shader must expect its name to be absent.
        if (shader) {
            rt.shaders.emplace(name.substr(0, name.rfind('.')),
                               std::make_shared<platform::Shader>(std::move(*shader)));
        }
    }
}

// Music and the record must exist before this runs, because the pointers themselves are copied. So
// are the window size, ppm, the mobile flag and the iteration counts: changing the originals later
// does not reach these copies. What is made afterwards is reached through the callbacks.
GameServices gameServices(App& app, Runtime& rt) {
    GameServices services;
    services.load = [&app](std::string_view path) { return app.load(path); };
    services.playSound = [&rt](std::string_view group, double factor) {
        // Before the loader installs rt.sfx, a request for a sound gives null instead of failing.
        return rt.sfx ? rt.sfx->playSound(group, factor) : nullptr;
    };
    services.newEffects = [&app, &rt](std::span<const scene::LayerPtr> layers) {
        // The effects take exactly six places: extra layers are ignored, and with four layers
        // places 4 and 5 stay null.
        std::array<scene::LayerPtr, 6> six;
        std::copy_n(layers.begin(), std::min<std::size_t>(layers.size(), six.size()), six.begin());
        EffectMap made = makeLevelEffects(
            {*rt.particles, app.clock, app.random, static_cast<double>(rt.ppm)}, six,
            [&rt](std::string_view name) -> std::shared_ptr<const platform::Image> {
                const Asset* asset = rt.assets ? rt.assets->get(name) : nullptr;
                return asset ? asset->image : nullptr;
            });
        return levelEffects(std::move(made));
    };
    services.newLightSource = [&rt](scene::Layer& layer) -> LevelLightPtr {
        return std::make_shared<AssetLight>(layer, [&rt](std::string_view path) {
            const Asset* asset = rt.assets ? rt.assets->get(path) : nullptr;
            return asset ? asset->image : nullptr;
        });
    };
    services.music = rt.music.get();
    services.progress = rt.record;
    // Needs rt.progress, which is made in the loader's last step, so it may be called only after
    // loading.
    services.storeProgress = [&rt] {
        rt.progress->sync();
        rt.progress->exportRecord();
    };
    services.media.ppm = rt.ppm;
    services.media.mtr = rt.mtr;
    services.media.mixer = app.mixer;
    services.media.random = &app.random;
    services.media.renderer = &rt.renderer;
    services.media.options = &app.op;
    services.media.read = [&app](std::string_view path) { return app.read(path); };
    services.pointer = [&rt](const Value& id) {
        return rt.input ? rt.input->position(id) : std::nullopt;
    };
    // Looked up at each call, so the game follows rt.lang when it is pointed at another locale.
    services.lang = [&rt] { return rt.lang; };
    services.bindings = &rt.bindings;
    services.mobile = app.env.mobile;
    services.alert = [&rt](std::string text, double seconds) {
        if (rt.hints) {
            rt.hints->alert(std::move(text), seconds);
        }
    };
    services.renderer = &rt.renderer;
    services.viterations = static_cast<int>(app.op.viterations);
    services.piterations = static_cast<int>(app.op.piterations);
    services.windowWidth = app.w;
    services.windowHeight = app.h;
    return services;
}

} // namespace

FontSizes fontSizes(int dh) {
    // Adding 599 before the division rounds up: for dh 1080 and 24, (25920 + 599) / 600 gives 44,
    // where 25920 / 600 alone would give 43.
    auto ceilingOf = [dh](int numerator) { return (dh * numerator + 599) / 600; };
    return {ceilingOf(16), ceilingOf(24), ceilingOf(36)};
}

int choosePpm(double option, int dh, bool has1000, bool has500) {
    // An option of 0 means automatic choice; another value is cut to a whole number and used
    // without asking whether its folder exists. With dh 2160 and only the 500 set present, the
    // first height test fails on has1000 and the second returns 500. Below 1024, or with neither
    // set present, 250 is the answer.
    if (option != 0) {
        return static_cast<int>(option);
    }
    if (dh >= 2048 && has1000) {
        return 1000;
    }
    if (dh >= 1024 && has500) {
        return 500;
    }
    return 250;
}

// Both references are used again after each suspension, so the app and the runtime must outlive
// the coroutine.
Routine startupLoader(App& app, Runtime& rt) {
    log("loading started");
    log("preparing environment");
    app.env.host = platform::hostVersion();
    log("host:", app.env.host);
    log("fused mode:", platform::fused());
    app.env.platform = platform::osName();
    // Has to be settled before gameServices copies it into the game's services.
    app.env.mobile = app.env.platform == "Android" || app.env.platform == "iOS";
    createSaveFolder(app);

    rt.mtr = 1.0 / 1000;
    // The game's services copy this number and the image folder is named after it, so it is chosen
    // once, ahead of both.
    rt.ppm =
        choosePpm(app.op.ppm, app.dh, app.exists("/gfx/png/1000/"), app.exists("/gfx/png/500/"));

    if (app.op.devmode) {
        log("entering developer mode");
        platform::Clock& clock = app.clock;
        Console::setStamp([&clock] { return std::to_string(clock.processorMilliseconds()); });
        app.state.setFreshInstances(true);
        if (app.op.profiling) {
            log("starting profiler");
            rt.profile = std::make_unique<profile::Profiler>();
            rt.profile->setclock([&clock] { return clock.seconds(); });
            // The game's own functions: those that report to it with MARBELLOW_PROFILE().
            rt.profile->hookall("script");
            rt.profile->start();
        }
    }

    log("loading locales");
    rt.text = readLocales(app);
    log("selected locale:", app.op.language);
    rt.lang = &rt.text->select(app.op.language);

    log("loading core");
    // The table starts with defaults so that the commands and the game can be given it now;
    // importRecord fills it in at the end.
    rt.record = Progress::defaults();
    rt.display = std::make_unique<WindowDisplay>(*app.window);
    rt.hints = std::make_unique<Hints>(rt.hintFonts, [&app] { return std::pair{app.w, app.h}; });
    rt.cmd = std::make_unique<Commands>(CommandServices{
        app.op, *rt.display, *rt.hints, *rt.record,
        [&rt]() -> const LocaleTable& { return *rt.lang; }, [&app] { app.quit(); }});
    rt.music = std::make_unique<Music>(app);
    rt.particles = std::make_unique<ParticlePool>(static_cast<std::size_t>(app.op.particles));
    rt.game = std::make_unique<Game>(gameServices(app, rt));
    rt.levels.setFreshDefinitions(app.op.devmode);
    rt.hints->align = alignFor(rt.lang->code());

    // The images and sounds bound below decode on worker threads from here on, while the fonts
    // are made and the frames upload them in turn; nothing of it shows before its own step.
    rt.assets = std::make_unique<Assets>(app);
    const std::string images = "gfx/png/" + std::to_string(rt.ppm);
    rt.assets->paths["png"] = images;
    // Kept in a local until the sound step, so rt.sfx stays null and playSound does nothing in the
    // frames before it. The file list is taken once and serves both the early decoding and the
    // later adding.
    auto sfx = std::make_unique<Sfx>(app, *rt.assets);
    const std::vector<std::string> soundFiles = sfx->files();
    // The prefix gives each file the same path that bind is called with further down.
    rt.assets->decodeAhead(prefixed("/common/", app.getdir(images + "/common/")));
    rt.assets->decodeAhead(soundFiles);

    log("loading fonts");
    const FontSizes sizes = fontSizes(app.dh);
    {
        // The faces must survive the yields, as all three sizes are made from them; the block lets
        // go of this list once the large font is built.
        const std::vector<platform::FontFace> faces = textFaces(app);
        rt.fonts.small = std::make_unique<platform::Font>(faces, sizes.small);
        co_yield 0;
        rt.fonts.medium = std::make_unique<platform::Font>(faces, sizes.medium);
        co_yield 0;
        rt.fonts.large = std::make_unique<platform::Font>(faces, sizes.large);
    }
    co_yield 0;
    {
        std::vector<platform::FontFace> faces;
        faces.push_back(fontFace(app, kVectorFontFile));
        // The size is a fixed 16, whereas the text fonts follow the desktop height.
        rt.fonts.vector = std::make_unique<platform::Font>(std::move(faces), 16);
    }
    // These are plain pointers: rt.fonts keeps ownership, and replacing a font there means setting
    // them again.
    rt.hintFonts = {rt.fonts.small.get(), rt.fonts.medium.get()};

    buildShaders(app, rt);
    // The game was built before these objects existed, so its media record is completed here. It
    // must follow buildShaders, because the shader map is assigned as it stands.
    obj::Media& media = rt.game->services.media;
    media.large = rt.fonts.large.get();
    media.vector = rt.fonts.vector.get();
    media.shaders = rt.shaders;
    media.assets = rt.assets.get();

    log("pre-loading images");
    for (const std::string& name : usableFiles(app, images + "/common/", "png")) {
        rt.assets->bind("/common/" + name);
        co_yield 0;
    }
    // Mesh names are given relative to this folder, "/ui/x.ser" standing for "gfx/ser/ui/x.ser",
    // so it is registered before the first bind.
    rt.assets->paths["ser"] = "gfx/ser";
    for (const char* folder : {"/common/", "/ui/"}) {
        for (const std::string& name : usableFiles(app, "gfx/ser" + std::string(folder), "ser")) {
            rt.assets->bind(folder + name);
            co_yield 0;
        }
    }

    log("pre-loading sound effects");
    rt.sfx = std::move(sfx);
    for (const std::string& name : soundFiles) {
        rt.sfx->add(name);
        co_yield 0;
    }

    log("initializing input");
    rt.input = std::make_unique<PointerInput>(platform::Input::mousePosition);
    // Assigned in place because the game already holds the address of rt.bindings.
    rt.bindings = defaultBindings();
    installInput(app, *rt.input, rt.bindings,
                 {platform::Input::isKeyDown, [&rt] { rt.cmd->toggle(); },
                  [&rt](int n) -> scene::Node* {
                      // Read at every call, so the index refers to the level current at that
                      // moment. Without a level, or with an index outside its layers, the answer
                      // is null.
                      const LevelPtr& lvl = rt.game->lvl;
                      if (!lvl || n < 0 || n >= static_cast<int>(lvl->layers.size())) {
                          return nullptr;
                      }
                      return lvl->layers[static_cast<std::size_t>(n)].get();
                  }});

    log("loading avatar");
    rt.portal = avatar::select(app.env.platform, app.env.libraries);
    rt.portal->connect();
    rt.portal->loadStats();
    avatar::User user = rt.portal->getUser();
    log("profile:", user.id);
    // The previous user's saves end in the folder they were meant for.
    app.finishSaves();
    // The import below reads its path from here. An id such as "user_7" gives "user_7.sav"; one
    // with other characters gets a hashed name.
    app.env.progress = app.env.savepath + fileSafeId(user.id) + ".sav";
    rt.legacy = std::make_unique<LegacyImport>(app, *rt.portal);
    rt.progress = std::make_unique<Progress>(app, *rt.portal, *rt.legacy, rt.record);
    rt.progress->importRecord();
    // Set after the import, which would otherwise put back the name stored in the file.
    rt.record->set("user", user.name);

    log("loading complete");
}

} // namespace marbellow
