/*
 * Builds the progress window from a design table and hands the install steps a set of callbacks
 * that write to it. The steps thus report progress without knowing the form.
 */
#include "installer/ztProg.h"

#include <QWidget>

#include "platform/forms/application.h"
#include "platform/forms/design.h"
#include "platform/system/ticks.h"

namespace {

const DesignRow kProgDesign[] = {
    {"ProgForm", DesignKind::Form, "", 0, 0, 353, 98, "", {.font = "MS Sans Serif", .fontSize = 8}},
    {"Label1", DesignKind::Label, "", 20, 10, 313, 51, "",
     {.alignment = taCenter, .autoSize = false, .wordWrap = true}},
    {"ProgressBar1", DesignKind::ProgressBar, "", 20, 70, 313, 16, ""},
};

} // namespace

TProgForm::TProgForm(TComponent* Owner) : TForm(Owner)
{
    LoadDesign(kProgDesign);
    bind("Label1", Label1);
    bind("ProgressBar1", ProgressBar1);
    setClientWidth(353);
    setClientHeight(98);
    Widget()->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Refuses every close request, so a close from code that goes through this query is refused
    // too.
    OnCloseQuery = [](bool& canClose) { canClose = false; };
}

ProgressHooks TProgForm::Hooks()
{
    ProgressHooks hooks;
    // The hooks hold a bare this, so the form must outlive them.
    hooks.SetCaption = [this](const std::string& text) { setCaption(text); };
    hooks.SetLabel = [this](const std::string& text) { Label1->setCaption(text); };
    hooks.SetPosition = [this](int percent) { ProgressBar1->setPosition(percent); };
    hooks.Repaint = [this] { Update(); };
    hooks.BringToFront = [this] { BringToFront(); };
    hooks.ProcessMessages = [] { Application->ProcessMessages(); };
    hooks.Pause = SleepMs;
    return hooks;
}
