// The event model: handlers run as queued calls, a throwing handler shows the error box and the
// program goes on, nested pumps deliver timers and clicks, menus keep their check marks under
// code control, shortcuts need a reachable item, and the user's tab changes can be refused.
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "platform/forms/forms.h"
#include "platform/system/script.h"
#include "platform/system/ticks.h"
#include "support_pump.h"

namespace {

// A row gives a name, a kind, the parent's name, the bounds and the caption, then options by name.
// Parents stand before their children here, and a parent that cannot be found makes LoadDesign
// throw. The Form row describes the form itself.
const DesignRow kDesign[] = {
    {"Form9", DesignKind::Form, "", 0, 0, 400, 300, "Essai"},
    {"Fichier1", DesignKind::MenuItem, "", 0, 0, 0, 0, "&Fichier"},
    {"Sauver1", DesignKind::MenuItem, "Fichier1", 0, 0, 0, 0, "Sauver", {.shortcut = "Ctrl+S"}},
    {"N1", DesignKind::MenuItem, "Fichier1", 0, 0, 0, 0, "-"},
    {"Options1", DesignKind::MenuItem, "Fichier1", 0, 0, 0, 0, "Options"},
    {"Blind1", DesignKind::MenuItem, "Options1", 0, 0, 0, 0, "Jeu en aveugle", {.checked = true, .shortcut = "F4"}},
    {"Francais1", DesignKind::MenuItem, "Options1", 0, 0, 0, 0, "Français", {.checked = true, .group = 1, .radio = true}},
    {"English1", DesignKind::MenuItem, "Options1", 0, 0, 0, 0, "English", {.group = 1, .radio = true}},
    {"Panel1", DesignKind::Panel, "", 10, 10, 100, 40, "Suivant ->"},
    {"Label1", DesignKind::Label, "Panel1", 4, 4, 40, 14, "dans"},
    {"Button1", DesignKind::Button, "", 10, 60, 80, 24, "Jouer"},
    {"Button2", DesignKind::Button, "", 100, 60, 80, 24, "Encore"},
    {"Probleme", DesignKind::GroupBox, "", 10, 100, 150, 80, "PLACEZ LES PIONS"},
    {"Edit1", DesignKind::Edit, "Probleme", 8, 20, 60, 20, "3"},
    {"Onglet", DesignKind::PageControl, "", 200, 10, 180, 150, ""},
    {"Liste", DesignKind::TabSheet, "Onglet", 0, 0, 0, 0, "Coups joués"},
    {"Calcul", DesignKind::TabSheet, "Onglet", 0, 0, 0, 0, "Calcul"},
    {"ListBox1", DesignKind::ListBox, "Liste", 2, 2, 150, 100, "", {.items = "b\na\nc"}},
    {"ListBox2", DesignKind::ListBox, "Calcul", 2, 2, 150, 100, "", {.sorted = true}},
    {"Timer1", DesignKind::Timer, "", 0, 0, 0, 0, "", {.enabled = false, .interval = 5}},
};

// The form has no handlers of its own. A test assigns the On... members it needs, so one design
// serves the whole fixture.
class TestForm : public TForm {
public:
    TestForm() : TForm(nullptr)
    {
        // The design comes first because bind looks up controls by name among those it built, and
        // throws when the type does not fit.
        LoadDesign(kDesign);
        bind("Sauver1", Sauver1);
        bind("Blind1", Blind1);
        bind("Fichier1", Fichier1);
        bind("Options1", Options1);
        bind("Francais1", Francais1);
        bind("English1", English1);
        bind("Panel1", Panel1);
        bind("Label1", Label1);
        bind("Button1", Button1);
        bind("Button2", Button2);
        bind("Probleme", Probleme);
        bind("Edit1", Edit1);
        bind("Onglet", Onglet);
        bind("Liste", Liste);
        bind("Calcul", Calcul);
        bind("ListBox1", ListBox1);
        bind("ListBox2", ListBox2);
        bind("Timer1", Timer1);
    }
    // bind fills these pointers and the platform sets them back to null when a control is deleted,
    // so they must stay valid for as long as the form does.
    TMenuItem *Sauver1, *Blind1, *Fichier1, *Options1, *Francais1, *English1;
    TPanel* Panel1;
    TLabel* Label1;
    TButton *Button1, *Button2;
    TGroupBox* Probleme;
    TEdit* Edit1;
    TPageControl* Onglet;
    TTabSheet *Liste, *Calcul;
    TListBox *ListBox1, *ListBox2;
    TTimer* Timer1;
};

// A test gets a form that is already shown and has no events waiting, and a script without earlier
// boxes.
class Events : public testing::Test {
protected:
    void SetUp() override
    {
        ScriptDialogues::Reset();
        // The error box takes its caption from this title.
        Application->setTitle("Tavelin 3D Analyse");
        form = new TestForm;
        form->Show();
        // Pumping here uses up the events caused by showing the form, so that they do not mix with
        // those a test causes.
        pumpAll();
    }
    void TearDown() override
    {
        // The form goes before the pump: calls still queued for its controls are then dropped
        // instead of running handlers whose captured locals no longer exist.
        delete form;
        pumpAll();
    }
    QWidget* window() const { return form->Widget(); }
    TestForm* form = nullptr;
};

} // namespace

