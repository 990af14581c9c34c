/*
 * Checks one scene at a time, first by inspecting its loaded object tree and then by stepping the
 * game and listening to its log. check_scene_file drives it: it parses the file for the scene
 * name, resets global state, loads the scene into its own headless engine, hands that to Checker,
 * steps frames and compares the count of people. Checker measures the scene against the tables of
 * paths and sounds and writes into the caller's Report, while ErrorLog gathers log lines between
 * take() calls. Order matters: ErrorLog must exist before the load, and goal() must run before
 * counted().
 */
#include "scene_check/scene_checker.hpp"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/anim/library.hpp"
#include "engine/audio/sound_library.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/project.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene_file.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/effector2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"
#include "level/_game.hpp"
#include "level/vlastnosti_leveliek_skript.hpp"
#include "menus/_menu.hpp"
#include "projectiles/strela_skript.hpp"
#include "projectiles/vlastnosti_strely_skript.hpp"

namespace fs = std::filesystem;

namespace scene_check {

namespace {

// ---- what the level's code looks up ----------------------------------------------------

// An object a level scene must hold, with the components the code takes from
// it. `needs_class`: only once that class exists in the game (so a level can
// be checked while its finish is still being built), unless the check is strict.
struct Need {
    // Slash-separated path as given to find_any, so renaming any object along it in a scene makes
    // the row fail.
    const char* path;
    std::vector<const char*> components;
    // Null means the row always applies; wanted() decides for the others.
    const char* needs_class = nullptr;
};

// An empty component list asks only that the object exists. Components are matched by class name
// as text, so a renamed class must be renamed here too.
const std::vector<Need>& level_needs() {
    static const std::vector<Need> v = {
        {"Main Camera", {"Camera", "_game", "vlastnosti_leveliek_skript", "Awesome2DCamera"}},
        {"trex", {"dino_controller"}},
        {"kukatko", {}},
        {"zdroje", {}},
        {"zdroje/skore_obj", {}},
        {"zdroje/skore_obj/skore_anim", {}},
        {"bordel", {}},
        {"border_left", {}},
        {"border_right", {}},
        {"Main Camera/pozadie_camera/pozadie03", {}},
        {"Canvas_zakrytie/zakrytie", {"RectTransform"}},
        {"Canvas/gramec", {"PlaySound"}},
        {"Canvas/scalovacka/level_txt", {"Text"}},
        {"Canvas/scalovacka/eaten_txt", {"Text"}},
        {"Canvas/score_txt", {"Text"}},
        {"Canvas/scalovacka/hviezdicky/hviezda01/particles", {}},
        {"Canvas/scalovacka/hviezdicky/hviezda02/particles", {}},
        {"Canvas/scalovacka/hviezdicky/hviezda03/particles", {}},
        {"Canvas/textboxy/textbox_left/sipka", {}},
        {"Canvas/textboxy/textbox_right/sipka", {}},
        {"Canvas/blesk", {}},
        {"Canvas/failed/dovod_failed_txt", {}},
        {"Canvas/failed/buttons", {}},
        {"Canvas/options_menu/options_pozadie", {"RectTransform"}},
        {"Canvas/options_menu/koniec_otazka", {"RectTransform"}},
        {"Canvas/well_done", {"well_done_skript"}, "well_done_skript"},
    };
    return v;
}

// The first day's tied-up start.
const std::vector<Need>& day1_needs() {
    static const std::vector<Need> v = {
        {"skumavka", {"FixedJoint2D"}},
        {"skumavka/gradient", {}},
        {"skumavka/bubliny", {}},
        {"skumavka/prasklina1", {}},
        {"skumavka/prasklina2", {}},
        {"skumavka/crepiny_sklo", {}},
        {"skumavka/skumavka_rozbita", {}},
        {"skumavka/bite/textik", {}},
        {"skumavka/bite/sipka_lifebar", {}},
        {"objekty/pankovia/panko_pocitac", {"nastav_panka_skript"}},
        {"wasd/sipka", {}},
        {"zdroje/crepiny_auto_maly_pocet", {}},
    };
    return v;
}

// Sounds the code plays by name, and the sound player they must be under.
struct Sounds {
    // Path of the object whose direct children are the sounds; each name must be a child holding
    // an AudioSource.
    const char* gramec;
    std::vector<const char*> names;
};

const std::vector<Sounds>& level_sounds() {
    static const std::vector<Sounds> v = {
        {"Canvas/gramec",
         {"blesk", "potlesk1", "svih3", "respawn", "positivewin", "melodia2_1", "melodia2_2", "melodia3_1",
          "melodia3_2"}},
        {"trex/gramec", {"rev_rex01", "rev_rex02", "rev_rex03"}},
    };
    return v;
}

// Checked in addition to level_sounds(), not instead of it, so on the first day "trex/gramec"
// needs the names of both lists.
const std::vector<Sounds>& day1_sounds() {
    static const std::vector<Sounds> v = {{"trex/gramec", {"metal_break", "metal02"}}};
    return v;
}

// substr clamps to the length of s, so a text shorter than p simply compares unequal and needs no
// length test.
bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The level table's row of a scene ("level104" plays row 4); null without one.
std::shared_ptr<vlastnosti_levelky> row_of(const std::string& scene) {
    // Needs three digits straight after "level", so "level01" has no row; anything after the
    // eighth character is ignored.
    if (!starts_with(scene, "level") || scene.size() < 8) return nullptr;
    int l = 0;
    for (size_t i = 5; i < 8; ++i) {
        if (scene[i] < '0' || scene[i] > '9') return nullptr;
        l = l * 10 + (scene[i] - '0');
    }
    // Numbers from 100 up share the rows of the first hundred: "level012" gives 12 and "level112"
    // also gives 12.
    if (l >= 100) l -= 100;
    vlastnosti_leveliek_skript table;
    table.vytvor_tabulku();
    // The table is local, but the row is held by a shared_ptr, so it stays valid after the table
    // is destroyed. A number past the end of the table gives null, as a badly formed name does.
    return l >= 0 && l < int(table.vlastnost_levelky.size()) ? table.vlastnost_levelky[size_t(l)] : nullptr;
}

bool class_exists(const char* name) { return engine::Registry::instance().find(name) != nullptr; }

// ---- the checks ---------------------------------------------------------------------------

class Checker {
public:
    Checker(Report& r, const Options& o) : r_(r), opt_(o) {}

