// Raw Deflate decoder. The functions follow the order in which RFC 1951 explains the format:
// the bit reader, the output window, stored blocks, building a code from its lengths, decoding
// one symbol, the literal/length/distance loop, fixed blocks, dynamic blocks and last the loop
// over the blocks. Every failure is a named TInflateResult; nothing is read or written outside
// the input piece, the window and the tables.
#include "installer/Inflate.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr unsigned kMaxBits = 15;      // longest code RFC 1951 allows
constexpr unsigned kLiteralRoot = 9;   // lookup bits of a dynamic literal/length table
constexpr unsigned kDistanceRoot = 6;  // lookup bits of a dynamic distance table
constexpr unsigned kCodeLengthRoot = 7;

// Base lengths and extra bits of length symbols 257..285; 286 and 287 are unused.
constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10,  11,  13,
                                           15, 17, 19, 23, 27, 31, 35, 43,  51,  59,
                                           67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Base distances and extra bits of distance symbols 0..29; 30 and 31 are unused.
constexpr std::uint16_t kDistanceBase[30] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// Order in which a dynamic block sends the lengths of the code-length code.
constexpr std::uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                               11, 4,  12, 3, 13, 2, 14, 1, 15};

constexpr std::uint8_t kOpEnd = 15;
constexpr std::uint8_t kOpLiteral = 16;
constexpr std::uint8_t kOpInvalid = 99;

inline std::uint32_t Mask(unsigned bits) { return (std::uint32_t{1} << bits) - 1; }

}  // namespace

const char* InflateResultName(TInflateResult result)
{
    switch (result) {
    case TInflateResult::Ok: return "ok";
    case TInflateResult::InputEnded: return "input-ended";
    case TInflateResult::OutputRefused: return "output-refused";
    case TInflateResult::BadBlockType: return "bad-block-type";
    case TInflateResult::StoredLengthMismatch: return "stored-length-mismatch";
    case TInflateResult::TooManyCodes: return "too-many-codes";
    case TInflateResult::BadCodeLengthCode: return "bad-code-length-code";
    case TInflateResult::RepeatWithoutLength: return "repeat-without-length";
    case TInflateResult::RepeatPastEnd: return "repeat-past-end";
    case TInflateResult::MissingEndOfBlock: return "missing-end-of-block";
    case TInflateResult::BadLiteralCode: return "bad-literal-code";
    case TInflateResult::BadDistanceCode: return "bad-distance-code";
    case TInflateResult::InvalidLiteral: return "invalid-literal";
    case TInflateResult::InvalidDistance: return "invalid-distance";
    case TInflateResult::DistanceTooFar: return "distance-too-far";
    }
    return "unknown";
}

// ---- Bit reader -------------------------------------------------------------------------------
// Format notes: bits are packed starting with the least significant bit of each byte; Huffman
// codes arrive most significant bit first, so a table is indexed by the next bits taken as a
// number with the first bit lowest (the builder stores codes bit-reversed).

// Asks for the next piece of input once the current one is used up; false when there is none.
bool TInflater::MoreInput()
{
    if (In != InEnd)
        return true;
    const std::uint8_t* data = nullptr;
    std::size_t n = Io->ReadInput(data);
    if (n == 0 || data == nullptr)
        return false;
    In = data;
    InEnd = data + n;
    return true;
}

// Takes one more input byte into the bit buffer; false when the input is exhausted.
bool TInflater::Pull()
{
    if (!MoreInput())
        return false;
    BitBuf |= std::uint64_t{*In++} << BitCount;
    BitCount += 8;
    return true;
}

// Makes sure at least Count (at most 32) bits are in the buffer.
inline bool TInflater::NeedBits(unsigned Count)
{
    while (BitCount < Count)
        if (!Pull())
            return false;
    return true;
}

inline std::uint32_t TInflater::Bits(unsigned Count) const
{
    return static_cast<std::uint32_t>(BitBuf) & Mask(Count);
}

inline void TInflater::DumpBits(unsigned Count)
{
    BitBuf >>= Count;
    BitCount -= Count;
}

