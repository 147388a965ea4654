// The meadow band's instruments. Every one is soft on purpose: sines and
// rounded triangles, smooth envelopes and low-pass filters, since the music
// plays under the whole game and must never tire the ear.
#include <cmath>

#include "tools/assetgen/sound_pieces.h"

namespace assetgen::music {
namespace {

using synth::Adsr;
using synth::kSampleRate;
using synth::Voice;

// ---- lead ----
constexpr Adsr kLeadEnvelope{0.025, 0.2, 0.72, 0.22};
constexpr double kLeadVibratoHz = 5.2;
constexpr double kLeadVibratoSemitones = 0.12;
// The vibrato swings the pitch by up to 0.12 semitone either way, 5.2 times a second, and only
// after this delay (see the swell in renderLead).
constexpr double kLeadVibratoDelay = 0.3;  // s before the vibrato starts to swell in
constexpr double kLeadCutoffHz = 3200.0;
constexpr double kLeadBreathCutoffHz = 2500.0;
constexpr float kLeadBreathGain = 0.025f;

// ---- pad ----
constexpr Adsr kPadEnvelope{0.4, 0.6, 0.8, 0.9};
// renderPad tunes one oscillator this far flat and the other this far sharp, so the pair sit 10
// cents apart and beat slowly against each other.
constexpr double kPadDetuneCents = 5.0;
constexpr double kPadCutoffHz = 1400.0;

// ---- pluck ----
constexpr double kPluckAttack = 0.004;  // s
// The body's decay constant for strikeGain; the second harmonic gets a third of it, 0.1 s, so it
// dies first.
constexpr double kPluckTau = 0.3;       // s
// A pluck has no held time, so every note renders to this fixed length.
constexpr double kPluckSeconds = 1.4;
constexpr double kPluckCutoffHz = 4500.0;

// ---- bass ----
constexpr Adsr kBassEnvelope{0.012, 0.25, 0.65, 0.12};
constexpr double kBassCutoffHz = 700.0;

// ---- glockenspiel ----
constexpr double kGlockAttack = 0.002;  // s
constexpr double kGlockSeconds = 2.0;

// ---- kick ----
constexpr double kKickStartHz = 125.0;
constexpr double kKickEndHz = 48.0;
// With these values the pitch starts at 125 Hz, is near 76 Hz after 35 ms (48 + 77 × e⁻¹) and
// settles towards 48 Hz.
constexpr double kKickSweepTau = 0.035;  // s, how fast the pitch falls
constexpr double kKickTau = 0.13;        // s
constexpr double kKickSeconds = 0.5;
constexpr double kKickHighPassHz = 28.0;  // keeps the thump free of DC

// ---- shaker ----
constexpr double kShakerTau = 0.028;  // s
constexpr double kShakerSeconds = 0.15;
constexpr double kShakerLowCutHz = 5500.0;
constexpr double kShakerHighCutHz = 12000.0;

// Converts cents to a frequency ratio: 5 cents gives 2^(5/1200), about 1.0029.
double cents(double c) { return std::pow(2.0, c / 1200.0); }

double seconds(size_t frame) { return static_cast<double>(frame) / kSampleRate; }

}  // namespace

Voice renderLead(double hz, double heldSeconds, float velocity) {
  // The note is held for heldSeconds and then released, so the buffer adds the release time to
  // hold the whole tail.
  Voice voice(synth::framesFor(heldSeconds + kLeadEnvelope.release), 0.0f);
  // The seed depends only on the pitch, so every note of one pitch gets the same breath and the
  // render is repeatable.
  synth::Noise breath(static_cast<uint32_t>(hz * 1000.0));
  Voice air(voice.size());
  for (float& s : air) s = breath.next();
  synth::lowPass(air, kLeadBreathCutoffHz);
  double phase = 0.0;
  for (size_t i = 0; i < voice.size(); ++i) {
    const double t = seconds(i);
    // Zero until 0.3 s, then a linear rise to full depth at 0.6 s; at t = 0.45 s it is 0.5.
    const double swell =
        std::fmin(1.0, std::fmax(0.0, (t - kLeadVibratoDelay) / kLeadVibratoDelay));
    const double bend = swell * kLeadVibratoSemitones * synth::sineWave(kLeadVibratoHz * t);
    // The phase is accumulated rather than computed from t because the frequency changes every
    // frame; summing keeps the wave continuous while the vibrato bends it.
    phase += hz * std::pow(2.0, bend / 12.0) / kSampleRate;
    // Wrapping to [0, 1) keeps the phase small, so precision does not degrade over a long note.
    phase -= std::floor(phase);
    const double tone = synth::sineWave(phase) + 0.16 * synth::sineWave(2.0 * phase) +
                        0.05 * synth::sineWave(3.0 * phase);
    const double gain = synth::adsrGain(kLeadEnvelope, heldSeconds, t) * velocity;
    voice[i] = static_cast<float>(gain * (tone + kLeadBreathGain * air[i]));
  }
  synth::lowPass(voice, kLeadCutoffHz);
  return voice;
}

Voice renderPad(double hz, double heldSeconds, float velocity) {
  Voice voice(synth::framesFor(heldSeconds + kPadEnvelope.release), 0.0f);
  // Both values are cycles per frame, so the oscillator phase at frame n is simply this step times
  // n.
  const double low = hz / cents(kPadDetuneCents) / kSampleRate;
  const double high = hz * cents(kPadDetuneCents) / kSampleRate;
  for (size_t i = 0; i < voice.size(); ++i) {
    const double n = static_cast<double>(i);
    // The quarter-cycle offset keeps the two triangles from starting in step, and halving their
    // sum keeps the peak within one triangle's range.
    const double tone = 0.5 * (synth::softTriangle(low * n) + synth::softTriangle(high * n + 0.25));
    voice[i] = static_cast<float>(tone * synth::adsrGain(kPadEnvelope, heldSeconds, seconds(i)) *
                                  velocity);
  }
  synth::lowPass(voice, kPadCutoffHz);
  return voice;
}

Voice renderPluck(double hz, float velocity) {
  Voice voice(synth::framesFor(kPluckSeconds), 0.0f);
  const double step = hz / kSampleRate;
  for (size_t i = 0; i < voice.size(); ++i) {
    const double t = seconds(i);
    const double phase = step * static_cast<double>(i);
    // The overtones die faster than the body, as on a plucked string.
    const double tone =
        synth::sineWave(phase) * synth::strikeGain(kPluckAttack, kPluckTau, t) +
        0.3 * synth::sineWave(2.0 * phase) * synth::strikeGain(kPluckAttack, kPluckTau / 3.0, t);
    voice[i] = static_cast<float>(tone * velocity);
  }
  synth::lowPass(voice, kPluckCutoffHz);
  // The envelope never quite reaches zero; fade the last few milliseconds.
  const size_t fade = synth::framesFor(0.02);
  // At i = 0 the very last sample is scaled by 0, and the gain rises linearly to nearly 1 at 20 ms
  // before the end.
  for (size_t i = 0; i < fade; ++i) voice[voice.size() - 1 - i] *= static_cast<float>(i) / fade;
  return voice;
}

Voice renderBass(double hz, double heldSeconds, float velocity) {
  Voice voice(synth::framesFor(heldSeconds + kBassEnvelope.release), 0.0f);
  const double step = hz / kSampleRate;
  for (size_t i = 0; i < voice.size(); ++i) {
    const double phase = step * static_cast<double>(i);
    const double tone = synth::sineWave(phase) + 0.22 * synth::sineWave(2.0 * phase) +
                        0.06 * synth::sineWave(3.0 * phase);
    voice[i] = static_cast<float>(tone * synth::adsrGain(kBassEnvelope, heldSeconds, seconds(i)) *
                                  velocity);
  }
  synth::lowPass(voice, kBassCutoffHz);
  return voice;
}

Voice renderGlock(double hz, float velocity) {
  // A struck bar: its overtones sit at the bar's own inharmonic ratios.
  static const std::vector<synth::Partial> kBar = {
      {1.0, 1.0, 0.7}, {2.76, 0.25, 0.25}, {5.40, 0.08, 0.1}};
  Voice voice = synth::renderBell(hz, kBar, kGlockAttack, kGlockSeconds, 1.0);
  // Velocity is applied after renderBell, which is called with a fixed level of 1.0.
  for (float& s : voice) s *= velocity;
  const size_t fade = synth::framesFor(0.02);
  for (size_t i = 0; i < fade; ++i) voice[voice.size() - 1 - i] *= static_cast<float>(i) / fade;
  return voice;
}

Voice renderKick(float velocity) {
  Voice voice(synth::framesFor(kKickSeconds), 0.0f);
  double phase = 0.0;
  for (size_t i = 0; i < voice.size(); ++i) {
    const double t = seconds(i);
    const double hz = kKickEndHz + (kKickStartHz - kKickEndHz) * std::exp(-t / kKickSweepTau);
    phase += hz / kSampleRate;
    phase -= std::floor(phase);
    voice[i] = static_cast<float>(synth::sineWave(phase) * synth::strikeGain(0.002, kKickTau, t) *
                                  velocity);
  }
  synth::highPass(voice, kKickHighPassHz);
  // The kick's fade is 50 ms, longer than the 20 ms used for the pluck and glock.
  const size_t fade = synth::framesFor(0.05);
  for (size_t i = 0; i < fade; ++i) voice[voice.size() - 1 - i] *= static_cast<float>(i) / fade;
  return voice;
}

Voice renderShaker(synth::Noise& noise, float velocity) {
  Voice voice(synth::framesFor(kShakerSeconds), 0.0f);
  for (size_t i = 0; i < voice.size(); ++i) {
    // The generator is the caller's, so each grain draws fresh samples and advances it; the order
    // of the calls decides what every grain sounds like.
    voice[i] = static_cast<float>(noise.next() * synth::strikeGain(0.004, kShakerTau, seconds(i)) *
                                  velocity);
  }
  // Together the two filters leave a band of about 5.5 to 12 kHz.
  synth::highPass(voice, kShakerLowCutHz);
  synth::lowPass(voice, kShakerHighCutHz);
  return voice;
}

}  // namespace assetgen::music
