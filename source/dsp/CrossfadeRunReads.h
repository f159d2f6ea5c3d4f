#pragma once

#include "CubicReader.h"
#include "TapVoice.h"
#include "VoiceRenderShared.h"

namespace vorl
{
// The reads of a voice whose delay holds, at its old position and, while it crossfades, its new
// one: both advance one frame per sample, so their readers fill a chunk of values at a time, which
// the crossfading and the per-sample paths then take sample by sample.
class CrossfadeRunReads
{
public:
    static constexpr int kChunk = 64;

    // Starts at the block's first sample, at the voice's positions with the channels `channelShift`
    // apart.
    void start(const VoiceBlockContext& ctx, const TapVoice& voice, float channelShift) noexcept
    {
        ring[0] = ctx.ring[0];
        ring[1] = ctx.ring[1];
        length = ctx.length;
        base = ctx.writeStart;
        shift = channelShift;
        startReaders(oldReaders, base, voice.delayNow);
        if (voice.crossfading())
            startReaders(newReaders, base, voice.newDelay);
    }

    // Reads the next m (up to kChunk) values at the old position and, while the voice crossfades,
    // at the new one.
    void readChunk(int m, bool crossfading) noexcept
    {
        readInto(oldReaders, oldSide, 0, m);
        if (crossfading)
            readInto(newReaders, 1 - oldSide, 0, m);
    }

    // At sample k of the chunk of m samples from block sample chunkStart, where the voice's
    // crossfade has just ended: the new reads become the old ones, and a crossfade restarted
    // towards the change that waited reads its new delay from there on.
    void takeNewReads(const TapVoice& voice, int chunkStart, int k, int m) noexcept
    {
        oldReaders[0] = newReaders[0];
        oldReaders[1] = newReaders[1];
        oldSide = 1 - oldSide;
        if (voice.crossfading())
        {
            startReaders(newReaders, base + chunkStart + k, voice.newDelay);
            readInto(newReaders, 1 - oldSide, k, m - k);
        }
    }

    // The chunk's values per channel; the new ones are stale once no crossfade runs.
    const float* oldValues(int channel) const noexcept { return values[oldSide][channel]; }
    const float* newValues(int channel) const noexcept { return values[1 - oldSide][channel]; }

private:
    void startReaders(SeamlessRunReader (&readers)[2], long at, float delay) noexcept
    {
        readers[0].start(ring[0], length, leftPosition(at, delay));
        readers[1].start(ring[1], length, rightPosition(at, delay, shift));
    }

    void readInto(SeamlessRunReader (&readers)[2], int side, int from, int m) noexcept
    {
        readers[0].read(values[side][0] + from, m);
        readers[1].read(values[side][1] + from, m);
    }

    const float* ring[2] = {nullptr, nullptr};
    int length = 1;
    long base = 0;
    float shift = 0.0f;
    SeamlessRunReader oldReaders[2], newReaders[2];
    float values[2][2][kChunk]; // [side][channel]: the old side's and the new side's chunks
    int oldSide = 0;
};
} // namespace vorl
