// Pictures of the main window for people to look at: the intro screen and the flat board after
// its button, drawn from the program folder the build generates (build/Tavelin). Written under
// the build folder as screenshots/*.png. Skipped when the program folder is not complete.
#include "boards3d/images3d.h"
#include "engine/hote.h"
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
#include "support_programme.h"
#include <gtest/gtest.h>

namespace {

// After the pending paints.
void photographier(TForm* form, const char* nom)
{
    Application->ProcessMessages();
    essai::photographier(form, nom);
}

using ScreenshotFenetres = essai::SurDossierProgramme;

TEST_F(ScreenshotFenetres, IntroAndFlatBoard)
{
    photographier(Form1, "intro.png");

    Form1->SpeedButton6Click();
    EXPECT_EQ(Form1->Intro, nullptr);
    EXPECT_EQ(ScriptDialogues::Count(ShownDialogue::MessageBox), 0);
    // The shipped pictures where the initial position puts them (each cell's centre).
    const auto centre = [](int i) { return Form1->images_2d[i]->Canvas().Pixels(30, 30); };
    const auto sur_fenetre = [](int x, int y) { return Form1->Canvas().Pixels(x + 30, y + 30); };
    EXPECT_EQ(sur_fenetre(379, 25), centre(TForm1::image_pion_noir));      // square 1
    EXPECT_EQ(sur_fenetre(79, 445), centre(TForm1::image_pion_blanc));     // square 32
    EXPECT_EQ(sur_fenetre(439, 205), centre(TForm1::image_case_vide));     // square 13
    EXPECT_EQ(sur_fenetre(79, 25), centre(TForm1::image_case_claire));     // light square 1
    EXPECT_NE(centre(TForm1::image_pion_noir), centre(TForm1::image_pion_blanc));
    Form1->Invalidate();
    photographier(Form1, "damier2d.png");

    Form1->numerotation();
    Form1->Onglet->setActivePage(Form1->Calcul);
    photographier(Form1, "damier2d_numeros.png");

    Form1->Onglet->setActivePage(Form1->Probleme0);
    Form1->Probleme->setVisible(true);
    Form1->Panel9->setVisible(true);
    photographier(Form1, "damier2d_panneaux.png");

    // The panels that stand in for dialogs, as the Parts that use them show them.
    Form1->Panel9->setVisible(false);
    Form1->Onglet->setActivePage(Form1->Liste);
    Form1->Panel8->setVisible(true);
    Form1->Match_nul->setVisible(true);
    Form1->Learn->setVisible(true);
    Form1->Zut->setVisible(true);
    photographier(Form1, "damier2d_dialogues.png");

    Form1->Panel8->setVisible(false);
    Form1->Nouvelle_partie->setVisible(true);
    photographier(Form1, "damier2d_nouvelle_partie.png");
}

TEST_F(ScreenshotFenetres, DrawnBoards)
{
    numerotation_active = 0;
    ASSERT_TRUE(Form1->Introduction());
    charge3d(Form1);
    charge_damier1(Form1);
    decocher_damiers();
    Form1->Damier3D1->setChecked(true);
    Form1->Intro->Free();
    Form1->placer_pions();
    EXPECT_EQ(ScriptDialogues::Count(ShownDialogue::MessageBox), 0);
    photographier(Form1, "damier3d_classique.png");

    charge3dm(Form1);
    charge_damier3(Form1);
    Form1->Inverser();
    photographier(Form1, "damier3d_luxe_inverse.png");
}

} // namespace