// Tops the buffer up to 56 bits or more in one load while the current piece has 8 bytes left,
// so the symbol loop rarely takes the byte-by-byte path.
inline void TInflater::Refill()
{
    if (BitCount < 32 && InEnd - In >= 8) {
        std::uint64_t word = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&word, In, 8);
        } else {
            for (int i = 7; i >= 0; --i)
                word = (word << 8) | In[i];
        }
        unsigned take = (63 - BitCount) >> 3;
        BitBuf |= word << BitCount;
        In += take;
        BitCount += take * 8;
        BitBuf &= (std::uint64_t{1} << BitCount) - 1;
    }
}

// Whole bytes in the bit buffer and the rest of the current piece were read but not decoded.
std::size_t TInflater::UnusedInput() const
{
    return BitCount / 8 + static_cast<std::size_t>(InEnd - In);
}

// ---- Output window ----------------------------------------------------------------------------
// The 32768-byte window is also the output buffer: it is written out whenever it is full, and
// kept, so that matches can reach back 32768 bytes across the write.

bool TInflater::Flush()
{
    if (WinPos > 0 && !Io->WriteOutput(Window, WinPos))
        return false;
    Flushed += WinPos;
    WinPos = 0;
    return true;
}

// ---- Stored block -----------------------------------------------------------------------------
// Format notes: the rest of the current byte is skipped; then LEN and NLEN, 16 bits each, LSB
// first, NLEN the one's complement of LEN; then LEN bytes copied as they are. The bytes may
// partly sit in the bit buffer already, because Refill reads ahead.

TInflateResult TInflater::InflateStored()
{
    DumpBits(BitCount & 7);
    if (!NeedBits(32))
        return TInflateResult::InputEnded;
    unsigned len = Bits(16);
    DumpBits(16);
    unsigned nlen = Bits(16);
    DumpBits(16);
    if (len != (~nlen & 0xFFFF))
        return TInflateResult::StoredLengthMismatch;

    while (len > 0 && BitCount >= 8) {
        Window[WinPos++] = static_cast<std::uint8_t>(Bits(8));
        DumpBits(8);
        --len;
        if (WinPos == kWindowSize && !Flush())
            return TInflateResult::OutputRefused;
    }
    while (len > 0) {
        if (!MoreInput())
            return TInflateResult::InputEnded;
        std::size_t n = std::min<std::size_t>(
            {len, static_cast<std::size_t>(InEnd - In), kWindowSize - WinPos});
        std::memcpy(Window + WinPos, In, n);
        In += n;
        WinPos += n;
        len -= static_cast<unsigned>(n);
        if (WinPos == kWindowSize && !Flush())
            return TInflateResult::OutputRefused;
    }
    return TInflateResult::Ok;
}

// ---- Building a code --------------------------------------------------------------------------
// Format notes: the code is canonical: codes of one length are consecutive values in the order
// of their symbols, and shorter codes come before longer ones. A root table of RootBits index
// bits decodes every code up to that length in one lookup; longer codes go through one
// sub-table of the root entry for their first RootBits bits (two levels always suffice for
// complete codes, and incomplete ones are built only where the whole code fits the root).

