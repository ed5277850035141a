// The learning table: lookups by side to move, lessons written and read back, and every file
// failure leaving memory and disk in a known state.
#include "engine/apprentissage.h"
#include "engine/damier.h"
#include "engine/hachage.h"
#include "engine/hote.h"
#include "support_fichiers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using HoteTest = fichiers_essai::HoteErreurs;
using fichiers_essai::ecrire;
using fichiers_essai::lire;

// Keys of a small position with black to move: the caller's slot is cle_hachage itself.
void position_noirs_au_trait()
{
    // The fill starts at square 1, so the sentinel in damier[0] is set apart. The count and the
    // keys are computed from the board, so both calls come after the last piece is placed.
    std::fill(damier + 1, damier + 33, vide);
    damier[0] = hors_damier;
    for (int s : {22, 23, 27})
        damier[s] = pion_blanc;
    for (int s : {9, 14})
        damier[s] = pion_noir;
    damier[5] = dame_noire;
    compter_pieces();
    calculer_cles_hachage();
}

// In the child of a death test: files cannot grow past 100000 bytes, as on a full disk.
bool ecrire_avec_disque_plein(const std::string& chemin)
{
    // Going past the file size limit raises SIGXFSZ, which kills the process by default; with the
    // signal ignored, the write fails with an error that the code under test can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // The table takes 1048568 bytes, so the write stops about a tenth of the way through. The hard
    // limit is lowered too and an ordinary process cannot raise it again, hence the child process.
    rlimit limite{100000, 100000};
    ::setrlimit(RLIMIT_FSIZE, &limite);
    return enregistrer_lecon(chemin.c_str(), 62);
}

// Gives each test an empty table and a temporary folder as current directory, so that bare names
// such as lecon.dal resolve there, and records the errors shown to the host.
class Apprentissage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ancien_dossier = fs::current_path();
        char modele[] = "/tmp/tavelin_apprentissage_XXXXXX";
        ASSERT_NE(::mkdtemp(modele), nullptr);
        dossier = modele;
        fs::current_path(dossier);
        installer_hote(&hote_test);
        // One run of words fills both key tables, the first half for cle_hachage's and the second
        // for the control key's. They must be in place before a test computes the keys of a
        // position.
        std::uint32_t mots[2 * nb_aleas];
        aleas_d_origine(mots);
        std::copy(mots, mots + nb_aleas, aleas_hachage);
        std::copy(mots + nb_aleas, mots + 2 * nb_aleas, aleas_controle);
        std::memset(table_apprentissage, 0, sizeof table_apprentissage);
    }
    void TearDown() override
    {
        // The host is a member of the fixture, so the engine must let go of it before it is
        // destroyed. The old directory is restored before the temporary one is deleted.
        installer_hote(nullptr);
        fs::current_path(ancien_dossier);
        fs::remove_all(dossier);
    }
    int fichiers_dans_dossier() const
    {
        // Counts every entry whatever its name, so a temporary file left behind shows up.
        return int(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()));
    }

    fs::path ancien_dossier;
    fs::path dossier;
    HoteTest hote_test;
};

TEST_F(Apprentissage, AScoreLearntForOneSideToMoveIsFoundForItOnly)
{
    position_noirs_au_trait();
    ASSERT_TRUE(enregistrer_lecon("lecon.dal", 500));
    // Emptied so that the score found below can only have come from the file.
    std::memset(table_apprentissage, 0, sizeof table_apprentissage);
    ASSERT_TRUE(charger_lecon("lecon.dal"));
    EXPECT_TRUE(hote_test.erreurs.empty());

    // Black to move: the slot of the key itself.
    const EntreeApprentissage* e = sonder_apprentissage();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->score, 500);
    // The same squares with white to move: the search shifts the key by one.
    cle_hachage += 1;
    EXPECT_EQ(sonder_apprentissage(), nullptr);
    cle_hachage -= 1;

    // And the other way round.
    cle_hachage += 1;
    ASSERT_TRUE(enregistrer_lecon("lecon.dal", -700));
    ASSERT_NE(sonder_apprentissage(), nullptr);
    EXPECT_EQ(sonder_apprentissage()->score, -700);
    // The two sides to move use neighbouring slots with the same control key, so the second lesson
    // has not overwritten the first.
    cle_hachage -= 1;
    EXPECT_EQ(sonder_apprentissage()->score, 500);
}

