// sons PROGRAM_DIR: synthesises "son.wav" (a piece set down on wood), "gagne.wav" (a bright rising
// arpeggio) and "Perdu.wav" (a soft falling minor phrase) as 16-bit mono PCM at 22050 Hz.
// The game plays them synchronously, so they are kept short. The noise comes from a fixed-seed
// generator: every run writes the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/outil.h"

namespace {

constexpr int frequence = 22050;
constexpr double pi = 3.14159265358979323846;

using Signal = std::vector<double>;

// A struck note: a few harmonics, each dying away faster than the one below it.
void note(Signal& s, double debut, double duree, double hz, double volume)
{
    const int a = static_cast<int>(debut * frequence);
    const int n = static_cast<int>(duree * frequence);
    if (static_cast<int>(s.size()) < a + n)
        s.resize(a + n, 0.0);
    static const double harmoniques[4][2] = {{1, 1.0}, {2, 0.35}, {3, 0.12}, {4.2, 0.05}};
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / frequence;
        const double attaque = std::min(1.0, t / 0.006);
        const double fin = std::min(1.0, (duree - t) / 0.04);   // no click at the end
        double v = 0;
        for (const auto& h : harmoniques)
            v += h[1] * std::exp(-t * (3.0 + 2.5 * h[0]) / duree) * std::sin(2 * pi * hz * h[0] * t);
        s[a + i] += volume * attaque * fin * v;
    }
}

// A piece set down: a damped knock of two wood modes and a very short burst of noise.
Signal clic()
{
    Signal s(static_cast<int>(0.09 * frequence), 0.0);
    std::uint32_t graine = 12345;
    double filtre = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / frequence;
        graine = graine * 1664525u + 1013904223u;
        const double bruit = (graine >> 8) / 8388608.0 - 1.0;
        filtre += 0.35 * (bruit - filtre);
        const double coup = 0.55 * std::exp(-t / 0.012) * std::sin(2 * pi * 1150 * t)
                          + 0.35 * std::exp(-t / 0.02) * std::sin(2 * pi * 610 * t);
        const double attaque = std::min(1.0, t / 0.0008);   // a hair of attack keeps the speaker quiet
        s[i] = attaque * (coup + 0.45 * filtre * std::exp(-t / 0.004));
    }
    return s;
}

Signal victoire()
{
    Signal s;
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};   // C E G C
    for (int i = 0; i < 4; ++i)
        note(s, i * 0.11, i == 3 ? 0.9 : 0.45, notes[i], 0.3);
    note(s, 0.33, 0.9, 659.25, 0.12);   // the last chord rings with its third and fifth
    note(s, 0.33, 0.9, 783.99, 0.12);
    return s;
}

Signal defaite()
{
    Signal s;
    const double notes[] = {392.0, 311.13, 261.63};   // G E-flat C
    note(s, 0.0, 0.45, notes[0], 0.3);
    note(s, 0.22, 0.45, notes[1], 0.3);
    note(s, 0.44, 0.9, notes[2], 0.32);
    note(s, 0.44, 0.9, 196.0, 0.12);
    return s;
}

void mot(std::string& o, std::uint32_t v, int octets)
{
    for (int i = 0; i < octets; ++i)
        o.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool ecrire_wav(const std::string& chemin, const Signal& s)
{
    double crete = 1e-9;
    for (double v : s)
        crete = std::max(crete, std::fabs(v));
    const double gain = 0.7 / crete;   // well clear of clipping
    std::string o = "RIFF";
    const std::uint32_t donnees = static_cast<std::uint32_t>(s.size() * 2);
    mot(o, 36 + donnees, 4);
    o += "WAVEfmt ";
    mot(o, 16, 4);
    mot(o, 1, 2);   // PCM
    mot(o, 1, 2);   // mono
    mot(o, frequence, 4);
    mot(o, frequence * 2, 4);
    mot(o, 2, 2);
    mot(o, 16, 2);
    o += "data";
    mot(o, donnees, 4);
    for (double v : s) {
        const long e = std::lround(v * gain * 32767.0);
        mot(o, static_cast<std::uint32_t>(static_cast<std::int16_t>(std::max(-32767L, std::min(32767L, e)))), 2);
    }
    std::FILE* f = std::fopen(chemin.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(o.data(), 1, o.size(), f) == o.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!outil::arguments(argc, 1, "sons PROGRAM_DIR"))
        return 2;
    const std::string d = argv[1];
    const bool ok = ecrire_wav(d + "/son.wav", clic()) && ecrire_wav(d + "/gagne.wav", victoire()) &&
                    ecrire_wav(d + "/Perdu.wav", defaite());
    if (!ok)
        std::fprintf(stderr, "sons: cannot write into %s\n", d.c_str());
    return ok ? 0 : 1;
}
