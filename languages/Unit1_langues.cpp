// The language switches of the main window: the six menu handlers that check their item and apply
// their caption table, the six switches run by the language items and the intro's buttons, the
// board names and previews every switch sets, and the re-application of the language at each
// activation of the window (the first one also brings back the language of the automatic save).
#include <string>

#include "game/Unit1.h"
#include "languages/legendes.h"
#include "platform/system/paths.h"

namespace {

// What a switch writes besides the caption table, by language.
struct TextesSwitch {
    const char* titre;
    const char* style5;             // Label68 and Damier3D5
    const char* damier_2d;          // Damier2d
    bool efface_conseils;           // Label76 emptied
    const char* auteur;             // Label74
    const char* credit_3d;          // Label10
    const char* ligne_traduction;   // Label11
    int taille_traduction;          // Label11's font size
    const char* styles[4];          // Label36, Label37, Label38, Label72
    const char* const* reglages;    // Label8, Label25, Label21, Label22, Label23, Label24
};

// The separator under the credits of the French and English intro.
#define SEPARATEUR "----------------------------------------------------------"

// The screen-setting hints by language; the Dutch intro shows the English ones.
const char* const reglages_francais[6] = {
    "Si l'image déborde de l'écran, votre écran n'est pas réglé en Super VGA (800x600)",
    "Pour changer, vous devez aller dans :",
    "'Panneau de configuration', 'Affichage', 'Paramètres', 'Zone d'écran'.",
    "Si les textes débordent de leurs cadres, vous n'êtes pas en 'Windows Standard' (ou 'Petites polices').",
    "Vous devez aller dans :",
    "'Panneau de configuration', 'Affichage', 'Paramètres', 'Avancé'."};
const char* const reglages_anglais[6] = {
    "If picture is larger than screen, you are not in Super VGA (800x600)",
    "To change, you must go in :",
    "'Configuration Pannel', 'Video', 'Parameters', 'Screen zone'.",
    "If texts are larger than screen, you are not in 'Windows Standard' (or 'Small polices').",
    "You must go in :",
    "'Configuration Pannel', 'Video', 'Parameters', 'Advanced'."};
const char* const reglages_portugais[6] = {
    "Se a imagem for maior que a tela, sua tela não está configurada para Super VGA (800x600)",
    "Para mudar você deve ir em:",
    "'Painel de controle', 'Vídeo', 'Configurações', 'Área de trabalho'.",
    "Se os textos saírem fora de seu espaço, você não está usando 'Fonte pequena'",
    "Para mudar você deve ir em:",
    "'Painel de controle', 'Vídeo', 'Configurações', 'Avançadas', 'Tamano da fonte'."};
const char* const reglages_espagnols[6] = {
    "Si la imagen desborda la pantalla, su configuración no es para Super VGA (800x600)",
    "Para cambiar, debe ir a :",
    "'Panel de configuración', 'Tableros', 'Parámetros', 'Pantalla'.",
    "Si los textos desbordan sus paneles, usted no está en 'Windows Standard' (o 'Petites polices').",
    "Debe ir a :",
    "'Panel de control','Pantalla', 'Configuración', 'Area de pantalla'"};
const char* const reglages_italiens[6] = {
    "Se le immagini sono più larghe dello schermo, questo vuol dire che non sei in modalità Super VGA (800x600)",
    "Per cambiare :",
    "'Start', 'Umpostazioni', 'Pannello di controllo', 'Schermo', 'Impostazioni'.",
    "Se il testo è piu' largo dello schermo, ciò significa che non sei in modalità 'Windows standard' (o "
    "'caratteri piccoli').",
    "Per configurare, andare in :",
    "'Pannello di controllo', 'schermo', 'Impostazioni', 'Proprietà avanzate'."};

const TextesSwitch textes_switch[nb_langues] = {
    {"Tavelin 3D, le jeu", "Venise", "Damier 2D", false, "réalisée par le Studio Tavelin",
     "Images 3D de l'Atelier Tavelin", SEPARATEUR, 12,
     {"Classique", "Nuit", "Luxe", "Grand luxe"},
     reglages_francais},
    {"Tavelin 3D, the game", "Venice", "2D board", true, "written by Studio Tavelin",
     "3D boards by Atelier Tavelin", SEPARATEUR, 12,
     {"Classic", "Night", "DeLuxe", "DeLuxe++"},
     reglages_anglais},
    {"Tavelin 3D, the game", "Venice", "2D bord", true, "written by Studio Tavelin",
     "3D boards by Atelier Tavelin", "Dutch translation made by Studio Tavelin", 12,
     {"Classic", "Night", "DeLuxe", "DeLuxe++"},
     reglages_anglais},
    {"Tavelin 3D, o jogo", "Venezia", "Tabuleiro 2D", true, "escrito por Studio Tavelin",
     "Imagens 3D por Atelier Tavelin", "Tradução para português foi Studio Tavelin", 12,
     {"Clássico", "Noite", "Luxo", "Luxo++"},
     reglages_portugais},
    {"Tavelin 3D, el juego", "Venecia", "Tablero 2D", true, "realizado por Studio Tavelin",
     "Imagenes 3D de Atelier Tavelin", "Traducción española de Studio Tavelin", 10,
     {"Clásico", "Noche", "Lujo", "Gran lujo"},
     reglages_espagnols},
    {"Tavelin 3D, il gioco", "Venezia", "2D bord", true, "scritta da Studio Tavelin",
     "Damiere 3D create da Atelier Tavelin", "Traduzione italiana a cura di Studio Tavelin", 12,
     {"Classico", "Notte", "DeLuxe", "DeLuxe++"},
     reglages_italiens},
};

#undef SEPARATEUR

// The automatic save read at the first activation.
constexpr const char* partie_automatique = "last32.dam";

// A control of the intro screen is gone once a board has been chosen: a text for it goes nowhere.
void poser(TControl* controle, const std::string& texte)
{
    if (controle)
        controle->setCaption(texte);
}

// The intro's picture buttons and their preview files.
struct Apercu {
    TSpeedButton* TForm1::*bouton;
    const char* fichier;
};
constexpr Apercu apercus[] = {
    {&TForm1::SpeedButton7, "miniclassici.bmp"}, {&TForm1::SpeedButton8, "mininuiti.bmp"},
    {&TForm1::SpeedButton9, "minimarbrei.bmp"},  {&TForm1::SpeedButton15, "minicopai.bmp"},
    {&TForm1::SpeedButton16, "miniverrei.bmp"},  {&TForm1::SpeedButton17, "minifeui.bmp"},
    {&TForm1::SpeedButton18, "miniluxei.bmp"},   {&TForm1::SpeedButton19, "minigaletsi.bmp"},
    {&TForm1::SpeedButton6, "mini2di.bmp"},
};

// The 3D board's side controls keep to its left edge.
void aligner_a_gauche(TForm1* f)
{
    TControl* const controles[] = {f->Horlogenoir3d, f->Horlogeblanc3d, f->Panel13, f->Panel14,  f->Abandon,
                                   f->Label29,       f->Label30,        f->Label31, f->Match_nul, f->Proposernul,
                                   f->Nulrefus};
    for (TControl* c : controles)
        if (c)
            c->setLeft(10);
}

void (TForm1::*const gestionnaires[nb_langues])(TComponent*) = {
    &TForm1::Franais1Click,  &TForm1::English1Click, &TForm1::Nederlands1Click,
    &TForm1::Portugues1Click, &TForm1::Espanol1Click, &TForm1::Italiano1Click,
};

void (TForm1::*const switches[nb_langues])(TComponent*) = {
    &TForm1::Button5Click, &TForm1::Button6Click, &TForm1::Button7Click,
    &TForm1::Button2Click, &TForm1::Button8Click, &TForm1::Button1AClick,
};

// Qt's own texts (file dialogs, standard buttons) follow the language; they are loaded only when the
// language changes, since every activation of the window applies it again.
void langue_de_qt(int l)
{
    // The Portuguese texts are Brazilian.
    static constexpr const char* codes[nb_langues] = {"fr", "en", "nl", "pt_BR", "es", "it"};
    static int en_place = -1;
    if (l != en_place && Application->setToolkitLanguage(codes[l]))
        en_place = l;
}

void (*const tables[nb_langues])() = {
    textes_francais, textes_anglais, textes_neerlandais, textes_portugais, textes_espagnol, textes_italien,
};

// A menu handler: its own item alone checked, its caption table, then langue.
void choisir_langue(TForm1* f, int l)
{
    for (int i = 0; i < nb_langues; ++i)
        article_langue(f, i)->setChecked(i == l);
    tables[l]();
    langue_de_qt(l);
    langue = static_cast<std::uint8_t>(l);
}

} // namespace

