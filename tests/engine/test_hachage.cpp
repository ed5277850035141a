// The transposition table: sizes, keys and the key file, probes and the replacement rules.
#include "engine/damier.h"
#include "engine/etat_recherche.h"
#include "engine/hachage.h"
#include "engine/hote.h"
#include "support_fichiers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using HoteTest = fichiers_essai::HoteErreurs;

// Runs each test in a fresh folder of its own, with the key file present unless a test removes it.
class Hachage : public ::testing::Test {
protected:
    // The order matters: the key file has a relative name, so the folder change must come before
    // it is written. The initial position also supplies the piece counts, which must exceed three
    // for a store to be accepted.
    void SetUp() override
    {
        ancien_dossier = fs::current_path();
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char modele[] = "/tmp/tavelin_hachage_XXXXXX";
        ASSERT_NE(::mkdtemp(modele), nullptr);
        dossier = modele;
        fs::current_path(dossier);
        std::uint32_t mots[2 * nb_aleas];
        aleas_d_origine(mots);
        ecrire_cles(mots, taille_fichier_cles);
        installer_hote(&hote_test);
        taille_hachage = 100;
        decalage_hachage = 2;
        coup_courant = 0;
        profondeur = 0;
        position_initiale();
    }
    // The host object belongs to the fixture, so the engine lets go of it before it is destroyed.
    // The working folder is restored before the temporary one is deleted.
    void TearDown() override
    {
        installer_hote(nullptr);
        liberer_hachage();
        fs::current_path(ancien_dossier);
        fs::remove_all(dossier);
    }

    // Writes the words low byte first, whatever the machine's own order, then cuts the result to
    // octets bytes. Passing fewer than taille_fichier_cles gives the truncated files that the
    // short-file test needs.
    static void ecrire_cles(const std::uint32_t* mots, int octets)
    {
        std::vector<unsigned char> b;
        for (int i = 0; i < 2 * nb_aleas; ++i)
            for (int k = 0; k < 4; ++k)
                b.push_back(static_cast<unsigned char>(mots[i] >> (8 * k)));
        b.resize(octets);
        std::ofstream(fichier_cles, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), octets);
    }

    // A position of more than three pieces, in a known slot.
    void position_test(std::uint32_t slot)
    {
        // The keys are set by hand and the board is left alone. A slot number below the entries in
        // use is its own remainder, so it names the slot directly.
        cle_hachage = slot;
        cle_controle = 0xC0FFEE00u + slot;
    }

    fs::path ancien_dossier;
    fs::path dossier;
    // Collects the engine's error messages in erreurs, where the tests can count and read them.
    HoteTest hote_test;
};

// --- What a node reads from an entry ------------------------------------------------------------

// One kind of entry as a node reads it: the stored type is base + trait when the storing search
// had the reading search's trait (meme_trait), base + (1 - trait) otherwise.
struct Lecture {
    bool noeud_max;
    int base;
    // Example with trait 1: an entry of the same trait has type base + 1, one of the other trait
    // has type base.
    bool meme_trait;
    Borne borne;
    bool negatif;  // the score is read negated
};

