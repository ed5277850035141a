#include "boards3d/images3d.h"

#include <memory>
#include <string>

#include "boards3d/cases3d.h"
#include "game/Unit1.h"
#include "platform/forms/classes.h"
#include "platform/system/paths.h"

namespace {

// Makes the program folder current again however the loader ends.
struct RetourProgramme {
    ~RetourProgramme() { SetCurrentDir(repertoire_depart); }
};

std::unique_ptr<TBitmap> lire(const std::string& nom)
{
    auto b = std::make_unique<TBitmap>();
    b->LoadFromFile(nom);
    return b;
}

} // namespace

std::uint8_t fond_montre_3d;
std::uint32_t nb_jeux_3d_charges, nb_fonds_3d_charges;

std::string premier_fichier_manquant_3d(int style, int chiffre)
{
    const std::string s = std::to_string(style);
    for (const std::string& f : {"damier" + s + "i.bmp", "damier" + s + "wi.bmp"})
        if (!FileExists(f))
            return f;
    const std::string dossier = "Images" + std::to_string(chiffre) + "i/";
    for (int c = 0; c < 5; ++c)
        for (int n = 1; n <= 32; ++n) {
            const std::string f = dossier + nom_image_case_3d(c, chiffre, n);
            if (!FileExists(f))
                return f;
        }
    return {};
}

void charger_jeu_3d(TForm1* form, int chiffre, bool relire_repertoire)
{
    ++nb_jeux_3d_charges;
    if (relire_repertoire)
        lire_repertoire(repertoire_depart);
    RetourProgramme retour;
    // A folder that cannot be entered counts as its first file missing; the program folder is
    // not searched instead, so a stray file there cannot slip into the set.
    const std::string dossier = std::string(repertoire_depart) + "/Images" + std::to_string(chiffre) + "i";
    if (!SetCurrentDir(dossier))
        throw EFOpenError(Format("Impossible d'ouvrir le fichier %s", nom_image_case_3d(0, chiffre, 1)));

    // The whole set is read before the shown one is touched, in the order place by place and,
    // within a place, content 0 to 4.
    std::unique_ptr<TBitmap> jeu[5][33];
    for (int n = 1; n <= 32; ++n)
        for (int c = 0; c < 5; ++c)
            jeu[c][n] = lire(nom_image_case_3d(c, chiffre, n));
    for (int c = 0; c < 5; ++c)
        for (int n = 1; n <= 32; ++n) {
            delete form->images_3d[c][n];
            form->images_3d[c][n] = jeu[c][n].release();
        }
}

void charge3d(TForm1* form, TComponent*) { charger_jeu_3d(form, 1, true); }
void charge3dm(TForm1* form, TComponent*) { charger_jeu_3d(form, 3, true); }
void charge3da(TForm1* form, TComponent*) { charger_jeu_3d(form, 4, false); }
void charge3dc(TForm1* form, TComponent*) { charger_jeu_3d(form, 5, false); }
void charge3df(TForm1* form, TComponent*) { charger_jeu_3d(form, 6, false); }
void charge3d7(TForm1* form, TComponent*) { charger_jeu_3d(form, 7, false); }
void charge3d8(TForm1* form, TComponent*) { charger_jeu_3d(form, 8, false); }

void charger_fond_3d(TForm1* form, int style)
{
    ++nb_fonds_3d_charges;
    const std::string s = std::to_string(style);
    std::unique_ptr<TBitmap> fond = lire("damier" + s + "wi.bmp");
    // Image5's picture is replaced only once its file has been read whole.
    std::unique_ptr<TBitmap> plateau = lire("damier" + s + "i.bmp");
    form->Image5->Picture().Assign(plateau.get());
    delete form->fond_3d;
    form->fond_3d = fond.release();
    form->Image5->Canvas().Draw(0, 0, *form->fond_3d);
    fond_montre_3d = static_cast<std::uint8_t>(style);
}

void charge_damier1(TForm1* form) { charger_fond_3d(form, 1); }
void charge_damier2(TForm1* form) { charger_fond_3d(form, 2); }
void charge_damier3(TForm1* form) { charger_fond_3d(form, 3); }
void charge_damier4(TForm1* form) { charger_fond_3d(form, 4); }
void charge_damier5(TForm1* form) { charger_fond_3d(form, 5); }
void charge_damier6(TForm1* form) { charger_fond_3d(form, 6); }
void charge_damier7(TForm1* form) { charger_fond_3d(form, 7); }
void charge_damier8(TForm1* form) { charger_fond_3d(form, 8); }
