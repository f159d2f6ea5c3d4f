/*
 * Stores excerpts in a gzip file behind a magic string and reads them back through JUCE streams.
 * The whole record set is built in memory before compression. load reads the same order back:
 * magic, record count, then for each record its name, value count and floats.
 */
#include "RenderReference.h"

namespace vorl::renderreference
{
namespace
{
constexpr const char* kMagic = "VORLREF1";
} // namespace

bool save(const Excerpts& excerpts, const juce::File& file)
{
    juce::MemoryOutputStream raw;
    raw.writeString(kMagic);
    raw.writeInt((int)excerpts.size());
    for (const auto& [name, values] : excerpts)
    {
        raw.writeString(juce::String(name));
        raw.writeInt((int)values.size());
        for (const float value : values)
            raw.writeFloat(value);
    }
    file.getParentDirectory().createDirectory();
    // The old file is deleted first, because a JUCE FileOutputStream on an existing file starts
    // writing at its end.
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (!out.openedOk())
        return false;
    // Compression level 9. zipped is declared after out, so it is destroyed first and finishes the
    // gzip data before the file stream closes.
    juce::GZIPCompressorOutputStream zipped(out, 9);
    return zipped.write(raw.getData(), raw.getDataSize());
}

Excerpts load(const juce::File& file)
{
    Excerpts excerpts;
    juce::FileInputStream in(file);
    if (!in.openedOk())
        return excerpts;
    juce::GZIPDecompressorInputStream unzipped(in);
    if (unzipped.readString() != kMagic)
        return excerpts;
    const int count = unzipped.readInt();
    // The loop also ends when the stream runs out, keeping the records already read.
    for (int k = 0; k < count && !unzipped.isExhausted(); ++k)
    {
        const auto name = unzipped.readString().toStdString();
        const int size = unzipped.readInt();
        // A negative size is taken as damage and discards everything read.
        if (size < 0)
            return {};
        std::vector<float> values((size_t)size);
        for (auto& value : values)
            value = unzipped.readFloat();
        excerpts[name] = std::move(values);
    }
    return excerpts;
}
} // namespace vorl::renderreference
