// Raw Deflate decoder (RFC 1951, no zlib or gzip wrapper) for the archive reader.
//
// The decoder allocates nothing: its window, its code tables and its bit buffer live in the
// TInflater object, and the fixed codes are built once for the process. Input arrives in pieces
// from TInflateIo::ReadInput and output leaves in pieces of at most 32768 bytes through
// TInflateIo::WriteOutput, so the caller decides where the bytes come from and go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What a decoding ends with. The first group means the stream itself may be fine but the caller
// could not go on (input used up, writer refused); the second means the data is malformed.
enum class TInflateResult : int {
    Ok = 0,
    InputEnded,            // the data ended before the last block was complete
    OutputRefused,         // the writer refused a piece of output
    BadBlockType,          // block type 3
    StoredLengthMismatch,  // NLEN is not the complement of LEN
    TooManyCodes,          // more than 286 literal/length or 30 distance codes
    BadCodeLengthCode,     // the code-length code is over-full, incomplete or empty
    RepeatWithoutLength,   // code 16 before any length
    RepeatPastEnd,         // a repeat runs past the declared number of lengths
    MissingEndOfBlock,     // the literal/length code has no end-of-block symbol
    BadLiteralCode,        // the literal/length code is over-full or incomplete
    BadDistanceCode,       // the distance code is over-full or incomplete
    InvalidLiteral,        // an unused literal/length code, or symbol 286/287
    InvalidDistance,       // an unused distance code, symbol 30/31, or no distance code at all
    DistanceTooFar,        // a match reaching back before the first byte of output
};

// Short lower-case name of a result, for messages and tool output ("distance-too-far").
const char* InflateResultName(TInflateResult result);

// Where the decoder takes its input and puts its output.
class TInflateIo {
public:
    // Points Data at the next piece of input and returns its size; 0 when there is no more.
    virtual std::size_t ReadInput(const std::uint8_t*& Data) = 0;
    // Takes Count decoded bytes; false stops the decoding with OutputRefused.
    virtual bool WriteOutput(const std::uint8_t* Data, std::size_t Count) = 0;

protected:
    ~TInflateIo() = default;
};

// One entry of a decoding table.
//   Op 0..13   a length or distance code with Op extra bits, base in Value
//   Op 15      end of block
//   Op 16      a literal, or a symbol of the code-length code, in Value
//   Op 17..31  a link to a sub-table of Op - 16 index bits that starts at table index Value
//   Op 99      an unused code
// Bits is the number of code bits the entry uses up at its level.
struct TCodeEntry {
    std::uint8_t Op;
    std::uint8_t Bits;
    std::uint16_t Value;
};

class TInflater {
public:
    static constexpr std::size_t kWindowSize = 32768;
    // Largest tables any complete code can need with 9 and 6 root bits (lengths up to 15 bits).
    static constexpr std::size_t kLiteralTableSize = 852;
    static constexpr std::size_t kDistanceTableSize = 592;

    // Decodes one whole stream through Io. The object may be reused for the next stream.
    TInflateResult Run(TInflateIo& Io);

    // Whole input bytes that were taken from ReadInput but lie after the end of the stream.
    std::size_t UnusedInput() const;
    // Bytes handed to WriteOutput so far by the current or last Run.
    std::uint64_t TotalOut() const { return Flushed; }

private:
    bool MoreInput();
    bool Pull();
    bool NeedBits(unsigned Count);
    std::uint32_t Bits(unsigned Count) const;
    void DumpBits(unsigned Count);
    void Refill();
    bool Flush();
    TInflateResult InflateStored();
    bool Decode(const TCodeEntry* Table, unsigned RootBits, TCodeEntry& Entry);
    TInflateResult InflateCodesFast(const TCodeEntry* Lit, unsigned LitBits,
                                    const TCodeEntry* Dist, unsigned DistBits, bool& EndOfBlock);
    TInflateResult InflateCodes(const TCodeEntry* Lit, unsigned LitBits, const TCodeEntry* Dist,
                                unsigned DistBits);
    TInflateResult InflateFixed();
    TInflateResult ReadCodeLengths(unsigned NCode, unsigned Total);
    TInflateResult InflateDynamic();
    TInflateResult InflateBlock(bool& Last);

    TInflateIo* Io = nullptr;
    const std::uint8_t* In = nullptr;
    const std::uint8_t* InEnd = nullptr;
    std::uint64_t BitBuf = 0;  // bits above BitCount are always zero
    unsigned BitCount = 0;
    std::size_t WinPos = 0;
    std::uint64_t Flushed = 0;
    std::uint8_t Lengths[320];
    TCodeEntry LitTable[kLiteralTableSize];
    TCodeEntry DistTable[kDistanceTableSize];
    std::uint8_t Window[kWindowSize];
};

// Decodes a raw Deflate stream held in memory, appending at most MaxOut bytes to Out (more
// gives OutputRefused). Unused, when given, receives the bytes left after the stream's end.
TInflateResult InflateBuffer(const std::uint8_t* Data, std::size_t Size,
                             std::vector<std::uint8_t>& Out, std::size_t MaxOut,
                             std::size_t* Unused = nullptr);
