// The sound description format: what it renders and how it fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/audio/loudness.hpp"
#include "engine/audio/sound_stats.hpp"
#include "engine/audio/synth.hpp"
#include "engine/core/threads.hpp"
#include "engine/io/disk_cache.hpp"

using engine::synth::render;

namespace {

// Returns the message of the exception that render throws. A description that renders after all
// yields "(no error)", which matches no expected message, so the case fails with a readable text.
// The default file name supplies the "x.sound" that the expected messages begin with.
std::string error_of(const std::string& text, const std::string& file = "x.sound") {
    try {
        render(text, file, "x");
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// Zero crossings upwards per second of the first channel: the pitch of a plain tone.
double frequency(const engine::AudioClip& c, double from_s, double to_s) {
    // The end is clamped to the clip but the start is not. The window must therefore begin inside
    // the clip and before to_s: b - a is unsigned and would wrap round otherwise.
    size_t a = size_t(from_s * c.rate), b = std::min(c.frames(), size_t(to_s * c.rate));
    int n = 0;
    for (size_t i = a + 1; i < b; ++i) {
        // Samples are interleaved, so stepping by the channel count stays on the first channel,
        // for mono and stereo clips alike.
        int16_t p = c.samples[(i - 1) * size_t(c.channels)], q = c.samples[i * size_t(c.channels)];
        // Zero counts as positive, so a crossing that lands exactly on a zero sample is counted
        // once, not twice or missed.
        if (p < 0 && q >= 0) ++n;
    }
    // The count is a whole number, so the window's length sets the resolution. Over 0.4 s a 440 Hz
    // tone gives about 176 crossings, and one more or less moves the result by 2.5 Hz; over 0.1 s
    // it moves by 10 Hz. The tolerances in the tests below have to leave room for that.
    return n / (double(b - a) / c.rate);
}

// Full level from the first sample, held for 0.5 s, then a release of 0.01 s: 0.51 s in all. The
// digest table and the `like` test use this text too, so editing it changes their results as well.
const char* kTone = "rexdays-sound 1\npart t\n  freq A4\n  length 0.5\n  envelope 0 0 1 0.01\n";

}  // namespace

TEST(Synth, MalformedDescriptionsNameTheLineAndTheReason) {
    struct Case {
        const char* text;
        // Only the beginning of the message. Range errors go on with limits that some cases leave
        // out.
        const char* error;
    } cases[] = {
        {"", "x.sound:1: the first line must be 'rexdays-sound 1' or 'rexdays-music 1'"},
        {"rexdays-sound 2\npart a\n", "x.sound:1: version 2 is newer than this game reads (1)"},
        {"rexdays-sound 1\n", "x.sound:1: a sound needs at least one part"},
        {"rexdays-sound 1\npart a\n  fitler lowpass 300\n", "x.sound:3: unknown statement 'fitler' in part 'a'"},
        {"rexdays-sound 1\npart a\n  wave sawtooth\n", "x.sound:3: 'wave': unknown wave 'sawtooth'"},
        {"rexdays-sound 1\npart a\n  freq 880 .. -3\n", "x.sound:3: 'freq': a frequency in Hz or a note must be within"},
        {"rexdays-sound 1\npart a\n  freq 880 .. 0 exp\n", "x.sound:3: 'freq': a frequency in Hz or a note must be within"},
        {"rexdays-sound 1\npart a\n  envelope 0.1 0.2\n", "x.sound:3: 'envelope': needs a sustain level"},
        {"rexdays-sound 1\npart a\n  gain loud\n", "x.sound:3: 'gain': needs decibels, got 'loud'"},
        {"rexdays-sound 1\npart a\n  length 1 2\n", "x.sound:3: 'length': unexpected '2'"},
        {"rexdays-sound 1\npart a like b\n", "x.sound:2: 'part': no part named 'b' before this line"},
        {"rexdays-sound 1\npart a\npart a\n", "x.sound:3: 'part': a second part named 'a'"},
        {"rexdays-sound 1\nreverb 2 0.5\npart a\n", "x.sound:2: 'reverb': a room size must be within 0 .. 1, got 2"},
        {"rexdays-music 1\ntempo 120\n", "x.sound:2: a piece of music needs a 'song' line"},
        {"rexdays-music 1\npattern p\n  bass C2\nsong p\n", "x.sound:3: no instrument named 'bass'"},
        {"rexdays-music 1\ninstrument b\npattern p\n  b C2 D2 E2\nsong p\n",
         "x.sound:4: a row of 3 cells does not divide pattern 'p' of 16 steps"},
        {"rexdays-music 1\ninstrument b\npattern p\n  b C2 H2 . .\nsong p\n", "x.sound:4: 'b': 'H2' is not a note"},
        {"rexdays-music 1\ninstrument b\npattern p\n  b C2\nsong p q\n", "x.sound:5: 'song': no pattern named 'q'"},
        {"rexdays-music 1\ninstrument b\ntempo 90\n", "x.sound:3: 'tempo' belongs before the first instrument or pattern"},
        {"rexdays-music 1\ninstrument b\n  layer c\n", "x.sound:3: 'layer': no instrument named 'c' before this one"},
        {"rexdays-sound 1\nloop yes\npart a\n", "x.sound:2: 'loop': a looping sound needs a 'length'"},
        {"rexdays-sound 1\nnormalize -3\nloudness -20\npart a\n",
         "x.sound:3: 'loudness': 'normalize' and 'loudness' both set the level: keep one"},
        {"rexdays-sound 1\nloudness 3\npart a\n", "x.sound:2: 'loudness': a loudness in LUFS must be within -60 .. -1, got 3"},
        {"rexdays-sound 1\nlength 1\nloop maybe\npart a\n", "x.sound:3: 'loop': expects yes or no, got 'maybe'"},
        {"rexdays-sound 1\npart a\n  formant 800 width 3\n", "x.sound:3: 'formant': expects 'q Q' or 'gain DB', got 'width'"},
        {"rexdays-sound 1\npart a\n  formant 1 .. 2 .. 3 .. 4 .. 5 .. 6\n  formant 1\n  formant 1\n  formant 1\n  formant 1\n  formant 1\n",
         "x.sound:8: 'formant': at most 5 formants"},
    };
    for (const Case& c : cases) {
        std::string e = error_of(c.text);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; any mismatch gives npos.
        EXPECT_EQ(e.rfind(c.error, 0), 0u) << "for:\n" << c.text << "\ngot: " << e;
    }
}

// The numbers follow 12 * (octave + 1) + semitone: A4 is 12 * 5 + 9 = 69, and C-1 is 0. G#9 comes
// to 128, one past MIDI's top note of 127, and is still accepted. C#4 and Db4 are two spellings of
// one number.
TEST(Synth, NoteNames) {
    struct Case {
        const char* name;
        int midi;
    } cases[] = {{"A4", 69}, {"C4", 60}, {"C#4", 61}, {"Db4", 61}, {"B3", 59}, {"C-1", 0}, {"G#9", 128}, {"Bb0", 22}};
    for (auto c : cases) {
        // Reset for each name, so a call that reports success without setting the number cannot
        // pass on the previous result.
        int m = -1;
        EXPECT_TRUE(engine::synth::note_number(c.name, m)) << c.name;
        EXPECT_EQ(m, c.midi) << c.name;
    }
    int m;
    // Rejected here are a letter outside A to G, a lower-case letter, a missing octave, an octave
    // of two digits and a minus sign with no digit after it. Only the return value is checked, so
    // m may stay unset.
    for (const char* bad : {"H4", "c4", "A", "A#", "x", "A44", "Ab-"}) EXPECT_FALSE(engine::synth::note_number(bad, m)) << bad;
    EXPECT_NEAR(engine::synth::midi_to_hz(69), 440.0f, 1e-3f);
}

TEST(Synth, LoudnessLevelsAnEffectByItsLoudestMomentAndAPieceByItsWhole) {
    // A 440 Hz tone: its loudest 400 ms read the target, in both ears.
    auto tone = render("rexdays-sound 1\nloudness -20\npart a\n  length 1\n  envelope 0 0 1 0\n", "t", "t");
    engine::Loudness l = engine::measure_loudness(*tone);
    EXPECT_NEAR(l.momentary_max, -20, 0.2);
    // Asked for more than the peak allows: the tone's peaks are held under -1 dBTP.
    auto loud = render("rexdays-sound 1\nloudness -2\npart a\n  length 1\n  envelope 0 0 1 0\n", "t", "t");
    // The ceiling wins over the requested loudness, so this checks the true peak and not whether
    // -2 LUFS was reached. The 0.05 dB allows for measuring error.
    EXPECT_LE(engine::measure_loudness(*loud).true_peak, engine::synth::kPeakCeiling + 0.05);
    // A piece: the integrated loudness over its length.
    auto piece = render("rexdays-music 1\nloudness -18\ninstrument b\n  envelope 0.01 0.1 0.8 0.1\npattern p\n  b C4 E4 G4 C5\nsong p p p p\n",
                        "m", "m");
    EXPECT_NEAR(engine::measure_loudness(*piece).integrated, -18, 0.3);
}

// What the synthesiser makes of a few descriptions, as digests of the
// samples. Rendered clips are cached on disk under kSynthVersion, so a change
// to the synthesiser that alters any of these must raise it (and then update
// the digests here); otherwise players would go on hearing their old renders.
TEST(Synth, ItsOutputChangesOnlyWithItsVersion) {
    struct Case {
        const char* what;
        const char* text;
        uint64_t digest;
    } cases[] = {
        {"a plain tone", kTone, 0x555c29b7100e4de9ull},
        {"noise copies in a room, levelled",
         "rexdays-sound 1\nseed 9\nloudness -18\nreverb 0.6 0.3\npart n\n  wave noise\n  length 0.05\n  filter bandpass 1800 q 2\n"
         "  repeat 12 0.8\n  jitter 4 6\npart b\n  wave saw\n  unison 3 12\n  freq 110 .. 80 over 0.5\n  length 0.6\n  drive 2\n",
         0x0afe9257c0d611e5ull},
        {"a loop with a bed", "rexdays-sound 1\nlength 0.5\nloop yes\nnormalize -3\npart hum\n  wave pulse 0.3\n  freq 90\n"
                              "  length 0.5\n  filter lowpass 900\npart tick\n  wave metal\n  freq 400\n  at 0.45\n  length 0.1\n",
         0x130851489cf55a19ull},
        {"a piece in a room, levelled",
         "rexdays-music 1\ntempo 150\nloudness -16\nreverb 0.7 0.25\necho 0.2 0.3 0.2\ninstrument lead\n  wave square\n"
         "  envelope 0.01 0.2 0.5 0.1\n  pan -0.3\ninstrument kick\n  drum\n  freq 50\n  pitch 12 .. 0 over 0.05\n"
         "  envelope 0.001 0.2 0 0.02\npattern p\n  lead C4 E4 G4 - C5 . G4 E4\n  kick x . x . x . x .\nsong p p+5\n",
         0x8f87a4c8462fab66ull},
    };
    // Collects the digests in a form ready to paste into the table. The checks in the loop do not
    // stop the test, so one run gathers the new value of every case even when the first one
    // differs.
    std::string got;
    for (const Case& c : cases) {
        auto clip = render(c.text, "golden", "golden");
        // Hashes the raw bytes of the samples, two to a sample, with the channel count passed
        // alongside. A change of a single sample step is therefore meant to show, however
        // inaudible it is.
        const uint64_t d = engine::disk_cache::checksum(
            std::string_view(reinterpret_cast<const char*>(clip->samples.data()), clip->samples.size() * 2), clip->channels);
        char line[128];
        std::snprintf(line, sizeof line, "%s: 0x%016llx\n", c.what, (unsigned long long)d);
        got += line;
        EXPECT_EQ(d, c.digest) << c.what << ": the synthesiser's output changed. If that is meant, raise kSynthVersion ("
                               << engine::synth::kSynthVersion << ") and put the new digests here";
        // The same on one thread (a build without threads).
        engine::set_threads_allowed(false);
        // Threads are allowed again straight after this render, so the next case makes its first
        // clip with them once more.
        auto alone = render(c.text, "golden", "golden");
        engine::set_threads_allowed(true);
        // Compared with the clip just rendered, not with the stored digest, so a difference
        // between the threaded and single-threaded paths shows up apart from a deliberate change
        // of output.
        EXPECT_EQ(alone->samples, clip->samples) << c.what << ": on one thread";
    }
    // Fails as soon as the version is raised, and prints the new digests with the failure. The
    // number here has to be changed together with the table.
    EXPECT_EQ(engine::synth::kSynthVersion, 2) << "a new version: update the digests above to its output\n" << got;
    std::printf("%s", got.c_str());
}

TEST(Synth, RendersTheSameSamplesEveryTime) {
    const std::string text = "rexdays-sound 1\nseed 4\npart n\n  wave noise\n  length 0.2\n  repeat 5 0.3\n  jitter 3 6\n";
    // Noise, repeats and jitter all draw on chance, so equal samples show that the seed in the
    // text decides them and that nothing carries over from one render to the next.
    auto a = render(text, "n.sound", "n"), b = render(text, "n.sound", "n");
    EXPECT_EQ(a->samples, b->samples);
    auto c = render("rexdays-sound 1\nseed 5\npart n\n  wave noise\n  length 0.2\n  repeat 5 0.3\n  jitter 3 6\n", "n", "n");
    EXPECT_NE(a->samples, c->samples) << "another seed scatters the copies differently";
}

TEST(Synth, TonesSweepsAndCopies) {
    auto tone = render(kTone, "t", "t");
    EXPECT_EQ(tone->channels, 1);
    EXPECT_EQ(tone->rate, engine::synth::kRate);
    EXPECT_NEAR(tone->seconds(), 0.51, 0.01);
    // The window keeps clear of the tone's start and of its release.
    EXPECT_NEAR(frequency(*tone, 0.05, 0.45), 440, 3);

    auto sweep = render("rexdays-sound 1\npart s\n  freq 200 .. 800 exp over 1\n  length 1\n  envelope 0 0 1 0\n", "s", "s");
    // An exponential sweep from 200 to 800 Hz in 1 s passes through 200 * 4^t. Each window is
    // compared with the pitch at its middle: about 214 Hz at 0.05 s and 746 Hz at 0.95 s.
    EXPECT_NEAR(frequency(*sweep, 0.0, 0.1), 200 * std::pow(4.0, 0.05), 12);
    EXPECT_NEAR(frequency(*sweep, 0.9, 1.0), 200 * std::pow(4.0, 0.95), 30);

    // `like` copies a part; what follows overrides it. A struck part
    // (sustain 0) rings out its decay however short its gate.
    auto pair = render(std::string(kTone) + "part u like t\n  at 1\n  freq A5\n", "p", "p");
    // The copy keeps the 0.5 s length and 0.01 s release of the tone but starts at 1 s: 1 + 0.5 +
    // 0.01 = 1.51.
    EXPECT_NEAR(pair->seconds(), 1.51, 0.01);
    EXPECT_NEAR(frequency(*pair, 1.05, 1.45), 880, 5);
    auto struck = render("rexdays-sound 1\npart k\n  length 0.01\n  envelope 0.001 0.5 0 0.01\n", "k", "k");
    // Gate and release alone would come to about 0.02 s, so a clip this long can only come from
    // the 0.5 s decay.
    EXPECT_GT(struck->seconds(), 0.4);
}

TEST(Synth, MusicFollowsTheSongTempoAndTransposition) {
    // At tempo 120 a beat lasts 0.5 s and a step, a sixteenth, 0.125 s, so 8 steps take 1 s. The
    // A4 and its three '-' hold for 0.5 s and rests fill the remainder. `p+12` repeats the pattern
    // an octave higher from 1 s on, which is why the second window looks for 880 Hz there.
    const std::string piece = R"(rexdays-music 1
tempo 120
pattern_length 8
instrument pipe
  wave sine
  envelope 0 0 1 0.01
pattern p
  pipe A4 - - - . . . .
song p p+12
)";
    auto m = render(piece, "m.music", "m");
    EXPECT_EQ(m->channels, 2);
    EXPECT_NEAR(m->seconds(), 2.0, 1e-3) << "two patterns of 8 sixteenths at 120";
    EXPECT_NEAR(frequency(*m, 0.05, 0.45), 440, 5);
    EXPECT_NEAR(frequency(*m, 1.05, 1.45), 880, 8);
    auto quiet = engine::analyse(*m);
    EXPECT_LT(quiet.seam, 1.0) << "the loop starts and ends in the rests";
}

TEST(Synth, ALoopingPieceCarriesItsTailRoundToTheStart) {
    // A long note at the very end rings past the loop point: in a loop that
    // ring is heard at the start, otherwise the piece grows a tail.
    const std::string body = R"(
tempo 120
instrument pipe
  wave sine
  envelope 0 0 1 0.5
pattern p 8
  pipe . . . . . . . C5
song p
)";
    // The body opens with a line break, so the header and the loop line can be joined on in front
    // and the two pieces differ in nothing else.
    auto looped = render("rexdays-music 1\nloop yes" + body, "l", "l");
    auto open = render("rexdays-music 1\nloop no" + body, "o", "o");
    EXPECT_NEAR(looped->seconds(), 1.0, 1e-3);
    // The C5 takes the last of 8 steps, from 0.875 to 1 s, and its release lasts 0.5 s. The open
    // piece thus runs to about 1.5 s, while the looped one stays at exactly 1 s.
    EXPECT_GT(open->seconds(), 1.4);
    int16_t first = 0;
    // Looks at the left channel over the first 2400 frames, 0.05 s. The pattern begins with rests,
    // so whatever sounds here is the release carried round. The explicit int16_t is needed because
    // std::abs returns an int.
    for (size_t i = 0; i < 2400; ++i) first = std::max<int16_t>(first, std::abs(looped->samples[2 * i]));
    EXPECT_GT(first, 1000) << "the release is heard after the loop point";
}

