/*
 * Reduces stereo renders to short excerpts, compares two excerpts by their largest absolute
 * difference, and passes named excerpts through a raw binary stream. excerptOf appends the left
 * channel's data and then the right's, each as strided samples followed by block peaks.
 * writeExcerpts and readExcerpts share one layout of 32-bit counts, name bytes and raw floats, so
 * the writer and the reader must agree on byte order and float size.
 */
#include "RenderExcerpts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>

namespace vorl::renderreference
{
namespace
{
void appendChannel(const std::vector<float>& channel, std::vector<float>& out)
{
    // For a 1024-sample channel and a stride of 53, samples 0, 53, ..., 1007 are kept, which is 20
    // values.
    for (size_t i = 0; i < channel.size(); i += kExcerptStride)
        out.push_back(channel[i]);
    for (size_t start = 0; start < channel.size(); start += kPeakBlock)
    {
        // The last block may be short: 1100 samples give blocks of 512, 512 and 76, so three
        // peaks.
        const auto end = std::min(channel.size(), start + kPeakBlock);
        float peak = 0.0f;
        for (size_t i = start; i < end; ++i)
            peak = std::max(peak, std::abs(channel[i]));
        out.push_back(peak);
    }
}

void writeCount(std::ostream& out, size_t count)
{
    const auto value = static_cast<uint32_t>(count);
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

bool readCount(std::istream& in, size_t& count)
{
    uint32_t value = 0;
    in.read(reinterpret_cast<char*>(&value), sizeof value);
    count = value;
    // The result is false when the stream ran short, so a reader can stop at a truncated record.
    return static_cast<bool>(in);
}
} // namespace

std::vector<float> excerptOf(const presetrender::StereoBuffer& render)
{
    std::vector<float> out;
    appendChannel(render.left, out);
    appendChannel(render.right, out);
    return out;
}

float largestDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return std::numeric_limits<float>::infinity();
    float largest = 0.0f;
    for (size_t i = 0; i < a.size(); ++i)
    {
        const float difference = std::abs(a[i] - b[i]);
        // The negated comparison is what catches NaN, since every comparison with NaN is false.
        if (!(difference <= largest)) // NaN counts as the largest
            largest = std::isnan(difference) ? std::numeric_limits<float>::infinity() : difference;
    }
    return largest;
}

void writeExcerpts(std::ostream& out, const Excerpts& excerpts)
{
    writeCount(out, excerpts.size());
    for (const auto& [name, values] : excerpts)
    {
        writeCount(out, name.size());
        out.write(name.data(), static_cast<std::streamsize>(name.size()));
        writeCount(out, values.size());
        out.write(reinterpret_cast<const char*>(values.data()),
                  static_cast<std::streamsize>(values.size() * sizeof(float)));
    }
}

Excerpts readExcerpts(std::istream& in)
{
    Excerpts excerpts;
    size_t count = 0;
    // Any short read returns an empty map, not the records read so far, so a damaged stream never
    // yields a partial set.
    if (!readCount(in, count))
        return {};
    for (size_t k = 0; k < count; ++k)
    {
        size_t length = 0;
        if (!readCount(in, length))
            return {};
        std::string name(length, '\0');
        // This read isn't checked on its own; if it runs short, the stream's failed state makes
        // the next count read fail too.
        in.read(name.data(), static_cast<std::streamsize>(length));
        size_t size = 0;
        if (!readCount(in, size))
            return {};
        std::vector<float> values(size);
        in.read(reinterpret_cast<char*>(values.data()), static_cast<std::streamsize>(size * sizeof(float)));
        if (!in)
            return {};
        // A repeated name replaces the earlier values.
        excerpts[name] = std::move(values);
    }
    return excerpts;
}
} // namespace vorl::renderreference
