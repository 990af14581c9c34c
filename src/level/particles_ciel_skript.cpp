/*
 * Detaches the effect from its parent at start, then copies that parent's position every frame.
 * Without "bordel" the effect stays a child.
 */
#include "level/particles_ciel_skript.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/particle_system.hpp"

void particles_ciel_skript::start() {
    // Must be remembered before the move below, after which the parent would be "bordel".
    ciel = go().parent();
    if (engine::Object* bordel = engine::find_any("bordel")) go().set_parent(bordel, true);
}

void particles_ciel_skript::update() {
    if (ciel) go().set_position(ciel->position());
}

void particles_ciel_skript::play_particles() {
    for (auto* p : go().get_components_in_children<engine::ParticleSystem>(true)) p->play();
}

ENGINE_COMPONENT(particles_ciel_skript, ciel)
ENGINE_METHODS(particles_ciel_skript, play_particles)