namespace {

enum class TBuild { Complete, Incomplete, Empty, OverFull, TooLarge };

// How the symbols of a code turn into table entries: symbols below Plain are literals (256 of a
// literal/length code being the end of block), the following ones take base and extra bits from
// the two arrays, and any symbol past those is unused.
struct TCodeKind {
    unsigned Plain;
    const std::uint16_t* Base;
    const std::uint8_t* Extra;
    unsigned Count;
};

constexpr TCodeKind kCodeLengthKind = {19, nullptr, nullptr, 0};
constexpr TCodeKind kLiteralKind = {257, kLengthBase, kLengthExtra, 29};
constexpr TCodeKind kDistanceKind = {0, kDistanceBase, kDistanceExtra, 30};

TCodeEntry MakeEntry(unsigned symbol, unsigned bits, const TCodeKind& kind)
{
    TCodeEntry e{kOpInvalid, static_cast<std::uint8_t>(bits), 0};
    if (symbol < kind.Plain) {
        e.Op = (kind.Plain > 256 && symbol == 256) ? kOpEnd : kOpLiteral;
        e.Value = static_cast<std::uint16_t>(symbol);
    } else if (symbol - kind.Plain < kind.Count) {
        e.Op = kind.Extra[symbol - kind.Plain];
        e.Value = kind.Base[symbol - kind.Plain];
    }
    return e;
}

void FillInvalid(TCodeEntry* table, unsigned bits)
{
    const TCodeEntry invalid{kOpInvalid, static_cast<std::uint8_t>(bits), 0};
    std::fill(table, table + (std::size_t{1} << bits), invalid);
}

// Index bits of a sub-table whose first code has Len bits, Drop of them taken by the root: just
// enough that the codes still to be placed (Count, by length) fill it, or up to the longest.
unsigned SubTableBits(const unsigned* count, unsigned len, unsigned drop, unsigned max)
{
    unsigned bits = len - drop;
    int room = 1 << bits;
    while (bits + drop < max) {
        room -= static_cast<int>(count[bits + drop]);
        if (room <= 0)
            break;
        ++bits;
        room <<= 1;
    }
    return bits;
}

// Builds the tables of the code given by N lengths (0 = symbol unused) into Table, which holds
// Capacity entries. RootBits is the lookup width asked for and returns the width built. Unused
// code space decodes as Op 99 with enough Bits that it is only reported on full input. A code of
// a single one-bit code counts as complete (RFC 1951 sends a lone distance code that way).
TBuild BuildHuffmanTables(const std::uint8_t* lengths, unsigned n, const TCodeKind& kind,
                          TCodeEntry* table, std::size_t capacity, unsigned& rootBits)
{
    unsigned count[kMaxBits + 1] = {};
    for (unsigned sym = 0; sym < n; ++sym)
        ++count[lengths[sym]];

    unsigned max = kMaxBits;
    while (max > 0 && count[max] == 0)
        --max;
    if (max == 0) {
        rootBits = 1;
        FillInvalid(table, 1);
        return TBuild::Empty;
    }
    unsigned min = 1;
    while (count[min] == 0)
        ++min;
    unsigned root = std::clamp(rootBits, min, max);

    int left = 1;
    for (unsigned len = 1; len <= kMaxBits; ++len) {
        left = left * 2 - static_cast<int>(count[len]);
        if (left < 0)
            return TBuild::OverFull;
    }
    const bool incomplete = left > 0 && max != 1;

    // Symbols sorted by code length, then by symbol: the order codes are handed out.
    unsigned offset[kMaxBits + 2] = {};
    for (unsigned len = 1; len <= kMaxBits; ++len)
        offset[len + 1] = offset[len] + count[len];
    std::uint16_t sorted[320];
    for (unsigned sym = 0; sym < n; ++sym)
        if (lengths[sym] != 0)
            sorted[offset[lengths[sym]]++] = static_cast<std::uint16_t>(sym);

    if ((std::size_t{1} << root) > capacity)
        return TBuild::TooLarge;
    FillInvalid(table, root);

    std::size_t used = std::size_t{1} << root;
    const unsigned mask = Mask(root);
    unsigned huff = 0;   // current code, bit-reversed
    unsigned sym = 0;    // index into sorted
    unsigned len = min;  // length of the current code
    unsigned drop = 0;   // root bits already taken when filling a sub-table
    unsigned curr = root;
    unsigned low = ~0u;  // root index of the sub-table being filled
    TCodeEntry* next = table;
    for (;;) {
        // Enter the code at every index of the current table that begins with it.
        if (len - drop > curr)
            return TBuild::TooLarge;  // cannot happen for the codes RFC 1951 allows
        const TCodeEntry here = MakeEntry(sorted[sym], len - drop, kind);
        const unsigned step = 1u << (len - drop);
        unsigned fill = 1u << curr;
        do {
            fill -= step;
            next[(huff >> drop) + fill] = here;
        } while (fill != 0);

        // Next code of this length, incremented in bit-reversed order.
        unsigned incr = 1u << (len - 1);
        while (huff & incr)
            incr >>= 1;
        huff = incr != 0 ? (huff & (incr - 1)) + incr : 0;

        ++sym;
        if (--count[len] == 0) {
            if (len == max)
                break;
            len = lengths[sorted[sym]];
        }

        // A code longer than the root whose first bits differ from the last sub-table's starts
        // a new sub-table, as wide as the codes under that prefix need.
        if (len > root && (huff & mask) != low) {
            if (drop == 0)
                drop = root;
            next += std::size_t{1} << curr;
            curr = SubTableBits(count, len, drop, max);
            used += std::size_t{1} << curr;
            if (used > capacity)
                return TBuild::TooLarge;
            FillInvalid(next, curr);
            low = huff & mask;
            table[low] = TCodeEntry{static_cast<std::uint8_t>(16 + curr),
                                    static_cast<std::uint8_t>(root),
                                    static_cast<std::uint16_t>(next - table)};
        }
    }
    rootBits = root;
    return incomplete ? TBuild::Incomplete : TBuild::Complete;
}

// The fixed codes of RFC 1951 3.2.6, built once for the process. With 9 and 5 root bits every
// fixed code is decoded in one lookup.
struct TFixedCodes {
    TCodeEntry Lit[512];
    TCodeEntry Dist[32];
    unsigned LitBits = 9;
    unsigned DistBits = 5;

