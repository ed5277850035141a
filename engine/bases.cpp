/*
 * Loads the endgame tables into one contiguous byte array and turns a board position into a score
 * through them. A probe works out who moves at the ply, lists that position's pieces by kind,
 * computes an index from their squares, reads the byte there and converts it to a search score
 * seen from camp. The byte array, its start offsets and the per-table availability flags are
 * shared by loading and probing, so charger_bases_finales must run before a probe can answer. The
 * same descriptions also drive the enumeration of a table's positions, which needs no loaded file.
 */
#include "engine/bases.h"

#include "engine/damier.h"
#include "engine/fichier_binaire.h"

#include <cstdio>
#include <cstring>


std::uint8_t bases_finales_chargees;

namespace {

// Must be a constant expression, because it sets the size of the static array below; a change of
// any taille in descriptions_bases resizes the array and moves the later tables.
constexpr std::uint32_t taille_totale()
{
    std::uint32_t t = 0;
    for (const auto& d : descriptions_bases)
        t += d.taille;
    return t;
}

constexpr std::uint32_t debut(int b)
{
    std::uint32_t t = 0;
    for (int i = 0; i < b; ++i)
        t += descriptions_bases[i].taille;
    return t;
}

// All nineteen tables, end to end in loading order.
std::int8_t tables[taille_totale()];
// Start offsets worked out at compile time; the struct is there because a lambda cannot return a
// plain array. The first four are 0, 1056, 16897 and 32738.
constexpr auto debuts = [] {
    struct { std::uint32_t v[nb_bases]; } d{};
    for (int b = 0; b < nb_bases; ++b)
        d.v[b] = debut(b);
    return d;
}();

// Gate for every probe, indexed like descriptions_bases. All false until the first load, so a
// probe made before it finds no table.
bool disponibles[nb_bases];
std::string repertoire_bases;
// Faulty files of the last load, so that a reload with the same faults stays quiet.
std::string defauts_signales;

// Squares of each kind of piece, at most two of a kind, in increasing (read) order.
struct Releve {
    std::uint8_t pions_trait[2], dames_trait[2], pions_autre[2], dames_autre[2];
    std::uint8_t nb_pions_trait, nb_dames_trait, nb_pions_autre, nb_dames_autre;
};

// Reads cases with camp to move; square s counts as 33 - s when tourner. False when a kind has
// more than two pieces.
bool relever(const std::uint8_t cases[33], int camp, bool tourner, Releve& r)
{
    std::memset(&r, 0, sizeof r);
    const std::uint8_t pion_trait = camp ? pion_noir : pion_blanc;
    const std::uint8_t pion_autre = camp ? pion_blanc : pion_noir;
    for (int t = 1; t <= 32; ++t) {
        // t runs upward in the turned numbering as well, so the lists stay in increasing order,
        // which paire needs. Turned, a man on square 30 is listed as 3.
        const std::uint8_t c = cases[tourner ? 33 - t : t];
        std::uint8_t* liste;
        std::uint8_t* nb;
        if (c == pion_trait) {
            liste = r.pions_trait;
            // A king's code is its man's code plus one; this function and base_du_noeud both
            // depend on that.
            nb = &r.nb_pions_trait;
        } else if (c == pion_trait + 1) {
            liste = r.dames_trait;
            nb = &r.nb_dames_trait;
        } else if (c == pion_autre) {
            liste = r.pions_autre;
            nb = &r.nb_pions_autre;
        } else if (c == pion_autre + 1) {
            liste = r.dames_autre;
            nb = &r.nb_dames_autre;
        } else {
            continue;
        }
        // Checked before the write, since each list has room for two squares only.
        if (*nb == 2)
            return false;
        liste[(*nb)++] = static_cast<std::uint8_t>(t);
    }
    return true;
}

// Pair index of two like pieces on p1 < p2: 0 .. 495.
std::int32_t paire(const std::uint8_t p[2])
{
    // The pairs whose higher square is below p[1] number (p[1] - 1) * (p[1] - 2) / 2 and come
    // first; p[0] then selects within the group. Squares 3 and 7 give 15 + 2 = 17. Swapped squares
    // would give another pair's index, hence the need for p[0] < p[1].
    return (p[1] - 1) * (p[1] - 2) / 2 + (p[0] - 1);
}

// Each formula is the layout of one file, so none can change without its file. The material must
// already be checked: a missing piece reads as square 0 and would shift the index into another
// slot.
std::int32_t calculer_indice(TableFinale b, const Releve& r)
{
    const auto& mp = r.pions_trait;
    const auto& md = r.dames_trait;
    const auto& op = r.pions_autre;
    const auto& od = r.dames_autre;
    switch (b) {
    // The two-piece tables do not subtract 1 from the squares: the lowest index in use is 32 * 1 +
    // 2 = 34 and the highest 32 * 32 + 31 = 1055, the last of 1056 bytes.
    case TableFinale::dod: return 32 * md[0] + od[0];
    // Kings on 3 and 7 against a king on 10 give 17 + 496 * 9 = 4481. The highest index comes from
    // 30 and 31 against 32: 464 + 15376 = 15840, the last byte of the table.
    case TableFinale::ddod: return paire(md) + 496 * (od[0] - 1);
    case TableFinale::dodd: return 496 * (md[0] - 1) + paire(od);
    case TableFinale::dop: return 32 * md[0] + op[0];
    case TableFinale::pod: return 32 * mp[0] + od[0];
    case TableFinale::pop: return 32 * mp[0] + op[0];
    case TableFinale::pdod: return 1024 * (mp[0] - 1) + 32 * (md[0] - 1) + (od[0] - 1);
    case TableFinale::dopd: return 1024 * (md[0] - 1) + 32 * (op[0] - 1) + (od[0] - 1);
    case TableFinale::podd: return 496 * (mp[0] - 1) + paire(od);
    case TableFinale::ddop: return paire(md) + 496 * (op[0] - 1);
    case TableFinale::pdop: return 1024 * (mp[0] - 1) + 32 * (md[0] - 1) + (op[0] - 1);
    case TableFinale::popd: return 1024 * (mp[0] - 1) + 32 * (op[0] - 1) + (od[0] - 1);
    case TableFinale::dopp: return 496 * (md[0] - 1) + paire(op);
    case TableFinale::ppod: return paire(mp) + 496 * (od[0] - 1);
    case TableFinale::popp: return 496 * (mp[0] - 1) + paire(op);
    case TableFinale::ppop: return paire(mp) + 496 * (op[0] - 1);
    case TableFinale::ddodd: return paire(md) + 496 * paire(od);
    // The stride 16368 is 496 * 33, one block more than the 32 squares need, so some slots are
    // never addressed. The same holds for pdodd.
    case TableFinale::ddopd: return paire(md) + 496 * (op[0] - 1) + 16368 * (od[0] - 1);
    case TableFinale::pdodd: return 496 * (mp[0] - 1) + 16368 * (md[0] - 1) + paire(od);
    }
    return -1;
}

// Puts pieces[k..n-1] on the free squares from `min` (like pieces) or 1, men off their
// promotion row.
void placer_pieces(const std::uint8_t pieces[4], int n, int k, int min, std::uint8_t cases[33],
                   VisitePosition visiter, void* contexte)
{
    if (k == n) {
        visiter(cases, contexte);
        return;
    }
    // The second of two like pieces starts after the first, so the pair 3 and 7 is visited once
    // and not again as 7 and 3. This works only if like pieces are adjacent in pieces.
    const bool meme = k > 0 && pieces[k - 1] == pieces[k];
    for (int s = meme ? min : 1; s <= 32; ++s) {
        if (cases[s] || piece_promue(pieces[k], s) != pieces[k])
            continue;
        cases[s] = pieces[k];
        placer_pieces(pieces, n, k + 1, s + 1, cases, visiter, contexte);
        // The one array serves the whole recursion, so the square must be emptied before the next
        // one is tried.
        cases[s] = vide;
    }
}

bool ply_impair(int ply)
{
    return ply % 2 == 1;
}

int camp_au_trait(int camp, int ply)
{
    const int c = camp ? 1 : 0;
    // With camp 0, ply 1 gives white and ply 2 gives black.
    return ply_impair(ply) ? c : 1 - c;
}

// Index of damier in b with the mover of this ply, or -1 when damier does not hold b's material.
std::int32_t indice_damier(TableFinale b, int camp, int ply)
{
    return indice_base(b, damier, camp_au_trait(camp, ply));
}

// The 0 returned for a missing table or other material looks the same as a draw;
// sonder_bases_finales keeps the cases apart through its return value.
std::int16_t sonder(TableFinale b, std::int8_t camp, std::int8_t ply)
{
    const int i = static_cast<int>(b);
    if (!disponibles[i])
        return 0;
    const std::int32_t indice = indice_damier(b, camp, ply);
    if (indice < 0)
        return 0;
    const std::int16_t s = score_base(tables[debuts.v[i] + indice], ply);
    // The stored value belongs to the mover, who is the opponent of camp at even plies. A stored
    // -4 at ply 2 scores -31994 for the mover, so camp gets 31994.
    return ply_impair(ply) ? s : static_cast<std::int16_t>(-s);
}

// Reads exactly taille bytes of the file into dest; false when it is missing, shorter or longer.
bool lire_base(const std::string& chemin, std::int8_t* dest, std::size_t taille)
{
    const Fichier f = ouvrir_lecture(chemin.c_str());
    // The fgetc comes after the full read: only end of file there proves that the file has no
    // extra byte. On failure dest may already be partly overwritten.
    return f && std::fread(dest, 1, taille, f.get()) == taille && std::fgetc(f.get()) == EOF;
}

} // namespace

