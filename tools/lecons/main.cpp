// lecons FOLDER SOURCE...: reads each lesson source, plays its line with the engine's move
// generator, confirms the win at the end of it with the endgame tables or a fixed-depth search,
// and writes NAME.dam (the game, shown at its first position, its line in the move list) and
// NAME.damt (the comment, CR LF) into FOLDER. Exit code 1 on the first lesson that does not hold.
//
// A source is lines "key: value":
//   position: W:W21,22,K5:B1,2,K30   side to move, then the squares (engine numbering, K a king)
//   ligne: 22-18 13x22 ...            the winning line, each move as from, - or x, to
//   gain: recherche | base | pion     the search confirms the first move and its gain, or the
//                                     endgame table the loss of the side to move at the end;
//                                     pion: the search confirms the first move and a man won,
//                                     and the line ends a man up or more
//   depart: 6                         optional: the lesson is shown after this many half-moves
//                                     of the line (an opening played out); its first move is the
//                                     one after them
//   commentaire: ...                  one or more lines of the French comment
#include "tools/dama/programme.h"
#include "tools/dama/position.h"

#include "engine/bases.h"
#include "engine/coups.h"
#include "engine/hachage.h"
#include "engine/hote.h"
#include "engine/reflechir.h"
#include "engine/temps.h"
#include "game/Unit1.h"
#include "platform/system/paths.h"

#include <cstdio>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int profondeur_verification = 12;
constexpr int gain_partie = 3000;   // a man and a half: the game is won
constexpr int gain_pion = 1500;     // three quarters of a man: a man won, give or take the position

struct Lecon {
    std::string nom, position, ligne, gain;
    int depart = 0;
    std::vector<std::string> commentaire;
};

bool lire_depart(const std::string& valeur, int& depart)
{
    char reste = 0;
    return std::sscanf(valeur.c_str(), "%d%c", &depart, &reste) == 1 && depart >= 0 && depart < 250;
}

bool lire_lecon(const std::string& chemin, Lecon& l, std::string& erreur)
{
    std::ifstream in(chemin);
    if (!in) {
        erreur = "cannot read";
        return false;
    }
    l.nom = ExtractFileName(ChangeFileExt(chemin, ""));
    std::string t;
    while (std::getline(in, t)) {
        if (!t.empty() && t.back() == '\r')
            t.pop_back();
        const auto d = t.find(':');
        if (t.empty() || t[0] == '#')
            continue;
        if (d == std::string::npos) {
            erreur = "line without a key: " + t;
            return false;
        }
        const std::string cle = t.substr(0, d);
        std::string valeur = t.substr(d + 1);
        if (!valeur.empty() && valeur[0] == ' ')
            valeur.erase(0, 1);
        if (cle == "position")
            l.position = valeur;
        else if (cle == "ligne")
            l.ligne = valeur;
        else if (cle == "gain")
            l.gain = valeur;
        else if (cle == "commentaire")
            l.commentaire.push_back(valeur);
        else if (cle == "depart") {
            if (!lire_depart(valeur, l.depart)) {
                erreur = "depart must be a number of half-moves: " + valeur;
                return false;
            }
        } else {
            erreur = "unknown key " + cle;
            return false;
        }
    }
    if (l.position.empty() || l.ligne.empty() || l.commentaire.empty()) {
        erreur = "position, ligne and commentaire are needed";
        return false;
    }
    return true;
}

// The table's word on the final position: the side to move there loses.
bool confirmer_par_base(std::uint8_t camp, std::string& erreur)
{
    if (compter_coups(camp) == 0)
        return true;
    SondageBase s{};
    if (!decrire_sondage(static_cast<std::int8_t>(camp), 1, s) || !s.disponible) {
        erreur = "no endgame table holds the final position";
        return false;
    }
    if (s.valeur >= 0) {
        erreur = "the endgame table does not give the loss to the side to move at the end";
        return false;
    }
    return true;
}

// Men and kings of camp less those of the other side, on damier.
int avance_materielle(std::uint8_t camp)
{
    int avance = 0;
    for (int s = 1; s <= 32; ++s) {
        if (damier[s] != vide)
            avance += ((damier[s] >= pion_noir) == (camp == 1)) ? 1 : -1;
    }
    return avance;
}

// The line of a "pion" lesson leaves the side that found the move at least a man further ahead
// than it was at the lesson's position.
bool confirmer_pion_gagne(std::uint8_t camp, int avance_depart, std::string& erreur)
{
    if (avance_materielle(camp) - avance_depart >= 1)
        return true;
    erreur = "the line does not end a man up";
    return false;
}

