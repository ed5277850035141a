// A program folder made of small, recognisable data files, and the seven windows created in it.
// The pictures are solid colours, so a test can tell by one pixel which picture was drawn where;
// the key, learning and parameter files hold values a test can find again after start-up.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

#include "engine/apprentissage.h"
#include "engine/bases.h"
#include "engine/hachage.h"
#include "engine/hote.h"
#include "engine/parametres.h"
#include "game/Unit1.h"
#include "support_fenetres.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include "game/Unit5.h"
#include "game/Unit6.h"
#include "game/Unit7.h"
#include "platform/system/paths.h"
#include "platform/system/script.h"

namespace essai {

namespace fs = std::filesystem;

// Colours of the flat board's pictures.
constexpr TColor coul_pion_blanc = RGB(250, 240, 200);
constexpr TColor coul_pion_noir = RGB(40, 20, 10);
constexpr TColor coul_dame_blanche = RGB(255, 255, 0);
constexpr TColor coul_dame_noire = RGB(100, 0, 100);
constexpr TColor coul_case_vide = RGB(0, 128, 0);
constexpr TColor coul_case_claire = RGB(255, 220, 150);
// Colours of the drawn board: its background and its square pictures by content code.
constexpr TColor coul_fond_3d = RGB(30, 60, 90);
constexpr TColor coul_cases_3d[5] = {RGB(10, 200, 10), RGB(220, 220, 220), RGB(230, 230, 30),
                                     RGB(60, 30, 20), RGB(120, 20, 120)};
constexpr int taille_case_3d = 40;

inline void ecrire_octets(const fs::path& chemin, const std::string& octets)
{
    fs::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary).write(octets.data(), std::streamsize(octets.size()));
}

// The whole file, which must be there.
inline std::string lire(const fs::path& chemin)
{
    std::string s;
    EXPECT_TRUE(ReadWholeFile(chemin.string(), s)) << chemin;
    return s;
}

// Boxes shown since the test began, as "caption: text" lines.
inline std::vector<std::string> boites()
{
    std::vector<std::string> r;
    for (const ShownDialogue& d : ScriptDialogues::Shown())
        if (d.kind == ShownDialogue::MessageBox)
            r.push_back(d.caption + ": " + d.text);
    return r;
}

inline void ecrire_bmp(const fs::path& chemin, int l, int h, TColor couleur)
{
    fs::create_directories(chemin.parent_path());
    TBitmap b(l, h);
    b.Canvas().Brush().setColor(couleur);
    b.Canvas().FillRect(Rect(0, 0, l, h));
    b.SaveToFile(chemin.string());
}

// Key words of the fixture: word i is i + 1, so a test can recognise them.
inline std::uint32_t mot_cle(int i) { return static_cast<std::uint32_t>(i + 1); }
// Byte i of the fixture's parameter file.
inline std::uint8_t octet_parametre(int i) { return static_cast<std::uint8_t>(i % 200); }
// The fixture's learning table holds this entry in slot 7.
constexpr std::uint32_t cle_apprise = 0x12345678;
constexpr std::int16_t score_appris = 77;

inline void creer_dossier_programme(const fs::path& d)
{
    std::string cles;
    for (int i = 0; i < 2 * nb_aleas; ++i)
        for (int k = 0; k < 4; ++k)
            cles += static_cast<char>((mot_cle(i) >> (8 * k)) & 0xFF);
    ecrire_octets(d / "hashkey33.dat", cles);

    std::string ital(taille_fichier_apprentissage, '\0');
    EntreeApprentissage e{cle_apprise, score_appris, {0, 0}};
    std::memcpy(ital.data() + 7 * sizeof e, &e, sizeof e);
    ecrire_octets(d / "ital.dat", ital);

    std::string par(taille_fichier_parametres, '\0');
    for (int i = 0; i < taille_fichier_parametres; ++i)
        par[i] = static_cast<char>(octet_parametre(i));
    ecrire_octets(d / "Parametres" / "defaut.par", par);

    ecrire_octets(d / "ouvert_b.ouv", "23-19 10-14\r\n22-18 11-15\r\n");
    ecrire_octets(d / "ouvert_n.ouv", "21-17 12-16\r\n");

    for (const DescriptionBase& b : descriptions_bases)
        ecrire_octets(d / b.fichier, std::string(b.taille, '\0'));

    const fs::path i1 = d / "Images1i";
    ecrire_bmp(i1 / "1pba.BMP", 60, 60, coul_pion_blanc);
    ecrire_bmp(i1 / "1pna.bmp", 60, 60, coul_pion_noir);
    ecrire_bmp(i1 / "1dba.bmp", 60, 60, coul_dame_blanche);
    ecrire_bmp(i1 / "1dna.bmp", 60, 60, coul_dame_noire);
    ecrire_bmp(i1 / "1pva.bmp", 60, 60, coul_case_vide);
    ecrire_bmp(i1 / "1cache.BMP", 60, 60, coul_case_claire);
    const char* prefixes[5] = {"pv", "pb", "db", "pn", "dn"};
    for (int c = 0; c < 5; ++c)
        for (int s = 1; s <= 32; ++s)
            ecrire_bmp(i1 / (std::string(prefixes[c]) + "1_" + std::to_string(s) + "i.bmp"),
                       taille_case_3d, taille_case_3d, coul_cases_3d[c]);
    for (int k = 1; k <= 8; ++k) {
        ecrire_bmp(d / ("damier" + std::to_string(k) + "i.bmp"), 785, 521, coul_fond_3d);
        ecrire_bmp(d / ("damier" + std::to_string(k) + "wi.bmp"), 785, 521, coul_fond_3d);
    }
}

