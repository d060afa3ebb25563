#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace Tools::Synth {

namespace {

constexpr double TwoPi = 6.283185307179586;
constexpr double Rate = SampleRate;

// A seeded white noise in -1..1 (xorshift32): the same seed gives the same sound everywhere.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed ? seed : 1u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    uint32_t _state;
};

// One-pole low-pass; High() is what the low-pass takes away.
class OnePole {
public:
    explicit OnePole(double cutoff) : _a(static_cast<float>(1.0 - std::exp(-TwoPi * cutoff / Rate))) {}
    float Low(float x) { return _y += _a * (x - _y); }
    float High(float x) { return x - Low(x); }

private:
    float _a;
    float _y = 0.0f;
};

// State-variable band-pass around `centre` (settable per sample for sweeps); q below 1 is narrow.
class BandPass {
public:
    float Run(float x, double centre, float q) {
        const auto f = static_cast<float>(2.0 * std::sin(3.141592653589793 * std::min(centre, Rate / 6.0) / Rate));
        _low += f * _band;
        const float high = x - _low - q * _band;
        _band += f * high;
        return _band;
    }

private:
    float _low = 0.0f;
    float _band = 0.0f;
};

// A linear rise over `attack` seconds, then an exponential fall with time constant `decay`.
float Envelope(double t, double attack, double decay) {
    if (t < 0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A buffer of `seconds`; when `wrap` is set, what is added past its end comes round to its start
// (the music loop: every tail that crosses the loop point continues after it, so there is no seam).
class Track {
public:
    Track(double seconds, bool wrap) : _samples(static_cast<size_t>(std::lround(seconds * Rate))), _wrap(wrap) {}

    size_t Size() const { return _samples.size(); }
    void Add(double start, size_t i, float value) {
        auto at = static_cast<int64_t>(std::lround(start * Rate)) + static_cast<int64_t>(i);
        const auto n = static_cast<int64_t>(_samples.size());
        if (_wrap) at = ((at % n) + n) % n;
        if (at >= 0 && at < n) _samples[static_cast<size_t>(at)] += value;
    }

    // A tone of `length` seconds at `start`: frequency and amplitude as functions of the time
    // into the tone, and the tone's harmonics (relative amplitudes of 1f, 2f, 3f...).
    void Tone(double start, double length, const std::function<double(double)>& frequency,
              const std::function<float(double)>& amplitude, const std::vector<float>& harmonics = {1.0f}) {
        double phase = 0.0;
        const auto n = static_cast<size_t>(length * Rate);
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / Rate;
            const double f = frequency(t);
            float v = 0.0f;
            for (size_t h = 0; h < harmonics.size(); ++h) {
                // Harmonics above the Nyquist limit would fold back as noise: left out.
                if (f * static_cast<double>(h + 1) < Rate * 0.45) {
                    v += harmonics[h] * static_cast<float>(std::sin(phase * static_cast<double>(h + 1)));
                }
            }
            Add(start, i, v * amplitude(t));
            phase += TwoPi * f / Rate;
        }
    }

    // A plucked string (a delay line of noise, averaged on every pass): a soft guitar-like note.
    void Pluck(double start, double frequency, double length, float amplitude, uint32_t seed) {
        Noise noise(seed);
        const auto period = static_cast<size_t>(std::max(2.0, Rate / frequency));
        std::vector<float> line(period);
        OnePole soften(2500.0);
        for (float& s : line) s = soften.Low(noise.Next());
        const auto n = static_cast<size_t>(length * Rate);
        for (size_t i = 0; i < n; ++i) {
            const size_t k = i % period;
            const float out = line[k];
            line[k] = 0.5f * (line[k] + line[(k + 1) % period]) * 0.996f;
            const double t = static_cast<double>(i) / Rate;
            // A 2 ms rise and a short fade at the end, so neither edge clicks.
            const float edges = static_cast<float>(std::min({1.0, t / 0.002, (length - t) / 0.05}));
            Add(start, i, out * amplitude * edges);
        }
    }

    // Filtered noise: `shape` gives the amplitude over time, `centre` the band's centre (Hz).
    void NoiseBand(double start, double length, uint32_t seed, const std::function<double(double)>& centre, float q,
                   const std::function<float(double)>& shape) {
        Noise noise(seed);
        BandPass band;
        const auto n = static_cast<size_t>(length * Rate);
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / Rate;
            Add(start, i, band.Run(noise.Next(), centre(t), q) * shape(t));
        }
    }

    // Scales the whole buffer so its loudest sample is `peak`, and fades the last few
    // milliseconds of a one-shot to zero so it never ends on a step.
    std::vector<float> Finish(float peak) {
        if (!_wrap) {
            const size_t fade = std::min<size_t>(_samples.size(), static_cast<size_t>(0.004 * Rate));
            for (size_t i = 0; i < fade; ++i) {
                _samples[_samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
            }
        }
        float loudest = 0.0f;
        for (float s : _samples) loudest = std::max(loudest, std::fabs(s));
        if (loudest > 0.0f) {
            for (float& s : _samples) s *= peak / loudest;
        }
        return std::move(_samples);
    }

private:
    std::vector<float> _samples;
    bool _wrap;
};

const std::vector<float> Brass = {1.0f, 0.7f, 0.5f, 0.32f, 0.2f, 0.12f, 0.07f};
const std::vector<float> Soft = {1.0f, 0.25f, 0.08f};
const std::vector<float> Bell = {1.0f, 0.0f, 0.3f, 0.0f, 0.12f};

std::vector<float> Pop() {
    Track t(0.12, false);
    t.Tone(
        0.0, 0.12, [](double s) { return 380.0 + 620.0 * std::min(1.0, s / 0.05); },
        [](double s) { return Envelope(s, 0.003, 0.035); });
    t.NoiseBand(
        0.0, 0.02, 11, [](double) { return 3000.0; }, 0.6f, [](double s) { return Envelope(s, 0.001, 0.004); });
    return t.Finish(0.7f);
}

std::vector<float> Drop() {
    Track t(0.2, false);
    t.Tone(
        0.0, 0.2, [](double s) { return 90.0 + 110.0 * std::exp(-s / 0.03); },
        [](double s) { return Envelope(s, 0.002, 0.06); }, Soft);
    t.NoiseBand(
        0.0, 0.06, 23, [](double) { return 900.0; }, 0.9f, [](double s) { return 0.6f * Envelope(s, 0.001, 0.015); });
    return t.Finish(0.7f);
}

std::vector<float> Converter() {
    // Three chugs of a machine: low noise thumps over a short hum that rises as it works.
    Track t(0.5, false);
    for (int k = 0; k < 3; ++k) {
        t.NoiseBand(
            0.13 * k, 0.12, 31u + static_cast<uint32_t>(k), [](double) { return 260.0; }, 0.7f,
            [](double s) { return Envelope(s, 0.004, 0.03); });
    }
    t.Tone(
        0.0, 0.5, [](double s) { return 110.0 + 40.0 * s; },
        [](double s) {
            return 0.35f * Envelope(s, 0.05, 0.25) * static_cast<float>(0.6 + 0.4 * std::sin(TwoPi * 24 * s));
        },
        Soft);
    return t.Finish(0.6f);
}

std::vector<float> Chime() {
    // Two bell notes a major third apart, C6 then E6, with their inharmonic partials ringing out.
    Track t(1.1, false);
    const double notes[] = {Note(15), Note(19)};
    for (int k = 0; k < 2; ++k) {
        const double f = notes[k];
        const double start = 0.09 * k;
        t.Tone(
            start, 1.0, [f](double) { return f; }, [](double s) { return Envelope(s, 0.002, 0.35); }, Bell);
        t.Tone(
            start, 0.6, [f](double) { return f * 2.76; }, [](double s) { return 0.3f * Envelope(s, 0.002, 0.12); });
    }
    return t.Finish(0.65f);
}

std::vector<float> MoneyTick() {
    Track t(0.06, false);
    t.NoiseBand(
        0.0, 0.05, 41, [](double) { return 4200.0; }, 0.5f, [](double s) { return Envelope(s, 0.001, 0.008); });
    t.Tone(
        0.0, 0.05, [](double) { return 2350.0; }, [](double s) { return 0.5f * Envelope(s, 0.001, 0.012); });
    return t.Finish(0.5f);
}

std::vector<float> Coin() {
    // The classic two-step coin: B5 then E6, square-ish.
    Track t(0.3, false);
    t.Tone(
        0.0, 0.06, [](double) { return Note(14); }, [](double) { return 0.7f; }, {1.0f, 0.0f, 0.3f});
    t.Tone(
        0.06, 0.24, [](double) { return Note(19); }, [](double s) { return 0.7f * Envelope(s, 0.001, 0.08); },
        {1.0f, 0.0f, 0.3f});
    return t.Finish(0.5f);
}

std::vector<float> TreeHit() {
    Track t(0.2, false);
    t.NoiseBand(
        0.0, 0.15, 53, [](double) { return 750.0; }, 0.35f, [](double s) { return Envelope(s, 0.001, 0.03); });
    t.Tone(
        0.0, 0.2, [](double s) { return 170.0 + 70.0 * std::exp(-s / 0.02); },
        [](double s) { return 0.6f * Envelope(s, 0.002, 0.05); });
    return t.Finish(0.75f);
}

std::vector<float> TreeFell() {
    // A crack, a creak that falls in pitch, and the thud of the trunk on the ground.
    Track t(1.0, false);
    t.NoiseBand(
        0.0, 0.1, 61, [](double) { return 2400.0; }, 0.5f, [](double s) { return Envelope(s, 0.001, 0.02); });
    t.Tone(
        0.05, 0.5, [](double s) { return 150.0 - 90.0 * s + 6.0 * std::sin(TwoPi * 17 * s); },
        [](double s) { return 0.35f * static_cast<float>(std::sin(3.14159 * s / 0.5)); }, Brass);
    t.Tone(
        0.55, 0.45, [](double s) { return 55.0 + 40.0 * std::exp(-s / 0.05); },
        [](double s) { return Envelope(s, 0.003, 0.12); }, Soft);
    t.NoiseBand(
        0.55, 0.3, 67, [](double) { return 300.0; }, 0.8f, [](double s) { return 0.8f * Envelope(s, 0.002, 0.06); });
    return t.Finish(0.75f);
}

std::vector<float> Paint() {
    // A brush swish (noise swept upward) and a soft blip.
    Track t(0.22, false);
    t.NoiseBand(
        0.0, 0.14, 71, [](double s) { return 1200.0 + 20000.0 * s; }, 0.4f,
        [](double s) { return static_cast<float>(std::sin(3.14159 * s / 0.14)); });
    t.Tone(
        0.04, 0.18, [](double) { return Note(7); }, [](double s) { return 0.5f * Envelope(s, 0.003, 0.05); }, Soft);
    return t.Finish(0.55f);
}

std::vector<float> Fanfare() {
    // C5 E5 G5, then a held C major chord: brass-like tones with a slow swell.
    Track t(1.7, false);
    const int steps[] = {3, 7, 10};
    for (int k = 0; k < 3; ++k) {
        const double f = Note(steps[k]);
        t.Tone(
            0.13 * k, 0.16, [f](double) { return f; }, [](double s) { return Envelope(s, 0.01, 0.12); }, Brass);
    }
    for (int semis : {3, 7, 10, 15}) {
        const double f = Note(semis);
        t.Tone(
            0.39, 1.3, [f](double s) { return f * (1.0 + 0.003 * std::sin(TwoPi * 5.5 * s)); },
            [](double s) { return 0.55f * std::min(1.0f, static_cast<float>(s / 0.04)) * Envelope(s, 0.0, 0.5); },
            Brass);
    }
    return t.Finish(0.75f);
}

std::vector<float> Click() {
    Track t(0.05, false);
    t.Tone(
        0.0, 0.05, [](double) { return 1250.0; }, [](double s) { return Envelope(s, 0.001, 0.01); });
    t.NoiseBand(
        0.0, 0.01, 83, [](double) { return 5000.0; }, 0.5f, [](double s) { return Envelope(s, 0.0005, 0.002); });
    return t.Finish(0.5f);
}

std::vector<float> KnockDown() {
    Track t(0.5, false);
    t.Tone(
        0.0, 0.45, [](double s) { return 320.0 * std::exp(-s / 0.15) + 70.0; },
        [](double s) { return Envelope(s, 0.003, 0.14); }, Soft);
    t.NoiseBand(
        0.0, 0.2, 89, [](double) { return 400.0; }, 0.7f, [](double s) { return Envelope(s, 0.001, 0.04); });
    return t.Finish(0.75f);
}

std::vector<float> RunnerCoin() {
    // Brighter than the money coins: E6 then B6, a touch of shimmer.
    Track t(0.22, false);
    t.Tone(
        0.0, 0.05, [](double) { return Note(19); }, [](double) { return 0.6f; }, Bell);
    t.Tone(
        0.05, 0.17, [](double s) { return Note(26) * (1.0 + 0.004 * std::sin(TwoPi * 30 * s)); },
        [](double s) { return 0.6f * Envelope(s, 0.001, 0.06); }, Bell);
    return t.Finish(0.5f);
}

// A calm loop: 24 bars of 4/4 at 96 beats a minute (60 s), I-vi-IV-V in C major, two bars a
// chord. A soft pad, a plucked arpeggio, a round bass, and a sine melody in the second and third
// rounds. Rendered round: every tail that crosses the end continues at the start.
std::vector<float> MusicLoop() {
    constexpr double Beat = 60.0 / 96.0;
    constexpr int Bars = 24;
    Track t(Beat * 4 * Bars, true);
    // Chords as semitones from A4: C, Am, F, G (root position, around middle C).
    const std::vector<std::vector<int>> chords = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
    const int bass[] = {-21, -24, -28, -26};
    // Melody notes per half-bar over one round of eight bars (semitones from A4; 99 = rest).
    const int melody[] = {3, 7, 5, 3, 0, 3, 2, 99, 0, 3, 7, 5, 3, 2, 0, 99};
    uint32_t seed = 100;
    for (int bar = 0; bar < Bars; ++bar) {
        const int c = (bar / 2) % 4;
        const double barStart = bar * 4 * Beat;
        // Pad: the chord held for the bar with slow swells in and out.
        for (int semis : chords[static_cast<size_t>(c)]) {
            const double f = Note(semis);
            t.Tone(
                barStart, 4 * Beat + 0.6, [f](double s) { return f * (1.0 + 0.002 * std::sin(TwoPi * 0.3 * s)); },
                [](double s) {
                    const double len = 4 * Beat + 0.6;
                    return 0.06f * static_cast<float>(std::sin(3.141592653589793 * std::min(s / len, 1.0)));
                },
                Soft);
        }
        // Bass on beats 1 and 3.
        for (int b : {0, 2}) {
            const double f = Note(bass[c]);
            t.Tone(
                barStart + b * Beat, 2 * Beat, [f](double) { return f; },
                [](double s) { return 0.22f * Envelope(s, 0.01, 0.35); }, Soft);
        }
        // Arpeggio: eighth notes up and down the chord, an octave up.
        const std::vector<int>& chord = chords[static_cast<size_t>(c)];
        const int pattern[] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            const double f = Note(chord[static_cast<size_t>(pattern[e])] + 12);
            t.Pluck(barStart + e * Beat / 2, f, 0.9, 0.16f, seed++);
        }
        // Melody from the second round on.
        if (bar >= 8) {
            for (int half = 0; half < 2; ++half) {
                const int n = melody[(bar % 8) * 2 + half];
                if (n == 99) continue;
                const double f = Note(n);
                t.Tone(
                    barStart + half * 2 * Beat, 2 * Beat,
                    [f](double s) { return f * (1.0 + 0.004 * std::sin(TwoPi * 5 * s)); },
                    [](double s) {
                        return 0.14f * std::min(1.0f, static_cast<float>(s / 0.06)) * Envelope(s, 0.0, 0.7);
                    },
                    Soft);
            }
        }
    }
    // A gentle low-pass takes the edge off the plucks; run twice round so the filter's state at
    // the start is the state it has at the end.
    std::vector<float> s = t.Finish(1.0f);
    OnePole smooth(3500.0);
    for (float v : s) smooth.Low(v);
    for (float& v : s) v = smooth.Low(v);
    float loudest = 0.0f;
    for (float v : s) loudest = std::max(loudest, std::fabs(v));
    for (float& v : s) v *= 0.4f / loudest;
    return s;
}

}  // namespace