    TFixedCodes()
    {
        std::uint8_t lengths[288];
        std::fill(lengths, lengths + 144, 8);
        std::fill(lengths + 144, lengths + 256, 9);
        std::fill(lengths + 256, lengths + 280, 7);
        std::fill(lengths + 280, lengths + 288, 8);
        BuildHuffmanTables(lengths, 288, kLiteralKind, Lit, 512, LitBits);
        // 30 codes of five bits: incomplete, and the two unused patterns decode as invalid.
        std::fill(lengths, lengths + 30, 5);
        BuildHuffmanTables(lengths, 30, kDistanceKind, Dist, 32, DistBits);
    }
};

const TFixedCodes& FixedCodes()
{
    static const TFixedCodes codes;
    return codes;
}

}  // namespace

// ---- Decoding one symbol ----------------------------------------------------------------------
// Looks the next code up in a table of RootBits index bits and, for a link, in its sub-table.
// Input is pulled only while the entry found needs more bits than the buffer holds, so the last
// code of a stream decodes without reading past the stream (the bits above BitCount are zero).

inline bool TInflater::Decode(const TCodeEntry* Table, unsigned RootBits, TCodeEntry& Entry)
{
    Entry = Table[Bits(RootBits)];
    while (Entry.Bits > BitCount) {
        if (!Pull())
            return false;
        Entry = Table[Bits(RootBits)];
    }
    if (Entry.Op > kOpLiteral && Entry.Op < 32) {
        const TCodeEntry* sub = Table + Entry.Value;
        const unsigned subBits = Entry.Op - 16u;
        DumpBits(Entry.Bits);
        Entry = sub[Bits(subBits)];
        while (Entry.Bits > BitCount) {
            if (!Pull())
                return false;
            Entry = sub[Bits(subBits)];
        }
    }
    DumpBits(Entry.Bits);
    return true;
}

// ---- Literals, lengths and distances ----------------------------------------------------------
// Format notes: a length symbol is followed by its extra bits, then a distance code and its
// extra bits; the match copies `length` bytes from `distance` bytes back, and may overlap the
// bytes it is writing (distance 1 repeats one byte). A distance may not reach back before the
// first byte of this stream's output.

namespace {

// Copies a match of Length bytes from Distance back to Window[WinPos]. The destination must end
// inside the window; the source may wrap around its end.
inline void CopyMatch(std::uint8_t* window, std::size_t winPos, std::size_t distance,
                      std::size_t length)
{
    constexpr std::size_t mask = TInflater::kWindowSize - 1;
    std::size_t from = (winPos - distance) & mask;
    while (length > 0) {
        const std::size_t n = std::min(length, TInflater::kWindowSize - from);
        if (distance >= n) {
            std::memmove(window + winPos, window + from, n);
        } else {
            for (std::size_t i = 0; i < n; ++i)  // overlapping: the match repeats its bytes
                window[winPos + i] = window[from + i];
        }
        winPos += n;
        from = (from + n) & mask;
        length -= n;
    }
}

}  // namespace

