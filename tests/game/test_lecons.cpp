// Lessons and problems: a lesson opened from its dialog at its saved half-move with its move list
// and its comment, "Suivant ->" around the folder, "Revoir coup", and a damaged lesson refused.
#include "support_partie.h"

#include "platform/system/process.h"

namespace essai {
namespace {

class Lecons : public PartieEnCours {
protected:
    void SetUp() override
    {
        PartieEnCours::SetUp();
        const auto* t = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder per test, emptied first: "Suivant ->" goes through whatever lessons lie
        // there, so a leftover from another test or an interrupted run would change the order.
        dossier = (dossier_programme() / (std::string("Lecons-") + t->name())).string();
        fs::remove_all(dossier);
        fs::create_directories(dossier);
        // Stands in for starting a viewer: it only keeps the last argument, the path of the
        // comment, and reports success.
        SetProgramStarter([this](const std::vector<std::string>& argv, const std::string&) {
            ouverts.push_back(argv.back());
            return true;
        });
    }
    void TearDown() override
    {
        // The starter holds a pointer to this fixture, so it is removed before the fixture goes
        // away.
        SetProgramStarter(nullptr);
        fs::remove_all(dossier);
        PartieEnCours::TearDown();
    }

    // A lesson of the first `joues` half-moves of partie_type, saved shown at half-move `montre`.
    std::string ecrire_lecon(const std::string& nom, int joues, int montre)
    {
        std::memset(historique_partie, 0, sizeof historique_partie);
        historique_partie[0].damier[0] = hors_damier;
        placer_depart();
        jouer_partie(joues);
        // The position shown may lie before the end of the line. White moves at even half-moves,
        // so montre = 5 gives trait = 1, black.
        coup_courant = static_cast<std::uint8_t>(montre);
        trait = static_cast<std::uint8_t>(montre & 1);
        // Squares run from 1 to 32, so slot 0 of entry 0 is free to carry the line's length during
        // the save: for joues 8 and montre 5 it holds 8 while coup_courant is 5. The off-board
        // mark is put back afterwards.
        historique_partie[0].damier[0] = static_cast<std::uint8_t>(joues);
        const std::string chemin = dossier + "/" + nom;
        // Not an ASSERT, which would need a function returning void.
        EXPECT_TRUE(sauver_partie(chemin.c_str()));
        historique_partie[0].damier[0] = hors_damier;
        // The comment lies beside its lesson under the same path plus "t": a.dam goes with a.damt.
        std::ofstream(chemin + "t") << "Commentaire de " << nom << "\n";
        return chemin;
    }
    static void placer_depart()
    {
        // Must be 0 before memoriser_position, which stores the board in the entry coup_courant
        // points to.
        coup_courant = 0;
        dernier_coup = 0;
        trait = 0;
        for (int s = 1; s <= 32; ++s)
            damier[s] = s <= 12 ? pion_noir : s >= 21 ? pion_blanc : vide;
        memoriser_position();
    }
    // Clears the board's game so that a lesson visibly replaces it.
    void vider_partie()
    {
        placer_depart();
        f->ListBox1->Clear();
    }
    void ouvrir(const std::string& chemin)
    {
        // The answer is queued before the click, since the dialog takes it while OnClick runs.
        ScriptDialogues::PushFile(chemin);
        f->Problmes1->OnClick();
    }

