#pragma once
// The part of the screen the HUD leaves free, on the level's "Canvas": the
// canvas less a margin, and clear of the HUD parts it reserves (the day and
// eaten labels, the stars, the life bar, the score, the pause button; only
// those showing). Hints in the world (`drz_v_ploche`) and the prompt boxes
// keep inside it, at every shape of screen.
//
// Rectangles are in canvas units, centred on the canvas (y up). The prompt
// boxes in `prompty` are children of a full-canvas rectangle ("textboxy"):
// each is sized to its text every frame (never smaller than laid out in the
// scene) and moved, with its arrow, out of the HUD and inside the edges.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
class Canvas;
}

class bezpecna_plocha : public engine::Component {
public:
    std::vector<engine::ObjRef> vyhradene;  // the HUD parts kept clear (found by name at start)
    std::vector<engine::ObjRef> prompty;    // the prompt boxes (likewise)
    float okraj = 16;                       // margin from the edges and round the HUD parts
    engine::Vec2 vypln{80, 50};             // a prompt box's room round its text (both sides together)

    void start() override;
    void late_update() override;

    // The level's, on "Canvas"; null in a scene without one.
    static bezpecna_plocha* hud();
    engine::Canvas* canvas() const;

    // The canvas less the margin.
    engine::UiRect plocha() const;
    // The showing HUD parts, grown by the margin; with `s_promptami` also the
    // prompt boxes while they say something (hints keep clear of them too).
    std::vector<engine::UiRect> obsadene(bool s_promptami = false) const;
    // How far `r` has to move to lie in the area and clear of the HUD: at most
    // `max_x` sideways (a hint's bubble stays over its arrow); downwards out of
    // the HUD as far as needed, but never up.
    engine::Vec2 posun(const engine::UiRect& r, float max_x = 1e9f, bool s_promptami = false) const;
    // A world point in canvas units, as the main camera shows it now.
    engine::Vec2 na_platno(const engine::Vec3& world) const;
    // World units per canvas unit.
    float mierka() const;

    // A UI rectangle in canvas units (as laid out now, scale included).
    engine::UiRect rect_na_platne(const engine::Object& o) const;

private:
    void uprav_prompt(engine::Object& box, size_t i);
    std::vector<engine::Vec2> zaklad_;      // each prompt box's anchored position from the scene
    std::vector<engine::Vec2> velkost_;     // and its size
};
