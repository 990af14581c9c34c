/*
 * Connects AudioSource objects to a Mixer and carries the mixed frames to an SDL device, a WAV
 * file or a capture buffer. sync() walks the list of sounding sources, drops finished ones and
 * sends changed volumes and pitches as mixer commands. With a device, SDL's thread calls mix() and
 * passes recorded frames back through a lock-free ring that render() empties; without one,
 * render() mixes the frame's real time itself. init() must run before the free functions at the
 * end have any effect, and shutdown() closes the device before it frees the state its callback
 * uses.
 */
#include "engine/audio/audio_system.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>

#include "engine/app/app.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_library.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
// Set by init() and cleared by shutdown() or the destructor. The free functions below test it for
// null, so they can be called before init() or after shutdown().
AudioSystem* g_current = nullptr;
constexpr int kDeviceBlock = 512;
}  // namespace

// What the device's thread shares with the game thread beyond the mixer:
// mixed frames on their way to the WAV file, in a single-producer,
// single-consumer ring that neither side ever waits on.
struct AudioSystem::Device {
    Mixer* mixer = nullptr;
    // Written by the game thread and read by the callback; while false, mixed frames bypass the
    // ring.
    std::atomic<bool> recording{false};
    std::vector<float> ring;  // a power of two of samples
    // Both count samples since the device opened and are not wrapped, so head - tail is the fill
    // level. Only the index is masked: in a ring of 262144, sample 262146 lands at index 2. The
    // callback alone stores head and drain() alone stores tail.
    std::atomic<size_t> head{0}, tail{0};
    std::atomic<bool> overflowed{false};

    static void callback(void* user, Uint8* stream, int len) {
        auto* d = static_cast<Device*>(user);
        auto* out = reinterpret_cast<float*>(stream);
        // `len` is in bytes: 4096 bytes are 512 frames of two 4-byte floats.
        size_t frames = size_t(len) / (2 * sizeof(float));
        d->mixer->mix(out, frames);
        if (!d->recording.load(std::memory_order_relaxed)) return;
        // The acquire pairs with drain()'s release of tail, so a slot is reused only after its old
        // sample has been copied out.
        size_t h = d->head.load(std::memory_order_relaxed), t = d->tail.load(std::memory_order_acquire);
        size_t n = frames * 2, mask = d->ring.size() - 1;
        // A block that does not fit is dropped whole, without waiting. render() later reports the
        // flag.
        if (d->ring.size() - (h - t) < n) {
            d->overflowed.store(true, std::memory_order_relaxed);
            return;
        }
        for (size_t i = 0; i < n; ++i) d->ring[(h + i) & mask] = out[i];
        // Released after the samples are written, so a reader that sees the new head also sees the
        // data.
        d->head.store(h + n, std::memory_order_release);
    }

    // Game thread: hands what the device has mixed to `sink`.
    template <class F> void drain(F sink) {
        // Head is read once, so frames mixed during the drain are left for the next call.
        size_t t = tail.load(std::memory_order_relaxed), h = head.load(std::memory_order_acquire);
        size_t mask = ring.size() - 1;
        // 1024 samples are 512 frames; the even size keeps each left/right pair in one chunk.
        float chunk[1024];
        while (t < h) {
            size_t n = std::min<size_t>(h - t, 1024);
            for (size_t i = 0; i < n; ++i) chunk[i] = ring[(t + i) & mask];
            sink(chunk, n / 2);
            t += n;
        }
        tail.store(t, std::memory_order_release);
    }
};

AudioSystem::AudioSystem() : mixer_(std::make_unique<Mixer>()) {}

AudioSystem::~AudioSystem() {
    // Another instance may have become current since, and must stay so.
    if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::current() { return g_current; }

void AudioSystem::init(Engine& e) {
    g_current = this;
    if (!e.config().headless) open_device();
    // Replayed input and headless runs wait so that what is heard does not depend on how fast
    // clips get made.
    waits_ = e.config().headless || !app_options().input.empty() || !threads_allowed();
    if (!waits_) {
        std::vector<std::string> names = sound_names();
        // The menu's piece is wanted first; the other music takes the longest
        // and is wanted only when a day starts, so it comes after the effects.
        std::stable_partition(names.begin(), names.end(), [](const std::string& n) {
            return !sound_file(n).ends_with(".music");
        });
        // Being stable, this pass keeps the earlier grouping behind the piece it pulls out:
        // xmelodia1, then the effects, then the other music.
        std::stable_partition(names.begin(), names.end(), [](const std::string& n) { return n == "xmelodia1"; });
        render_in_background(names);
    }
    const std::string& out = app_options().audio_out;
    if (!out.empty() && !record(out)) log::error("--audio-out " + out + ": cannot write the file");
    // SDL opens a device paused. It starts only here, after record(), so the file gets the first
    // block too.
    if (device_) SDL_PauseAudioDevice(device_, 0);
}

bool AudioSystem::open_device() {
    if (device_) return true;
    // The subsystem stays up when a device is lost, so a later reopening skips this step.
    if (!subsystem_started_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log::warning(std::string("no audio: cannot start SDL's audio: ") + SDL_GetError());
            return false;
        }
        subsystem_started_ = true;
    }
    auto dev = std::make_unique<Device>();
    dev->mixer = mixer_.get();
    dev->ring.assign(size_t(1) << 18, 0.0f);  // 2.7 s of stereo
    // A WAV file may already be open when a device comes back; recording then carries on through
    // the ring.
    dev->recording = wav_.is_open();
    SDL_AudioSpec want{}, have{};
    want.freq = mixer_->rate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceBlock;
    want.callback = &Device::callback;
    // Moving `dev` into dev_ below leaves the Device at the same address, so this pointer stays
    // valid.
    want.userdata = dev.get();
    // No allowed changes: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        log::warning(std::string("no audio device: ") + SDL_GetError() + " (mixing without one)");
        return false;
    }
    dev_ = std::move(dev);
    // The device now sets the pace, so the fraction of a frame left over from mixing without one
    // is discarded.
    pending_frames_ = 0;
    return true;
}

