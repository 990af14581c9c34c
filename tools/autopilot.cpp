// autopilot: plays a day headless through the input layer only (keys and the
// mouse, as a player would) and records what it pressed as an input script.
//   autopilot SCENE OUT_SCRIPT [--frames N] [--verbose]
// SCENE "_menu" plays the whole loop: day 1 chosen in the level select, won,
// and continued back to the menu.
// It walks to the nearest person still to be eaten, jumps up to people above,
// drops through platforms to people below, aims the head at them and snaps
// the jaw shut when one is between the jaws; on the first day it first bites
// the rope cutter until the tube breaks. Once everyone is eaten it walks to
// the finish and waits for the level-complete screen. The script it writes
// replays the same run frame for frame (`rexdays --headless --scene SCENE
// --input OUT_SCRIPT`). Exit code 0 when the level was completed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <set>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "level/_game.hpp"
#include "rex/dino_controller.hpp"

namespace {

using engine::InputEvent;
using engine::Vec2;
using engine::Vec3;

class Autopilot {
public:
    explicit Autopilot(engine::Engine& e, bool verbose) : eng_(e), in_(*e.system<engine::InputSystem>()),
                                                          verbose_(verbose) {}

    // One frame's decisions, queued for that frame.
    void decide() {
        send_due();
        const std::string& scena = eng_.scene().name();
        if (scena != scena_) {
            scena_ = scena;
            scena_od_ = eng_.time().frame_count();
        }
        const long long v_scene = eng_.time().frame_count() - scena_od_;
        if (scena == "_menu") {
            // The title lands, then play, then day 1.
            if (v_scene == 200) click("play_btn");
            if (v_scene == 290) click("lev_btns/lev001");
            return;
        }
        if (scena.rfind("level", 0) != 0) return;  // the loading scene
        if (_game::well_done_vybehlo) {
            // The score has counted up: continue, back to the menu.
            if (dokoncene_ < 0) dokoncene_ = eng_.time().frame_count();
            if (z_menu_ && !continued_ && eng_.time().frame_count() - dokoncene_ > 240 &&
                shown_full("Canvas/well_done/buttons/continue_btn")) {
                continued_ = true;
                click("Canvas/well_done/buttons/continue_btn");
            }
        }
        engine::Object* rex = eng_.find("trex");
        auto* dc = rex ? rex->get_component<dino_controller>() : nullptr;
        if (!dc) return;
        const Vec3 p = rex->position();
        ++frame_;
        if (verbose_ && frame_ % 60 == 0) {
            engine::Object* t = nearest_person(p);
            std::printf("%5lld rex (%.1f, %.1f) %s bites %d eaten %d/%d target %s mouth %s %s\n", frame_, p.x, p.y,
                        dc->dino_sputany_faza.c_str(), dc->pocet_kusnuti_skumavka, _game::pocet_eaten, _game::to_eat,
                        t ? t->path().c_str() : "-", dc->anim_huba ? dc->anim_huba->current_state(0).c_str() : "?",
                        mouth_has_something(dc) ? "HAS" : "");
        }

        if (_game::well_done_vybehlo || _game::failed_vybehlo) {
            keys({});
            return;
        }
        // Tied up: bite the cutter until the tube breaks.
        if (dc->dino_sputany_faza == "sputany") {
            keys({});
            if (engine::Object* k = eng_.find("kusavka_lano")) aim(k->position() + Vec3(0, 3.5f, 0));
            chew(dc, true);
            return;
        }

        engine::Object* target = nearest_person(p);
        Vec3 goal;
        bool person = target != nullptr;
        if (person) {
            goal = body_of(*target);
        } else if (engine::Object* c = eng_.find("ciel")) {
            goal = c->position() + Vec3(0, 2, 0);
        } else {
            keys({});
            return;
        }

        const float dx = goal.x - p.x, dy = goal.y - p.y;
        std::set<std::string> held;
        // Stop a few units short of a person so the jaws, ahead of the body, reach it.
        const float reach = person ? 3.2f : 0.f;
        if (dx > reach + 0.5f) held.insert("d");
        if (dx < -reach - 0.5f) held.insert("a");
        if (person && std::fabs(dx) < reach - 1.2f) held.insert(dx > 0 ? "a" : "d");  // back off a little
        // Up to a platform, or down through one.
        if (dy > 2.2f && std::fabs(dx) < 6 && frame_ % 40 < 6) held.insert("w");
        if (dy < -2.2f && std::fabs(dx) < 5) held.insert("s");
        // Stuck against something for a second: jump.
        if (std::fabs(p.x - last_x_) < 0.02f && (held.count("a") || held.count("d"))) {
            if (++stuck_ > 50 && stuck_ % 50 < 6) held.insert("w");
        } else {
            stuck_ = 0;
        }
        last_x_ = p.x;
        keys(held);
        // The head looks just past the person, so the rex faces the way it goes.
        aim(person ? goal + Vec3(0, 0.3f, 0) : goal + Vec3(dx > 0 ? 4.f : -4.f, 0, 0));
        // A thing out of reach is given up after a while.
        if (target && target->id() != chased_) {
            chased_ = target->id();
            chased_since_ = frame_;
        }
        if (target && is_thing(*target) && frame_ - chased_since_ > 900) taken_.insert(target->id());
        const bool near = person && std::fabs(dx) < reach + 2.5f && std::fabs(dy) < 3.5f;
        // A thing is taken once: after the jaw has closed near it, it is spat out and left.
        if (near && is_thing(*target) && mouth_down_) near_thing_ = target->id();
        if (near_thing_ && !mouth_down_ && frame_ - mouth_changed_ > 30) {
            taken_.insert(near_thing_);
            near_thing_ = 0;
        }
        chew(dc, near);
    }

private:
    // The people still to be eaten (below the top border, alive or lying),
    // and the small things that may carry a star, each taken once.
    engine::Object* nearest_person(const Vec3& p) {
        engine::Object* best = nullptr;
        float bd = std::numeric_limits<float>::max();
        engine::Object* objekty = eng_.find("objekty");
        if (!objekty) return nullptr;
        auto consider = [&](engine::Object* o) {
            if (!o->active_in_hierarchy() || o->destroyed() || taken_.count(o->id())) return;
            Vec3 b = body_of(*o);
            float d = std::fabs(b.x - p.x) + 0.5f * std::fabs(b.y - p.y);
            if (d < bd) {
                bd = d;
                best = o;
            }
        };
        if (engine::Object* pank = objekty->child("pankovia"))
            for (size_t i = 0; i < pank->child_count(); ++i) consider(pank->child(i));
        for (size_t i = 0; i < objekty->child_count(); ++i) {
            engine::Object* o = objekty->child(i);
            const std::string& n = o->name();
            if (n.find("kusatko") != std::string::npos || n.find("ammobox_") != std::string::npos) consider(o);
        }
        return best;
    }
    static bool is_thing(const engine::Object& o) { return o.name().rfind("panko", 0) != 0; }
    // Where a person's body is: the torso of its ragdoll while it lies.
    static Vec3 body_of(engine::Object& o) {
        if (engine::Object* r = o.child("ragdoll"); r && r->active_self())
            if (engine::Object* t = r->child("torso_ragdoll")) return t->position();
        return o.position() + Vec3(0, 0.4f, 0);
    }

