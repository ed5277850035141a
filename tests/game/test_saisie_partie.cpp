// Games played on from a set-up position, as a player makes them on the program folder the build
// generates: "Installer une position", the board emptied, the pieces placed by clicks, the panels
// set, and the tab left, all through the game loop; then the game goes on by clicks against the
// computer. Each case photographs the set-up tab and the game that followed as
// screenshots/saisie_*.png. Skipped when the program folder is missing.
#include <QTabWidget>

#include <functional>
#include <vector>

#include "support_programme.h"
#include "support_clic.h"

namespace essai {
namespace {

class SaisiePartie : public SurLeProgramme {
protected:
    SaisiePartie() : SurLeProgramme("tavelin-saisie-partie") {}
};

bool blanche(std::uint8_t c) { return c == pion_blanc || c == dame_blanche; }
bool noire(std::uint8_t c) { return c == pion_noir || c == dame_noire; }
bool du_camp(std::uint8_t c, int camp) { return camp == 0 ? blanche(c) : noire(c); }

struct Cas {
    const char* nom;
    int couleur_ordinateur;
    bool ordinateur_d_abord;
    bool inverse;
};

// White: men on 22, 23, 27 and a king on 18; black: men on 6, 7, 11 and a king on 25.
const std::pair<int, std::uint8_t> position_type[] = {
    {22, pion_blanc}, {23, pion_blanc}, {27, pion_blanc}, {18, dame_blanche},
    {6, pion_noir},   {7, pion_noir},   {11, pion_noir},  {25, dame_noire},
};

TEST_F(SaisiePartie, AGameGoesOnFromASetUpPositionFromEitherSide)
{
    if (!pret())
        return;
    const Cas cas[] = {
        {"ordinateur_blanc_d_abord", 0, true, false},
        {"ordinateur_noir_d_abord_inverse", 1, true, true},
        {"joueur_blanc_d_abord", 1, false, false},
        {"joueur_noir_d_abord_inverse", 0, false, true},
    };
    TForm1* f = Form1;
    f->SpeedButton6Click();
    ASSERT_EQ(f->Intro, nullptr);
    f->Rflexionsurtempsadverse1->setChecked(false);
    f->Dcomposerlesprises1->setChecked(false);
    f->Commentaires1->setChecked(false);
    f->Niveau01Click();

    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        f->fin_de_parties->setVisible(false);
        // The set-up, one user action per pump of the loop.
        std::vector<std::function<void()>> actions;
        actions.push_back([f] { f->Installeruneposition1Click(); });
        actions.push_back([f] { f->vider1->Click(); });
        if (c.inverse)
            actions.push_back([f] { f->Bas_Haut->Click(); });
        for (const auto& [s, piece] : position_type) {
            TSpeedButton* bouton = piece == pion_blanc     ? f->SpeedButton10
                                   : piece == dame_blanche ? f->SpeedButton11
                                   : piece == pion_noir    ? f->SpeedButton12
                                                           : f->SpeedButton13;
            actions.push_back([bouton] { bouton->Click(); });
            actions.push_back([f, s] { cliquer_case(f, s); });
        }
        // The computer's colour, clicked until the panel names it; the move goes to the person.
        actions.push_back([f] { f->Couleurordi->Click(); });
        actions.push_back([f, &c] {
            if (!legende_couleur_ordinateur(f->Couleurordi->Caption(), c.couleur_ordinateur))
                f->Couleurordi->Click();
        });
        if (c.ordinateur_d_abord)
            actions.push_back([f] { f->Couleurjoue->Click(); });
        actions.push_back([f, &c] { photographier(f, std::string("saisie_") + c.nom + ".png"); });
        actions.push_back([f] {
            f->Onglet->userSelects(f->Onglet->tabs()->indexOf(f->Liste->Widget()));
        });

        std::uint8_t position[33] = {};
        const int camp_ordinateur = c.couleur_ordinateur;
        const int camp_joueur = 1 - camp_ordinateur;
        const int premier = c.ordinateur_d_abord ? camp_ordinateur : camp_joueur;
        std::size_t suivante = 0;
        JoueurScripte joueur;
        repeter([&] {
            if (suivante < actions.size()) {
                if (clic_en_attente == 0)
                    actions[suivante++]();
                if (suivante == actions.size())
                    std::memcpy(position, damier_affiche, sizeof position);
                return true;
            }
            if (f->fin_de_parties->Visible() || coup_courant >= 6) {
                quitter_boucle_de_jeu();
                return false;
            }
            joueur.jouer(f, camp_joueur);
            return true;
        });
        boucle_de_jeu(f);
        photographier(f, std::string("saisie_") + c.nom + "_suite.png");

        EXPECT_EQ(mode_saisie, 0);
        EXPECT_FALSE(f->Probleme->Visible());
        EXPECT_EQ(damier_inverse, c.inverse ? 1 : 0);
        for (const auto& [s, piece] : position_type)
            EXPECT_EQ(position[s], piece) << s;
        EXPECT_EQ(std::memcmp(historique_partie[0].damier + 1, position + 1, 32), 0);
        ASSERT_GE(coup_courant, 2);
        // The sides alternate from the one the panels gave the move to.
        for (int h = 1; h <= coup_courant; ++h) {
            const int camp = (premier + h - 1) % 2;
            EXPECT_TRUE(du_camp(historique_partie[h].damier[historique_partie[h].arrivee], camp)) << h;
            EXPECT_TRUE(du_camp(historique_partie[h - 1].damier[historique_partie[h].depart], camp)) << h;
        }
        EXPECT_EQ(couleur_ordinateur, camp_ordinateur);
        f->remplir();   // the next case starts from a fresh game, unflipped
    }
}

} // namespace
} // namespace essai
