// Pictures of the intro screen and of the main window in each of the six languages, drawn from the
// program folder the build generates, for people to look at (build/screenshots/langue_*.png).
// Skipped when the program folder is not complete.
#include <gtest/gtest.h>

#include "game/Unit1.h"
#include "platform/system/script.h"
#include "support_programme.h"

namespace {

// Pointers to members of TForm1 let one test body serve each language: bascule is the click
// handler that switches to it, article the menu item expected to be checked afterwards, and code
// goes into both the picture name and the test name.
struct Langue {
    const char* code;
    void (TForm1::*bascule)(TComponent*);
    TMenuItem* TForm1::*article;
};

class ScreenshotLangue : public essai::SurDossierProgramme, public ::testing::WithParamInterface<Langue> {
protected:
    void photographier(const char* vue)
    {
        // Pending messages are handled before the capture, so that changes still waiting in the
        // queue get their chance to show.
        Application->ProcessMessages();
        essai::photographier(Form1, std::string("langue_") + vue + "_" + GetParam().code + ".png");
    }
};

TEST_P(ScreenshotLangue, IntroAndMainWindow)
{
    const Langue& l = GetParam();
    Application->ProcessMessages();
    (Form1->*l.bascule)(nullptr);
    photographier("intro");

    Form1->SpeedButton6Click();
    // Fatal, because with Intro still there the later pictures would show the wrong screen. The
    // handler then runs a second time, so switching is exercised both with and without Intro.
    ASSERT_EQ(Form1->Intro, nullptr);
    (Form1->*l.bascule)(nullptr);
    EXPECT_TRUE((Form1->*l.article)->Checked());
    Form1->Onglet->setActivePage(Form1->Probleme0);
    Form1->Probleme->setVisible(true);
    Form1->Panel8->setVisible(true);
    Form1->Learn->setVisible(true);
    photographier("fenetre");

    Form1->Panel8->setVisible(false);
    Form1->Onglet->setActivePage(Form1->Calcul);
    Form1->Nouvelle_partie->setVisible(true);
    Form1->Nouvelle_partie->setActivePage(Form1->Match1);
    photographier("nouvelle_partie");
    EXPECT_EQ(ScriptDialogues::Count(ShownDialogue::MessageBox), 0);
}

// The last argument names each instance after its code, as in
// SixLangues/ScreenshotLangue.IntroAndMainWindow/fr, so a code must be unique and hold no
// character such as a dash.
INSTANTIATE_TEST_SUITE_P(
    SixLangues, ScreenshotLangue,
    ::testing::Values(Langue{"fr", &TForm1::Button5Click, &TForm1::Franais1},
                      Langue{"en", &TForm1::Button6Click, &TForm1::English1},
                      Langue{"nl", &TForm1::Button7Click, &TForm1::Nederlands1},
                      Langue{"pt", &TForm1::Button2Click, &TForm1::Portugues1},
                      Langue{"es", &TForm1::Button8Click, &TForm1::Espanol1},
                      Langue{"it", &TForm1::Button1AClick, &TForm1::Italiano1}),
    [](const ::testing::TestParamInfo<Langue>& i) { return std::string(i.param.code); });

} // namespace
