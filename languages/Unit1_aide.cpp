// The rules and the documentation of the help menu, in the language whose item carries the check
// mark: each makes its file the application's help file and shows that file's contents.
#include "game/Unit1.h"
#include "platform/forms/application.h"
#include "platform/system/help.h"

namespace {

struct FichierAide {
    TMenuItem* TForm1::*article;
    const char* fichier;
};

// Tested one after another: with more than one item checked, the last one that matches wins.
const FichierAide regles_par_langue[] = {
    {&TForm1::Portugues1, "Rtavelin_p.hlp"},
    {&TForm1::Franais1, "Rtavelin_f.hlp"},
    {&TForm1::English1, "Rtavelin_e.hlp"},
    {&TForm1::Nederlands1, "Rtavelin_nl.hlp"},
};
const FichierAide documentation_par_langue[] = {
    {&TForm1::Portugues1, "Tavelin_p.hlp"},
    {&TForm1::Espanol1, "Tavelin_es.hlp"},
    {&TForm1::Franais1, "Tavelin.hlp"},
    {&TForm1::Nederlands1, "Tavelin_nl.hlp"},
};

template <std::size_t N>
void montrer_aide(const char* par_defaut, const FichierAide (&par_langue)[N])
{
    const char* fichier = par_defaut;
    for (const FichierAide& f : par_langue)
        if ((Form1->*f.article)->Checked())
            fichier = f.fichier;
    Application->setHelpFile(fichier);
    Application->HelpCommand(HELP_CONTENTS, 0);
}

} // namespace

void TForm1::Rgles1Click(TComponent*)
{
    montrer_aide("Rtavelin_i.hlp", regles_par_langue);
}

void ouvrir_aide_documentation()
{
    montrer_aide("Tavelin_e.hlp", documentation_par_langue);
}
