// The settings: the volume toggles through the mixer, blood, the switches
// beyond them kept across two runs, and what menu buttons do under the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/audio/audio_source.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/input/input.hpp"
#include "engine/store/store_system.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/cursor.hpp"
#include "engine/ui/graphic.hpp"
#include "level/_ovladanie.hpp"
#include "engine/ui/slider.hpp"
#include "menus/bleeding_button.hpp"
#include "menus/hlasitost_slider.hpp"
#include "menus/klavesy.hpp"
#include "menus/menu_test_util.hpp"
#include "menus/moj_btn_skript.hpp"
#include "menus/player_prefs.hpp"
#include "menus/prepni_button.hpp"
#include "menus/prepni_nastavenie.hpp"
#include "menus/set_cursor.hpp"

namespace {

// A camera with the settings and the cursor, a sound player, and buttons.
std::string scena(const std::string& extra) {
    // The extra text lands inside the Canvas's children, right after the shake toggle, so a
    // non-empty one has to begin with a comma; an empty one leaves the array valid as it is. Main
    // Camera and Blood01 are roots, which is why the tests find them without the "Canvas/" prefix.
    return R"([
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "player_prefs"},
         {"type": "set_cursor", "fields": {"hotSpot": [25, 4]}}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"reference_resolution": [1280, 720]}}],
       "children": [
        {"name": "gramec", "components": [{"type": "PlaySound"}], "children": [
          {"name": "button_over", "components": [{"type": "AudioSource", "fields": {"clip": "button_over"}}]},
          {"name": "button_click", "components": [{"type": "AudioSource", "fields": {"clip": "button_click"}}]}]},
        {"name": "music_toggle", "components": [{"type": "RectTransform"}, {"type": "Image"},
           {"type": "prepni_button", "fields": {"myFirstImage": "ui/btn_music_on", "mySecondImage": "ui/btn_music_off",
                                                "pp": {"ref": "/Main Camera", "component": "player_prefs"}}}]},
        {"name": "sound_fx_btn", "components": [{"type": "RectTransform"}, {"type": "Image"},
           {"type": "prepni_button", "fields": {"myFirstImage": "ui/btn_sound_on", "mySecondImage": "ui/btn_sound_off",
                                                "pp": {"ref": "/Main Camera", "component": "player_prefs"}}}]},
        {"name": "bleeding_btn", "components": [{"type": "RectTransform"}, {"type": "Image"},
           {"type": "bleeding_button", "fields": {"image_on": "ui/btn_blood_on", "image_off": "ui/btn_blood_off"}}]},
        {"name": "shake_toggle", "components": [{"type": "RectTransform"}, {"type": "Image"},
           {"type": "prepni_nastavenie", "fields": {"kluc": "screen_shake", "obrazok_zap": "ui/btn_shake_on",
                                                    "obrazok_vyp": "ui/btn_shake_off"}}]}
        )" + extra + R"(]},
      {"name": "Blood01", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "ui/dim"}}]}])";
}

// The store outlives a scene and the scene is built anew by each open(), so a test can put a value
// under a key, open, look, and go round again with another value. Expectations go to several
// places at once: the store, the mixer, the statics of player_prefs and the components' own state.
class Settings : public MenuTest {
public:
    // Stored values a scene should start from have to be set before this call. The two frames let
    // the components start and settle before anything is read from them.
    void open(const std::string& extra = "") {
        load(scena(extra), "settings");
        step(2);
    }
    // The path runs from a root object, as in "Canvas/music_toggle". Both the object and the
    // component must exist, because the two lookups are dereferenced without a check.
    template <class T> T& on(const std::string& path) { return *find(path)->get_component<T>(); }
    std::string sprite(const std::string& path) { return on<engine::Image>(path).sprite.name; }
};

}  // namespace

// Nothing is put in the store first, so what follows are the defaults, and which of them opening
// the scene writes down.
TEST_F(Settings, AFirstRunHasMusicAndEffectsOnAndNoBlood) {
    open();
    EXPECT_FLOAT_EQ(engine::mixer_parameter("music_volume"), 0);
    // The effects sit 4 dB below their stored number in the mixer: the default 0 becomes -4, where
    // the music's 0 stays 0.
    EXPECT_FLOAT_EQ(engine::mixer_parameter("sound_fx_volume"), -4);
    // The fallback 1 differs from the expected 0, so this passes only when the key was really
    // written.
    EXPECT_EQ(engine::store().get_int("zubrin_music_volume", 1), 0);
    EXPECT_TRUE(engine::store().has_key("zubrin_sound_fx_volume"));
    // Blood's default leaves no key behind, unlike the two volumes, which are written on the first
    // run.
    EXPECT_FALSE(engine::store().has_key("bleeding"));
    EXPECT_FALSE(on<bleeding_button>("Canvas/bleeding_btn").zapnuty);
    EXPECT_EQ(sprite("Canvas/bleeding_btn"), "ui/btn_blood_off");
    EXPECT_FALSE(on<engine::SpriteRenderer>("Blood01").enabled());
    EXPECT_TRUE(player_prefs::zapnute(player_prefs::kTrasenie));
    EXPECT_EQ(player_prefs::zapnute(player_prefs::kDotyk), engine::screen::has_touch_screen())
        << "the sticks follow the device until chosen";
}