// Covers both traits, both node kinds and types 1 to 255. A type not in the table must give no
// bound, so a node cannot pick up an entry meant for another kind. Crossed entries are scored from
// the other side: negating the score also turns a lower bound into an upper one, which is why
// type_max_coupure reads as inferieure in a max node and superieure in a min node.
TEST(LectureEntrees, EachNodeKindReadsItsOwnEntriesAndTheCrossedOnesOfTheOtherSide)
{
    const Lecture lues[] = {
        // Max nodes: entries of max nodes of the same trait, of min nodes of the other trait.
        {true, type_max_decisif, true, Borne::exacte, false},
        {true, type_max_exact, true, Borne::exacte, false},
        {true, type_max_coupure, true, Borne::inferieure, false},
        {true, type_max_echec, true, Borne::superieure, false},
        {true, type_min_decisif, false, Borne::exacte, true},
        {true, type_min_exact, false, Borne::exacte, true},
        {true, type_min_coupure, false, Borne::inferieure, true},
        {true, type_min_echec, false, Borne::superieure, true},
        // Min nodes: entries of min nodes of the same trait, of max nodes of the other trait.
        {false, type_min_decisif, true, Borne::exacte, false},
        {false, type_min_exact, true, Borne::exacte, false},
        {false, type_min_coupure, true, Borne::superieure, false},
        {false, type_min_echec, true, Borne::inferieure, false},
        {false, type_max_decisif, false, Borne::exacte, true},
        {false, type_max_exact, false, Borne::exacte, true},
        {false, type_max_coupure, false, Borne::superieure, true},
        {false, type_max_echec, false, Borne::inferieure, true},
    };
    constexpr std::int16_t score = 1234;
    for (std::uint8_t trait = 0; trait < 2; ++trait)
        for (bool noeud_max : {true, false})
            for (int type = 1; type <= 255; ++type) {
                // Stays in place when no row matches, and then the score is not checked.
                Lecture attendue{noeud_max, 0, false, Borne::aucune, false};
                for (const Lecture& l : lues)
                    if (l.noeud_max == noeud_max && l.base + (l.meme_trait ? trait : 1 - trait) == type)
                        attendue = l;
                EntreeTransposition e{};
                e.type = static_cast<std::uint8_t>(type);
                e.score = score;
                const LectureEntree lu = lire_entree(e, noeud_max, trait);
                const auto cas = testing::Message() << (noeud_max ? "max" : "min") << " node, trait "
                                                    << int(trait) << ", type " << type;
                EXPECT_EQ(lu.borne, attendue.borne) << cas;
                if (attendue.borne != Borne::aucune) {
                    EXPECT_EQ(lu.score, attendue.negatif ? -score : score) << cas;
                }
            }
}

// A zero word would leave a key unchanged when its piece is added, and two equal words would make
// two placements look alike, since keys are built by XOR. The set finds both faults: a duplicate
// would make it smaller than 2 * nb_aleas.
TEST(CleDOrigine, WordsAreNonZeroDistinctAndReproducible)
{
    std::uint32_t a[2 * nb_aleas];
    std::uint32_t b[2 * nb_aleas];
    aleas_d_origine(a);
    aleas_d_origine(b);
    EXPECT_TRUE(std::equal(a, a + 2 * nb_aleas, b));
    const std::set<std::uint32_t> distincts(a, a + 2 * nb_aleas);
    EXPECT_EQ(distincts.size(), std::size_t(2 * nb_aleas));
    EXPECT_EQ(distincts.count(0), 0u);
}

TEST(TailleHachage, OnlyTheMenuSizesAreValid)
{
    // Any size off the menu, including 0, negatives and near misses such as 11 and 2001, gets
    // shift 2, the same as the default size 100.
    const struct {
        std::int16_t taille;
        bool valide;
        std::int8_t decalage;
    } cas[] = {
        {10, true, -4}, {50, true, 0}, {100, true, 2}, {200, true, 2}, {350, true, 2},
        {700, true, 4}, {1000, true, 6}, {2000, true, 8}, {0, false, 2}, {-100, false, 2},
        {11, false, 2}, {2001, false, 2}, {4000, false, 2}, {32767, false, 2},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(taille_hachage_valide(c.taille), c.valide) << c.taille;
        EXPECT_EQ(decalage_pour_taille(c.taille), c.decalage) << c.taille;
    }
}

// The start-up allocation holds at least 25 * 131072 = 3276800 entries. The largest menu size uses
// 2000 * 1310 = 2620000, so every menu size fits without a new allocation.
TEST_F(Hachage, StartUpRoomHoldsEveryMenuSize)
{
    init_hachage();
    EXPECT_TRUE(hote_test.erreurs.empty());
    EXPECT_GE(entrees_allouees(), 25u * 131072u);
    for (std::int16_t t : {10, 50, 100, 200, 350, 700, 1000, 2000}) {
        taille_hachage = t;
        EXPECT_EQ(entrees_en_service(), std::uint32_t(t) * 1310u) << t;
    }
}

