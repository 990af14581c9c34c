#pragma once
// What every game script shares: copies of the level's templates, hit
// flashes, blood, burn and scratch decals, sorting-layer changes, masks,
// camera-shake requests, the one seeded random draw, the on-screen test, the
// day from the scene name, text fades and the debugging logs. None of it
// knows a rule of the game.
//
// The scene contract: a root "zdroje" whose children are inactive templates,
// a root "bordel" that takes everything spawned while playing, and a main
// camera (tagged "MainCamera") with the camera script. The decal templates
// "krvavnicka01", "opekacka01" and "skrabanec01" come from the resource
// folder (assets/prefabs/resources).
//
// Flashes and decals act on the renderers there are at the moment of the
// call. Nothing is pooled: every call makes a new object.
#include <string>

namespace engine {
class Object;
class Collider2D;
}  // namespace engine

class _moje {
public:
    static bool ukaz_logicko;  // the on-screen debug log is on
    static std::string log_str;  // what the on-screen debug log shows
    static int seedko;         // the seed of the next random_range draw

    // A copy of the template "zdroje/<name>" at (x, y, 0), turned by `uhol`
    // degrees about z on top of the template's own rotation, named
    // "<name>_kopia_zdroje", put under "bordel" and activated (only now do its
    // scripts start). Callers find the copy by its name.
    static void vytvor_objekt(const std::string& nazov_objektu_v_zdrojoch, float poloha_x, float poloha_y,
                              float uhol);

    // The hit flash: every active sprite renderer under `go` brightens for
    // 0.2 s (0.85 towards white for typ_bliku 2, else 0.5). Backgrounds,
    // decals, masks, additive glows and invisible helpers are left alone.
    static void blikni(engine::Object& go, int typ_bliku);
    // The same flash on every skinned sprite mesh under `go`, without exceptions.
    static void blikni_spritemesh(engine::Object& go);

    // Decals on the sprite `rodic`, one sorting order above it. Blood and
    // burns only when the player wants blood (the stored key "bleeding") and
    // on a plain sprite material; scratches always, masked to the sprite.
    static void krvavnicka(engine::Object& rodic);
    static void opekacka(engine::Object& rodic);
    static void skrabanec(engine::Object& rodic, float poloha_x, float poloha_y);

    // Every renderer under `go`, inactive ones too, moves to the sorting
    // layer `nazov_hladiny`, except those on "canvas".
    static void zmen_hladinu(engine::Object& go, const std::string& nazov_hladiny);
    // What the rex holds shows only inside its mouth's mask.
    static void aplikuj_masku_zradlo(engine::Object& masked_object, engine::Object& maska);
    // Off and, 0.1 s later, on again: its contacts are found afresh.
    static void refresni_collider(engine::Collider2D& col);

    // Asks the camera to shake: strength `intenzita` (0 means 0.5) for
    // 0.15 x strength seconds by 0.1 x strength units, unless a stronger
    // shake is running.
    static void zatras(int intenzita);
    static void zastav_trasenie();

    // A whole number from od_vratane to do_vratane, both included. The
    // game's generator is seeded with `seedko` first and `seedko` grows by
    // 123, so every run repeats the same draws (and the draws that follow).
    static int random_range(int od_vratane, int do_vratane);

    // The target strictly inside the main camera's view widened by `offset`
    // on every side (narrowed when negative).
    static bool on_screen(const engine::Object& target, float offset);

    // The day of the scene: "level007" gives 7; any name that is not "level"
    // followed by three digits gives 0.
    static int levelka_podla_sceny();

    // Fades the text on `go` (a UI text, else a world text) to white with
    // alpha `to_alpha` over `time` seconds (0: at once).
    static void tween_alpha_tmpro(engine::Object& go, float to_alpha, float time);

    // The last `number_of_characters` characters (the whole string when it
    // is shorter; none for 0 or less).
    static std::string last_characters(const std::string& str, int number_of_characters);

    // The on-screen log, when `ukaz_logicko` is on.
    static void log(const std::string& txt, bool vymaz_stare);
    static void print_red(const std::string& text);
    static void print_cyan(const std::string& text);
    static void print_yellow(const std::string& text);
    static void print_orange(const std::string& text);
};