TEST_F(Settings, MusicOffIsMinus80AtOnceAndOnAgainIsZero) {
    open();
    // Calling prepni() directly leaves out the pointer, and no frame is stepped before the checks,
    // so the mixer, the store, the image and the static must all have changed within the call.
    on<prepni_button>("Canvas/music_toggle").prepni();
    EXPECT_FLOAT_EQ(engine::mixer_parameter("music_volume"), -80);
    EXPECT_FLOAT_EQ(engine::mixer_parameter("sound_fx_volume"), -4) << "the effects stay";
    EXPECT_EQ(engine::store().get_int("zubrin_music_volume"), -80);
    EXPECT_EQ(sprite("Canvas/music_toggle"), "ui/btn_music_off");
    EXPECT_EQ(player_prefs::music_volume, -80);
    on<prepni_button>("Canvas/music_toggle").prepni();
    EXPECT_FLOAT_EQ(engine::mixer_parameter("music_volume"), 0);
    EXPECT_EQ(engine::store().get_int("zubrin_music_volume"), 0);
    EXPECT_EQ(sprite("Canvas/music_toggle"), "ui/btn_music_on");
}

TEST_F(Settings, TheSoundFxButtonSwitchesOnlyTheEffects) {
    open();
    on<prepni_button>("Canvas/sound_fx_btn").prepni();
    // Off is stored as -80 for both kinds of volume; the effects' 4 dB offset comes on top in the
    // mixer, hence -84 here and -80 in the store two lines down.
    EXPECT_FLOAT_EQ(engine::mixer_parameter("sound_fx_volume"), -84);
    EXPECT_FLOAT_EQ(engine::mixer_parameter("music_volume"), 0);
    EXPECT_EQ(engine::store().get_int("zubrin_sound_fx_volume"), -80);
    EXPECT_EQ(engine::store().get_int("zubrin_music_volume"), 0);
}

TEST_F(Settings, AStoredVolumeOutsideSilentToFullCountsAsOff) {
    // The valid range is -80 to 0 with both ends included: 5 and -81 lie just outside it, the
    // other two far out.
    for (int v : {5, -81, 1000, -100000}) {
        SCOPED_TRACE(v);
        engine::store().set_int("zubrin_music_volume", v);
        // The effects get a valid number, so the music's is the one stored value out of range.
        engine::store().set_int("zubrin_sound_fx_volume", 0);
        open();
        // A number out of range is not pulled to the nearer end: 5 lies next to full volume and
        // still gives -80, silence.
        EXPECT_EQ(player_prefs::music_volume, -80);
        EXPECT_FLOAT_EQ(engine::mixer_parameter("music_volume"), -80);
        EXPECT_FALSE(on<prepni_button>("Canvas/music_toggle").zapnuty);
    }
}

// The sliders' percent is loudness: every 10 dB down is half as loud, 0 % is
// the silence of -80 dB, and the whole decibels the store holds read back
// as the same percent.
TEST(VolumeScale, SliderPercentToDecibelsAndBack) {
    // Ten decibels a halving is 10 * log2(percent / 100), rounded: 25 % is two halvings, -20, and
    // 10 % is -33.2, stored as -33. The last two rows leave the slider's range and land on its
    // ends, -7 on silence and 140 on full.
    struct Row {
        int percent, db;
    } rows[] = {{0, -80},  {1, -66},  {2, -56}, {5, -43}, {10, -33}, {25, -20},
                {50, -10}, {71, -5},  {90, -2}, {100, 0}, {-7, -80}, {140, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.percent);
        EXPECT_EQ(player_prefs::decibely(r.percent), r.db);
    }
    // The way back is 100 * 2^(db / 10), rounded: -5 gives 70.7, so 71. At -79 that would be 0.4,
    // yet the answer is 1, which keeps 0 % for -80 itself. Unlike a stored volume, a number
    // outside the range here goes to the nearer end: -200 to 0 % and 3 to 100 %.
    struct Back {
        int db, percent;
    } back[] = {{-80, 0}, {-79, 1}, {-66, 1}, {-33, 10}, {-20, 25}, {-10, 50}, {-5, 71}, {-1, 93}, {0, 100}, {-200, 0}, {3, 100}};
    for (const auto& b : back) {
        SCOPED_TRACE(b.db);
        EXPECT_EQ(player_prefs::percenta(b.db), b.percent);
    }
    // Half the slider is half as loud, the whole way down.
    for (int p : {100, 50, 40, 20, 10, 4, 2}) EXPECT_NEAR(player_prefs::decibely(p / 2) - player_prefs::decibely(p), -10, 1) << p;
    // Every whole percent survives being stored as whole decibels within one decibel's step.
    for (int p = 0; p <= 100; ++p) {
        // The decibels have to survive the round trip, not the percent, since near full volume
        // several percents share a decibel: 94 % is about -0.9 dB, stored as -1, which reads as 93
        // %, and 93 % is -1 again.
        const int db = player_prefs::decibely(p);
        EXPECT_EQ(player_prefs::decibely(player_prefs::percenta(db)), db) << p;
    }
}

