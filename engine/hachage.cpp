#include "engine/hachage.h"

#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/fichier_binaire.h"
#include "engine/etat_recherche.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::uint32_t aleas_hachage[nb_aleas];
std::uint32_t aleas_controle[nb_aleas];
std::uint32_t cle_hachage;
std::uint32_t cle_controle;
std::int16_t taille_hachage = taille_hachage_defaut;
std::int8_t decalage_hachage = 2;
EntreeTransposition* table_transposition = nullptr;

namespace {

std::uint32_t nb_allouees = 0;

// The entries in use, worked out again only when taille_hachage or the table has changed since
// (the size menu, a game file and the tests set taille_hachage directly). The slot of a key is its
// remainder by the count, taken by multiplying with the count's 64-bit reciprocal: exact for every
// 32-bit key and count, without a division on each probe.
struct EntreesEnService {
    std::int16_t taille = 0;   // 0: to be worked out (never a valid size)
    std::uint32_t nombre = 0;
    std::uint64_t inverse = 0;
    std::uint32_t case_de(std::uint32_t cle) const
    {
        const std::uint64_t fraction = inverse * cle;
        return static_cast<std::uint32_t>((static_cast<unsigned __int128>(fraction) * nombre) >> 64);
    }
};
EntreesEnService en_service;

void oublier_entrees_en_service()
{
    en_service.taille = 0;
}

struct TailleMenu {
    std::int16_t taille;
    std::int8_t decalage;
};
constexpr TailleMenu tailles_menu[] = {
    {10, -4}, {50, 0}, {100, 2}, {200, 2}, {350, 2}, {700, 4}, {1000, 6}, {2000, 8},
};

// Bytes of one block of the start-up allocation: 131072 entries.
constexpr std::size_t octets_bloc_initial = 1572864;

void normaliser_taille()
{
    if (!taille_hachage_valide(taille_hachage))
        taille_hachage = taille_hachage_defaut;
}

void allouer_table(std::size_t octets)
{
    std::free(table_transposition);
    table_transposition = nullptr;
    nb_allouees = 0;
    oublier_entrees_en_service();
    // calloc gives empty entries (type 0) everywhere, also beyond the size in use.
    void* bloc = std::calloc(octets / sizeof(EntreeTransposition), sizeof(EntreeTransposition));
    if (!bloc)
        erreur_allocation("Erreur allocation Hash tables");
    table_transposition = static_cast<EntreeTransposition*>(bloc);
    nb_allouees = static_cast<std::uint32_t>(octets / sizeof(EntreeTransposition));
}

std::uint32_t lire_mot(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

bool est_exact(int type)
{
    return type == 1 || type == 2 || type == 51 || type == 52;
}

// Whether a new result (type t, node at half-move a, search horizon g) replaces entry e.
bool remplacer(const EntreeTransposition& e, int t, int a, int g)
{
    if (e.type == 0)
        return true;
    const bool e_decisif = e.type >= 100;
    if (t >= 100 && !e_decisif)
        return true;
    if (t == e.type && a < e.demi_coup)
        return true;
    if (!e_decisif && g > e.age)
        return true;
    if (!e_decisif && !est_exact(e.type)) {
        if (g >= e.age)
            return true;
        if (g == e.age - 1 && est_exact(t))
            return true;
    }
    // A result far from the stored horizon replaces anything, decisive entries included.
    return g < e.age - 16 || g > e.age + 16;
}

} // namespace

bool taille_hachage_valide(std::int16_t t)
{
    for (const auto& m : tailles_menu)
        if (m.taille == t)
            return true;
    return false;
}

std::int8_t decalage_pour_taille(std::int16_t t)
{
    for (const auto& m : tailles_menu)
        if (m.taille == t)
            return m.decalage;
    return 2;
}

std::uint32_t entrees_allouees()
{
    return nb_allouees;
}

namespace {

const EntreesEnService& service()
{
    if (en_service.taille != taille_hachage || en_service.taille == 0) {
        normaliser_taille();
        en_service.taille = taille_hachage;
        en_service.nombre = std::min<std::uint32_t>(std::uint32_t(taille_hachage) * entrees_par_unite, nb_allouees);
        en_service.inverse = en_service.nombre ? UINT64_MAX / en_service.nombre + 1 : 0;
    }
    return en_service;
}

} // namespace

std::uint32_t entrees_en_service()
{
    return service().nombre;
}

void aleas_d_origine(std::uint32_t mots[2 * nb_aleas])
{
    // splitmix64 from a fixed seed, skipping zero and any word already drawn.
    std::uint64_t etat = 0x5441'5645'4c49'4e33ULL;
    int n = 0;
    while (n < 2 * nb_aleas) {
        etat += 0x9E37'79B9'7F4A'7C15ULL;
        std::uint64_t z = etat;
        z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBULL;
        z ^= z >> 31;
        const auto mot = static_cast<std::uint32_t>(z >> 32);
        if (mot == 0 || std::find(mots, mots + n, mot) != mots + n)
            continue;
        mots[n++] = mot;
    }
}

void init_hachage()
{
    normaliser_taille();
    // (size div 4) blocks of 131072 entries, and never less than the largest menu size needs,
    // so that a size read from a game file fits the table without reallocating.
    allouer_table(std::max<std::size_t>(std::size_t(taille_hachage / 4) * octets_bloc_initial,
                                        std::size_t(2000) * entrees_par_unite * sizeof(EntreeTransposition)));

    unsigned char octets[taille_fichier_cles];
    std::uint32_t mots[2 * nb_aleas];
    if (lire_fichier_complet(fichier_cles, octets, sizeof octets)) {
        for (int i = 0; i < 2 * nb_aleas; ++i)
            mots[i] = lire_mot(octets + 4 * i);
    } else {
        message_erreur("Impossible d'ouvrir ce fichier");
        aleas_d_origine(mots);
    }
    std::memcpy(aleas_hachage, mots, sizeof aleas_hachage);
    std::memcpy(aleas_controle, mots + nb_aleas, sizeof aleas_controle);
}

void changer_taille_hachage()
{
    normaliser_taille();
    const std::uint32_t entrees = std::uint32_t(taille_hachage) * entrees_par_unite;
    allouer_table(std::size_t(taille_hachage) * octets_bloc_initial / 100);
    // New slot words below the entry count; the control words stay, so hits remain exact.
    for (int s = 0; s <= 32; ++s)
        for (int c = 1; c <= 4; ++c)
            aleas_hachage[32 * c + s] = static_cast<std::uint32_t>(std::rand()) % entrees;
}

void vider_hachage()
{
    const std::uint32_t n = entrees_en_service();
    for (std::uint32_t i = 0; i < n; ++i)
        table_transposition[i].type = 0;
}

void liberer_hachage()
{
    std::free(table_transposition);
    table_transposition = nullptr;
    nb_allouees = 0;
    oublier_entrees_en_service();
}

void calculer_cles_hachage()
{
    cle_hachage = 0;
    cle_controle = 0;
    for (int s = 1; s <= 32; ++s) {
        const int c = damier[s];
        if (c >= pion_blanc && c <= dame_noire) {
            cle_hachage ^= aleas_hachage[32 * c + s];
            cle_controle ^= aleas_controle[32 * c + s];
        }
    }
}

EntreeTransposition* sonder_hachage(std::uint8_t ply)
{
    const EntreesEnService& s = service();
    if (s.nombre == 0)
        return nullptr;
    EntreeTransposition& e = table_transposition[s.case_de(cle_hachage)];
    if (e.type == 0 || e.cle != cle_controle)
        return nullptr;
    if (int(e.demi_coup) != int(ply) + int(coup_courant))
        return nullptr;
    if (int(e.age) < int(coup_courant) + int(profondeur))
        return nullptr;
    return &e;
}

void stocker_hachage(std::int16_t score, std::uint8_t ply, std::uint8_t type, std::uint8_t depart,
                     std::uint8_t arrivee)
{
    const EntreesEnService& s = service();
    if (s.nombre == 0)
        return;
    const int a = int(ply) + int(coup_courant);
    const int g = int(profondeur) + int(coup_courant);
    if (g >= 255 || a > 255)
        return;
    if (nb_pieces[1] + nb_pieces[2] + nb_pieces[3] + nb_pieces[4] <= 3)
        return;
    EntreeTransposition& e = table_transposition[s.case_de(cle_hachage)];
    if (!remplacer(e, type, a, g))
        return;
    e.cle = cle_controle;
    e.score = score;
    e.depart = depart;
    e.arrivee = arrivee;
    e.demi_coup = static_cast<std::uint8_t>(a);
    e.type = type;
    e.age = static_cast<std::uint8_t>(g);
}

namespace {

// What a kind of entry says in the view of the search that stored it.
Borne borne_du_type(int type)
{
    switch (type) {
    case type_max_exact:
    case type_max_decisif:
    case type_min_exact:
    case type_min_decisif:
        return Borne::exacte;
    case type_max_coupure:
    case type_min_echec:
        return Borne::inferieure;
    case type_max_echec:
    case type_min_coupure:
        return Borne::superieure;
    default:
        return Borne::aucune;
    }
}

// Whether type is one of the kinds that a node of this kind stores.
bool type_du_noeud(int type, bool noeud_max)
{
    if (noeud_max)
        return type == type_max_exact || type == type_max_coupure || type == type_max_echec || type == type_max_decisif;
    return type == type_min_exact || type == type_min_coupure || type == type_min_echec || type == type_min_decisif;
}

} // namespace

LectureEntree lire_entree(const EntreeTransposition& e, bool noeud_max, std::uint8_t trait)
{
    const int propre = e.type - trait;
    if (type_du_noeud(propre, noeud_max))
        return {borne_du_type(propre), e.score};
    const int croise = e.type - (1 - trait);
    if (type_du_noeud(croise, !noeud_max)) {
        const Borne b = borne_du_type(croise);
        const Borne retournee = b == Borne::inferieure ? Borne::superieure
                                : b == Borne::superieure ? Borne::inferieure
                                                         : b;
        return {retournee, static_cast<std::int16_t>(-std::max<int>(e.score, -32767))};
    }
    return {Borne::aucune, 0};
}

