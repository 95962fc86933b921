#pragma once
// How loud each kind of sound sits in the mix and how the mix is kept under full scale: one
// set of rules for the device's mixer and for the test mixer that renders a whole visit.
namespace eng::mix {

// Gains by group, on top of the music and effects volumes. The sounds themselves are made to
// their kind's loudness (voices -16 LUFS, effects -20, music -23); the groups keep a voice
// clearly above everything that plays with it.
inline constexpr float voiceGain = 1.0f;
inline constexpr float effectGain = 0.6f;
inline constexpr float musicGain = 0.8f;

// While a voice speaks, effects and music go down by about 9 dB, quickly on the way down and
// slowly on the way back so the room does not pump between two lines.
inline constexpr float duckGain = 0.35f;
inline constexpr float duckDownSeconds = 0.08f;
inline constexpr float duckUpSeconds = 0.4f;
// A voice counts as speaking this long after its last sounding buffer.
inline constexpr float voiceHangSeconds = 0.05f;

// A loop rises from silence as it starts, so a held tool's sound begins without a click.
inline constexpr float loopRiseSeconds = 0.03f;

// The mix passes untouched below the knee and is bent smoothly above it towards the ceiling,
// which it never reaches: however many sounds pile up, no sample is at full scale.
inline constexpr float clipKnee = 0.6f;
inline constexpr float clipCeiling = 0.94f;
float softClip(float x);

// A level that moves in a straight line to its target over a set time, one frame at a time.
struct Ramp {
    float value = 1, target = 1, step = 0;
    void moveTo(float to, float seconds, int rate);
    float next() {
        if (value != target) {
            value = value < target ? (value + step < target ? value + step : target)
                                   : (value - step > target ? value - step : target);
        }
        return value;
    }
};

// The ducking level of effects and music, one frame at a time, given whether a voice speaks.
struct Duck {
    float value = 1;
    float next(bool voiceSpeaking, int rate) {
        const float target = voiceSpeaking ? duckGain : 1.0f;
        const float seconds = voiceSpeaking ? duckDownSeconds : duckUpSeconds;
        const float step = (1.0f - duckGain) / (seconds * float(rate));
        value = value < target ? (value + step < target ? value + step : target)
                               : (value - step > target ? value - step : target);
        return value;
    }
};

} // namespace eng::mix