TEST_F(Apprentissage, LessonFileIsTheTableByteForByte)
{
    position_noirs_au_trait();
    ASSERT_TRUE(enregistrer_lecon("lecon.dal", -1234));
    const auto octets = lire("lecon.dal");
    ASSERT_EQ(octets.size(), std::size_t(1048568));
    // An entry takes 8 bytes and 131071 entries make the 1048568 of the file: control key in bytes
    // 0 to 3, score in 4 and 5, low byte first. The score -1234 is 0xFB2E, stored as 2E FB.
    const std::size_t i = 8 * (cle_hachage % 131071);
    const std::uint32_t cle = octets[i] | octets[i + 1] << 8 | octets[i + 2] << 16 | std::uint32_t(octets[i + 3]) << 24;
    EXPECT_EQ(cle, cle_controle);
    EXPECT_EQ(std::int16_t(octets[i + 4] | octets[i + 5] << 8), -1234);
    // Nothing else in the table was set.
    std::size_t non_nuls = 0;
    for (unsigned char b : octets)
        non_nuls += b != 0;
    // Four key bytes and two score bytes at most; fewer when one of them happens to be zero.
    EXPECT_LE(non_nuls, 6u);
    EXPECT_EQ(fichiers_dans_dossier(), 1);
}

TEST_F(Apprentissage, ADecisiveScoreIsKeptButTheFileIsStillWritten)
{
    position_noirs_au_trait();
    EntreeApprentissage& slot = table_apprentissage[cle_hachage % nb_entrees_apprentissage];
    // Both signs are tried, with the bound 30000 itself; 29999 below is the nearest score that
    // gives way. The foreign key 0x1234 shows that the whole entry is kept, not just its score.
    for (std::int16_t decisif : {30000, 31000, -30000, -31999}) {
        slot = EntreeApprentissage{0x1234u, decisif, {0, 0}};
        // Removed each time, so that the size checked below proves this call wrote the file.
        fs::remove("lecon.dal");
        ASSERT_TRUE(enregistrer_lecon("lecon.dal", 42));
        EXPECT_EQ(slot.cle, 0x1234u);
        EXPECT_EQ(slot.score, decisif);
        EXPECT_EQ(lire("lecon.dal").size(), std::size_t(1048568));
    }
    slot.score = 29999;
    ASSERT_TRUE(enregistrer_lecon("lecon.dal", 42));
    EXPECT_EQ(slot.score, 42);
    EXPECT_EQ(slot.cle, cle_controle);
}

TEST_F(Apprentissage, ASecondPositionInTheSameSlotReplacesTheFirst)
{
    cle_hachage = 4000;
    cle_controle = 0xAAAA;
    ASSERT_TRUE(enregistrer_lecon("lecon.dal", 100));
    // Adding the table size leaves the remainder at 4000, so both positions share a slot and only
    // the control key tells them apart.
    cle_hachage = 4000 + 131071;
    cle_controle = 0xBBBB;
    ASSERT_TRUE(enregistrer_lecon("lecon.dal", 200));
    EXPECT_EQ(sonder_apprentissage()->score, 200);
    cle_hachage = 4000;
    cle_controle = 0xAAAA;
    EXPECT_EQ(sonder_apprentissage(), nullptr);
}

TEST_F(Apprentissage, ItalDatLoadsWholeAndAMissingOrShortOneLeavesAnEmptyTable)
{
    std::vector<unsigned char> plein(1048568, 0);
    // Entry 77 starts at byte 616; its score bytes 2C 01 read as 0x012C, which is 300.
    plein[8 * 77] = 0x11;
    plein[8 * 77 + 4] = 0x2C;
    plein[8 * 77 + 5] = 0x01;
    ecrire("ital.dat", plein);
    ASSERT_TRUE(charger_ital());
    EXPECT_EQ(table_apprentissage[77].cle, 0x11u);
    EXPECT_EQ(table_apprentissage[77].score, 300);
    EXPECT_TRUE(hote_test.erreurs.empty());

    // -1 stands for no file at all; 1047567 would be any short file, but 1048567 is a single byte
    // short and still contains entry 77, so a partial load would show there.
    for (int taille : {-1, 0, 1048567}) {
        hote_test.erreurs.clear();
        if (taille < 0) {
            fs::remove("ital.dat");
        } else {
            std::vector<unsigned char> court(plein.begin(), plein.begin() + taille);
            ecrire("ital.dat", court);
        }
        // A mark the file does not contain: it goes only if the table is really cleared.
        table_apprentissage[5].score = 9;
        EXPECT_FALSE(charger_ital()) << taille;
        ASSERT_EQ(hote_test.erreurs.size(), 1u);
        EXPECT_EQ(hote_test.erreurs[0], "Impossible d'ouvrir ce fichier");
        EXPECT_EQ(table_apprentissage[77].score, 0) << taille;
        EXPECT_EQ(table_apprentissage[5].score, 0) << taille;
    }
}

