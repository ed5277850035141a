/*
 * Builds Deflate data for decoder tests in two ways: by running zlib over given bytes, or by
 * packing bits by hand, so that a stream can also break the format. Hand-made streams go through a
 * BitWriter, which carries unfinished bits from one call to the next until Finish pads them. Code
 * lengths become canonical codes, HuffCode sends symbols with them, and DynamicHeader has to run
 * before the data of its block.
 */
#include "support_deflate.h"

#include <random>
#include <stdexcept>
#include <zlib.h>

Bytes ZlibDeflate(const Bytes& Data, int Level, int Strategy)
{
    z_stream z{};
    if (deflateInit2(&z, Level, Z_DEFLATED, -15, 9, Strategy) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // A single deflate call has to reach Z_STREAM_END, so the buffer gets the worst-case size
    // first and is cut to total_out afterwards.
    Bytes out(deflateBound(&z, Data.size()) + 16);
    z.next_in = const_cast<Bytef*>(Data.data());
    z.avail_in = static_cast<uInt>(Data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("deflate");
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

Bytes SampleData(const std::string& Kind, std::size_t Size, unsigned Seed)
{
    std::mt19937 rng(Seed);
    Bytes out;
    out.reserve(Size);
    static const char* const words[] = {"dama ", "pedina ", "presa ", "soffio ", "damone ",
                                        "casella ", "diagonale ", "\r\n", "32 ", "17-21 "};
    while (out.size() < Size) {
        if (Kind == "random") {
            out.push_back(static_cast<std::uint8_t>(rng()));
        } else if (Kind == "zeros") {
            out.push_back(0);
        } else if (Kind == "text") {
            for (const char* p = words[rng() % 10]; *p && out.size() < Size; ++p)
                out.push_back(static_cast<std::uint8_t>(*p));
        } else {  // mixed: runs, words and noise, with repeats from far back
            switch (rng() % 4) {
            case 0: out.insert(out.end(), rng() % 300, static_cast<std::uint8_t>(rng())); break;
            case 1:
                for (const char* p = words[rng() % 10]; *p; ++p)
                    out.push_back(static_cast<std::uint8_t>(*p));
                break;
            case 2:
                for (int i = 0; i < 50; ++i)
                    out.push_back(static_cast<std::uint8_t>(rng()));
                break;
            default:
                if (out.size() > 40000) {
                    // The distance stays the same during the copy, between 32669 and 32768,
                    // because out grows along with i. This reaches the far edge of the window.
                    std::size_t from = out.size() - 32768 + rng() % 100;
                    for (int i = 0; i < 200; ++i)
                        out.push_back(out[from + i]);
                }
            }
        }
    }
    // A mixed step can run past Size; the surplus is cut here.
    out.resize(Size);
    return out;
}

void BitWriter::Put(std::uint32_t Value, int Bits)
{
    // Fewer than eight bits wait in Acc between calls. A final fixed header leaves Acc 3 and Count
    // 3; the seven zero bits of symbol 256 make ten, so byte 03 goes out and two bits stay, which
    // Finish pads to 00.
    Acc |= std::uint64_t{Value & ((1u << Bits) - 1)} << Count;
    Count += Bits;
    while (Count >= 8) {
        Out.push_back(static_cast<std::uint8_t>(Acc));
        Acc >>= 8;
        Count -= 8;
    }
}

void BitWriter::Code(std::uint32_t Code, int Len)
{
    for (int i = Len - 1; i >= 0; --i)
        Put((Code >> i) & 1, 1);
}

Bytes BitWriter::Finish()
{
    if (Count > 0)
        Put(0, 8 - Count);
    return Out;
}

std::vector<std::uint32_t> CanonicalCodes(const std::vector<int>& Lengths)
{
    int count[16] = {};
    for (int l : Lengths)
        ++count[l];
    // Unused symbols must not shift the first code. Lengths 2, 1, 2 give next[1] = 0 and next[2] =
    // 2, so the codes are 10, 0 and 11 in binary.
    count[0] = 0;
    std::uint32_t next[16] = {};
    std::uint32_t code = 0;
    for (int bits = 1; bits < 16; ++bits) {
        code = (code + count[bits - 1]) << 1;
        next[bits] = code;
    }
    std::vector<std::uint32_t> codes(Lengths.size());
    for (std::size_t s = 0; s < Lengths.size(); ++s)
        if (Lengths[s] != 0)
            codes[s] = next[Lengths[s]]++;
    return codes;
}

const HuffCode& FixedLit()
{
    static const HuffCode code([] {
        std::vector<int> l(288);
        // Symbols 286 and 287 need lengths too: with them the nine-bit codes start at (48 + 152) *
        // 2 = 400.
        for (int i = 0; i < 288; ++i)
            l[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        return l;
    }());
    return code;
}

const HuffCode& FixedDist()
{
    static const HuffCode code(std::vector<int>(30, 5));
    return code;
}

std::vector<int> FullCodeLengthCode()
{
    // 13/16 + 6/32 = 1, so no bit pattern is left over.
    std::vector<int> l(19, 4);
    for (int s = 13; s < 19; ++s)
        l[s] = 5;
    return l;
}

std::vector<std::pair<int, int>> LengthSymbols(const std::vector<int>& Lengths)
{
    std::vector<std::pair<int, int>> out;
    for (std::size_t i = 0; i < Lengths.size();) {
        std::size_t run = 1;
        while (Lengths[i] == 0 && i + run < Lengths.size() && Lengths[i + run] == 0 && run < 138)
            ++run;
        // 150 zeros give (18, 127) for the first 138 and (18, 1) for the other 12. One or two
        // zeros go out singly.
        if (Lengths[i] == 0 && run >= 11) {
            out.emplace_back(18, static_cast<int>(run - 11));
        } else if (Lengths[i] == 0 && run >= 3) {
            out.emplace_back(17, static_cast<int>(run - 3));
        } else {
            out.emplace_back(Lengths[i], 0);
            run = 1;
        }
        i += run;
    }
    return out;
}

void DynamicHeader(BitWriter& W, bool Final, int NLit, int NDist, const std::vector<int>& Cl,
                   const std::vector<std::pair<int, int>>& Symbols)
{
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    W.Put(Final ? 1 : 0, 1);
    W.Put(2, 2);
    // The counts are not checked, so a test can send 287 as 30 and see the decoder refuse it.
    W.Put(static_cast<std::uint32_t>(NLit - 257), 5);
    W.Put(static_cast<std::uint32_t>(NDist - 1), 5);
    W.Put(15, 4);
    for (int i = 0; i < 19; ++i)
        W.Put(static_cast<std::uint32_t>(Cl[order[i]]), 3);
    HuffCode code(Cl);
    for (auto [symbol, extra] : Symbols) {
        code.Send(W, symbol);
        if (symbol == 16)
            W.Put(static_cast<std::uint32_t>(extra), 2);
        else if (symbol == 17)
            W.Put(static_cast<std::uint32_t>(extra), 3);
        else if (symbol == 18)
            W.Put(static_cast<std::uint32_t>(extra), 7);
    }
}
