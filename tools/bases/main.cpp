// bases: builds the nineteen endgame tables by retrograde analysis, with the engine's own move
// generator (generer_coups) and its own way of playing a move and promoting a man (jouer_coup),
// walked with the search's make and undo (parcourir_arbre).
//
//   bases FOLDER      writes the nineteen files into FOLDER
//
// What an entry means. Each entry is seen from the side to move (the mover) and holds the number
// of plies to the end of the game under best play: the winner takes the shortest way, the loser
// the longest, and the count runs on through captures into smaller tables and through promotions
// into the table the new king belongs to. The game ends when the side to move has no legal move
// or no piece left; that side has lost.
//   v = +d   the mover wins in d plies (d is odd: 1 is a move that leaves the other side without
//            a move or without a piece)
//   v = -d   the mover loses in d plies (d even, at least 2)
//   v = -1   the mover has no legal move now (distance 0, stored as -1 so that it is not read as
//            a draw; a real loss is never odd)
//   v = 0    a draw, or an index slot that no position uses
// So the probe's score 32000 - v - ply for a win (-32000 + d + ply for a loss) is the score the
// search gives the same line played out to a side without a move. Two ends come out one point
// apart from the search's own values: the position without a move itself (-1, one point less
// lost), and a win that takes the last piece, which the search scores at the capturing ply.
// The longest distance must fit a signed byte; the tool stops with an error otherwise.
//
// How. Tables are solved by number of pieces (two, three, four), each group in one pass after
// the smaller ones, which its captures lead into. Every position of the group is set up in
// canonical form (the mover is white and plays toward square 1), its moves are generated and
// played, and the position after each move, black to move, gets its table and index from the
// probes' own index function (which turns it half a turn where the table wants). Moves into smaller tables
// read their known value; moves inside the group become edges of a graph that is walked
// backwards from the decided positions in order of distance: a position is won at d + 1 as soon
// as one successor is lost at d, lost at d + 1 once every successor is won (d being the longest
// of them), and whatever is left undecided is a draw.
//
// The move generator keeps its state in globals, so moves are generated and played on one thread;
// finding the table and index of every resulting position, the larger part of the work, runs on
// all cores, and the backward walk is cheap beside it. The output is the same bytes on every run.
#include "engine/bases.h"
#include "engine/damier.h"
#include "engine/fichier_binaire.h"
#include "engine/jouer.h"
#include "engine/moteur.h"
#include "engine/parcours_arbre.h"
#include "tools/outil.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int distance_max = 127;
constexpr std::int8_t sans_coup = -1;

std::vector<std::int8_t> valeurs[nb_bases];

int nombre_pieces(int b)
{
    const DescriptionBase& d = descriptions_bases[b];
    return d.pions_trait + d.dames_trait + d.pions_autre + d.dames_autre;
}

// Outcome of a stored value, from its mover's side: distance, and whether it is a win, a loss or
// a draw.
enum class Issue { gain, perte, nulle };
Issue issue(std::int8_t v, int& d)
{
    d = v > 0 ? v : v == sans_coup ? 0 : -v;
    return v > 0 ? Issue::gain : v < 0 ? Issue::perte : Issue::nulle;
}

std::int8_t valeur_stockee(int d)
{
    return static_cast<std::int8_t>(d % 2 ? d : d == 0 ? sans_coup : -d);
}

struct Erreur {
    std::string texte;
};

// A position of at most four pieces in four bytes: (code << 5) | (square - 1) per piece, 0 for
// none. Moves are generated on one thread into this form and sorted out on all cores.
using Compacte = std::uint32_t;

Compacte compacter(const std::uint8_t cases[33])
{
    Compacte c = 0;
    int k = 0;
    for (int s = 1; s <= 32; ++s)
        if (cases[s]) {
            if (k == 4)
                throw Erreur{"a position holds more than four pieces"};
            c |= Compacte((cases[s] << 5) | (s - 1)) << (8 * k++);
        }
    return c;
}

void developper(Compacte c, std::uint8_t cases[33], int n[5])
{
    std::memset(cases, 0, 33);
    std::memset(n, 0, 5 * sizeof n[0]);
    cases[0] = hors_damier;
    for (; c; c >>= 8)
        if (const int o = c & 0xff) {
            cases[(o & 31) + 1] = static_cast<std::uint8_t>(o >> 5);
            ++n[o >> 5];
        }
}

// One group of tables with the same number of pieces, solved together.
class Groupe {
public:
    explicit Groupe(int pieces)
    {
        for (int b = 0; b < nb_bases; ++b)
            if (nombre_pieces(b) == pieces) {
                debut_[b] = total_;
                total_ += descriptions_bases[b].taille;
                tables_.push_back(b);
            }
        valide_.assign(total_, 0);
        decide_.assign(total_, 0);
        distance_.assign(total_, 0);
        restants_.assign(total_, 0);
        gain_externe_.assign(total_, 0);
        echappe_.assign(total_, 0);
    }

