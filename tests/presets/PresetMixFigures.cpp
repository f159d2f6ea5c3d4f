/*
 * Turns a render of a mono source into mix figures. mixSettingsOf reads the wet share and master
 * gain from the processor's parameters. measure subtracts the scaled dry source from each channel
 * to isolate the wet, then sums energies over the whole render. worstOf combines figures across
 * renders, and describe prints them.
 */
#include "PresetMixFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vorl::presetmix
{
namespace
{
// Silent energy reads as -200 dB. Energy measured against a silent reference reads as +200 dB.
constexpr double kSilenceDb = -200.0;

double ratioDb(double energy, double reference)
{
    if (energy <= 0.0)
        return kSilenceDb;
    if (reference <= 0.0)
        return -kSilenceDb;
    // For example, energy 0.5 against 2 gives 10 log10(0.25), about -6.02 dB.
    return 10.0 * std::log10(energy / reference);
}

float parameter(const TarnelDelayAudioProcessor& processor, const char* id)
{
    return processor.apvts.getRawParameterValue(id)->load();
}
} // namespace

MixSettings mixSettingsOf(const TarnelDelayAudioProcessor& processor)
{
    MixSettings mix;
    // When mixByp is above 0.5 the output is taken as all dry. Otherwise mix is a percentage, so
    // 25 gives a wet share of 0.25.
    mix.wetShare = parameter(processor, "mixByp") > 0.5f ? 0.0f : parameter(processor, "mix") / 100.0f;
    const float masterDb = parameter(processor, "mout");
    // mout is in dB, and -60 or below counts as silence. For example, -12 dB gives 10^(-0.6),
    // about 0.251.
    mix.masterGain = masterDb <= -60.0f ? 0.0f : std::pow(10.0f, masterDb / 20.0f);
    return mix;
}

Figures measure(const std::vector<float>& monoSource, const presetrender::StereoBuffer& output,
                MixSettings mix)
{
    // With a wet share of 0.25 and unit master gain, 0.75 of the source is removed from each
    // channel. What remains is the wet as mixed.
    const float dryGain = (1.0f - mix.wetShare) * mix.masterGain;
    double source = 0.0, left = 0.0, right = 0.0, wet = 0.0, wetMono = 0.0;
    float peak = 0.0f;
    for (size_t i = 0; i < output.left.size(); ++i)
    {
        // The source is padded with zeros past its length, so the tail counts as pure wet.
        const float x = i < monoSource.size() ? monoSource[i] : 0.0f;
        const float l = output.left[i];
        const float r = output.right[i];
        const double wetL = l - dryGain * x;
        const double wetR = r - dryGain * x;
        source += (double)x * x;
        left += (double)l * l;
        right += (double)r * r;
        wet += (wetL * wetL + wetR * wetR) / 2.0;
        // This is the energy of the mid signal (L + R) / 2. Identical channels make it equal the
        // wet energy (a loss of 0 dB), and opposite channels make it zero.
        wetMono += (wetL + wetR) * (wetL + wetR) / 4.0;
        peak = std::max({peak, std::abs(l), std::abs(r)});
    }
    Figures figures;
    figures.wetDb = ratioDb(wet, source);
    figures.centreShiftDb = ratioDb(left, right);
    figures.overBypassDb = ratioDb((left + right) / 2.0, source);
    // A peak of 0.5 gives about -6.02 dBFS.
    figures.peakDbfs = ratioDb((double)peak * peak, 1.0);
    // With no wet at all, the mono loss is 0 instead of the 200 dB the silence floor would give.
    figures.monoLossDb = wet > 0.0 ? -ratioDb(wetMono, wet) : 0.0;
    return figures;
}

Figures worstOf(const Figures& a, const Figures& b)
{
    Figures worst;
    worst.wetDb = std::min(a.wetDb, b.wetDb);
    // The shift with the larger magnitude is kept, sign included.
    worst.centreShiftDb =
        std::abs(a.centreShiftDb) >= std::abs(b.centreShiftDb) ? a.centreShiftDb : b.centreShiftDb;
    worst.overBypassDb = std::max(a.overBypassDb, b.overBypassDb);
    worst.peakDbfs = std::max(a.peakDbfs, b.peakDbfs);
    worst.monoLossDb = std::max(a.monoLossDb, b.monoLossDb);
    return worst;
}

std::string describe(const Figures& figures)
{
    char line[160];
    std::snprintf(line, sizeof line,
                  "wet %6.1f dB  centre %+5.1f dB  vs bypass %+5.1f dB  peak %+6.1f dBFS  mono loss %5.1f dB",
                  figures.wetDb, figures.centreShiftDb, figures.overBypassDb, figures.peakDbfs,
                  std::clamp(figures.monoLossDb, 0.0, 99.9));
    return line;
}
} // namespace vorl::presetmix
