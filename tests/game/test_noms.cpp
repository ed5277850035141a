// The names panel: what OK writes to the screen, the name buffers and the record, how a long or
// foreign name is kept, and how navigation carries the names shown.
#include "support_partie.h"

#include "support_programme.h"

namespace essai {
namespace {

using Noms = PartieEnCours;

TEST_F(Noms, PanelOpensWithTheNamesShown)
{
    f->Nom_blanc->setCaption("Anne");
    f->Changerlesnoms1->OnClick();
    EXPECT_TRUE(f->Joueurs->Visible());
    EXPECT_EQ(f->Edit2->Text(), "Anne");
    EXPECT_EQ(f->Edit3->Text(), "Tavelin");
}

TEST_F(Noms, OkShowsTheNamesAndWritesTheCurrentEntryOnly)
{
    jouer_partie(4);
    f->Changerlesnoms1Click();
    f->Edit2->setText("Anne");
    f->Edit3->setText("Bruno");
    f->OKjoueur->OnClick();
    EXPECT_FALSE(f->Joueurs->Visible());
    EXPECT_EQ(f->Nom_blanc->Caption(), "Anne");
    EXPECT_EQ(f->Nom_noir->Caption(), "Bruno");
    EXPECT_EQ(f->B3D->Caption(), "Anne : ");
    EXPECT_EQ(f->N3D->Caption(), "Bruno : ");
    EXPECT_STREQ(nom_blancs, "Anne");
    EXPECT_STREQ(nom_noirs, "Bruno");
    EXPECT_STREQ(historique_partie[4].nom_blancs, "Anne");
    EXPECT_STREQ(historique_partie[4].nom_noirs, "Bruno");
    EXPECT_STREQ(historique_partie[3].nom_blancs, "Inconnu");

    // One step back carries the names shown into the previous entry: the screen keeps them.
    f->reprise();
    EXPECT_STREQ(historique_partie[3].nom_blancs, "Anne");
    EXPECT_STREQ(historique_partie[2].nom_blancs, "Inconnu");
    EXPECT_EQ(f->Nom_blanc->Caption(), "Anne");
    EXPECT_STREQ(nom_noirs, "Bruno");
}

TEST_F(Noms, CancelChangesNothing)
{
    const FichePosition avant = historique_partie[0];
    f->Changerlesnoms1Click();
    f->Edit2->setText("Autre");
    f->Cancel_joueurs->OnClick();
    EXPECT_FALSE(f->Joueurs->Visible());
    EXPECT_EQ(f->Nom_blanc->Caption(), "Inconnu");
    EXPECT_EQ(f->B3D->Caption(), "Inconnu : ");
    EXPECT_STREQ(nom_blancs, "Inconnu");
    EXPECT_EQ(std::memcmp(&avant, &historique_partie[0], sizeof avant), 0);
}

// Names are kept as Windows-1252 in 19 bytes and a terminating zero; the screen shows what the
// record keeps.
TEST_F(Noms, NamesFitTheirFields)
{
    struct Cas { const char* saisi; const char* octets; const char* montre; };
    const Cas cas[] = {
        {"Exactement19lettres", "Exactement19lettres", "Exactement19lettres"},
        {"Un nom bien trop long pour le champ", "Un nom bien trop lo", "Un nom bien trop lo"},
        {"Zoé Müller", "Zo\xe9 M\xfcller", "Zoé Müller"},
        {"ééééééééééééééééééééééé", "\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9",
         "ééééééééééééééééééé"},
        {"Łukasz €", "?ukasz \x80", "?ukasz €"},
        {"", "", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.saisi);
        std::memset(historique_partie[0].nom_blancs, 'Z', 20);
        f->Edit2->setText(c.saisi);
        f->OKjoueurClick();
        EXPECT_STREQ(nom_blancs, c.octets);
        const FichePosition& e = historique_partie[0];
        const std::size_t n = std::strlen(c.octets);
        EXPECT_EQ(std::string(e.nom_blancs, n), c.octets);
        EXPECT_EQ(e.nom_blancs[n], '\0');
        for (std::size_t i = n + 1; i < 20; ++i)
            EXPECT_EQ(e.nom_blancs[i], 'Z') << i;   // bytes after the end keep their values
        EXPECT_EQ(f->Nom_blanc->Caption(), c.montre);
        EXPECT_EQ(f->B3D->Caption(), std::string(c.montre) + " : ");
    }
}

TEST_F(Noms, AccentedNamesComeBackFromAFile)
{
    f->Edit2->setText("Élodie");
    f->Edit3->setText("Gaëtan");
    f->OKjoueurClick();
    const std::string chemin = fichier_partie("noms");
    ScriptDialogues::PushFile(chemin);
    f->save();
    const std::string o = lire(chemin);
    EXPECT_EQ(o.substr(44, 7), std::string("\xc9lodie\0", 7));
    f->Edit2->setText("X");
    f->Edit3->setText("Y");
    f->OKjoueurClick();
    ScriptDialogues::PushFile(chemin);
    f->ouvre();
    EXPECT_EQ(f->Nom_blanc->Caption(), "Élodie");
    EXPECT_EQ(f->Nom_noir->Caption(), "Gaëtan");
}

} // namespace
} // namespace essai

namespace essai {
namespace {

// A picture for people to look at: a loaded game with its move list, and the names panel open.
TEST_F(Noms, Screenshot)
{
    jouer_partie(9);
    const std::string chemin = fichier_partie("photo");
    ScriptDialogues::PushFile(chemin);
    f->save();
    f->remplir();
    ScriptDialogues::PushFile(chemin);
    f->ouvre();
    f->reprise();
    f->Changerlesnoms1Click();
    f->setWindowState(wsNormal);
    f->Show();
    Application->ProcessMessages();
    photographier(f, "partie_noms.png");
}

} // namespace
} // namespace essai
