// Window designs as data: one row per control or menu item, instantiated by TForm::LoadDesign.
//
//   static const DesignRow kDesign[] = {
//       {"Form1",     DesignKind::Form,     "",       0, 0, 800, 600, "Tavelin", {.color = clBtnFace}},
//       {"Fichier1",  DesignKind::MenuItem, "",       0, 0, 0, 0, "&Fichier", {.visible = false}},
//       {"Sauver1",   DesignKind::MenuItem, "Fichier1", 0, 0, 0, 0, "Sauver", {.shortcut = "Ctrl+S"}},
//       {"N1",        DesignKind::MenuItem, "Fichier1", 0, 0, 0, 0, "-"},
//       {"Onglet",    DesignKind::PageControl, "",    520, 8, 260, 400, ""},
//       {"Liste",     DesignKind::TabSheet, "Onglet", 0, 0, 0, 0, "Coups joués"},
//       {"ListBox1",  DesignKind::ListBox,  "Liste",  4, 4, 240, 360, "", {.font = "Courier New", .fontSize = 10}},
//   };
//   LoadDesign(kDesign);  bind("ListBox1", ListBox1);
//
// Parent "" means the form itself (for a menu item: the top level of the form's main menu).
// Rows come in order, parents first.
#pragma once

#include <optional>

#include "platform/forms/controls.h"
#include "platform/forms/graphics.h"

enum class DesignKind {
    Form,          // the form itself: caption, geometry (left/top/width/height), colour, font
    Panel, Label, Button, BitBtn, SpeedButton, Edit, CheckBox, GroupBox, RadioButton, RadioGroup,
    ListBox, PageControl, TabSheet, Image, ProgressBar, Bevel,
    Timer, MenuItem, OpenDialog, SaveDialog, PrintDialog,
};

struct DesignOptions {
    bool visible = true;
    bool enabled = true;
    bool checked = false;            // menu item, radio button, check box; speed button: Down
    const char* shortcut = "";       // menu item: "F4", "Ctrl+S", "Alt+X"
    int group = 0;                   // menu item / speed button GroupIndex
    bool radio = false;              // menu item RadioItem
    int tab = -1;                    // tab order; tab sheet: page index (default: row order)
    const char* font = "";           // font name ("" = the parent's)
    int fontSize = 0;                // points (0 = the parent's)
    unsigned fontStyle = 0;          // fsBold | fsItalic ...
    TColor fontColor = clDefault;
    TColor color = clDefault;        // background
    const char* glyph = "";          // BMP file of a button's picture, found in the glyph folder
    const char* hint = "";           // non-empty also turns ShowHint on
    TAlign align = alNone;
    std::optional<TAlignment> alignment = std::nullopt;   // label, panel
    int tag = 0;
    const char* items = "";          // list box / radio group lines, separated by '\n'
    int itemIndex = -1;
    bool sorted = false;             // list box
    std::optional<bool> autoSize = std::nullopt;          // label (default on), image
    bool stretch = false;            // image
    bool wordWrap = false;           // label
    bool transparent = false;        // label, image
    int interval = 1000;             // timer, milliseconds
    TBitBtnKind bitBtnKind = bkCustom;
    std::optional<TBevelCut> bevelOuter = std::nullopt;   // panel (default raised)
    std::optional<TBevelCut> bevelInner = std::nullopt;
    int columns = 1;                 // radio group
    int maxLength = 0;               // edit
    bool readOnly = false;           // edit
    bool flat = false;               // speed button
    int numGlyphs = 1;               // speed button
    bool tabVisible = true;          // tab sheet
    int modalResult = 0;             // button
    TWindowState windowState = wsNormal;   // form
    const char* filter = "";         // file dialogs
    const char* defaultExt = "";     // file dialogs
};

struct DesignRow {
    const char* name;
    DesignKind kind;
    const char* parent = "";
    int left = 0, top = 0, width = 0, height = 0;
    const char* caption = "";        // caption, edit text, form title
    DesignOptions opt = {};
};

// Folder where design glyphs are looked up (default: the current folder).
void SetGlyphFolder(const std::string& folder);
const std::string& GlyphFolder();
