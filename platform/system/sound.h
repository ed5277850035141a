// Synchronous playback of PCM WAV files on the default ALSA device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct WavSound {
    int channels = 0;          // 1 or 2
    int sampleRate = 0;        // frames per second
    int bitsPerSample = 0;     // 8 (unsigned) or 16 (signed little-endian)
    std::vector<std::uint8_t> samples;   // interleaved PCM frames
    std::size_t frames() const { return channels && bitsPerSample ? samples.size() / (channels * bitsPerSample / 8) : 0; }
};

enum class WavError { None, NotRiff, NotWave, NoFormat, NotPcm, BadFormat, NoData, Truncated };
const char* WavErrorText(WavError e);

// Parses a RIFF/WAVE file image: 8/16-bit PCM, mono or stereo, any rate; chunks in any order,
// unknown chunks skipped. A data chunk longer than the file keeps the frames that are there.
WavError ParseWav(const std::uint8_t* data, std::size_t size, WavSound& out);
WavError LoadWav(const std::string& fileName, WavSound& out);

enum : unsigned { SND_SYNC = 0x0, SND_ASYNC = 0x1, SND_NODEFAULT = 0x2 };

// Plays the file and returns when it is done. Returns false, quietly, when the file is missing
// or not a PCM WAV or when there is no sound device. Every call plays synchronously.
bool sndPlaySound(const std::string& fileName, unsigned flags = SND_SYNC);
// Plays parsed frames on the default device; false when there is no device.
bool PlayWav(const WavSound& sound);

// Test seam: when set, sndPlaySound hands the resolved file name to it instead of playing.
void SetSoundRecorder(std::function<void(const std::string& fileName)> recorder);
