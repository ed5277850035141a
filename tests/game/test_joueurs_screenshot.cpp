// Pictures of the new-game dialog's three tabs and of the two roster panels over the flat board,
// drawn from the program folder the build generates with a roster of four players of the test's
// own. Written under the build folder as screenshots/joueurs_*.png.
#include <filesystem>

#include "game/Unit1.h"
#include "platform/forms/application.h"
#include "support_fenetres.h"
#include "support_programme.h"

namespace essai {
namespace {

namespace fs = std::filesystem;

class PhotosJoueurs : public SurLeProgramme {
protected:
    PhotosJoueurs() : SurLeProgramme("tavelin-joueurs") {}
    void remplir(const fs::path& source) override
    {
        SurLeProgramme::remplir(source);
        for (const char* f : {fichier_joueurs, fichier_points})
            fs::remove(dossier_ / f);
        std::ofstream(dossier_ / fichier_joueurs, std::ios::binary)
            << "Tavelin\r\nAnne Dupuis\r\nBruno\r\nZoé Müller\r\nInconnu\r\n";
        std::ofstream(dossier_ / fichier_points, std::ios::binary) << "2050\r\n1600\r\n1824\r\n1700\r\n1500\r\n";
    }
    void photo(const char* nom)
    {
        Application->ProcessMessages();
        photographier(Form1, nom);
    }
};

TEST_F(PhotosJoueurs, TheThreeTabsAndTheTwoPanels)
{
    if (!pret())
        return;
    Form1->SpeedButton6Click();
    Form1->Nouveau2Click();
    ASSERT_EQ(Form1->ListBox9->Count(), 5);
    for (TTabSheet* onglet : {Form1->Entrainement, Form1->Match1, Form1->Humain}) {
        Form1->Nouvelle_partie->setActivePage(onglet);
        photo(("joueurs_" + onglet->Name() + ".png").c_str());
    }
    Form1->Annule_nouveauClick();

    Form1->Match21Click();
    Form1->Joueur->setText("Mister X");
    photo("joueurs_nouveau.png");
    Form1->OClick();

    Form1->Effacerunjoueur1Click();
    Form1->ListBox15->setItemIndex(2);
    Form1->ListBox7Click();
    photo("joueurs_effacer.png");
    Form1->BitBtn12Click();
}

} // namespace
} // namespace essai