// What a store from before the sliders holds (0 full, -80 silent) and a level
// in between read back on the toggles, the sliders and the mixer.
TEST_F(Settings, StoredVolumesReadBackOnTheSlidersTheTogglesAndTheMixer) {
    // It starts with a comma because open() splices it after the scene's last child. The slider
    // finds its label by "../hodnota", so the two must stay siblings, and with a maximum of 100 in
    // whole numbers its value is the percent itself.
    const char* slider = R"(,
        {"name": "music_slider", "components": [{"type": "RectTransform", "fields": {"size_delta": [500, 40]}},
           {"type": "Image"}, {"type": "Slider", "fields": {"max_value": 100, "whole_numbers": true}},
           {"type": "hlasitost_slider", "fields": {"hudba": true, "popis": {"ref": "../hodnota", "component": "Text"}}}]},
        {"name": "hodnota", "components": [{"type": "RectTransform"}, {"type": "Text"}]})";
    // The toggle counts as on at each level above silence, so -33 dB is on though the slider shows
    // a mere 10 %.
    struct Case {
        int stored;
        bool on;
        int percent;
        const char* label;
    } cases[] = {{0, true, 100, "100 %"}, {-80, false, 0, "0 %"}, {-10, true, 50, "50 %"}, {-33, true, 10, "10 %"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Both kinds get the same number, which makes the offset of the effects visible: a stored
        // -10 is -10 for the music and -14 for the effects.
        engine::store().set_int("zubrin_music_volume", c.stored);
        engine::store().set_int("zubrin_sound_fx_volume", c.stored);
        open(slider);
        EXPECT_EQ(player_prefs::music_volume, c.stored);
        EXPECT_FLOAT_EQ(engine::mixer_parameter("music_volume"), float(c.stored));
        EXPECT_FLOAT_EQ(engine::mixer_parameter("sound_fx_volume"), float(c.stored - 4));
        EXPECT_EQ(on<prepni_button>("Canvas/music_toggle").zapnuty, c.on);
        EXPECT_FLOAT_EQ(on<engine::Slider>("Canvas/music_slider").value, float(c.percent));
        EXPECT_EQ(on<engine::Text>("Canvas/hodnota").text, c.label);
        EXPECT_EQ(engine::store().get_int("zubrin_music_volume"), c.stored) << "reading changes nothing stored";
    }
}

