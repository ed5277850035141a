// Throughput of the installer's Deflate decoder and CRC-32 beside zlib's on the same data.
// Both decoders write into one preallocated buffer; figures are MB/s of decoded output
// (1 MB = 10^6 bytes), best of several runs.
#include "installer/Inflate.h"
#include "installer/VQZip.h"

#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// Builds size bytes of test data from a fixed seed, so repeated runs of one build measure the same
// input. A kind other than "random" or "text" gives the mixture: about a third of the steps add a
// word, and the rest split evenly between runs of one byte and blocks of 40 small values.
Bytes Sample(const std::string& kind, std::size_t size)
{
    std::mt19937 rng(5);
    static const char* const words[] = {"dama ", "pedina ", "presa ", "soffio ", "damone ",
                                        "casella ", "diagonale ", "\r\n", "32 ", "17-21 "};
    Bytes out;
    // A step adds at most 199 bytes, so the overshoot stays below 512 and the vector never
    // reallocates.
    out.reserve(size + 512);
    while (out.size() < size) {
        if (kind == "random") {
            out.push_back(static_cast<std::uint8_t>(rng()));
        } else if (kind == "text" || rng() % 3 == 0) {
            for (const char* p = words[rng() % 10]; *p; ++p)
                out.push_back(static_cast<std::uint8_t>(*p));
        } else if (rng() % 2) {
            // The run length is 0 to 199. A zero adds nothing and the loop simply draws again.
            out.insert(out.end(), rng() % 200, static_cast<std::uint8_t>(rng()));
        } else {
            for (int i = 0; i < 40; ++i)
                out.push_back(static_cast<std::uint8_t>(rng() % 64));
        }
    }
    out.resize(size);
    return out;
}

// Compresses data in one call as a raw Deflate stream: the negative window bits (-15) leave out
// the zlib header and trailer, so both decoders can read the same bytes.
Bytes Deflate(const Bytes& data, int level)
{
    z_stream z{};
    deflateInit2(&z, level, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, which lets a single Z_FINISH call complete the
    // stream. The buffer is then cut to total_out.
    Bytes out(deflateBound(&z, data.size()));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Feeds the decoder from memory and collects its output in a buffer of fixed size. It holds
// references, so both vectors must outlive it, and Given and Pos are never reset, so each run
// needs a new object.
class BufferIo final : public TInflateIo {
public:
    BufferIo(const Bytes& in, Bytes& out) : In(in), Out(out) {}
    std::size_t ReadInput(const std::uint8_t*& data) override
    {
        // The whole input goes out on the first call; later calls return 0, meaning no more data.
        if (Given)
            return 0;
        Given = true;
        data = In.data();
        return In.size();
    }
    bool WriteOutput(const std::uint8_t* data, std::size_t count) override
    {
        // Pos never exceeds Out.size(), so the subtraction can't wrap, whereas adding count to Pos
        // could.
        if (count > Out.size() - Pos)
            return false;
        std::memcpy(Out.data() + Pos, data, count);
        Pos += count;
        return true;
    }
    const Bytes& In;
    Bytes& Out;
    bool Given = false;
    std::size_t Pos = 0;
};

// Best time in seconds of Run over enough repetitions to fill about half a second.
template <typename F>
double BestSeconds(F run)
{
    double best = 1e9;
    double total = 0;
    // Runs at least 3 times and at most 50, stopping between those once the total reaches 0.5 s.
    // Runs of 0.125 s give 4 repetitions; runs of 0.005 s reach the cap of 50.
    for (int i = 0; i < 50 && (i < 3 || total < 0.5); ++i) {
        auto t0 = Clock::now();
        run();
        double s = std::chrono::duration<double>(Clock::now() - t0).count();
        best = std::min(best, s);
        total += s;
    }
    return best;
}

TInflater decoder;

}  // namespace

int main()
{
    const std::size_t size = 16 * 1000 * 1000;
    std::printf("%-10s %5s %9s %12s %12s %7s\n", "data", "level", "ratio", "ours MB/s",
                "zlib MB/s", "ours/zlib");
    for (const char* kind : {"text", "mixed", "random"}) {
        const Bytes data = Sample(kind, size);
        for (int level : {1, 6, 9}) {
            const Bytes z = Deflate(data, level);
            // Allocated and zero-filled before any timing, so neither decoder's figure includes
            // that cost.
            Bytes out(size);

            double ours = BestSeconds([&] {
                BufferIo io(z, out);
                // Pos is checked too, because a stream that ends early could otherwise pass as a
                // very fast run.
                if (decoder.Run(io) != TInflateResult::Ok || io.Pos != size)
                    throw std::runtime_error("decoder failed");
            });
            // Must come before the zlib runs, which overwrite the same buffer.
            if (out != data)
                throw std::runtime_error("decoder output differs");

            // Setting up and releasing zlib's state is part of each timed run, while our decoder
            // object is built once, outside the timing.
            double zlib = BestSeconds([&] {
                z_stream s{};
                inflateInit2(&s, -15);
                s.next_in = const_cast<Bytef*>(z.data());
                s.avail_in = static_cast<uInt>(z.size());
                s.next_out = out.data();
                s.avail_out = static_cast<uInt>(out.size());
                if (inflate(&s, Z_FINISH) != Z_STREAM_END)
                    throw std::runtime_error("zlib failed");
                inflateEnd(&s);
            });
            // The last column divides times, zlib's by ours, which equals the ratio of speeds.
            // With ours at 0.04 s and zlib at 0.02 s, it prints 400 and 800 MB/s and 0.50.
            std::printf("%-10s %5d %8.1f%% %12.0f %12.0f %7.2f\n", kind, level,
                        100.0 * static_cast<double>(z.size()) / static_cast<double>(size),
                        size / ours / 1e6, size / zlib / 1e6, zlib / ours);
        }
    }

    // CRC-32 over the same amount of data.
    const Bytes data = Sample("mixed", size);
    TZipFile reader("/nonexistent");
    std::uint32_t c1 = 0, c2 = 0;
    double ours = BestSeconds([&] {
        // UpdateCrc works on the raw register, so the caller supplies CRC-32's all-ones start and
        // final inversion. zlib's crc32 does both itself, and without them c1 and c2 would not
        // match.
        std::uint32_t crc = 0xFFFFFFFF;
        reader.UpdateCrc(data.data(), data.size(), crc);
        c1 = crc ^ 0xFFFFFFFFu;
    });
    double zlib = BestSeconds([&] {
        c2 = static_cast<std::uint32_t>(::crc32(0, data.data(), static_cast<uInt>(data.size())));
    });
    if (c1 != c2)
        throw std::runtime_error("CRC differs");
    std::printf("%-10s %5s %9s %12.0f %12.0f %7.2f\n", "crc32", "-", "-", size / ours / 1e6,
                size / zlib / 1e6, zlib / ours);
    return 0;
}
