/*
 * Sets up a hidden form, captioned Paramètres, from a one-row table during construction.
 */
#include "game/Unit7.h"

TForm7* Form7 = nullptr;

namespace {

const DesignRow design[] = {
    {"Form7", DesignKind::Form, "", 100, 60, 400, 300, "Paramètres", {.visible = false}},
};

} // namespace

TForm7::TForm7(TComponent* owner) : TForm(owner)
{
    LoadDesign(design);
}
