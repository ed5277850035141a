/*
 * Puts a TForm on a Qt main window whose central widget shows a retained picture. Code draws
 * through the form's canvas into a backing image, and the central widget copies the region to
 * repaint from it. Showing, hiding, resizing and activation are posted, so the form's handlers run
 * later from the event loop. User and program closes both end in Close, which asks OnCloseQuery,
 * then OnClose, before the form hides. ShowModal handles messages until a modal result is set.
 */
#include <QCloseEvent>
#include <QEventLoop>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QVariant>

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/widgets_p.h"

using widgets::qcolor;

namespace {

// Holds no picture of its own: it copies the form's backing to the screen. OnPaint is not fired
// from its paint event but posted by TForm::Invalidate.
class FormClient : public widgets::Bridged<QWidget> {
public:
    explicit FormClient(TForm* form) : widgets::Bridged<QWidget>(form, true), form_(form)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);   // every pixel of a paint comes from below
    }

protected:
    // Only the region to repaint: the backing's pixels, and the form's colour past its edges.
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        const QImage& backing = form_->Backing();
        const QRect drawn = backing.rect();
        for (const QRect& r : e->region())
            if (const QRect part = r & drawn; !part.isEmpty())
                p.drawImage(part.topLeft(), backing, part);
        for (const QRect& r : e->region() - drawn)
            p.fillRect(r, qcolor(form_->Color()));
    }
    // The layout may give the client a size other than the one SetBounds asked for, so the backing
    // is checked against the real one.
    void resizeEvent(QResizeEvent*) override { form_->backingResized(); }

private:
    TForm* form_;
};

// Turns window events into posted calls, so that form handlers do not run in the middle of Qt's
// event delivery.
class FormWindow : public QMainWindow {
public:
    explicit FormWindow(TForm* form) : form_(form) {}

protected:
    void closeEvent(QCloseEvent* e) override
    {
        e->ignore();   // the form decides, from the event loop
        form_->userClose();
    }
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::ActivationChange) {
            // Read now and captured by value: the active window may have changed again when the
            // posted call runs.
            const bool active = isActiveWindow();
            form_->Post([f = form_, active] { TComponent::Fire(active ? f->OnActivate : f->OnDeactivate); });
        }
        QMainWindow::changeEvent(e);
    }
    void showEvent(QShowEvent* e) override
    {
        form_->Post([f = form_] { TComponent::Fire(f->OnShow); });
        // The OnPaint of a hidden form is dropped, so it is asked for again here.
        form_->Invalidate();
        QMainWindow::showEvent(e);
    }
    void hideEvent(QHideEvent* e) override
    {
        form_->Post([f = form_] { TComponent::Fire(f->OnHide); });
        QMainWindow::hideEvent(e);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QMainWindow::resizeEvent(e);
        form_->Post([f = form_] { TComponent::Fire(f->OnResize); });
    }

private:
    TForm* form_;
};

} // namespace

// The order matters: window and client must exist before SetBounds sizes them, and the colour must
// be set before the backing is filled with it.
TForm::TForm(TComponent* owner) : TControl(owner, nullptr), backing_(std::make_unique<QImage>())
{
    auto* window = new FormWindow(this);
    window->setProperty("tavelinForm", QVariant::fromValue(static_cast<void*>(this)));
    widget_ = window;
    client_ = new FormClient(this);
    client_->setAutoFillBackground(false);
    window->setCentralWidget(client_);
    window->hide();
    visible_ = false;
    color_ = clBtnFace;
    // The toolkit gathers the rectangles drawn in one turn of the event loop into one repaint.
    canvas_ = std::make_unique<TCanvas>([this] { return backing_.get(); },
                                        [this](const TRect& r) { client_->update(r.Left, r.Top, r.Width(), r.Height()); });
    // Gives the backing its first pixels. Until then it is a null image, on which the canvas draws
    // nothing.
    SetBounds(0, 0, 640, 480);
    if (Application)
        Application->addForm(this);
}

// Components go from the back of the list; the loop relies on each deleted one taking itself out
// of components_.
TForm::~TForm()
{
    destroying_ = true;
    // Controls, menus and timers first, while the window still exists.
    while (!components_.empty())
        delete components_.back();
    if (Application) {
        // Leaves the application's list, and below the main form's place, so that no pointer to
        // this form stays there.
        auto& forms = const_cast<std::vector<TForm*>&>(Application->Forms());
        forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
        if (Application->MainForm() == this)
            Application->setMainForm(nullptr);
    }
}

void TForm::setCaption(const std::string& caption)
{
    caption_ = caption;
    widget_->setWindowTitle(QString::fromStdString(caption));
}

void TForm::setVisible(bool visible)
{
    visible_ = visible;
    if (visible) {
        if (windowState_ == wsMaximized)
            widget_->showMaximized();
        else if (windowState_ == wsMinimized)
            widget_->showMinimized();
        else
            widget_->show();
        // Showing a window that is already visible need not bring it to the front.
        widget_->raise();
        widget_->activateWindow();
    } else {
        widget_->hide();
    }
}

// Keeps the numbers as given, even zero or negative; only the widget is held to at least 1 x 1.
void TForm::SetBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    widget_->setGeometry(left, top, std::max(width, 1), std::max(height, 1));
    backingResized();
    realign();
}