// The folder is made once per test program and removed at its end; tests that remove a file put
// it back.
struct DossierTemporaire {
    DossierTemporaire()
        : proprietaire(::getpid()),
          chemin(fs::temp_directory_path() / ("tavelin-fenetre-" + std::to_string(proprietaire)))
    {
        fs::remove_all(chemin);
        creer_dossier_programme(chemin);
    }
    ~DossierTemporaire()
    {
        std::error_code e;
        if (::getpid() == proprietaire)
            fs::remove_all(chemin, e);
    }
    pid_t proprietaire;
    fs::path chemin;
};

inline const fs::path& dossier_programme()
{
    static const DossierTemporaire d;
    return d.chemin;
}

// Moves a file of the program folder away for the lifetime of the object.
class FichierRetire {
public:
    explicit FichierRetire(const std::string& nom)
        : chemin_(dossier_programme() / nom), cache_(chemin_.string() + ".retire")
    {
        fs::rename(chemin_, cache_);
    }
    ~FichierRetire() { fs::rename(cache_, chemin_); }

private:
    fs::path chemin_, cache_;
};

class Fenetre : public ::testing::Test {
protected:
    void SetUp() override
    {
        ancien_repertoire_ = GetCurrentDir();
        ASSERT_TRUE(SetCurrentDir(dossier_programme().string()));
        fs::remove_all(dossier_programme() / "last32.dam");
        ScriptDialogues::Reset();
        ScriptDialogues::SetActive(true);
        installer_hote_fenetre();
        remettre_etat();
        essai::creer_sept_fenetres();
        f = Form1;
    }

    void TearDown() override
    {
        installer_source_temps(nullptr);
        essai::detruire_sept_fenetres();
        installer_hote(nullptr);
        SetCurrentDir(ancien_repertoire_);
    }

    // The state a freshly started program has, as far as these tests look at it.
    static void remettre_etat()
    {
        damier_inverse = 0;
        numerotation_active = 0;
        style_damier = 0;
        tour_ordinateur = 1;
        mode_partie = 0;
        adversaire_ordinateur = 1;
        couleur_ordinateur = 0;
        reflexion_continue = 0;
        partie_terminee = 0;
        trait = 0;
        coup_courant = 0;
        dernier_coup = 0;
        langue = 0;
        points_blancs = points_noirs = 0;
        temps_blancs = temps_noirs = 0;
        temps_courant_blancs = temps_courant_noirs = temps_courant = 0;
        std::memset(damier_affiche, 0, sizeof damier_affiche);
        damier_affiche[0] = hors_damier;
    }

    // The checked items among these.
    static std::vector<std::string> coches(std::initializer_list<TMenuItem*> articles)
    {
        std::vector<std::string> r;
        for (TMenuItem* a : articles)
            if (a->Checked())
                r.push_back(a->Name());
        return r;
    }

    TColor pixel(int x, int y) { return f->Canvas().Pixels(x, y); }
    TColor pixel_3d(int x, int y) { return f->Image5->Canvas().Pixels(x, y); }

    TForm1* f = nullptr;
    std::string ancien_repertoire_;
};

// The active opening lists as the test found them, written back after it.
class OuverturesGardees : public Fenetre {
protected:
    void SetUp() override
    {
        Fenetre::SetUp();
        const fs::path d = dossier_programme();
        actif_b_ = lire(d / "ouvert_b.ouv");
        actif_n_ = lire(d / "ouvert_n.ouv");
    }
    void TearDown() override
    {
        const fs::path d = dossier_programme();
        ecrire_octets(d / "ouvert_b.ouv", actif_b_);
        ecrire_octets(d / "ouvert_n.ouv", actif_n_);
        Fenetre::TearDown();
    }
    std::string actif_b_, actif_n_;
};

} // namespace essai