TEST_F(Hachage, AnUnknownSizeIsReadAsTheDefaultAndStoredBack)
{
    init_hachage();
    for (std::int16_t t : {0, -5, 7, 3000, 32767}) {
        taille_hachage = t;
        EXPECT_EQ(entrees_en_service(), 131000u) << t;
        // Asking for the entry count has a side effect: the invalid size in the global is replaced
        // by 100, which gives 100 * 1310 = 131000 entries.
        EXPECT_EQ(taille_hachage, 100) << t;
    }
}

TEST_F(Hachage, ASizeLargerThanTheTableNeverReachesPastIt)
{
    init_hachage();
    taille_hachage = 10;
    changer_taille_hachage();
    // In integer arithmetic this is 15728640 / 100 = 157286, then / 12 = 13107 entries, slightly
    // more than the 13100 that size 10 puts in use.
    EXPECT_EQ(entrees_allouees(), 10u * 1572864u / 100u / 12u);
    EXPECT_GE(entrees_allouees(), 13100u);

    // A game file sets the largest size without reallocating.
    taille_hachage = 2000;
    // Size 2000 would ask for 2620000 entries, but the count is capped at the 13107 allocated.
    EXPECT_EQ(entrees_en_service(), entrees_allouees());
    profondeur = 4;
    cle_hachage = 0xFFFFFFFFu;
    cle_controle = 77;
    stocker_hachage(123, 4, type_max_exact, 22, 18);
    const EntreeTransposition* e = sonder_hachage(4);
    ASSERT_NE(e, nullptr);
    // The largest key is an exact multiple of 13107, so the expected slot is 0.
    EXPECT_EQ(e - table_transposition, std::ptrdiff_t(0xFFFFFFFFu % entrees_allouees()));
    vider_hachage();
    EXPECT_EQ(sonder_hachage(4), nullptr);
}

// The slot is the key's remainder by the entries in use, for every size and for the keys at the
// edges of the remainder: 0, the count and its neighbours, its largest multiple, the largest key.
TEST_F(Hachage, TheSlotIsTheKeyModuloTheEntriesInUseAtEverySize)
{
    init_hachage();
    profondeur = 4;
    for (std::int16_t t : {10, 50, 100, 200, 350, 700, 1000, 2000}) {
        taille_hachage = t;   // as a game file sets it, without a size change
        const std::uint32_t n = entrees_en_service();
        // The largest multiple of n that fits in 32 bits. It must land in slot 0, and the key just
        // below it in slot n - 1, where a remainder computed by approximation would be most likely
        // to slip.
        const std::uint32_t multiple = 0xFFFFFFFFu / n * n;
        for (std::uint32_t cle : {0u, 1u, n - 1, n, n + 1, 2 * n - 1, 0x80000000u, multiple - 1, multiple,
                                  0xFFFFFFFEu, 0xFFFFFFFFu, 0x9E3779B9u}) {
            // Several keys share a slot, for example 0 and n, and the replacement rules could
            // refuse the second store if the first entry were still there.
            vider_hachage();
            cle_hachage = cle;
            cle_controle = cle ^ 0x5A5A5A5Au;
            stocker_hachage(7, 4, type_max_exact, 22, 18);
            const EntreeTransposition* e = sonder_hachage(4);
            ASSERT_NE(e, nullptr) << t << " " << cle;
            EXPECT_EQ(e - table_transposition, std::ptrdiff_t(cle % n)) << t << " " << cle;
        }
    }
}

// With the table freed the entry count is 0, which cannot serve as a divisor for the slot. Store,
// clear and probe must therefore return before they compute one.
TEST_F(Hachage, WithoutATableProbesAndStoresDoNothing)
{
    init_hachage();
    liberer_hachage();
    EXPECT_EQ(entrees_en_service(), 0u);
    position_test(12);
    stocker_hachage(5, 4, type_max_exact, 1, 5);
    vider_hachage();
    EXPECT_EQ(sonder_hachage(4), nullptr);
}

