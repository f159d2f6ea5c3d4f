/*
 * Lists the gallery pages for the master fader and for each heads-up overlay. A fader page owns
 * its own processor and a fader that reads a fixed output level through a lambda. It sets the
 * master parameter and updates the meter once. A HUD page takes an overlay whose display state a
 * configure function has filled in, and steps its fade to the end. Each entry's factory builds a
 * fresh page every time it is called, from values captured by copy.
 */
#include "HudGallery.h"

#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "widgets/MasterOutFader.h"
#include "widgets/MotionHuds.h"
#include "widgets/Palette.h"
#include "widgets/PlotHuds.h"
#include "widgets/ReadoutHuds.h"
#include "widgets/TapeHuds.h"
#include "widgets/TdLookAndFeel.h"

namespace vorl::snapshot
{
namespace
{
// The master fader at its real size (22 x 101) with a steady output level, meter settled.
class FaderPage : public juce::Component
{
public:
    // Members are built in declaration order, so the look and feel, the processor and `level` all
    // exist before `fader` is constructed from them.
    FaderPage(float level, float masterDb) : level(level)
    {
        setLookAndFeel(&lookAndFeel);
        // The dB value is converted through the parameter's own range into the 0-to-1 host value.
        // An ID the processor does not have leaves the master as it is.
        if (auto* master = processor.apvts.getParameter(vorl::ParamId::master))
            master->setValueNotifyingHost(master->convertTo0to1(masterDb));
        addAndMakeVisible(fader);
        fader.setBounds(0, 0, 22, 101);
        // A single meter update is enough, because the level the lambda returns never changes.
        fader.updateMeter();
        setSize(22, 101);
    }
    ~FaderPage() override { setLookAndFeel(nullptr); }

private:
    TdLookAndFeel lookAndFeel;
    TarnelDelayAudioProcessor processor;
    float level;
    // The lambda reads `level` on every call, so the meter always shows this page's constant.
    MasterOutFader fader{processor.apvts, [this] { return level; }};
};

GalleryEntry faderEntry(const char* name, const char* description, float level, float masterDb)
{
    return {name, description, [=] { return std::make_unique<FaderPage>(level, masterDb); }};
}

// One overlay fully faded in at its real size (the visualizer's 436 x 160 less its 54-pixel
// axis and strip), over the plot's background.
class HudPage : public juce::Component
{
public:
    explicit HudPage(std::unique_ptr<HudOverlay> hudIn) : hud(std::move(hudIn))
    {
        setLookAndFeel(&lookAndFeel);
        addChildComponent(*hud);
        // 106 is the 160-pixel visualizer height less its 54-pixel axis and strip.
        hud->setBounds(0, 0, 436, 106);
        // The overlay is added hidden and then shown through its own call, which starts its fade.
        hud->setShown(true);
        // Stepping until the fade ends yields the fully faded-in state without waiting on a timer.
        while (hud->isFading())
            hud->stepFade();
        setSize(436, 106);
    }
    ~HudPage() override { setLookAndFeel(nullptr); }

