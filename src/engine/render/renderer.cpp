/*
 * Resolves the text settings on renderers and sorting groups (layer, material, mask mode) into the
 * values drawing needs. Layer and material lookups are kept in mutable caches beside the name they
 * were made for, so assigning a new name to the public field is enough to trigger a fresh lookup
 * on the next call. Unknown layer and mask names are logged and fall back to a default, so drawing
 * goes on.
 */
#include "engine/render/renderer.hpp"

#include <mutex>
#include <set>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/project.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_system.hpp"

namespace engine {

namespace {
int layer_index(const std::string& name, const Component& who) {
    int i = project().sorting_layer_index(name);
    if (i >= 0) return i;
    static std::mutex m;
    static std::set<std::string> told;
    {
        // The set is shared by all callers, so the lock covers both the insert and the log call.
        // Only the first insert of a name succeeds, so ten objects with the same bad layer give
        // one message, naming the first object.
        std::lock_guard lock(m);
        if (told.insert(name).second)
            log::error("'" + who.go().path() + "': unknown sorting layer '" + name + "' (drawn on \"Default\")");
    }
    int d = project().sorting_layer_index("Default");
    // Without a "Default" layer the result is 0, so callers never get a negative index.
    return d >= 0 ? d : 0;
}
}  // namespace

const Material& Renderer::material_asset() const {
    if (!material.cache || material_asked_ != material.name) {
        material.cache = std::const_pointer_cast<Material>(find_material(material.name));
        material_asked_ = material.name;
    }
    return *static_cast<const Material*>(material.cache.get());
}

const std::string& Renderer::material_name() const { return material_asset().name; }

int Renderer::sorting_layer_index() const {
    // -2 marks a cache never filled; layer_index() returns 0 or more, so it can't clash with a
    // real result.
    if (layer_index_cache_ == -2 || layer_name_cache_ != sorting_layer) {
        layer_name_cache_ = sorting_layer;
        layer_index_cache_ = layer_index(sorting_layer, *this);
    }
    return layer_index_cache_;
}

int Renderer::mask_test() const {
    if (mask_interaction == "none" || mask_interaction.empty()) return 0;
    if (mask_interaction == "visible_inside") return 1;
    if (mask_interaction == "visible_outside") return -1;
    static std::set<std::string> told;
    // The key joins path and value: two objects with the same typo log one line each, and one
    // object logs again only for a different bad value.
    if (told.insert(go().path() + "|" + mask_interaction).second)
        log::error("'" + go().path() + "': mask_interaction '" + mask_interaction +
                   "' is none of none, visible_inside, visible_outside");
    return 0;
}

int SortingGroup::sorting_layer_index() const {
    if (layer_index_cache_ == -2 || layer_name_cache_ != sorting_layer) {
        layer_name_cache_ = sorting_layer;
        layer_index_cache_ = layer_index(sorting_layer, *this);
    }
    return layer_index_cache_;
}

void Renderer::track_as_effect() {
    // Without a current engine or a render system nothing is registered, and advance() is not
    // called through this route.
    if (Engine* e = Engine::current())
        if (auto* rs = e->system<RenderSystem>()) rs->track_effect(this);
}

void set_alpha(Object& o, float alpha, bool children) {
    if (!children) {
        for (auto* r : o.get_components<Renderer>()) r->color.a = alpha;
        return;
    }
    // The true argument takes in inactive objects; only alpha is overwritten, red, green and blue
    // stay.
    for (auto* r : o.get_components_in_children<Renderer>(true)) r->color.a = alpha;
}

ENGINE_COMPONENT(Renderer, sorting_layer, order, material, color, mask_interaction, render_queue)
ENGINE_COMPONENT(SortingGroup, sorting_layer, order)
ENGINE_COMPONENT(SpriteMask, sprite, alpha_cutoff)
ENGINE_COMPONENT(ColorOverlay, color)

}  // namespace engine