namespace {

// Level of a stretch of the clip, with full scale as 1. Frame numbers index the samples directly,
// so the clip must be mono, and the stretch must start before the clip ends or the mean divides by
// zero or by a wrapped count.
double rms(const engine::AudioClip& c, double from_s, double to_s) {
    size_t a = size_t(from_s * c.rate), b = std::min(c.frames(), size_t(to_s * c.rate));
    double e = 0;
    for (size_t i = a; i < b; ++i) e += double(c.samples[i]) * c.samples[i];
    return std::sqrt(e / double(b - a)) / 32768.0;
}

}  // namespace

TEST(Synth, ALoopingSoundJoinsWithoutASeam) {
    // A steady hiss held through the loop, and a knock near the end whose ring
    // goes on past the join.
    const std::string body = R"(
length 0.5
part hiss
  wave noise
  length 0.5
  envelope 0.002 0 1 0.05
  filter lowpass 3000
part knock
  at 0.45
  freq 300
  length 0.01
  envelope 0.001 0.3 0 0.01
)";
    auto loop = render("rexdays-sound 1\nloop yes" + body, "l", "l");
    // 0.5 s at 48000 Hz. The knock starts at 0.45 s and decays for 0.3 s, yet its ring past the
    // join must not lengthen the clip.
    EXPECT_EQ(loop->frames(), 24000u) << "a loop is exactly its period";
    EXPECT_LT(engine::analyse(*loop).seam, 2.0);
    // Without the knock: the hiss keeps its level across the join.
    auto hiss = render("rexdays-sound 1\nloop yes\nlength 0.5\npart hiss\n  wave noise\n  length 0.5\n"
                       "  envelope 0.002 0 1 0.05\n  filter lowpass 3000\n",
                       "h", "h");
    // The middle of the loop, far from the join, serves as the reference level.
    double mid = rms(*hiss, 0.2, 0.3);
    // Windows of 20 ms on both sides of the join. Those at the start reach past the 0.05 s release
    // that overlaps it, so a dip or a bump from the overlap would show. Noise varies from window
    // to window, hence 1.5 dB here against 1 dB for the tone.
    for (double t : {0.0, 0.02, 0.04, 0.06, 0.08, 0.42, 0.46})
        EXPECT_NEAR(20 * std::log10(rms(*hiss, t, t + 0.02) / mid), 0.0, 1.5) << "at " << t << " s";
    // A steady tone crosses the join at its level too (the two ends are alike).
    auto tone = render("rexdays-sound 1\nloop yes\nlength 0.5\npart t\n  freq 440\n  length 0.5\n"
                       "  envelope 0.002 0 1 0.05\n",
                       "t", "t");
    // 440 Hz makes 220 whole cycles in 0.5 s, so the tone reaches the join in the phase it started
    // with.
    double tone_mid = rms(*tone, 0.2, 0.3);
    for (double t : {0.0, 0.02, 0.04, 0.06, 0.08})
        EXPECT_NEAR(20 * std::log10(rms(*tone, t, t + 0.02) / tone_mid), 0.0, 1.0) << "tone at " << t << " s";
    // The knock's ring is heard at the start of the loop, not cut at the end.
    EXPECT_GT(rms(*loop, 0.0, 0.05), 1.15 * rms(*hiss, 0.0, 0.05));
}

