// The players' roster: adding and deleting players through their panels, the computer's reset to
// 2050, and damaged roster files, which are read in step and never written half.
#include <sys/stat.h>

#include "support_clic.h"

namespace essai {
namespace {

class Joueurs : public Partie {
protected:
    void SetUp() override
    {
        Partie::SetUp();
        roster("Tavelin\r\nAnne\r\nBruno\r\n", "2050\r\n1600\r\n1750\r\n");
    }
    // AFailedWriteLeavesBothFilesAsTheyWere makes the ratings file read-only; the permission is
    // given back here so that it does not outlast the test.
    void TearDown() override
    {
        ::chmod(chemin(fichier_points).c_str(), 0644);
        Partie::TearDown();
    }

    static std::string chemin(const char* nom) { return (dossier_programme() / nom).string(); }
    // Writes both texts just as given, with no check that they have the same number of lines;
    // FilesOfDifferentLengthsAreReadInStep relies on that.
    static void roster(const std::string& noms, const std::string& points)
    {
        ecrire_octets(chemin(fichier_joueurs), noms);
        ecrire_octets(chemin(fichier_points), points);
    }
    static std::string noms() { return lire(chemin(fichier_joueurs)); }
    static std::string points() { return lire(chemin(fichier_points)); }

    // Goes through Click(), so an error in a handler ends in the error box, where boites() finds
    // it. A handler called directly throws into the test instead.
    void ajouter(const std::string& nom, TRadioButton* capital)
    {
        f->Match21->Click();
        f->Joueur->setText(nom);
        capital->setChecked(true);
        f->BitBtn22->Click();
    }
    // The line is set before the list's click, so that the click's handler finds it chosen; -1
    // means no line.
    void effacer(int ligne)
    {
        f->Effacerunjoueur1->Click();
        f->ListBox15->setItemIndex(ligne);
        f->ListBox15->Click();
        f->BitBtn20->Click();
    }
};

// Leading blanks and a sign are accepted and reading stops at the first other character: "1800
// points" gives 1800. Without a leading number the result is 0, and a number out of range stops at
// the nearest 32-bit limit.
TEST_F(Joueurs, RatingLinesReadAsTheirLeadingNumber)
{
    struct Cas { const char* ligne; std::int32_t points; };
    const Cas cas[] = {
        {"1600", 1600}, {" 1600", 1600}, {"\t1700\r", 1700}, {"1800 points", 1800}, {"-40", -40},
        {"+12", 12}, {"A1600", 0}, {"", 0}, {"-", 0}, {"99999999999999", 2147483647},
        {"-99999999999999", -2147483647 - 1},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(lire_points(c.ligne), c.points) << '"' << c.ligne << '"';
}

TEST_F(Joueurs, AddingAPlayerAppendsOneLineToEachFile)
{
    f->Match21Click();
    EXPECT_TRUE(f->Nouveau_joueur->Visible());
    EXPECT_EQ(f->ListBox9->Count(), 3);
    EXPECT_TRUE(f->K1800->Checked());   // the design's choice

    ajouter("Mister X", f->K1700);
    EXPECT_FALSE(f->Nouveau_joueur->Visible());
    EXPECT_EQ(f->Joueur->Text(), "");
    EXPECT_TRUE(f->K1700->Checked());   // the choice stays
    EXPECT_EQ(noms(), "Tavelin\r\nAnne\r\nBruno\r\nMister X\r\n");
    EXPECT_EQ(points(), "2050\r\n1600\r\n1750\r\n1700\r\n");

    // The second addition must follow the line the first one wrote, and the accent must reach the
    // file as UTF-8.
    ajouter("Zoé", f->K1600);
    EXPECT_EQ(noms(), "Tavelin\r\nAnne\r\nBruno\r\nMister X\r\nZoé\r\n");
    EXPECT_EQ(points(), "2050\r\n1600\r\n1750\r\n1700\r\n1600\r\n");
}

TEST_F(Joueurs, AnEmptyNameWritesNothingAndCancelClosesThePanel)
{
    ajouter("", f->K1600);
    EXPECT_TRUE(f->Nouveau_joueur->Visible());
    EXPECT_EQ(noms(), "Tavelin\r\nAnne\r\nBruno\r\n");
    EXPECT_EQ(points(), "2050\r\n1600\r\n1750\r\n");
    f->BitBtn23->OnClick();
    EXPECT_FALSE(f->Nouveau_joueur->Visible());
}

// A line break pasted into the name would make two roster lines of one.
TEST_F(Joueurs, ANameStaysOneLine)
{
    // The carriage return and the line feed each become a blank, hence two blanks in the name. One
    // name then still matches one rating.
    ajouter("Anne\r\nMarie", f->K1800);
    EXPECT_EQ(noms(), "Tavelin\r\nAnne\r\nBruno\r\nAnne  Marie\r\n");
    EXPECT_EQ(points(), "2050\r\n1600\r\n1750\r\n1800\r\n");
}

TEST_F(Joueurs, DeletingRemovesTheSameLineFromBothFilesButNeverTheComputer)
{
    f->Effacerunjoueur1Click();
    EXPECT_TRUE(f->Efface_j->Visible());
    ASSERT_EQ(f->ListBox15->Count(), 3);
    for (int ligne : {-1, 0}) {
        effacer(ligne);
        EXPECT_TRUE(f->Efface_j->Visible()) << ligne;
        EXPECT_EQ(noms(), "Tavelin\r\nAnne\r\nBruno\r\n");
        EXPECT_EQ(points(), "2050\r\n1600\r\n1750\r\n");
    }

    f->ListBox15->setItemIndex(1);
    f->ListBox7Click();
    EXPECT_EQ(f->joueur_efface->Text(), "Anne");
    f->BitBtn20Click();
    EXPECT_FALSE(f->Efface_j->Visible());
    EXPECT_EQ(noms(), "Tavelin\r\nBruno\r\n");
    EXPECT_EQ(points(), "2050\r\n1750\r\n");

    f->Effacerunjoueur1Click();
    f->BitBtn21->OnClick();
    EXPECT_FALSE(f->Efface_j->Visible());
}

// The files changed after the panel was opened: the chosen line now holds someone else.
TEST_F(Joueurs, DeletingAfterTheFilesChangedDeletesNobody)
{
    f->Effacerunjoueur1Click();
    f->ListBox15->setItemIndex(1);
    roster("Tavelin\r\nBruno\r\n", "2050\r\n1750\r\n");
    f->BitBtn20Click();
    EXPECT_TRUE(f->Efface_j->Visible());
    EXPECT_EQ(noms(), "Tavelin\r\nBruno\r\n");
    EXPECT_EQ(points(), "2050\r\n1750\r\n");
    EXPECT_EQ(f->ListBox15->Items()[1], "Bruno");
}

TEST_F(Joueurs, TheResetShowsTheComputerAt2050AndWritesNothing)
{
    // The 2231 on file differs from 2050, so a reset that wrote to the file would show.
    roster("Tavelin\r\nAnne\r\n", "2231\r\n1600\r\n");
    f->Nouveau2Click();
    f->Joueur1->setText("Anne");
    f->RamenerTav->OnClick();
    for (TListBox* l : {f->ListBox12, f->ListBox13, f->ListBox14}) {
        EXPECT_EQ(l->Items()[0], "2050");
        EXPECT_EQ(l->Items()[1], "1600");
    }
    EXPECT_EQ(f->Joueur1->Text(), "");
    EXPECT_EQ(points(), "2231\r\n1600\r\n");
}

// Files out of step are read in step, and the next change writes them so.
TEST_F(Joueurs, FilesOfDifferentLengthsAreReadInStep)
{
    struct Cas { const char* noms; const char* points; const char* noms_lus; const char* points_lus; };
    // A name without a rating gets 1800, ratings beyond the last name are dropped, and an empty
    // roster becomes the computer alone at 2050. A rating that is no number is kept as its text.
    const Cas cas[] = {
        {"Tavelin\r\nAnne\r\nBruno\r\n", "2050\r\n", "Tavelin\r\nAnne\r\nBruno\r\n", "2050\r\n1800\r\n1800\r\n"},
        {"Tavelin\r\n", "2050\r\n1600\r\n1700\r\n", "Tavelin\r\n", "2050\r\n"},
        {"", "", "Tavelin\r\n", "2050\r\n"},
        {"Tavelin\r\nAnne", "2050\r\nbeaucoup", "Tavelin\r\nAnne\r\n", "2050\r\nbeaucoup\r\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.noms);
        roster(c.noms, c.points);
        f->Nouveau2Click();
        EXPECT_EQ(f->ListBox9->Items().Text(), c.noms_lus);
        EXPECT_EQ(f->ListBox14->Items().Text(), c.points_lus);
        EXPECT_EQ(f->ListBox10->Items().Text(), c.noms_lus);
        EXPECT_EQ(f->ListBox12->Items().Text(), c.points_lus);

        // In the first case, appending to the files as they stood would put 1600 on the second
        // ratings line, which is Anne's. The 1800s must be written first for it to land on
        // Chloé's.
        ajouter("Chloé", f->K1600);
        EXPECT_EQ(noms(), std::string(c.noms_lus) + "Chloé\r\n");
        EXPECT_EQ(points(), std::string(c.points_lus) + "1600\r\n");
    }
}

// Names written in the older encoding load, and the roster is written back in UTF-8.
TEST_F(Joueurs, Windows1252NamesComeBackAsUtf8)
{
    roster("Tavelin\r\nZo\xe9 M\xfcller\r\n", "2050\r\n1700\r\n");
    f->Nouveau2Click();
    EXPECT_EQ(f->ListBox8->Items()[1], "Zoé Müller");
    ajouter("Renée", f->K1800);
    EXPECT_EQ(noms(), "Tavelin\r\nZoé Müller\r\nRenée\r\n");
}

TEST_F(Joueurs, AMissingFileIsReportedAndTheOtherIsKept)
{
    for (const char* absent : {fichier_points, fichier_joueurs}) {
        SCOPED_TRACE(absent);
        roster("Tavelin\r\nAnne\r\n", "2050\r\n1600\r\n");
        // This compares pointers, not text, which works because absent was copied from one of
        // these two names.
        const std::string garde = absent == fichier_points ? noms() : points();
        fs::remove(chemin(absent));

        // An old entry is planted so that the emptied list proves the failed load cleared it.
        f->ListBox9->Items().setText("ancien\r\n");
        EXPECT_THROW(f->Nouveau2Click(), EFOpenError);
        EXPECT_TRUE(f->Nouvelle_partie->Visible());
        EXPECT_EQ(f->ListBox9->Count(), 0);   // no older roster on show
        EXPECT_EQ(f->ListBox12->Count(), 0);

        // A match needs the ratings: it is refused with the box; training still starts.
        ScriptDialogues::Reset();
        f->Joueur1->setText("Anne");
        f->BitBtn16Click();
        EXPECT_TRUE(f->Nouvelle_partie->Visible());
        EXPECT_EQ(boites().size(), 1u);
        f->BitBtn15Click();
        EXPECT_FALSE(f->Nouvelle_partie->Visible());
        EXPECT_EQ(mode_partie, 0);

        EXPECT_THROW(f->Match21Click(), EFOpenError);
        f->Joueur->setText("Mister X");
        EXPECT_THROW(f->BitBtn7Click(), EFOpenError);
        EXPECT_TRUE(f->Nouveau_joueur->Visible());
        EXPECT_EQ(f->Joueur->Text(), "Mister X");
        EXPECT_THROW(f->Effacerunjoueur1Click(), EFOpenError);
        // The panel could not load its list, so it is filled by hand; the deletion then has a
        // valid choice and fails on the files themselves.
        f->ListBox15->Items().setText("Tavelin\r\nAnne\r\n");
        f->ListBox15->setItemIndex(1);
        EXPECT_THROW(f->BitBtn20Click(), EFOpenError);

        EXPECT_FALSE(fs::exists(chemin(absent)));
        EXPECT_EQ(absent == fichier_points ? noms() : points(), garde);
        f->OClick();
        f->BitBtn12Click();
    }
}

// The ratings file cannot be replaced: neither file changes, and the panel keeps the name.
TEST_F(Joueurs, AFailedWriteLeavesBothFilesAsTheyWere)
{
    ASSERT_EQ(::chmod(chemin(fichier_points).c_str(), 0444), 0);
    ajouter("Mister X", f->K1700);
    EXPECT_TRUE(f->Nouveau_joueur->Visible());
    EXPECT_EQ(f->Joueur->Text(), "Mister X");
    EXPECT_EQ(boites(), std::vector<std::string>{": Impossible de créer le fichier joueurs.dat."});
    // Deletion meets the same read-only file and must also leave both files whole.
    effacer(2);
    EXPECT_TRUE(f->Efface_j->Visible());
    EXPECT_EQ(noms(), "Tavelin\r\nAnne\r\nBruno\r\n");
    EXPECT_EQ(points(), "2050\r\n1600\r\n1750\r\n");
    // A failed write must not leave a temporary file with this in its name in the program folder.
    for (const fs::directory_entry& e : fs::directory_iterator(dossier_programme()))
        EXPECT_EQ(e.path().filename().string().find(".joueurs.dat."), std::string::npos) << e.path();
}

} // namespace
} // namespace essai
