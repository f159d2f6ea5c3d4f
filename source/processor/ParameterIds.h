#pragma once

// Every parameter's identifier under a name that says what it is, in host order. The identifiers
// themselves are stored in sessions, presets and host automation and never change.
namespace vorl::ParamId
{
inline constexpr const char* vorl = "g";                    // Vorl
inline constexpr const char* start = "s";                   // Start
inline constexpr const char* end = "e";                     // End
inline constexpr const char* length = "fb";                 // Length
inline constexpr const char* predelay = "pd";               // Predelay
inline constexpr const char* feedback = "fbk";              // Feedback
inline constexpr const char* inOut4x = "io2x";              // In/Out 4x
inline constexpr const char* startEndLock = "lk";           // Start/End Lock
inline constexpr const char* tapSync = "mu";                // Tap Sync
inline constexpr const char* reverse = "rev";               // Reverse
inline constexpr const char* tapFlip = "flipped";           // Tap Flip
inline constexpr const char* tapCount = "tapCnt";           // Tap Count
inline constexpr const char* decayCurve = "dcv";            // Decay Curve
inline constexpr const char* dynamicSmoothing = "dc";       // Dynamic Smoothing
inline constexpr const char* decayMode = "dcMode";          // Decay Mode
inline constexpr const char* decaySteps = "dcSteps";        // Decay Steps
inline constexpr const char* decayFalloff = "dcFall";       // Decay Falloff
inline constexpr const char* highPass = "hp";               // HP
inline constexpr const char* lowPass = "lp";                // LP
inline constexpr const char* dryWet = "mix";                // Dry/Wet
inline constexpr const char* mixBypass = "mixByp";          // Mix Bypass
inline constexpr const char* master = "mout";               // Master
inline constexpr const char* widen = "spread";              // Widen
inline constexpr const char* noMid = "sideOnly";            // No Mid
inline constexpr const char* pingPong = "ppOn";             // Ping Pong
inline constexpr const char* pingPongAmount = "ppW";        // Ping Pong Amount
inline constexpr const char* tape = "tp";                   // Tape
inline constexpr const char* tapeOdMode = "tOd";            // Tape OD Mode
inline constexpr const char* tapeIn = "tBoost";             // Tape In
inline constexpr const char* tapeOut = "td";                // Tape Out
inline constexpr const char* tapeLpf = "sat";               // Tape LPF
inline constexpr const char* tapeFlutter = "flutter";       // Tape Flutter
inline constexpr const char* tapeFlutterSpeed = "flutSpd";  // Tape Flutter Speed
inline constexpr const char* tapeMix = "tpWet";             // Tape Mix
inline constexpr const char* tapeWear = "tDarken";          // Tape Wear
inline constexpr const char* tapeHeadBump = "headBump";     // Tape Head Bump
inline constexpr const char* pitchChorus = "pitchOn";       // Pitch/Chorus
inline constexpr const char* pitchSync = "pitchSync";       // Pitch Sync
inline constexpr const char* pitchWide = "pitchWide";       // Pitch Wide
inline constexpr const char* pitch2x = "pitch2x";           // Pitch 2x
inline constexpr const char* pitch = "pitchCt";             // Pitch
inline constexpr const char* pitchRate = "pitchRt";         // Pitch Rate
inline constexpr const char* pitchDepth = "pitchDp";        // Pitch Depth
inline constexpr const char* pitchShape = "pitchSh";        // Pitch Shape
inline constexpr const char* pitchMix = "pitchMix";         // Pitch Mix
inline constexpr const char* pitchRegen = "pitchFbk";       // Pitch Regen
inline constexpr const char* pitchVorlLink = "pitchGLink";  // Pitch Vorl Link
inline constexpr const char* pitchVorlCents = "pitchWLAmt"; // Pitch Vorl Cents
inline constexpr const char* lengthBend = "pitchLB";        // Length Bend
inline constexpr const char* wave = "wo";                   // Wave
inline constexpr const char* waveSync = "waveSync";         // Wave Sync
inline constexpr const char* waveRate = "lrs";              // Wave Rate
inline constexpr const char* waveDensity = "lfoDp";         // Wave Density
inline constexpr const char* waveShape = "lsh";             // Wave Shape
inline constexpr const char* wavePhase = "woPh";            // Wave Phase
inline constexpr const char* waveOffset = "woOff";          // Wave Offset
inline constexpr const char* tremolo = "trem";              // Tremolo
inline constexpr const char* tremoloSync = "tremSync";      // Trem Sync
inline constexpr const char* tremoloRate = "tremR";         // Trem Rate
inline constexpr const char* tremoloDepth = "tremD";        // Trem Depth
inline constexpr const char* tremoloPhase = "tremPh";       // Trem Phase
inline constexpr const char* tremoloOffset = "tremOff";     // Trem Offset
inline constexpr const char* tremoloShape = "tremSh";       // Trem Shape
} // namespace vorl::ParamId
