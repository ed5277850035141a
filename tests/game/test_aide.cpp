// The help menu's rules and documentation: the file each opens by the checked language, the
// application's help file it leaves set, and a missing help file reported while the game goes on.
#include "platform/forms/application.h"
#include "platform/system/help.h"
#include "support_unit1.h"

namespace essai {
namespace {

const char* const fichiers_aide[] = {"Rtavelin_f", "Rtavelin_e", "Rtavelin_nl", "Rtavelin_p", "Rtavelin_i",
                                     "Tavelin",    "Tavelin_e",  "Tavelin_nl",  "Tavelin_p",  "Tavelin_es"};

// Each help file of the program folder as a one-page folder whose title is the file's name, so
// the viewer's title tells which file it opened.
class Aide : public Fenetre {
protected:
    void SetUp() override
    {
        Fenetre::SetUp();
        for (const char* nom : fichiers_aide) {
            fs::create_directories(dossier_programme() / "Aide" / nom);
            std::ofstream(dossier_programme() / "Aide" / nom / "index.html")
                << "<html lang=\"en\"><head><title>" << nom << "</title></head><body>" << nom << "</body></html>";
        }
    }
    void TearDown() override
    {
        fs::remove_all(dossier_programme() / "Aide");
        Fenetre::TearDown();
    }


    // The menu item clicked; the help file it set and the title of the file the viewer shows.
    std::pair<std::string, std::string> ouvrir(TMenuItem* article)
    {
        EXPECT_TRUE(Application->Call(article->OnClick));
        const HelpViewer* v = ShownHelpViewer();
        return {Application->HelpFile(), v ? v->windowTitle() : std::string()};
    }
};

TEST_F(Aide, EachLanguageOpensTheRulesAndTheDocumentationOfItsTable)
{
    const struct {
        std::vector<TMenuItem*> coches;
        const char* regles;
        const char* documentation;
    } cas[] = {
        {{f->Franais1}, "Rtavelin_f", "Tavelin"},
        {{f->English1}, "Rtavelin_e", "Tavelin_e"},
        {{f->Nederlands1}, "Rtavelin_nl", "Tavelin_nl"},
        {{f->Portugues1}, "Rtavelin_p", "Tavelin_p"},
        {{f->Espanol1}, "Rtavelin_i", "Tavelin_es"},
        {{f->Italiano1}, "Rtavelin_i", "Tavelin_e"},
        {{}, "Rtavelin_i", "Tavelin_e"},
        // More than one checked: the last test that matches wins.
        {{f->Portugues1, f->Nederlands1}, "Rtavelin_nl", "Tavelin_nl"},
        {{f->Espanol1, f->Franais1}, "Rtavelin_f", "Tavelin"},
        {{f->English1, f->Portugues1}, "Rtavelin_e", "Tavelin_p"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.regles + std::string(" / ") + c.documentation);
        for (TMenuItem* a : {f->Franais1, f->English1, f->Nederlands1, f->Portugues1, f->Espanol1, f->Italiano1})
            a->setChecked(std::find(c.coches.begin(), c.coches.end(), a) != c.coches.end());
        EXPECT_EQ(ouvrir(f->Rgles1), std::make_pair(c.regles + std::string(".hlp"), std::string(c.regles)));
        EXPECT_EQ(ouvrir(f->Guide1), std::make_pair(c.documentation + std::string(".hlp"), std::string(c.documentation)));
    }
    EXPECT_EQ(ScriptDialogues::Count(ShownDialogue::MessageBox), 0);
}

TEST_F(Aide, TheLanguageHandlersCheckMarksChooseTheFile)
{
    f->Espanol1Click();
    EXPECT_EQ(ouvrir(f->Rgles1).second, "Rtavelin_i");
    f->English1Click();
    EXPECT_EQ(ouvrir(f->Guide1).second, "Tavelin_e");
    // The rules file stays the application's help file until the next help command.
    EXPECT_EQ(ouvrir(f->Rgles1).first, "Rtavelin_e.hlp");
    f->Franais1Click();
    EXPECT_EQ(Application->HelpFile(), "Rtavelin_e.hlp");
}

TEST_F(Aide, AMissingHelpFileIsReportedAndTheGameGoesOn)
{
    fs::remove_all(dossier_programme() / "Aide" / "Rtavelin_i");
    f->Espanol1Click();
    EXPECT_TRUE(Application->Call(f->Rgles1->OnClick));
    EXPECT_EQ(Application->HelpFile(), "Rtavelin_i.hlp");
    ASSERT_EQ(ScriptDialogues::Count(ShownDialogue::MessageBox), 1);
    EXPECT_NE(ScriptDialogues::Last()->text.find("Rtavelin_i.hlp"), std::string::npos);
    // The next command opens its own file as usual.
    EXPECT_EQ(ouvrir(f->Guide1).second, "Tavelin_es");
}

} // namespace
} // namespace essai