std::vector<Sound> MakeSoundSet() {
    return {
        {"pickup.wav", "unit picked up: a sine pop sweeping 380 to 1000 Hz, 35 ms decay, a noise click", Pop()},
        {"drop.wav", "unit into a station: a falling 200-90 Hz thump with a band of noise", Drop()},
        {"convert.wav", "converter working: three low noise chugs over a rising, pulsing hum", Converter()},
        {"purchase.wav", "purchase paid off: two bell notes, C6 and E6, with inharmonic partials", Chime()},
        {"money.wav", "money counted: a bright tick of 4.2 kHz noise and a 2.35 kHz ping", MoneyTick()},
        {"coin.wav", "coins flying in: the two-step coin, B5 then E6, with a third harmonic", Coin()},
        {"treehit.wav", "tree hit: a woody knock of 750 Hz noise and a dropping 240-170 Hz tone", TreeHit()},
        {"treefell.wav", "tree felled: a crack, a falling creak, and the low thud of the trunk", TreeFell()},
        {"paint.wav", "tile painted: an upward swept noise swish and a soft E5 blip", Paint()},
        {"leveldone.wav", "level done: C5 E5 G5 on brass-like tones, then a held C major chord", Fanfare()},
        {"button.wav", "button press: a 1.25 kHz click with a tick of noise", Click()},
        {"knockdown.wav", "runner knocked down: a bonk falling from 390 to 70 Hz with a noise thud", KnockDown()},
        {"runnercoin.wav", "runner coin: a bright bell-like E6 then B6 with shimmer", RunnerCoin()},
        {"music.wav", "game music: 60 s loop, 96 bpm, C-Am-F-G, pad, plucked arpeggio, bass and melody, rendered round",
         MusicLoop()},
    };
}

}  // namespace Tools::Synth
