// The interface languages: the caption tables and their state panels, the language handlers and
// switches, the intro texts, the activation of the main window with the automatic save, and the
// fit of every caption in its control.
#include <QFontMetrics>
#include <QLocale>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "languages/legendes.h"
#include "platform/system/cp1252.h"
#include "platform/system/text.h"
#include "support_unit1.h"

namespace essai {
namespace {

class Langues : public Fenetre {
protected:
    // Returns the names of the checked language items. Comparing with a list of one name proves
    // both that the item is checked and that the five others are not.
    std::vector<std::string> langues_cochees()
    {
        return coches({f->Franais1, f->English1, f->Nederlands1, f->Portugues1, f->Espanol1, f->Italiano1});
    }
};

// Targets of rows that belong to dialogs other features build; until then the window has no such
// control and the table passes them over.
const std::set<std::string> cibles_a_venir = {"Label18", "Label19", "BitBtn21", "BitBtn23", "Button10",
                                               "Button11", "Button12", "Button13", "K1600",    "K1700",
                                               "K1800",    "RadioGroup3"};

// Component names are compared without regard to case, so table targets and component names both
// pass through here before they serve as keys. Changing only ASCII letters is enough for
// identifiers.
std::string minuscules(std::string s)
{
    for (char& c : s)
        c = AsciiLower(c);
    return s;
}

// Both arrays are indexed by the language number, so their order must stay that of the constants
// francais to italien.
const char* const codes_qt[nb_langues] = {"fr", "en", "nl", "pt", "es", "it"};
const char* const noms_langues[nb_langues] = {"French", "English", "Dutch", "Portuguese", "Spanish", "Italian"};

// Gives null when the window has no such component, which callers must test. Title rows are
// handled before this is called, since their text belongs to the window itself.
TComponent* cible_de(const LigneLegende& ligne)
{
    return fenetre_de(ligne.fenetre)->FindComponent(ligne.cible);
}

// Menu items are tried first because they are not controls. The component must be one or the
// other: the second cast is used without a test.
std::string legende_de(TComponent* c)
{
    if (auto* m = dynamic_cast<TMenuItem*>(c))
        return m->Caption();
    return dynamic_cast<TControl*>(c)->Caption();
}

TEST_F(Langues, TheTableHasItsRowsAndEveryTextIsWindows1252)
{
    std::map<Fiche, int> par_fenetre;
    int etats = 0;
    std::set<std::pair<Fiche, std::string>> cibles;
    for (const LigneLegende& l : lignes_legendes()) {
        ++par_fenetre[l.fenetre];
        etats += l.sorte == LigneLegende::etat;
        // Only plain caption rows must have a target of their own. State rows share theirs, two to
        // a panel, which makes six for the three panels.
        if (l.sorte == LigneLegende::legende) {
            EXPECT_TRUE(cibles.insert({l.fenetre, minuscules(l.cible)}).second) << "set twice: " << l.cible;
        }
        for (int k = 0; k < nb_langues; ++k) {
            const std::string texte = texte_ligne(l, k);
            // A character that Windows-1252 lacks cannot survive the way there and back, so the
            // text would return changed.
            EXPECT_EQ(Cp1252ToUtf8(Utf8ToCp1252(texte, '\x01')), texte) << texte;
        }
    }
    // The four window counts below add up to this total: 153 + 6 + 6 + 4 = 169. A row added to the
    // table changes the total and its window's count.
    EXPECT_EQ(lignes_legendes().size(), 169u);
    EXPECT_EQ(par_fenetre[Fiche::principale], 153);
    EXPECT_EQ(par_fenetre[Fiche::editeur_blancs], 6);
    EXPECT_EQ(par_fenetre[Fiche::editeur_noirs], 6);
    EXPECT_EQ(par_fenetre[Fiche::analyse], 4);
    EXPECT_EQ(etats, 6);
}

// Each table in turn, from every other one: every row's target shows the row's text.
TEST_F(Langues, EveryTableSetsTheTextOfEveryRowsTarget)
{
    // All 36 ordered pairs are tried, a language after itself included, so a caption that is right
    // only when coming from a certain language is found.
    for (int avant = 0; avant < nb_langues; ++avant) {
        for (int k = 0; k < nb_langues; ++k) {
            SCOPED_TRACE(std::string(noms_langues[avant]) + " then " + noms_langues[k]);
            appliquer_legendes(avant);
            appliquer_legendes(k);
            for (const LigneLegende& l : lignes_legendes()) {
                if (l.sorte == LigneLegende::titre) {
                    EXPECT_EQ(Form1->Caption(), l.textes[k]);
                    continue;
                }
                TComponent* c = cible_de(l);
                // A target may be absent only if it is listed in cibles_a_venir; a misspelt name
                // in the table therefore fails here.
                if (!c) {
                    EXPECT_TRUE(cibles_a_venir.count(l.cible)) << "no target " << l.cible;
                    continue;
                }
                // State rows are left out because what their panel shows depends on its state;
                // AStatePanelKeepsItsStateInTheNewLanguage covers them.
                if (l.sorte == LigneLegende::legende) {
                    EXPECT_EQ(legende_de(c), l.textes[k]) << l.cible;
                }
            }
        }
    }
}

TEST_F(Langues, TheSixRoutinesApplyTheirLanguage)
{
    void (*const routines[nb_langues])() = {textes_francais,  textes_anglais,  textes_neerlandais,
                                            textes_portugais, textes_espagnol, textes_italien};
    // English and Italian share "File", so the captions of Joueurs1 are needed to tell those two
    // routines apart.
    const char* const fichier[nb_langues] = {"Fichier", "File", "Bestand", "Arquivo", "Archivo", "File"};
    const char* const joueurs[nb_langues] = {"Joueurs", "Players", "Spelers", "Jogadores", "Jugadores",
                                             "Giocatori"};
    for (int k = nb_langues - 1; k >= 0; --k) {
        routines[k]();
        EXPECT_EQ(f->Fichier1->Caption(), fichier[k]);
        EXPECT_EQ(f->Joueurs1->Caption(), joueurs[k]);
        EXPECT_EQ(f->Label77->Caption(), "");
    }
}

// The panel is held as a pointer to member, so the table can be built before any window exists and
// used with the window of each test. The two states are those the panel can show.
struct PanneauEtat {
    TPanel* TForm1::*panneau;
    Etat etats[2];
};
const PanneauEtat panneaux_etats[] = {
    {&TForm1::Bas_Haut, {Etat::haut_bas, Etat::bas_haut}},
    {&TForm1::Couleurjoue, {Etat::joueur_joue, Etat::ordinateur_joue}},
    {&TForm1::Couleurordi, {Etat::ordinateur_noir, Etat::ordinateur_blanc}},
};

// Every ordered pair of languages (the same one included) and each of the six states.
TEST_F(Langues, AStatePanelKeepsItsStateInTheNewLanguage)
{
    // Three panels, two states and 36 language pairs make 216 cases.
    for (const PanneauEtat& p : panneaux_etats)
        for (Etat etat : p.etats)
            for (int avant = 0; avant < nb_langues; ++avant)
                for (int apres = 0; apres < nb_langues; ++apres) {
                    TPanel* panneau = f->*p.panneau;
                    // The caption is the only thing set here, so the switch has to recognise the
                    // state from its text, whatever language that is in, and write the same state
                    // in the new one.
                    panneau->setCaption(texte_etat(etat, avant));
                    appliquer_legendes(apres);
                    EXPECT_EQ(panneau->Caption(), texte_etat(etat, apres))
                        << texte_etat(etat, avant) << " under " << noms_langues[apres];
                }

    // Literal texts are used here, so an error shared by texte_etat and the switch would still
    // show. The Italian caption of Couleurordi passes through French before it comes out in
    // Spanish.
    f->Bas_Haut->setCaption("Bl.:Arriba->Abajo");
    f->Couleurordi->setCaption("Calcolatore blanco");
    textes_francais();
    EXPECT_EQ(f->Bas_Haut->Caption(), "Blancs:Haut->Bas");
    textes_espagnol();
    EXPECT_EQ(f->Couleurordi->Caption(), "Ordenador blancas");
}

TEST_F(Langues, AStateCaptionThatIsNoneOfItsPanelsTextsStays)
{
    // Recognition is exact: a different capital, a trailing blank, a doubled blank or an empty
    // text is enough to miss. A text that belongs to another panel, such as "Ordinateur noir" on
    // Bas_Haut, is not accepted either.
    const struct {
        TPanel* TForm1::*panneau;
        const char* legende;
    } cas[] = {
        {&TForm1::Bas_Haut, "blancs:bas->haut"},        {&TForm1::Bas_Haut, "White:Down->Up "},
        {&TForm1::Bas_Haut, "Ordinateur noir"},         {&TForm1::Couleurjoue, "Ordinateur noir"},
        {&TForm1::Couleurjoue, "Tocca al  giocatore"},  {&TForm1::Couleurordi, "Computer's turn"},
        {&TForm1::Couleurordi, ""},                     {&TForm1::Couleurordi, "Ordenador Negras"},
    };
    for (const auto& c : cas)
        for (int k = 0; k < nb_langues; ++k) {
            (f->*c.panneau)->setCaption(c.legende);
            appliquer_legendes(k);
            EXPECT_EQ((f->*c.panneau)->Caption(), c.legende) << noms_langues[k];
        }
    EXPECT_TRUE(est_texte_etat("Computer white", Etat::ordinateur_blanc));
    EXPECT_FALSE(est_texte_etat("Computer white", Etat::ordinateur_noir));
}

// Every caption of a component that no row names, in the seven windows.
std::map<std::string, std::string> legendes_hors_table()
{
    // The window is part of the key because two windows may hold components of the same name.
    std::set<std::pair<TForm*, std::string>> nommes;
    for (const LigneLegende& l : lignes_legendes())
        if (l.cible)
            nommes.insert({fenetre_de(l.fenetre), minuscules(l.cible)});
    std::map<std::string, std::string> r;
    TForm* const fenetres[] = {Form1, Form2, Form3, Form4, Form5, Form6, Form7};
    for (TForm* w : fenetres) {
        // The title of Form1 is set by a row of the table, so only the titles of the six others
        // belong in the result.
        if (w != Form1)
            r[w->Name()] = w->Caption();
        // The components are walked with a list of those still to visit, starting from the window.
        // What a component owns is added before the component itself may be passed over, so items
        // under a named one are still reached.
        std::vector<TComponent*> a_voir{w};
        while (!a_voir.empty()) {
            TComponent* c = a_voir.back();
            a_voir.pop_back();
            for (int i = 0; i < c->ComponentCount(); ++i)
                a_voir.push_back(c->Components(i));
            if (c == w || nommes.count({w, minuscules(c->Name())}))
                continue;
            // Components that are neither menu items nor controls are left out of the result.
            if (auto* m = dynamic_cast<TMenuItem*>(c))
                r[w->Name() + "." + c->Name()] = m->Caption();
            else if (auto* ctl = dynamic_cast<TControl*>(c))
                r[w->Name() + "." + c->Name()] = ctl->Caption();
        }
    }
    return r;
}

TEST_F(Langues, WhatNoTableNamesKeepsItsCaption)
{
    const auto avant = legendes_hors_table();
    // These three entries prove that the walk reached components of the main window and another
    // window's title; two empty maps would also compare equal at the end.
    ASSERT_TRUE(avant.count("Form1.Langue1"));
    ASSERT_TRUE(avant.count("Form1.N30Mo1"));
    ASSERT_TRUE(avant.count("Form5"));
    for (int k = 0; k < nb_langues; ++k)
        appliquer_legendes(k);
    EXPECT_EQ(legendes_hors_table(), avant);
    EXPECT_EQ(Form2->Caption(), "White");
    EXPECT_EQ(Form3->Caption(), "Black");
    EXPECT_EQ(Form4->Caption(), "Analyse");
}

TEST_F(Langues, AMenuHandlerChecksItsItemAloneAndSetsLangue)
{
    EXPECT_TRUE(langues_cochees().empty());
    // The order differs from that of the constants, so the item to be unchecked is seldom the
    // neighbour of the new one.
    constexpr int ordre[] = {portugais, francais, italien, anglais, espagnol, neerlandais};
    for (int k : ordre) {
        appeler_gestionnaire_langue(f, k);
        EXPECT_EQ(langue, k);
        EXPECT_EQ(langues_cochees(), std::vector<std::string>{article_langue(f, k)->Name()});
        EXPECT_EQ(langue_affichee(f), k);
        // Qt's own dialog texts and formats follow.
        EXPECT_EQ(QLocale().name().left(2).toStdString(), codes_qt[k]);
    }
}

// The intro's language buttons, by their captions.
TEST_F(Langues, AnIntroButtonSwitchesToTheLanguageItNames)
{
    // "Classic" is both the English and the Dutch text, so the caption alone does not settle the
    // language; the variable and the checked item do. The buttons' names do not follow the order
    // of the languages.
    const struct {
        TButton* TForm1::*bouton;
        int langue;
        const char* damier;
    } cas[] = {
        {&TForm1::Button8, portugais, "Clássico"}, {&TForm1::Button2, espagnol, "Clásico"},
        {&TForm1::Button5, francais, "Classique"}, {&TForm1::Button6, anglais, "Classic"},
        {&TForm1::Button7, neerlandais, "Classic"}, {&TForm1::Button1A, italien, "Classico"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE((f->*c.bouton)->Caption());
        (f->*c.bouton)->Click();
        EXPECT_EQ(langue, c.langue);
        EXPECT_EQ(langues_cochees(), std::vector<std::string>{article_langue(f, c.langue)->Name()});
        EXPECT_EQ(f->Damier3D1->Caption(), c.damier);
        EXPECT_EQ(f->Label36->Caption(), c.damier);
    }
    // Click() sends a handler's error to the box, so an empty list shows that none of the six
    // switches failed.
    EXPECT_TRUE(boites().empty());
}

TEST_F(Langues, ASwitchWritesTheIntroTexts)
{
    // Read before any switch, because the first one to another language empties it for good.
    const std::string conseils = f->Label76->Caption();
    ASSERT_FALSE(conseils.empty());
    f->Button5Click();
    EXPECT_EQ(f->Label76->Caption(), conseils);   // a French start shows the adviser's credit
    EXPECT_EQ(f->Label11->Caption(), std::string(58, '-'));

    // This handler switches to Spanish, while a click on the button Button8 switches to
    // Portuguese. Handler and button names do not pair up, so replacing one call by the other
    // changes the language.
    f->Button8Click();
    EXPECT_EQ(f->Caption(), "Tavelin 3D, el juego");
    EXPECT_EQ(f->Label68->Caption(), "Venecia");
    EXPECT_EQ(f->Damier3D5->Caption(), "Venecia");
    EXPECT_EQ(f->Damier2d->Caption(), "Tablero 2D");
    EXPECT_EQ(f->Label76->Caption(), "");
    EXPECT_EQ(f->Label11->Caption(), "Traducción española de Studio Tavelin");
    EXPECT_EQ(f->Label11->Font().Size(), 10);
    EXPECT_EQ(f->Label11->Alignment(), taCenter);
    EXPECT_EQ(f->Label72->Caption(), "Gran lujo");
    EXPECT_EQ(f->Label24->Caption(), "'Panel de control','Pantalla', 'Configuración', 'Area de pantalla'");
    EXPECT_EQ(f->Label4->Caption(), "Version 7.00");

    f->Button5Click();   // back to French: the adviser's credit stays empty
    EXPECT_EQ(f->Label76->Caption(), "");
    EXPECT_EQ(f->Label11->Font().Size(), 12);
    EXPECT_EQ(f->Label68->Caption(), "Venise");

    // What every switch sets the same in every language.
    EXPECT_EQ(f->Damier3D4->Caption(), "Rimini");
    EXPECT_EQ(f->Damier3D6->Caption(), "Stromboli");
    EXPECT_EQ(f->Damier3D8->Caption(), "San Remo");
    EXPECT_EQ(f->Label73->Caption(), "San Remo");
    EXPECT_EQ(f->Label5->Caption(), "TAVELIN 3D");
    EXPECT_FALSE(f->Image7->Visible());
    // The casts give the list a single element type, which the loop needs, since the controls are
    // of different classes.
    for (TControl* c : {static_cast<TControl*>(f->Horlogenoir3d), static_cast<TControl*>(f->Horlogeblanc3d),
                        static_cast<TControl*>(f->Panel13), static_cast<TControl*>(f->Panel14),
                        static_cast<TControl*>(f->Abandon), static_cast<TControl*>(f->Label29),
                        static_cast<TControl*>(f->Label30), static_cast<TControl*>(f->Label31),
                        static_cast<TControl*>(f->Match_nul), static_cast<TControl*>(f->Proposernul),
                        static_cast<TControl*>(f->Nulrefus)})
        EXPECT_EQ(c->Left(), 10) << c->Name();
}

TEST_F(Langues, ASwitchReloadsThePreviewsWhileTheIntroIsUp)
{
    // The second switch is to the same language, and the preview must still be read again. The
    // planted picture is 20 pixels wide, so the button's glyph shows that it came from the new
    // file.
    f->Button6Click();
    const fs::path apercu = dossier_programme() / "minifeui.bmp";
    const std::string garde = lire(apercu);
    ecrire_bmp(apercu, 20, 10, clRed);
    f->Button6Click();
    EXPECT_EQ(f->SpeedButton17->Glyph().Width(), 20);
    // The real preview is put back for whatever uses the folder next. The check above does not end
    // the test when it fails, so this line is still reached.
    ecrire_octets(apercu, garde);
}

// A preview that cannot be read ends the switch in the error box; the captions of the language
// have not been applied then.
TEST_F(Langues, AMissingPreviewStopsTheSwitchAtItsErrorBox)
{
    FichierRetire retire("minigaletsi.bmp");
    // Click() is used and not Button6Click(), so that the error reaches the box instead of the
    // test.
    f->Button6->Click();
    EXPECT_EQ(boites().size(), 1u);
    // The outcome shows the order of the switch: the language is set first, then the previews are
    // read, and the captions and the menu's check mark come last.
    EXPECT_EQ(langue, anglais);
    EXPECT_NE(f->Fichier1->Caption(), "File");
    EXPECT_TRUE(langues_cochees().empty());
}

TEST_F(Langues, AfterABoardIsChosenASwitchLeavesTheIntroAndReadsNoPicture)
{
    f->Button5Click();
    // The tag and the freed intro stand for a board having been chosen. The intro's labels go with
    // it and their pointers become null, so a later switch must not write to them.
    f->setTag(1);
    f->Intro->Free();
    ASSERT_EQ(f->Label68, nullptr);
    // With this preview gone, a switch that still read the pictures would end in the error box.
    FichierRetire retire("miniclassici.bmp");
    f->Italiano1->Click();
    EXPECT_TRUE(boites().empty());
    EXPECT_EQ(f->Caption(), "Tavelin 3D, il gioco");
    EXPECT_EQ(f->Damier3D5->Caption(), "Venezia");
    EXPECT_EQ(f->Damier3D4->Caption(), "Rimini");
    EXPECT_EQ(f->Fichier1->Caption(), "File");
    EXPECT_EQ(f->Niveau1->Caption(), "Livello");
    EXPECT_EQ(langues_cochees(), std::vector<std::string>{"Italiano1"});
}

class Activation : public Langues {
protected:
    // An automatic save holding language l.
    void sauver_en(int l)
    {
        // The language in force is put back after the save, so that the file is the one place from
        // which l can return.
        const std::uint8_t en_vigueur = langue;
        // The times must not be zero: a save that holds zeros makes the game start in English,
        // whatever its language, as AStoredTimeOfZeroStartsInEnglish shows.
        temps_periode = 160;
        temps_limite = 178;
        langue = static_cast<std::uint8_t>(l);
        ASSERT_TRUE(sauver_partie("last32.dam"));
        langue = en_vigueur;
    }
};

TEST_F(Activation, TheFirstActivationBringsBackTheLanguageOfTheAutomaticSave)
{
    for (int l : {portugais, espagnol}) {
        SCOPED_TRACE(noms_langues[l]);
        sauver_en(l);
        f->FormActivate();
        EXPECT_EQ(langue, l);
        EXPECT_EQ(langues_cochees(), std::vector<std::string>{article_langue(f, l)->Name()});
        EXPECT_EQ(f->Fichier1->Caption(), l == portugais ? "Arquivo" : "Archivo");
        EXPECT_EQ(f->Label74->Caption(),
                  l == portugais ? "escrito por Studio Tavelin" : "realizado por Studio Tavelin");

        // Each later activation keeps it and sets the captions again.
        f->Fichier1->setCaption("x");
        // Wrong captions are planted so that the next activation is seen to set them again, and
        // not merely to leave them alone.
        f->setCaption("y");
        f->FormActivate();
        EXPECT_EQ(langue, l);
        EXPECT_EQ(f->Fichier1->Caption(), l == portugais ? "Arquivo" : "Archivo");
        EXPECT_NE(f->Caption(), "y");
        // A new run.
        TearDown();
        // A fresh window has its first activation still to come, which is what the next round
        // needs. After the last round this window is the one the framework tears down.
        SetUp();
    }
    EXPECT_TRUE(boites().empty());
}

// Coming back to the window, from a box or another program, does not read the file again: a
// language chosen on the intro screen stays, and a damaged file's box is not shown once more.
TEST_F(Activation, OnlyTheFirstActivationReadsTheAutomaticSave)
{
    sauver_en(neerlandais);
    f->FormActivate();
    // This handler chooses Spanish. Were the file read again, the next activation would bring back
    // Dutch.
    f->Button8Click();
    f->FormActivate();
    EXPECT_EQ(langue, espagnol);
    EXPECT_EQ(f->Fichier1->Caption(), "Archivo");

    TearDown();
    SetUp();
    // Two activations of a window with a damaged save must give one box, not two.
    ecrire_octets(dossier_programme() / "last32.dam", "abime");
    f->FormActivate();
    f->FormActivate();
    EXPECT_EQ(boites(), std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"});
}

TEST_F(Activation, OnceABoardIsChosenActivationReadsNoFileAndKeepsTheLanguage)
{
    sauver_en(neerlandais);
    f->FormActivate();
    f->setTag(1);
    f->Intro->Free();
    // The save now says Italian while the game runs in Dutch, so reading it again would change the
    // language.
    sauver_en(italien);
    f->Fichier1->setCaption("x");
    f->FormActivate();
    EXPECT_EQ(langue, neerlandais);
    EXPECT_EQ(f->Fichier1->Caption(), "Bestand");
    EXPECT_EQ(langues_cochees(), std::vector<std::string>{"Nederlands1"});
}

TEST_F(Activation, WithoutAReadableAutomaticSaveTheGameStartsInFrench)
{
    f->FormActivate();   // a first start: no file and no box
    EXPECT_EQ(langue, francais);
    EXPECT_EQ(langues_cochees(), std::vector<std::string>{"Franais1"});
    EXPECT_TRUE(boites().empty());

    TearDown();
    // The second case has a file too short to be a save. It ends in French like the first, but is
    // reported.
    SetUp();
    ecrire_octets(dossier_programme() / "last32.dam", "trop court");
    f->FormActivate();
    EXPECT_EQ(boites(), std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"});
    EXPECT_EQ(langue, francais);
    EXPECT_EQ(f->Fichier1->Caption(), "Fichier");
}

TEST_F(Activation, AStoredTimeOfZeroStartsInEnglish)
{
    temps_periode = 0;
    temps_limite = 0;
    // The file says Italian and the variable is then set to 0, which is French, so English can
    // come from neither.
    langue = italien;
    ASSERT_TRUE(sauver_partie("last32.dam"));
    langue = 0;
    f->FormActivate();
    EXPECT_EQ(langue, anglais);
    EXPECT_EQ(f->Fichier1->Caption(), "File");
}

TEST_F(Activation, ALanguageOutsideTheSixEndsInItalian)
{
    // The language numbers run from 0 to 5. No save is written here, so the activation works from
    // 7 itself, and the variable, the menu and the title must all end in Italian.
    langue = 7;
    f->FormActivate();
    EXPECT_EQ(langue, italien);
    EXPECT_EQ(langues_cochees(), std::vector<std::string>{"Italiano1"});
    EXPECT_EQ(f->Caption(), "Tavelin 3D, il gioco");
}

TEST_F(Activation, TheWindowsActivationRunsIt)
{
    sauver_en(espagnol);
    f->setWindowState(wsNormal);
    f->Show();
    // The activation comes through the message queue, so messages are handled until the language
    // changes. The limit of 20 turns makes an activation that does not come a failure instead of
    // an endless wait.
    for (int i = 0; i < 20 && langue != espagnol; ++i)
        Application->ProcessMessages();
    EXPECT_EQ(langue, espagnol);
    EXPECT_EQ(f->Label37->Caption(), "Noche");
}

// ---- every caption fits its control --------------------------------------------------------------

// The room a control leaves for its caption's text, from its design width.
int place_du_texte(TControl* c, int largeur)
{
    if (dynamic_cast<TRadioButton*>(c))
        return largeur - 20;
    if (dynamic_cast<TGroupBox*>(c))
        return largeur - 16;
    // This test must stay ahead of the one for TButton, its base class, which would otherwise take
    // these buttons and miss the picture. A button 100 pixels wide leaves 92 for its text, or 72
    // with a standard kind or a glyph.
    if (auto* b = dynamic_cast<TBitBtn*>(c))
        return largeur - 8 - (b->Kind() != bkCustom || !b->Glyph().Empty() ? 20 : 0);
    if (dynamic_cast<TButton*>(c))
        return largeur - 8;
    // The bevels are taken off on both sides: with a bevel width of 1, a panel of 100 leaves 92.
    if (auto* p = dynamic_cast<TPanel*>(c))
        return largeur - 4 * p->BevelWidth() - 4;
    return largeur;
}

// Design widths of the main window's controls (an auto-sized label has grown to its text since).
int largeur_de_conception(TForm* w, TControl* c)
{
    // The current width of an auto-sized label follows its text, so measuring against it would
    // prove nothing. A control without a design row, or in another window, falls back on its
    // current width.
    if (w == Form1)
        for (const DesignRow& r : design_form1())
            if (SameText(r.name, c->Name()))
                return r.width;
    return c->Width();
}

// One caption that is too wide: where it is, then its width and the room for it, both in pixels.
struct Debord {
    std::string ou;
    int texte, place;
};

// Measures the text in the control's own font and records it when it is wider than the room; an
// equal width fits. It records instead of failing, so one run can gather the captions of all
// languages.
void mesurer(std::vector<Debord>& debords, TForm* w, TControl* c, const std::string& texte, const char* langue)
{
    const int largeur = QFontMetrics(c->Font().ToQFont()).horizontalAdvance(QString::fromStdString(texte));
    const int place = place_du_texte(c, largeur_de_conception(w, c));
    if (largeur > place)
        debords.push_back({std::string(langue) + " " + c->Name() + " \"" + texte + "\"", largeur, place});
}

TEST_F(Langues, EveryCaptionFitsItsControlInEveryLanguage)
{
    std::vector<Debord> debords;
    for (int k = 0; k < nb_langues; ++k) {
        // The table's captions.
        for (const LigneLegende& l : lignes_legendes()) {
            if (l.sorte == LigneLegende::titre)
                continue;
            // Menu items are not controls and a target not yet built is null, so both are passed
            // over here. Tabs are measured further down, where their widths are added up.
            auto* c = dynamic_cast<TControl*>(cible_de(l));
            if (!c || dynamic_cast<TTabSheet*>(c))
                continue;
            mesurer(debords, fenetre_de(l.fenetre), c, texte_ligne(l, k), noms_langues[k]);
            if (l.sorte == LigneLegende::etat)   // the panel's other state too
                for (const LigneLegende& m : lignes_legendes())
                    if (m.sorte == LigneLegende::etat && m.cible == l.cible)
                        mesurer(debords, Form1, c, texte_ligne(m, k), noms_langues[k]);
        }
        // The tabs of both page controls side by side.
        appliquer_legendes(k);
        // The pages' captions are read from the window, so the language must have been applied
        // just before. Each tab counts as its text plus 24 pixels: three texts of 80 need 312.
        for (TPageControl* pc : {f->Onglet, f->Nouvelle_partie}) {
            QFont police = pc->Font().ToQFont();
            int onglets = 0;
            for (int i = 0; i < pc->PageCount(); ++i)
                onglets += QFontMetrics(police).horizontalAdvance(QString::fromStdString(pc->Pages(i)->Caption())) + 24;
            if (onglets > pc->Width())
                debords.push_back({std::string(noms_langues[k]) + " tabs of " + pc->Name(), onglets, pc->Width()});
        }
        // The intro's texts that the switch writes (the intro's buttons in the order of the languages).
        const std::array<TButton*, nb_langues> boutons = {f->Button5, f->Button6, f->Button7,
                                                          f->Button8, f->Button2, f->Button1A};
        // The click writes the intro's texts in language k, and the loop below then measures what
        // the controls show. The array must therefore follow the language numbers, or the wrong
        // language would be named in a failure.
        boutons[k]->Click();
        for (TControl* c : {static_cast<TControl*>(f->Label74), static_cast<TControl*>(f->Label76),
                            static_cast<TControl*>(f->Label11), static_cast<TControl*>(f->Label10),
                            static_cast<TControl*>(f->Label36), static_cast<TControl*>(f->Label37),
                            static_cast<TControl*>(f->Label38), static_cast<TControl*>(f->Label72),
                            static_cast<TControl*>(f->Label67), static_cast<TControl*>(f->Label68),
                            static_cast<TControl*>(f->Label71), static_cast<TControl*>(f->Label73),
                            static_cast<TControl*>(f->Damier2d), static_cast<TControl*>(f->Label8),
                            static_cast<TControl*>(f->Label25), static_cast<TControl*>(f->Label21),
                            static_cast<TControl*>(f->Label22), static_cast<TControl*>(f->Label23),
                            static_cast<TControl*>(f->Label24)})
            mesurer(debords, Form1, c, c->Caption(), noms_langues[k]);
    }
    // ADD_FAILURE does not end the test, so each caption that is too wide is listed with its two
    // widths.
    for (const Debord& d : debords) {
        ADD_FAILURE() << d.ou << ": " << d.texte << " px in " << d.place;
    }
}

} // namespace
} // namespace essai