TEST_F(Events, DesignBuildsNamedControlsAndMenuItems)
{
    EXPECT_EQ(form->Caption(), "Essai");
    EXPECT_EQ(form->FindComponent("sauver1"), form->Sauver1);   // names are case-insensitive
    EXPECT_EQ(form->FindComponent("Label1"), form->Label1);
    EXPECT_EQ(form->Label1->Parent(), form->Panel1);
    EXPECT_EQ(form->Sauver1->Parent(), form->Fichier1);
    // The separator counts as an item: Sauver1, N1 and Options1 make three.
    EXPECT_EQ(form->Fichier1->Count(), 3);
    EXPECT_TRUE(form->Fichier1->Items(1)->IsLine());
    EXPECT_EQ(form->Sauver1->ShortCut(), TextToShortCut("Ctrl+S"));
    EXPECT_EQ(form->Edit1->Text(), "3");
    EXPECT_EQ(form->Onglet->PageCount(), 2);
    EXPECT_EQ(form->Onglet->ActivePage(), form->Liste);
    EXPECT_EQ(form->ListBox1->Items().Count(), 3);
    EXPECT_EQ(form->Timer1->Interval(), 5);
    EXPECT_FALSE(form->Timer1->Enabled());
    // Controls sit on the client widget, not directly on the window, which also holds the menu
    // bar.
    EXPECT_EQ(form->Panel1->Widget()->parentWidget(), form->ClientWidget());

    TPanel* wrong = nullptr;
    // Label1 exists but is no panel. A wrong type is reported at once instead of leaving a bad
    // pointer.
    EXPECT_THROW(form->bind("Label1", wrong), std::logic_error);
    const DesignRow orphan[] = {{"X1", DesignKind::Label, "Nowhere", 0, 0, 1, 1, ""}};
    EXPECT_THROW(form->LoadDesign(orphan), std::logic_error);
}