// A search at fixed depth from the lesson's position chooses the line's first move, with a score
// of at least seuil for the side to move (scores are the side to move's).
bool confirmer_par_recherche(std::uint8_t camp, int a, int b, int seuil, std::string& erreur)
{
    trait = camp;
    temps_periode = 32000;
    temps_limite = 32000;
    profondeur_imposee = profondeur_verification;
    secondes_imposees = 0;
    std::uint8_t travail[33];
    std::memcpy(travail, damier, sizeof travail);
    const std::uint8_t r = reflechir(camp);
    std::memcpy(damier, travail, sizeof damier);
    compter_pieces();
    if (r == reflechir_sans_coup || r == reflechir_coup_unique) {
        erreur = "the position leaves nothing to find";
        return false;
    }
    const Coup& c = listes_coups[1][r];
    if (c.depart != a || c.arrivee != b || score_precedent < seuil) {
        erreur = "the search plays " + std::to_string(c.depart) + "-" + std::to_string(c.arrivee) +
                 " with score " + std::to_string(score_precedent);
        return false;
    }
    return true;
}

bool verifier_et_enregistrer(const Lecon& l, const std::string& dossier, std::string& erreur)
{
    PositionDama p{};
    if (!lire_position(l.position, p, erreur))
        return false;
    installer_position(p);
    std::memset(historique_partie, 0, sizeof historique_partie);
    std::snprintf(nom_blancs, sizeof nom_blancs, "Blancs");
    std::snprintf(nom_noirs, sizeof nom_noirs, "Noirs");
    coup_courant = 0;
    case_depart = case_arrivee = nb_prises = 0;
    temps_blancs = temps_noirs = 0;
    memoriser_position();

    if (l.gain != "base" && l.gain != "recherche" && l.gain != "pion") {
        erreur = "gain must be base, recherche or pion";
        return false;
    }
    std::uint8_t camp = p.camp;
    std::uint8_t camp_depart = camp;
    int avance_depart = 0;
    std::istringstream coups(l.ligne);
    std::string c;
    while (coups >> c) {
        int a = 0, b = 0;
        bool prise = false;
        if (!lire_demi_coup(c, a, b, prise)) {
            erreur = "unreadable move " + c;
            return false;
        }
        const Coup* coup = trouver_coup_legal(camp, a, b);
        if (!coup || (coup->nb_prises != 0) != prise) {
            erreur = "illegal move " + c;
            return false;
        }
        const Coup joue = *coup;   // the search below reuses the move lists
        if (coup_courant == l.depart) {
            camp_depart = camp;
            avance_depart = avance_materielle(camp);
            if (l.gain != "base" &&
                !confirmer_par_recherche(camp, a, b, l.gain == "pion" ? gain_pion : gain_partie, erreur))
                return false;
        }
        jouer_coup_partie(joue);
        camp ^= 1;
        ++coup_courant;
        case_depart = joue.depart;
        case_arrivee = joue.arrivee;
        nb_prises = joue.nb_prises;
        memoriser_position();
    }
    if (coup_courant <= l.depart) {
        erreur = "the line has no move after depart";
        return false;
    }
    if (l.gain == "base" && !confirmer_par_base(camp, erreur))
        return false;
    if (l.gain == "pion" && !confirmer_pion_gagne(camp_depart, avance_depart, erreur))
        return false;

    // Saved at the lesson's position, the line kept as the game's last half-move.
    const int fin = coup_courant;
    coup_courant = l.depart;
    trait = camp_depart;
    historique_partie[0].damier[0] = static_cast<std::uint8_t>(fin);
    niveau = 4;
    nb_minutes = 1;
    temps_periode = 10;
    temps_limite = 600;
    taille_hachage = taille_hachage_defaut;
    langue = 0;
    const std::string base = IncludeTrailingPathDelimiter(dossier) + l.nom;
    if (!sauver_partie((base + ".dam").c_str())) {
        erreur = "cannot write " + base + ".dam";
        return false;
    }
    std::string texte;
    for (const std::string& t : l.commentaire)
        texte += t + "\r\n";
    if (!WriteFileReplacing(base + ".damt", texte)) {
        erreur = "cannot write " + base + ".damt";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: lecons FOLDER SOURCE...\n");
        return 2;
    }
    const std::string dossier = chemin_absolu(argv[1]);
    std::vector<std::string> sources;
    for (int i = 2; i < argc; ++i)
        sources.push_back(chemin_absolu(argv[i]));
    if (!preparer_moteur(""))
        return 1;
    definir_repertoire_bases(dossier_programme());
    charger_bases_finales();
    std::error_code ec;
    std::filesystem::create_directories(dossier, ec);
    HoteMoteur muet;
    installer_hote(&muet);
    for (const std::string& s : sources) {
        Lecon l;
        std::string erreur;
        if (!lire_lecon(s, l, erreur) || !verifier_et_enregistrer(l, dossier, erreur)) {
            std::fprintf(stderr, "lecons: %s: %s\n", s.c_str(), erreur.c_str());
            return 1;
        }
        std::printf("%s\n", l.nom.c_str());
    }
    return 0;
}