TEST(Synth, FormantsAreAParallelBankOfResonances) {
    // Formant lines are appended to the one part, so the voices differ only in their resonances.
    // The text sets neither 'loudness' nor 'normalize', since levelling would hide the differences
    // in level compared below.
    auto voice = [](const std::string& bands) {
        return render("rexdays-sound 1\npart v\n  wave saw\n  freq 110\n  length 0.5\n  envelope 0.01 0 1 0.01\n" + bands,
                      "f", "f");
    };
    auto low = voice("  formant 700 q 8\n"), high = voice("  formant 2500 q 8\n");
    auto both = voice("  formant 700 q 8\n  formant 2500 q 8\n");
    EXPECT_LT(engine::analyse(*low).centroid_hz, 1200);
    EXPECT_GT(engine::analyse(*high).centroid_hz, 1800);
    // With both bands sounding, the centroid has to fall between those of the single bands; if
    // either band were lost it would sit at the other's.
    double c = engine::analyse(*both).centroid_hz;
    EXPECT_GT(c, engine::analyse(*low).centroid_hz);
    EXPECT_LT(c, engine::analyse(*high).centroid_hz);
    // In parallel the bands add up (in series they would cut each other away).
    EXPECT_GT(rms(*both, 0.1, 0.4), rms(*low, 0.1, 0.4));
    EXPECT_GT(rms(*both, 0.1, 0.4), rms(*high, 0.1, 0.4));
    auto quiet = voice("  formant 700 q 8 gain -20\n");
    // A gain of -20 dB scales the amplitude to a tenth, and 20 * log10(0.1) = -20. The window from
    // 0.1 to 0.4 s leaves out attack and release.
    EXPECT_NEAR(20 * std::log10(rms(*quiet, 0.1, 0.4) / rms(*low, 0.1, 0.4)), -20, 0.5);
}