TEST_F(Events, HandlersRunFromTheEventLoopNotFromTheWidget)
{
    int clicks = 0;
    form->Button1->OnClick = [&] { ++clicks; };
    // Qt's click() emits its signal before it returns, so a handler connected directly would
    // already have raised the counter by the next line.
    static_cast<QPushButton*>(form->Button1->Widget())->click();
    EXPECT_EQ(clicks, 0);   // the widget's own signal only queued the call
    pumpAll();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, ThrowingHandlerShowsTheErrorBoxAndTheProgramGoesOn)
{
    int second = 0;
    form->Button1->OnClick = [] { throw EFOpenError("Impossible d'ouvrir le fichier 1pba.BMP"); };
    form->Button2->OnClick = [&] { ++second; };
    static_cast<QPushButton*>(form->Button1->Widget())->click();
    // Both clicks are queued before anything is pumped. The second handler can run only if the
    // exception from the first did not end the delivery of queued calls.
    static_cast<QPushButton*>(form->Button2->Widget())->click();
    pumpAll();
    ASSERT_EQ(ScriptDialogues::Count(ShownDialogue::MessageBox), 1);
    const ShownDialogue* box = ScriptDialogues::Last();
    // The box adds a full stop to the message: the exception's text ends in "BMP" and the box's in
    // "BMP.".
    EXPECT_EQ(box->text, "Impossible d'ouvrir le fichier 1pba.BMP.");
    EXPECT_EQ(box->caption, "Tavelin 3D Analyse");
    // The flags hold an icon and a button set together, and the masks separate them.
    EXPECT_EQ(box->flags & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_EQ(box->flags & MB_TYPEMASK, MB_OK);
    EXPECT_EQ(second, 1);

    // A silent abort shows nothing.
    form->Button1->OnClick = [] { Abort(); };
    static_cast<QPushButton*>(form->Button1->Widget())->click();
    pumpAll();
    // The count is still the one box from before, so the abort ended its handler without adding
    // another.
    EXPECT_EQ(ScriptDialogues::Count(ShownDialogue::MessageBox), 1);
}

TEST_F(Events, NestedProcessMessagesDeliversTimerTicksAndQueuedClicks)
{
    int ticks = 0, clicks = 0;
    bool done = false;
    form->Timer1->OnTimer = [&] { ++ticks; };
    form->Button2->OnClick = [&] { ++clicks; };
    form->Button1->OnClick = [&] {
        // A long handler that pumps, as the search does.
        form->Timer1->setEnabled(true);
        static_cast<QPushButton*>(form->Button2->Widget())->click();
        // Waiting for both conditions shows that Button2's queued call runs while Button1's
        // handler has not yet returned.
        pumpUntil([&] { return ticks >= 3 && clicks == 1; });
        done = true;
    };
    static_cast<QPushButton*>(form->Button1->Widget())->click();
    pumpUntil([&] { return done; });
    EXPECT_TRUE(done);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(clicks, 1);
    // The tick handler refers to locals of this test, so the timer is stopped before they go out
    // of scope.
    form->Timer1->setEnabled(false);
}

TEST_F(Events, DeletingAPanelFromItsOwnClickIsSafe)
{
    bool ran = false;
    form->Panel1->OnClick = [&] {
        // The handler is stored in the very panel it deletes, and it still uses its captures on
        // the next line. The running call must therefore keep the closure alive without the panel.
        delete form->Panel1;
        ran = true;
    };
    sendMouseClick(form->Panel1->Widget(), 5, 5);
    pumpAll();
    EXPECT_TRUE(ran);
    EXPECT_EQ(form->Panel1, nullptr);   // the bound members are cleared
    EXPECT_EQ(form->Label1, nullptr);   // with the panel's children
    EXPECT_EQ(form->FindComponent("Panel1"), nullptr);
    EXPECT_EQ(form->FindComponent("Label1"), nullptr);
}

TEST_F(Events, CallsQueuedForADeletedControlAreDropped)
{
    int clicks = 0;
    form->Button1->OnClick = [&] { ++clicks; };
    static_cast<QPushButton*>(form->Button1->Widget())->click();
    // The call is already in the queue here. It must be tied to its control, or the pump below
    // would run it for an object that no longer exists.
    delete form->Button1;
    pumpAll();
    EXPECT_EQ(clicks, 0);
}

TEST_F(Events, MouseDownReportsButtonAndPosition)
{
    // The starting values differ from the expected ones, so a handler that was not called cannot
    // pass.
    int x = -1, y = -1;
    TMouseButton button = mbRight;
    form->Panel1->OnMouseDown = [&](TMouseButton b, TShiftState, int px, int py) { button = b; x = px; y = py; };
    sendMousePress(form->Panel1->Widget(), 7, 9);
    pumpAll();
    EXPECT_EQ(button, mbLeft);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
}

TEST_F(Events, MenuClickLeavesTheCheckMarkToTheCode)
{
    int clicks = 0;
    form->Blind1->OnClick = [&] { ++clicks; };
    // A checkable QAction toggles itself when triggered. The item starts checked, so finding it
    // still checked shows that the platform undid that toggle.
    form->Blind1->Action()->trigger();   // what a user's click does
    pumpAll();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(form->Blind1->Checked());
    EXPECT_TRUE(form->Blind1->Action()->isChecked());

    // The usual way to toggle: the handler must read the state from before the click. If the
    // toolkit's toggle were still in force, it would read false and set the mark again.
    form->Blind1->OnClick = [&] { form->Blind1->setChecked(!form->Blind1->Checked()); };
    form->Blind1->Action()->trigger();
    pumpAll();
    EXPECT_FALSE(form->Blind1->Checked());
    EXPECT_FALSE(form->Blind1->Action()->isChecked());
    // An item without a check mark must not gain one from being triggered.
    form->Sauver1->Action()->trigger();
    pumpAll();
    EXPECT_FALSE(form->Sauver1->Checked());
}

// A "-" caption is a line in its menu: the toolkit draws a separator's text beside its line.
TEST_F(Events, DashCaptionMakesALineWithoutText)
{
    // Index 1 under Fichier1 is N1, whose caption in the design is "-".
    TMenuItem* ligne = form->Fichier1->Items(1);
    ASSERT_TRUE(ligne->IsLine());
    EXPECT_TRUE(ligne->Action()->isSeparator());
    EXPECT_TRUE(ligne->Action()->text().isEmpty()) << ligne->Action()->text().toStdString();
    ligne->setVisible(false);   // any later update keeps it a bare line
    ligne->setVisible(true);
    EXPECT_TRUE(ligne->Action()->text().isEmpty());

    // The caption decides in both directions: another text turns the line into an ordinary item,
    // and a dash turns it back.
    ligne->setCaption("Autre");
    EXPECT_FALSE(ligne->Action()->isSeparator());
    EXPECT_EQ(ligne->Action()->text().toStdString(), "Autre");
    ligne->setCaption("-");
    EXPECT_TRUE(ligne->Action()->isSeparator());
    EXPECT_TRUE(ligne->Action()->text().isEmpty());
}

TEST_F(Events, CursorPropertyShowsTheToolkitsCursor)
{
    EXPECT_EQ(form->Cursor(), crDefault);
    form->setCursor(crHourGlass);
    EXPECT_EQ(form->Cursor(), crHourGlass);
    EXPECT_EQ(form->Widget()->cursor().shape(), Qt::WaitCursor);
    form->Panel1->setCursor(crHourGlass);
    EXPECT_EQ(form->Panel1->Widget()->cursor().shape(), Qt::WaitCursor);
    form->setCursor(crArrow);
    EXPECT_EQ(form->Widget()->cursor().shape(), Qt::ArrowCursor);
    // The default cursor means no cursor of its own. The attribute is cleared, so Qt shows the
    // parent's cursor over the panel again.
    form->Panel1->setCursor(crDefault);
    EXPECT_FALSE(form->Panel1->Widget()->testAttribute(Qt::WA_SetCursor));
}

// With a test's tick source installed, timers tick on its time only; the steady clock brings
// the toolkit's timers back.
TEST_F(Events, TimersTickOnTheInstalledTickSource)
{
    ManualTicks temps;
    // The source is installed by address and lives on this test's stack, so it must be taken out
    // again before the test returns.
    SetTickSource(&temps);
    EXPECT_EQ(MonotonicMs(), temps.NowMs());
    EXPECT_EQ(temps.NowMs() % 1000, 0);
    int ticks = 0;
    form->Timer1->OnTimer = [&] { ++ticks; };
    form->Timer1->setInterval(1000);
    form->Timer1->setEnabled(true);
    struct Pas {
        int avance;
        int ticks;
    };
    // Time adds up over the steps: 999 ms is one short of a tick, 1000 gives the first, and 3000
    // gives three, the two that fell due together both arriving in one pump. Pumping without
    // advancing adds none.
    for (const Pas p : {Pas{999, 0}, Pas{1, 1}, Pas{2000, 3}, Pas{0, 3}}) {
        temps.Advance(p.avance);
        pumpAll();
        EXPECT_EQ(ticks, p.ticks) << "after " << p.avance;
    }
    // The sleep moves the manual clock instead of waiting, from 3000 to 4000 ms, which makes the
    // fourth tick due.
    SleepMs(1000);   // returns at once, a second later
    pumpAll();
    EXPECT_EQ(ticks, 4);
    form->Timer1->setEnabled(false);
    // Five seconds pass with the timer disabled, and none of the missed ticks is delivered.
    temps.Advance(5000);
    pumpAll();
    EXPECT_EQ(ticks, 4);

    SetTickSource(nullptr);
    form->Timer1->setInterval(5);
    form->Timer1->setEnabled(true);
    // The count stood at 4, so one more tick proves that the timer now runs on real time.
    EXPECT_TRUE(pumpUntil([&] { return ticks > 4; }));
}

TEST_F(Events, RadioItemsOfAGroupExcludeEachOther)
{
    // English1 and Francais1 share group 1, so checking one clears the other. Blind1 lies in the
    // same submenu but has no group, and it keeps its mark.
    form->English1->setChecked(true);
    EXPECT_FALSE(form->Francais1->Checked());
    EXPECT_TRUE(form->Blind1->Checked());   // not a radio item of the group
}

TEST_F(Events, ShortcutFiresOnlyWhenItemAndParentsAreReachable)
{
    int saves = 0, blind = 0;
    form->Sauver1->OnClick = [&] { ++saves; };
    form->Blind1->OnClick = [&] { ++blind; };
    QWidget* focus = form->Edit1->Widget();   // keys reach the focused control first

    // Ctrl+S belongs to an item directly under Fichier1, F4 to one a level deeper in Options1.
    // Sending both keys shows at which level a block takes effect.
    sendKey(focus, Qt::Key_S, Qt::ControlModifier);
    sendKey(focus, Qt::Key_F4, 0);
    pumpAll();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(blind, 1);

    form->Fichier1->setEnabled(false);   // a disabled top menu blocks everything below it
    sendKey(focus, Qt::Key_S, Qt::ControlModifier);
    sendKey(focus, Qt::Key_F4, 0);
    pumpAll();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(blind, 1);

    form->Fichier1->setEnabled(true);
    form->Options1->setVisible(false);   // a hidden submenu too
    // The hidden submenu lies only on the path to F4, so Ctrl+S gets through and just its count
    // rises.
    sendKey(focus, Qt::Key_S, Qt::ControlModifier);
    sendKey(focus, Qt::Key_F4, 0);
    pumpAll();
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(blind, 1);

    form->Options1->setVisible(true);
    // With both parents reachable again, the item's own disabled state is enough to stop its
    // shortcut.
    form->Blind1->setEnabled(false);
    sendKey(focus, Qt::Key_F4, 0);
    pumpAll();
    EXPECT_EQ(blind, 1);
}

TEST_F(Events, UserTabChangeCanBeRefused)
{
    QTabBar* bar = static_cast<QTabWidget*>(form->Onglet->Widget())->tabBar();
    std::vector<std::string> calls;
    bool allow = false;
    // The handler answers through its reference argument, and setting it to false refuses the
    // change.
    form->Onglet->OnChanging = [&](bool& ok) { calls.push_back("changing"); ok = allow; };
    form->Onglet->OnChange = [&] { calls.push_back("change"); };

    sendMouseClick(bar, bar->tabRect(1).center().x(), bar->tabRect(1).center().y());
    pumpAll();
    // After a refusal OnChange does not fire, and the platform's page and the toolkit's tab index
    // both still name the first sheet.
    EXPECT_EQ(calls, std::vector<std::string>({"changing"}));
    EXPECT_EQ(form->Onglet->ActivePage(), form->Liste);
    EXPECT_EQ(static_cast<QTabWidget*>(form->Onglet->Widget())->currentIndex(), 0);

    allow = true;
    sendMouseClick(bar, bar->tabRect(1).center().x(), bar->tabRect(1).center().y());
    pumpAll();
    // The list still holds the refused attempt, followed by the pair from the accepted one:
    // OnChanging comes before OnChange.
    EXPECT_EQ(calls, std::vector<std::string>({"changing", "changing", "change"}));
    EXPECT_EQ(form->Onglet->ActivePage(), form->Calcul);
    EXPECT_EQ(static_cast<QTabWidget*>(form->Onglet->Widget())->currentIndex(), 1);

    // Set by code: nothing fires.
    form->Onglet->setActivePage(form->Liste);
    pumpAll();
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(form->Onglet->ActivePageIndex(), 0);
}

TEST_F(Events, DisabledGroupBoxDisablesItsControls)
{
    // Enabled() gives a control's own setting, while EffectivelyEnabled() and the toolkit's widget
    // also take its parents into account. Enabling the box again therefore restores the edit
    // without touching it.
    form->Probleme->setEnabled(false);
    EXPECT_TRUE(form->Edit1->Enabled());   // its own state stays
    EXPECT_FALSE(form->Edit1->EffectivelyEnabled());
    EXPECT_FALSE(form->Edit1->Widget()->isEnabled());
    form->Probleme->setEnabled(true);
    EXPECT_TRUE(form->Edit1->Widget()->isEnabled());
}

// The darkest grey level of a widget's picture inside r (the whole widget when r is empty).
int plus_sombre(QWidget* w, QRect r = {})
{
    const QImage image = w->grab().toImage();
    if (r.isEmpty())
        r = image.rect();
    // The search starts at white, the highest grey level, and goes down from there.
    int sombre = 255;
    // QRect's bottom() and right() are the last row and column inside the rectangle, so both loops
    // include them. The rectangle must lie within the picture.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            sombre = std::min(sombre, qGray(image.pixel(x, y)));
    return sombre;
}

TEST_F(Events, DisabledMenusAndButtonsAreDrawnGreyedWhateverTheirFontColour)
{
    // A font colour set by the design must not carry over to the disabled state, or black text
    // would stay black.
    form->Font().setColor(clBlack);   // a design's font colour on the window and on the button
    form->Button1->Font().setColor(clBlack);
    QMenuBar* barre = static_cast<QMainWindow*>(window())->menuBar();
    QAction* fichier = barre->actions().at(0);
    // The darkest pixel stands for the text. The measure is limited to the first menu's rectangle.
    const int menu_actif = plus_sombre(barre, barre->actionGeometry(fichier));
    form->Fichier1->setEnabled(false);
    // A margin of 40 grey levels separates real greying from small differences in how the text is
    // drawn.
    EXPECT_GT(plus_sombre(barre, barre->actionGeometry(fichier)), menu_actif + 40);

    const int bouton_actif = plus_sombre(form->Button1->Widget());
    form->Button1->setEnabled(false);
    EXPECT_GT(plus_sombre(form->Button1->Widget()), bouton_actif + 40);
}

TEST_F(Events, ListBoxFollowsItsLinesAndTheUsersChoice)
{
    TListBox* lb = form->ListBox1;
    auto* view = static_cast<QListWidget*>(lb->Widget());
    int clicks = 0, doubles = 0;
    lb->OnClick = [&] { ++clicks; };
    lb->OnDblClick = [&] { ++doubles; };

    lb->setItemIndex(1);   // by code: no event
    pumpAll();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(view->currentRow(), 1);
    // The lines were b, a, c with "a" chosen at index 1. A line inserted before it moves the index
    // to 2.
    lb->Items().Insert(0, "z");
    EXPECT_EQ(lb->ItemIndex(), 2);   // the same line stays chosen
    // Deleting the chosen line leaves no choice instead of passing it on to a neighbour.
    lb->Items().Delete(2);
    EXPECT_EQ(lb->ItemIndex(), -1);
    EXPECT_EQ(view->count(), 3);
    lb->Items().setStrings(0, "y");
    EXPECT_EQ(view->item(0)->text().toStdString(), "y");

    // An item view receives its mouse events on the viewport, and visualItemRect is given in the
    // same coordinates.
    const QRect r = view->visualItemRect(view->item(2));
    sendMouseClick(view->viewport(), r.center().x(), r.center().y());
    pumpAll();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lb->ItemIndex(), 2);

    // This stands for a choice made by the user, so OnClick fires, unlike with setItemIndex above.
    lb->userSelected(0);
    pumpAll();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(lb->ItemIndex(), 0);
    EXPECT_EQ(doubles, 0);

    TListBox* sorted = form->ListBox2;
    // Add returns where the line ended up. "abc" goes before "Moyen" and "Zut" after both, so the
    // order ignores case: by character code both capitals would precede "a".
    EXPECT_EQ(sorted->Items().Add("Moyen"), 0);
    EXPECT_EQ(sorted->Items().Add("abc"), 0);
    EXPECT_EQ(sorted->Items().Add("Zut"), 2);
    EXPECT_EQ(static_cast<QListWidget*>(sorted->Widget())->item(1)->text().toStdString(), "Moyen");
}

