#pragma once
// A contact counter: which colliders of the chosen tags (or on the chosen
// physics layers) touch this object now. The rex has one on its body (solid
// contacts with the ground) and one on the ground detector under its feet (a
// trigger); both count the bodies of fallen people as ground, so a rex that
// steps onto a ragdoll stands on it.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/physics/physics.hpp"

class dotyk_skript : public engine::Component {
public:
    bool dotyk = false;                                   // something counted touches
    std::vector<std::string> tagy;                        // the tags that count
    std::vector<std::string> vrstvy;                      // physics layers whose colliders count too
    std::vector<engine::Handle<engine::Collider2D>> kolajdery;  // in order of arrival; the last is the current ground
    engine::Handle<engine::Collider2D> coll;              // own collider

    void awake() override;

    void on_trigger_enter(engine::Collider2D& other) override;
    void on_trigger_exit(engine::Collider2D& other) override;
    void on_collision_enter(const engine::Collision2D& c) override;
    void on_collision_exit(const engine::Collision2D& c) override;

    void vyhodnot_dotyk();
    // The last counted collider that still exists (null: none).
    engine::Collider2D* posledny() const;

private:
    bool solid() const;
    bool pocita_sa(const engine::Collider2D& c) const;
    void odober(const engine::Collider2D* c);
};
