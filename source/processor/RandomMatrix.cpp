/*
 * Keeps one on/off flag per parameter row and stores the flags as properties of a "RandomMatrix"
 * child in the processor's parameter state, so they are saved and loaded with it. The row list
 * fixes each row's group, parameter id, label and default flag. The constructor writes every
 * missing default into the live tree, and restoreFrom does the same for a child that came from a
 * loaded state. Every read and write goes through matrixTree, which creates the child again if the
 * state was replaced without one.
 */
#include "RandomMatrix.h"

#include "ParameterIds.h"

namespace vorl
{
namespace
{
// The child's type; it must match the name setStateInformation looks up when it restores the
// flags.
const juce::Identifier kMatrixType{"RandomMatrix"};

// The first string groups the rows, and the last field is the flag written for a row whose id the
// state carries no property for.
std::vector<RandomMatrix::Row> makeRows()
{
    // Filter, mix, flip and predelay are left out by default: randomizing them tends to
    // wreck a mix rather than vary a sound.
    return {
        {"Main", ParamId::vorl, "Vorl", true},
        {"Main", ParamId::start, "Start", true},
        {"Main", ParamId::end, "End", true},
        {"Main", ParamId::length, "Length", true},
        {"Main", ParamId::widen, "Width", true},
        {"Main", ParamId::decayCurve, "Decay Curve", true},
        {"Main", ParamId::decayFalloff, "Decay Falloff", true},
        {"Main", ParamId::highPass, "HP", false},
        {"Main", ParamId::lowPass, "LP", false},
        {"Main", ParamId::dryWet, "Dry/Wet", false},
        {"Main", ParamId::startEndLock, "Start/End Lock", true},
        {"Mode", ParamId::tapSync, "Sync", true},
        {"Mode", ParamId::reverse, "Reverse", true},
        {"Mode", ParamId::tapFlip, "Flip", false},
        {"Mode", ParamId::decayMode, "Decay Mode", true},
        {"Mode", ParamId::decaySteps, "Decay Steps", true},
        {"Mode", ParamId::predelay, "Predelay", false},
        {"Mode", ParamId::pingPong, "Ping Pong", true},
        {"Mode", ParamId::pingPongAmount, "Ping Pong Amount", true},
        {"Tape", ParamId::tape, "Tape", true},
        {"Tape", ParamId::tapeLpf, "Drive", true},
        {"Tape", ParamId::tapeOut, "Output Gain", true},
        {"Tape", ParamId::tapeWear, "Wear", true},
        {"Tape", ParamId::tapeHeadBump, "Head Bump", true},
        {"Tape", ParamId::tapeFlutter, "Flutter", true},
        {"Tape", ParamId::tapeFlutterSpeed, "Flutter Speed", true},
        {"Tape", ParamId::tapeMix, "Dry/Wet", true},
        {"Pitch/Chorus", ParamId::pitchChorus, "Pitch/Chorus", true},
        {"Pitch/Chorus", ParamId::pitch, "Pitch", true},
        {"Pitch/Chorus", ParamId::pitchMix, "Pitch Mix", true},
        {"Pitch/Chorus", ParamId::pitchRate, "Pitch Rate", true},
        {"Pitch/Chorus", ParamId::pitchDepth, "Pitch Depth", true},
        {"Pitch/Chorus", ParamId::pitchRegen, "Pitch Feedback", true},
        {"Pitch/Chorus", ParamId::pitchShape, "Pitch Shape", true},
        {"Pitch/Chorus", ParamId::pitchWide, "Pitch Wide", true},
        {"Pitch/Chorus", ParamId::pitchSync, "Pitch Sync", true},
        {"Pitch/Chorus", ParamId::pitch2x, "Pitch 2x", true},
        {"Wave", ParamId::wave, "Wave", true},
        {"Wave", ParamId::waveRate, "Wave Rate", true},
        {"Wave", ParamId::waveDensity, "Density", true},
        {"Wave", ParamId::waveShape, "Wave Shape", true},
        {"Wave", ParamId::wavePhase, "Phase", true},
        {"Wave", ParamId::waveOffset, "Offset", true},
        {"Tremolo", ParamId::tremolo, "Tremolo", true},
        {"Tremolo", ParamId::tremoloRate, "Trem Rate", true},
        {"Tremolo", ParamId::tremoloDepth, "Trem Depth", true},
        {"Tremolo", ParamId::tremoloPhase, "Trem Phase", true},
        {"Tremolo", ParamId::tremoloOffset, "L/R Offset", true},
        {"Tremolo", ParamId::tremoloShape, "Trem Shape", true},
    };
}
} // namespace

// Flags already in the tree stay as they are; only absent ones get their row default, so building
// a matrix over a state that has flags changes nothing.
RandomMatrix::RandomMatrix(juce::AudioProcessorValueTreeState& treeToUse) : tree(treeToUse), rows(makeRows())
{
    writeMissingDefaults(matrixTree());
}

juce::ValueTree RandomMatrix::matrixTree() const
{
    // Returns a handle to the shared child, so a property set through it changes the state itself;
    // with no undo manager the change is not recorded for undo.
    return tree.state.getOrCreateChildWithName(kMatrixType, nullptr);
}

bool RandomMatrix::isEnabled(const juce::String& id) const
{
    // A property that is absent reads as enabled.
    return (bool)matrixTree().getProperty(propertyFor(id), true);
}

void RandomMatrix::setEnabled(const juce::String& id, bool enabled)
{
    matrixTree().setProperty(propertyFor(id), enabled, nullptr);
}

void RandomMatrix::setAll(bool enabled)
{
    for (const auto& row : rows)
        setEnabled(row.id, enabled);
}

// restoredChild is a handle to the node inside the state, so the defaults written here land in the
// state. Example: a child holding only Vorl set to false keeps that false and gains HP false and
// Start true from their rows.
void RandomMatrix::restoreFrom(juce::ValueTree restoredChild)
{
    writeMissingDefaults(restoredChild);
}

void RandomMatrix::writeMissingDefaults(juce::ValueTree child)
{
    for (const auto& row : rows)
        if (!child.hasProperty(propertyFor(row.id)))
            child.setProperty(propertyFor(row.id), row.enabledByDefault, nullptr);
}
} // namespace vorl