TEST_F(Events, CloseQueryCanKeepTheFormOpen)
{
    bool allowClose = false;
    int closes = 0;
    form->OnCloseQuery = [&](bool& can) { can = allowClose; };
    // Hiding keeps the form object alive; the checks below and TearDown still use it.
    form->OnClose = [&](TCloseAction& a) { ++closes; a = caHide; };
    window()->close();   // the window's close button
    pumpAll();
    EXPECT_TRUE(form->Widget()->isVisible());
    // A refused query stops the closing before OnClose is reached.
    EXPECT_EQ(closes, 0);
    allowClose = true;
    window()->close();
    pumpAll();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(form->Widget()->isVisible());
}

TEST_F(Events, FormCanvasKeepsWhatWasDrawnOutsideThePaintHandler)
{
    int paints = 0;
    form->OnPaint = [&] { ++paints; };
    form->Canvas().Brush().setColor(clRed);
    // The drawing is done outside OnPaint, whose handler here merely counts. The red must
    // therefore come from a picture that the form keeps.
    form->Canvas().FillRect(Rect(300, 200, 310, 210));
    EXPECT_EQ(form->Canvas().Pixels(305, 205), clRed);
    // The forced repaint would wipe the square if the window were simply redrawn from its
    // background.
    form->Invalidate();
    pumpAll();
    EXPECT_GE(paints, 1);
    // The picture is taken of the client widget because the canvas uses its coordinates.
    const QImage shot = form->ClientWidget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(305, 205), QColor(255, 0, 0));
}

