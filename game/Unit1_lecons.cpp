// Lessons and problems: a saved game in "Problemes" with its comment file (the game file's name
// followed by "t") opened beside it in the text viewer, and the walk over the lesson folder with
// "Suivant ->" (the first lesson again after the last) and "Revoir coup".
#include <cstdio>
#include <string>

#include "game/Unit1.h"
#include "game/retour_dossier.h"
#include "platform/system/cp1252.h"
#include "platform/system/process.h"

std::string dossier_lecons;
TSearchRec recherche_lecon;

namespace {

constexpr const char* filtre_lecons = "Fichiers Tavelin (*.dam)|*.DAM| ";

bool est_commentaire(const std::string& nom) { return nom.find(".damt") != std::string::npos; }

// The walk from the first lesson of the current folder; false when it holds none.
bool premiere_lecon()
{
    if (FindFirst("*.dam", faArchive, recherche_lecon) != 0)
        return false;
    while (est_commentaire(recherche_lecon.Name))
        if (FindNext(recherche_lecon) != 0)
            return false;
    return true;
}

// The next lesson of the walk, or the first one again after the last.
bool lecon_suivante()
{
    while (FindNext(recherche_lecon) == 0)
        if (!est_commentaire(recherche_lecon.Name))
            return true;
    return premiere_lecon();
}

// The walk placed on the chosen file; a file it does not meet leaves it at the end of the folder.
void placer_recherche_sur(const std::string& chemin)
{
    if (!premiere_lecon())
        return;
    const std::string dossier = IncludeTrailingPathDelimiter(dossier_lecons);
    while (dossier + recherche_lecon.Name != chemin) {
        if (FindNext(recherche_lecon) != 0) {
            recherche_lecon.Name.clear();
            return;
        }
    }
}

void ouvrir_commentaire(const std::string& lecon) { OpenTextFile(lecon + "t"); }

} // namespace

void TForm1::relier_lecons()
{
    Problmes1->OnClick = [this] { Problmes1Click(); };
    Panel13->OnClick = [this] { Button1Click(); };
    Panel14->OnClick = [this] { Panel14Click(); };
}

void TForm1::Problmes1Click(TComponent*)
{
    arret = 1;
    lire_repertoire(repertoire_depart);
    const std::string depart = GetCurrentDir();
    const std::string dossier = IncludeTrailingPathDelimiter(depart) + "Problemes";
    std::snprintf(chemin_travail, sizeof chemin_travail, "%s",
                  TruncateUtf8(dossier, sizeof chemin_travail - 1).c_str());
    const RetourDossier retour(OpenDialog1, depart);
    SetCurrentDir(dossier);
    OpenDialog1->setInitialDir(dossier);
    OpenDialog1->setFilter(filtre_lecons);
    OpenDialog1->setFileName("*.dam");
    if (OpenDialog1->Execute()) {
        const std::string chemin = chemin_choisi(OpenDialog1, dossier);
        // The lesson's own folder is the one walked by "Suivant ->".
        dossier_lecons = ExtractFilePath(chemin);
        if (dossier_lecons.size() > 1 && dossier_lecons.back() == '/')
            dossier_lecons.pop_back();
        SetCurrentDir(dossier_lecons);
        Panel13->setVisible(true);
        Panel14->setVisible(true);
        placer_recherche_sur(chemin);
        ouvrir_commentaire(chemin);
        ouvrir_lecon(this, chemin.c_str());
    }
}

void TForm1::Button1Click(TComponent*)
{
    lire_repertoire(repertoire_depart);
    const std::string depart = GetCurrentDir();
    if (dossier_lecons.empty() || !SetCurrentDir(dossier_lecons))
        return;
    const bool trouvee = (revoir_lecon && !recherche_lecon.Name.empty()) || lecon_suivante();
    if (trouvee) {
        const std::string chemin = IncludeTrailingPathDelimiter(dossier_lecons) + recherche_lecon.Name;
        ouvrir_commentaire(chemin);
        ouvrir_lecon(this, chemin.c_str());
    }
    SetCurrentDir(depart);
}

void TForm1::Panel14Click(TComponent*)
{
    revoir_lecon = 1;
    Button1Click();
    revoir_lecon = 0;
}
