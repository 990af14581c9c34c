/*
 * Loads one scene and hands tests the pieces of a shot: a barrel, a target, a fired bullet and
 * ways to see or hear the result. A test builds its target, picks a bullet with next_bullet_where
 * if the ordinal matters, calls fire and then steps the engine. Bullets sit in the spawner's
 * strely_list, where the next one is at the front and the one just fired at the back, so both
 * helpers depend on that order. Player input goes through play, which schedules a script from the
 * current frame.
 */
#pragma once
// The projectile sandbox (tests/scenes/projectiles_sandbox.json) loaded
// headless, with helpers that make barrels and stand-in targets and fire
// through the real spawner "strely".
#include <algorithm>
#include <functional>
#include <string>

#include "common/engine_fixture.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/store/store_system.hpp"
#include "projectiles/detektor_raketa.hpp"
#include "projectiles/raketa_skript.hpp"
#include "projectiles/strela_skript.hpp"
#include "projectiles/vytvor_strely_skript.hpp"
#include "rex/dino_controller.hpp"

class ProjTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        std::string err;
        ASSERT_TRUE(eng->load_scene_now(testutil::fixture("projectiles_sandbox.json"), &err)) << err;
        strely = find("strely");
        ASSERT_NE(strely, nullptr);
        spawner = strely->get_component<vytvor_strely_skript>();
        ASSERT_NE(spawner, nullptr);
        rex = find("trex");
        dc = rex->get_component<dino_controller>();
        step(2);
    }
    // A barrel at `p` pointing along +x (or mirrored: -x), on a holder with a
    // sprite (projectiles take its sorting).
    engine::Object* barrel(engine::Vec3 p, bool mirrored = false, bool by_scale = false) {
        engine::Object* holder = eng->create_object("drzak");
        auto* s = holder->add_component<engine::SpriteRenderer>();
        s->sorting_layer = "panko_vpredu";
        s->order = 40;
        holder->set_position(p);
        // Two ways to face -x: a negative scale or a half turn about y. by_scale has no effect
        // unless mirrored is set.
        if (mirrored && by_scale) holder->set_local_scale({-1, 1, 1});
        else if (mirrored) holder->set_local_euler({0, 180, 0});
        engine::Object* h = eng->create_object("hlaven", holder);
        h->set_local_position({0, 0, 0});
        return h;
    }
    strela_skript* fire(engine::Object& hlaven, int typ, bool moja, engine::Vec2 pridavok = {0, 0}, float koef = 1) {
        spawner->vypusti_strelu(hlaven, typ, moja, pridavok.x, pridavok.y, koef);
        // The shot moves its bullet to the back of the list, so it has to be picked up before
        // another shot is fired.
        return spawner->strely_list.back()->get_component<strela_skript>();
    }
    // Turns the ring until the next bullet's ordinal fits.
    void next_bullet_where(const std::function<bool(int)>& ok) {
        // One full turn at most. With ordinals 1, 2, 3, 4 and a test for divisible by 3, two turns
        // give 3, 4, 1, 2; if nothing fits, the list ends in its old order.
        for (size_t i = 0; i < spawner->strely_list.size(); ++i) {
            auto* s = spawner->strely_list.front()->get_component<strela_skript>();
            if (ok(s->poradove_cislo_strely)) return;
            std::rotate(spawner->strely_list.begin(), spawner->strely_list.begin() + 1, spawner->strely_list.end());
        }
    }
    // A stand-in: an object named `name` with a box (solid unless `trigger`),
    // on a gravity-free body unless `staticky`.
    engine::Object* stand_in(const std::string& name, engine::Vec3 p, engine::Vec2 size = {0.6f, 0.6f},
                             bool staticky = false, engine::Object* parent = nullptr, bool trigger = false) {
        engine::Object* o = eng->create_object(name, parent);
        o->set_position(p);
        o->set_layer("objekt");
        if (!staticky) {
            auto* b = o->add_component<engine::Rigidbody2D>();
            b->gravity_scale = 0;
        }
        auto* c = o->add_component<engine::BoxCollider2D>();
        c->size = size;
        c->is_trigger = trigger;
        return o;
    }
    bool playing(strela_skript* s, const char* zvuk) {
        // A missing child or source counts as silence, so a wrong sound name reads as false and
        // does not crash.
        engine::Object* g = s->go().child("gramec");
        engine::Object* o = g ? g->child(zvuk) : nullptr;
        auto* a = o ? o->get_component<engine::AudioSource>() : nullptr;
        return a && a->is_playing();
    }
    // Any one of the three metal sounds will do.
    bool metal(strela_skript* s) { return playing(s, "metal01") || playing(s, "metal02") || playing(s, "metal03"); }
    void play(const std::string& lines) {
        auto sc = engine::InputScript::parse("rexdays-input 1\nscreen 1280 720\n" + lines + "\n", "test script");
        auto shifted = std::make_shared<engine::InputScript>();
        long long now = eng->time().frame_count();
        // Script frames count from 0 but the engine is already running, so they are moved on: an
        // event at 8, played at frame 100, happens at 108.
        for (auto& [f, evs] : sc.events) shifted->events[f + now] = evs;
        shifted->length = sc.length + now;
        engine::input().reset();
        eng->system<engine::InputSystem>()->set_script(shifted);
    }

    // These belong to the loaded scene. A test that loads another one has to look them up again.
    engine::Object* strely = nullptr;
    vytvor_strely_skript* spawner = nullptr;
    engine::Object* rex = nullptr;
    dino_controller* dc = nullptr;
};