    void keys(const std::set<std::string>& want) {
        for (const auto& k : held_)
            if (!want.count(k)) key(InputEvent::Type::key_up, k);
        for (const auto& k : want)
            if (!held_.count(k)) key(InputEvent::Type::key_down, k);
        held_ = want;
    }
    void aim(const Vec3& world) {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return;
        Vec3 s = cam->world_to_screen_point(world);
        const float w = float(eng_.config().screen_width), h = float(eng_.config().screen_height);
        const float x = std::clamp(s.x / w, 0.01f, 0.99f), y = std::clamp(1 - s.y / h, 0.01f, 0.99f);
        // Small moves are left out, so the script stays short.
        if (std::fabs(x - mx_) < 0.004f && std::fabs(y - my_) < 0.004f) return;
        mx_ = x;
        my_ = y;
        InputEvent ev;
        ev.type = InputEvent::Type::mouse_move;
        ev.x = mx_;
        ev.y = my_;
        push(ev);
    }
    // Open the jaw, and close it when something is between the jaws (or
    // after a while, to try again).
    void chew(dino_controller* dc, bool want) {
        // A person held in the jaws is swallowed, a thing spat out, at the next click.
        const std::string st = dc->anim_huba ? dc->anim_huba->current_state(0) : "";
        if (st == "huba_panko" || st.rfind("huba_predmet", 0) == 0) {
            if (!mouth_down_ && frame_ - mouth_changed_ > 10) button(true);
            else if (mouth_down_ && frame_ - mouth_changed_ > 6) button(false);
            return;
        }
        const bool something = mouth_has_something(dc);
        if (!mouth_down_) {
            if (want && frame_ - mouth_changed_ > 20) button(true);
        } else if (frame_ - mouth_changed_ > 14 && (something || frame_ - mouth_changed_ > 45)) {
            button(false);
        }
    }
    bool mouth_has_something(dino_controller* dc) {
        engine::Component* h = dc->do_huba.get();
        if (!h || !h->class_info()) return false;
        for (const char* f : {"panko_na_zozratie", "predmet_na_kusnutie", "predmet_na_zozratie"})
            if (const engine::FieldInfo* fi = h->class_info()->field(f))
                if (!fi->get(*h).is_null()) return true;
        return false;
    }
    void button(bool down) {
        InputEvent ev;
        ev.type = down ? InputEvent::Type::mouse_down : InputEvent::Type::mouse_up;
        ev.key = "left";
        ev.x = mx_;
        ev.y = my_;
        push(ev);
        mouth_down_ = down;
        mouth_changed_ = frame_;
    }
    void push(const InputEvent& ev) { in_.push_live(ev); }
    // A click on a UI control: the pointer comes over it, the button goes down and up.
    void click(const std::string& path) {
        engine::Object* o = eng_.find_path_suffix(path, false);
        auto* rt = o ? o->get_component<engine::RectTransform>() : nullptr;
        if (!rt) {
            std::fprintf(stderr, "autopilot: no control %s\n", path.c_str());
            return;
        }
        Vec3 c[4];
        rt->world_corners(c);
        Vec3 m = (c[0] + c[2]) * 0.5f;
        auto* canvas = o->get_component_in_parent<engine::Canvas>();
        if (canvas && canvas->camera_space())
            if (engine::Camera* cam = engine::Camera::main()) m = cam->world_to_screen_point(m);
        const float w = float(eng_.config().screen_width), h = float(eng_.config().screen_height);
        mx_ = m.x / w;
        my_ = 1 - m.y / h;
        InputEvent ev;
        ev.type = InputEvent::Type::mouse_move;
        ev.x = mx_;
        ev.y = my_;
        push(ev);
        ev.type = InputEvent::Type::mouse_down;
        ev.key = "left";
        later_.push_back({eng_.time().frame_count() + 2, ev});
        ev.type = InputEvent::Type::mouse_up;
        later_.push_back({eng_.time().frame_count() + 4, ev});
    }
    // The control is on screen at its full size (its grow-in has ended).
    bool shown_full(const std::string& path) {
        engine::Object* o = eng_.find_path_suffix(path, false);
        if (!o || !o->active_in_hierarchy()) return false;
        engine::Object* row = o->parent();
        // The panel's buttons grow in together, to a scale of 1.6.
        return row && row->local_scale().x > 1.55f && !engine::tween::is_tweening(*row);
    }
    // Events queued for a later frame, sent when it comes.
    void send_due() {
        for (auto it = later_.begin(); it != later_.end();)
            if (it->first <= eng_.time().frame_count()) {
                push(it->second);
                it = later_.erase(it);
            } else {
                ++it;
            }
    }

public:
    bool z_menu_ = false;     // started from the menu: continue back to it at the end
    bool continued_ = false;
    long long dokoncene_ = -1;

private:
    std::vector<std::pair<long long, InputEvent>> later_;
    std::string scena_;
    long long scena_od_ = 0;
    void key(InputEvent::Type t, const std::string& k) {
        InputEvent ev;
        ev.type = t;
        ev.key = k;
        push(ev);
    }