    // Every fault goes through here, and one with the same path and text is kept once. This
    // matters for errors logged on every frame, and for the first day, where need_all() runs twice
    // and repeats its camera test.
    void problem(std::string path, std::string what) {
        for (auto& p : r_.problems)
            if (p.path == path && p.what == what) return;
        r_.problems.push_back({std::move(path), std::move(what)});
    }

    // Every asset a component names, and the sorting layers.
    void assets(engine::Engine& eng) {
        // Visits every component through its reflected fields, so a newly registered class is
        // covered without a change here as long as its asset fields use the type names
        // asset_field() knows.
        eng.walk([&](engine::Object& o) {
            for (size_t i = 0; i < o.component_count(); ++i) {
                engine::Component* c = o.component(i);
                const engine::ClassInfo* cls = c->class_info();
                if (!cls) continue;
                for (const auto& f : cls->fields) asset_field(o, *c, f);
            }
            return true;
        });
    }

    void animation_events(engine::Engine& eng) {
        eng.walk([&](engine::Object& o) {
            for (size_t i = 0; i < o.component_count(); ++i) {
                engine::Component* c = o.component(i);
                const engine::ClassInfo* cls = c->class_info();
                // The Animator is found by class name and its controller read as a reflected
                // field, so nothing here depends on its C++ type.
                if (!cls || cls->name != "Animator") continue;
                const engine::FieldInfo* f = cls->field("controller");
                if (!f) continue;
                engine::Json v = f->get(*c);
                // An Animator with no controller set is accepted.
                if (!v.is_string() || v.get<std::string>().empty()) continue;
                try {
                    // The name is resolved relative to the object's referrer_dir, the same way
                    // asset_field() resolves clips and controllers.
                    auto ctl = lib_.controller(v.get<std::string>(), engine::referrer_dir(o));
                    for (const auto& layer : ctl->layers)
                        for (const auto& st : layer.states)
                            if (st.clip) clip_events(o, *st.clip);
                } catch (const std::exception& e) {
                    problem(o.path(), e.what());
                }
            }
            return true;
        });
    }

