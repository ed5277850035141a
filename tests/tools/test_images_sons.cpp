// The synthesised sounds: plain 16-bit PCM that any player reads, short enough to be played while
// the game waits, audible, unclipped, and without a click at either end.

#include <gtest/gtest.h>

#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Reads each sound file whole and checks it first as a container, then as a signal. The integers
// are assembled lowest byte first, and the header fields must agree with one another and with the
// file's length. Only then are the samples decoded, to measure duration, peak level and how
// quietly the sound begins and ends.
std::uint32_t le(const QByteArray& d, int at, int n)
{
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + i])) << (8 * i);
    return v;
}

TEST(Sons, EachSoundIsShortCleanPcm)
{
    const struct {
        const char* nom;
        double duree_min, duree_max;
    } sons[] = {{"son.wav", 0.03, 0.2}, {"gagne.wav", 0.5, 2.0}, {"Perdu.wav", 0.5, 2.0}};
    for (const auto& s : sons) {
        SCOPED_TRACE(s.nom);
        QFile f(QString(TAVELIN_PROGRAM_DIR) + "/" + s.nom);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray d = f.readAll();
        ASSERT_GE(d.size(), 44);
        EXPECT_EQ(d.left(4), "RIFF");
        // The RIFF size leaves out the first 8 bytes, the tag and the size field itself.
        EXPECT_EQ(le(d, 4, 4), static_cast<std::uint32_t>(d.size() - 8));
        EXPECT_EQ(d.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(le(d, 16, 4), 16u);
        EXPECT_EQ(le(d, 20, 2), 1u) << "PCM";
        EXPECT_EQ(le(d, 22, 2), 1u) << "mono";
        const std::uint32_t frequence = le(d, 24, 4);
        // One channel of 2-byte samples, so the byte rate is twice the sample rate.
        EXPECT_EQ(le(d, 28, 4), frequence * 2);
        EXPECT_EQ(le(d, 32, 2), 2u);
        EXPECT_EQ(le(d, 34, 2), 16u);
        EXPECT_EQ(d.mid(36, 4), "data");
        const std::uint32_t octets = le(d, 40, 4);
        ASSERT_EQ(octets, static_cast<std::uint32_t>(d.size() - 44));
        ASSERT_GT(frequence, 8000u);
        // Two bytes per sample: 4410 bytes at 22050 Hz last 0.1 seconds.
        const double duree = octets / 2.0 / frequence;
        EXPECT_GE(duree, s.duree_min);
        EXPECT_LE(duree, s.duree_max);

        // The cast to int16_t below restores the sign, so FFFF becomes -1 and not 65535.
        std::vector<int> e(octets / 2);
        for (std::size_t i = 0; i < e.size(); ++i)
            e[i] = static_cast<std::int16_t>(le(d, 44 + 2 * static_cast<int>(i), 2));
        int crete = 0;
        for (int v : e)
            crete = std::max(crete, std::abs(v));
        EXPECT_GT(crete, 8000) << "too quiet";
        EXPECT_LT(crete, 32000) << "clipped";
        EXPECT_LT(std::abs(e.front()), 3000) << "starts with a click";
        for (std::size_t i = e.size() - 20; i < e.size(); ++i)
            EXPECT_LT(std::abs(e[i]), 600) << "ends with a click";
    }
}

}  // namespace