    engine::Engine& eng_;
    engine::InputSystem& in_;
    std::set<std::string> held_;
    float mx_ = 0.5f, my_ = 0.5f;
    bool mouth_down_ = false;
    bool verbose_ = false;
    std::set<unsigned long long> taken_;
    unsigned long long near_thing_ = 0;
    unsigned long long chased_ = 0;
    long long chased_since_ = 0;
    long long frame_ = 0, mouth_changed_ = -100;
    float last_x_ = 0;
    int stuck_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: autopilot SCENE OUT_SCRIPT [--frames N]\n");
        return 2;
    }
    long long frames = 60 * 240;
    bool verbose = false;
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--frames" && i + 1 < argc) frames = std::atoll(argv[++i]);
        if (std::string(argv[i]) == "--verbose") verbose = true;
    }
    engine::log::set_stderr_level(engine::log::Level::warning);
    engine::Registry::instance().reset_statics();
    engine::EngineConfig cfg;
    cfg.headless = true;
    // A fresh data dir, as for a player's first run (saved progress starts empty).
    char tmpl[] = "/tmp/autopilot-XXXXXX";
    if (const char* d = mkdtemp(tmpl)) cfg.data_dir = d;
    engine::Engine eng(cfg);
    std::string err;
    if (!eng.load_scene_now(argv[1], &err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 2;
    }
    auto* in = eng.system<engine::InputSystem>();
    if (!in->record(argv[2], cfg.screen_width, cfg.screen_height)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 2;
    }
    Autopilot pilot(eng, verbose);
    // From the menu: day 1 is chosen, won, and continued back to the menu.
    pilot.z_menu_ = eng.scene().name() == "_menu";
    long long done_at = -1, back_at = -1;
    for (long long f = 0; f < frames; ++f) {
        pilot.decide();
        eng.frame(engine::Time::kFixedStep);
        if (_game::well_done_vybehlo && done_at < 0) done_at = f;
        if (_game::failed_vybehlo && eng.scene().name().rfind("level", 0) == 0) break;
        if (!pilot.z_menu_) {
            // A few seconds of the complete screen, then stop.
            if (done_at >= 0 && f - done_at > 360) break;
        } else if (done_at >= 0 && eng.scene().name() == "_menu") {
            if (back_at < 0) back_at = f;
            if (f - back_at > 120) break;
        }
    }
    in->finish_recording(eng.time().frame_count());
    std::printf("%s: eaten %d of %d, %s after %lld frames\n", argv[1], _game::pocet_eaten, _game::to_eat,
                _game::well_done_vybehlo ? "completed" : _game::failed_vybehlo ? "FAILED" : "not completed",
                (long long)eng.time().frame_count());
    if (pilot.z_menu_) std::printf("back in the menu: %s\n", back_at >= 0 ? "yes" : "no");
    std::error_code ec;
    if (!cfg.data_dir.empty()) std::filesystem::remove_all(cfg.data_dir, ec);
    return _game::well_done_vybehlo && (!pilot.z_menu_ || back_at >= 0) ? 0 : 1;
}
