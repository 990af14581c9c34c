#pragma once
// One-way platforms near the rex. On the rex's body it lists the platforms it
// stands on; on "detektor_platforma", a trigger over the body above the feet,
// it lists the platforms the body is passing through, and when one is left it
// lets the body collide with it again (after a drop through it).
#include <vector>

#include "engine/core/component.hpp"
#include "engine/physics/physics.hpp"

class dotyk_platforma : public engine::Component {
public:
    bool dotyk = false;
    std::vector<engine::Handle<engine::Collider2D>> kolajdery;  // platform colliders
    engine::Handle<engine::Collider2D> coll;  // own collider; for "detektor_platforma" the rex's body collider

    void awake() override;

    void on_collision_enter(const engine::Collision2D& c) override;
    void on_collision_exit(const engine::Collision2D& c) override;
    void on_trigger_enter(engine::Collider2D& other) override;
    void on_trigger_exit(engine::Collider2D& other) override;

    void vyhodnot_dotyk();
    bool obsahuje(const engine::Collider2D* c) const;
    // The last platform still listed (null: none).
    engine::Collider2D* posledna() const;

    // An edge line tagged "poda" under a one-way effector.
    static bool je_platforma(const engine::Collider2D& c);

private:
    bool je_detektor() const;
    void pridaj(engine::Collider2D& c);
    void odober(const engine::Collider2D* c);
};