// Takes effect at the next charger_bases_finales; tables already in memory stay as they are.
void definir_repertoire_bases(const std::string& repertoire)
{
    repertoire_bases = repertoire;
}

void charger_bases_finales()
{
    // Set whatever the outcome of the reads; whether a given table can answer is recorded in
    // disponibles.
    bases_finales_chargees = 1;
    std::string defauts;
    for (int b = 0; b < nb_bases; ++b) {
        const DescriptionBase& d = descriptions_bases[b];
        // An empty folder must not get the slash, which would make the path start at the root.
        const std::string chemin = repertoire_bases.empty() ? d.fichier : repertoire_bases + "/" + d.fichier;
        disponibles[b] = lire_base(chemin, tables + debuts.v[b], d.taille);
        if (!disponibles[b]) {
            // A partly read table must not answer: its tail would probe as draws.
            std::memset(tables + debuts.v[b], 0, d.taille);
            defauts += defauts.empty() ? "" : ", ";
            defauts += d.fichier;
        }
    }
    if (!defauts.empty() && defauts != defauts_signales) {
        // No file name contains a comma, so one in the text means at least two names.
        const bool plusieurs = defauts.find(',') != std::string::npos;
        const std::string texte = (plusieurs ? "Fichiers de finales absents ou incomplets : "
                                             : "Fichier de finales absent ou incomplet : ") + defauts;
        message_erreur(texte.c_str());
    }
    // Stored even when empty: after a load without faults, a fault that returns is reported again.
    defauts_signales = defauts;
}

