/*
 * Plays clips as voices split across two sides: the calls from play() to set_listener_volume()
 * keep the game's record in game_, while mix() owns voices_. Starts, stops, volume and pitch
 * travel one way as commands through queue_, which mix() swaps out and applies in order before it
 * renders. The way back is ended_: when a voice finishes, mix() stores its generation there, and
 * only then may play() drop the clip and reuse the slot. Each block sums the voices into the
 * output and passes the sum through the limiter.
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr double kFixOne = 4294967296.0;  // 2^32
constexpr float kPcmScale = 1.0f / 32768.0f;
constexpr float kKnee = 0.8f;

// Cubic through x0 (f = 0) and x1 (f = 1); the slope at each is half the difference of its two
// neighbours, so successive segments join without a corner.
inline float hermite(float xm1, float x0, float x1, float x2, float f) {
    float c1 = 0.5f * (x1 - xm1);
    float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
    return ((c3 * f + c2) * f + c1) * f + x0;
}

// Linear below the knee, then bending smoothly towards full scale, so a loud
// moment saturates instead of cracking.
inline float limit(float x) {
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    // The slope is 1 at the knee, so the curve joins the straight part smoothly. An input of 1.0
    // gives 0.8 + 0.2 * tanh(1), about 0.95, and no input gets past 1.0.
    float y = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return x < 0 ? -y : y;
}
}  // namespace

float Mixer::db_to_gain(float db) {
    // Written as a negated test so that NaN also gives silence. Above the limit, -20 dB gives 0.1.
    if (!(db > -80.0f)) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

Mixer::Mixer(int rate, int max_voices) : rate_(rate), max_voices_(std::max(1, max_voices)) {
    size_t slots = size_t(max_voices_) * 2 + 8;  // stopped voices ramp out in slots of their own
    game_.resize(slots);
    voices_.resize(slots);
    ended_ = std::make_unique<std::atomic<uint32_t>[]>(slots);
    // Zero matches the generation of an unused GameSlot, so every slot starts out free.
    for (size_t i = 0; i < slots; ++i) ended_[i].store(0);
    for (auto& g : group_gain_) g.store(1.0f);
    queue_.reserve(256);
    applying_.reserve(256);
}

Mixer::~Mixer() = default;

// The acquire pairs with the release in end_voice(): once this is true, the mixer has finished
// reading the slot's clip.
bool Mixer::slot_free(size_t i) const { return ended_[i].load(std::memory_order_acquire) == game_[i].gen; }

uint64_t Mixer::step_for(double rate_ratio, float pitch) const {
    // NaN plays at normal pitch. The lower bound also keeps the step above zero at the default
    // output rate, which the division by it in mix_voice() needs.
    pitch = std::clamp(pitch == pitch ? pitch : 1.0f, kMinPitch, kMaxPitch);
    // A 44100 Hz clip at 48000 Hz and pitch 1 advances 0.91875 frames per output frame, stored as
    // 3946001203.
    return uint64_t(std::llround(rate_ratio * double(pitch) * kFixOne));
}

void Mixer::push(const Command& c) {
    std::lock_guard<std::mutex> lock(queue_mutex_);
    queue_.push_back(c);
}

VoiceId Mixer::play(AudioClipPtr clip, const VoiceParams& p) {
    if (!clip || clip->frames() == 0 || clip->rate <= 0) return {};
    // Release the clips of voices that have ended, and count those still sounding.
    int sounding = 0;
    for (size_t i = 0; i < game_.size(); ++i) {
        GameSlot& g = game_[i];
        if (g.gen == 0) continue;
        if (slot_free(i)) {
            // Clips are let go here, on the game thread, so the mixing thread never frees sample
            // memory. A finished voice holds its clip until the next play().
            g.clip.reset();
            continue;
        }
        if (!g.stopped) ++sounding;
    }
    if (sounding >= max_voices_) {
        size_t oldest = game_.size();
        for (size_t i = 0; i < game_.size(); ++i) {
            const GameSlot& g = game_[i];
            // Age goes by seq, not by generation, because the generation wraps and skips zero.
            if (g.gen && g.one_shot && !g.stopped && !slot_free(i) && (oldest == game_.size() || g.seq < game_[oldest].seq))
                oldest = i;
        }
        if (oldest == game_.size()) return {};
        // The stolen voice still has to fade, so its slot stays taken and the new voice goes into
        // another one.
        stop({uint32_t(oldest), game_[oldest].gen});
    }
    size_t slot = game_.size();
    for (size_t i = 0; i < game_.size(); ++i)
        if (slot_free(i)) {
            slot = i;
            break;
        }
    // This happens when many voices were stopped and the mixer has not yet run to end them: 32
    // voices make 72 slots, which leaves 40 for fading ones.
    if (slot == game_.size()) return {};
    // Zero means "no voice" in VoiceId and "never used" in GameSlot, so the counter steps over it
    // when it wraps.
    if (++next_gen_ == 0) next_gen_ = 1;
    GameSlot& g = game_[slot];
    g.gen = next_gen_;
    g.clip = clip;
    g.stopped = false;
    g.one_shot = p.one_shot;
    g.seq = ++seq_;
    Command c{};
    c.type = Command::start;
    c.slot = uint32_t(slot);
    c.gen = g.gen;
    // The command and the voice carry a bare pointer; the reference in GameSlot keeps it valid
    // until ended_ reports this generation.
    c.clip = clip.get();
    c.params = p;
    push(c);
    return {uint32_t(slot), g.gen};
}

// The voice goes by slot and generation, so a late command cannot reach a
// newer sound that took the same slot.
void Mixer::push_for(VoiceId v, Command::Type type, float value) {
    Command c{};
    c.type = type;
    c.slot = v.slot;
    c.gen = v.gen;
    c.value = value;
    push(c);
}

void Mixer::stop(VoiceId v) {
    if (!playing(v)) return;
    // From here playing() is false although the fade is still to be heard, so a second stop() or a
    // later volume change does nothing.
    game_[v.slot].stopped = true;
    push_for(v, Command::stop, 0);
}

void Mixer::set_volume(VoiceId v, float volume) {
    if (playing(v)) push_for(v, Command::volume, volume);
}

void Mixer::set_pitch(VoiceId v, float pitch) {
    if (playing(v)) push_for(v, Command::pitch, pitch);
}

bool Mixer::playing(VoiceId v) const {
    if (!v || v.slot >= game_.size()) return false;
    const GameSlot& g = game_[v.slot];
    return g.gen == v.gen && !g.stopped && ended_[v.slot].load(std::memory_order_acquire) != v.gen;
}

int Mixer::voices_playing() const {
    int n = 0;
    for (size_t i = 0; i < game_.size(); ++i)
        if (playing({uint32_t(i), game_[i].gen})) ++n;
    return n;
}

void Mixer::set_group_db(AudioGroup g, float db) {
    // The decibel value is kept for group_db() to read back; the mixer sees only the linear gain.
    group_db_[int(g)] = db;
    group_gain_[int(g)].store(db_to_gain(db), std::memory_order_relaxed);
}

void Mixer::set_listener_volume(float v) {
    listener_.store(std::clamp(v == v ? v : 0.0f, 0.0f, 1.0f), std::memory_order_relaxed);
}

// ---- mixing thread -------------------------------------------------------

void Mixer::apply(const Command& c) {
    Voice& v = voices_[c.slot];
    if (c.type == Command::start) {
        // Clears position, ramp and flags left by the slot's previous voice. play() only hands out
        // ended slots, so nothing still sounding is cut off.
        v = Voice{};
        v.gen = c.gen;
        v.clip = c.clip;
        v.rate_ratio = double(c.clip->rate) / double(rate_);
        v.step = step_for(v.rate_ratio, c.params.pitch);
        v.volume = std::clamp(c.params.volume == c.params.volume ? c.params.volume : 0.0f, 0.0f, 1.0f);
        v.group = c.params.group;
        v.loop = c.params.loop;
        return;
    }
    // end_voice() clears the clip but leaves the generation, so both tests are needed to drop a
    // command for a voice that has just run out.
    if (v.gen != c.gen || !v.clip) return;
    switch (c.type) {
        case Command::stop:
            // Stopped before its first block: nothing was heard, so there is nothing to fade.
            if (v.fresh) end_voice(c.slot);
            else v.stopping = true;
            break;
        case Command::volume:
            v.volume = std::clamp(c.value == c.value ? c.value : 0.0f, 0.0f, 1.0f);
            break;
        case Command::pitch:
            v.step = step_for(v.rate_ratio, c.value);
            break;
        case Command::start:
            break;
    }
}

void Mixer::end_voice(size_t i) {
    Voice& v = voices_[i];
    // Clear the pointer before publishing: after the store the game thread may free the clip.
    v.clip = nullptr;
    ended_[i].store(v.gen, std::memory_order_release);
}

void Mixer::mix(float* out, size_t frames) {
    // If the game thread holds the lock, the commands simply wait for the next block. applying_ is
    // empty at this point, so the swap gives the queue an empty vector with its capacity kept.
    if (queue_mutex_.try_lock()) {
        applying_.swap(queue_);
        queue_mutex_.unlock();
    }
    for (const Command& c : applying_) apply(c);
    applying_.clear();

    std::memset(out, 0, frames * 2 * sizeof(float));
    const float listener = listener_.load(std::memory_order_relaxed);
    float group[kAudioGroups];
    for (int g = 0; g < kAudioGroups; ++g) group[g] = group_gain_[g].load(std::memory_order_relaxed);

    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.clip) continue;
        float target = v.stopping ? 0.0f : v.volume * group[int(v.group)] * listener;
        if (v.fresh) {
            v.gain = v.target = target;
            v.ramp_left = 0;
            v.fresh = false;
        } else if (target != v.target) {
            v.target = target;
            v.ramp_left = kRampFrames;
            v.gain_step = (target - v.gain) / float(kRampFrames);
        }
        mix_voice(v, out, frames);
        bool done = !v.loop && (v.pos >> 32) >= v.clip->frames();
        // A voice that was already silent gets no ramp and ends in this same block.
        if (v.stopping && v.ramp_left == 0) done = true;
        if (done) end_voice(i);
    }
    for (size_t k = 0; k < frames * 2; ++k) out[k] = limit(out[k]);
}

// Adds one voice to the output and moves its position on. Frames whose four neighbours lie inside
// the clip go through a fast loop in runs; those near either end go one at a time through
// sample().
void Mixer::mix_voice(Voice& v, float* out, size_t frames) {
    const AudioClip& c = *v.clip;
    const int16_t* s = c.samples.data();
    const int64_t n = int64_t(c.frames());
    const uint64_t end = uint64_t(n) << 32;
    const int ch = c.channels;
    const bool stereo = ch == 2;
    auto wrap = [&](uint64_t p) {
        if (p >= end) p = v.loop ? p % end : end;
        return p;
    };
    // A silent voice (muted group or listener, faded out) only moves on.
    if (v.ramp_left == 0 && v.gain == 0.0f) {
        v.pos = v.loop ? wrap(v.pos + v.step * frames) : std::min<uint64_t>(v.pos + v.step * frames, end);
        return;
    }
    auto sample = [&](int64_t j, int k) -> float {
        if (j < 0 || j >= n) {
            if (!v.loop) return 0.0f;
            j %= n;
            if (j < 0) j += n;
        }
        return float(s[j * ch + k]);
    };
    constexpr float kFrac = float(1.0 / kFixOne);
    // The last position whose four neighbours all lie inside the clip.
    const uint64_t inner_end = n >= 4 ? uint64_t(n - 3) << 32 : 0;
    size_t i = 0;
    while (i < frames) {
        if (v.pos >= end) {
            if (!v.loop) break;
            v.pos = wrap(v.pos);
        }
        const int64_t j0 = int64_t(v.pos >> 32);
        if (j0 >= 1 && v.pos <= inner_end) {
            // A run with no wrap, no end and one kind of gain: the bulk of the work.
            size_t run = std::min<uint64_t>(frames - i, (inner_end - v.pos) / v.step + 1);
            const bool ramp = v.ramp_left > 0;
            // The run ends with the ramp, so one gain step holds for all of it.
            if (ramp) run = std::min<size_t>(run, size_t(v.ramp_left));
            float g = v.gain * kPcmScale;
            const float dg = ramp ? v.gain_step * kPcmScale : 0.0f;
            uint64_t pos = v.pos;
            const uint64_t step = v.step;
            float* o = out + 2 * i;
            if (stereo) {
                for (size_t t = 0; t < run; ++t) {
                    if (ramp) g += dg;
                    const int16_t* p = s + ((pos >> 32) - 1) * 2;
                    const float f = float(uint32_t(pos)) * kFrac;
                    o[2 * t] += hermite(p[0], p[2], p[4], p[6], f) * g;
                    o[2 * t + 1] += hermite(p[1], p[3], p[5], p[7], f) * g;
                    pos += step;
                }
            } else {
                for (size_t t = 0; t < run; ++t) {
                    if (ramp) g += dg;
                    const int16_t* p = s + ((pos >> 32) - 1);
                    const float y = hermite(p[0], p[1], p[2], p[3], float(uint32_t(pos)) * kFrac) * g;
                    o[2 * t] += y;
                    o[2 * t + 1] += y;
                    pos += step;
                }
            }
            v.pos = pos;
            if (ramp) {
                v.ramp_left -= int(run);
                // Landing exactly on the target removes rounding error; the silence test above
                // compares with exactly zero.
                v.gain = v.ramp_left == 0 ? v.target : v.gain + v.gain_step * float(run);
            }
            i += run;
            continue;
        }
        // Near the ends of the clip: one frame at a time, wrapping or padding with silence.
        if (v.ramp_left > 0) v.gain = --v.ramp_left == 0 ? v.target : v.gain + v.gain_step;
        const float g = v.gain * kPcmScale;
        const float f = float(uint32_t(v.pos)) * kFrac;
        const float l = hermite(sample(j0 - 1, 0), sample(j0, 0), sample(j0 + 1, 0), sample(j0 + 2, 0), f);
        const float r = stereo ? hermite(sample(j0 - 1, 1), sample(j0, 1), sample(j0 + 1, 1), sample(j0 + 2, 1), f) : l;
        out[2 * i] += l * g;
        out[2 * i + 1] += r * g;
        v.pos += v.step;
        ++i;
    }
    if (v.loop && v.pos >= end) v.pos = wrap(v.pos);
}

}  // namespace engine
