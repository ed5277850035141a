/*
 * Checks how the engine's evaluation parameters travel between a file, a byte image in memory and
 * the global tables. Each test writes byte patterns into its own folder, loads them, then compares
 * the globals, the image or a saved file with the expected bytes. The globals and the image are
 * shared by the whole program, so the fixture resets both before each test. A file has an
 * interpreted head, which fills the globals, and a tail that only the image carries from load to
 * save.
 */
#include "engine/hote.h"
#include "engine/parametres.h"
#include "support_fichiers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using Octets = std::vector<unsigned char>;

using HoteTemoin = fichiers_essai::HoteErreurs;

class Parametres : public ::testing::Test {
protected:
    // Installs the error recorder first, so that messages from loading are captured, and clears it
    // last, so that a test sees only its own messages.
    void SetUp() override
    {
        installer_hote(&hote_temoin);
        // The test's name is part of the path, so two tests never work in the same folder.
        dossier = fs::path(TAVELIN_BINARY_DIR) / ("parametres_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dossier);
        fs::create_directories(dossier);
        std::memset(tampon_parametres, 0, sizeof tampon_parametres);
        // Clearing the image leaves the globals as the previous test left them; loading a file of
        // zeros resets those too. It also leaves entree.par in the folder, which counts when a
        // test lists the files.
        charger_depuis(Octets(taille_fichier_parametres, 0));
        hote_temoin.erreurs.clear();
    }
    void TearDown() override
    {
        // The recorder is a member of the fixture and dies with it, so the engine must let go of
        // the pointer here.
        installer_hote(nullptr);
        fs::remove_all(dossier);
    }

    std::string ecrire(const std::string& nom, const Octets& octets)
    {
        const fs::path p = dossier / nom;
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before its path is returned.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(octets.data()), octets.size());
        return p.string();
    }
    static Octets lire(const std::string& chemin)
    {
        std::ifstream f(chemin, std::ios::binary);
        return Octets(std::istreambuf_iterator<char>(f), {});
    }
    bool charger_depuis(const Octets& octets) { return charger_parametres(ecrire("entree.par", octets).c_str()); }

    // Every byte different and none zero, so a misplaced byte shows.
    static Octets motif(int graine)
    {
        Octets o(taille_fichier_parametres);
        // 7 and 255 share no factor, so the values run through all of 1 to 255 before they repeat.
        // With seed 0, byte 0 is 1, byte 1 is 8 and byte 37 is 259 % 255 + 1 = 5.
        for (std::size_t i = 0; i < o.size(); ++i)
            o[i] = static_cast<unsigned char>((i * 7 + graine) % 255 + 1);
        return o;
    }
    // Rebuilds the interpreted head from the globals, independently of the saving code. The order
    // of the calls is the file's layout: 8 tables of 33 bytes (264), 3 thresholds, four lists of 7
    // squares and 8 weights, 303 bytes in all.
    static Octets image_des_parametres()
    {
        Octets o;
        const auto ajouter = [&o](const void* p, std::size_t n) {
            const auto* b = static_cast<const unsigned char*>(p);
            o.insert(o.end(), b, b + n);
        };
        ajouter(tables_pions_phase, sizeof tables_pions_phase);
        ajouter(seuils_phase, 3);
        ajouter(cases_blanches_variante1, 7);
        ajouter(cases_blanches_variante2, 7);
        ajouter(cases_noires_variante1, 7);
        ajouter(cases_noires_variante2, 7);
        ajouter(poids_temps, 8);
        return o;
    }

    HoteTemoin hote_temoin;
    fs::path dossier;
};