void appeler_gestionnaire_langue(TForm1* form, int l)
{
    if (l >= 0 && l < nb_langues)
        (form->*gestionnaires[l])(nullptr);
}

void noms_damiers()
{
    TForm1* f = Form1;
    if (f->Tag() == 0 && f->Image7)
        f->Image7->setVisible(false);
    f->Label5->setCaption("TAVELIN 3D");
    f->Damier3D4->setCaption("Rimini");
    f->Damier3D6->setCaption("Stromboli");
    f->Damier3D8->setCaption("San Remo");
    if (f->Tag() != 0)
        return;
    poser(f->Label3, "TAVELIN 3D");
    poser(f->Label67, "Rimini");
    poser(f->Label71, "Stromboli");
    poser(f->Label73, "San Remo");
    for (const Apercu& a : apercus)
        if (TSpeedButton* bouton = f->*a.bouton)
            bouton->LoadGlyph(a.fichier);
    aligner_a_gauche(f);
}

void TForm1::Franais1Click(TComponent*) { choisir_langue(this, francais); }
void TForm1::English1Click(TComponent*) { choisir_langue(this, anglais); }
void TForm1::Nederlands1Click(TComponent*) { choisir_langue(this, neerlandais); }
void TForm1::Portugues1Click(TComponent*) { choisir_langue(this, portugais); }
void TForm1::Espanol1Click(TComponent*) { choisir_langue(this, espagnol); }
void TForm1::Italiano1Click(TComponent*) { choisir_langue(this, italien); }