    void paint(juce::Graphics& g) override
    {
        g.fillAll(Palette::windowBg);
        g.setColour(Palette::insetBg);
        // The inset background fills the whole page with 5-pixel rounded corners over the window
        // colour, so the corners show the window background.
        g.fillRoundedRectangle(getLocalBounds().toFloat(), 5.0f);
    }

private:
    TdLookAndFeel lookAndFeel;
    std::unique_ptr<HudOverlay> hud;
};

template <typename Hud>
GalleryEntry hudEntry(const char* name, const char* description, std::function<void(DisplayState&)> configure)
{
    return {name, description,
            [=]
            {
                // Each call creates a new overlay and applies `configure` to its state before the
                // page takes it over.
                auto hud = std::make_unique<Hud>();
                configure(hud->state);
                return std::make_unique<HudPage>(std::move(hud));
            }};
}
} // namespace

std::vector<GalleryEntry> meterAndHudGalleryEntries()
{
    return {
        faderEntry("fader-quiet", "master fader at 0 dB, no output", 0.0f, 0.0f),
        faderEntry("fader-loud", "master fader at -6 dB, output at -9 dBFS (green and amber)", 0.355f, -6.0f),
        hudEntry<EqHud>("hud-eq", "filter overlay, HP 120 Hz and LP 6 kHz",
                        [](DisplayState& s)
                        {
                            s.hpHz = 120.0f;
                            s.lpHz = 6000.0f;
                        }),
        hudEntry<EqHud>("hud-eq-crossed", "filter overlay with HP 3 kHz above LP 900 Hz",
                        [](DisplayState& s)
                        {
                            s.hpHz = 3000.0f;
                            s.lpHz = 900.0f;
                        }),
        hudEntry<DecayHud>("hud-decay", "decay overlay, handle low: text high and to the right",
                           [](DisplayState& s) { s.decayHandleY = 0.7f; }),
        hudEntry<DecayHud>("hud-decay-handle-high", "decay overlay, handle high, falloff off",
                           [](DisplayState& s)
                           {
                               s.decayHandleY = 0.3f;
                               s.decayCurve = 140.0f;
                               s.decayFalloff = 0.0f;
                           }),
        hudEntry<WearHud>("hud-wear", "tape wear overlay at 37 %, handle high",
                          [](DisplayState& s)
                          {
                              s.tapeWear = 37.0f;
                              s.wearHandleY = 0.2f;
                          }),
        hudEntry<TapeChainHud>("hud-tape-drive", "tape chain overlay: drive dial at 60 %",
                               [](DisplayState& s)
                               {
                                   // `hudParamId` names the parameter the overlay treats as the
                                   // one being adjusted, and here that choice decides which
                                   // element the tape chain overlay draws.
                                   s.hudParamId = vorl::ParamId::tapeIn;
                                   s.tapeIn = 60.0f;
                               }),
        hudEntry<TapeChainHud>("hud-tape-lpf", "tape chain overlay: cutoff glyph at 40 %",
                               [](DisplayState& s)
                               {
                                   s.hudParamId = vorl::ParamId::tapeLpf;
                                   s.tapeLpf = 40.0f;
                               }),
        hudEntry<TapeChainHud>("hud-tape-output", "tape chain overlay: speaker at +4.8 dB",
                               [](DisplayState& s)
                               {
                                   s.hudParamId = vorl::ParamId::tapeOut;
                                   s.tapeOut = 90.0f;
                               }),
        hudEntry<TapeMixHud>("hud-tape-mix", "tape mix bar at 65 % wet",
                             [](DisplayState& s) { s.tapeMix = 65.0f; }),
        hudEntry<BumpHud>("hud-bump", "head-bump bell at 70 %", [](DisplayState& s) { s.headBump = 70.0f; }),
        hudEntry<PitchHud>("hud-pitch-rate", "pitch overlay: LFO rate with Pitch 2x, RATE underlined",
                           [](DisplayState& s)
                           {
                               // Setting `pitch2x` together with the rate matches the entry's
                               // description of Pitch 2x being shown.
                               s.hudParamId = vorl::ParamId::pitchRate;
                               s.pitchRateHz = 1.75f;
                               s.pitch2x = true;
                           }),
        hudEntry<PitchHud>("hud-pitch-shift", "pitch overlay: -50 cents doubled to -100.0 CENTS",
                           [](DisplayState& s)
                           {
                               s.hudParamId = vorl::ParamId::pitch;
                               s.pitchCents = -50.0f;
                               s.pitch2x = true;
                           }),
        hudEntry<FlutterHud>("hud-flutter-light", "flutter trace at 20 %",
                             [](DisplayState& s)
                             {
                                 s.flutterDepth = 20.0f;
                                 s.flutterPhase = 0.3f;
                             }),
        hudEntry<FlutterHud>("hud-flutter-deep", "flutter trace at 90 %, speed being dragged",
                             [](DisplayState& s)
                             {
                                 // Naming the flutter speed as the adjusted parameter produces the
                                 // "speed being dragged" state, on top of the depth and phase.
                                 s.hudParamId = vorl::ParamId::tapeFlutterSpeed;
                                 s.flutterDepth = 90.0f;
                                 s.flutterSpeed = 70.0f;
                                 s.flutterPhase = 0.3f;
                             }),
        hudEntry<WidthHud>("hud-width-stereo", "width overlay at 7.5 (unchanged image)",
                           [](DisplayState& s) { s.width = 7.5f; }),
        hudEntry<WidthHud>("hud-width-mono", "width overlay at 0 (mono)",
                           [](DisplayState& s) { s.width = 0.0f; }),
        hudEntry<WidthHud>("hud-width-wide-no-mid", "width overlay at 12 with No Mid",
                           [](DisplayState& s)
                           {
                               s.width = 12.0f;
                               s.noMid = true;
                           }),
        hudEntry<TarnelSingularityHud>("hud-vorl", "vorl overlay at -42 %",
                                       [](DisplayState& s) { s.vorl = -42.0f; }),
        {"hud-readout-master", "read-out overlay: MASTER -12.0 dB",
         []
         {
             // The read-out overlay takes its title and value text directly, with no display state
             // to configure.
             auto hud = std::make_unique<FaderReadoutHud>();
             hud->title = "MASTER";
             hud->value = "-12.0 dB";
             return std::make_unique<HudPage>(std::move(hud));
         }},
        faderEntry("fader-hot", "master fader at +6 dB, output at +3 dBFS (into the red)", 1.41f, 6.0f),
    };
}
} // namespace vorl::snapshot
