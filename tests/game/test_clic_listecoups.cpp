// The move list: numbered lines of two half-moves, capture and plain separators, the lines a
// take-back leaves behind, and three-digit move numbers.
#include "support_clic.h"

namespace essai {
namespace {

using ListeCoups = Partie;

// Records half-move h as played from a to b, taking `prises` pieces, and writes it to the list.
void jouer(TForm1* f, int h, std::uint8_t a, std::uint8_t b, std::uint8_t prises)
{
    coup_courant = static_cast<std::uint8_t>(h);
    dernier_coup = h;
    case_depart = a;
    case_arrivee = b;
    nb_prises = prises;
    historique_partie[h].depart = a;
    historique_partie[h].arrivee = b;
    historique_partie[h].nb_prises = prises;
    afficher_coup(f, b);
}

TEST_F(ListeCoups, LinesHoldWhiteAndBlackHalfMovesWithTheirSeparators)
{
    f->ListBox1->Items().Add("old game");
    jouer(f, 1, 21, 17, 0);
    EXPECT_EQ(lignes_coups(), std::vector<std::string>{" 1." + nom(21) + "-" + nom(17) + " "});
    jouer(f, 2, 13, 22, 1);
    EXPECT_EQ(lignes_coups(), std::vector<std::string>{" 1." + nom(21) + "-" + nom(17) + " " + nom(13) + "x" + nom(22)});
    jouer(f, 3, 26, 17, 1);
    ASSERT_EQ(lignes_coups().size(), 2u);
    EXPECT_EQ(lignes_coups()[1], " 2." + nom(26) + "x" + nom(17) + " ");
    EXPECT_EQ(f->ListBox1->ItemIndex(), 1);
}

TEST_F(ListeCoups, ATakeBackDropsTheOldContinuation)
{
    for (int h = 1; h <= 8; ++h)
        jouer(f, h, 21, 17, 0);
    ASSERT_EQ(lignes_coups().size(), 4u);
    jouer(f, 5, 22, 18, 0);   // four half-moves back, another move
    ASSERT_EQ(lignes_coups().size(), 3u);
    EXPECT_EQ(lignes_coups()[2], " 3." + nom(22) + "-" + nom(18) + " ");
    EXPECT_EQ(f->ListBox1->ItemIndex(), 2);
    jouer(f, 4, 9, 13, 0);   // an even half-move rewrites the line of its move number
    ASSERT_EQ(lignes_coups().size(), 2u);
    EXPECT_EQ(lignes_coups()[1], " 2." + nom(21) + "-" + nom(17) + " " + nom(9) + "-" + nom(13));
}

TEST_F(ListeCoups, MoveNumbersFromAHundredTakeThreeDigits)
{
    for (int h = 1; h <= 200; ++h)
        jouer(f, h, 21, 17, 0);
    jouer(f, 201, 22, 18, 0);
    ASSERT_EQ(lignes_coups().size(), 101u);
    EXPECT_EQ(lignes_coups()[99], "100." + nom(21) + "-" + nom(17) + " " + nom(21) + "-" + nom(17));
    EXPECT_EQ(lignes_coups()[100], "101." + nom(22) + "-" + nom(18) + " ");
}

} // namespace
} // namespace essai