// A control key must survive a size change while the slot words are drawn again. The sizes shrink,
// grow and shrink again, and each change must also drop the entry stored at the start.
TEST_F(Hachage, SizeChangeEmptiesTheTableAndRenewsOnlyTheSlotKeys)
{
    init_hachage();
    std::uint32_t controle_avant[nb_aleas];
    std::copy(aleas_controle, aleas_controle + nb_aleas, controle_avant);
    profondeur = 6;
    position_test(1000);
    stocker_hachage(50, 4, type_max_exact, 1, 2);
    ASSERT_NE(sonder_hachage(4), nullptr);

    for (std::int16_t t : {50, 2000, 10}) {
        taille_hachage = t;
        changer_taille_hachage();
        const std::uint32_t entrees = std::uint32_t(t) * 1310u;
        EXPECT_GE(entrees_allouees(), entrees) << t;
        EXPECT_EQ(entrees_en_service(), entrees) << t;
        EXPECT_EQ(sonder_hachage(4), nullptr) << t;
        EXPECT_TRUE(std::equal(controle_avant, controle_avant + nb_aleas, aleas_controle));
        // The word for piece code c on square s sits at 32 * c + s. Squares start at 1, so codes 1
        // to 4 fill indices 33 to 160 without overlap. After a size change every word is below the
        // entry count.
        for (int c = 1; c <= 4; ++c)
            for (int s = 0; s <= 32; ++s)
                EXPECT_LT(aleas_hachage[32 * c + s], entrees);
    }
}

TEST_F(Hachage, KeyFileWordsAreReadLittleEndian)
{
    std::uint32_t mots[2 * nb_aleas];
    // The first word is 0x01020384, stored as the bytes 84 03 02 01. Its bytes all differ, so a
    // wrong order shows, and the low byte is above 0x7F, so reading it as a signed value would
    // spoil the upper bytes.
    for (int i = 0; i < 2 * nb_aleas; ++i)
        mots[i] = 0x01020304u * std::uint32_t(i + 1) + 0x80u;
    ecrire_cles(mots, taille_fichier_cles);
    init_hachage();
    EXPECT_TRUE(hote_test.erreurs.empty());
    // The first half of the file feeds the slot words and the second half the control words. They
    // are compared as written, so start-up does not reduce them to the table size.
    EXPECT_TRUE(std::equal(mots, mots + nb_aleas, aleas_hachage));
    EXPECT_TRUE(std::equal(mots + nb_aleas, mots + 2 * nb_aleas, aleas_controle));
}

TEST_F(Hachage, MissingOrShortKeyFileIsReportedAndTheBuiltInWordsServe)
{
    std::uint32_t propres[2 * nb_aleas];
    aleas_d_origine(propres);
    std::uint32_t autres[2 * nb_aleas];
    // These words differ from the built-in ones, so even a partly loaded file would be visible in
    // the comparisons below.
    for (int i = 0; i < 2 * nb_aleas; ++i)
        autres[i] = 0xDEAD0000u + std::uint32_t(i);
    // An empty file, no file (-1), a single word, and a file one byte short. Each must produce
    // exactly one message, hence the clearing of the list on each pass.
    for (int octets : {0, -1, 4, taille_fichier_cles - 1}) {
        hote_test.erreurs.clear();
        if (octets < 0)
            fs::remove(fichier_cles);
        else
            ecrire_cles(autres, octets);
        init_hachage();
        ASSERT_EQ(hote_test.erreurs.size(), 1u) << octets;
        EXPECT_EQ(hote_test.erreurs[0], "Impossible d'ouvrir ce fichier");
        // Nothing of the short file is taken.
        EXPECT_TRUE(std::equal(propres, propres + nb_aleas, aleas_hachage)) << octets;
        EXPECT_TRUE(std::equal(propres + nb_aleas, propres + 2 * nb_aleas, aleas_controle)) << octets;
    }
}

