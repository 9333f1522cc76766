/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the samples, and writes it out
 * in one go.
 */
#include "engine/audio/WavFile.h"

#include <fstream>
#include <stdexcept>

namespace engine {

namespace {
// Little-endian field writer over a buffer sized up front.
struct Writer {
    // Put and Tag never grow this, so the caller must size it for every byte to come.
    std::vector<uint8_t>& out;
    std::size_t at = 0;
    void Put(uint32_t v, int bytes) {
        // Lowest byte first, whatever the machine's own order: 0x1234 in two bytes goes out as 34,
        // 12.
        for (int i = 0; i < bytes; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
    }
    void Tag(const char* four) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(four[i]);
    }
};
}  // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
    const uint32_t channels = static_cast<uint32_t>(clip.channels());
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
    std::vector<uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
    Writer w{out};
    w.Tag("RIFF");
    // Counts what follows this field: 44 + dataBytes less the 8 bytes of the tag and the size
    // itself.
    w.Put(36 + dataBytes, 4);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.Put(16, 4);
    w.Put(1, 2);  // PCM
    w.Put(channels, 2);
    w.Put(AudioClip::SAMPLE_RATE, 4);
    w.Put(AudioClip::SAMPLE_RATE * channels * 2, 4);
    w.Put(channels * 2, 2);
    w.Put(16, 2);
    w.Tag("data");
    w.Put(dataBytes, 4);
    for (int16_t s : clip.samples()) w.Put(static_cast<uint16_t>(s), 2);
    return out;
}

void WriteWav(const AudioClip& clip, const std::string& path) {
    std::vector<uint8_t> bytes = EncodeWav(clip);
    std::ofstream file(path, std::ios::binary);
    if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("could not write the sound file " + path);
}

}  // namespace engine