    // The first day is held to the common needs as well as its own, so its tables list only what
    // it adds.
    void level(engine::Engine& eng, bool day1) {
        need_all(eng, level_needs());
        sounds_all(eng, level_sounds());
        if (day1) {
            need_all(eng, day1_needs());
            sounds_all(eng, day1_sounds());
            bool cutter = false;
            eng.walk([&](engine::Object& o) {
                // Matched by part of the name, since the cutter may sit anywhere in the tree and
                // carry a longer name.
                if (o.name().find("kusavka_lano") == std::string::npos) return true;
                cutter = true;
                for (const char* k : {"prepinac", "iskra_elektrika"})
                    if (!o.child(k)) problem(o.path() + "/" + k, "missing: the rope cutter's part");
                // False keeps the walk from going down into the cutter's children; its parts were
                // already looked up directly.
                return false;
            });
            if (!cutter) problem("kusavka_lano", "missing: the rope cutter that frees the rex");
        }
        finish_and_stars(eng);
    }

    // People below the top border count towards the goal; nobody stands above it.
    void goal(engine::Engine& eng) {
        // May be null when the scene has no such border; the height test is then skipped and
        // everybody counts.
        engine::Object* top = eng.find_any("objekty/border_top");
        int people = 0;
        eng.walk([&](engine::Object& o) {
            // Both the name and the component are required. Returning true here lets the walk go
            // on into groups that merely contain people.
            if (!starts_with(o.name(), "panko") || !o.get_component("nastav_panka_skript")) return true;
            // Objects with "zradlo" in the name are left out of the count, along with everything
            // below them.
            if (o.name().find("zradlo") != std::string::npos) return false;
            if (top && o.position().y > top->position().y)
                problem(o.path(), "stands above objekty/border_top, where nobody is placed");
            else
                ++people;
            return false;  // a person's rig holds no further people
        });
        auto row = row_of(eng.scene().name());
        // A row that is not an eating level ends here with counted_ still -1, which also switches
        // off the comparison in counted().
        if (row && !row->level_eaten) return;
        // Zero stands for no fixed goal, and is also used when the scene has no row. With a fixed
        // goal of 5 and 3 people below the border the goal is reported; with 0, a single person is
        // enough.
        const int fixed = row ? row->vlastne_to_eat : 0;
        if (fixed > people)
            problem("", "the eat goal is " + std::to_string(fixed) + " but only " + std::to_string(people) +
                            " people can be eaten");
        if (fixed == 0 && people == 0) problem("", "an eating level with nobody to eat");
        // Kept for counted(), which can only compare once the game has run its own count.
        counted_ = people;
    }

    // After the run: the controller counted the people the scene places.
    void counted(int to_eat) {
        // A negative counted_ means goal() recorded nothing, so there is nothing to compare.
        if (counted_ >= 0 && to_eat != counted_)
            problem("", "the level counted " + std::to_string(to_eat) + " people to eat, the scene places " +
                            std::to_string(counted_));
    }