    void generer();
    void relier(unsigned nb_fils_calcul);
    int resoudre();
    void ranger();

    std::size_t positions() const { return positions_.size(); }
    std::size_t aretes() const { return peres_.size(); }

private:
    // Per thread of relier: the edges inside the group as (child, parent) and the first
    // candidates for each distance.
    struct Lot {
        std::vector<std::uint64_t> couples;
        std::vector<std::pair<std::uint32_t, std::uint8_t>> candidats;
        std::string erreur;
    };
    void relier_lot(std::size_t de, std::size_t a, Lot& lot);
    void pousser(std::uint32_t i, int d)
    {
        if (d > distance_max)
            throw Erreur{"a distance of " + std::to_string(d) + " plies does not fit a signed byte"};
        seaux_[d].push_back(i);
    }
    bool dans_groupe(int b) const { return std::find(tables_.begin(), tables_.end(), b) != tables_.end(); }

    std::vector<int> tables_;
    std::int32_t debut_[nb_bases]{};
    std::uint32_t total_ = 0;
    std::vector<std::uint8_t> valide_, decide_, distance_;
    // Per position: moves inside the group not yet known to be won by the other side; the longest
    // won distance among moves into smaller tables; whether some move leads outside the group to
    // a position the other side does not win (the mover can then never be lost).
    std::vector<std::uint8_t> restants_, gain_externe_, echappe_;
    // Every position of the group and the positions after its moves (black to move), in one block.
    std::vector<Compacte> positions_, fils_;
    std::vector<std::uint32_t> premier_fils_;
    // Parents of each position, in one block.
    std::vector<std::uint32_t> premier_pere_, peres_;
    std::vector<std::uint32_t> seaux_[distance_max + 2];
};

// Keeps the position after each move of the node, compacted.
struct Successeurs {
    std::vector<Compacte>& fils;
    bool noeud(int, int, int) { return true; }
    void coup_joue(std::uint8_t) { fils.push_back(compacter(damier)); }
};

// Sets up every position of the group in canonical form and plays each of its moves with the
// engine's generator and move maker.
void Groupe::generer()
{
    for (int b : tables_) {
        pour_chaque_position_base(static_cast<TableFinale>(b), [&](const std::uint8_t* cases) {
            positions_.push_back(compacter(cases));
            premier_fils_.push_back(static_cast<std::uint32_t>(fils_.size()));
            std::memcpy(damier, cases, sizeof damier);
            compter_pieces();
            Successeurs successeurs{fils_};
            parcourir_arbre(2, 0, 1, successeurs);
        });
    }
    premier_fils_.push_back(static_cast<std::uint32_t>(fils_.size()));
}

// Sorts the successors of positions [de, a) into edges inside the group and known values.
void Groupe::relier_lot(std::size_t de, std::size_t a, Lot& lot)
{
    std::uint8_t cases[33];
    int n[5];
    for (std::size_t p = de; p < a; ++p) {
        developper(positions_[p], cases, n);
        const int b = base_du_materiel(n[pion_blanc], n[dame_blanche], n[pion_noir], n[dame_noire]);
        const std::uint32_t pere = static_cast<std::uint32_t>(debut_[b] + indice_base(static_cast<TableFinale>(b), cases, 0));
        valide_[pere] = 1;
        if (premier_fils_[p] == premier_fils_[p + 1]) {
            lot.candidats.emplace_back(pere, 0);  // no legal move
            continue;
        }
        int gagne = distance_max + 1;  // shortest win through a move out of the group
        for (std::uint32_t k = premier_fils_[p]; k < premier_fils_[p + 1]; ++k) {
            developper(fils_[k], cases, n);
            if (n[pion_noir] + n[dame_noire] == 0) {
                // The other side has nothing left to move: it has lost at once.
                echappe_[pere] = 1;
                gagne = 1;
                continue;
            }
            const int f = base_du_materiel(n[pion_noir], n[dame_noire], n[pion_blanc], n[dame_blanche]);
            const std::int32_t indice = f < 0 ? -1 : indice_base(static_cast<TableFinale>(f), cases, 1);
            if (indice < 0) {
                lot.erreur = "a move leads to a position that no table holds";
                return;
            }
            if (dans_groupe(f)) {
                lot.couples.push_back(std::uint64_t(debut_[f] + indice) << 32 | pere);
                ++restants_[pere];
                continue;
            }
            int d;
            switch (issue(valeurs[f][indice], d)) {
            case Issue::perte:
                echappe_[pere] = 1;
                gagne = std::min(gagne, d + 1);
                break;
            case Issue::gain: gain_externe_[pere] = static_cast<std::uint8_t>(std::max<int>(gain_externe_[pere], d)); break;
            case Issue::nulle: echappe_[pere] = 1; break;
            }
        }
        if (gagne <= distance_max)
            lot.candidats.emplace_back(pere, gagne);
        else if (restants_[pere] == 0 && !echappe_[pere])
            lot.candidats.emplace_back(pere, gain_externe_[pere] + 1);
    }
}

