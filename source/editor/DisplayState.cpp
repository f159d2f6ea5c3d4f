/*
 * Fills a DisplayState from the processor and compares two of them for drawing. readDisplayState
 * copies raw parameter values field by field. It turns slider positions into Hz or milliseconds
 * through the value-curve functions and turns choice parameters into ints through whole. It takes
 * the predelay and the two random seeds from the processor itself. drawsTheSame compares the drawn
 * fields as one std::tie tuple, so a caller can tell whether the tap display needs a redraw.
 */
#include "DisplayState.h"

#include "DecayCurve.h"
#include "MagneticLength.h"
#include "ValueCurves.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"

#include <tuple>

#include <cmath>

namespace vorl
{
namespace
{
// Choice values are truncated; a non-finite raw value reads as the first choice.
int whole(const vorl::ParameterValues& values, const char* id)
{
    const float value = values.raw(id);
    // A raw value of 2.9 gives choice 2, and NaN or infinity gives 0.
    return std::isfinite(value) ? static_cast<int>(value) : 0;
}
} // namespace

DisplayState readDisplayState(TarnelDelayAudioProcessor& processor)
{
    const auto& p = processor.parameterValues;
    DisplayState s;
    s.waveOn = p.on(vorl::ParamId::wave);
    s.tapeOn = p.on(vorl::ParamId::tape);
    s.tremoloOn = p.on(vorl::ParamId::tremolo);
    // Ping-pong is not read from a switch here: any amount above zero counts as on.
    s.pingPongOn = p.raw(vorl::ParamId::pingPongAmount) > 0.0f;
    s.dynamicSmoothing = p.on(vorl::ParamId::dynamicSmoothing);
    s.waveRateHz = vorl::rateSliderToHz(p.raw(vorl::ParamId::waveRate));
    s.waveDensity = p.raw(vorl::ParamId::waveDensity);
    s.wavePhase = p.raw(vorl::ParamId::wavePhase);
    s.waveOffset = p.raw(vorl::ParamId::waveOffset);
    s.waveShape = whole(p, vorl::ParamId::waveShape);
    s.tremRateHz = vorl::rateSliderToHz(p.raw(vorl::ParamId::tremoloRate));
    s.tremDepth = p.raw(vorl::ParamId::tremoloDepth);
    s.tremShape = whole(p, vorl::ParamId::tremoloShape);
    s.tremPhase = p.raw(vorl::ParamId::tremoloPhase);
    s.tremOffset = p.raw(vorl::ParamId::tremoloOffset);
    s.tapeLpf = p.raw(vorl::ParamId::tapeLpf);
    // Taken from the processor rather than read from the predelay parameter.
    s.predelayMs = processor.getSoundingPredelayMs();
    s.width = p.raw(vorl::ParamId::widen);
    s.noMid = p.on(vorl::ParamId::noMid);
    s.pingPongAmount = p.raw(vorl::ParamId::pingPongAmount);
    s.decayCurve = vorl::decayCurveValue(p.raw(vorl::ParamId::decayCurve));
    s.decayMode = whole(p, vorl::ParamId::decayMode);
    s.decaySteps = whole(p, vorl::ParamId::decaySteps);
    s.decayFalloff = p.raw(vorl::ParamId::decayFalloff);
    // Each seed is an atomic, loaded once and cast to 32 bits.
    s.waveSeed = static_cast<uint32_t>(processor.seeds.wave.load());
    s.tremSeed = static_cast<uint32_t>(processor.seeds.tremolo.load());
    s.vorl = p.raw(vorl::ParamId::vorl);
    s.hpHz = vorl::highPassSliderToHz(p.raw(vorl::ParamId::highPass));
    s.lpHz = vorl::lowPassSliderToHz(p.raw(vorl::ParamId::lowPass));
    s.lengthMs = vorl::soundingLengthMs(p.raw(vorl::ParamId::length));
    // mix and dryWet both come from the dryWet parameter, so after this call the two fields hold
    // the same value.
    s.mix = p.raw(vorl::ParamId::dryWet);
    s.tapeMix = p.raw(vorl::ParamId::tapeMix);
    s.tapeOut = p.raw(vorl::ParamId::tapeOut);
    s.tapeIn = p.raw(vorl::ParamId::tapeIn);
    s.flutterDepth = p.raw(vorl::ParamId::tapeFlutter);
    s.flutterSpeed = p.raw(vorl::ParamId::tapeFlutterSpeed);
    s.tapeWear = p.raw(vorl::ParamId::tapeWear);
    s.headBump = p.raw(vorl::ParamId::tapeHeadBump);
    s.dryWet = p.raw(vorl::ParamId::dryWet);
    s.masterDb = p.raw(vorl::ParamId::master);
    s.pitchRateHz = vorl::pitchRateSliderToHz(p.raw(vorl::ParamId::pitchRate));
    s.pitchDepth = p.raw(vorl::ParamId::pitchDepth);
    s.pitchCents = p.raw(vorl::ParamId::pitch);
    s.pitchMix = p.raw(vorl::ParamId::pitchMix);
    s.lengthBend = p.raw(vorl::ParamId::lengthBend);
    s.pitchVorlCents = p.raw(vorl::ParamId::pitchVorlCents);
    s.pitchRegen = p.raw(vorl::ParamId::pitchRegen);
    s.pitchShape = whole(p, vorl::ParamId::pitchShape);
    s.pitch2x = p.on(vorl::ParamId::pitch2x);
    return s;
}

bool drawsTheSame(const DisplayState& a, const DisplayState& b)
{
    // Everything but the two animation phases, which only the heads-up overlays draw, and the
    // handle heights, which the display works out from the rest.
    const auto fields = [](const DisplayState& s)
    {
        // std::tie holds references, and == compares member by member: floats exactly, the string
        // by content. A field added to DisplayState is ignored here until it is listed, so changes
        // to it would not count as a difference.
        return std::tie(s.waveOn, s.tapeOn, s.tremoloOn, s.pingPongOn, s.dynamicSmoothing, s.waveRateHz,
                        s.waveDensity, s.wavePhase, s.waveOffset, s.waveShape, s.tremRateHz, s.tremDepth,
                        s.tremShape, s.tremPhase, s.tremOffset, s.tapeLpf, s.predelayMs, s.width, s.noMid,
                        s.pingPongAmount, s.decayCurve, s.decayMode, s.decaySteps, s.decayFalloff, s.hudMode,
                        s.waveSeed, s.tremSeed, s.vorl, s.hpHz, s.lpHz, s.lengthMs, s.mix, s.tapeMix,
                        s.tapeOut, s.tapeIn, s.flutterDepth, s.flutterSpeed, s.tapeWear, s.headBump, s.dryWet,
                        s.masterDb, s.hudScale, s.pitchRateHz, s.pitchDepth, s.pitchCents, s.pitchMix,
                        s.lengthBend, s.pitchVorlCents, s.pitchRegen, s.pitchShape, s.pitch2x, s.hudParamId);
    };
    return fields(a) == fields(b);
}
} // namespace vorl
