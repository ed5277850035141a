/*
 * Builds the analysis window and passes its button clicks on to Form1. The handlers read Form1 at
 * each click rather than at construction, so Form4 may be created first, and a click while Form1
 * is null does nothing.
 */
#include "game/Unit4.h"

#include "game/Unit1.h"

TForm4* Form4 = nullptr;

namespace {

using K = DesignKind;

const DesignRow design[] = {
    {"Form4", K::Form, "", 153, 263, 593, 282, "Analyse", {.visible = false, .font = "Arial", .fontSize = 9}},
    {"ListBox1", K::ListBox, "", 8, 8, 577, 222, ""},
    {"BitBtn1", K::BitBtn, "", 8, 240, 138, 30, "Suivant"},
    {"BitBtn2", K::BitBtn, "", 154, 240, 138, 30, "Editer analyse"},
    {"BitBtn3", K::BitBtn, "", 300, 240, 138, 30, "Imprimer analyse"},
    {"BitBtn4", K::BitBtn, "", 446, 240, 139, 30, "Fin analyse"},
};

} // namespace

TForm4::TForm4(TComponent* owner) : TForm(owner)
{
    // Loading comes before bind, which needs the controls to exist under the names given in
    // design.
    LoadDesign(design);
    setFormStyle(fsStayOnTop);
    bind("ListBox1", ListBox1);
    bind("BitBtn1", BitBtn1);
    bind("BitBtn2", BitBtn2);
    bind("BitBtn3", BitBtn3);
    bind("BitBtn4", BitBtn4);
    // The buttons forward to the main window, which runs the analysis.
    BitBtn1->OnClick = [] { if (Form1) Form1->pause(Form1); };
    BitBtn2->OnClick = [] { if (Form1) Form1->Button3Click(Form1); };
    BitBtn3->OnClick = [] { if (Form1) Form1->Button3aClick(Form1); };
    BitBtn4->OnClick = [] { if (Form1) Form1->Button4Click(Form1); };
}