bool table_finale_chargee(TableFinale b)
{
    return disponibles[static_cast<int>(b)];
}

// Points into the static array, so the pointer stays valid while a later load may change the
// bytes. After a failed read of the file they are all zero.
const std::int8_t* contenu_base(TableFinale b)
{
    return tables + debuts.v[static_cast<int>(b)];
}

// The materials in descriptions_bases are all different, so at most one entry matches. One man
// against two kings, (1, 0, 0, 2), gives 8, the place of podd.
int base_du_materiel(int pions_trait, int dames_trait, int pions_autre, int dames_autre)
{
    for (int b = 0; b < nb_bases; ++b) {
        const DescriptionBase& d = descriptions_bases[b];
        if (d.pions_trait == pions_trait && d.dames_trait == dames_trait && d.pions_autre == pions_autre &&
            d.dames_autre == dames_autre)
            return b;
    }
    return -1;
}

std::int32_t indice_base(TableFinale b, const std::uint8_t cases[33], int camp)
{
    const DescriptionBase& d = descriptions_bases[static_cast<int>(b)];
    Releve r;
    if (!relever(cases, camp, d.tournee && camp != 0, r))
        return -1;
    // Must come before calculer_indice, which trusts that the squares it reads were filled in.
    if (r.nb_pions_trait != d.pions_trait || r.nb_dames_trait != d.dames_trait ||
        r.nb_pions_autre != d.pions_autre || r.nb_dames_autre != d.dames_autre)
        return -1;
    const std::int32_t indice = calculer_indice(b, r);
    // Last guard before the callers add the index to a table's start: an index past the end would
    // read the next table's bytes.
    return indice >= 0 && indice < static_cast<std::int32_t>(d.taille) ? indice : -1;
}

// A win in 5 plies scores 31992 at ply 3; a loss in 4 scores -31994 at ply 2. A loss further off
// is closer to zero, so the losing side prefers to hold out.
std::int16_t score_base(std::int8_t v, int ply)
{
    if (v > 0)
        return static_cast<std::int16_t>(32000 - v - ply);
    if (v < 0)
        return static_cast<std::int16_t>(-32000 - v + ply);
    return 0;
}

