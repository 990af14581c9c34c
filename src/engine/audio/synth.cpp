// Renders parsed sound and music descriptions into clips.
#include "engine/audio/synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <map>
#include <thread>

#include "engine/audio/loudness.hpp"
#include "engine/audio/synth_desc.hpp"
#include "engine/audio/synth_dsp.hpp"
#include "engine/core/threads.hpp"

namespace engine::synth {

namespace {

// Turns a parsed description into PCM samples. Each copy of a sound's part, or note of an
// instrument, becomes an Instance that render_voice adds to a mono float bus; the buses are then
// mixed, run through the master echo and reverb, scaled by finish_gain and converted by to_clip.
// Sounds render one bus per part in parallel and come out mono; music renders each distinct note
// once and comes out stereo. Looped clips are folded to exactly one period. Random values come
// from seeds mixed from the master seed and indices, so thread timing does not change the result.
constexpr double kFs = kRate;
constexpr int kBlock = 32;  // control rate: sweeps and filter cutoffs move every 32 samples
constexpr double kLoopCrossfade = 0.08;  // seconds a loop's steady parts take to cross the join

// Packs a and b into 64 bits, stirs in c, then alternates shifts and multiplications so that
// neighbouring indices give unrelated seeds. The final bit keeps the result from being zero.
uint32_t mix_seed(uint32_t a, uint32_t b, uint32_t c = 0) {
    uint64_t x = (uint64_t(a) << 32 | b) ^ (uint64_t(c) * 0x9E3779B97F4A7C15ull);
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return uint32_t(x) | 1u;
}

// Decibels to an amplitude factor: -20 gives 0.1, 0 gives 1 and 6 gives about 2.
float db(float d) { return std::pow(10.0f, d / 20.0f); }

// One sounding of a voice: a copy of a sound's part or a note of an instrument.
struct Instance {
    double start = 0;     // seconds into the bus
    float gate = 0.1f;    // seconds before the release
    float note_hz = -1;   // the note's frequency; < 0 uses the voice's own freq
    float semis = 0;      // extra transposition (a copy's jitter)
    float gain = 1;       // velocity and jitter
    uint32_t seed = 1;
};

// A struck sound (sustain 0) rings out its whole decay however short its note.
float effective_gate(const VoiceDesc& v, float gate) {
    // With attack 0.002, decay 0.1 and a gate of 0.05 the result is 0.102; a gate longer than that
    // is kept.
    return v.sustain <= 0 ? std::max(gate, v.attack + v.decay) : gate;
}

// The envelope is silent from gate + release on, and 2 ms are spare. Callers size their buses with
// the same function that sets the number of rendered samples, so the two must stay in step.
double instance_length(const VoiceDesc& v, const Instance& in) {
    return effective_gate(v, in.gate) + v.release + 0.002;
}

// Adds one instance to the bus without clearing it, growing the bus when the voice runs past its
// end, so an empty vector works too. Per sample the order is oscillator, formant bank, filters,
// drive, tremolo, then envelope, volume curve and gain.
void render_voice(const VoiceDesc& v, const Instance& in, std::vector<float>& bus) {
    const float gate = effective_gate(v, in.gate);
    dsp::Envelope env(v.attack, v.decay, v.sustain, v.release, gate, kFs);
    const size_t n = size_t(std::ceil(instance_length(v, in) * kFs));
    const size_t off = size_t(std::llround(in.start * kFs));
    if (off + n > bus.size()) bus.resize(off + n, 0.0f);
    float* out = bus.data() + off;

    dsp::Noise noise(in.seed);
    const int U = v.unison;
    // Room for 16 unison voices, so v.unison must lie between 1 and 16.
    double phase[16], ratio[16];
    for (int u = 0; u < U; ++u) {
        // Spreads the voices evenly from -detune to +detune cents: three voices at 12 cents get
        // ratios of about 0.993, 1 and 1.007.
        ratio[u] = U == 1 ? 1.0 : std::pow(2.0, v.detune * (2.0 * u / (U - 1) - 1.0) / 1200.0);
        // Unison voices start at random phases so they do not begin as one loud peak; a single
        // voice starts at phase 0. These draws come from the same generator as the noise waves, so
        // their order affects the samples.
        phase[u] = U == 1 ? 0.0 : double(noise.white()) * 0.5 + 0.5;
    }
    // Detuned voices add like unrelated signals, by power, so their sum grows with the square root
    // of U.
    const double unison_norm = 1.0 / std::sqrt(double(U));
    static const double metal_ratio[6] = {1.0, 1.4471, 1.6170, 1.9265, 2.5028, 2.6637};
    double metal_phase[6] = {0, 0.13, 0.31, 0.47, 0.61, 0.83};
    double fm_phase = 0;
    double pk[7] = {0, 0, 0, 0, 0, 0, 0};
    double brown = 0;
    // The arrays bound the description: at most three filters and five formants.
    dsp::Svf svf[3], band[5];
    float band_gain[5];
    for (size_t k = 0; k < v.formants.size(); ++k) band_gain[k] = db(v.formants[k].gain_db);
    const float amp = db(v.gain_db) * in.gain;
    // A copy's transposition also moves its filter cutoffs and formants, so the whole colour of
    // the sound shifts with the pitch.
    const double jitter = std::pow(2.0, in.semis / 12.0);
    // The division makes an input of 1 still come out as 1. With drive 1, an input of 0.1 comes
    // out near 0.2, so quiet material is lifted while peaks hold.
    const double drive_k = 1.0 + v.drive, drive_norm = 1.0 / dsp::soft_clip(drive_k);

    // The pitch at t seconds into the voice. A note's frequency replaces the freq curve, while the
    // pitch curve and vibrato apply to both. Vibrato grows to full depth over 0.15 s after its
    // delay, so it is at half depth 0.075 s in.
    auto hz_at = [&](double t) {
        double base = in.note_hz > 0 ? in.note_hz : v.freq.at(float(t), gate);
        double semis = v.pitch.at(float(t), gate) + in.semis;
        if (v.vib_depth > 0 && t > v.vib_delay) {
            double fade = std::min(1.0, (t - v.vib_delay) / 0.15);
            semis += v.vib_depth * fade * std::sin(2 * dsp::kPi * v.vib_rate * t);
        }
        return base * std::pow(2.0, semis / 12.0);
    };

    // Pitch and volume are read at both ends of a block and interpolated; since one block's end is
    // the next one's start, they move without steps. Pulse width, FM index and filter cutoffs are
    // held for the block.
    for (size_t b = 0; b < n; b += kBlock) {
        const size_t e = std::min(n, b + kBlock);
        const double t0 = double(b) / kFs, t1 = double(e) / kFs;
        const double f0 = hz_at(t0), f1 = hz_at(t1);
        const double vol0 = v.volume.at(float(t0), gate), vol1 = v.volume.at(float(t1), gate);
        const double width = v.width.at(float(t0), gate);
        const double fm_index = v.fm_ratio > 0 ? v.fm_index.at(float(t0), gate) : 0.0;
        for (size_t k = 0; k < v.filters.size(); ++k)
            svf[k].set(v.filters[k].cutoff.at(float(t0), gate) * jitter, v.filters[k].q, kFs);
        for (size_t k = 0; k < v.formants.size(); ++k)
            band[k].set(v.formants[k].freq.at(float(t0), gate) * jitter, v.formants[k].q, kFs);
        const double inv = 1.0 / double(e - b);
        for (size_t i = b; i < e; ++i) {
            const double frac = double(i - b) * inv;
            const double f = f0 + (f1 - f0) * frac;
            const double dt = f / kFs;
            double x = 0;
            switch (v.wave) {
                case Wave::noise: x = noise.white(); break;
                case Wave::pink: {
                    double w = noise.white();
                    // Leaky filters with widely spread time constants, summed so that the spectrum
                    // falls by about 3 dB per octave.
                    pk[0] = 0.99886 * pk[0] + w * 0.0555179;
                    pk[1] = 0.99332 * pk[1] + w * 0.0750759;
                    pk[2] = 0.96900 * pk[2] + w * 0.1538520;
                    pk[3] = 0.86650 * pk[3] + w * 0.3104856;
                    pk[4] = 0.55000 * pk[4] + w * 0.5329522;
                    pk[5] = -0.7616 * pk[5] - w * 0.0168980;
                    x = (pk[0] + pk[1] + pk[2] + pk[3] + pk[4] + pk[5] + pk[6] + w * 0.5362) * 0.11;
                    // Stored after the sum because it carries this sample's noise into the next
                    // one.
                    pk[6] = w * 0.115926;
                    break;
                }
                case Wave::brown:
                    // A leaky running sum: the division pulls it back towards zero, so it cannot
                    // wander off. Even with the noise stuck at 1 it would settle at 1.
                    brown = (brown + 0.02 * noise.white()) / 1.02;
                    x = brown * 3.5;
                    break;
                case Wave::dust: {
                    float r = noise.white() * 0.5f + 0.5f;
                    // The chance of a click per sample is f / kFs, so the frequency is the mean
                    // number of clicks per second: 48 Hz gives 0.001 per sample. Each click has a
                    // random sign and a size from 0.5 to 1.
                    if (r < dt) x = (noise.white() < 0 ? -1.0 : 1.0) * (0.5 + 0.5 * (noise.white() * 0.5 + 0.5));
                    break;
                }
                case Wave::metal:
                    // Six square waves at ratios that are not whole numbers, so the partials form
                    // no harmonic series; dividing by six keeps the sum within -1 to 1.
                    for (int m = 0; m < 6; ++m) {
                        x += metal_phase[m] < 0.5 ? 1.0 : -1.0;
                        metal_phase[m] = dsp::wrap01(metal_phase[m] + dt * metal_ratio[m]);
                    }
                    x /= 6.0;
                    break;
                default: {
                    double mod = 0;
                    if (fm_index > 0) {
                        // The index is in radians and phases here run from 0 to 1, hence the
                        // division by 2 pi. The offset is added to a copy of the phase, never to
                        // phase[u], so modulation does not make the pitch drift.
                        mod = fm_index * std::sin(2 * dsp::kPi * fm_phase) / (2 * dsp::kPi);
                        fm_phase = dsp::wrap01(fm_phase + dt * v.fm_ratio);
                    }
                    for (int u = 0; u < U; ++u) {
                        const double d = dt * ratio[u];
                        const double p = mod != 0 ? dsp::wrap01(phase[u] + mod) : phase[u];
                        double y;
                        switch (v.wave) {
                            case Wave::triangle: y = 4.0 * std::fabs(p - 0.5) - 1.0; break;
                            // The wave falls from 1 to -1 where the phase wraps, and blep rounds
                            // that step over a sample on either side: at p = 0 the result is 0,
                            // halfway down.
                            case Wave::saw: y = 2.0 * p - 1.0 - dsp::blep(p, d); break;
                            case Wave::square:
                            case Wave::pulse: {
                                const double w = v.wave == Wave::square ? 0.5 : width;
                                y = p < w ? 1.0 : -1.0;
                                y += dsp::blep(p, d);
                                // The rising edge sits at p = 0 and the falling one at p = w.
                                // Shifting the phase by 1 - w brings the falling edge to 0, where
                                // blep expects it.
                                y -= dsp::blep(dsp::wrap01(p + 1.0 - w), d);
                                // A width of 0.25 averages -0.5, so its levels become 1.5 and
                                // -0.5.
                                y -= 2.0 * w - 1.0;  // no offset from a narrow pulse
                                break;
                            }
                            default:
                                if (v.harmonics.empty()) {
                                    y = std::sin(2 * dsp::kPi * p);
                                } else {
                                    y = 0;
                                    for (size_t h = 0; h < v.harmonics.size(); ++h) {
                                        // Partials from 21.6 kHz up are left out because they
                                        // would alias. Higher ones only lie further up, so the
                                        // loop can stop: at 5 kHz the first four sound.
                                        if (f * double(h + 1) * ratio[u] >= kFs * 0.45) break;
                                        y += v.harmonics[h] * std::sin(2 * dsp::kPi * dsp::wrap01(p * double(h + 1)));
                                    }
                                }
                        }
                        x += y;
                        phase[u] = dsp::wrap01(phase[u] + d);
                    }
                    x *= unison_norm;
                }
            }
            if (!v.formants.empty()) {
                // The bands in parallel; k * band is the band pass with unity gain at its peak.
                double sum = 0, lp, bp, hp;
                for (size_t k = 0; k < v.formants.size(); ++k) {
                    band[k].run(x, lp, bp, hp);
                    sum += band_gain[k] * band[k].k * bp;
                }
                x = sum;
            }
            // Filters run in series, each fed by the one before, unlike the parallel formant bank.
            for (size_t k = 0; k < v.filters.size(); ++k) {
                double lp, bp, hp;
                svf[k].run(x, lp, bp, hp);
                x = v.filters[k].type == FilterType::lowpass ? lp : v.filters[k].type == FilterType::highpass ? hp : bp;
            }
            if (v.drive > 0) x = dsp::soft_clip(x * drive_k) * drive_norm;
            const double t = double(i) / kFs;
            // The gain swings between 1 and 1 - trem_depth, starting at 1.
            if (v.trem_depth > 0) x *= 1.0 - v.trem_depth * (0.5 - 0.5 * std::cos(2 * dsp::kPi * v.trem_rate * t));
            const double vol = vol0 + (vol1 - vol0) * frac;
            // The envelope must be stepped exactly once per sample and in order, since each call
            // multiplies its decaying level. Adding to the bus lets overlapping copies sum.
            out[i] += float(x * env.next(t) * vol * amp);
        }
    }
}

// Works in place and does not lengthen the bus, so the caller must already have left echo_tail
// seconds of room after the last sound.
void apply_echo(const EchoDesc& e, std::vector<float>& bus) {
    if (!e.on()) return;
    dsp::Echo echo(e.time, e.feedback, e.mix, kFs);
    echo.run(bus.data(), bus.size());
}

// For a time of 0.25 s and feedback 0.5 this is about 2.7 s, the time the repeats take to fall by
// 60 dB.
double echo_tail(const EchoDesc& e) { return e.on() ? dsp::Echo::tail(e.time, e.feedback) : 0.0; }

void scale(std::vector<float>& pcm, float k) {
    float* p = pcm.data();
    for (size_t i = 0, n = pcm.size(); i < n; ++i) p[i] *= k;
}

// Holds every frame at or below `ceiling` with a gain that ramps down over
// 2 ms before a peak and back up over 80 ms after it: the few peaks that
// stick out of a levelled piece are tucked in without a click.
// False when no frame was over the ceiling (nothing changed).
bool limit_peaks(std::vector<float>& pcm, int channels, float ceiling) {
    const size_t ch = size_t(channels), frames = pcm.size() / ch;
    std::vector<float> g(frames, 1.0f);
    bool any = false;
    for (size_t i = 0; i < frames; ++i) {
        float a = 0;
        for (size_t c = 0; c < ch; ++c) a = std::max(a, std::fabs(pcm[i * ch + c]));
        if (a > ceiling) g[i] = ceiling / a, any = true;
    }
    if (!any) return false;
    const float attack = float(1.0 / (0.002 * kFs)), release = float(1.0 / (0.08 * kFs));
    for (size_t i = frames - 1; i-- > 0;) g[i] = std::min(g[i], g[i + 1] + attack);
    for (size_t i = 1; i < frames; ++i) g[i] = std::min(g[i], g[i - 1] + release);
    for (size_t i = 0; i < frames; ++i)
        for (size_t c = 0; c < ch; ++c) pcm[i * ch + c] *= g[i];
    return true;
}

// Levels a clip to `target` LUFS: a piece of music by its integrated
// loudness, an effect by its loudest 400 ms. Peaks the gain would push over
// the ceiling are limited, and a last trim keeps the true peak under it.
void level_loudness(std::vector<float>& pcm, int channels, bool music, float target) {
    const size_t frames = pcm.size() / size_t(channels);
    auto loudness = [&] {
        Loudness l = measure_loudness(pcm.data(), frames, channels, kRate, false);
        // A mono effect is heard in both ears.
        if (channels == 1) l.integrated += 3.0103, l.momentary_max += 3.0103;
        return l;
    };
    const float ceiling = db(float(kPeakCeiling));
    for (int pass = 0; pass < 2; ++pass) {
        Loudness l = loudness();
        const double now = music ? l.integrated : l.momentary_max;
        if (now <= -199) return;  // silence stays silence
        scale(pcm, db(float(target - now)));
        // Room for the peaks between samples; limiting costs a little loudness,
        // so the level is measured once more after it.
        if (!limit_peaks(pcm, channels, ceiling * db(-0.3f))) break;
    }
    const double peak = true_peak(pcm.data(), frames, channels);
    if (peak > kPeakCeiling) scale(pcm, db(float(kPeakCeiling - peak)));
}

void finish_gain(const MasterDesc& m, std::vector<float>& pcm, int channels, bool music) {
    if (m.loudness_lufs) {
        level_loudness(pcm, channels, music, *m.loudness_lufs);
        if (m.gain_db != 0) scale(pcm, db(m.gain_db));
        return;
    }
    float k = db(m.gain_db);
    if (m.normalize_db) {
        float peak = 0;
        for (float s : pcm) peak = std::max(peak, std::fabs(s));
        if (peak > 0) k *= db(*m.normalize_db) / peak;
    }
    float* p = pcm.data();
    for (size_t i = 0, n = pcm.size(); i < n; ++i) p[i] *= k;
}

AudioClipPtr to_clip(const std::string& name, int channels, const std::vector<float>& pcm) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->rate = kRate;
    clip->channels = channels;
    clip->samples.resize(pcm.size());
    const float* in = pcm.data();
    int16_t* out = clip->samples.data();
    for (size_t i = 0, n = pcm.size(); i < n; ++i) {
        float v = in[i] * 32767.0f;
        // Clamping comes before the conversion, since a float outside the range of int16_t has no
        // defined result.
        v = v > 32767.0f ? 32767.0f : v < -32767.0f ? -32767.0f : v;
        // The cast cuts towards zero, so half a step is added away from zero first: 0.6 becomes 1
        // and -0.6 becomes -1.
        out[i] = int16_t(v < 0 ? v - 0.5f : v + 0.5f);
    }
    return clip;
}

// Runs fn(0..n-1) on a few threads; each index writes only its own output.
template <class F> void parallel_for(size_t n, F fn) {
    size_t threads = threads_allowed() ? std::min<size_t>(n, worker_threads()) : 1;
    if (threads <= 1) {
        for (size_t i = 0; i < n; ++i) fn(i);
        return;
    }
    std::atomic<size_t> next{0};
    std::vector<std::future<void>> jobs;
    for (size_t t = 0; t < threads; ++t)
        jobs.push_back(std::async(std::launch::async, [&] {
            for (size_t i; (i = next.fetch_add(1)) < n;) fn(i);
        }));
    for (auto& j : jobs) j.get();
}

// A loop's part held to the end of the period (a steady bed: an engine's
// hum, a hiss) goes on through the join: its sound past the end fades out
// over the first `xfade` frames while its own start fades in. The fade keeps
// the power steady for whatever the two ends have in common: a steady tone
// (the same at both ends) crosses with gains that sum to one, noise (unlike
// at the ends) with equal power. Any other part (hits and their copies) wraps
// round: what rings past the end is added to the start.
void fold_part(const std::vector<float>& bus, bool bed, size_t period, size_t xfade, std::vector<float>& out) {
    if (!bed) {
        // With a period of 48000, sample 96010 lands on 10. The period must not be zero.
        for (size_t i = 0; i < bus.size(); ++i) out[i % period] += bus[i];
        return;
    }
    // Zero when nothing reaches past the period; the loops below then do not run and n is never
    // divided by.
    const size_t n = std::min(xfade, bus.size() > period ? bus.size() - period : 0);
    double xy = 0, xx = 0, yy = 0;
    for (size_t j = 0; j < n; ++j) {
        const double x = bus[j], y = bus[period + j];
        xy += x * y;
        xx += x * x;
        yy += y * y;
    }
    // How alike the two ends are, from 0 to 1. Opposed ends count as unlike, and so does silence,
    // which would otherwise divide by zero.
    const double rho = xx > 0 && yy > 0 ? std::clamp(xy / std::sqrt(xx * yy), 0.0, 1.0) : 0.0;
    for (size_t i = 0; i < period && i < bus.size(); ++i) out[i] += bus[i];
    for (size_t j = 0; j < n; ++j) {
        // a: the start fading in; b: the end fading out, a² + b² + 2ab·rho = 1.
        const double a = std::sin(dsp::kPi / 2 * double(j) / double(n));
        // Halfway, a is 0.707: b is then 0.293 for identical ends (rho 1) and 0.707 for unrelated
        // ones (rho 0).
        const double b = -a * rho + std::sqrt(1 - a * a * (1 - rho * rho));
        // The start is already in out at full gain, so a - 1 brings it down to a. At j = 0 the
        // output is bus[period], the sample that follows the loop's last one, which makes the join
        // continuous.
        out[j] += float(bus[j] * (a - 1) + bus[period + j] * b);
    }
}

// The room and the echo of a loop are those of the loop playing on and on:
// they run over enough rounds to settle and the last round is kept.
void loop_effects(const MasterDesc& m, std::vector<float>& loop) {
    double tail = echo_tail(m.echo) + (m.reverb_mix > 0 ? dsp::Reverb::tail(m.reverb_size) : 0);
    if (tail <= 0) return;
    const size_t period = loop.size();
    // A tail of 2.5 s on a loop of 1 s gives four rounds, so at least a whole tail has played
    // before the round that is kept.
    const size_t rounds = 1 + size_t(std::ceil(tail * kFs / double(period)));
    std::vector<float> run(period * rounds);
    for (size_t r = 0; r < rounds; ++r) std::copy(loop.begin(), loop.end(), run.begin() + long(r * period));
    apply_echo(m.echo, run);
    if (m.reverb_mix > 0) {
        dsp::Reverb room(m.reverb_size, kFs, 0);
        std::vector<float> dry = run;
        room.run(dry.data(), run.data(), run.size(), m.reverb_mix);
    }
    std::copy(run.end() - long(period), run.end(), loop.begin());
}

AudioClipPtr render_sound(const SoundDesc& d, const std::string& name) {
    const size_t period = d.loop ? size_t(std::ceil(d.length * kFs)) : 0;
    const size_t xfade = d.loop ? std::min(period / 2, size_t(kLoopCrossfade * kFs)) : 0;
    // Where every copy of every part sounds.
    std::vector<std::vector<Instance>> copies(d.parts.size());
    std::vector<char> bed(d.parts.size(), 0);
    double end = 0;
    for (size_t p = 0; p < d.parts.size(); ++p) {
        const VoiceDesc& v = d.parts[p];
        Random rng(mix_seed(d.master.seed, uint32_t(p), 77));
        // A bed of a loop is held on through the crossfade after the join.
        bed[p] = d.loop && v.repeat == 1 && v.at < d.length && v.at + v.length >= d.length;
        for (int c = 0; c < v.repeat; ++c) {
            Instance in;
            in.start = v.at + (v.every > 0 ? c * v.every : double(rng.value()) * v.spread);
            in.gate = bed[p] ? std::max(v.length, float(d.length + kLoopCrossfade - v.at)) : v.length;
            in.semis = v.jitter_semitones > 0 ? (rng.value() * 2 - 1) * v.jitter_semitones : 0;
            in.gain = v.jitter_db > 0 ? db(-rng.value() * v.jitter_db) : 1;
            in.seed = mix_seed(d.master.seed, uint32_t(p), uint32_t(c) + 1);
            copies[p].push_back(in);
            end = std::max(end, in.start + instance_length(v, in) + echo_tail(v.echo));
        }
    }
    double tail = echo_tail(d.master.echo) + (d.master.reverb_mix > 0 ? dsp::Reverb::tail(d.master.reverb_size) : 0);
    if (d.loop) tail = 0;  // the loop's room is added after folding
    size_t frames = size_t(std::ceil((end + tail) * kFs)) + 1;
    if (d.length > 0) frames = std::max(frames, size_t(std::ceil(d.length * kFs)));

    std::vector<std::vector<float>> buses(d.parts.size());
    parallel_for(d.parts.size(), [&](size_t p) {
        buses[p].assign(frames, 0.0f);
        for (const Instance& in : copies[p]) render_voice(d.parts[p], in, buses[p]);
        apply_echo(d.parts[p].echo, buses[p]);
    });
    std::vector<float> pcm;
    if (d.loop) {
        pcm.assign(period, 0.0f);
        for (size_t p = 0; p < buses.size(); ++p) fold_part(buses[p], bed[p], period, xfade, pcm);
        buses.clear();
        loop_effects(d.master, pcm);
        finish_gain(d.master, pcm, 1, false);
        return to_clip(name, 1, pcm);
    }
    pcm.assign(frames, 0.0f);
    for (auto& b : buses) {
        const float* src = b.data();
        float* dst = pcm.data();
        for (size_t i = 0, n = std::min(frames, b.size()); i < n; ++i) dst[i] += src[i];
    }
    apply_echo(d.master.echo, pcm);
    if (d.master.reverb_mix > 0) {
        dsp::Reverb room(d.master.reverb_size, kFs, 0);
        std::vector<float> dry = pcm;
        room.run(dry.data(), pcm.data(), pcm.size(), d.master.reverb_mix);
    }

    float peak = 0;
    for (float s : pcm) peak = std::max(peak, std::fabs(s));
    if (d.length > 0) {
        pcm.resize(size_t(std::ceil(d.length * kFs)));
        size_t fade = std::min(pcm.size(), size_t(0.005 * kFs));
        for (size_t i = 0; i < fade; ++i) pcm[pcm.size() - 1 - i] *= float(i) / float(fade);
    } else {
        // What is left once the sound has died 80 dB below its peak is cut.
        size_t last = pcm.size();
        while (last > 1 && std::fabs(pcm[last - 1]) < peak * 1e-4f) --last;
        pcm.resize(std::min(pcm.size(), last + size_t(0.002 * kFs)));
    }
    if (d.fade_out > 0) {
        size_t fade = std::min(pcm.size(), size_t(d.fade_out * kFs));
        for (size_t i = 0; i < fade; ++i) pcm[pcm.size() - 1 - i] *= float(i) / float(fade);
    }
    finish_gain(d.master, pcm, 1, false);
    return to_clip(name, 1, pcm);
}

AudioClipPtr render_music(const MusicDesc& d, const std::string& name) {
    const double step = d.step_seconds();
    auto step_time = [&](int s) { return s * step + ((s & 1) ? d.swing * step : 0.0); };

    std::vector<std::vector<Instance>> notes(d.instruments.size());
    int base = 0;
    double end = 0;
    for (const SongEntry& se : d.song) {
        const Pattern& p = d.patterns[size_t(se.pattern)];
        for (const Row& row : p.rows) {
            const VoiceDesc& inst = d.instruments[size_t(row.instrument)];
            const int stretch = p.steps / int(row.cells.size());
            for (size_t c = 0; c < row.cells.size(); ++c) {
                const Cell& cell = row.cells[c];
                if (cell.kind != Cell::note && cell.kind != Cell::hit) continue;
                size_t held = c + 1;
                while (held < row.cells.size() && row.cells[held].kind == Cell::hold) ++held;
                int s0 = base + int(c) * stretch, s1 = base + int(held) * stretch;
                Instance in;
                in.start = step_time(s0);
                in.gate = float((step_time(s1) - in.start) * inst.gate);
                if (cell.kind == Cell::note) {
                    float midi = float(cell.midi) + inst.transpose + (inst.drum ? 0.0f : float(se.transpose));
                    in.note_hz = midi_to_hz(midi);
                }
                in.gain = cell.velocity;
                auto add = [&](int i) {
                    in.seed = mix_seed(d.master.seed, uint32_t(i), uint32_t(notes[size_t(i)].size()));
                    notes[size_t(i)].push_back(in);
                    const VoiceDesc& v = d.instruments[size_t(i)];
                    end = std::max(end, in.start + instance_length(v, in) + echo_tail(v.echo));
                };
                add(row.instrument);
                for (int l : inst.layers) add(l);
            }
        }
        base += p.steps;
    }
    const double total = base * step;
    const size_t total_frames = size_t(std::llround(total * kFs));
    double tail = echo_tail(d.master.echo) + (d.master.reverb_mix > 0 ? dsp::Reverb::tail(d.master.reverb_size) : 0);
    const size_t frames = std::max(total_frames, size_t(std::ceil((end + tail) * kFs))) + 1;

    // A piece repeats itself: each distinct note of an instrument (its pitch
    // and length) is rendered once and then added wherever it sounds. Drums
    // and noises therefore repeat exactly, the way a drum machine plays.
    std::vector<float> left(frames, 0.0f), right(frames, 0.0f), bus;
    for (size_t i = 0; i < d.instruments.size(); ++i) {
        if (notes[i].empty()) continue;
        const VoiceDesc& v = d.instruments[i];
        std::map<std::pair<float, float>, std::vector<float>> rendered;
        bus.assign(frames, 0.0f);
        for (const Instance& in : notes[i]) {
            auto key = std::make_pair(in.note_hz, in.gate);
            auto it = rendered.find(key);
            if (it == rendered.end()) {
                Instance unit = in;
                unit.start = 0;
                unit.gain = 1;
                uint32_t hz_bits, gate_bits;
                std::memcpy(&hz_bits, &in.note_hz, 4);
                std::memcpy(&gate_bits, &in.gate, 4);
                unit.seed = mix_seed(d.master.seed ^ hz_bits, uint32_t(i), gate_bits);
                std::vector<float> wave;
                render_voice(v, unit, wave);
                it = rendered.emplace(key, std::move(wave)).first;
            }
            const size_t off = size_t(std::llround(in.start * kFs));
            const float* w = it->second.data();
            const size_t n = std::min(it->second.size(), frames - std::min(frames, off));
            float* b = bus.data() + off;
            const float g = in.gain;
            for (size_t k = 0; k < n; ++k) b[k] += w[k] * g;
        }
        apply_echo(v.echo, bus);
        const float gl = std::min(1.0f, 1.0f - v.pan), gr = std::min(1.0f, 1.0f + v.pan);
        const float* b = bus.data();
        float *l = left.data(), *r = right.data();
        for (size_t k = 0; k < frames; ++k) {
            l[k] += b[k] * gl;
            r[k] += b[k] * gr;
        }
    }
    bus = {};
    apply_echo(d.master.echo, left);
    apply_echo(d.master.echo, right);
    if (d.master.reverb_mix > 0) {
        // One room heard by two ears a few samples apart, on two threads.
        std::vector<float> mid(frames);
        for (size_t k = 0; k < frames; ++k) mid[k] = 0.5f * (left[k] + right[k]);
        auto room = [&](std::vector<float>& ch, int spread) {
            dsp::Reverb r(d.master.reverb_size, kFs, spread);
            r.run(mid.data(), ch.data(), frames, d.master.reverb_mix);
        };
        if (threads_allowed()) {
            auto other = std::async(std::launch::async, room, std::ref(right), 23);
            room(left, 0);
            other.get();
        } else {
            room(right, 23);
            room(left, 0);
        }
    }
    if (d.loop && total_frames > 0) {
        // What rings on past the end is heard again at the start of the next
        // round, so the loop joins without a seam.
        for (size_t k = total_frames; k < frames; ++k) {
            left[(k - total_frames) % total_frames] += left[k];
            right[(k - total_frames) % total_frames] += right[k];
        }
        left.resize(total_frames);
        right.resize(total_frames);
    }
    std::vector<float> pcm(left.size() * 2);
    {
        float* p = pcm.data();
        const float *l = left.data(), *r = right.data();
        for (size_t k = 0, n = left.size(); k < n; ++k) {
            p[2 * k] = l[k];
            p[2 * k + 1] = r[k];
        }
    }
    finish_gain(d.master, pcm, 2, true);
    return to_clip(name, 2, pcm);
}

}  // namespace

// The header line picks the parser and renderer, and any other kind, including an empty one,
// throws.
AudioClipPtr render(const std::string& text, const std::string& source, const std::string& name) {
    std::string kind = description_kind(text);
    if (kind == "sound") return render_sound(parse_sound(text, source), name);
    if (kind == "music") return render_music(parse_music(text, source), name);
    throw std::runtime_error(source + ":1: the first line must be 'rexdays-sound 1' or 'rexdays-music 1'");
}

unsigned worker_threads() {
#ifdef __EMSCRIPTEN__
    return 2;
#else
    return std::max(1u, std::thread::hardware_concurrency());
#endif
}

}  // namespace engine::synth
