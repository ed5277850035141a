// WAV parsing and blocking playback through ALSA's default PCM.
//
// Format notes: a RIFF file is "RIFF", a 32-bit size, "WAVE", then chunks (4-byte id, 32-bit
// little-endian size, data padded to an even length). "fmt " holds the format tag (1 = PCM),
// channels, rate, byte rate, block align and bits per sample; "data" holds the frames. Writers
// sometimes put a wrong size in the RIFF header or the data chunk, so sizes are clipped to the
// bytes actually present.
#include "platform/system/sound.h"

#include <alsa/asoundlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/system/paths.h"

namespace {

std::uint32_t le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::function<void(const std::string&)>& recorder()
{
    static std::function<void(const std::string&)> r;
    return r;
}

// ALSA prints its own complaints to stderr when no device exists; keep the program quiet.
void silentAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

const char* WavErrorText(WavError e)
{
    switch (e) {
    case WavError::None: return "ok";
    case WavError::NotRiff: return "not a RIFF file";
    case WavError::NotWave: return "not a WAVE file";
    case WavError::NoFormat: return "no format chunk";
    case WavError::NotPcm: return "not PCM";
    case WavError::BadFormat: return "unsupported format";
    case WavError::NoData: return "no data chunk";
    case WavError::Truncated: return "truncated";
    }
    return "?";
}

WavError ParseWav(const std::uint8_t* data, std::size_t size, WavSound& out)
{
    out = WavSound();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0)
        return WavError::NotRiff;
    if (std::memcmp(data + 8, "WAVE", 4) != 0)
        return WavError::NotWave;
    bool haveFormat = false, haveData = false;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = data + pos;
        std::size_t length = le32(chunk + 4);
        const std::size_t body = pos + 8;
        const bool clipped = length > size - body;
        if (clipped)
            length = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16)
                return WavError::Truncated;
            const std::uint16_t tag = le16(data + body);
            out.channels = le16(data + body + 2);
            out.sampleRate = static_cast<int>(le32(data + body + 4));
            out.bitsPerSample = le16(data + body + 14);
            // Extensible format: the sub-format GUID starts with the plain tag.
            const bool pcm = tag == 1 || (tag == 0xFFFE && length >= 40 && le16(data + body + 24) == 1);
            if (!pcm)
                return WavError::NotPcm;
            if ((out.channels != 1 && out.channels != 2) || (out.bitsPerSample != 8 && out.bitsPerSample != 16) ||
                out.sampleRate <= 0)
                return WavError::BadFormat;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
            out.samples.assign(data + body, data + body + length);
            haveData = true;
        }
        if (clipped)
            break;
        pos = body + length + (length & 1);
    }
    if (!haveFormat)
        return WavError::NoFormat;
    if (!haveData)
        return WavError::NoData;
    const std::size_t frame = static_cast<std::size_t>(out.channels * out.bitsPerSample / 8);
    out.samples.resize(out.samples.size() - out.samples.size() % frame);
    return WavError::None;
}

WavError LoadWav(const std::string& fileName, WavSound& out)
{
    std::ifstream in(ResolvePath(fileName), std::ios::binary);
    if (!in)
        return WavError::NotRiff;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseWav(bytes.data(), bytes.size(), out);
}

void SetSoundRecorder(std::function<void(const std::string&)> r)
{
    recorder() = std::move(r);
}

bool PlayWav(const WavSound& sound)
{
    if (sound.frames() == 0)
        return true;
    static bool quiet = (snd_lib_error_set_handler(silentAlsaError), true);
    (void)quiet;
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return false;
    const snd_pcm_format_t format = sound.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    if (snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, static_cast<unsigned>(sound.channels),
                           static_cast<unsigned>(sound.sampleRate), 1, 200000) < 0) {
        snd_pcm_close(pcm);
        return false;
    }
    const std::size_t frameBytes = static_cast<std::size_t>(sound.channels * sound.bitsPerSample / 8);
    const std::uint8_t* p = sound.samples.data();
    snd_pcm_uframes_t left = sound.frames();
    bool ok = true;
    while (left > 0) {
        snd_pcm_sframes_t n = snd_pcm_writei(pcm, p, left);
        if (n < 0)
            n = snd_pcm_recover(pcm, static_cast<int>(n), 1);
        if (n < 0) {
            ok = false;
            break;
        }
        p += static_cast<std::size_t>(n) * frameBytes;
        left -= static_cast<snd_pcm_uframes_t>(n);
    }
    if (ok)
        snd_pcm_drain(pcm);
    snd_pcm_close(pcm);
    return ok;
}

bool sndPlaySound(const std::string& fileName, unsigned)
{
    if (fileName.empty())
        return false;
    const std::string path = ResolvePath(fileName);
    if (recorder()) {
        recorder()(path);
        return true;
    }
    WavSound sound;
    if (LoadWav(path, sound) != WavError::None)
        return false;
    return PlayWav(sound);
}