// In the initial position black men stand on 1 to 12 and white men on 21 to 32. Squares 13 to 20
// are empty and add nothing to either key.
TEST_F(Hachage, KeysAreTheXorOfTheOccupiedSquaresWords)
{
    init_hachage();
    calculer_cles_hachage();
    std::uint32_t h = 0, c = 0;
    for (int s = 1; s <= 12; ++s) {
        h ^= aleas_hachage[32 * pion_noir + s];
        c ^= aleas_controle[32 * pion_noir + s];
    }
    for (int s = 21; s <= 32; ++s) {
        h ^= aleas_hachage[32 * pion_blanc + s];
        c ^= aleas_controle[32 * pion_blanc + s];
    }
    EXPECT_EQ(cle_hachage, h);
    EXPECT_EQ(cle_controle, c);

    // Every single piece on every square gives its own pair of keys; the sentinel counts nothing.
    std::set<std::pair<std::uint32_t, std::uint32_t>> vues;
    // The four piece codes are consecutive, so the loops make 4 * 32 = 128 boards of one piece,
    // and the set must end with as many key pairs.
    for (int code = pion_blanc; code <= dame_noire; ++code)
        for (int s = 1; s <= 32; ++s) {
            std::fill(damier + 1, damier + 33, vide);
            damier[0] = hors_damier;
            damier[s] = static_cast<std::uint8_t>(code);
            calculer_cles_hachage();
            EXPECT_EQ(cle_hachage, aleas_hachage[32 * code + s]);
            vues.insert({cle_hachage, cle_controle});
        }
    EXPECT_EQ(vues.size(), 128u);
}

// An entry is usable when ply + coup_courant equals its half-move and profondeur + coup_courant
// does not exceed its age. The row {12, 6, 3} gives 15 and 18 and is found; {12, 7, 3} gives 15
// and 19 and asks for more than was searched.
TEST_F(Hachage, ProbeNeedsTheSameHalfMoveAndAHorizonAtLeastAsFar)
{
    init_hachage();
    // Stored by a search at half-move 10 with depth 8, at ply 5: half-move 15, age 18.
    coup_courant = 10;
    profondeur = 8;
    position_test(4242);
    stocker_hachage(-75, 5, type_min_exact, 9, 13);
    const struct {
        int coup, prof, ply;
        bool trouve;
    } cas[] = {
        {10, 8, 5, true}, {10, 8, 4, false}, {10, 8, 6, false}, {12, 6, 3, true},
        {12, 7, 3, false}, {12, 4, 3, true}, {10, 9, 5, false}, {11, 6, 4, true},
    };
    for (const auto& c : cas) {
        coup_courant = static_cast<std::uint8_t>(c.coup);
        profondeur = static_cast<std::uint32_t>(c.prof);
        const EntreeTransposition* e = sonder_hachage(static_cast<std::uint8_t>(c.ply));
        EXPECT_EQ(e != nullptr, c.trouve) << c.coup << " " << c.prof << " " << c.ply;
        if (e) {
            EXPECT_EQ(e->score, -75);
            EXPECT_EQ(e->depart, 9);
            EXPECT_EQ(e->arrivee, 13);
            EXPECT_EQ(e->type, type_min_exact);
        }
    }
    coup_courant = 10;
    profondeur = 8;
    // One changed bit in the control key keeps the same slot but must turn the probe into a miss,
    // since other positions share that slot.
    cle_controle ^= 1;
    EXPECT_EQ(sonder_hachage(5), nullptr);
}

