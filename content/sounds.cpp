#include "content/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "content/rng.h"
#include "engine/core/background_work.h"

namespace content {

namespace {

constexpr double kRate = kSoundSampleRate;
constexpr double kPi = std::numbers::pi;

using Buffer = std::vector<double>;

double MidiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Loudness of a note over its life: a rise from silence, an exponential fall while held, and a
// release that reaches exactly zero, so no note starts or ends with a click.
struct Envelope {
    double attack;   // seconds to full level
    double decay;    // time constant of the fall, seconds
    double hold;     // seconds before the release starts
    double release;  // seconds from the release to silence
};

struct Note {
    double start;  // seconds
    int midi;
    double level;
    Envelope env;
    double triangle;  // 0 a pure sine .. 1 a triangle wave, for a little warmth
};

// A note's samples one after another, by recurrences instead of a sin, asin, exp and cos per
// sample: a rotating phasor for the sine, a running phase for the triangle, a running product
// for the fall and another phasor for the release. Over the few seconds of a note they drift
// from the closed forms by far less than a float's precision.
class NoteVoice {
public:
    explicit NoteVoice(const Note& n)
        : note_(n),
          turn_(MidiToHz(n.midi) / kRate),
          rotateCos_(std::cos(2 * kPi * turn_)),
          rotateSin_(std::sin(2 * kPi * turn_)),
          fallStep_(std::exp(-1 / (n.env.decay * kRate))),
          releaseCos_(std::cos(kPi / (n.env.release * kRate))),
          releaseSin_(std::sin(kPi / (n.env.release * kRate))),
          // The sample's time only grows with its index, so each test of it against the
          // envelope turns once: found here, not by a division at every sample.
          attackEnd_(FirstWhere([&](double t) { return t >= n.env.attack; }, n.env.attack)),
          releaseStart_(FirstWhere([&](double t) { return t > n.env.hold; }, n.env.hold)),
          releaseEnd_(FirstWhere([&](double t) { return t - n.env.hold >= n.env.release; },
                                 n.env.hold + n.env.release)) {}

    double Next() {
        const double rise = i_ < attackEnd_ ? Time(i_) / note_.env.attack : 1;
        double end = 1;
        if (i_ >= releaseStart_) {
            if (!releasing_) StartRelease(Time(i_));
            end = i_ >= releaseEnd_ ? 0 : 0.5 * (1 + releaseX_);
            Rotate(releaseX_, releaseY_, releaseCos_, releaseSin_);
        }
        const double sample = note_.level * rise * fall_ * end * Tone();
        Advance();
        return sample;
    }

    // Adds the note's first `count` samples to `out` from `at` on (what lies past the end wraps
    // to the start, or is dropped), the same sums as adding Next() one after another. Past the
    // rise, the held part and the release run without the envelope's tests: a level of 1 is
    // left out (a product with 1 is exact), and the silence after the release is not added
    // (adding a zero changes no sum: the sums start at +0 and never become -0).
    void AddTo(Buffer& out, std::size_t at, std::size_t count, bool wrap) {
        const auto run = [&](std::size_t until, auto add) {
            until = std::min(until, count);
            while (i_ < until) {
                if (at >= out.size()) {
                    if (!wrap) return;
                    at -= out.size();
                }
                const std::size_t n = std::min(until - i_, out.size() - at);
                NoteVoice voice = *this;
                add(voice, out.data() + at, n);
                *this = voice;
                at += n;
            }
        };
        // A copy of the voice does the work: the compiler then knows that no sum written
        // changes it, and keeps it in registers.
        const auto plain = [](NoteVoice& v, double* to, std::size_t n) {
            for (std::size_t k = 0; k < n; ++k) to[k] += v.Next();
        };
        run(attackEnd_, plain);
        run(releaseStart_, [](NoteVoice& v, double* to, std::size_t n) {
            for (std::size_t k = 0; k < n; ++k) {
                to[k] += v.note_.level * v.fall_ * v.Tone();
                v.Advance();
            }
        });
        if (i_ < std::min(count, releaseEnd_) && !releasing_) StartRelease(Time(i_));
        run(releaseEnd_, [](NoteVoice& v, double* to, std::size_t n) {
            for (std::size_t k = 0; k < n; ++k) {
                const double end = 0.5 * (1 + v.releaseX_);
                Rotate(v.releaseX_, v.releaseY_, v.releaseCos_, v.releaseSin_);
                to[k] += v.note_.level * v.fall_ * end * v.Tone();
                v.Advance();
            }
        });
    }

private:
    static double Time(std::size_t i) { return static_cast<double>(i) / kRate; }
    // The first sample whose time passes `test`, which turns from false to true once, near
    // `seconds`.
    template <class Test>
    static std::size_t FirstWhere(Test test, double seconds) {
        auto i = static_cast<std::size_t>(std::max(0.0, std::floor(seconds * kRate) - 2));
        while (i > 0 && test(Time(i - 1))) --i;
        while (!test(Time(i))) ++i;
        return i;
    }
    static void Rotate(double& x, double& y, double c, double s) {
        const double nx = x * c - y * s;
        y = y * c + x * s;
        x = nx;
    }
    void StartRelease(double t) {
        releasing_ = true;
        const double angle = kPi * (t - note_.env.hold) / note_.env.release;
        releaseX_ = std::cos(angle);
        releaseY_ = std::sin(angle);
    }