// These wrappers only fix the table; sonder does the work and the checks.
std::int16_t sonder_dod(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::dod, camp, ply); }
std::int16_t sonder_ddod(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::ddod, camp, ply); }
std::int16_t sonder_dodd(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::dodd, camp, ply); }
std::int16_t sonder_dop(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::dop, camp, ply); }
std::int16_t sonder_pod(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::pod, camp, ply); }
std::int16_t sonder_pop(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::pop, camp, ply); }
std::int16_t sonder_pdod(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::pdod, camp, ply); }
std::int16_t sonder_dopd(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::dopd, camp, ply); }
std::int16_t sonder_podd(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::podd, camp, ply); }
std::int16_t sonder_ddop(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::ddop, camp, ply); }
std::int16_t sonder_pdop(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::pdop, camp, ply); }
std::int16_t sonder_popd(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::popd, camp, ply); }
std::int16_t sonder_dopp(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::dopp, camp, ply); }
std::int16_t sonder_ppod(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::ppod, camp, ply); }
std::int16_t sonder_popp(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::popp, camp, ply); }
std::int16_t sonder_ppop(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::ppop, camp, ply); }
std::int16_t sonder_ddodd(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::ddodd, camp, ply); }
std::int16_t sonder_ddopd(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::ddopd, camp, ply); }
std::int16_t sonder_pdodd(std::int8_t camp, std::int8_t ply) { return sonder(TableFinale::pdodd, camp, ply); }

namespace {

int base_du_noeud(std::int8_t camp, std::int8_t ply)
{
    // No table holds more than four pieces, so most of a game's positions leave here without the
    // scan of the descriptions.
    if (nb_pieces[1] + nb_pieces[2] + nb_pieces[3] + nb_pieces[4] > 4)
        return -1;
    const int trait = camp_au_trait(camp, ply);
    const int p = trait ? pion_noir : pion_blanc;
    const int a = trait ? pion_blanc : pion_noir;
    return base_du_materiel(nb_pieces[p], nb_pieces[p + 1], nb_pieces[a], nb_pieces[a + 1]);
}

} // namespace

bool sonder_bases_finales(std::int8_t camp, std::int8_t ply, std::int16_t& score)
{
    const int b = base_du_noeud(camp, ply);
    if (b < 0 || !disponibles[b])
        return false;
    const std::int32_t indice = indice_damier(static_cast<TableFinale>(b), camp, ply);
    // The table was chosen from nb_pieces but the index is read from damier, so counts that
    // disagree with the board end here. score is left untouched on every false return.
    if (indice < 0)
        return false;
    const std::int16_t s = score_base(tables[debuts.v[b] + indice], ply);
    score = ply_impair(ply) ? s : static_cast<std::int16_t>(-s);
    return true;
}

bool decrire_sondage(std::int8_t camp, std::int8_t ply, SondageBase& sondage)
{
    const int b = base_du_noeud(camp, ply);
    if (b < 0)
        return false;
    sondage.base = static_cast<TableFinale>(b);
    // Computed even when the table is switched off, so the caller still learns which entry the
    // position maps to.
    sondage.indice = indice_damier(sondage.base, camp, ply);
    sondage.disponible = disponibles[b] && sondage.indice >= 0;
    sondage.valeur = sondage.disponible ? tables[debuts.v[b] + sondage.indice] : 0;
    sondage.score = sonder(sondage.base, camp, ply);
    return true;
}

void parcourir_positions_base(TableFinale b, VisitePosition visiter, void* contexte)
{
    const DescriptionBase& d = descriptions_bases[static_cast<int>(b)];
    std::uint8_t pieces[4];
    int n = 0;
    // Men before kings and mover before opponent puts like pieces side by side, as placer_pieces
    // requires. Four entries are enough, the largest material in descriptions_bases being four
    // pieces.
    for (int i = 0; i < d.pions_trait; ++i) pieces[n++] = pion_blanc;
    for (int i = 0; i < d.dames_trait; ++i) pieces[n++] = dame_blanche;
    for (int i = 0; i < d.pions_autre; ++i) pieces[n++] = pion_noir;
    for (int i = 0; i < d.dames_autre; ++i) pieces[n++] = dame_noire;
    // Must start zeroed, because placer_pieces takes any nonzero square as occupied.
    std::uint8_t cases[33]{};
    cases[0] = hors_damier;
    placer_pieces(pieces, n, 0, 1, cases, visiter, contexte);
}