TEST_F(Hachage, LateInTheGameTheAgeStaysPositive)
{
    init_hachage();
    // Horizon 150: a signed byte would read it as -106, older than any search.
    coup_courant = 140;
    // The horizon is 140 + 10 = 150 and the half-move 140 + 6 = 146. At depth 11 the horizon
    // becomes 151, past the stored age, so the probe fails.
    profondeur = 10;
    position_test(99);
    stocker_hachage(10, 6, type_max_exact, 1, 5);
    EXPECT_NE(sonder_hachage(6), nullptr);
    profondeur = 11;
    EXPECT_EQ(sonder_hachage(6), nullptr);

    // An entry at age 150 is not overwritten by a shallower search at the same horizon range.
    coup_courant = 138;
    // This store is at the same half-move, 138 + 8 = 146, with a horizon of 148. It brings a bound
    // of a nearer horizon, so the exact entry with score 10 must stay.
    profondeur = 10;
    stocker_hachage(20, 8, type_max_coupure, 2, 6);
    coup_courant = 140;
    profondeur = 10;
    ASSERT_NE(sonder_hachage(6), nullptr);
    EXPECT_EQ(sonder_hachage(6)->score, 10);

    // Horizons and half-moves past a byte are not stored at all.
    vider_hachage();
    coup_courant = 250;
    // 250 + 5 = 255 is refused, while 250 + 4 = 254 below is accepted. The slot is read directly,
    // since type 0 marks it as empty.
    profondeur = 5;
    stocker_hachage(30, 2, type_max_exact, 1, 5);
    EXPECT_EQ(table_transposition[99].type, 0);
    profondeur = 4;
    stocker_hachage(30, 2, type_max_exact, 1, 5);
    EXPECT_EQ(table_transposition[99].type, type_max_exact);
}

TEST_F(Hachage, PositionsOfThreePiecesOrFewerAreNotStored)
{
    init_hachage();
    profondeur = 4;
    position_test(5);
    // Only the counts are changed, not the board, since the store decides by them. Two white kings
    // and one black man make three pieces and are refused; a second black man makes four and is
    // accepted.
    std::fill(nb_pieces, nb_pieces + 5, 0);
    nb_pieces[dame_blanche] = 2;
    nb_pieces[pion_noir] = 1;
    stocker_hachage(1, 4, type_max_exact, 1, 5);
    EXPECT_EQ(sonder_hachage(4), nullptr);
    nb_pieces[pion_noir] = 2;
    stocker_hachage(1, 4, type_max_exact, 1, 5);
    EXPECT_NE(sonder_hachage(4), nullptr);
}

