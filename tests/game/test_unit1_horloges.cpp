// The clocks on a time base the test moves by hand: the display, pause, reset, the engine's
// setting, the month's end, and the time control of a rated match.
#include "support_unit1.h"

namespace essai {
namespace {

// A time base that moves only when told to; the day-of-month base can be set apart from the
// monotonic one, to play the end of a month.
class TempsFactice : public SourceTemps {
public:
    std::int32_t heure() override { return heure_; }
    std::int64_t monotone() override { return monotone_; }
    void avancer(int secondes)
    {
        heure_ += secondes;
        monotone_ += secondes;
    }
    std::int32_t heure_ = 15 * 86400 + 10 * 3600;
    std::int64_t monotone_ = 1000;
};

class Horloges : public Fenetre {
protected:
    void SetUp() override
    {
        Fenetre::SetUp();
        installer_source_temps(&temps);
        ASSERT_TRUE(f->Introduction());
        ASSERT_EQ(tour_ordinateur, 0);
    }
    std::string blanc() { return f->minblanc->Caption() + ":" + f->secblanc->Caption(); }
    std::string blanc_3d() { return f->minblanc3d->Caption() + ":" + f->secblanc3d->Caption(); }
    std::string noir() { return f->minnoir->Caption() + ":" + f->secnoir->Caption(); }
    std::string noir_3d() { return f->minnoir3d->Caption() + ":" + f->secnoir3d->Caption(); }
    TempsFactice temps;
};

TEST_F(Horloges, ThePersonsClockShowsMinutesAndTwoDigitSeconds)
{
    const std::pair<int, const char*> cas[] = {{0, "0:00"}, {5, "0:05"}, {65, "1:05"}, {75, "1:15"},
                                                {600, "10:00"}, {3725, "62:05"}};
    for (auto [secondes, attendu] : cas) {
        debuter_tours();
        temps.avancer(secondes);
        f->ajouter_temps();
        EXPECT_EQ(blanc(), attendu) << secondes;
        EXPECT_EQ(blanc_3d(), attendu) << secondes;
        EXPECT_EQ(temps_courant_blancs, secondes);
        EXPECT_EQ(temps_blancs, 0);   // a tick does not change the total
    }
    EXPECT_EQ(noir(), "0:00");
}

TEST_F(Horloges, TheClockOfTheSideToMoveRunsOnFromItsTotal)
{
    trait = 1;
    temps_noirs = 100;
    debuter_tours();
    temps.avancer(20);
    f->ajouter_temps();
    EXPECT_EQ(noir(), "2:00");
    EXPECT_EQ(noir_3d(), "2:00");
    EXPECT_EQ(temps_courant_noirs, 120);
    EXPECT_EQ(blanc(), "0:00");
}

TEST_F(Horloges, TicksDoNothingWhileTheComputerIsToMove)
{
    tour_ordinateur = 1;
    temps.avancer(30);
    f->ajouter_temps();
    EXPECT_EQ(blanc(), "0:00");
    EXPECT_EQ(temps_courant_blancs, 0);
}

TEST_F(Horloges, PauseFreezesAndTheTurnRestartsFromTheTotal)
{
    temps_blancs = 50;
    debuter_tours();
    temps.avancer(40);
    f->ajouter_temps();
    EXPECT_EQ(blanc(), "1:30");

    f->Pause2Click();
    EXPECT_FALSE(f->Timer1->Enabled());
    EXPECT_TRUE(f->Pause2->Checked());
    temps.avancer(100);
    EXPECT_EQ(blanc(), "1:30");

    f->Pause2Click();
    EXPECT_TRUE(f->Timer1->Enabled());
    EXPECT_FALSE(f->Pause2->Checked());
    temps.avancer(5);
    f->ajouter_temps();
    EXPECT_EQ(blanc(), "0:55");   // 50 + 5: neither the 40 before the pause nor the pause count
}

TEST_F(Horloges, ResettingShowsZeroEverywhereAndEndsAMatch)
{
    temps_blancs = 75;
    temps_noirs = 130;
    mode_partie = 1;
    debuter_tours();
    temps.avancer(9);
    f->ajouter_temps();
    f->Horlogeszro1Click();
    for (TLabel* l : {f->minblanc, f->minnoir, f->minblanc3d, f->minnoir3d})
        EXPECT_EQ(l->Caption(), "0") << l->Name();
    for (TLabel* l : {f->secblanc, f->secnoir, f->secblanc3d, f->secnoir3d})
        EXPECT_EQ(l->Caption(), "00") << l->Name();
    EXPECT_EQ(temps_blancs, 0);
    EXPECT_EQ(temps_noirs, 0);
    EXPECT_EQ(mode_partie, 0);
    EXPECT_EQ(debut_tour_blancs, temps.heure_);
    EXPECT_EQ(debut_tour_noirs, temps.heure_);
    // The game goes on unrated: the match time control no longer acts.
    temps_noirs = 10000;
    trait = 1;
    controle_temps(f);
    EXPECT_EQ(mode_partie, 0);
}

TEST_F(Horloges, TheEngineSetsTheComputersClockUnlessItThinksOnThePersonsTime)
{
    trait = 1;
    regler_horloge(f, 185);
    EXPECT_EQ(temps_noirs, 185);
    EXPECT_EQ(min_noirs, 3);
    EXPECT_EQ(sec_noirs, 5);
    EXPECT_EQ(noir(), "3:05");
    EXPECT_EQ(noir_3d(), "3:05");

    hote().afficher_horloge(190);   // the engine's way in
    EXPECT_EQ(noir(), "3:10");

    reflexion_continue = 1;
    regler_horloge(f, 400);
    EXPECT_EQ(temps_noirs, 190);
    EXPECT_EQ(noir(), "3:10");
}

TEST_F(Horloges, AMonthsEndDoesNotTurnTheClockBack)
{
    temps.heure_ = 31 * 86400 + 23 * 3600 + 59 * 60 + 50;
    debuter_tours();
    // Twenty seconds later the day-of-month base has restarted at the 1st.
    temps.monotone_ += 20;
    temps.heure_ = 1 * 86400 + 10;
    f->ajouter_temps();
    EXPECT_EQ(blanc(), "0:20");
}

TEST_F(Horloges, AStampSetDirectlyIsCountedFrom)
{
    // Other parts of the game set the turn stamps with the time base itself.
    temps.avancer(500);
    debut_tour_blancs = temps.heure_ - 12;
    f->ajouter_temps();
    EXPECT_EQ(blanc(), "0:12");
    temps.avancer(3);
    f->ajouter_temps();
    EXPECT_EQ(blanc(), "0:15");
    // Set to a moment the time base has not reached (a month's end between): never negative.
    debut_tour_blancs = temps.heure_ + 1000;
    f->ajouter_temps();
    EXPECT_EQ(blanc(), "0:00");
    temps.avancer(4);
    f->ajouter_temps();
    EXPECT_EQ(blanc(), "0:04");
}

// The match time control at level "5 : Excellence" (temps_limite 178).
struct CasMatch {
    const char* cas;
    std::uint8_t ordinateur;     // side the computer plays, which is trait when it checks
    std::int32_t points;         // the person's rating
    std::int32_t blancs, noirs;  // clocks
    int coup;
    bool fini;
    std::int32_t resultat;       // 0 black won, 2 white won
};

class ControleTemps : public Horloges, public ::testing::WithParamInterface<CasMatch> {};

TEST_P(ControleTemps, EndsTheMatchWhenAClockPassesTheLimit)
{
    const CasMatch& c = GetParam();
    mode_partie = 1;
    resultat_partie = 3;
    trait = c.ordinateur;
    couleur_ordinateur = c.ordinateur;
    (c.ordinateur == 1 ? points_blancs : points_noirs) = c.points;
    temps_blancs = c.blancs;
    temps_noirs = c.noirs;
    coup_courant = static_cast<std::uint8_t>(c.coup);
    controle_temps(f);
    EXPECT_EQ(mode_partie, c.fini ? 5 : 1);
    if (c.fini) {
        EXPECT_EQ(resultat_partie, c.resultat);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Excellence, ControleTemps,
    ::testing::Values(
        CasMatch{"computer at 180 goes on", 1, 1900, 0, 180, 20, false, 0},
        CasMatch{"computer at 181 loses", 1, 1900, 0, 181, 20, true, 2},
        CasMatch{"person 1700 at 361 goes on", 1, 1700, 361, 0, 20, false, 0},
        CasMatch{"person 1700 at 362 loses", 1, 1700, 362, 0, 20, true, 0},
        CasMatch{"person 1800 at 181 loses", 1, 1800, 181, 0, 20, true, 0},
        CasMatch{"computer white at 181 loses", 0, 1900, 181, 0, 20, true, 0},
        CasMatch{"both over: black is tested first", 1, 1900, 400, 400, 20, true, 2},
        CasMatch{"both over, computer white: black first", 0, 1900, 400, 400, 20, true, 2},
        CasMatch{"from the 100th half-move a second period", 1, 1900, 0, 358, 100, false, 0},
        CasMatch{"over the second period", 1, 1900, 0, 359, 100, true, 2},
        CasMatch{"a third period from the 160th", 1, 1900, 0, 536, 160, false, 0}),
    [](const ::testing::TestParamInfo<CasMatch>& i) {
        std::string n;
        for (const char* p = i.param.cas; *p; ++p)
            n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

TEST_F(Horloges, OutsideAMatchTheClocksEndNothing)
{
    mode_partie = 0;
    trait = 1;
    temps_noirs = 100000;
    controle_temps(f);
    EXPECT_EQ(mode_partie, 0);
}

TEST_F(Horloges, AHugeLimitCannotOverflowTheMatchLimit)
{
    EXPECT_EQ(limite_match(178, 99), 180);
    EXPECT_EQ(limite_match(178, 100), 358);
    EXPECT_EQ(limite_match(178, 159), 358);
    EXPECT_EQ(limite_match(178, 160), 536);
    EXPECT_GT(limite_match(std::numeric_limits<std::int32_t>::max(), 254), 0);
}

} // namespace
} // namespace essai