    // What bullets and rockets need of a scene: ground and walls they stop
    // at are polygons (edges are one-way platforms, with an effector),
    // speeds within the physics step cap, an invisible bullet root, vehicle
    // detectors on a layer shots do not meet, and shots meeting what they hit.
    void projectiles(engine::Engine& eng) {
        // Negative when the project has no such layer; the detector test and the collision matrix
        // test are then both skipped.
        const int strela = engine::project().layer_index("strela");
        eng.walk([&](engine::Object& o) {
            // An edge along a solid polygon (a wall's walkable top) is no fault.
            const bool pevne = o.compare_tag("poda") || o.compare_tag("stena");
            // Only the direct parent is looked at, so an edge nested deeper below a polygon is
            // still tested.
            const bool na_polygone = o.parent() && o.parent()->get_component<engine::PolygonCollider2D>();
            if (pevne && !na_polygone && o.get_component<engine::EdgeCollider2D>() &&
                !o.get_component<engine::PlatformEffector2D>())
                problem(o.path(), "an edge tagged \"" + o.tag() + "\" stops no bullet: ground and walls are polygons");
            if (auto* v = o.get_component<vlastnosti_strely_skript>())
                if (v->rychlost_strely >= engine::physics::kMaxStepTranslation * 60)
                    problem(o.path(), "speed " + std::to_string(int(v->rychlost_strely)) +
                                          " is over the physics step cap of 120 units/s");
            if (o.get_component<strela_skript>())
                if (auto* s = o.get_component<engine::SpriteRenderer>())
                    if (!s->sprite.name.empty() && s->color.a > 0)
                        problem(o.path(), "the bullet's own sprite is drawn: only its variants may show");
            // A detector matters only if it has a collider and its layer meets the shots. The
            // search for a vehicle starts at the parent and stops at the first match, so nested
            // vehicles give one report.
            if (strela >= 0 && o.name().find("detektor") != std::string::npos && o.get_component<engine::Collider2D>() &&
                engine::physics::layers_collide(o.layer(), strela))
                for (engine::Object* a = o.parent(); a; a = a->parent())
                    if (a->get_component("auto_skript")) {
                        problem(o.path(), "a vehicle's detector on the layer \"" + o.layer_name() +
                                              "\", which shots meet: they would stop at it");
                        break;
                    }
            return true;
        });
        if (strela < 0) return;
        // Checked once per project setting rather than per object, so these problems carry no
        // path. Layers the project does not define are skipped.
        for (const char* l : {"trex_coll", "panko", "ragdoll", "auto", "poda", "objekt"}) {
            const int i = engine::project().layer_index(l);
            if (i >= 0 && !engine::physics::layers_collide(strela, i))
                problem("", std::string("the collision matrix keeps \"strela\" from \"") + l + "\"");
        }
    }

private:
    void asset_field(engine::Object& o, engine::Component& c, const engine::FieldInfo& f) {
        const std::string& t = f.type;
        static const std::set<std::string> kinds = {"sprite", "sound", "clip", "controller", "material"};
        std::string kind = t;
        // Strips "list<" and the closing ">", six characters in all: "list<sprite>" has 12, so 6
        // are taken from position 5, giving "sprite".
        if (starts_with(t, "list<")) kind = t.substr(5, t.size() - 6);
        // A sorting layer is stored as a plain string, so its type says nothing and the field has
        // to be recognised by name.
        const bool layer = f.name == "sorting_layer" && t == "string";
        if (!kinds.count(kind) && !layer) return;
        // Single values and lists are brought into one list of names, so the tests below handle
        // both alike. Entries that are not strings are dropped.
        engine::Json v = f.get(c);
        std::vector<std::string> names;
        if (v.is_string()) names.push_back(v.get<std::string>());
        if (v.is_array())
            for (auto& e : v)
                if (e.is_string()) names.push_back(e.get<std::string>());
        const std::string where = o.path();
        const std::string who = c.class_info()->name + "." + f.name;
        for (const auto& n : names) {
            // An empty name means the field is not set, which is no fault.
            if (n.empty()) continue;
            if (layer) {
                if (engine::project().sorting_layer_index(n) < 0)
                    problem(where, who + ": unknown sorting layer \"" + n + "\"");
            } else if (kind == "sprite") {
                // The result is dereferenced at once, so find_sprite must return an object even
                // for a missing sprite and mark it with ok; find_material signals the same case
                // with null.
                if (!engine::find_sprite(n)->ok) problem(where, who + ": missing sprite \"" + n + "\"");
            } else if (kind == "sound") {
                if (engine::sound_file(n).empty()) problem(where, who + ": missing sound \"" + n + "\"");
            } else if (kind == "material") {
                if (!engine::find_material(n)) problem(where, who + ": missing material \"" + n + "\"");
            } else {
                // The library reports a failed clip or controller by throwing. Catching it per
                // name lets the remaining names and fields still be checked.
                try {
                    if (kind == "clip")
                        lib_.clip(n, engine::referrer_dir(o));
                    else
                        lib_.controller(n, engine::referrer_dir(o));
                } catch (const std::exception& e) {
                    problem(where, who + ": " + e.what());
                }
            }
        }
    }

    // An event that plays a sound names a child of the nearest "gramec" above
    // the animated object.
    void clip_events(engine::Object& o, const engine::AnimationClip& clip) {
        for (const auto& ev : clip.events) {
            // Only functions whose name begins with "zahraj" are taken as playing a sound, and
            // only when the argument is text.
            if (!starts_with(ev.function, "zahraj") || !ev.arg.is_string()) continue;
            const std::string zvuk = ev.arg.get<std::string>();
            engine::Object* gramec = nullptr;
            // Starts with the object's own children and then climbs, stopping at the first hit.
            // For an animated child of "trex" without its own "gramec", the second step finds
            // "trex/gramec".
            for (engine::Object* a = &o; a && !gramec; a = a->parent()) gramec = a->child("gramec");
            if (!gramec)
                problem(o.path(), "clip " + clip.name + " plays \"" + zvuk + "\" but no \"gramec\" is above it");
            else
                sound_child(*gramec, zvuk, "clip " + clip.name + " plays it");
        }
    }