// One occupied slot (type, half-move, age) against one new result (type, half-move a = ply +
// coup_courant, horizon g = profondeur + coup_courant).
TEST_F(Hachage, ReplacementRules)
{
    init_hachage();
    const struct {
        const char* regle;
        // The entry already in the slot: its type, its half-move and its age, which is the horizon
        // of the search that stored it.
        int e_type, e_demi, e_age;
        // The new result. In the rows on distance, an exact entry of age 40 resists a horizon of
        // 24, 16 nearer, but yields to 23, 17 nearer. A decisive entry of age 40 likewise holds at
        // 56 and yields at 57. A bound of age 30 yields to an exact result at 29.
        int t, a, g;
        bool remplace;
    } cas[] = {
        {"decisive over exact", 1, 20, 40, 100, 25, 30, true},
        {"decisive over bound", 53, 20, 40, 151, 25, 30, true},
        {"decisive over decisive, near", 100, 20, 40, 101, 25, 30, false},
        {"same type, earlier half-move", 1, 20, 40, 1, 19, 30, true},
        {"same type, same half-move", 1, 20, 40, 1, 20, 30, false},
        {"other type, earlier half-move", 1, 20, 40, 51, 19, 30, false},
        {"further horizon", 1, 20, 30, 3, 25, 31, true},
        {"exact, same horizon", 1, 20, 30, 3, 25, 30, false},
        {"bound, same horizon", 3, 20, 30, 5, 25, 30, true},
        {"bound, horizon one nearer, exact", 5, 20, 30, 52, 25, 29, true},
        {"bound, horizon one nearer, bound", 5, 20, 30, 3, 25, 29, false},
        {"bound, horizon two nearer, exact", 55, 20, 30, 1, 25, 28, false},
        {"exact, 16 nearer", 1, 20, 40, 3, 25, 24, false},
        {"exact, 17 nearer", 1, 20, 40, 3, 25, 23, true},
        {"decisive, 16 further", 100, 20, 40, 1, 25, 56, false},
        {"decisive, 17 further", 100, 20, 40, 1, 25, 57, true},
        {"decisive, 17 nearer", 150, 20, 40, 1, 25, 23, true},
    };
    for (const auto& c : cas) {
        vider_hachage();
        position_test(777);
        EntreeTransposition& e = table_transposition[777];
        // Written straight into the slot, so that the starting state does not itself depend on the
        // rules being tested.
        e = EntreeTransposition{1, 5, 1, 5, static_cast<std::uint8_t>(c.e_type),
                                static_cast<std::uint8_t>(c.e_demi), static_cast<std::uint8_t>(c.e_age), 0};
        coup_courant = 10;
        // Turns the table's absolute values into what the engine expects. With coup_courant at 10,
        // a horizon of 31 becomes depth 21 and a half-move of 25 becomes ply 15.
        profondeur = static_cast<std::uint32_t>(c.g - 10);
        stocker_hachage(-9, static_cast<std::uint8_t>(c.a - 10), static_cast<std::uint8_t>(c.t), 22, 17);
        // The score -9 marks the new result. The checks below then make sure the entry was
        // replaced as a whole, or that its type and age were left alone.
        EXPECT_EQ(e.score == -9, c.remplace) << c.regle;
        if (c.remplace) {
            EXPECT_EQ(e.cle, cle_controle) << c.regle;
            EXPECT_EQ(e.type, c.t) << c.regle;
            EXPECT_EQ(e.demi_coup, c.a) << c.regle;
            EXPECT_EQ(e.age, c.g) << c.regle;
            EXPECT_EQ(e.depart, 22);
            EXPECT_EQ(e.arrivee, 17);
        } else {
            EXPECT_EQ(e.type, c.e_type) << c.regle;
            EXPECT_EQ(e.age, c.e_age) << c.regle;
        }
    }
}

// The address-space limit of the next test does not leave room for the sanitizer's shadow memory.
#if defined(__SANITIZE_ADDRESS__)
#define TAVELIN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Two branches are needed because GCC defines a macro for the sanitizer while Clang answers
// through __has_feature. The nested test keeps __has_feature away from compilers that lack it.
#define TAVELIN_ASAN 1
#endif
#endif

#ifndef TAVELIN_ASAN
// Runs in the child of the death test: with a 256 MB address space, allocating table after table
// of the largest size must fail, which prints the message and exits with 1.
void epuiser_memoire(const std::string& sortie)
{
    // The death test matches only the error stream, so standard output is sent to a file that the
    // parent can read afterwards.
    std::freopen(sortie.c_str(), "w", stdout);
    // Sets both the soft and the hard limit to 256 * 2^20 = 268435456 bytes. It applies to the
    // child process only, so the other tests keep their memory.
    rlimit limite{256u << 20, 256u << 20};
    ::setrlimit(RLIMIT_AS, &limite);
    taille_hachage = 2000;
    for (int i = 0; i < 64; ++i) {
        // Keep each table, so that the next one needs new room.
        table_transposition = nullptr;
        // Size 2000 needs at least 2620000 entries, about 31 MB at 12 bytes each, so no more than
        // eight tables fit and the loop cannot run through all 64 passes.
        changer_taille_hachage();
    }
    // Reached only if no allocation failed; the status 0 then makes the test fail.
    std::exit(0);
}

TEST_F(Hachage, AllocationFailureEndsTheProgram)
{
    // An absolute path in the test's own folder, so TearDown removes the file with the rest.
    const std::string sortie = (dossier / "sortie.txt").string();
    EXPECT_EXIT(epuiser_memoire(sortie), ::testing::ExitedWithCode(1), "");
    std::ifstream f(sortie);
    std::string ligne;
    // Only the first line is compared, so the message must be the first thing the child prints.
    std::getline(f, ligne);
    EXPECT_EQ(ligne, "Erreur allocation Hash tables");
}
#endif

} // namespace
