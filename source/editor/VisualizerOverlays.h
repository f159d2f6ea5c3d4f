#pragma once

#include "DisplayState.h"
#include "HudMode.h"
#include "widgets/MotionHuds.h"
#include "widgets/PlotHuds.h"
#include "widgets/ReadoutHuds.h"
#include "widgets/TapeHuds.h"

#include <array>

namespace vorl
{
// The tap display's heads-up overlays: one for each heads-up mode, four of them read-outs, and
// the vorl overlay, which has no mode of its own and shows while Vorl is dragged. At most one is
// shown at a time.
class VisualizerOverlays
{
public:
    static constexpr int kCount = 14;

    VisualizerOverlays();

    // Every overlay, in the order they lie on the display (all of them cover the same area).
    std::array<HudOverlay*, kCount> all() noexcept;
    // The overlay belonging to a heads-up mode, or null when the mode shows none.
    HudOverlay* forMode(HudMode mode) noexcept;

    // The drawing overlays take the state; the shown one repaints.
    void setState(const DisplayState& state);
    // Shows the overlay of the state's mode with its read-out filled in, or the vorl overlay when
    // the mode has none and it is wanted; hides the others.
    void select(const DisplayState& state, bool vorlWanted);

private:
    void fillReadout(const DisplayState& state);

    EqHud eqHud;
    DecayHud decayHud;
    WearHud wearHud;
    TapeChainHud tapeChainHud;
    TapeMixHud tapeMixHud;
    BumpHud bumpHud;
    FlutterHud flutterHud;
    WidthHud widthHud;
    TarnelSingularityHud vorlHud;
    std::array<FaderReadoutHud, 4> readoutHuds; // MIX, MASTER, START, FALLOFF
    PitchHud pitchHud;
};
} // namespace vorl