    void sound_child(engine::Object& gramec, const std::string& zvuk, const std::string& why) {
        engine::Object* s = gramec.child(zvuk);
        if (!s) {
            // The path of the absent child is built by hand, so the report shows where the sound
            // has to be added.
            problem(gramec.path() + "/" + zvuk, "missing sound (" + why + ")");
        } else if (!s->get_component("AudioSource")) {
            problem(s->path(), "the sound has no AudioSource");
        }
    }

    // Shared by the table rows and the finish and star tests, so all of them follow `strict` in
    // the same way.
    bool wanted(const char* needs_class) const {
        return !needs_class || opt_.strict || class_exists(needs_class);
    }

    void need_all(engine::Engine& eng, const std::vector<Need>& needs) {
        for (const auto& n : needs) {
            if (!wanted(n.needs_class)) continue;
            engine::Object* o = eng.find_any(n.path);
            if (!o) {
                problem(n.path, "missing: the level's code looks it up");
                // Without the object its components cannot be tested, so a missing object gives
                // one problem rather than one per component.
                continue;
            }
            for (const char* c : n.components)
                if (!o->get_component(c)) problem(n.path, std::string("has no ") + c);
        }
        // A camera that is absent is already reported by its row in level_needs(), so only the tag
        // is tested here.
        if (engine::Object* cam = eng.find_any("Main Camera"))
            if (cam->tag() != "MainCamera") problem("Main Camera", "is not tagged MainCamera");
    }

    void sounds_all(engine::Engine& eng, const std::vector<Sounds>& sets) {
        for (const auto& s : sets) {
            engine::Object* g = eng.find_any(s.gramec);
            if (!g) {
                problem(s.gramec, "missing: the sound player");
                continue;
            }
            for (const char* n : s.names) sound_child(*g, n, "the code plays it");
        }
    }

    // The finish ends the level; three hidden stars ride in it.
    void finish_and_stars(engine::Engine& eng) {
        int finishes = 0, stars = 0;
        // Decided once before the walk. A requirement that is not wanted is neither counted nor
        // reported, so it cannot show up as zero finishes or zero stars.
        const bool ciel = wanted("ciel_skript"), hviezda = wanted("hviezda_skript");
        eng.walk([&](engine::Object& o) {
            if (ciel && o.get_component("ciel_skript")) ++finishes;
            if (hviezda && o.get_component("hviezda_skript")) ++stars;
            return true;
        });
        // One finish or more is accepted, while the stars must number exactly three. The counts
        // are of objects, whatever their place in the tree.
        if (ciel && finishes == 0) problem("", "no finish (ciel_skript)");
        if (hviezda && stars != 3) problem("", std::to_string(stars) + " hidden stars (hviezda_skript), not 3");
    }

