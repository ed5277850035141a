// The end of a game: its result and text on the end-of-game panel, the sounds, and after a rated
// match the two new ratings, shown and written back into the ratings list and "points.dat".
// Its texts are French in every interface language.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "game/Unit1.h"
#include "platform/system/sound.h"

std::uint8_t partie_terminee;

namespace {

constexpr int resultat_inconnu = -1;

using I64 = std::int64_t;

// A rating change beyond this moves any 32-bit rating to the other end; keeping the working
// value under it keeps every product inside 128 bits and the result inside 64.
constexpr I64 plafond_ecart = I64{1} << 33;

I64 borner_ecart(__int128 v)
{
    return static_cast<I64>(std::clamp<__int128>(v, -plafond_ecart, plafond_ecart));
}

std::int32_t borner_32(I64 v)
{
    return static_cast<std::int32_t>(std::clamp<I64>(v, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

// The points that move from loser to winner: |gagnant - perdant| scaled by perdant / gagnant,
// divided by 20, scaled again `encore` times, plus 5. Each product is taken before its division.
I64 ecart_gain(I64 gagnant, I64 perdant, int encore)
{
    // A rating of zero or below would divide by zero or turn the ratio's sign: it counts as 1.
    const I64 g = std::max<I64>(gagnant, 1);
    const I64 p = std::max<I64>(perdant, 1);
    I64 d = borner_ecart(static_cast<__int128>(std::llabs(gagnant - perdant)) * p / g);
    d /= 20;
    for (int i = 0; i < encore; ++i)
        d = borner_ecart(static_cast<__int128>(d) * p / g);
    return d + 5;
}

// Whether camp has no legal move in the shown position. The handlers that end a game (a time-out,
// an accepted draw, a resignation) may run in a pump inside a search, so the engine's working
// board and root list are put back as they were.
bool sans_coup(std::uint8_t camp)
{
    static Coup liste[max_coups_liste];
    std::uint8_t plateau[33];
    std::memcpy(plateau, damier, sizeof plateau);
    const bool liste_prete = listes_coups[1] != nullptr;
    if (liste_prete)
        std::memcpy(liste, listes_coups[1], sizeof liste);
    const std::uint8_t n1 = nb_coups[1];
    const std::uint8_t prises = nb_prises;
    const std::int8_t prof = prof_courante;

    std::memcpy(damier, damier_affiche, sizeof damier);
    damier[0] = hors_damier;
    prof_courante = 1;
    const bool bloque = generer_coups(camp) == 0;

    std::memcpy(damier, plateau, sizeof plateau);
    if (liste_prete)
        std::memcpy(listes_coups[1], liste, sizeof liste);
    nb_coups[1] = n1;
    nb_prises = prises;
    prof_courante = prof;
    return bloque;
}

void jouer_son(TForm1* f, const char* son)
{
    if (son && f->Commentaires1->Checked())
        sndPlaySound(son);
}

std::string ligne_points(const std::string& nom, std::int32_t avant, std::int32_t apres)
{
    char t[64];
    std::snprintf(t, sizeof t, " passe de %4d à %4d", avant, apres);
    return nom + t;
}

void ecrire_point(TForm1* f, std::int32_t ligne, std::int32_t points)
{
    TStrings& lignes = f->ListBox14->Items();
    if (ligne >= 0 && ligne < lignes.Count())
        lignes.setStrings(ligne, std::to_string(points));
}

void noter_match(TForm1* f, int resultat)
{
    mode_partie = 5;
    const NouveauxPoints n = nouveaux_points(points_blancs, points_noirs, resultat);
    f->Resultat_noir->setCaption(ligne_points(f->Nom_noir->Caption(), points_noirs, n.noirs));
    f->Resultat_blanc->setCaption(ligne_points(f->Nom_blanc->Caption(), points_blancs, n.blancs));
    if (joueur_blancs < 0 && joueur_noirs < 0)
        return;
    ecrire_point(f, joueur_blancs, n.blancs);
    ecrire_point(f, joueur_noirs, n.noirs);
    // A file that cannot be written keeps its old contents; the game goes on.
    try {
        f->ListBox14->Items().SaveToFile("points.dat");
    } catch (const std::exception&) {
        message_erreur("Impossible d'ouvrir ce fichier");
    }
}

} // namespace

NouveauxPoints nouveaux_points(std::int32_t w, std::int32_t b, int resultat)
{
    const I64 W = w, B = b;
    if (resultat == 0) {
        const I64 d = ecart_gain(B, W, 3);
        return {borner_32(W - d), borner_32(B + d)};
    }
    if (resultat == 2) {
        const I64 d = ecart_gain(W, B, 2);
        return {borner_32(W + d), borner_32(B - d)};
    }
    return {borner_32(W - (W - B) / 10), borner_32(B - (B - W) / 10)};
}

void fin_de_partie(TForm1* f, std::uint8_t raison)
{
    if (mode_partie == 5)
        return;

    int resultat = resultat_inconnu;
    if (sans_coup(0))
        resultat = 0;
    else if (sans_coup(1))
        resultat = 2;

    std::string texte = f->qui_gagne->Caption();
    const char* son_bloque = nullptr;
    if (resultat != resultat_inconnu) {
        const int gagnant = resultat == 2 ? 0 : 1;
        if (mode_partie == 0) {
            if (f->Humaincontrehumain1->Checked()) {
                texte = gagnant == 0 ? "Gain des blancs" : "Gain des noirs";
            } else if (gagnant == couleur_ordinateur) {
                texte = "Désolé, TAVELIN a gagné";
                son_bloque = "Perdu.wav";
            } else {
                texte = "Bravo, vous avez gagné";
                son_bloque = "gagne.wav";
            }
        } else {
            texte = (gagnant == 0 ? f->Nom_blanc : f->Nom_noir)->Caption() + " gagne";
        }
    }
    // The blocked side's sound, then the reason's own after it.
    jouer_son(f, son_bloque);

    const char* son = nullptr;
    const int gain_ordinateur = couleur_ordinateur == 0 ? 2 : 0;
    const int gain_joueur = couleur_ordinateur == 1 ? 2 : 0;
    switch (raison) {
    case 1:
        texte = "Match nul !";
        resultat = 1;
        break;
    case 4:
        texte = "Temps dépassé, gain TAVELIN";
        son = "Perdu.wav";
        resultat = gain_ordinateur;
        break;
    case 5:
        texte = "Temps dépassé, vous gagnez";
        son = "gagne.wav";
        resultat = gain_joueur;
        break;
    case 6:
        texte = "Vous abandonnez, gain TAVELIN";
        son = "Perdu.wav";
        resultat = gain_ordinateur;
        break;
    default:
        break;
    }
    f->qui_gagne->setCaption(texte);
    jouer_son(f, son);
    // A session's games go on without a panel.
    if (mode_session == 0) {
        f->fin_de_parties->setVisible(true);
        f->fin_de_parties->BringToFront();
    }

    if (mode_partie == 0) {
        f->Resultat_noir->setCaption("");
        f->Resultat_blanc->setCaption("");
    } else if (resultat != resultat_inconnu) {
        noter_match(f, resultat);
    }

    for (TMenuItem* m : {f->Fichier1, f->Edition1, f->Joueurs1, f->Niveau1, f->Ouvertures1,
                         f->Numroterlescase1, f->Analyse2, f->Reprendrecoups1, f->Avancercoups1,
                         f->Reveniraudbut1, f->Allerlafin1})
        m->setEnabled(true);
    f->Probleme->setEnabled(true);
    const bool analyser = analyse_de_session(f);
    if (f->Ordinateurcontreordinateur1->Checked() && !analyser)
        f->Ordinateurcontreordinateur1->setChecked(false);
    partie_terminee = 1;
    if (reflexion_continue != 0)
        arret = 1;   // thinking on the player's time stops with the game
    f->Arretrflexionparclicsouris1->setEnabled(true);
    if (resultat != resultat_inconnu)
        resultat_partie = resultat;
    // The session goes on: the game's analysis, its learning and the next game.
    if (analyser)
        f->Analyser();
}

void TForm1::BitBtn13Click(TComponent*)
{
    fin_de_parties->setVisible(false);
    placer_pions();
}