// The real options panel: a drag on the music slider changes the mixer while
// held and the store when let go; the mute button silences it and brings the
// slider's level back; both hold in the next run.
TEST_F(Settings, TheMusicSliderSetsTheLevelTheMuteButtonKeepsItAndTheNextRunHasIt) {
    open_menu();
    // Escape opens the options panel over the menu; its slider and toggles can be clicked from
    // here on.
    press("escape");
    // The slider's two ends are measured on the laid-out screen, so the drag still hits the right
    // percent if the panel is moved or resized.
    const auto [left, right] = span_x("options_menu/music_slider_row/music_slider");
    const engine::Vec2 c = where("options_menu/music_slider_row/music_slider");
    // The script takes pointer positions as fractions of the screen, while the ends are divided by
    // the width to become such. With ends at 400 and 900 on a width of 1280, t = 0.5 is 650 /
    // 1280, about 0.508.
    auto x_of = [&](float t) { return std::to_string((left + (right - left) * t) / float(width)); };
    // The string closes a script line: a space, the height and the line break, so each piece built
    // with it is one complete entry.
    const std::string y = " " + std::to_string(c.y) + "\n";
    // Script entries begin with the number of the frame they happen in, so they are counted from
    // the current one: the pointer arrives at f, presses at f + 2 and has dragged to the middle by
    // f + 4, still holding the button.
    long f = long(eng->time().frame_count());
    play(std::to_string(f) + " mouse " + x_of(0.9f) + y + std::to_string(f + 2) + " button left down " + x_of(0.9f) + y +
             std::to_string(f + 4) + " mouse " + x_of(0.5f) + y,
         8);
    EXPECT_FLOAT_EQ(engine::mixer_parameter("music_volume"), -10) << "the mixer follows the held slider";
    EXPECT_FLOAT_EQ(engine::mixer_parameter("sound_fx_volume"), -4) << "the effects stay";
    // The frame count has moved on during the first script, so it is read again; with the old
    // number the release would lie in the past.
    f = long(eng->time().frame_count());
    play(std::to_string(f) + " button left up " + x_of(0.5f) + y, 4);
    EXPECT_EQ(engine::store().get_int("zubrin_music_volume"), -10);
    EXPECT_EQ(on<engine::Text>("Canvas/options_menu/music_slider_row/hodnota").text, "50 %");

    click("options_menu/music_toggle");
    EXPECT_FLOAT_EQ(engine::mixer_parameter("music_volume"), -80);
    EXPECT_EQ(engine::store().get_int("zubrin_music_volume"), -80);
    // Muting moves the slider to 0 as well, so the level to come back to has to be kept apart from
    // both the slider and the stored volume.
    EXPECT_FLOAT_EQ(on<engine::Slider>("Canvas/options_menu/music_slider_row/music_slider").value, 0);
    click("options_menu/music_toggle");
    EXPECT_FLOAT_EQ(engine::mixer_parameter("music_volume"), -10) << "unmuted at the slider's level";
    EXPECT_FLOAT_EQ(on<engine::Slider>("Canvas/options_menu/music_slider_row/music_slider").value, 50);
    // It is muted once more before the restart on purpose: the next run then has to know two
    // things, that the music is off and that its level was 50 %.
    click("options_menu/music_toggle");

    restart_program();
    open_menu();
    EXPECT_FLOAT_EQ(engine::mixer_parameter("music_volume"), -80);
    EXPECT_FALSE(on<prepni_button>("Canvas/options_menu/music_toggle").zapnuty);
    // A restarted menu comes up with the options closed, so they are opened again before the
    // toggle is clicked.
    press("escape");
    click("options_menu/music_toggle");
    EXPECT_FLOAT_EQ(engine::mixer_parameter("music_volume"), -10) << "the level before the mute kept across runs";
    EXPECT_FLOAT_EQ(on<engine::Slider>("Canvas/options_menu/music_slider_row/music_slider").value, 50);
}

// One rule for every settings key: an integer stored under it is the choice;
// a missing key or a value of another kind (text, a float) is no choice, and
// every place that reads the key sees its default.
TEST_F(Settings, AValueOfTheWrongKindUnderAnySettingsKeyCountsAsTheKeysDefault) {
    using Value = engine::KeyValueStore::Value;
    // The default of the touch controls depends on the device the test runs on, so it is asked for
    // here and the opposite choice is worked out from it: 0 with a touch screen, 1 without.
    const bool dotyk = engine::screen::has_touch_screen();
    // One row per key: its default, an integer that chooses the opposite, and the places that read
    // it. A new settings key gets its coverage by adding a row here.
    struct Key {
        const char* key;
        bool default_on;
        int choice_against_default;  // an integer that chooses the other way
        // Every reading of the key, each true for "on".
        std::function<std::vector<bool>(Settings&)> readings;
    };
    const Key keys[] = {
        {"zubrin_music_volume", true, -80,
         [](Settings& t) {
             // A volume at its default is exactly 0, so the first two compare with 0. The mixer is
             // compared with -80 instead, which gives false for the opposite choice.
             return std::vector<bool>{player_prefs::music_volume == 0,
                                      player_prefs::hlasitost("zubrin_music_volume") == 0,
                                      t.on<prepni_button>("Canvas/music_toggle").zapnuty,
                                      engine::mixer_parameter("music_volume") > -80};
         }},
        // (the fixture's "sound_fx_btn" is not one of the toggles the settings set up)
        {"zubrin_sound_fx_volume", true, -80,
         [](Settings&) {
             // The same limit of -80 works for the effects despite their offset: the default is -4
             // in the mixer, above it, and the choice -80 is -84, below it.
             return std::vector<bool>{player_prefs::sound_fx_volume == 0,
                                      player_prefs::hlasitost("zubrin_sound_fx_volume") == 0,
                                      engine::mixer_parameter("sound_fx_volume") > -80};
         }},
        {"bleeding", false, 1,
         [](Settings& t) {
             // Blood is read in three places, and the third is the splash in the scene, whose
             // renderer is enabled with the setting.
             return std::vector<bool>{player_prefs::krv(), t.on<bleeding_button>("Canvas/bleeding_btn").zapnuty,
                                      t.on<engine::SpriteRenderer>("Blood01").enabled()};
         }},
        {"screen_shake", true, 0,
         [](Settings& t) {
             return std::vector<bool>{player_prefs::zapnute("screen_shake"),
                                      t.on<prepni_nastavenie>("Canvas/shake_toggle").zapnuty};
         }},
        {"flashes", true, 0, [](Settings&) { return std::vector<bool>{player_prefs::zapnute("flashes")}; }},
        {"pause_unfocused", true, 0,
         [](Settings&) {
             // The second reading is the engine's own switch, which shows that the setting was
             // applied and not merely read.
             return std::vector<bool>{player_prefs::zapnute("pause_unfocused"),
                                      engine::screen::halt_when_unfocused()};
         }},
        {"touch_controls", dotyk, dotyk ? 0 : 1,
         [](Settings&) {
             return std::vector<bool>{player_prefs::zapnute(player_prefs::kDotyk),
                                      _ovladanie::dotykove_ovladanie_zapnute()};
         }},
    };
    // The texts and floats are picked to look like real choices. Converted to a number, "0" would
    // turn the shake off, "1" would turn blood on and "-80" would silence a volume, so a reader
    // that converts gives itself away on at least one key. An empty optional stands for no key.
    const std::pair<const char*, std::optional<Value>> stored[] = {
        {"missing", std::nullopt},
        {"the text \"0\"", Value(std::string("0"))},
        {"the text \"1\"", Value(std::string("1"))},
        {"the text \"-80\"", Value(std::string("-80"))},
        {"empty text", Value(std::string())},
        {"the float 0", Value(0.0f)},
        {"the float 1", Value(1.0f)},
        {"the float -80", Value(-80.0f)},
    };
    for (const Key& k : keys) {
        for (auto& [what, value] : stored) {
            SCOPED_TRACE(std::string(k.key) + " holding " + what);
            // Opening a scene writes keys itself, as the first run shows for the volumes, so each
            // pass starts from an empty store and sets just the key under test.
            engine::store().delete_all();
            if (value) {
                // The table holds texts and floats alone; std::get<float> throws on another kind,
                // so a row with a new kind needs a branch of its own.
                if (auto* t = std::get_if<std::string>(&*value)) engine::store().set_string(k.key, *t);
                else engine::store().set_float(k.key, std::get<float>(*value));
            }
            open();
            // The readings run after the scene is open, because some of them look at components
            // and at the mixer, which take their state from the store as the scene starts.
            for (bool on : k.readings(*this)) EXPECT_EQ(on, k.default_on);
        }
        // An integer is a choice, read the same way everywhere.
        SCOPED_TRACE(std::string(k.key) + " holding " + std::to_string(k.choice_against_default));
        engine::store().delete_all();
        engine::store().set_int(k.key, k.choice_against_default);
        open();
        // An integer must turn round all of the key's readings together; one that stayed at the
        // default would be a place that ignores the choice.
        for (bool on : k.readings(*this)) EXPECT_EQ(on, !k.default_on);
    }
    // The switch belongs to the engine and not to the scene, so it is put back for the tests that
    // come after.
    engine::screen::set_halt_when_unfocused(true);
}