    // The triangle wave that asin(sin(phase)) traces, from the phase in turns, mixed with the sine.
    double Tone() const {
        const double triangle = phase_ < 0.25 ? 4 * phase_ : phase_ < 0.75 ? 2 - 4 * phase_ : 4 * phase_ - 4;
        return (1 - note_.triangle) * sine_ + note_.triangle * triangle;
    }
    void Advance() {
        Rotate(cosine_, sine_, rotateCos_, rotateSin_);
        phase_ += turn_;
        if (phase_ >= 1) phase_ -= 1;
        fall_ *= fallStep_;
        ++i_;
    }
    Note note_;
    double turn_;  // turns of the wave per sample
    double rotateCos_, rotateSin_, fallStep_, releaseCos_, releaseSin_;
    std::size_t attackEnd_, releaseStart_, releaseEnd_;
    std::size_t i_ = 0;
    double cosine_ = 1, sine_ = 0, phase_ = 0, fall_ = 1;
    bool releasing_ = false;
    double releaseX_ = 1, releaseY_ = 0;
};

// With `wrap`, what rings past the end comes in again at the start, as it would when looping.
void AddNote(Buffer& out, const Note& n, bool wrap) {
    const auto first = static_cast<std::size_t>(std::lround(n.start * kRate));
    const auto count = static_cast<std::size_t>(std::ceil((n.env.hold + n.env.release) * kRate));
    NoteVoice(n).AddTo(out, first, count, wrap);
}

engine::AudioClipPtr ToClip(std::string name, const Buffer& samples, double peak) {
    double loudest = 0;
    for (double s : samples) loudest = std::max(loudest, std::abs(s));
    const double gain = loudest > 0 ? peak / loudest : 0;
    std::vector<float> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(),
                   [&](double s) { return static_cast<float>(s * gain); });
    return std::make_shared<engine::AudioClip>(std::move(name), kSoundSampleRate, 1, std::move(out));
}

// ---------------------------------------------------------------- stage tunes

struct TuneSpec {
    const char* name;
    int tonic;  // MIDI note of the key, around middle C
    double bpm;
    std::array<int, 4> chords;  // scale degree of each bar's triad (0 = I, 3 = IV, 4 = V, 5 = vi)
    double peak;
};

// A note of the major scale on `tonic`; degrees past 6 climb octaves.
int ScaleNote(int tonic, int degree) {
    static constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
    return tonic + 12 * (degree / 7) + kMajor[degree % 7];
}

void AddBar(Buffer& out, const TuneSpec& spec, int degree, double barStart) {
    const double beat = 60 / spec.bpm;
    const std::array<int, 3> triad = {ScaleNote(spec.tonic, degree), ScaleNote(spec.tonic, degree + 2),
                                      ScaleNote(spec.tonic, degree + 4)};
    // A soft pad holding the chord for the whole bar.
    for (int note : triad) AddNote(out, {barStart, note, 0.10, {0.25, 8.0, 4 * beat, 0.5}, 0.6}, true);
    // The bass on the first and third beats.
    for (int b : {0, 2})
        AddNote(out, {barStart + b * beat, triad[0] - 12, 0.22, {0.01, 0.9, 1.8 * beat, 0.15}, 0.2}, true);
    // An arpeggio in eighths, an octave above the chord.
    static constexpr int kPattern[] = {0, 1, 2, 3, 2, 1, 2, 1};
    const std::array<int, 4> tones = {triad[0] + 12, triad[1] + 12, triad[2] + 12, triad[0] + 24};
    for (int i = 0; i < 8; ++i)
        AddNote(out, {barStart + i * beat / 2, tones[kPattern[i]], 0.12, {0.005, 0.25, beat / 2, 0.25}, 0.15},
                true);
}

engine::AudioClipPtr StageTune(const TuneSpec& spec) {
    const double bar = 4 * 60 / spec.bpm;
    Buffer out(static_cast<std::size_t>(std::lround(spec.chords.size() * bar * kRate)));
    for (std::size_t i = 0; i < spec.chords.size(); ++i) AddBar(out, spec, spec.chords[i], i * bar);
    return ToClip(spec.name, out, spec.peak);
}

// ---------------------------------------------------------------- one-shots

engine::AudioClipPtr RollerTick() {
    constexpr double kLength = 0.05, kFade = 0.005;
    Rng rng(0x7101u);
    Buffer out(static_cast<std::size_t>(kLength * kRate));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / kRate;
        const double rise = std::min(1.0, t / 0.0005);
        const double fade =
            t < kLength - kFade ? 1 : 0.5 * (1 + std::cos(kPi * (t - (kLength - kFade)) / kFade));
        phase += 2 * kPi * (1900 - 8000 * t) / kRate;  // a knock that drops in pitch
        const double noise = rng.Range(-1, 1) * std::exp(-t / 0.004);
        out[i] = rise * fade * (0.5 * noise + std::sin(phase) * std::exp(-t / 0.012));
    }
    out.back() = 0;
    return ToClip("roller_tick", out, 0.6);
}