TEST_F(Parametres, FieldsSitAtTheirOffsets)
{
    Octets o = motif(0);
    // Table 5, square 17 is at offset 5 * 33 + 17 = 182. The value 255 must stay 255 here, while
    // the same byte at offset 264 must read as -1, because the thresholds are signed.
    o[33 * 5 + 17] = 255;
    o[264] = 255;
    o[267] = 30;
    o[274] = 31;
    o[281] = 32;
    o[288] = 2;
    // The weights start at 295, so 302 is the last of them and the last interpreted byte; 0x80 is
    // -128 as a signed byte.
    o[302] = 0x80;
    ASSERT_TRUE(charger_depuis(o));
    EXPECT_EQ(tables_pions_phase[5][17], 255);
    EXPECT_EQ(tables_pions_phase[0][0], o[0]);
    EXPECT_EQ(tables_pions_phase[7][32], o[263]);
    EXPECT_EQ(seuils_phase[0], -1);
    EXPECT_EQ(seuils_phase[2], static_cast<std::int8_t>(o[266]));
    EXPECT_EQ(cases_blanches_variante1[0], 30);
    EXPECT_EQ(cases_blanches_variante2[0], 31);
    EXPECT_EQ(cases_noires_variante1[0], 32);
    EXPECT_EQ(cases_noires_variante2[0], 2);
    EXPECT_EQ(poids_temps[0], static_cast<std::int8_t>(o[295]));
    EXPECT_EQ(poids_temps[7], -128);
    EXPECT_EQ(image_des_parametres(), Octets(o.begin(), o.begin() + taille_parametres_interpretes));
    EXPECT_TRUE(hote_temoin.erreurs.empty());
}

TEST_F(Parametres, LoadThenSaveIsByteIdentical)
{
    const Octets o = motif(3);
    ASSERT_TRUE(charger_depuis(o));
    const std::string sortie = (dossier / "sortie.par").string();
    ASSERT_TRUE(sauver_parametres(sortie.c_str()));
    // The comparison covers the whole file, so the tail that no global holds must come back from
    // the image.
    EXPECT_EQ(lire(sortie), o);
    // Saving over an existing file replaces it whole and leaves no temporary file beside it.
    tables_pions_phase[2][9] = 99;
    ASSERT_TRUE(sauver_parametres(sortie.c_str()));
    Octets attendu = o;
    // Table 2 starts at 2 * 33 = 66.
    attendu[66 + 9] = 99;
    EXPECT_EQ(lire(sortie), attendu);
    // The two entries are entree.par, written by the loading helper, and sortie.par.
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), 2);
}

TEST_F(Parametres, SavingBeforeAnyLoadWritesZerosInTheTail)
{
    // The fixture loaded zeros; a fresh image is zeros too.
    poids_temps[3] = -2;
    const std::string sortie = (dossier / "neuf.par").string();
    ASSERT_TRUE(sauver_parametres(sortie.c_str()));
    const Octets o = lire(sortie);
    ASSERT_EQ(o.size(), static_cast<std::size_t>(taille_fichier_parametres));
    // Weight 3 is at 295 + 3 = 298, and -2 is stored as 0xFE.
    EXPECT_EQ(o[298], 0xFE);
    EXPECT_EQ(Octets(o.begin() + taille_parametres_interpretes, o.end()),
              Octets(taille_fichier_parametres - taille_parametres_interpretes, 0));
}

TEST_F(Parametres, RefusedFilesChangeNothing)
{
    const Octets avant = motif(5);
    ASSERT_TRUE(charger_depuis(avant));
    struct Cas {
        const char* nom;
        bool existe;
        std::size_t taille;
    };
    // 302 bytes is the boundary case, one short of the interpreted head.
    for (const Cas& c : {Cas{"absent", false, 0}, Cas{"vide", true, 0}, Cas{"300 octets", true, 300},
                         Cas{"302 octets", true, 302}}) {
        hote_temoin.erreurs.clear();
        std::string chemin = (dossier / "absent.par").string();
        if (c.existe)
            chemin = ecrire("court.par", Octets(c.taille, 0x11));
        EXPECT_FALSE(charger_parametres(chemin.c_str())) << c.nom;
        EXPECT_EQ(hote_temoin.erreurs, std::vector<std::string>{"Impossible d'ouvrir ce fichier"}) << c.nom;
        EXPECT_EQ(image_des_parametres(), Octets(avant.begin(), avant.begin() + taille_parametres_interpretes)) << c.nom;
        // The globals alone would not show a partial read that had reached the image, so the image
        // is compared over its full length.
        EXPECT_EQ(0, std::memcmp(tampon_parametres, avant.data(), avant.size())) << c.nom;
    }
    // Nor is a folder, or a FIFO, which is refused at once instead of waiting for a writer.
    const std::string tube = (dossier / "tube.par").string();
    ASSERT_EQ(::mkfifo(tube.c_str(), 0644), 0);
    for (const std::string& chemin : {dossier.string(), tube}) {
        EXPECT_FALSE(charger_parametres(chemin.c_str())) << chemin;
        EXPECT_EQ(image_des_parametres(), Octets(avant.begin(), avant.begin() + taille_parametres_interpretes));
    }
}

