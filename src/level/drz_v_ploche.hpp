#pragma once
// On a hint in the world (a helper's root, day 1's "bite"): its bubble
// "textik/bublina" is sized to the text of "textik" every frame, and the text
// with its bubble is kept inside the HUD's safe area (`bezpecna_plocha`):
// sideways at most so far that the bubble stays over the arrow, and down out
// of the HUD, the arrow ("sipka" or "sipka_lifebar") coming down with it.
// What the scene or an animation put there stays the hint's own place.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class drz_v_ploche : public engine::Component {
public:
    engine::Vec2 vypln{0.8f, 0.5f};       // the bubble's room round the text, world units (both sides together)
    engine::Vec2 min_bublina{1.6f, 1.0f};  // the smallest bubble

    void late_update() override;

    engine::Object* textik() const;
    engine::Object* bublina() const;
    engine::Object* sipka() const;
    // The text's laid-out box in the world (without the glyphs' culling pad).
    static bool text_vo_svete(const engine::Object& textik, engine::Vec2& lo, engine::Vec2& hi);

private:
    struct Drzane {
        engine::Vec3 zaklad{0, 0, 0};    // its own place
        engine::Vec3 zapisane{0, 0, 0};  // where this put it last
        bool ma = false;
        void na_zaklad(engine::Object& o);
        void daj(engine::Object& o, engine::Vec3 posun);
    };
    void nafukni_bublinu();
    Drzane text_, sipka_;
};
