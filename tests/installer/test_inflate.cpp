// The Deflate decoder against zlib's encoder, and against hand-made streams for every error.
#include "installer/Inflate.h"
#include "support_deflate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Well above the largest output here, 1000000 bytes, so the limit plays no part where it is
// passed.
constexpr std::size_t kNoLimit = std::size_t{1} << 30;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Takes the whole literal/length alphabet, so it also sends 256 (end of block) and the length
// symbols from 257 up.
void Lit(BitWriter& w, int symbol) { FixedLit().Send(w, symbol); }

// A fixed-code match: length symbol, then distance code with its extra bits.
void Match(BitWriter& w, int lengthSymbol, int distCode, int distExtra = 0, int extraBits = 0)
{
    // There is no place for extra bits of the length, so the symbol must be one without them, such
    // as 257 (length 3) or 285 (length 258).
    Lit(w, lengthSymbol);
    FixedDist().Send(w, distCode);
    if (extraBits > 0)
        w.Put(static_cast<std::uint32_t>(distExtra), extraBits);
}

void FixedHeader(BitWriter& w, bool final)
{
    w.Put(final ? 1 : 0, 1);
    // Type 1, fixed codes. The header is three bits long, so what follows starts in the middle of
    // a byte.
    w.Put(1, 2);
}

// Literal/length lengths for a small alphabet: the listed symbols get the listed lengths.
std::vector<int> Lengths(int n, std::initializer_list<std::pair<int, int>> set)
{
    // Symbols not listed keep length 0, which means unused; a listed symbol must be below n.
    std::vector<int> l(n, 0);
    for (auto [symbol, len] : set)
        l[symbol] = len;
    return l;
}

// A final dynamic block with the given codes; Body sends the data with them.
Bytes Dynamic(const std::vector<int>& lit, const std::vector<int>& dist,
              const std::function<void(BitWriter&, const HuffCode&, const HuffCode&)>& body)
{
    BitWriter w;
    // The format sends both sets of lengths as one sequence, so a run of zeros may cross from the
    // literal lengths into the distance lengths. The sizes of the two lists become the counts in
    // the header, hence at least 257 and 1.
    std::vector<int> all = lit;
    all.insert(all.end(), dist.begin(), dist.end());
    DynamicHeader(w, true, static_cast<int>(lit.size()), static_cast<int>(dist.size()),
                  FullCodeLengthCode(), LengthSymbols(all));
    // The body has to send symbol 256 itself when the block is meant to end properly.
    body(w, HuffCode(lit), HuffCode(dist));
    return w.Finish();
}

// The small dynamic code used by several cases: 'a', 'b', end of block, length 3, two bits each.
std::vector<int> SmallLit() { return Lengths(258, {{'a', 2}, {'b', 2}, {256, 2}, {257, 2}}); }

// One hand-made stream and the result the decoder must give for it. The stream is a function, so
// it is built when its test runs.
struct Case {
    const char* Name;
    std::function<Bytes()> Stream;
    TInflateResult Expected;
    std::string Output;  // checked when Expected is Ok
};

