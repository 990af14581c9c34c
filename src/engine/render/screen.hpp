#pragma once
// Screen and window control for game code: the game's screen size, full
// screen, keeping the display awake, and whether losing focus halts the game.
// Headless runs have no window: the calls only remember what was asked, so
// game code behaves the same (and logs the same) with or without one.
namespace engine::screen {

int width();   // the game's screen in pixels (a replayed script's size headless)
int height();
bool fullscreen();
void set_fullscreen(bool on);  // desktop-sized borderless full screen
void toggle_fullscreen();
void set_keep_awake(bool on);  // no screen saver while the game runs
// When on (the default, or "halt_when_unfocused" in project.json "window"),
// losing focus or going to the background halts the main loop and silences
// audio without touching the game's time scale or listener volume.
bool halt_when_unfocused();
void set_halt_when_unfocused(bool on);
// The device has a touch screen (SDL reports a touch device), or the mouse
// plays a finger (--touch). Headless runs have none unless --touch.
bool has_touch_screen();
// A replay plays on the touch screen its recording had (the script's
// touch_screen setting): 0 or 1 decides has_touch_screen(), -1 (the start of
// every run) leaves it to the device.
void set_recorded_touch_screen(int v);

}  // namespace engine::screen