TEST_F(Settings, BloodOnCreatesTheKeyAndShowsTheSplashesOffDeletesIt) {
    open();
    // The key's presence goes with the choice: on writes 1, and off removes the key instead of
    // storing 0, which leaves the store as it was on a first run.
    on<bleeding_button>("Canvas/bleeding_btn").prepni();
    EXPECT_TRUE(engine::store().has_key("bleeding"));
    EXPECT_EQ(engine::store().get_int("bleeding"), 1);
    EXPECT_TRUE(on<engine::SpriteRenderer>("Blood01").enabled());
    EXPECT_EQ(sprite("Canvas/bleeding_btn"), "ui/btn_blood_on");
    on<bleeding_button>("Canvas/bleeding_btn").prepni();
    EXPECT_FALSE(engine::store().has_key("bleeding"));
    EXPECT_FALSE(on<engine::SpriteRenderer>("Blood01").enabled());
}

TEST_F(Settings, ChoicesHoldInTheNextRun) {
    open();
    // One setting of each kind is turned away from its default: a volume to -80, blood to on and a
    // plain switch to off. That way a next run that merely fell back to defaults would fail on all
    // three.
    on<prepni_button>("Canvas/music_toggle").prepni();
    on<bleeding_button>("Canvas/bleeding_btn").prepni();
    on<prepni_nastavenie>("Canvas/shake_toggle").prepni();
    EXPECT_FALSE(player_prefs::zapnute("screen_shake"));

    // The mixer is back at 0 before a scene is open, so the -80 found after open() can have come
    // from nowhere but the store.
    restart_program();
    EXPECT_FLOAT_EQ(engine::mixer_parameter("music_volume"), 0) << "a new program starts loud";
    open();
    EXPECT_FLOAT_EQ(engine::mixer_parameter("music_volume"), -80);
    EXPECT_FALSE(on<prepni_button>("Canvas/music_toggle").zapnuty);
    EXPECT_TRUE(on<bleeding_button>("Canvas/bleeding_btn").zapnuty);
    EXPECT_FALSE(on<prepni_nastavenie>("Canvas/shake_toggle").zapnuty);
    EXPECT_EQ(sprite("Canvas/shake_toggle"), "ui/btn_shake_off");
}