// Each faulty stream is kept correct up to the fault it is about, so that the decoder cannot stop
// earlier for another reason.
const Case kCases[] = {
    {"empty final fixed block", [] { return Bytes{0x03, 0x00}; }, TInflateResult::Ok, ""},
    {"empty stored block", [] { return Bytes{0x01, 0x00, 0x00, 0xFF, 0xFF}; },
     TInflateResult::Ok, ""},
    {"stored abc", [] { return Bytes{0x01, 0x03, 0x00, 0xFC, 0xFF, 'a', 'b', 'c'}; },
     TInflateResult::Ok, "abc"},
    {"stored NLEN not the complement",
     [] { return Bytes{0x01, 0x03, 0x00, 0xFC, 0xFE, 'a', 'b', 'c'}; },
     TInflateResult::StoredLengthMismatch, ""},
    {"stored block cut short", [] { return Bytes{0x01, 0x05, 0x00, 0xFA, 0xFF, 'a', 'b'}; },
     TInflateResult::InputEnded, ""},
    {"stored header cut short", [] { return Bytes{0x01, 0x05, 0x00}; },
     TInflateResult::InputEnded, ""},
    {"no data at all", [] { return Bytes{}; }, TInflateResult::InputEnded, ""},
    {"final block of type 3", [] { return Bytes{0x07}; }, TInflateResult::BadBlockType, ""},
    {"block of type 3 after data",
     [] {
         // The first block is correct and takes 3 + 8 + 7 = 18 bits, so the bad header starts at
         // the third bit of a byte and is met after output has been produced.
         BitWriter w;
         FixedHeader(w, false);
         Lit(w, 'a');
         Lit(w, 256);
         w.Put(1, 1);
         w.Put(3, 2);
         return w.Finish();
     },
     TInflateResult::BadBlockType, ""},
    {"two fixed blocks",
     [] {
         // Blocks follow each other without padding: the second header starts right after the 18
         // bits of the first block.
         BitWriter w;
         FixedHeader(w, false);
         Lit(w, 'a');
         Lit(w, 256);
         FixedHeader(w, true);
         Lit(w, 'b');
         Lit(w, 'c');
         Lit(w, 256);
         return w.Finish();
     },
     TInflateResult::Ok, "abc"},
    {"distance 1 length 258 repeats one byte",
     [] {
         BitWriter w;
         FixedHeader(w, true);
         Lit(w, 'x');
         // Distance 1 makes the source overlap the target: each copied byte is the one just
         // written. One literal and 258 copies give 259 letters.
         Match(w, 285, 0);
         Lit(w, 256);
         return w.Finish();
     },
     TInflateResult::Ok, std::string(259, 'x')},
    {"overlapping match with extra bits",
     [] {
         // The length's extra bit comes before the distance code, which is why Match is not used
         // here. Three literals and 12 bytes copied from distance 3 make 15, abc five times.
         BitWriter w;
         FixedHeader(w, true);
         Lit(w, 'a');
         Lit(w, 'b');
         Lit(w, 'c');
         Lit(w, 265);  // length 11 or 12: one extra bit
         w.Put(1, 1);  // 12
         FixedDist().Send(w, 2);  // distance 3
         Lit(w, 256);
         return w.Finish();
     },
     TInflateResult::Ok, "abcabcabcabcabc"},
    {"match before the first byte",
     [] {
         BitWriter w;
         FixedHeader(w, true);
         // Even the shortest distance, 1, has nothing to point at while the output is empty.
         Match(w, 257, 0);
         Lit(w, 256);
         return w.Finish();
     },
     TInflateResult::DistanceTooFar, ""},
    {"match one byte too far back",
     [] {
         // One byte has been written, so distance 1 would be the last valid one.
         BitWriter w;
         FixedHeader(w, true);
         Lit(w, 'a');
         Match(w, 257, 1);  // distance 2
         Lit(w, 256);
         return w.Finish();
     },
     TInflateResult::DistanceTooFar, ""},
    {"fixed distance code 30",
     [] {
         BitWriter w;
         FixedHeader(w, true);
         Lit(w, 'a');
         Lit(w, 257);
         // FixedDist has codes for 0 to 29 and Send would throw for 30, so the five bits are
         // written directly. The pattern can be read as a symbol but stands for no distance.
         w.Code(30, 5);
         Lit(w, 256);
         return w.Finish();
     },
     TInflateResult::InvalidDistance, ""},
    {"literal/length symbol 286",
     [] {
         BitWriter w;
         FixedHeader(w, true);
         // The fixed code gives 286 a pattern, 198 in eight bits, though the symbol has no meaning
         // in the data.
         Lit(w, 286);
         return w.Finish();
     },
     TInflateResult::InvalidLiteral, ""},
    {"fixed block without end",
     [] {
         // Header and letters take 19 bits, and Finish adds five zeros. That is too few for the
         // seven zeros of the end-of-block code, so the padding cannot pass for an end.
         BitWriter w;
         FixedHeader(w, true);
         Lit(w, 'a');
         Lit(w, 'b');
         return w.Finish();
     },
     TInflateResult::InputEnded, ""},
    {"dynamic block with one one-bit distance code",
     [] {
         // A single distance code of one bit leaves half the code space empty, yet it has to be
         // accepted. Symbol 257 with distance 1 copies the b three times after ab.
         return Dynamic(SmallLit(), {1}, [](BitWriter& w, const HuffCode& lit, const HuffCode& d) {
             lit.Send(w, 'a');
             lit.Send(w, 'b');
             lit.Send(w, 257);
             d.Send(w, 0);
             lit.Send(w, 256);
         });
     },
     TInflateResult::Ok, "abbbb"},
    {"dynamic block without distance codes, literals only",
     [] {
         // One distance length of 0 means no distance codes, which is valid as long as the block
         // has no match.
         return Dynamic(SmallLit(), {0}, [](BitWriter& w, const HuffCode& lit, const HuffCode&) {
             lit.Send(w, 'b');
             lit.Send(w, 'a');
             lit.Send(w, 256);
         });
     },
     TInflateResult::Ok, "ba"},
    {"dynamic block without distance codes, a length code",
     [] {
         return Dynamic(SmallLit(), {0}, [](BitWriter& w, const HuffCode& lit, const HuffCode&) {
             lit.Send(w, 'a');
             lit.Send(w, 257);
             // These bits give the decoder something to read after the length symbol, so that it
             // fails on the distance and not on the end of the input.
             w.Put(0, 8);
         });
     },
     TInflateResult::InvalidDistance, ""},
    {"dynamic block with 287 literal/length codes",
     [] {
         BitWriter w;
         // 287 is one above the 286 literal/length codes allowed. The symbol list can stay empty,
         // since the count alone must be refused.
         DynamicHeader(w, true, 287, 1, FullCodeLengthCode(), {});
         return w.Finish();
     },
     TInflateResult::TooManyCodes, ""},
    {"dynamic block with 31 distance codes",
     [] {
         BitWriter w;
         // 31 is one above the 30 distance codes allowed.
         DynamicHeader(w, true, 257, 31, FullCodeLengthCode(), {});
         return w.Finish();
     },
     TInflateResult::TooManyCodes, ""},
    {"empty code-length code",
     [] {
         BitWriter w;
         // With nineteen zero lengths there is no code to read the following lengths with.
         DynamicHeader(w, true, 257, 1, std::vector<int>(19, 0), {});
         return w.Finish();
     },
     TInflateResult::BadCodeLengthCode, ""},
    {"over-full code-length code",
     [] {
         BitWriter w;
         std::vector<int> cl(19, 0);
         // One bit has room for two codes, and three symbols claim it.
         cl[0] = cl[1] = cl[2] = 1;
         DynamicHeader(w, true, 257, 1, cl, {});
         return w.Finish();
     },
     TInflateResult::BadCodeLengthCode, ""},
    {"incomplete code-length code",
     [] {
         BitWriter w;
         std::vector<int> cl(19, 0);
         // 1/2 + 1/4 fills three quarters of the code, which leaves the pattern 11 without a
         // symbol.
         cl[0] = 1;
         cl[1] = 2;
         DynamicHeader(w, true, 257, 1, cl, {});
         return w.Finish();
     },
     TInflateResult::BadCodeLengthCode, ""},
    {"repeat before any length",
     [] {
         BitWriter w;
         // Symbol 16 repeats the previous length, and here it comes first.
         DynamicHeader(w, true, 257, 1, FullCodeLengthCode(), {{16, 0}});
         return w.Finish();
     },
     TInflateResult::RepeatWithoutLength, ""},
    {"repeat past the last length",
     [] {
         BitWriter w;
         // 257 + 1 lengths wanted; 138 + 138 zeros overshoot.
         DynamicHeader(w, true, 257, 1, FullCodeLengthCode(), {{18, 127}, {18, 127}});
         return w.Finish();
     },
     TInflateResult::RepeatPastEnd, ""},
    {"literal code without end of block",
     [] {
         // Two one-bit codes make a complete set, so the missing code for 256 is the one thing
         // wrong. The body stays empty because the decoder must stop before the data.
         return Dynamic(Lengths(257, {{'a', 1}, {'b', 1}}), {1},
                        [](BitWriter&, const HuffCode&, const HuffCode&) {});
     },
     TInflateResult::MissingEndOfBlock, ""},
    {"over-full literal code",
     [] {
         // Three one-bit codes are one more than fit.
         return Dynamic(Lengths(257, {{'a', 1}, {'b', 1}, {256, 1}}), {1},
                        [](BitWriter&, const HuffCode&, const HuffCode&) {});
     },
     TInflateResult::BadLiteralCode, ""},
    {"incomplete literal code",
     [] {
         // 1/2 + 1/4 leaves a quarter of the code unassigned.
         return Dynamic(Lengths(257, {{'a', 1}, {256, 2}}), {1},
                        [](BitWriter&, const HuffCode&, const HuffCode&) {});
     },
     TInflateResult::BadLiteralCode, ""},
    {"incomplete distance code",
     [] {
         // Also three quarters full. The exception for an incomplete distance code covers a lone
         // one-bit code, not two codes.
         return Dynamic(SmallLit(), {1, 2}, [](BitWriter&, const HuffCode&, const HuffCode&) {});
     },
     TInflateResult::BadDistanceCode, ""},
    {"over-full distance code",
     [] {
         return Dynamic(SmallLit(), {1, 1, 1}, [](BitWriter&, const HuffCode&, const HuffCode&) {});
     },
     TInflateResult::BadDistanceCode, ""},
    {"dynamic block cut inside the lengths",
     [] {
         BitWriter w;
         // 138 of the 258 lengths are sent. The stream is then 86 bits long and gets two bits of
         // padding, fewer than the shortest code-length code of four, so the input runs out.
         DynamicHeader(w, true, 257, 1, FullCodeLengthCode(), {{18, 127}});
         return w.Finish();
     },
     TInflateResult::InputEnded, ""},
};

