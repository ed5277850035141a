// Players and ratings: the roster of "joueurs.dat" (names) and "points.dat" (ratings), line 0 the
// computer, and its two panels "Nouveau joueur" and "Effacer un joueur".
//
// The two files are one roster: line i of one belongs with line i of the other. They are read as
// a pair and brought into step (a missing rating line reads as a starting rating, a rating line
// without a name is dropped), and every change writes both as one replacement, so a full disk or
// a crash never leaves names and ratings apart. The panels re-read the files when they commit, so
// a change never starts from lists that the files no longer match.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

#include "game/Unit1.h"
#include "platform/system/paths.h"

const char* const fichier_joueurs = "joueurs.dat";
const char* const fichier_points = "points.dat";

namespace {

// A person's line that has no rating: the rating a new player starts with when nothing else is
// chosen.
constexpr const char* points_sans_ligne = "1800";

// The new player's name as one line of the roster: a control character (a pasted line break)
// would split the line and put both files out of step, so each becomes a blank.
std::string nom_sur_une_ligne(std::string nom)
{
    for (char& c : nom)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return nom;
}

std::string points_depart(TForm1* f)
{
    char t[16];
    const int points = f->K1600->Checked() ? 1600 : f->K1700->Checked() ? 1700 : 1800;
    std::snprintf(t, sizeof t, "%4d", points);
    return t;
}

[[noreturn]] void echec_ecriture()
{
    throw EFCreateError(Format("Impossible de créer le fichier %s", fichier_joueurs));
}

} // namespace

std::int32_t lire_points(const std::string& ligne)
{
    std::size_t i = 0;
    while (i < ligne.size() && std::isspace(static_cast<unsigned char>(ligne[i])))
        ++i;
    bool negatif = false;
    if (i < ligne.size() && (ligne[i] == '+' || ligne[i] == '-'))
        negatif = ligne[i++] == '-';
    long long v = 0;
    for (; i < ligne.size() && ligne[i] >= '0' && ligne[i] <= '9'; ++i)
        v = std::min<long long>(v * 10 + (ligne[i] - '0'), INT_MAX + 1LL);
    v = negatif ? -v : v;
    return static_cast<std::int32_t>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

void lire_roster(TStrings& noms, TStrings& points)
{
    TStringList n, p;
    n.LoadFromFile(fichier_joueurs);
    p.LoadFromFile(fichier_points);
    if (n.Count() == 0)
        n.Add(nom_ordinateur);
    while (p.Count() > n.Count())
        p.Delete(p.Count() - 1);
    while (p.Count() < n.Count())
        p.Add(p.Count() == 0 ? std::to_string(points_ordinateur_depart) : points_sans_ligne);
    noms.Assign(n);
    points.Assign(p);
}

bool ecrire_roster(const TStrings& noms, const TStrings& points)
{
    return WriteFilesReplacing({{fichier_joueurs, noms.Text()}, {fichier_points, points.Text()}});
}

void TForm1::relier_joueurs()
{
    Match21->OnClick = [this] { Match21Click(); };
    BitBtn22->OnClick = [this] { BitBtn7Click(); };
    BitBtn23->OnClick = [this] { OClick(); };
    Effacerunjoueur1->OnClick = [this] { Effacerunjoueur1Click(); };
    ListBox15->OnClick = [this] { ListBox7Click(); };
    BitBtn20->OnClick = [this] { BitBtn20Click(); };
    BitBtn21->OnClick = [this] { BitBtn12Click(); };
    RamenerTav->OnClick = [this] { RamenerTavClick(); };
}

void TForm1::Match21Click(TComponent*)
{
    Nouveau_joueur->setVisible(true);
    Nouveau_joueur->BringToFront();
    lire_roster(ListBox9->Items(), ListBox14->Items());
}

void TForm1::BitBtn7Click(TComponent*)
{
    const std::string nom = nom_sur_une_ligne(Joueur->Text());
    const std::string points = points_depart(this);
    if (nom.empty())
        return;
    TStringList noms, lignes_points;
    lire_roster(noms, lignes_points);
    noms.Add(nom);
    lignes_points.Add(points);
    // On a failure the panel stays open with the name typed, and both files are as they were.
    if (!ecrire_roster(noms, lignes_points))
        echec_ecriture();
    ListBox9->Items().Assign(noms);
    ListBox14->Items().Assign(lignes_points);
    Nouveau_joueur->setVisible(false);
    Joueur->setText("");
    placer_pions();
}

void TForm1::OClick(TComponent*)
{
    Nouveau_joueur->setVisible(false);
    placer_pions();
}

void TForm1::Effacerunjoueur1Click(TComponent*)
{
    Efface_j->setVisible(true);
    Efface_j->BringToFront();
    joueur_efface->setText("");
    TStringList points;
    lire_roster(ListBox15->Items(), points);
}

void TForm1::ListBox7Click(TComponent*)
{
    const int i = ListBox15->ItemIndex();
    if (i >= 0 && i < ListBox15->Count())
        joueur_efface->setText(ListBox15->Items()[i]);
}

void TForm1::BitBtn20Click(TComponent*)
{
    const int n = ListBox15->ItemIndex();
    if (n <= 0) {   // nothing chosen, or the computer's own line
        placer_pions();
        return;
    }
    TStringList noms, points;
    lire_roster(noms, points);
    // The files changed since the panel was opened: show them again rather than delete someone
    // else.
    if (n >= noms.Count() || n >= ListBox15->Count() || noms[n] != ListBox15->Items()[n]) {
        ListBox15->Items().Assign(noms);
        joueur_efface->setText("");
        return;
    }
    noms.Delete(n);
    points.Delete(n);
    if (!ecrire_roster(noms, points))
        echec_ecriture();
    Efface_j->setVisible(false);
    ListBox15->Items().Assign(noms);
    joueur_efface->setText("");
    placer_pions();
}

void TForm1::BitBtn12Click(TComponent*)
{
    Efface_j->setVisible(false);
    placer_pions();
}

void TForm1::RamenerTavClick(TComponent*)
{
    for (TListBox* l : {ListBox12, ListBox13, ListBox14})
        if (l->Count() > 0)
            l->Items().setStrings(0, std::to_string(points_ordinateur_depart));
    Joueur1->setText("");
}