TEST_F(Settings, HaltingWhenUnfocusedFollowsItsToggle) {
    // The shared scene has no toggle for this setting, so one is added, with the leading comma the
    // splice needs.
    open(R"(,
      {"name": "focus_toggle", "components": [{"type": "RectTransform"}, {"type": "Image"},
         {"type": "prepni_nastavenie", "fields": {"kluc": "pause_unfocused", "obrazok_zap": "ui/btn_focus_on",
                                                  "obrazok_vyp": "ui/btn_focus_off"}}]})");
    EXPECT_TRUE(engine::screen::halt_when_unfocused());
    on<prepni_nastavenie>("Canvas/focus_toggle").prepni();
    EXPECT_FALSE(engine::screen::halt_when_unfocused());
    // The fallback 1 would mean on, so a 0 read here was truly stored.
    EXPECT_EQ(engine::store().get_int("pause_unfocused", 1), 0);
    restart_program();
    // The engine's switch is set to the opposite of the stored choice first, so finding it off
    // afterwards proves that it was applied. The second scene is opened without the extra toggle,
    // which leaves the settings themselves to do it.
    engine::screen::set_halt_when_unfocused(true);
    open();
    EXPECT_FALSE(engine::screen::halt_when_unfocused()) << "the settings apply it as a scene starts";
    engine::screen::set_halt_when_unfocused(true);
}

TEST_F(Settings, TheMenusOptionsPanelKeepsItsTogglesAcrossTwoRuns) {
    open_menu();
    press("escape");
    click("options_menu/sound_fx_toggle");
    // Read before the click, since the starting state depends on the device; the checks below then
    // ask for its opposite.
    const bool dotyk = player_prefs::zapnute(player_prefs::kDotyk);
    click("options_menu/touch_toggle");
    // The fallback -1 is neither of the two valid choices, so a missing key fails whichever way
    // the device's default goes.
    EXPECT_EQ(engine::store().get_int("touch_controls", -1), dotyk ? 0 : 1);
    restart_program();
    open_menu();
    EXPECT_FALSE(on<prepni_button>("Canvas/options_menu/sound_fx_toggle").zapnuty);
    EXPECT_EQ(sprite("Canvas/options_menu/sound_fx_toggle"), "ui/btn_sound_off");
    EXPECT_EQ(on<prepni_nastavenie>("Canvas/options_menu/touch_toggle").zapnuty, !dotyk);
    EXPECT_FLOAT_EQ(engine::mixer_parameter("sound_fx_volume"), -84);
}

// A plain button and one that grows: what the pointer does to each.
TEST_F(Settings, AButtonWithoutItsSettingsPlaysBothSoundsAndChangesNothingElse) {
    // The two buttons differ in moj_btn_vlastnosti: "plain" lacks it and has to keep its scale and
    // colour, while "grows" asks for both to change and for no hover sound. Both start at a scale
    // of 0.8 and not 1, which tells a factor of the starting scale from an absolute one.
    open(R"(,
      {"name": "plain", "position": [-300, 0], "scale": [0.8, 0.8, 1], "components": [
         {"type": "RectTransform", "fields": {"anchored_position": [-300, 0], "size_delta": [200, 200]}},
         {"type": "Image", "fields": {"color": [1, 0.5, 0.5, 1]}}, {"type": "Button"}, {"type": "moj_btn_skript"}]},
      {"name": "grows", "scale": [0.8, 0.8, 1], "components": [
         {"type": "RectTransform", "fields": {"anchored_position": [300, 0], "size_delta": [200, 200]}},
         {"type": "Image"}, {"type": "Button"}, {"type": "moj_btn_skript"},
         {"type": "moj_btn_vlastnosti", "fields": {"zmen_scale": true, "zmenena_scale": 1.25, "zvuk_over": false,
                                                   "zmen_farbu": true, "zmenena_farba": [0.5, 1, 0.5, 1]}}]})");
    // A lambda, because playing changes from frame to frame and has to be asked anew at each
    // check. First is the hover sound, second the click.
    auto sounds = [&] {
        return std::pair{on<engine::AudioSource>("Canvas/gramec/button_over").is_playing(),
                         on<engine::AudioSource>("Canvas/gramec/button_click").is_playing()};
    };
    engine::Vec2 p = where("Canvas/plain");
    std::string xy = std::to_string(p.x) + " " + std::to_string(p.y);
    play(std::to_string(eng->time().frame_count()) + " mouse " + xy + "\n", 2);
    EXPECT_TRUE(sounds().first);
    EXPECT_TRUE(on<set_cursor>("Main Camera").ruka);
    EXPECT_FALSE(engine::cursor::state().system()) << "the hand shows";
    // The button's own scale and tint are compared with what the scene gave it, 0.8 and a green of
    // 0.5, so a hover that reset either to 1 would show.
    EXPECT_FLOAT_EQ(find("Canvas/plain")->local_scale().x, 0.8f);
    EXPECT_FLOAT_EQ(on<engine::Image>("Canvas/plain").color.g, 0.5f);
    // Down and up fall in neighbouring frames over the same spot, which makes a click.
    play(std::to_string(eng->time().frame_count()) + " button left down " + xy + "\n" +
             std::to_string(eng->time().frame_count() + 1) + " button left up " + xy + "\n", 3);
    EXPECT_TRUE(sounds().second);
    EXPECT_FLOAT_EQ(find("Canvas/plain")->local_scale().x, 0.8f);

    step(30);
    engine::Vec2 g = where("Canvas/grows");
    play(std::to_string(eng->time().frame_count()) + " mouse " + std::to_string(g.x) + " " + std::to_string(g.y) + "\n", 2);
    EXPECT_FLOAT_EQ(find("Canvas/grows")->local_scale().x, 1.0f) << "1.25 of the scale it had at start";
    // Depth started at 1 and stays there; had it been multiplied like the width, it would be 1.25.
    EXPECT_FLOAT_EQ(find("Canvas/grows")->local_scale().z, 1.0f);
    EXPECT_FLOAT_EQ(on<engine::Image>("Canvas/grows").color.r, 0.5f);
    // The pointer moves to a spot over neither button, and leaving has to undo the scale, the tint
    // and the hand cursor.
    play(std::to_string(eng->time().frame_count()) + " mouse 0.5 0.95\n", 2);
    EXPECT_FLOAT_EQ(find("Canvas/grows")->local_scale().x, 0.8f);
    EXPECT_FLOAT_EQ(on<engine::Image>("Canvas/grows").color.r, 1.0f);
    EXPECT_FALSE(on<set_cursor>("Main Camera").ruka);
    EXPECT_TRUE(engine::cursor::state().system());
}