    // Both are references, so the Report and the Options must outlive the Checker.
    Report& r_;
    const Options& opt_;
    engine::AnimLibrary lib_;
    // Number of people goal() found, or -1 while it has recorded none; zero is a real count and
    // cannot serve as the marker.
    int counted_ = -1;
};

// Collects what is logged as an error (and red set-up errors at any level).
class ErrorLog {
public:
    // The sink captures `this`, so the object must stay where it is until the destructor removes
    // the sink. Only one can work at a time, as each constructor replaces the sink. Lines are
    // copied into strings so that they outlast the logging call.
    ErrorLog() {
        engine::log::set_sink([this](engine::log::Level l, std::string_view t) {
            if (l == engine::log::Level::error || t.find("<color=red>") != std::string_view::npos)
                lines_.emplace_back(t);
        });
    }
    ~ErrorLog() { engine::log::set_sink({}); }
    // Moving the vector out leaves it empty, so each call returns only what was logged since the
    // previous one. This is what separates loading errors from running errors.
    std::vector<std::string> take() { return std::move(lines_); }

private:
    std::vector<std::string> lines_;
};

// Removes every occurrence of both tags, so "<color=red>x</color>" becomes "x". The loop ends
// because each pass shortens the text.
std::string plain(std::string s) {
    for (const char* tag : {"<color=red>", "</color>"})
        for (size_t p; (p = s.find(tag)) != std::string::npos;) s.erase(p, std::char_traits<char>::length(tag));
    return s;
}

}  // namespace

Report check_scene_file(const std::string& path, const Options& options) {
    Report r;
    r.file = path;
    Checker ch(r, options);
    try {
        // Parsed once ahead of the load because the name is needed before the engine starts, to
        // prepare "_scene_medzi", and later to choose the level checks.
        r.scene = engine::parse_scene_file(path).name;
    } catch (const std::exception& e) {
        ch.problem("", std::string("does not parse: ") + e.what());
        return r;
    }

    // Statics and input are global and outlive an engine, so they are reset before the load;
    // otherwise a scene could start with values left by the one before it.
    engine::Registry::instance().reset_statics();
    engine::input().reset();
    // The loading scene is always on its way somewhere: here, to the first day,
    // as when a player starts it from the menu.
    if (r.scene == "_scene_medzi") _menu::scena_po_medziscene = "level001";
    // Declared outside the engine's block, so the sink is in place before the engine is built and
    // still there while it is destroyed.
    ErrorLog errors;
    {
        engine::EngineConfig cfg;
        cfg.headless = true;  // and no data dir: nothing is written
        engine::Engine eng(cfg);
        std::string err;
        // A failed load ends the check, since every later step needs the object tree.
        if (!eng.load_scene_now(path, &err)) {
            ch.problem("", "does not load: " + err);
            return r;
        }
        // Taken before the checks and the run, so these lines are labelled as loading errors.
        for (auto& line : errors.take()) ch.problem("", "while loading: " + plain(line));
        // The tree is inspected before any frame runs, so the checks see the objects as placed and
        // not as the game has moved or changed them.
        ch.assets(eng);
        ch.animation_events(eng);
        ch.projectiles(eng);
        // Looser than row_of(): a scene named "level_x" has no row but still gets all level
        // checks, and goal() then asks for at least one person.
        const bool is_level = starts_with(r.scene, "level");
        if (is_level) {
            ch.level(eng, r.scene == "level001");
            ch.goal(eng);
        }
        // Adding 0.5 rounds to the nearest frame: 3 seconds give 180.5, cut to 180. Zero seconds
        // run no frame at all.
        const int frames = int(options.seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) eng.frame(engine::Time::kFixedStep);
        for (auto& line : errors.take()) ch.problem("", "logged while running: " + plain(line));
        // Read while the engine is still alive and before the statics are reset below.
        if (is_level) ch.counted(_game::to_eat);
    }
    // Runs after the block has destroyed the engine, so no living scene object has its statics
    // reset under it.
    engine::Registry::instance().reset_statics();
    return r;
}

std::vector<Report> check_folder(const std::string& folder, const Options& options) {
    std::vector<std::string> files;
    std::error_code ec;
    // Errors go to ec instead of being thrown: a folder that cannot be opened gives an empty list,
    // and a failure midway ends the listing with the files found so far. The extension must be
    // exactly ".json" in lower case.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path().string());
    // Directory order is unspecified, so sorting keeps the reports in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    std::vector<Report> out;
    // The scenes run strictly one after another, because each check uses global state and its own
    // engine.
    for (const auto& f : files) out.push_back(check_scene_file(f, options));
    return out;
}

std::string format(const Report& r) {
    std::ostringstream s;
    s << fs::path(r.file).filename().string();
    // The name is left out when parsing failed, as it is then empty.
    if (!r.scene.empty()) s << " (" << r.scene << ")";
    if (r.ok()) {
        s << ": ok\n";
        return s.str();
    }
    s << ": " << r.problems.size() << (r.problems.size() == 1 ? " problem\n" : " problems\n");
    // A problem of the whole scene has no path and prints "-" in its place, for example "  -: no
    // finish (ciel_skript)".
    for (const auto& p : r.problems) s << "  " << (p.path.empty() ? "-" : p.path) << ": " << p.what << "\n";
    return s.str();
}

}  // namespace scene_check