// The same loop as InflateCodes below, while at least 8 input bytes and room for a longest
// match in the window remain: then one refill covers a whole length/distance pair (at most 48
// bits), so the bit buffer and positions can live in registers. Stops with Ok and EndOfBlock
// false when the margins run out, for InflateCodes to go on.
TInflateResult TInflater::InflateCodesFast(const TCodeEntry* Lit, unsigned LitBits,
                                           const TCodeEntry* Dist, unsigned DistBits,
                                           bool& EndOfBlock)
{
    std::uint64_t bitBuf = BitBuf;
    unsigned bitCount = BitCount;
    const std::uint8_t* in = In;
    const std::uint8_t* const inEnd = InEnd;
    std::size_t winPos = WinPos;
    std::uint8_t* const window = Window;
    const std::uint32_t litMask = Mask(LitBits);
    const std::uint32_t distMask = Mask(DistBits);
    TInflateResult result = TInflateResult::Ok;
    EndOfBlock = false;

    while (inEnd - in >= 8 && winPos <= kWindowSize - 258) {
        if (bitCount < 48) {
            std::uint64_t word;
            std::memcpy(&word, in, 8);
            if constexpr (std::endian::native != std::endian::little)
                word = __builtin_bswap64(word);
            const unsigned take = (63 - bitCount) >> 3;
            bitBuf |= word << bitCount;
            in += take;
            bitCount += take * 8;
            bitBuf &= (std::uint64_t{1} << bitCount) - 1;
        }
        TCodeEntry e = Lit[bitBuf & litMask];
        if (e.Op > kOpLiteral && e.Op < 32) {
            bitBuf >>= e.Bits;
            bitCount -= e.Bits;
            e = Lit[e.Value + (bitBuf & Mask(e.Op - 16u))];
        }
        bitBuf >>= e.Bits;
        bitCount -= e.Bits;
        if (e.Op == kOpLiteral) {
            window[winPos++] = static_cast<std::uint8_t>(e.Value);
            continue;
        }
        if (e.Op == kOpEnd) {
            EndOfBlock = true;
            break;
        }
        if (e.Op > 13) {
            result = TInflateResult::InvalidLiteral;
            break;
        }
        const std::size_t length = e.Value + (bitBuf & Mask(e.Op));
        bitBuf >>= e.Op;
        bitCount -= e.Op;

        e = Dist[bitBuf & distMask];
        if (e.Op > kOpLiteral && e.Op < 32) {
            bitBuf >>= e.Bits;
            bitCount -= e.Bits;
            e = Dist[e.Value + (bitBuf & Mask(e.Op - 16u))];
        }
        bitBuf >>= e.Bits;
        bitCount -= e.Bits;
        if (e.Op > 13) {
            result = TInflateResult::InvalidDistance;
            break;
        }
        const std::size_t distance = e.Value + (bitBuf & Mask(e.Op));
        bitBuf >>= e.Op;
        bitCount -= e.Op;
        if (distance > Flushed + winPos) {
            result = TInflateResult::DistanceTooFar;
            break;
        }
        CopyMatch(window, winPos, distance, length);
        winPos += length;
    }

    BitBuf = bitBuf;
    BitCount = bitCount;
    In = in;
    WinPos = winPos;
    return result;
}

