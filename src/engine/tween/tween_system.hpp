#pragma once
// The engine side of tweens and delayed calls (tween.hpp is the game's side
// and states what they guarantee). One record per tween or call, stepped in
// creation order in System::after_update. Records are only ever marked dead
// while callbacks may run; they are removed after the step, so a callback can
// make, cancel and finish tweens freely, even cancel_all().
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/tween/tween.hpp"

namespace engine::tween {

class TweenSystem : public System {
public:
    const char* name() const override { return "tween"; }
    void init(Engine& e) override;
    void shutdown(Engine& e) override;
    void after_update(Engine& e) override;
    void scene_unloading(Engine& e, Scene& s) override;
    void scene_loaded(Engine& e, Scene& s) override;

    // The running engine's tween system; null (and an error logged once) when
    // the engine runs without systems.
    static TweenSystem* current();

    // What is animated. Transform properties read and write only the axes in
    // the record's mask; members are written through a pointer that is used only
    // while the component that holds it lives.
    enum class Prop : uint8_t {
        none,            // a delayed call
        value,           // handed to a callback
        position,        // world
        local_position,
        local_euler,     // to = from + the short turn on each axis
        local_euler_by,  // to = from + a turn of any size about z
        local_scale,
        member,          // float / vec / colour at `ptr`
        member_alpha,    // the alpha of the colour at `ptr`
    };
    enum class Kind : uint8_t { tween, call, repeat, next_frame };

    struct Record {
        Id id = 0;
        Kind kind = Kind::tween;
        Prop prop = Prop::none;
        detail::Kind type = detail::Kind::f1;  // of a member or value
        uint8_t mask = 0;                      // axes x = 1, y = 2, z = 4, w = 8

        // Ownership. `owner_comp` is set when it was bound through a component.
        bool has_owner = false;
        ObjRef owner;
        bool owner_is_comp = false;
        ComponentRef owner_comp;
        // What is animated: an object, or a component holding `ptr`.
        ObjRef target;
        bool has_target_comp = false;
        ComponentRef target_comp;
        void* ptr = nullptr;

        int64_t made_scaled = 0, made_unscaled = 0;  // ticks at the call
        int64_t made_frame = 0;
        int64_t delay = 0, duration = 0;             // ticks
        int64_t last_elapsed = -1;                   // since the delay, at the last write
        Ease ease = Ease::linear;
        Loop loop = Loop::none;
        int cycles = 1;  // -1 for ever
        int fired = 0;   // calls made by a repeating timer
        bool unscaled = false;
        bool started = false;
        bool dead = false;
        uint8_t from_mask = 0;  // components given by from()
        Vec4 from{0}, to{0}, given_from{0};

        std::function<void()> call;
        std::function<void(const Vec4&)> on_value;
        std::function<void(float)> on_update;
        std::function<void()> on_complete;
    };

    // A new record owned by `owner`; null when the owner is gone (or, while a
    // scene is being discarded, for an unbound record its objects make).
    Record* make(Kind kind, const Bind& owner);
    // The record's owner becomes its target object (the usual case for tweens of objects).
    Record* make_for(Object& target);
    Record* find(Id id);
    void set_owner(Record& r, const Bind& owner);

    // Marks dead every other live tween writing an axis of what `r` writes.
    void replace_others(const Record& r);
    void cancel(const Object& owner);
    void cancel(Id id);
    void cancel_all();
    bool is_tweening(const Object& owner) const;
    size_t live_count() const;

    Engine* engine() const { return engine_; }

    // Neither its owner nor what it animates is gone.
    bool alive(const Record& r) const;

private:
    void write_member(Record& r, const Vec4& v);
    void step(Record& r, int64_t now_scaled, int64_t now_unscaled, int64_t frame);
    void start(Record& r);
    Vec4 read(const Record& r) const;
    void write(Record& r, const Vec4& v);
    void finish(Record& r);
    void compact();

    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<Record>> records_;
    std::unordered_map<Id, Record*> by_id_;
    Id next_id_ = 0;
    bool stepping_ = false;
    Scene* unloading_ = nullptr;
};

}  // namespace engine::tween
