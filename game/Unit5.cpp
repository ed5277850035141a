#include "game/Unit5.h"

TForm5* Form5 = nullptr;

namespace {

const DesignRow design[] = {
    {"Form5", DesignKind::Form, "", 100, 60, 760, 560, "Paramètres", {.visible = false, .font = "Arial", .fontSize = 9}},
};

} // namespace

TForm5::TForm5(TComponent* owner) : TForm(owner)
{
    LoadDesign(design);
}
