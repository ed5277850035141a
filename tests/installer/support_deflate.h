// Test helpers: raw Deflate streams from zlib, a bit writer for hand-made streams, sample data.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// zlib's raw Deflate of Data (window bits -15) at Level with Strategy.
Bytes ZlibDeflate(const Bytes& Data, int Level, int Strategy = 0);
// Deterministic sample data: "text" (words), "random", "zeros", "mixed" (runs, text, noise).
Bytes SampleData(const std::string& Kind, std::size_t Size, unsigned Seed = 1);

// Writes Deflate bits: Put sends a number least significant bit first, Code sends a Huffman code
// of Len bits most significant bit first.
class BitWriter {
public:
    void Put(std::uint32_t Value, int Bits);
    void Code(std::uint32_t Code, int Len);
    Bytes Finish();

private:
    Bytes Out;
    std::uint64_t Acc = 0;
    int Count = 0;
};

// Canonical codes for a list of code lengths (0 = unused), as RFC 1951 3.2.2 assigns them.
std::vector<std::uint32_t> CanonicalCodes(const std::vector<int>& Lengths);

// A Huffman code ready to send symbols with.
struct HuffCode {
    std::vector<int> Lengths;
    std::vector<std::uint32_t> Codes;
    explicit HuffCode(std::vector<int> L) : Lengths(std::move(L)), Codes(CanonicalCodes(Lengths)) {}
    void Send(BitWriter& W, int Symbol) const { W.Code(Codes.at(Symbol), Lengths.at(Symbol)); }
};

// The fixed literal/length and distance codes.
const HuffCode& FixedLit();
const HuffCode& FixedDist();

// A complete code-length code over all 19 symbols (0..12 four bits, 13..18 five bits).
std::vector<int> FullCodeLengthCode();
// Code-length symbols (symbol, extra bits value) that send Lengths, zero runs as 17/18.
std::vector<std::pair<int, int>> LengthSymbols(const std::vector<int>& Lengths);

// Writes a dynamic block header: HLIT/HDIST/HCLEN from the counts, the code-length code's
// lengths (all 19 sent), then Symbols coded with that code.
void DynamicHeader(BitWriter& W, bool Final, int NLit, int NDist, const std::vector<int>& Cl,
                   const std::vector<std::pair<int, int>>& Symbols);
