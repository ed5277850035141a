// The six interface languages' caption tables: one list of rows, each naming its target (a control
// or menu item of one of the four windows the languages rewrite, a state panel of the set-up tab,
// or the main window's own caption) and holding its text in every language. Texts are UTF-8 in
// memory and all lie within Windows-1252, the single-byte code page of the game's texts.
#pragma once

#include <optional>
#include <span>
#include <string>

class TPanel;

// Index of a language, as langue holds it.
enum : int { francais, anglais, neerlandais, portugais, espagnol, italien, nb_langues };

// The texts of one row, by language index.
using Textes = const char* [nb_langues];

// The states named by the set-up tab's three panels, two per panel.
enum class Etat { haut_bas, bas_haut, joueur_joue, ordinateur_joue, ordinateur_noir, ordinateur_blanc };

// The state's caption in a language (0..5).
const char* texte_etat(Etat etat, int langue);
// Whether a caption is this state's text in one of the six languages (compared byte for byte).
bool est_texte_etat(const std::string& legende, Etat etat);
// The matching rule of a state row: when the panel shows the state's text in another language, it
// gets the state's text in this one; any other caption stays as it is. Returns whether it changed.
bool traduire_etat(TPanel& panneau, Etat etat, int langue);

enum class Fiche { principale, editeur_blancs, editeur_noirs, analyse };

struct LigneLegende {
    enum Sorte { legende, etat, titre } sorte;
    Fiche fenetre;
    const char* cible;   // the control or menu item by name (the panel of a state row)
    Etat etat_nomme;     // state rows only
    Textes textes;       // ordinary rows and the window caption row
};

// The caption table's rows, in table order.
std::span<const LigneLegende> lignes_legendes();
// The window a row writes to (nullptr before the windows exist).
class TForm;
TForm* fenetre_de(Fiche fenetre);
// The text a row gives in a language: its own, or the state's for a state row.
const char* texte_ligne(const LigneLegende& ligne, int langue);

// Applies the caption table of one language to the main window, both opening-list editors and the
// analysis window. A row whose target the window does not have is passed over.
void appliquer_legendes(int langue);
void textes_francais();
void textes_anglais();
void textes_neerlandais();
void textes_portugais();
void textes_espagnol();
void textes_italien();