void AudioSystem::device_lost() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // waits for a callback in progress
    // From here on render() takes the mix_headless() path.
    device_ = 0;
    // Drained after closing, when no callback can add more, and before the ring is freed: the last
    // blocks still reach the file.
    if (wav_.is_open()) dev_->drain([&](const float* f, size_t n) { wav_.write(f, n); });
    dev_.reset();
    log::warning("audio device lost: mixing on without one");
}

void AudioSystem::device_added() {
    // A headless init() does not start the subsystem, so a device that appears is ignored unless
    // open_device() has been called.
    if (device_ || !subsystem_started_) return;
    if (!open_device()) return;
    log::info("audio device back");
    if (!paused_) SDL_PauseAudioDevice(device_, 0);
}

void AudioSystem::low_memory(Engine&) { clear_sound_cache(); }

void AudioSystem::shutdown(Engine&) {
    // Nothing is made after the engine is gone; a quick quit waits for the
    // sounds in progress only.
    stop_background_rendering();
    if (device_) {
        SDL_CloseAudioDevice(device_);  // waits for a callback in progress
        device_ = 0;
    }
    if (dev_) {
        if (wav_.is_open()) dev_->drain([&](const float* f, size_t n) { wav_.write(f, n); });
        dev_.reset();
    }
    wav_.close();
    if (subsystem_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_started_ = false;
    // A source may outlive this list; with the flag cleared, a later unlist() returns at once.
    for (AudioSource* s : sounding_) s->listed_ = false;
    sounding_.clear();
    if (g_current == this) g_current = nullptr;
}

bool AudioSystem::record(const std::string& path) {
    if (!wav_.open(path, mixer_->rate(), 2)) return false;
    // With a device the callback must be told to fill the ring; without one, mix_headless() writes
    // to the file directly.
    if (dev_) dev_->recording = true;
    return true;
}

bool AudioSystem::set_parameter(std::string_view name, float db) {
    if (name == "music_volume") mixer_->set_group_db(AudioGroup::music, db);
    else if (name == "sound_fx_volume") mixer_->set_group_db(AudioGroup::effects, db);
    else return false;
    return true;
}

// Leaves `db` untouched for an unknown name; mixer_parameter() relies on that to return 0.
bool AudioSystem::parameter(std::string_view name, float& db) const {
    if (name == "music_volume") db = mixer_->group_db(AudioGroup::music);
    else if (name == "sound_fx_volume") db = mixer_->group_db(AudioGroup::effects);
    else return false;
    return true;
}

AudioClipPtr AudioSystem::clip(const SoundRef& ref) {
    bool pending = false;
    return resolve(ref, true, pending);
}

AudioClipPtr AudioSystem::clip_unless_pending(const SoundRef& ref, bool& pending) {
    return resolve(ref, waits_, pending);
}

void AudioSystem::want(const SoundRef& ref) {
    if (ref.empty() || ref.cache) return;
    // Kept by name for scene_loaded(), which blocks on the whole batch.
    if (waits_) wanted_.push_back(ref.name);
    render_in_background({ref.name}, true);
}

void AudioSystem::scene_loaded(Engine&, Scene&) {
    // The scene's first frame waits for every sound its sources asked for.
    if (waits_ && !wanted_.empty()) preload_sounds(wanted_);
    wanted_.clear();
}

// Null has three meanings: an empty reference, a clip still being made (`pending` true) or a
// failed load. A failure is not cached in the reference, so the next call tries again.
AudioClipPtr AudioSystem::resolve(const SoundRef& ref, bool wait, bool& pending) {
    pending = false;
    if (ref.empty()) return nullptr;
    if (ref.cache) return std::static_pointer_cast<const AudioClip>(ref.cache);
    std::string error;
    AudioClipPtr c = wait ? load_sound(ref.name, &error) : sound_if_ready(ref.name, &pending, &error);
    if (pending) return nullptr;
    if (!c) {
        // Shared by all callers for the life of the process, hence the lock; a source retrying
        // each frame logs its error once.
        static std::mutex m;
        static std::set<std::string> told;
        std::lock_guard<std::mutex> lock(m);
        if (told.insert(ref.name).second) log::error(error);
        return nullptr;
    }
    ref.cache = std::const_pointer_cast<AudioClip>(c);
    return c;
}

void AudioSystem::list(AudioSource* s) {
    // listed_ mirrors membership of sounding_, so a source is in the list at most once.
    if (s->listed_) return;
    s->listed_ = true;
    sounding_.push_back(s);
}

void AudioSystem::unlist(AudioSource* s) {
    if (!s->listed_) return;
    s->listed_ = false;
    sounding_.erase(std::remove(sounding_.begin(), sounding_.end(), s), sounding_.end());
}

void AudioSystem::sync() {
    for (size_t i = 0; i < sounding_.size();) {
        AudioSource& s = *sounding_[i];
        if (s.waiting_) {
            bool pending = false;
            AudioClipPtr c = clip_unless_pending(s.clip, pending);
            // Not pending with a null clip means the load failed: the source stops waiting and,
            // with nothing else playing, is dropped below.
            if (!pending) {
                s.waiting_ = false;
                if (c) s.start(*this, c, 0);  // late: it fades in (advance_fades)
            }
        }
        if (s.main_ && !mixer_->playing(s.main_)) s.main_ = {};
        std::erase_if(s.shots_, [&](const AudioSource::Shot& sh) { return !mixer_->playing(sh.id); });
        if (!s.main_ && s.shots_.empty() && !s.waiting_) {
            s.listed_ = false;
            // Removal swaps in the last entry and leaves i alone so that entry is examined next:
            // removing A from A, B, C gives C, B with i still 0.
            sounding_[i] = sounding_.back();
            sounding_.pop_back();
            continue;
        }
        if (s.volume != s.sent_volume_) {
            s.sent_volume_ = s.volume;
            // The fade applies to the main voice only; one-shots use their own scale instead.
            mixer_->set_volume(s.main_, s.volume * s.fade_);
            for (auto& sh : s.shots_) mixer_->set_volume(sh.id, s.volume * sh.scale);
        }
        if (s.pitch != s.sent_pitch_) {
            s.sent_pitch_ = s.pitch;
            mixer_->set_pitch(s.main_, s.pitch);
        }
        ++i;
    }
}

// A late start's fade-in, in real time: heard only, never read by the game.
void AudioSystem::advance_fades(double seconds) {
    for (AudioSource* s : sounding_) {
        // Without a main voice the fade holds still, so time spent waiting for the clip does not
        // use it up.
        if (s->fade_ >= 1 || !s->main_) continue;
        const double time = s->group() == AudioGroup::music ? kLateFadeIn : kLateFadeInEffects;
        // At 60 Hz music gains 1/90 per frame and is full after 1.5 s; an effect gains 1/3 and is
        // full after three frames.
        s->fade_ = float(std::min(1.0, s->fade_ + seconds / time));
        // A volume in 0..1 never equals -1, so sync() sees a change.
        s->sent_volume_ = -1;  // the next sync sends the volume
    }
}

void AudioSystem::physics_step(Engine&, double) { sync(); }
void AudioSystem::after_late_update(Engine&) { sync(); }

void AudioSystem::mix_headless(double seconds) {
    pending_frames_ += seconds * mixer_->rate();
    // The fraction carries over: at 144 Hz and 48 kHz a frame is worth 333.33, giving 333, 333,
    // 334. The small bias keeps a rounding error just under 800 from yielding 799.
    size_t frames = size_t(std::floor(pending_frames_ + 1e-9));
    pending_frames_ -= double(frames);
    if (frames == 0) return;
    block_.resize(frames * 2);
    mixer_->mix(block_.data(), frames);
    if (capturing_) captured_.insert(captured_.end(), block_.begin(), block_.end());
    wav_.write(block_.data(), frames);
}

void AudioSystem::render(Engine& e) {
    // Fades go first so that the sync() below sends this frame's volume.
    advance_fades(e.time().unscaled_delta());
    sync();
    if (device_) {
        if (wav_.is_open()) dev_->drain([&](const float* f, size_t n) { wav_.write(f, n); });
        // The exchange clears the flag as it reads it, so blocks lost between two renders give one
        // warning.
        if (dev_->overflowed.exchange(false)) log::warning("--audio-out: the game fell behind; part of the sound is missing");
        return;
    }
    mix_headless(e.time().unscaled_delta());
}

void AudioSystem::application_pause(Engine&, bool paused) {
    // Remembered even without a device, so that device_added() knows whether to start the one it
    // opens.
    paused_ = paused;
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void set_listener_volume(float v) {
    if (auto* a = AudioSystem::current()) a->set_listener_volume(v);
}
float listener_volume() {
    auto* a = AudioSystem::current();
    // Without a system the answer is full volume, the mixer's own default.
    return a ? a->listener_volume() : 1.0f;
}
bool set_mixer_parameter(std::string_view name, float db) {
    auto* a = AudioSystem::current();
    return a && a->set_parameter(name, db);
}
float mixer_parameter(std::string_view name) {
    float db = 0;
    if (auto* a = AudioSystem::current()) a->parameter(name, db);
    return db;
}

ENGINE_SYSTEM(AudioSystem)

}  // namespace engine