void Groupe::relier(unsigned nb_fils_calcul)
{
    std::vector<Lot> lots(nb_fils_calcul);
    std::vector<std::thread> fils_calcul;
    const std::size_t n = positions_.size();
    for (unsigned t = 0; t < nb_fils_calcul; ++t)
        fils_calcul.emplace_back([this, &lots, t, n, nb_fils_calcul] {
            relier_lot(n * t / nb_fils_calcul, n * (t + 1) / nb_fils_calcul, lots[t]);
        });
    for (auto& f : fils_calcul)
        f.join();
    premier_pere_.assign(total_ + 1, 0);
    std::size_t nb_couples = 0;
    for (const Lot& lot : lots) {
        if (!lot.erreur.empty())
            throw Erreur{lot.erreur};
        for (const auto& [i, d] : lot.candidats)
            pousser(i, d);
        for (std::uint64_t c : lot.couples)
            ++premier_pere_[(c >> 32) + 1];
        nb_couples += lot.couples.size();
    }
    for (std::uint32_t i = 0; i < total_; ++i)
        premier_pere_[i + 1] += premier_pere_[i];
    peres_.resize(nb_couples);
    std::vector<std::uint32_t> place(premier_pere_.begin(), premier_pere_.end() - 1);
    for (const Lot& lot : lots)
        for (std::uint64_t c : lot.couples)
            peres_[place[c >> 32]++] = static_cast<std::uint32_t>(c);
    std::vector<Compacte>().swap(fils_);
}

// Decides positions in order of distance; returns the longest distance found.
int Groupe::resoudre()
{
    int plus_long = 0;
    for (int d = 0; d <= distance_max; ++d) {
        // Pushes from distance d go to d + 1 or further, so this bucket no longer grows.
        for (std::uint32_t i : seaux_[d]) {
            if (decide_[i])
                continue;
            decide_[i] = 1;
            distance_[i] = static_cast<std::uint8_t>(d);
            plus_long = d;
            const bool perdu = d % 2 == 0;
            for (std::uint32_t k = premier_pere_[i]; k < premier_pere_[i + 1]; ++k) {
                const std::uint32_t p = peres_[k];
                if (decide_[p])
                    continue;
                if (perdu)
                    pousser(p, d + 1);
                else if (--restants_[p] == 0 && !echappe_[p])
                    pousser(p, std::max<int>(d, gain_externe_[p]) + 1);
            }
        }
        std::vector<std::uint32_t>().swap(seaux_[d]);
    }
    return plus_long;
}

// Writes the group's values into its tables and prints one line per table.
void Groupe::ranger()
{
    for (int b : tables_) {
        valeurs[b].assign(descriptions_bases[b].taille, 0);
        long gains = 0, pertes = 0, nulles = 0;
        int plus_long = 0;
        for (std::uint32_t i = 0; i < descriptions_bases[b].taille; ++i) {
            const std::uint32_t g = debut_[b] + i;
            if (!valide_[g])
                continue;
            if (!decide_[g]) {
                ++nulles;
                continue;
            }
            valeurs[b][i] = valeur_stockee(distance_[g]);
            ++(distance_[g] % 2 ? gains : pertes);
            plus_long = std::max<int>(plus_long, distance_[g]);
        }
        std::printf("  %-10s %7u bytes %7ld won %7ld lost %7ld drawn, longest %2d plies\n", descriptions_bases[b].fichier,
                    descriptions_bases[b].taille, gains, pertes, nulles, plus_long);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!outil::arguments(argc, 1, "bases FOLDER"))
        return 2;
    const std::string dossier = argv[1];
    const auto debut = std::chrono::steady_clock::now();
    initialiser_moteur();
    const unsigned nb_fils_calcul = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    try {
        for (int pieces = 2; pieces <= 4; ++pieces) {
            Groupe g(pieces);
            g.generer();
            g.relier(nb_fils_calcul);
            const int plus_long = g.resoudre();
            std::printf("%d pieces: %zu positions, %zu moves inside the group, longest %d plies\n", pieces,
                        g.positions(), g.aretes(), plus_long);
            g.ranger();
        }
    } catch (const Erreur& e) {
        std::fprintf(stderr, "bases: %s\n", e.texte.c_str());
        return 1;
    }
    std::error_code erreur;
    std::filesystem::create_directories(dossier, erreur);
    for (int b = 0; b < nb_bases; ++b) {
        const std::string chemin = dossier + "/" + descriptions_bases[b].fichier;
        if (!outil::ecriture(ecrire_fichier_complet(chemin.c_str(), valeurs[b].data(), valeurs[b].size()), "bases", chemin))
            return 1;
    }
    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    std::printf("nineteen tables written to %s in %.2f s\n", dossier.c_str(), secondes);
    return 0;
}