// The controls: a key bound in the controls panel reads as its slot's key, the
// old key no longer does, a clash swaps the two slots, the pad's buttons
// rebind the same way, "reset to defaults" brings the defaults back, and the
// bindings hold in the next run.
TEST_F(Settings, ControlsRebindSwapOnAClashResetAndHoldInTheNextRun) {
    open_menu();
    press("escape");
    click("options_menu/controls_btn");
    EXPECT_TRUE(active("options_menu/controls_menu"));
    // The button that opens the controls is hidden while their panel shows, and comes back when it
    // closes.
    EXPECT_FALSE(active("options_menu/controls_btn"));
    // A slot's name is also the name of its row in the panel, so the same word leads to the text
    // here and to the button in the clicks below.
    auto key_text = [&](const std::string& slot) {
        return on<engine::Text>("Canvas/options_menu/controls_menu/riadky/" + slot + "/klavesa").text;
    };
    EXPECT_EQ(key_text("pause"), "ESCAPE");
    // The click puts the slot into waiting, shown by its prompt, and the next key pressed becomes
    // the binding.
    click("controls_menu/riadky/pause/klavesa");
    EXPECT_EQ(key_text("pause"), "PRESS A KEY");
    press("j");
    EXPECT_EQ(key_text("pause"), "J");
    EXPECT_TRUE(menu().options_menu_prislo) << "the key taken for the binding is no pause command";
    // The store keeps the key's code as an integer, not its name, so a text under the same key
    // counts as no choice, as the last test of the file shows.
    EXPECT_EQ(engine::store().get_int("bind_pause", 0), engine::Input::key_code("j"));

    // A clash: the second pause key takes space, so continue gets p.
    click("controls_menu/riadky/pause2/klavesa");
    press("space");
    EXPECT_EQ(key_text("pause2"), "SPACE");
    // The swap leaves no slot without a key: pause2 had P and go_on had SPACE, and they trade.
    EXPECT_EQ(key_text("go_on"), "P");
    // The pad: continue onto start swaps with pause.
    click("controls_menu/riadky/pad_go_on/klavesa");
    EXPECT_EQ(key_text("pad_go_on"), "PRESS A BUTTON");
    // The slot goes on waiting after a key from the keyboard, so its prompt must still be there.
    press("x");  // a key is no pad button
    EXPECT_EQ(key_text("pad_go_on"), "PRESS A BUTTON");
    play(std::to_string(eng->time().frame_count()) + " pad 0 down start\n" +
             std::to_string(eng->time().frame_count() + 1) + " pad 0 up start\n",
         4);
    EXPECT_EQ(key_text("pad_go_on"), "START");
    // START belonged to pad_pause, which now gets the A that pad_go_on gave up.
    EXPECT_EQ(key_text("pad_pause"), "A");

    // What the game reads now.
    const engine::Input::NameMap keys = engine::input().key_map();
    // The map goes from the key pressed to the default key of the slot it now serves: j acts as
    // escape, and game code can go on asking for "escape". An empty name, as for escape itself
    // below, means the key acts as nothing.
    EXPECT_EQ(keys.at("j"), "escape");
    EXPECT_EQ(keys.at("escape"), "") << "the old pause key does nothing";
    EXPECT_EQ(keys.at("space"), "p");
    EXPECT_EQ(keys.at("p"), "space");
    // Pad buttons are translated to the same default keys as the keyboard's: start now gives
    // space, the key of go_on, and a gives escape, the key of pause.
    EXPECT_EQ(engine::input().pad_map().at("start"), "space");
    EXPECT_EQ(engine::input().pad_map().at("a"), "escape");
    click("controls_menu/close_btn");
    EXPECT_FALSE(active("options_menu/controls_menu"));
    EXPECT_TRUE(active("options_menu/controls_btn"));
    press("escape");
    EXPECT_TRUE(menu().options_menu_prislo) << "escape no longer closes the options";
    press("j");
    EXPECT_FALSE(menu().options_menu_prislo) << "j does";

    restart_program();
    open_menu();
    // Checked before the controls panel is opened in this run, so the bindings must be in force
    // without anyone visiting it.
    EXPECT_EQ(engine::input().key_map().at("j"), "escape") << "the bindings hold in the next run";
    press("j");
    EXPECT_TRUE(menu().options_menu_prislo);
    click("options_menu/controls_btn");
    EXPECT_EQ(key_text("pause"), "J");
    EXPECT_EQ(key_text("go_on"), "P");
    click("controls_menu/reset_btn");
    EXPECT_EQ(key_text("pause"), "ESCAPE");
    EXPECT_EQ(key_text("go_on"), "SPACE");
    EXPECT_EQ(key_text("pad_pause"), "START");
    // With the defaults back no key needs translating, so the keyboard's map is empty. The pad's
    // is not, because its buttons act as keys even by default.
    EXPECT_TRUE(engine::input().key_map().empty());
    EXPECT_EQ(engine::input().pad_map().at("start"), "escape");
    // Reset deletes the stored binding instead of writing the default's code, so the slot is back
    // to having no choice at all.
    EXPECT_FALSE(engine::store().has_key("bind_pause"));

    // The sticks' size and look step round their three choices.
    auto label = [&](const char* b) { return on<engine::Text>(std::string("Canvas/options_menu/controls_menu/") + b + "/popis").text; };
    EXPECT_EQ(label("stick_size_btn"), "STICKS: MEDIUM");
    EXPECT_EQ(label("stick_look_btn"), "STICKS: SOLID");
    click("controls_menu/stick_size_btn");
    EXPECT_EQ(label("stick_size_btn"), "STICKS: LARGE");
    // Large is stored as 2, the last of the three sizes, so the next click wraps round to small.
    EXPECT_EQ(engine::store().get_int("touch_stick_size", -1), 2);
    click("controls_menu/stick_size_btn");
    EXPECT_EQ(label("stick_size_btn"), "STICKS: SMALL");
    click("controls_menu/stick_look_btn");
    EXPECT_EQ(label("stick_look_btn"), "STICKS: LIGHT");
    EXPECT_EQ(engine::store().get_int("touch_stick_look", -1), 1);
}