// A hidden window has no settled layout, so the stored width answers for it.
int TForm::ClientWidth() const
{
    return client_ && client_->width() > 0 && widget_->isVisible() ? client_->width() : width_;
}

int TForm::ClientHeight() const
{
    if (client_ && widget_->isVisible())
        return client_->height();
    // A hidden form has to take off the menu bar itself: height 480 with a 22-pixel menu gives
    // 458.
    const int menu = menu_ ? static_cast<QMainWindow*>(widget_)->menuBar()->sizeHint().height() : 0;
    return height_ - menu;
}

void TForm::setClientWidth(int w) { SetBounds(left_, top_, w, height_); }

void TForm::setClientHeight(int h)
{
    const int menu = menu_ ? static_cast<QMainWindow*>(widget_)->menuBar()->sizeHint().height() : 0;
    SetBounds(left_, top_, width_, h + menu);
}

// A 640 x 480 backing and a form set to 300 x 600 give 640 x 600. Both SetBounds and the client's
// resize event come here, and the early return ends the call that finds nothing to grow.
void TForm::backingResized()
{
    // The backing keeps what was drawn; it only grows, new parts in the form's colour.
    const int w = std::max({backing_->width(), width_, client_ ? client_->width() : 0});
    const int h = std::max({backing_->height(), height_, client_ ? client_->height() : 0});
    if (w == backing_->width() && h == backing_->height())
        return;
    QImage next(w, h, QImage::Format_RGB32);
    next.fill(qcolor(color_));
    if (!backing_->isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, *backing_);
    }
    *backing_ = next;
    Invalidate();
}

// Wipes what was drawn so far; OnPaint has to draw it again.
void TForm::setColor(TColor color)
{
    color_ = color;
    backing_->fill(qcolor(color));
    Invalidate();
}

TMainMenu* TForm::Menu()
{
    if (!menu_) {
        menu_ = new TMainMenu(this);
        menu_->setName("MainMenu1");
    }
    return menu_;
}

// A hidden form only remembers the state, and setVisible applies it at the next show.
void TForm::setWindowState(TWindowState s)
{
    windowState_ = s;
    if (visible_)
        setVisible(true);
}

void TForm::setFormStyle(TFormStyle s)
{
    formStyle_ = s;
    // Changing a window's flags hides it: show it again as it was.
    const bool shown = widget_->isVisible();
    widget_->setWindowFlag(Qt::WindowStaysOnTopHint, s == fsStayOnTop);
    if (shown)
        widget_->show();
}

bool TForm::Active() const
{
    return widget_->isActiveWindow();
}

// Asks for a repaint from the backing and posts one OnPaint. Further calls before that OnPaint add
// no second one.
void TForm::Invalidate()
{
    if (client_)
        client_->update();
    if (paintQueued_)
        return;
    paintQueued_ = true;
    Post([this] {
        // Cleared before the handler runs, so that an Invalidate inside OnPaint queues another
        // round.
        paintQueued_ = false;
        if (widget_->isVisible())
            Fire(OnPaint);
    });
}

void TForm::Close()
{
    bool canClose = true;
    if (OnCloseQuery) {
        // A copy, so that the running handler stays alive if it reassigns OnCloseQuery.
        const auto handler = OnCloseQuery;
        if (!Application->Call([&] { handler(canClose); }) || !canClose)
            return;
    }
    // The default, which OnClose may change.
    TCloseAction action = (Application && Application->MainForm() == this) ? caFree : caHide;
    if (OnClose) {
        const auto handler = OnClose;
        if (!Application->Call([&] { handler(action); }))
            return;
    }
    switch (action) {
    case caNone:
        return;
    case caMinimize:
        widget_->showMinimized();
        return;
    case caHide:
    case caFree:
        // A form closed without a result counts as cancelled, which also ends the loop in
        // ShowModal.
        if (modal_ && modalResult_ == mrNone)
            modalResult_ = mrCancel;
        Hide();
        if (action == caFree && Application && Application->MainForm() == this)
            Application->Terminate();
        return;
    }
}

void TForm::userClose()
{
    Post([this] { Close(); });
}

void TForm::setModalResult(int r)
{
    modalResult_ = r;
}

// Ends when a result is set, when the form disappears in some other way (mrCancel), or when the
// application terminates, in which case the result can still be mrNone.
int TForm::ShowModal()
{
    modal_ = true;
    modalResult_ = mrNone;
    // Set before Show, and reset after Hide, because Qt ignores a change of modality while the
    // window is visible.
    widget_->setWindowModality(Qt::ApplicationModal);
    Show();
    while (modalResult_ == mrNone && !Application->Terminated()) {
        Application->HandleMessage();
        if (!widget_->isVisible() && modalResult_ == mrNone)
            modalResult_ = mrCancel;
    }
    Hide();
    widget_->setWindowModality(Qt::NonModal);
    modal_ = false;
    return modalResult_;
}

void TForm::userShortCut(TShortCut s)
{
    if (!menu_)
        return;
    if (TMenuItem* item = menu_->FindShortCut(s))
        item->userClick();
}