    std::string dossier;
    std::vector<std::string> ouverts;
};

TEST_F(Lecons, OpensAtItsSavedHalfMoveWithItsWholeListAndComment)
{
    const std::string a = ecrire_lecon("a.dam", 8, 5);
    vider_partie();
    const std::string avant = GetCurrentDir();
    EXPECT_FALSE(f->Panel13->Visible());
    ouvrir(a);
    EXPECT_EQ(coup_courant, 5);
    EXPECT_EQ(dernier_coup, 8);
    EXPECT_EQ(trait, 1);
    // Two half-moves to a line: all 8 are listed as 4 lines, although the board stands at
    // half-move 5.
    EXPECT_EQ(lignes_liste(f->ListBox1).size(), 4u);
    EXPECT_EQ(lignes_liste(f->ListBox1)[0], " 1.24-20 12-16");   // shown square numbers
    EXPECT_EQ(0, std::memcmp(damier_affiche + 1, historique_partie[5].damier + 1, 32));
    EXPECT_EQ(ouverts, std::vector<std::string>{a + "t"});
    EXPECT_TRUE(f->Panel13->Visible());
    EXPECT_TRUE(f->Panel14->Visible());
    EXPECT_EQ(GetCurrentDir(), avant);
    EXPECT_TRUE(boites().empty());
}

TEST_F(Lecons, NextWalksTheFolderAroundAndReviewReloads)
{
    // The lengths 2, 4 and 6 differ, so dernier_coup alone tells which lesson is loaded.
    const std::string a = ecrire_lecon("a.dam", 2, 2);
    const std::string b = ecrire_lecon("b.dam", 4, 3);
    const std::string c = ecrire_lecon("c.dam", 6, 6);
    ouvrir(b);
    EXPECT_EQ(dernier_coup, 4);
    f->Panel13->Click();
    EXPECT_EQ(dernier_coup, 6);
    f->Panel13->Click();   // after the last lesson, the first; the comments are never lessons
    EXPECT_EQ(dernier_coup, 2);
    // Moved away from the saved half-move, so that the return to 2 proves a real reload.
    coup_courant = 0;
    f->Panel14->Click();   // "Revoir coup": the same lesson again
    EXPECT_EQ(dernier_coup, 2);
    EXPECT_EQ(coup_courant, 2);
    EXPECT_EQ(revoir_lecon, 0);
    f->Panel13->Click();
    EXPECT_EQ(dernier_coup, 4);
    EXPECT_EQ(ouverts, (std::vector<std::string>{b + "t", c + "t", a + "t", a + "t", b + "t"}));
}

TEST_F(Lecons, MissingViewerOrCommentChangesNothing)
{
    const std::string a = ecrire_lecon("a.dam", 4, 4);
    fs::remove(a + "t");
    // Replaces the recording starter of SetUp with one that fails, on top of the missing comment
    // file.
    SetProgramStarter([](const std::vector<std::string>&, const std::string&) { return false; });
    vider_partie();
    ouvrir(a);
    EXPECT_EQ(dernier_coup, 4);
    EXPECT_TRUE(boites().empty());
}

TEST_F(Lecons, DamagedLessonIsRefusedAndTheGameStays)
{
    const std::string a = ecrire_lecon("a.dam", 4, 4);
    const std::string b = ecrire_lecon("b.dam", 6, 6);
    {
        std::string o = lire(b);
        // Cutting the last 7 bytes leaves a file that starts like a good lesson but ends too
        // early.
        o.resize(o.size() - 7);
        std::ofstream(b, std::ios::binary | std::ios::trunc) << o;
    }
    ouvrir(a);
    // The whole record is kept as bytes, so even a partly loaded lesson would show up in the
    // comparison.
    const std::string record(reinterpret_cast<const char*>(historique_partie), sizeof historique_partie);
    const auto liste = lignes_liste(f->ListBox1);
    const std::string avant = GetCurrentDir();
    f->Panel13->Click();
    EXPECT_EQ(boites(), std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"});
    EXPECT_EQ(record, std::string(reinterpret_cast<const char*>(historique_partie), sizeof historique_partie));
    EXPECT_EQ(dernier_coup, 4);
    EXPECT_EQ(coup_courant, 4);
    EXPECT_EQ(lignes_liste(f->ListBox1), liste);
    EXPECT_EQ(GetCurrentDir(), avant);
}

TEST_F(Lecons, CancelledDialogChangesNothing)
{
    // A valid lesson is present, so nothing opens because of the cancel and not because the folder
    // is empty.
    ecrire_lecon("a.dam", 4, 4);
    const std::string avant = GetCurrentDir();
    const int dernier = dernier_coup;
    ScriptDialogues::PushCancel();
    f->Problmes1->OnClick();
    EXPECT_EQ(dernier_coup, dernier);
    EXPECT_EQ(GetCurrentDir(), avant);
    EXPECT_FALSE(f->Panel13->Visible());
    EXPECT_TRUE(ouverts.empty());
}

} // namespace
} // namespace essai