TEST_F(Apprentissage, AMissingOrWrongSizedLessonChangesNothing)
{
    // One whole entry short, so the size is still a multiple of 8. The 0x55 filling would show in
    // slots 0 and 10 if any of it were copied.
    std::vector<unsigned char> court(1048568 - 8, 0x55);
    ecrire("court.dal", court);
    // One byte too many is no lesson either.
    std::vector<unsigned char> long_(1048568 + 1, 0x55);
    ecrire("long.dal", long_);
    table_apprentissage[10] = EntreeApprentissage{7, 8, {0, 0}};
    // A FIFO is refused at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo("tube.dal", 0644), 0);
    for (const char* chemin : {"absent.dal", "court.dal", "long.dal", ".", "tube.dal"}) {
        hote_test.erreurs.clear();
        EXPECT_FALSE(charger_lecon(chemin)) << chemin;
        ASSERT_EQ(hote_test.erreurs.size(), 1u) << chemin;
        EXPECT_EQ(hote_test.erreurs[0], "Impossible d'ouvrir ce fichier");
        EXPECT_EQ(table_apprentissage[10].cle, 7u) << chemin;
        EXPECT_EQ(table_apprentissage[10].score, 8) << chemin;
        EXPECT_EQ(table_apprentissage[0].cle, 0u) << chemin;
    }
}

TEST_F(Apprentissage, AFailedWriteKeepsTheOldFileAndTheNewScoreInMemory)
{
    position_noirs_au_trait();
    const std::vector<unsigned char> ancien(1048568, 0x33);
    ecrire("lecon.dal", ancien);

    // No such folder: nothing can be created.
    EXPECT_FALSE(enregistrer_lecon((dossier / "absent" / "lecon.dal").c_str(), 61));
    ASSERT_EQ(hote_test.erreurs.size(), 1u);
    EXPECT_EQ(hote_test.erreurs[0], "Impossible d'ouvrir ce fichier");
    // The table takes the new score even though nothing reached the disk.
    EXPECT_EQ(sonder_apprentissage()->score, 61);

    // The disk fills up part-way through the table: the old file stays whole, no temporary is
    // left behind.
    const std::string chemin = (dossier / "lecon.dal").string();
    // The limit and the ignored signal die with the child, and so does its score of 62. Exit code
    // 3 means that the save returned false; a success would exit with 0.
    EXPECT_EXIT(std::_Exit(ecrire_avec_disque_plein(chemin) ? 0 : 3), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(lire("lecon.dal"), ancien);
    EXPECT_EQ(fichiers_dans_dossier(), 1);

    // A read-only lesson is refused and stays as it was.
    fs::permissions(chemin, fs::perms::owner_read);
    hote_test.erreurs.clear();
    EXPECT_FALSE(enregistrer_lecon(chemin.c_str(), 62));
    EXPECT_EQ(hote_test.erreurs.size(), 1u);
    EXPECT_EQ(lire("lecon.dal"), ancien);
    EXPECT_EQ(fs::status(chemin).permissions() & fs::perms::all, fs::perms::owner_read);
    fs::permissions(chemin, fs::perms::owner_read | fs::perms::owner_write);

    // A write that succeeds replaces it.
    ASSERT_TRUE(enregistrer_lecon(chemin.c_str(), 63));
    const auto nouveau = lire("lecon.dal");
    ASSERT_EQ(nouveau.size(), std::size_t(1048568));
    EXPECT_NE(nouveau, ancien);
    EXPECT_EQ(fichiers_dans_dossier(), 1);
}

} // namespace