TInflateResult TInflater::InflateCodes(const TCodeEntry* Lit, unsigned LitBits,
                                       const TCodeEntry* Dist, unsigned DistBits)
{
    for (;;) {
        if (WinPos == kWindowSize && !Flush())
            return TInflateResult::OutputRefused;
        if (InEnd - In >= 8 && WinPos <= kWindowSize - 258) {
            bool endOfBlock;
            TInflateResult r = InflateCodesFast(Lit, LitBits, Dist, DistBits, endOfBlock);
            if (r != TInflateResult::Ok || endOfBlock)
                return r;
            if (WinPos == kWindowSize && !Flush())
                return TInflateResult::OutputRefused;
        }

        // One symbol at a time near the end of the input or of the window.
        Refill();
        TCodeEntry e;
        if (!Decode(Lit, LitBits, e))
            return TInflateResult::InputEnded;
        if (e.Op == kOpLiteral) {
            Window[WinPos++] = static_cast<std::uint8_t>(e.Value);
            continue;
        }
        if (e.Op == kOpEnd)
            return TInflateResult::Ok;
        if (e.Op > 13)
            return TInflateResult::InvalidLiteral;

        if (!NeedBits(e.Op))
            return TInflateResult::InputEnded;
        std::size_t length = e.Value + Bits(e.Op);
        DumpBits(e.Op);

        if (!Decode(Dist, DistBits, e))
            return TInflateResult::InputEnded;
        if (e.Op > 13)
            return TInflateResult::InvalidDistance;
        if (!NeedBits(e.Op))
            return TInflateResult::InputEnded;
        const std::size_t distance = e.Value + Bits(e.Op);
        DumpBits(e.Op);
        if (distance > Flushed + WinPos)
            return TInflateResult::DistanceTooFar;

        // Copy in runs that end at the window's end, writing the window out each time it fills.
        while (length > 0) {
            const std::size_t n = std::min(length, kWindowSize - WinPos);
            CopyMatch(Window, WinPos, distance, n);
            WinPos += n;
            length -= n;
            if (WinPos == kWindowSize && !Flush())
                return TInflateResult::OutputRefused;
        }
    }
}

// ---- Fixed block ------------------------------------------------------------------------------

TInflateResult TInflater::InflateFixed()
{
    const TFixedCodes& f = FixedCodes();
    return InflateCodes(f.Lit, f.LitBits, f.Dist, f.DistBits);
}

// ---- Dynamic block ----------------------------------------------------------------------------
// Format notes: HLIT + 257 literal/length lengths and HDIST + 1 distance lengths follow as one
// run coded with the code-length code, whose HCLEN + 4 three-bit lengths come first in the
// order kCodeLengthOrder. Symbols 16, 17 and 18 repeat the previous length or zeros, and a
// repeat may cross from the literal lengths into the distance lengths but not past their end.
// Both codes must be complete, except a distance code that is empty or a single one-bit code.