void TForm1::basculer_langue(int l, TComponent* Sender)
{
    const TextesSwitch& t = textes_switch[l];
    langue = static_cast<std::uint8_t>(l);
    noms_damiers();
    setCaption(t.titre);
    poser(Label68, t.style5);
    Damier3D5->setCaption(t.style5);
    if (t.efface_conseils)
        poser(Label76, "");
    poser(Damier2d, t.damier_2d);
    if (Tag() == 0) {
        poser(Label4, "Version 7.00");
        Label6->setCaption("Version 7.00");
        poser(Label74, t.auteur);
        poser(Label10, t.credit_3d);
        if (Label11) {
            Label11->setCaption(t.ligne_traduction);
            Label11->Font().setSize(t.taille_traduction);
            Label11->setAlignment(taCenter);
        }
        TControl* const styles[] = {Label36, Label37, Label38, Label72};
        for (int i = 0; i < 4; ++i)
            poser(styles[i], t.styles[i]);
        TControl* const reglages[] = {Label8, Label25, Label21, Label22, Label23, Label24};
        for (int i = 0; i < 6; ++i)
            poser(reglages[i], t.reglages[i]);
    }
    (this->*gestionnaires[l])(Sender);
}

void TForm1::Button5Click(TComponent* Sender) { basculer_langue(francais, Sender); }
void TForm1::Button6Click(TComponent* Sender) { basculer_langue(anglais, Sender); }
void TForm1::Button7Click(TComponent* Sender) { basculer_langue(neerlandais, Sender); }
void TForm1::Button2Click(TComponent* Sender) { basculer_langue(portugais, Sender); }
void TForm1::Button8Click(TComponent* Sender) { basculer_langue(espagnol, Sender); }
void TForm1::Button1AClick(TComponent* Sender) { basculer_langue(italien, Sender); }

void TForm1::FormActivate(TComponent* Sender)
{
    // The automatic save is read once: the window is activated again whenever the user comes back
    // to it, also from a box or another program, and reading it then would undo a language chosen
    // on the intro screen meanwhile, or show a damaged file's box again each time it is closed. A
    // first start has no automatic save yet: that is no error to report.
    if (Tag() == 0 && !sauvegarde_lue_) {
        sauvegarde_lue_ = true;
        if (FileExists(partie_automatique))
            charger_partie(partie_automatique);
    }
    for (int l = 0; l < nb_langues; ++l)
        article_langue(this, l)->setChecked(false);
    appeler_gestionnaire_langue(this, langue);
    int cochee = italien;
    for (int l = 0; l < nb_langues; ++l)
        if (article_langue(this, l)->Checked())
            cochee = l;
    (this->*switches[cochee])(Sender);
}

void TForm1::relier_langues()
{
    OnActivate = [this] { FormActivate(this); };
    const struct {
        TMenuItem* article;
        TButton* bouton;
        int langue;
    } liens[] = {
        {Franais1, Button5, francais},    {English1, Button6, anglais}, {Nederlands1, Button7, neerlandais},
        {Portugues1, Button8, portugais}, {Espanol1, Button2, espagnol}, {Italiano1, Button1A, italien},
    };
    for (const auto& lien : liens) {
        void (TForm1::*const bascule)(TComponent*) = switches[lien.langue];
        lien.article->OnClick = [this, bascule] { (this->*bascule)(this); };
        lien.bouton->OnClick = [this, bascule] { (this->*bascule)(this); };
    }
}