TEST_F(Parametres, ShortAndLongFiles)
{
    const Octets avant = motif(9);
    ASSERT_TRUE(charger_depuis(avant));
    // The interpreted part alone: the tail of the image stays that of the last file.
    const Octets court = motif(20);
    ASSERT_TRUE(charger_depuis(Octets(court.begin(), court.begin() + taille_parametres_interpretes)));
    EXPECT_EQ(image_des_parametres(), Octets(court.begin(), court.begin() + taille_parametres_interpretes));
    const std::string sortie = (dossier / "sortie.par").string();
    ASSERT_TRUE(sauver_parametres(sortie.c_str()));
    // Expected file: 303 bytes of the short pattern, then the remaining 859 bytes of the pattern
    // loaded before it.
    Octets attendu(court.begin(), court.begin() + taille_parametres_interpretes);
    attendu.insert(attendu.end(), avant.begin() + taille_parametres_interpretes, avant.end());
    EXPECT_EQ(lire(sortie), attendu);
    // A longer file: its first 1162 bytes.
    Octets long_ = motif(40);
    long_.resize(2000, 0x77);
    ASSERT_TRUE(charger_depuis(long_));
    ASSERT_TRUE(sauver_parametres(sortie.c_str()));
    EXPECT_EQ(lire(sortie), Octets(long_.begin(), long_.begin() + taille_fichier_parametres));
    EXPECT_TRUE(hote_temoin.erreurs.empty());
}

TEST_F(Parametres, FailedSaveKeepsTheOldFile)
{
    ASSERT_TRUE(charger_depuis(motif(1)));
    // No folder to write in.
    const std::string sans_dossier = (dossier / "manquant" / "x.par").string();
    seuils_phase[1] = 42;
    EXPECT_FALSE(sauver_parametres(sans_dossier.c_str()));
    EXPECT_EQ(hote_temoin.erreurs, std::vector<std::string>{"Impossible d'ouvrir ce fichier"});
    EXPECT_FALSE(fs::exists(sans_dossier));
    // The image was refreshed all the same, so a later short load takes the values gathered then.
    EXPECT_EQ(tampon_parametres[265], 42);

    // A target that cannot be replaced (a folder holding a file): refused, target untouched,
    // no temporary file left.
    hote_temoin.erreurs.clear();
    // A folder that is not empty cannot be replaced by renaming a file onto it.
    const fs::path cible = dossier / "cible.par";
    fs::create_directory(cible);
    ecrire("cible.par/dedans", Octets{1, 2, 3});
    EXPECT_FALSE(sauver_parametres(cible.c_str()));
    EXPECT_EQ(hote_temoin.erreurs.size(), 1u);
    EXPECT_TRUE(fs::is_directory(cible));
    EXPECT_EQ(lire((cible / "dedans").string()), (Octets{1, 2, 3}));
    // A leftover such as cible.par.tmp would have the extension .tmp and fail here.
    for (const auto& e : fs::directory_iterator(dossier))
        EXPECT_EQ(e.path().extension(), ".par") << e.path();
}

TEST_F(Parametres, WriteCutShortKeepsTheOldFile)
{
    const Octets ancien = motif(2);
    const std::string chemin = ecrire("ancien.par", ancien);
    // This load writes a full-size input file, so it has to come before the limit is lowered. Its
    // pattern differs from the old file's, so any overwritten byte would show.
    ASSERT_TRUE(charger_depuis(motif(4)));
    // A file size limit below the file's size makes the write itself fail, as a full disk would.
    rlimit limite{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limite), 0);
    // Only the soft limit drops, to 500 bytes against a file of 1162; keeping the hard limit lets
    // the process raise it again afterwards.
    const rlimit reduite{500, limite.rlim_max};
    // By default SIGXFSZ ends the process; when it is ignored, the write past the limit returns an
    // error instead.
    const auto signal_avant = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &reduite), 0);
    const bool ecrit = sauver_parametres(chemin.c_str());
    // The limit and the signal handler are restored before any check, so a failing expectation
    // cannot leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &limite);
    std::signal(SIGXFSZ, signal_avant);
    EXPECT_FALSE(ecrit);
    EXPECT_EQ(hote_temoin.erreurs, std::vector<std::string>{"Impossible d'ouvrir ce fichier"});
    EXPECT_EQ(lire(chemin), ancien);
    EXPECT_FALSE(fs::exists(chemin + ".tmp"));
}

} // namespace
