// A player's walk through one game on the program folder the build generates: the flat board
// from the intro, a whole game against the lowest level entered by clicks until it ends, its end
// message against the board, then the game saved, opened after a new one, stepped through,
// printed, written as text, and the languages gone round. Time is the test's (a fixed step at
// every pump). Pictures go under the build folder as screenshots/qa_*.png.
#include <chrono>
#include <filesystem>
#include <cstring>

#include "platform/system/ticks.h"
#include "support_clic.h"
#include "support_fenetres.h"
#include "support_programme.h"

namespace essai {
namespace {

namespace fs = std::filesystem;

class Parcours : public SurLeProgramme {
protected:
    Parcours() : SurLeProgramme("tavelin-parcours") {}
    void SetUp() override
    {
        SurLeProgramme::SetUp();
        if (!pret())
            return;
        SetTickSource(&temps_);
        f = Form1;
    }
    void TearDown() override
    {
        SetTickSource(nullptr);
        SurLeProgramme::TearDown();
    }
    void remplir(const fs::path& source) override
    {
        fs::create_directories(dossier_ / "Sauve");
        for (const fs::directory_entry& e : fs::directory_iterator(source))
            if (e.path().filename() != "Sauve" && e.path().filename() != "last32.dam")
                fs::create_symlink(e.path(), dossier_ / e.path().filename());
    }

    void menu(TMenuItem* m)
    {
        ASSERT_TRUE(m->Reachable() && m->Enabled()) << m->Name();
        m->Click();
    }

    bool jouer(std::function<bool()> etape, int limite_s = 200)
    {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(limite_s);
        bool fini = false;
        repeter([&, etape] {
            if (std::chrono::steady_clock::now() > fin) {
                quitter_boucle_de_jeu();
                return false;
            }
            temps_.Advance(20);
            if (!etape()) {
                fini = true;
                quitter_boucle_de_jeu();
                return false;
            }
            return true;
        });
        boucle_de_jeu(f);
        return fini;
    }

    ManualTicks temps_;
    TForm1* f = nullptr;
    JoueurScripte joueur;
};

// The text an ended game shows for the result against the computer on black.
const char* texte_de_fin(int resultat)
{
    switch (resultat) {
    case 0: return "Désolé, TAVELIN a gagné";
    case 1: return "Match nul !";
    default: return "Bravo, vous avez gagné";
    }
}

// The result as the text export's header writes it.
const char* score_texte(int resultat)
{
    switch (resultat) {
    case 0: return "  0-2";
    case 1: return "  1-1";
    default: return "  2-0";
    }
}

TEST_F(Parcours, AWholeGameByClicksEndsSavesOpensPrintsAndExportsAsPlayed)
{
    photographier(f, "qa_01_intro.png");
    f->SpeedButton6->Click();
    f->Rflexionsurtempsadverse1->setChecked(false);
    menu(f->Dbutant1);
    ASSERT_TRUE(jouer([&] {
        if (f->fin_de_parties->Visible())
            return false;
        joueur.jouer(f, 0);
        if (coup_courant == 10 && piece_choisie == 0)
            photographier(f, "qa_02_milieu.png");
        return true;
    }, 250));
    photographier(f, "qa_03_fin.png");
    ASSERT_NE(resultat_partie, 3);
    EXPECT_EQ(f->qui_gagne->Caption(), texte_de_fin(resultat_partie));
    // A win leaves the losing side without a move on the board shown.
    if (resultat_partie != 1) {
        std::memcpy(damier, damier_affiche, sizeof damier);
        damier[0] = hors_damier;
        EXPECT_EQ(compter_coups(resultat_partie == 0 ? 0 : 1), 0);
    }
    const int demi_coups = dernier_coup;
    const int resultat = resultat_partie;
    std::vector<std::string> liste = f->ListBox1->Items().Lines();
    f->fin_de_parties->setVisible(false);

    // Printed into a PDF and written as text: the header carries the result, the text every
    // complete move of the list.
    const fs::path pdf = dossier_ / "parcours.pdf";
    ScriptDialogues::PushPrint(pdf.string());
    menu(f->Imprimer1);
    EXPECT_TRUE(fs::exists(pdf) && fs::file_size(pdf) > 0);
    const fs::path texte = dossier_ / "parcours.txt";
    ScriptDialogues::PushFile(texte.string());
    menu(f->Crerunfichiertexte1);
    const std::string ecrit = lire(texte);
    EXPECT_EQ(ecrit.substr(0, ecrit.find("\r\n")), std::string("Inconnu-Tavelin") + score_texte(resultat));
    for (int i = 0; i < demi_coups / 2; ++i)
        EXPECT_NE(ecrit.find(liste[i]), std::string::npos) << liste[i];

    // Saved, a new game started, then the saved one opened: the same moves, shown at the end.
    const std::string fichier = (dossier_ / "Sauve" / "parcours.dam").string();
    ScriptDialogues::PushFile(fichier);
    menu(f->Sauver1);
    menu(f->Nouveau2);
    f->BitBtn15->Click();
    ASSERT_EQ(dernier_coup, 0);
    ScriptDialogues::PushFile(fichier);
    menu(f->Ouvrir1);
    EXPECT_EQ(dernier_coup, demi_coups);
    EXPECT_EQ(coup_courant, demi_coups);
    // A game that filled the record gives the last entry's squares to the settings in its file.
    std::vector<std::string> ouverte = f->ListBox1->Items().Lines();
    if (demi_coups > 252 && !ouverte.empty()) {
        ouverte.pop_back();
        liste.pop_back();
    }
    EXPECT_EQ(ouverte, liste);
    photographier(f, "qa_04_ouvert.png");

    // Three half-moves back and forward again: the board and counts of the end come back.
    std::uint8_t fin_montree[33];
    std::memcpy(fin_montree, damier_affiche, sizeof fin_montree);
    const std::string pions_blancs = f->Nbpionsblancs->Caption(), pions_noirs = f->Nbpionsnoirs->Caption();
    for (int k = 0; k < 3; ++k)
        f->SpeedButton1->Click();
    EXPECT_EQ(coup_courant, demi_coups - 3);
    photographier(f, "qa_05_recule.png");
    for (int k = 0; k < 3; ++k)
        f->SpeedButton2->Click();
    EXPECT_EQ(std::memcmp(fin_montree + 1, damier_affiche + 1, 32), 0);
    EXPECT_EQ(f->Nbpionsblancs->Caption(), pions_blancs);
    EXPECT_EQ(f->Nbpionsnoirs->Caption(), pions_noirs);

    // The languages go round and back to French.
    for (TMenuItem* l : {f->English1, f->Nederlands1, f->Portugues1, f->Espanol1, f->Italiano1}) {
        menu(l);
        photographier(f, "qa_06_langue_" + l->Name() + ".png");
    }
    menu(f->Franais1);
    EXPECT_EQ(f->Fichier1->Caption(), "Fichier");
    EXPECT_TRUE(boites().empty()) << boites().front();
}

} // namespace
} // namespace essai