// Reads the NCode lengths of the code-length code, builds that code in LitTable (which is built
// again only after it is done with) and decodes Total literal/length and distance lengths with
// it into Lengths.
TInflateResult TInflater::ReadCodeLengths(unsigned NCode, unsigned Total)
{
    std::fill(Lengths, Lengths + 19, 0);
    for (unsigned i = 0; i < NCode; ++i) {
        if (!NeedBits(3))
            return TInflateResult::InputEnded;
        Lengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(Bits(3));
        DumpBits(3);
    }
    unsigned codeBits = kCodeLengthRoot;
    if (BuildHuffmanTables(Lengths, 19, kCodeLengthKind, LitTable, kLiteralTableSize, codeBits) !=
        TBuild::Complete)
        return TInflateResult::BadCodeLengthCode;

    unsigned index = 0;
    while (index < Total) {
        TCodeEntry e;
        if (!Decode(LitTable, codeBits, e))
            return TInflateResult::InputEnded;
        if (e.Op != kOpLiteral)
            return TInflateResult::BadCodeLengthCode;
        const unsigned symbol = e.Value;
        if (symbol < 16) {
            Lengths[index++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        // 16: the previous length 3 to 6 times; 17: 3 to 10 zeros; 18: 11 to 138 zeros.
        if (symbol == 16 && index == 0)
            return TInflateResult::RepeatWithoutLength;
        const std::uint8_t value = symbol == 16 ? Lengths[index - 1] : 0;
        const unsigned extra = symbol == 16 ? 2 : symbol == 17 ? 3 : 7;
        if (!NeedBits(extra))
            return TInflateResult::InputEnded;
        const unsigned repeat = (symbol == 18 ? 11 : 3) + Bits(extra);
        DumpBits(extra);
        if (index + repeat > Total)
            return TInflateResult::RepeatPastEnd;
        std::fill(Lengths + index, Lengths + index + repeat, value);
        index += repeat;
    }
    return TInflateResult::Ok;
}

TInflateResult TInflater::InflateDynamic()
{
    if (!NeedBits(14))
        return TInflateResult::InputEnded;
    const unsigned nlen = Bits(5) + 257;
    DumpBits(5);
    const unsigned ndist = Bits(5) + 1;
    DumpBits(5);
    const unsigned ncode = Bits(4) + 4;
    DumpBits(4);
    if (nlen > 286 || ndist > 30)
        return TInflateResult::TooManyCodes;
    const TInflateResult lengths = ReadCodeLengths(ncode, nlen + ndist);
    if (lengths != TInflateResult::Ok)
        return lengths;

    if (Lengths[256] == 0)
        return TInflateResult::MissingEndOfBlock;
    unsigned litBits = kLiteralRoot;
    if (BuildHuffmanTables(Lengths, nlen, kLiteralKind, LitTable, kLiteralTableSize, litBits) !=
        TBuild::Complete)
        return TInflateResult::BadLiteralCode;
    unsigned distBits = kDistanceRoot;
    const TBuild dist = BuildHuffmanTables(Lengths + nlen, ndist, kDistanceKind, DistTable,
                                           kDistanceTableSize, distBits);
    if (dist != TBuild::Complete && dist != TBuild::Empty)
        return TInflateResult::BadDistanceCode;
    return InflateCodes(LitTable, litBits, DistTable, distBits);
}

// ---- Blocks -----------------------------------------------------------------------------------
// Format notes: each block starts with BFINAL (1 bit) and BTYPE (2 bits): 0 stored, 1 fixed
// codes, 2 dynamic codes, 3 reserved. The stream ends after the block marked final; whatever
// follows it is not part of the stream (UnusedInput tells the caller how much there was).

TInflateResult TInflater::InflateBlock(bool& Last)
{
    if (!NeedBits(3))
        return TInflateResult::InputEnded;
    Last = Bits(1) != 0;
    const unsigned type = Bits(3) >> 1;
    DumpBits(3);
    switch (type) {
    case 0: return InflateStored();
    case 1: return InflateFixed();
    case 2: return InflateDynamic();
    default: return TInflateResult::BadBlockType;
    }
}

TInflateResult TInflater::Run(TInflateIo& io)
{
    Io = &io;
    In = InEnd = nullptr;
    BitBuf = 0;
    BitCount = 0;
    WinPos = 0;
    Flushed = 0;

    bool last = false;
    while (!last) {
        TInflateResult r = InflateBlock(last);
        if (r != TInflateResult::Ok)
            return r;
    }
    return Flush() ? TInflateResult::Ok : TInflateResult::OutputRefused;
}

// ---- In-memory driver -------------------------------------------------------------------------

namespace {

class TMemoryIo final : public TInflateIo {
public:
    TMemoryIo(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out,
              std::size_t maxOut)
        : Data(data), Size(size), Out(out), MaxOut(maxOut)
    {
    }

    std::size_t ReadInput(const std::uint8_t*& data) override
    {
        data = Data;
        std::size_t n = Size;
        Size = 0;
        return n;
    }

    bool WriteOutput(const std::uint8_t* data, std::size_t count) override
    {
        if (count > MaxOut - Written)
            return false;
        Out.insert(Out.end(), data, data + count);
        Written += count;
        return true;
    }

private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::vector<std::uint8_t>& Out;
    std::size_t MaxOut;
    std::size_t Written = 0;
};

}  // namespace

TInflateResult InflateBuffer(const std::uint8_t* Data, std::size_t Size,
                             std::vector<std::uint8_t>& Out, std::size_t MaxOut,
                             std::size_t* Unused)
{
    static thread_local TInflater inflater;
    TMemoryIo io(Data, Size, Out, MaxOut);
    TInflateResult r = inflater.Run(io);
    if (Unused)
        *Unused = inflater.UnusedInput();
    return r;
}