TEST(FormLife, ShowingAFormActivatesIt)
{
    TForm form;
    int activations = 0, paints = 0;
    form.OnActivate = [&] { ++activations; };
    form.OnPaint = [&] { ++paints; };
    form.Show();
    // Activation and painting arrive as events, so the test waits for both instead of checking
    // right after Show.
    EXPECT_TRUE(pumpUntil([&] { return activations >= 1 && paints >= 1; }));
}

TEST(FormLife, StayOnTopKeepsAShownFormShownWhereItWas)
{
    TForm form;
    form.SetBounds(153, 263, 593, 282);
    form.Show();
    // Qt hides a visible widget when its window flags change, so the form has to show it again and
    // keep its size. The change back to the normal style below has the same effect.
    form.setFormStyle(fsStayOnTop);
    EXPECT_TRUE(form.Visible());
    EXPECT_TRUE(form.Widget()->isVisible());
    EXPECT_TRUE(form.Widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form.Widget()->width(), 593);
    form.setFormStyle(fsNormal);
    EXPECT_TRUE(form.Widget()->isVisible());
    EXPECT_FALSE(form.Widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(FormLife, SpeedButtonGlyphTakesTheBottomLeftColourAsTransparent)
{
    const std::string dir = std::filesystem::temp_directory_path() / ("tavelin_glyph_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    TBitmap glyph(4, 4);
    // The glyph is fuchsia with one red pixel at (1,1). Its bottom left pixel (0,3) is thus
    // fuchsia, and that colour becomes transparent.
    glyph.Canvas().Brush().setColor(clFuchsia);
    glyph.Canvas().FillRect(Rect(0, 0, 4, 4));
    glyph.Canvas().setPixels(1, 1, clRed);
    // The file starts with a capital while the design asks for "inverser.bmp", so the lookup has
    // to ignore case.
    glyph.SaveToFile(dir + "/Inverser.bmp");
    // The folder is shared state read while the design loads. It is set just before LoadDesign and
    // reset just after, so that other forms do not search here.
    SetGlyphFolder(dir);
    const DesignRow rows[] = {
        {"SpeedButton3", DesignKind::SpeedButton, "", 4, 4, 30, 30, "", {.glyph = "inverser.bmp", .hint = "Inverser le damier"}},
        {"SpeedButton4", DesignKind::SpeedButton, "", 40, 4, 30, 30, "", {.glyph = "absent.bmp"}},
    };
    TForm form;
    form.LoadDesign(rows);
    SetGlyphFolder("");
    auto* b = form.find<TSpeedButton>("SpeedButton3");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Glyph().Width(), 4);
    EXPECT_EQ(b->Hint(), "Inverser le damier");
    EXPECT_TRUE(b->ShowHint());
    EXPECT_EQ(b->Widget()->toolTip().toStdString(), "Inverser le damier");
    // The icon is asked for at the glyph's own size, so no scaling shifts the pixels compared
    // below.
    const QImage icon = static_cast<QToolButton*>(b->Widget())->icon().pixmap(4, 4).toImage();
    EXPECT_EQ(icon.pixelColor(0, 3).alpha(), 0);
    EXPECT_EQ(icon.pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_TRUE(form.find<TSpeedButton>("SpeedButton4")->Glyph().Empty());   // a missing glyph is no error
    std::filesystem::remove_all(dir);
}

TEST(FormLife, TransparentImageShowsItsParentThroughTheBottomLeftColour)
{
    // The image lies at (10,10) in the red panel, so a panel pixel (x,y) shows the image's pixel
    // (x-10, y-10).
    const DesignRow rows[] = {
        {"Fond", DesignKind::Panel, "", 0, 0, 40, 40, "", {.color = clRed}},
        {"Sceau", DesignKind::Image, "Fond", 10, 10, 4, 4, "", {.transparent = true}},
    };
    TForm form;
    form.LoadDesign(rows);
    auto* image = form.find<TImage>("Sceau");
    ASSERT_NE(image, nullptr);
    TBitmap picture(4, 4);
    // Blue fills the bottom left corner and so becomes the key colour. The lime pixel at (1,1)
    // must stay opaque.
    picture.Canvas().Brush().setColor(clBlue);
    picture.Canvas().FillRect(Rect(0, 0, 4, 4));
    picture.Canvas().setPixels(1, 1, clLime);
    image->Picture().Assign(&picture);
    form.Show();
    Application->ProcessMessages();
    const QImage shot = form.find<TPanel>("Fond")->Widget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(255, 0, 0));   // the key colour lets the panel show
    EXPECT_EQ(shot.pixelColor(11, 11), QColor(0, 255, 0));
}

TEST(FormLife, ShowModalReturnsTheButtonsResult)
{
    // The two buttons have no caption in the design: their kind supplies both the text and the
    // modal result.
    const DesignRow rows[] = {
        {"ParamDlg", DesignKind::Form, "", 0, 0, 300, 120, "Paramètres"},
        {"OKBtn", DesignKind::BitBtn, "", 20, 60, 90, 28, "", {.bitBtnKind = bkOK}},
        {"CancelBtn", DesignKind::BitBtn, "", 120, 60, 90, 28, "", {.bitBtnKind = bkCancel}},
    };
    TForm dlg;
    dlg.LoadDesign(rows);
    auto* ok = dlg.find<TBitBtn>("OKBtn");
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_EQ(ok->ModalResult(), mrOk);
    int clicks = 0;
    ok->OnClick = [&] { ++clicks; };
    // ShowModal blocks, so the click is posted beforehand and runs inside the modal loop.
    Application->Post([ok] { static_cast<QPushButton*>(ok->Widget())->click(); });
    EXPECT_EQ(dlg.ShowModal(), mrOk);
    // The button's own handler runs once as well as closing the dialog.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(dlg.Widget()->isVisible());

    // The same dialog can be shown again, and closing its window now gives mrCancel, not the
    // earlier mrOk.
    Application->Post([&dlg] { dlg.Widget()->close(); });   // the window's close button
    EXPECT_EQ(dlg.ShowModal(), mrCancel);
}

TEST(FormLife, DesignPlacesTabSheetsAndSeedsTheFormCanvas)
{
    // C is built last but asks for tab 0, so the sheets built as A, B, C end up as C, A, B.
    const DesignRow rows[] = {
        {"F", DesignKind::Form, "", 0, 0, 300, 200, "", {.font = "Courier New", .fontSize = 11, .color = clSilver}},
        {"PC", DesignKind::PageControl, "", 0, 0, 200, 100, ""},
        {"A", DesignKind::TabSheet, "PC", 0, 0, 0, 0, "A"},
        {"B", DesignKind::TabSheet, "PC", 0, 0, 0, 0, "B"},
        {"C", DesignKind::TabSheet, "PC", 0, 0, 0, 0, "C", {.tab = 0}},
    };
    TForm form;
    form.LoadDesign(rows);
    auto* pc = form.find<TPageControl>("PC");
    ASSERT_EQ(pc->PageCount(), 3);
    EXPECT_EQ(pc->Pages(0)->Name(), "C");
    EXPECT_EQ(pc->Pages(1)->Name(), "A");
    auto* tabs = static_cast<QTabWidget*>(pc->Widget());
    EXPECT_EQ(tabs->tabText(0).toStdString(), "C");
    // The toolkit's pages must follow the same order as Pages(), or a tab's title would belong to
    // another sheet.
    EXPECT_EQ(tabs->widget(0), pc->Pages(0)->Widget());
    // Moving C to the front does not change the active sheet, although its index goes from 0 to 1.
    EXPECT_EQ(pc->ActivePage()->Name(), "A");   // the first sheet built
    // The canvas starts with the form's font and colour, so drawing code gets the design's look
    // without setting it.
    EXPECT_EQ(form.Canvas().Font().Name(), "Courier New");
    EXPECT_EQ(form.Canvas().Font().Size(), 11);
    EXPECT_EQ(form.Canvas().Brush().Color(), clSilver);
    // This point lies outside the 200 by 100 page control, and nothing has been drawn there.
    EXPECT_EQ(form.Canvas().Pixels(250, 150), clSilver);   // the backing starts in the form's colour
}
