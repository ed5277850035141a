/*
 * Builds a hidden window from a one-row design table that its constructor hands to LoadDesign.
 */
#include "game/Unit6.h"

TForm6* Form6 = nullptr;

namespace {

const DesignRow design[] = {
    {"Form6", DesignKind::Form, "", 100, 60, 400, 300, "Toutes les valeurs des tableaux sont en  1/200ème de pion", {.visible = false}},
};

} // namespace

TForm6::TForm6(TComponent* owner) : TForm(owner)
{
    LoadDesign(design);
}
