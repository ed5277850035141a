// The "Niveau" menu and the typed time control; the option items and the table-size submenu.
#include "support_unit1.h"

namespace essai {
namespace {

// Fixture for a game already started. The base SetUp runs first because it provides the form on
// which Introduction is called.
class Menus : public Fenetre {
protected:
    void SetUp() override
    {
        Fenetre::SetUp();
        ASSERT_TRUE(f->Introduction());
    }
    std::vector<TMenuItem*> articles_niveaux()
    {
        return {f->Dbutant1, f->Niveau01, f->Niveau02, f->Niveau03, f->Niveau04, f->Niveau05,
                f->Niveau06, f->Niveau07, f->Niveau081, f->N150coupsen3mn1, f->N250coupsen5mn1,
                f->N350coupsen10mn1, f->N450coupsen30mn1, f->N550coupsen1h1, f->N650coupsen2h1,
                f->N7longlong1, f->N8Autre1};
    }
    // Returns the names of all marked level items, so comparing it with a one-name list proves
    // both that this item is marked and that no other is.
    std::vector<std::string> niveaux_coches()
    {
        std::vector<std::string> r;
        for (TMenuItem* a : articles_niveaux())
            if (a->Checked())
                r.push_back(a->Name());
        return r;
    }
};

// One row of the level table: the item's name, the two times it sets, the text it puts in the
// minutes field, and its code. Niveau05 and N150coupsen3mn1 share all their times, so only the
// codes 5 and 11 tell them apart.
struct Niveau {
    const char* article;
    std::int32_t periode, limite;
    const char* minutes;
    int code;
};

class TableNiveaux : public Menus, public ::testing::WithParamInterface<Niveau> {};

TEST_P(TableNiveaux, TheMenuItemSetsItsRowAndAloneCarriesTheCheckMark)
{
    const Niveau& n = GetParam();
    // Leaving from another level makes a click that does nothing visible. In the N7longlong1 row
    // the item is clicked twice and must keep its mark.
    f->N7longlong1->Click();   // start from another level
    TMenuItem* article = f->find<TMenuItem>(n.article);
    ASSERT_NE(article, nullptr);
    article->Click();
    EXPECT_EQ(temps_periode, n.periode);
    EXPECT_EQ(temps_limite, n.limite);
    EXPECT_EQ(f->Nbminutes->Text(), n.minutes);
    EXPECT_EQ(niveau, n.code);
    EXPECT_EQ(niveaux_coches(), std::vector<std::string>{n.article});
}

// From 3 to 120 minutes the limit is the minutes times 60, less 2: 10 gives 598 and 120 gives
// 7198. The "1" rows above Niveau05 and the "500" row follow no such rule.
INSTANTIATE_TEST_SUITE_P(
    Niveaux, TableNiveaux,
    ::testing::Values(Niveau{"Dbutant1", 5, 58, "1", 0}, Niveau{"Niveau01", 2, 58, "1", 1},
                      Niveau{"Niveau02", 5, 158, "1", 2}, Niveau{"Niveau03", 6, 358, "1", 3},
                      Niveau{"Niveau04", 10, 600, "1", 4}, Niveau{"Niveau05", 160, 178, "3", 5},
                      Niveau{"Niveau06", 270, 298, "5", 6}, Niveau{"Niveau07", 540, 598, "10", 7},
                      Niveau{"Niveau081", 1680, 1798, "30", 8},
                      Niveau{"N150coupsen3mn1", 160, 178, "3", 11},
                      Niveau{"N250coupsen5mn1", 270, 298, "5", 12},
                      Niveau{"N350coupsen10mn1", 540, 598, "10", 13},
                      Niveau{"N450coupsen30mn1", 1680, 1798, "30", 14},
                      Niveau{"N550coupsen1h1", 3360, 3598, "60", 15},
                      Niveau{"N650coupsen2h1", 6700, 7198, "120", 16},
                      Niveau{"N7longlong1", 320000, 319998, "500", 17}),
    [](const ::testing::TestParamInfo<Niveau>& i) { return std::string(i.param.article); });

// Calling a handler or a level method directly must give the same state as a click. niveau7
// belongs to N7longlong1 with code 17, not to Niveau07, whose code is 7.
TEST_F(Menus, TheMethodsAndTheMenuItemsAgree)
{
    f->Niveau03Click();
    EXPECT_EQ(niveaux_coches(), std::vector<std::string>{"Niveau03"});
    f->niveau7();
    EXPECT_EQ(niveaux_coches(), std::vector<std::string>{"N7longlong1"});
    EXPECT_EQ(niveau, 17);
}

// The two times are read only when accepte is true; refused rows fill them with 0.
struct Saisie {
    const char* texte;
    bool accepte;
    std::int32_t periode, limite;
};

class Autre : public Menus, public ::testing::WithParamInterface<Saisie> {};

TEST_P(Autre, TypedMinutesAreTakenOnlyWhenUsable)
{
    const Saisie& s = GetParam();
    // Sets a known level first: a refused entry must leave exactly its values, 270, 298 and code
    // 6.
    f->Niveau06->Click();
    f->N8Autre1->Click();
    EXPECT_TRUE(f->Panel9->Visible());
    f->Nbminutes->setText(s.texte);
    f->BitBtn24->Click();
    if (s.accepte) {
        EXPECT_FALSE(f->Panel9->Visible());
        EXPECT_EQ(temps_periode, s.periode);
        EXPECT_EQ(temps_limite, s.limite);
        EXPECT_EQ(niveau, 18);
        EXPECT_EQ(niveaux_coches(), std::vector<std::string>{"N8Autre1"});
    } else {
        // On refusal the panel stays open so that the number can be corrected.
        EXPECT_TRUE(f->Panel9->Visible());
        EXPECT_EQ(temps_periode, 270);
        EXPECT_EQ(temps_limite, 298);
        EXPECT_EQ(niveau, 6);
        EXPECT_EQ(niveaux_coches(), std::vector<std::string>{"Niveau06"});
    }
    // The field keeps the text as typed in both cases: "12abc" counts as 12 but is not rewritten.
    EXPECT_EQ(f->Nbminutes->Text(), s.texte);
}

// Accepted minutes give a period of 55 seconds each and a limit of 60 each, less 2: "12abc" is
// read as 12, so 660 and 718. 9999 is the largest number taken. 4294967301 is 2^32 + 5, which
// would pass as 5 if the reading wrapped at 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Minutes, Autre,
    ::testing::Values(Saisie{"3", true, 165, 178}, Saisie{"10", true, 550, 598},
                      Saisie{"12abc", true, 660, 718}, Saisie{"9999", true, 549945, 599938},
                      Saisie{"abc", false, 0, 0}, Saisie{"0", false, 0, 0}, Saisie{"", false, 0, 0},
                      Saisie{"-5", false, 0, 0}, Saisie{" 7", false, 0, 0}, Saisie{"10000", false, 0, 0},
                      Saisie{"99999999999999999999", false, 0, 0}, Saisie{"4294967301", false, 0, 0}));

// Cancelling does not undo the typing, so the minutes field may differ from the level in force:
// here "25" beside a limit of 358.
TEST_F(Menus, CancellingAutreKeepsTheLevelAndTheTypedNumber)
{
    f->Niveau03->Click();
    f->N8Autre1->Click();
    f->Nbminutes->setText("25");
    f->BitBtn25->Click();
    EXPECT_FALSE(f->Panel9->Visible());
    EXPECT_EQ(niveaux_coches(), std::vector<std::string>{"Niveau03"});
    EXPECT_EQ(temps_limite, 358);
    EXPECT_EQ(f->Nbminutes->Text(), "25");
}

// Needs no form, hence a plain TEST. Text without leading digits gives 0, which the dialog refuses
// like a typed 0.
TEST(Minutes, LeadingDigitsAreReadWithoutOverflow)
{
    EXPECT_EQ(lire_minutes("42"), 42);
    EXPECT_EQ(lire_minutes("12abc"), 12);
    EXPECT_EQ(lire_minutes("abc"), 0);
    EXPECT_EQ(lire_minutes(""), 0);
    // Leading zeros do not count towards the size: seven digits, but the value is still 9999.
    EXPECT_EQ(lire_minutes("0009999"), 9999);
    // Only a result above the maximum is promised for a huge number, which is enough for the
    // caller to refuse it.
    EXPECT_GT(lire_minutes("99999999999999999999999"), max_minutes_autre);
}

// ---- option items -------------------------------------------------------------------------

TEST_F(Menus, OptionItemsStartInTheirDesignStateAndFlip)
{
    const std::pair<TMenuItem*, bool> options[] = {
        {f->Rflexionsurtempsadverse1, true}, {f->Arretrflexionparclicsouris1, true},
        {f->Indicationdesmouvements1, true}, {f->Dcomposerlesprises1, true},
        {f->Bipchaquecoup2, true}, {f->Commentaires1, true}, {f->Humaincontrehumain1, false},
        {f->Ordinateurcontreordinateur1, false}, {f->Jeuenaveugle1, false}};
    for (auto [article, depart] : options)
        EXPECT_EQ(article->Checked(), depart) << article->Name();
    // Only independent items are flipped here, and the second click puts each back. The two
    // opponent items are left out because one can clear the other's mark, as the next test shows.
    for (TMenuItem* a : {f->Rflexionsurtempsadverse1, f->Arretrflexionparclicsouris1,
                         f->Indicationdesmouvements1, f->Dcomposerlesprises1, f->Bipchaquecoup2,
                         f->Commentaires1}) {
        a->Click();
        EXPECT_FALSE(a->Checked()) << a->Name();
        a->Click();
        EXPECT_TRUE(a->Checked()) << a->Name();
    }
}

TEST_F(Menus, HumanAgainstHumanFlipsTheComputersAnswerWithItsCheckMark)
{
    f->Humaincontrehumain1->Click();
    EXPECT_TRUE(f->Humaincontrehumain1->Checked());
    // The flag is the reverse of the check mark: mark on gives 0, mark off gives 1.
    EXPECT_EQ(adversaire_ordinateur, 0);
    f->Humaincontrehumain1->Click();
    EXPECT_FALSE(f->Humaincontrehumain1->Checked());
    EXPECT_EQ(adversaire_ordinateur, 1);

    // Human against human is switched on first, so the next click has a mark to take away.
    f->Humaincontrehumain1->Click();
    f->Ordinateurcontreordinateur1->Click();
    EXPECT_TRUE(f->Ordinateurcontreordinateur1->Checked());
    EXPECT_FALSE(f->Humaincontrehumain1->Checked());
    // The flag follows the mark it takes away, so the two still agree.
    EXPECT_EQ(adversaire_ordinateur, 1);
}

TEST_F(Menus, LibrariesItemFlipsTheEnginesFlagWithIt)
{
    f->Bibliothquesactives1->Click();
    EXPECT_FALSE(f->Bibliothquesactives1->Checked());
    EXPECT_EQ(bibliotheques_actives, 0);
    f->Bibliothquesactives1->Click();
    EXPECT_TRUE(f->Bibliothquesactives1->Checked());
    EXPECT_EQ(bibliotheques_actives, 1);
}

// The size counts units of entrees_par_unite entries, not entries or bytes; the shift goes with it
// and may be negative, as with N0Mo1.
struct Taille {
    const char* article;
    std::int16_t taille;
    std::int8_t decalage;
};

class Tailles : public Menus, public ::testing::WithParamInterface<Taille> {};

TEST_P(Tailles, ASizeReplacesTheTableAndAloneIsChecked)
{
    const Taille& t = GetParam();
    f->find<TMenuItem>(t.article)->Click();
    EXPECT_EQ(taille_hachage, t.taille);
    EXPECT_EQ(decalage_hachage, t.decalage);
    // Widening to 32 bits before multiplying keeps the product unsigned, like the count it is
    // compared with.
    EXPECT_EQ(entrees_en_service(), std::uint32_t(t.taille) * entrees_par_unite);
    // More entries may be allocated than are in use, so only the lower bound is checked.
    EXPECT_GE(entrees_allouees(), entrees_en_service());
    EXPECT_EQ(coches({f->N0Mo1, f->N07Mo1, f->N15Mo1, f->N3Mo1, f->N5Mo1, f->N10Mo1, f->N15Mo2,
                      f->N30Mo1}),
              std::vector<std::string>{t.article});
}

// N15Mo1 and N15Mo2 are different items, with 100 and 1000 units. The N15Mo1 row repeats the size
// set at start-up, so it checks choosing the current size again.
INSTANTIATE_TEST_SUITE_P(
    Tables, Tailles,
    ::testing::Values(Taille{"N0Mo1", 10, -4}, Taille{"N07Mo1", 50, 0}, Taille{"N15Mo1", 100, 2},
                      Taille{"N3Mo1", 200, 2}, Taille{"N5Mo1", 350, 2}, Taille{"N10Mo1", 700, 4},
                      Taille{"N15Mo2", 1000, 6}, Taille{"N30Mo1", 2000, 8}),
    [](const ::testing::TestParamInfo<Taille>& i) { return std::string(i.param.article); });

TEST_F(Menus, AboutPanelOpensAndItsOkRepaintsTheBoard)
{
    f->Apropos1->Click();
    EXPECT_TRUE(f->Panel8->Visible());
    EXPECT_EQ(f->Label5->Caption(), "TAVELIN 3D");
    f->BitBtn6->Click();
    EXPECT_FALSE(f->Panel8->Visible());
    f->Alphabeticalnumber1->Click();   // does nothing
}

} // namespace
} // namespace essai
