// Fuzzes the reading of games from text: the input is a file's bytes. The games are listed and
// each of the first ones is read and replayed from the initial position against the legal moves.
// Checked: at most 50 games, names of at most 19 characters, an even count of at most 250
// half-moves whose squares are 0..32, and every half-move the replay plays is legal.
#include "engine/damier.h"
#include "engine/moteur.h"
#include "game/lecture_texte.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMaxReplayed = 3;

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_texte: %s\n", what);
        std::abort();
    }
}

std::size_t Characters(const std::string& s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

void Replay(const PartieImportee& p)
{
    position_initiale();
    std::uint8_t camp = 0;
    for (int k = 0; k < p.nb; ++k)
        if (const Coup* c = coup_legal(camp, p.de[k], p.a[k])) {
            Check(c->depart == p.de[k] && c->arrivee == p.a[k], "the move played is the one read");
            const Coup coup = *c;
            jouer_coup_partie(coup);
            camp ^= 1;
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    static const bool ready = (initialiser_moteur(), true);
    (void)ready;
    const std::string texte = texte_a_importer(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<NomsPartie> parties = lister_parties(texte);
    Check(parties.size() <= max_parties_listees, "at most 50 games");
    for (const NomsPartie& n : parties)
        Check(Characters(n.blancs) <= 19 && Characters(n.noirs) <= 19, "names of at most 19 characters");
    for (int choix = 0; choix < static_cast<int>(parties.size()) && choix < kMaxReplayed; ++choix) {
        PartieImportee p;
        Check(lire_partie(texte, choix, p), "a listed game reads");
        Check(p.noms.blancs == parties[choix].blancs && p.noms.noirs == parties[choix].noirs,
              "the game read is the one listed");
        Check(p.nb >= 0 && p.nb <= max_demi_coups_importes && p.nb % 2 == 0, "an even count up to 250");
        for (int k = 0; k < p.nb; ++k)
            Check(p.de[k] >= 0 && p.de[k] <= 32 && p.a[k] >= 0 && p.a[k] <= 32, "squares 0..32");
        Replay(p);
    }
    PartieImportee hors;
    Check(!lire_partie(texte, static_cast<int>(parties.size()), hors) && hors.nb == 0, "no game past the list");
    return 0;
}
