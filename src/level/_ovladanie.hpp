#pragma once
// The two touch sticks on the HUD ("Canvas/ovladanie"): stick 1 (left) moves
// the rex, stick 2 (right) aims its head and holds its mouth or weapon. It
// tracks the fingers, moves the rings and knobs, and offers the two stick
// vectors and the button flags the rex reads.
//
// Each frame, in update: every current touch is handled, then the switch-off
// check (gone for good once the level is complete, faded out but still
// working once it has failed). The touch areas are the colliders "btn01" and
// "btn02" on the physics layer "ovladanie"; a finger that lands outside both
// is ignored, and a finger holds only the stick it landed on. A touch the
// system cancels releases its stick, as lifting the finger would.
//
// Units: `polomer` is the stick radius in world units at the camera's rest
// zoom. The HUD canvas grows with the zoom, so the sticks measure in canvas
// units (the radius is `polomer` world units of the rest view), and a thumb
// travels the same distance on the glass for full input at any zoom.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/physics.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class RectTransform;
struct Touch;
}  // namespace engine

class _ovladanie : public engine::Component {
public:
    float polomer = 1.5f;          // stick radius: the knob's travel and the divisor of the vectors
    bool btn01_down = false;       // stick 1 is held by a finger
    bool btn02_down = false;       // stick 2 is held by a finger
    bool btn01_pressed = false;    // a finger landed on stick 1 (never cleared)
    bool btn02_pressed = false;
    bool btn01_released = false;   // stick 1's finger lifted
    bool btn02_released = false;   // stick 2's finger lifted; the rex clears it once it acted on it
    engine::Handle<engine::RectTransform> kruh01;  // ring "btn01/kruh01"
    engine::Handle<engine::RectTransform> kruh02;  // ring "btn02/kruh02"
    engine::Handle<engine::RectTransform> stred01; // knob "btn01/kruh01/stred01"
    engine::Handle<engine::RectTransform> stred02; // knob "btn02/kruh02/stred02"
    engine::Handle<engine::RectTransform> stred02_nevid;  // "btn02/kruh02/stred02_nevid": follows the finger unclamped
    engine::RaycastHit2D hit;      // the last touch's hit
    engine::ObjRef myCanvas;       // "Canvas"
    engine::Vec2 kruh01_orig{0, 0};  // the rings' rest positions (anchored, canvas units)
    engine::Vec2 kruh02_orig{0, 0};
    bool fading_failed_zapnuty = false;  // the fade-out after a failure has begun
    float alpha_orig = 1;          // ring 1's alpha at start
    float spomal = 1.3f;           // time factor of the return glides
    int idcko01 = -999;            // finger holding stick 1; -999 = none
    int idcko02 = -999;

    // Without the touch setting the controls remove themselves at once, so
    // the level plays with keyboard and mouse.
    void awake() override;
    void start() override;
    void update() override;

    // Stick 1: (knob - ring) / radius while held, at most 1 long; (0, 0) when free.
    engine::Vec2 joystick01_vec();
    // Stick 2: (invisible knob - ring) / radius, unclamped; a downward pull
    // counts 1.5 times. After release it glides back to (0, 0).
    engine::Vec2 joystick02_vec();
    // Releases both sticks and glides rings and knobs home (after the pause menu).
    void resetuj_joystick();
    // Fades ring 1 (ring 2) out over 1 s after `cas1` s.
    void zapni_fade1(float cas1);
    void zapni_fade2(float cas1);

    // Whether the player wants the touch sticks: the setting "touch_controls"
    // when stored, else whether the device has a touch screen (or the mouse
    // plays a finger).
    static bool dotykove_ovladanie_zapnute();
    static void nastav_dotykove_ovladanie(bool zapnute);

    // The sticks' size (0 small, 1 medium, 2 large) and look (0 solid, 1
    // see-through, 2 faint) in the settings, and what they mean.
    static constexpr const char* kVelkostKluc = "touch_stick_size";
    static constexpr const char* kVzhladKluc = "touch_stick_look";
    static constexpr float kVelkosti[3] = {0.8f, 1.0f, 1.25f};
    static constexpr float kPriehladnosti[3] = {1.0f, 0.6f, 0.35f};

private:
    void spracuj_dotyk(const engine::Touch& t);
    // A finger lands on a stick: its ring comes to the finger, its knobs to the centre.
    void zober(engine::RectTransform& kruh, engine::RectTransform& stred, engine::RectTransform* nevid,
               const engine::Vec3& svet);
    // A knob at the finger (world point `svet`), kept inside the ring when `obmedz`.
    void poloz_stred(engine::RectTransform& stred, engine::RectTransform& kruh, const engine::Vec3& svet,
                     bool obmedz);
    void rozsviet(engine::RectTransform& kruh, bool zapni);
    void domov(engine::RectTransform& kruh, engine::Vec2 orig, engine::RectTransform& stred);
    void zhasni(engine::Object& kruh, float cas1);
    void pusti01();
    void pusti02();
    void cekuj_vypnutie();
    // Canvas units per world unit of the resting view.
    float jednotky_platna() const;
    // A knob's place relative to its ring's centre, canvas units.
    engine::Vec2 stred_kruhu(engine::RectTransform& stred) const;

    float jednotky_ = 90;          // canvas units per world unit at rest, taken at start
    float alfa_deti_ = 1;          // the knobs' alpha: the player's see-through choice
};