// A stored binding that is no key, of another kind, or a key the game keeps
// for itself, is no choice: the slot keeps its default.
TEST_F(Settings, AStoredBindingThatIsNoKeyKeepsTheDefault) {
    // The bindings are stored after the scene is open, and the calls below still see them, because
    // klavesy reads the store when asked.
    open();
    // Each of the four is wrong in its own way: a text instead of an integer, a negative code, a
    // real key that may not be bound, and a number that is no pad button.
    engine::store().set_string("bind_pause", "j");
    engine::store().set_int("bind_restart", -5);
    engine::store().set_int("bind_go_on", engine::Input::key_code("return"));
    engine::store().set_int("bind_pad_pause", 999);
    EXPECT_EQ(klavesy::priradena(*klavesy::miesto("pause")), "escape");
    EXPECT_EQ(klavesy::priradena(*klavesy::miesto("restart")), "r");
    EXPECT_EQ(klavesy::priradena(*klavesy::miesto("go_on")), "space");
    EXPECT_EQ(klavesy::priradena(*klavesy::miesto("pad_pause")), "start");
    // A reserved key is refused when binding too, with false as the answer, so it is kept out on
    // both ways in, by the store and by the call.
    EXPECT_FALSE(klavesy::prirad(*klavesy::miesto("restart"), "backspace"));
    // Applying builds the input's map from the stored bindings. An empty result shows that the
    // rejected ones left no trace in it and that each keyboard slot works by its default.
    klavesy::aplikuj();
    EXPECT_TRUE(engine::input().key_map().empty());
}