// Despite the name, the cases include correct streams, whose output is compared as well.
class BadStreams : public testing::TestWithParam<Case> {};

TEST_P(BadStreams, DecodeAsExpected)
{
    const Case& c = GetParam();
    Bytes in = c.Stream();
    Bytes out;
    TInflateResult r = InflateBuffer(in.data(), in.size(), out, kNoLimit);
    // Comparing the names rather than the values makes a failure show which result came back.
    EXPECT_STREQ(InflateResultName(r), InflateResultName(c.Expected)) << c.Name;
    if (c.Expected == TInflateResult::Ok) {
        EXPECT_EQ(std::string(out.begin(), out.end()), c.Output) << c.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(HandMade, BadStreams, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string n;
                             // Test names may hold just letters, digits and underscores, so
                             // "literal/length symbol 286" becomes literal_length_symbol_286. Two
                             // cases must not become equal this way.
                             for (const char* p = info.param.Name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

// Decodes through an Io that hands the input over in pieces of a given size.
class PieceIo final : public TInflateIo {
public:
    PieceIo(const Bytes& in, std::size_t piece, std::size_t maxOut = kNoLimit)
        : In(in), Piece(piece), MaxOut(maxOut)
    {
    }
    std::size_t ReadInput(const std::uint8_t*& data) override
    {
        // The last piece may be shorter, and after it the count is 0, which tells the decoder that
        // the input has ended.
        std::size_t n = std::min(Piece, In.size() - Pos);
        data = In.data() + Pos;
        Pos += n;
        return n;
    }
    bool WriteOutput(const std::uint8_t* data, std::size_t count) override
    {
        EXPECT_LE(count, TInflater::kWindowSize);
        // A piece that would pass the limit is refused whole, so Out never grows beyond MaxOut.
        if (Out.size() + count > MaxOut)
            return false;
        Out.insert(Out.end(), data, data + count);
        ++Writes;
        return true;
    }
    // The input is held by reference and has to outlive this object.
    const Bytes& In;
    std::size_t Piece, MaxOut, Pos = 0;
    Bytes Out;
    int Writes = 0;
};

// Level and Strategy go to zlib unchanged; Kind and Size choose the sample data.
struct RoundTrip {
    const char* Kind;
    std::size_t Size;
    int Level;
    int Strategy;
};

class ZlibRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(ZlibRoundTrip, DecodesZlibOutputExactly)
{
    const RoundTrip& p = GetParam();
    Bytes data = SampleData(p.Kind, p.Size, 7);
    Bytes z = ZlibDeflate(data, p.Level, p.Strategy);
    Bytes out;
    // Starts at a value other than 0, so that the check below shows the call has set it.
    std::size_t unused = 99;
    ASSERT_EQ(InflateBuffer(z.data(), z.size(), out, kNoLimit, &unused), TInflateResult::Ok);
    EXPECT_EQ(unused, 0u);
    EXPECT_TRUE(out == data) << "output differs";

    // The same stream in small pieces: codes, lengths and stored blocks cross every boundary.
    static TInflater inflater;
    // One decoder serves the three piece sizes and the other parameter sets too, so Run has to
    // start afresh each time, with codes, window and TotalOut reset.
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4093}}) {
        PieceIo io(z, piece);
        ASSERT_EQ(inflater.Run(io), TInflateResult::Ok) << "piece " << piece;
        EXPECT_TRUE(io.Out == data) << "piece " << piece;
        EXPECT_EQ(inflater.TotalOut(), data.size());
    }
}

// Level 0 makes stored blocks, and strategy 4 makes fixed codes. Apart from the one-byte case, the
// sizes exceed the 32768-byte window, so it wraps several times.
INSTANTIATE_TEST_SUITE_P(
    Data, ZlibRoundTrip,
    testing::Values(RoundTrip{"text", 1, 6, 0}, RoundTrip{"text", 300000, 1, 0},
                    RoundTrip{"text", 300000, 9, 0}, RoundTrip{"mixed", 400000, 6, 0},
                    RoundTrip{"random", 200000, 6, 0}, RoundTrip{"random", 150000, 0, 0},
                    RoundTrip{"mixed", 200000, 0, 0}, RoundTrip{"zeros", 1000000, 9, 0},
                    RoundTrip{"mixed", 200000, 6, 2 /* Huffman only */},
                    RoundTrip{"mixed", 200000, 6, 3 /* RLE */},
                    RoundTrip{"mixed", 200000, 6, 4 /* fixed codes */},
                    RoundTrip{"text", 100000, 6, 4}));

TEST(Inflate, StoredBlockFillsTheWindowInWholePieces)
{
    // 20000 bytes in the window, then a stored block of 65535: two full windows are written
    // during the block and 19999 bytes stay for the final write.
    Bytes data = SampleData("random", 20000, 3);
    Bytes stream;
    {
        // The first block: 20000 literals with fixed codes.
        BitWriter b;
        FixedHeader(b, false);
        for (std::uint8_t c : data)
            Lit(b, c);
        Lit(b, 256);
        // The stored block's lengths start on a byte boundary, so Finish pads after these three
        // bits and the rest is appended as whole bytes.
        b.Put(1, 1);  // final stored block
        b.Put(0, 2);
        stream = b.Finish();
    }
    Bytes tail = SampleData("random", 65535, 4);
    // The length 65535, low byte first, then its complement 0. This is the largest stored block
    // there is.
    for (std::uint8_t c : {0xFF, 0xFF, 0x00, 0x00})
        stream.push_back(c);
    stream.insert(stream.end(), tail.begin(), tail.end());
    data.insert(data.end(), tail.begin(), tail.end());

    TInflater inflater;
    PieceIo io(stream, 1000);
    ASSERT_EQ(inflater.Run(io), TInflateResult::Ok);
    EXPECT_TRUE(io.Out == data);
    // The window fills after 12768 bytes of the stored block and again after 45536, which leaves
    // 65535 - 45536 = 19999 for the third write.
    EXPECT_EQ(io.Writes, 3);
    EXPECT_EQ(data.size() - 2 * TInflater::kWindowSize, 19999u);
}

TEST(Inflate, WriterRefusalStopsTheDecoding)
{
    Bytes data = SampleData("text", 200000);
    Bytes z = ZlibDeflate(data, 6);
    Bytes out;
    // The limit is half of the data, so the refusal comes in the middle of decoding.
    EXPECT_EQ(InflateBuffer(z.data(), z.size(), out, 100000), TInflateResult::OutputRefused);
    EXPECT_LE(out.size(), 100000u);
}

TEST(Inflate, BytesAfterTheFinalBlockAreLeftUnused)
{
    Bytes z = ZlibDeflate(Text("hello, hello, hello"), 9);
    // These bytes stand for whatever follows a stream in a larger file; the decoder must not count
    // them as its own.
    z.insert(z.end(), {1, 2, 3});
    Bytes out;
    std::size_t unused = 0;
    ASSERT_EQ(InflateBuffer(z.data(), z.size(), out, kNoLimit, &unused), TInflateResult::Ok);
    EXPECT_EQ(std::string(out.begin(), out.end()), "hello, hello, hello");
    EXPECT_EQ(unused, 3u);
}

TEST(Inflate, EveryTruncationOfAStreamFails)
{
    Bytes data = SampleData("mixed", 5000, 9);
    Bytes z = ZlibDeflate(data, 6);
    // The full size is left out because that stream is complete. Raw Deflate carries no total
    // length or checksum, so the decoder has to notice the missing bits itself, even when just the
    // last byte is gone.
    for (std::size_t n = 0; n < z.size(); ++n) {
        Bytes out;
        TInflateResult r = InflateBuffer(z.data(), n, out, kNoLimit);
        EXPECT_NE(r, TInflateResult::Ok) << "cut at " << n;
    }
}

}  // namespace