engine::AudioClipPtr CarpetJingle() {
    static constexpr int kNotes[] = {72, 76, 79, 84, 88};  // C E G C E, rising
    constexpr double kSpacing = 0.11;
    const Envelope pluck{0.004, 0.35, 0.15, 0.3}, last{0.004, 0.6, 0.6, 0.5};
    const int n = static_cast<int>(std::size(kNotes));
    Buffer out(static_cast<std::size_t>(std::ceil(((n - 1) * kSpacing + last.hold + last.release) * kRate)));
    for (int i = 0; i < n; ++i) {
        const Envelope& env = i == n - 1 ? last : pluck;
        AddNote(out, {i * kSpacing, kNotes[i], 1.0, env, 0.3}, false);
        AddNote(out, {i * kSpacing, kNotes[i] + 12, 0.25, env, 0.0}, false);  // a bell-like octave partial
    }
    return ToClip("carpet_jingle", out, 0.6);
}

}  // namespace

ContentSounds BuildContentSounds() {
    // The tunes are most of the work and independent of one another: one thread each.
    auto opening = std::async(engine::kBackgroundLaunch, StageTune,
                              TuneSpec{"stage_opening", 60, 96, {0, 4, 5, 3}, 0.5});
    auto continuation = std::async(engine::kBackgroundLaunch, StageTune,
                                   TuneSpec{"stage_continuation", 55, 96, {0, 5, 3, 4}, 0.5});
    auto third =
        std::async(engine::kBackgroundLaunch, StageTune, TuneSpec{"stage_third", 62, 80, {0, 3, 5, 4}, 0.4});
    engine::AudioClipPtr rollerTick = RollerTick(), carpetJingle = CarpetJingle();
    return {
        .stageOpening = opening.get(),
        .stageContinuation = continuation.get(),
        .stageThird = third.get(),
        .rollerTick = std::move(rollerTick),
        .carpetJingle = std::move(carpetJingle),
    };
}

namespace {

// What BuildContentSoundsAhead started, until MakeContentSounds takes it.
std::optional<std::future<ContentSounds>>& MadeAhead() {
    static std::optional<std::future<ContentSounds>> sounds;
    return sounds;
}

}  // namespace

void BuildContentSoundsAhead() {
    if (!MadeAhead()) MadeAhead() = std::async(engine::kBackgroundLaunch, BuildContentSounds);
}

std::future<ContentSounds> MakeContentSounds() {
    if (auto& ahead = MadeAhead()) {
        std::future<ContentSounds> sounds = std::move(*ahead);
        ahead.reset();
        return sounds;
    }
    return std::async(engine::kBackgroundLaunch, BuildContentSounds);
}

}  // namespace content
