/*
 * Wraps Qt widgets, timers and menu actions in form controls that keep their own state in fields
 * and push it to the toolkit object. Setters called by code go from field to widget, while input
 * comes back through Qt signals or events, is stored, and is then queued with Post so that
 * handlers run later, outside the toolkit's own call. Two trees run side by side: owners delete
 * the components they own, and parents place, align and also delete the controls inside them.
 * Destruction runs from the leaves up, with each object taking itself off its parent's and owner's
 * lists, so the order of steps in destructors matters. Tab pages, list rows and menu entries are
 * mirrored in Qt, and those mirrors must change together with the lists here.
 */
#include "platform/forms/controls.h"

#include <QAction>
#include <QBitmap>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/widgets_p.h"
#include "platform/system/ticks.h"

using widgets::Bridged;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Removes the first match and keeps the order of the rest; a pointer that is not in the list
// changes nothing.
template <class T> void eraseOne(std::vector<T*>& v, T* x)
{
    const auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end())
        v.erase(it);
}

// Runs a handler with arguments through the application's wrapper, on a copy of it.
template <class F, class... A> void fireWith(const F& handler, A... args)
{
    if (!handler)
        return;
    // The handler may assign a new function to its own event or delete its control; the local copy
    // keeps the running callable alive through that.
    const F copy = handler;
    Application->Call([&] { copy(args...); });
}

QPixmap glyphPixmap(const TBitmap& glyph, int numGlyphs)
{
    if (glyph.Empty())
        return {};
    QImage img = glyph.Image();
    // A glyph file may hold several pictures side by side: 32x16 with two glyphs yields the left
    // 16x16. The width test keeps the division from giving a zero-wide image.
    if (numGlyphs > 1 && img.width() >= numGlyphs)
        img = img.copy(0, 0, img.width() / numGlyphs, img.height());
    // The bottom-left pixel's colour is the glyph's transparent colour.
    const QRgb key = img.pixel(0, img.height() - 1);
    QPixmap pm = QPixmap::fromImage(img);
    pm.setMask(QBitmap::fromImage(img.createMaskFromColor(key, Qt::MaskInColor)));
    return pm;
}

// The search starts at the control itself, so a form yields itself. The result is null for a
// control that is not yet inside a form.
TForm* formOf(const TControl* c)
{
    for (const TControl* p = c; p; p = p->Parent())
        if (auto* f = dynamic_cast<const TForm*>(p))
            return const_cast<TForm*>(f);
    return nullptr;
}

} // namespace

namespace widgets {

// Whatever is neither right nor middle counts as left, also the "no button" of a move event;
// userMouse does not hand the button to move handlers.
TMouseButton mouseButton(const QMouseEvent* e)
{
    switch (e->button()) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

TShiftState shiftOf(const QInputEvent* e)
{
    TShiftState s = 0;
    const auto m = e->modifiers();
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (const auto* me = dynamic_cast<const QMouseEvent*>(e)) {
        // On a release Qt no longer lists the released button in buttons(), so button() is added:
        // letting go of the left button alone still reports ssLeft.
        const auto b = me->buttons() | me->button();
        if (b & Qt::LeftButton) s |= ssLeft;
        if (b & Qt::RightButton) s |= ssRight;
        if (b & Qt::MiddleButton) s |= ssMiddle;
        if (me->type() == QEvent::MouseButtonDblClick) s |= ssDouble;
    }
    return s;
}

// The colour passes through ColorToRGB before its channels are split, so constants such as
// clBtnShadow can be given as they are.
QColor qcolor(TColor c)
{
    const TColor v = ColorToRGB(c);
    return QColor(static_cast<int>(GetRValue(v)), static_cast<int>(GetGValue(v)), static_cast<int>(GetBValue(v)));
}

} // namespace widgets

using widgets::qcolor;

// ---- shortcuts ----------------------------------------------------------------------------------
TShortCut TextToShortCut(const std::string& text)
{
    if (text.empty())
        return 0;
    const QKeySequence seq = QKeySequence::fromString(qs(text), QKeySequence::PortableText);
    if (seq.isEmpty())
        return 0;
    // Only the first chord is kept, with key and modifiers in one integer: "Ctrl+S" gives
    // 0x04000053, and "Ctrl+K, Ctrl+C" gives just Ctrl+K. Zero stands for no shortcut throughout
    // the menu code.
    return seq[0].toCombined();
}

// Inverse of TextToShortCut, in the same portable spelling whatever the platform; menus show the
// native spelling instead, see updateAction.
std::string ShortCutToText(TShortCut shortcut)
{
    if (!shortcut)
        return {};
    return QKeySequence(QKeyCombination::fromCombined(shortcut)).toString(QKeySequence::PortableText).toStdString();
}

// ---- components ---------------------------------------------------------------------------------
TComponent::TComponent(TComponent* owner) : owner_(owner), alive_(std::make_shared<int>(0))
{
    // The list is in creation order, which FindComponent follows and the destructor walks
    // backwards.
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    // Must be set before the owned components go: their destructors ask ownerDying() and find this
    // flag.
    destroying_ = true;
    // Expires the token held by calls already queued with Post, so they are dropped instead of
    // reaching a dead object.
    alive_.reset();
    // Each deleted component erases itself from components_ in its own destructor, which is what
    // ends this loop; the list must therefore not be iterated here. The last created goes first.
    while (!components_.empty())
        delete components_.back();
    if (owner_) {
        // With a dying owner the callbacks are skipped: the fields of that owner's derived classes
        // are already destroyed by the time its destroying_ is set, and a callback might write to
        // one of them.
        if (!ownerDying())
            for (auto& clear : references_)
                clear();
        eraseOne(owner_->components_, this);
    } else {
        for (auto& clear : references_)
            clear();
    }
}

// Looks up the whole chain of owners, because a component deep inside a dying form has a direct
// owner that may have been started on only as part of that form's end.
bool TComponent::ownerDying() const
{
    for (const TComponent* o = owner_; o; o = o->owner_)
        if (o->destroying_)
            return true;
    return false;
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    // Unnamed components have an empty name, so without this test an empty search would return the
    // first of them.
    if (name.empty())
        return nullptr;
    // Direct components are compared before the search goes down a level, so a name on this level
    // wins over the same name deeper. Case is ignored.
    for (TComponent* c : components_)
        if (SameText(c->name_, name))
            return c;
    for (TComponent* c : components_)
        if (TComponent* found = c->FindComponent(name))
            return found;
    return nullptr;
}

// Queues a call that runs only if this component still exists by then. That is why callers may
// capture a bare "this". Without an Application the call is dropped.
void TComponent::Post(std::function<void()> call) const
{
    if (!Application)
        return;
    // The closure holds the token weakly; a shared copy would keep it from ever expiring and
    // defeat the test below.
    std::weak_ptr<int> alive = alive_;
    Application->Post([alive, call = std::move(call)] {
        if (!alive.expired())
            call();
    });
}

void TComponent::Fire(const std::function<void()>& handler)
{
    if (!handler)
        return;
    // The copy lets the handler replace its own event or delete this component while it runs.
    const std::function<void()> copy = handler;
    if (Application)
        Application->Call(copy);
}

// ---- controls -----------------------------------------------------------------------------------
TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget)
{
    font_.OnChange = [this] { applyFont(); };
    // The widget stays hidden until setParent places it. Derived constructors that pass null here
    // build the widget themselves, since it needs their "this", and then have to hide it
    // themselves. Qt must not delete it on close, as the destructor does so.
    if (widget_) {
        widget_->setAttribute(Qt::WA_DeleteOnClose, false);
        widget_->hide();
    }
}

TControl::~TControl()
{
    // Children must go before the widget: Qt deletes child widgets along with their parent, and
    // the children's destructors would then delete them a second time. Each child takes itself off
    // children_, which ends the loop.
    while (!children_.empty())
        delete children_.back();
    if (parent_) {
        eraseOne(parent_->children_, this);
        parent_->childRemoved(this);
    }
    // Cut before the widget goes, so that no late font change runs applyFont on it.
    font_.OnChange = nullptr;
    delete widget_;
    widget_ = nullptr;
}

void TControl::setParent(TControl* parent)
{
    if (parent == parent_)
        return;
    // The old parent is told while the widget is still in place, because a page control finds the
    // page's tab by its widget.
    if (parent_) {
        eraseOne(parent_->children_, this);
        parent_->childRemoved(this);
    }
    parent_ = parent;
    if (!widget_)
        return;
    if (parent_) {
        parent_->children_.push_back(this);
        // A page control takes the sheet's widget into its own stack in childAdded, and that stack
        // decides on size and visibility; setting them here would interfere.
        if (!dynamic_cast<TPageControl*>(parent_)) {
            widget_->setParent(parent_->ClientWidget());
            applyGeometry();
            // Qt hides a widget when its parent changes, so the wanted visibility has to be
            // applied again.
            widget_->setVisible(visible_);
        }
        parent_->childAdded(this);
    } else {
        // Without a parent the widget would count as a window of its own; it is kept hidden, with
        // the fields intact, ready for another parent.
        widget_->setParent(nullptr);
        widget_->hide();
    }
}

void TControl::applyGeometry()
{
    // Only the widget's size is limited to zero; the fields keep a negative value. With no parent
    // the bounds wait in the fields until setParent applies them.
    if (widget_ && parent_)
        widget_->setGeometry(left_, top_, std::max(width_, 0), std::max(height_, 0));
}

// Lays out this control's own aligned children afterwards but does not ask the parent to realign,
// so bounds given to an aligned control last until the parent's next layout.
void TControl::SetBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    applyGeometry();
    realign();
}

// Going back to alNone leaves the control where the last layout put it, while its siblings share
// out the space it gives up.
void TControl::setAlign(TAlign align)
{
    align_ = align;
    if (parent_)
        parent_->realign();
}

// Aligned children take the parent's edges in creation order; alClient takes what is left.
void TControl::realign()
{
    // l, t, r and b bound the space still free. In a 200x100 client area a top child of height 20
    // gets 200x20, a left child of width 50 created after it gets 50x80 at (0,20), and an alClient
    // child gets 150x80 at (50,20).
    int l = 0, t = 0, r = ClientWidth(), b = ClientHeight();
    for (TControl* c : children_) {
        // Hidden children take no space; alClient waits for the second loop, so it gets the true
        // remainder wherever it stands in creation order.
        if (!c->visible_ || c->align_ == alNone || c->align_ == alClient)
            continue;
        switch (c->align_) {
        case alTop: c->left_ = l; c->top_ = t; c->width_ = r - l; t += c->height_; break;
        case alBottom: c->left_ = l; c->top_ = b - c->height_; c->width_ = r - l; b -= c->height_; break;
        case alLeft: c->left_ = l; c->top_ = t; c->height_ = b - t; l += c->width_; break;
        case alRight: c->left_ = r - c->width_; c->top_ = t; c->height_ = b - t; r -= c->width_; break;
        default: break;
        }
        c->applyGeometry();
    }
    // The free area is not reduced here, so several visible alClient children receive the same
    // rectangle and lie on top of each other.
    for (TControl* c : children_)
        if (c->visible_ && c->align_ == alClient) {
            c->left_ = l;
            c->top_ = t;
            c->width_ = r - l;
            c->height_ = b - t;
            c->applyGeometry();
            // The child's size may have changed without SetBounds, so its own aligned children are
            // laid out from here.
            c->realign();
        }
}

void TControl::setVisible(bool visible)
{
    visible_ = visible;
    if (widget_ && parent_)
        widget_->setVisible(visible);
    // An aligned control that appears or vanishes changes the space of its siblings.
    if (parent_ && align_ != alNone)
        parent_->realign();
}

void TControl::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (widget_)
        widget_->setEnabled(enabled);
}

// enabled_ is the control's own flag only; a control inside a disabled panel still has it set, so
// the question has to be asked up the parents.
bool TControl::EffectivelyEnabled() const
{
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->enabled_)
            return false;
    return true;
}

// Like EffectivelyEnabled, combines the control's own flag with those of its parents; it does not
// ask the toolkit.
bool TControl::Showing() const
{
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_)
            return false;
    return true;
}

// Stores the text and asks for a repaint, which is enough where painting reads Caption() itself,
// as the panel does. Controls whose Qt widget holds the text have their own setCaption.
void TControl::setCaption(const std::string& caption)
{
    caption_ = caption;
    if (widget_)
        widget_->update();
}

void TControl::setHint(const std::string& hint)
{
    hint_ = hint;
    // An empty tooltip shows nothing, so the hint can stay stored while hints are off; setShowHint
    // sends it again through here.
    if (widget_)
        widget_->setToolTip(showHint_ ? qs(hint_) : QString());
}

void TControl::setCursor(TCursor cursor)
{
    cursor_ = cursor;
    if (!widget_)
        return;
    switch (cursor) {
    case crHourGlass:
        widget_->setCursor(Qt::WaitCursor);
        break;
    case crArrow:
        widget_->setCursor(Qt::ArrowCursor);
        break;
    default:
        // Other cursor values fall back to the cursor of the parent widget; cursor_ still keeps
        // what was asked for.
        widget_->unsetCursor();
        break;
    }
}

void TControl::setShowHint(bool show)
{
    showHint_ = show;
    setHint(hint_);
}

void TControl::setColor(TColor color)
{
    color_ = color;
    applyColor();
}

// Starts from the widget's current palette and replaces only the text roles, so colours set by
// applyColor survive, and the other way round.
void TControl::applyFont()
{
    if (!widget_)
        return;
    widget_->setFont(font_.ToQFont());
    // The font's colour is the text of an enabled control; a disabled one keeps the style's grey,
    // so menus and buttons that cannot be used show it.
    QPalette pal = widget_->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            pal.setColor(g, r, qcolor(font_.Color()));
    widget_->setPalette(pal);
    widget_->update();
}

void TControl::applyColor()
{
    if (!widget_)
        return;
    QPalette pal = widget_->palette();
    pal.setColor(QPalette::Window, qcolor(color_));
    pal.setColor(QPalette::Button, qcolor(color_));
    widget_->setPalette(pal);
    widget_->update();
}

void TControl::BringToFront()
{
    if (widget_)
        widget_->raise();
}

void TControl::SendToBack()
{
    if (widget_)
        widget_->lower();
}

void TControl::Invalidate()
{
    if (widget_)
        widget_->update();
}

void TControl::SetFocus()
{
    if (widget_)
        widget_->setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const
{
    return widget_ && widget_->hasFocus();
}

// Called from toolkit signals. Click runs from the queue, so a handler may delete this control
// without pulling the widget away under Qt's signal.
void TControl::userClick()
{
    Post([this] { Click(); });
}

void TControl::userDblClick()
{
    Post([this] { Fire(OnDblClick); });
}

// kind is 0 for press and 1 for release; other values mean a move, whose handler gets no button.
// The values are copied into the closure because the Qt event is gone when it runs.
void TControl::userMouse(int kind, TMouseButton button, TShiftState shift, int x, int y)
{
    Post([this, kind, button, shift, x, y] {
        if (kind == 0)
            fireWith(OnMouseDown, button, shift, x, y);
        else if (kind == 1)
            fireWith(OnMouseUp, button, shift, x, y);
        else
            fireWith(OnMouseMove, shift, x, y);
    });
}

// ---- panel --------------------------------------------------------------------------------------
class PanelWidget : public Bridged<QWidget> {
public:
    PanelWidget(TPanel* panel) : Bridged<QWidget>(panel, true), panel_(panel) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(r, qcolor(panel_->Color()));
        QRect inner = r;
        // Draws one-pixel frames and shrinks inner by one pixel a side for each, so the second
        // bevel lies inside the first. A 100x50 panel with width 2 and both bevels leaves 92x42
        // for the caption.
        auto bevel = [&](TBevelCut cut) {
            if (cut == bvNone)
                return;
            const QColor light = qcolor(clBtnHighlight), dark = qcolor(clBtnShadow);
            for (int i = 0; i < panel_->BevelWidth(); ++i) {
                // A cut other than none, raised or lowered is drawn in the panel's own colour: an
                // invisible bevel that still takes up its width.
                const QColor tl = cut == bvRaised ? light : (cut == bvLowered ? dark : qcolor(panel_->Color()));
                const QColor br = cut == bvRaised ? dark : (cut == bvLowered ? light : qcolor(panel_->Color()));
                p.fillRect(QRect(inner.left(), inner.top(), inner.width(), 1), tl);
                p.fillRect(QRect(inner.left(), inner.top(), 1, inner.height()), tl);
                // Drawn after the top and left strokes, so the top-right and bottom-left corner
                // pixels take this colour.
                p.fillRect(QRect(inner.left(), inner.bottom(), inner.width(), 1), br);
                p.fillRect(QRect(inner.right(), inner.top(), 1, inner.height()), br);
                inner.adjust(1, 1, -1, -1);
            }
        };
        bevel(panel_->BevelOuter());
        bevel(panel_->BevelInner());
        if (!panel_->Caption().empty()) {
            p.setFont(panel_->Font().ToQFont());
            p.setPen(qcolor(panel_->Font().Color()));
            int align = Qt::AlignVCenter;
            align |= panel_->Alignment() == taCenter ? Qt::AlignHCenter
                   : panel_->Alignment() == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
            p.drawText(inner.adjusted(2, 0, -2, 0), align, qs(panel_->Caption()));
        }
    }

private:
    TPanel* panel_;
};

// The widget needs the finished "this", so the base class gets null and the widget is created, and
// hidden, here. The controls below follow the same pattern.
TPanel::TPanel(TComponent* owner) : TControl(owner, nullptr)
{
    widget_ = new PanelWidget(this);
    widget_->hide();
}

void TPanel::setCaption(const std::string& caption) { TControl::setCaption(caption); }
void TPanel::setBevelOuter(TBevelCut b) { bevelOuter_ = b; Invalidate(); }
void TPanel::setBevelInner(TBevelCut b) { bevelInner_ = b; Invalidate(); }
// Limited to at least 1, so a bevel that is switched on has at least one line.
void TPanel::setBevelWidth(int w) { bevelWidth_ = std::max(1, w); Invalidate(); }
void TPanel::setAlignment(TAlignment a) { alignment_ = a; Invalidate(); }

// ---- label --------------------------------------------------------------------------------------
TLabel::TLabel(TComponent* owner) : TControl(owner, nullptr)
{
    auto* l = new Bridged<QLabel>(this, true);
    // Without this QLabel guesses the format, and a caption such as "<b>x</b>" would be shown as
    // markup rather than as written.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    widget_ = l;
    widget_->hide();
    color_ = clBtnFace;
}

void TLabel::setCaption(const std::string& caption)
{
    caption_ = caption;
    static_cast<QLabel*>(widget_)->setText(qs(caption));
    fit();
}

// Sizes the label to its text when autoSize_ is set. With word wrap the width is given and only
// the height follows; otherwise both come from a single line in the current font.
void TLabel::fit()
{
    if (!autoSize_)
        return;
    auto* l = static_cast<QLabel*>(widget_);
    const QFontMetrics m(font_.ToQFont());
    if (wordWrap_) {
        // The large height only leaves room for the wrapped lines; the height returned is the one
        // the text needs. A width of at least 1 keeps the rectangle from being empty.
        const QRect r = m.boundingRect(QRect(0, 0, std::max(width_, 1), 100000), Qt::TextWordWrap, l->text());
        height_ = r.height();
    } else {
        width_ = m.horizontalAdvance(l->text());
        height_ = m.height();
    }
    applyGeometry();
}

void TLabel::setAutoSize(bool a) { autoSize_ = a; fit(); }

void TLabel::setAlignment(TAlignment a)
{
    alignment_ = a;
    // Only the horizontal part varies; the text stays at the top.
    Qt::Alignment q = Qt::AlignTop;
    q |= a == taCenter ? Qt::AlignHCenter : a == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
    static_cast<QLabel*>(widget_)->setAlignment(q);
}

void TLabel::setTransparent(bool t) { transparent_ = t; applyColor(); }
void TLabel::setWordWrap(bool w) { wordWrap_ = w; static_cast<QLabel*>(widget_)->setWordWrap(w); fit(); }
void TLabel::setColor(TColor color) { color_ = color; applyColor(); }

void TLabel::applyFont()
{
    TControl::applyFont();
    // Another font means other text measures, so an auto-sized label has to be measured again.
    fit();
}

void TLabel::applyColor()
{
    TControl::applyColor();
    // The palette colour set by the base class is painted only if the widget fills its background,
    // which is how a transparent label lets its parent show through.
    widget_->setAutoFillBackground(!transparent_);
}

// ---- buttons ------------------------------------------------------------------------------------
TButton::TButton(TComponent* owner) : TButton(owner, nullptr) {}

// A widget passed in by a derived class must be a QPushButton, since this class casts to it
// unchecked.
TButton::TButton(TComponent* owner, QWidget* widget) : TControl(owner, widget)
{
    if (!widget_) {
        auto* b = new Bridged<QPushButton>(this, false);
        widget_ = b;
        widget_->hide();
    }
    auto* b = static_cast<QPushButton*>(widget_);
    // Reached with Tab but not by a mouse click, so clicking the button leaves the focus in the
    // field being edited.
    b->setFocusPolicy(Qt::TabFocus);
    // The widget itself is the context object, so the connection ends when the widget is deleted.
    QObject::connect(b, &QPushButton::clicked, b, [this] { userClick(); });
}

void TButton::setCaption(const std::string& caption)
{
    caption_ = caption;
    static_cast<QPushButton*>(widget_)->setText(qs(caption));
}

void TButton::setDefault(bool d)
{
    default_ = d;
    static_cast<QPushButton*>(widget_)->setDefault(d);
}

void TButton::Click()
{
    // Set before OnClick runs, so the handler has the last word and can change the form's modal
    // result.
    if (modalResult_ != mrNone)
        if (TForm* f = formOf(this))
            f->setModalResult(modalResult_);
    Fire(OnClick);
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), glyph_(std::make_unique<TBitmap>())
{
    glyph_->OnChange = [this](const TRect&) { glyphChanged(); };
}

// Gives the button the icon, caption and modal result of a standard kind. What is already there
// wins: a button captioned "Quitter" that becomes bkCancel keeps its text but gets mrCancel.
// bkClose and bkHelp leave the modal result as it is.
void TBitBtn::setKind(TBitBtnKind kind)
{
    kind_ = kind;
    auto* b = static_cast<QPushButton*>(widget_);
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    const char* caption = nullptr;
    switch (kind) {
    case bkOK: icon = QStyle::SP_DialogOkButton; caption = "OK"; modalResult_ = mrOk; setDefault(true); break;
    case bkCancel: icon = QStyle::SP_DialogCancelButton; caption = "Annuler"; modalResult_ = mrCancel; cancel_ = true; break;
    case bkYes: icon = QStyle::SP_DialogYesButton; caption = "&Oui"; modalResult_ = mrYes; break;
    case bkNo: icon = QStyle::SP_DialogNoButton; caption = "&Non"; modalResult_ = mrNo; break;
    case bkClose: icon = QStyle::SP_DialogCloseButton; caption = "&Fermer"; break;
    case bkHelp: icon = QStyle::SP_DialogHelpButton; caption = "&Aide"; break;
    case bkAbort: icon = QStyle::SP_BrowserStop; caption = "Abandonner"; modalResult_ = mrAbort; break;
    case bkRetry: icon = QStyle::SP_BrowserReload; caption = "&Réessayer"; modalResult_ = mrRetry; break;
    case bkIgnore: icon = QStyle::SP_DialogDiscardButton; caption = "&Ignorer"; modalResult_ = mrIgnore; break;
    case bkAll: icon = QStyle::SP_DialogApplyButton; caption = "&Tout"; modalResult_ = mrAll; break;
    default: break;
    }
    if (caption && caption_.empty())
        setCaption(caption);
    // A glyph of the button's own takes precedence over the style's icon.
    if (icon != QStyle::SP_CustomBase && glyph_->Empty())
        b->setIcon(b->style()->standardIcon(icon));
}

void TBitBtn::LoadGlyph(const std::string& fileName) { glyph_->LoadFromFile(fileName); }

void TBitBtn::glyphChanged()
{
    auto* b = static_cast<QPushButton*>(widget_);
    // An empty glyph gives a null pixmap, which clears the icon; the icon size is then left alone.
    const QPixmap pm = glyphPixmap(*glyph_, 1);
    b->setIcon(QIcon(pm));
    if (!pm.isNull())
        b->setIconSize(pm.size());
}

TSpeedButton::TSpeedButton(TComponent* owner) : TControl(owner, nullptr), glyph_(std::make_unique<TBitmap>())
{
    auto* b = new Bridged<QToolButton>(this, false);
    // Takes no focus at all, so a tool bar button acts while the focus stays in the control being
    // worked on.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    widget_ = b;
    widget_->hide();
    QObject::connect(b, &QToolButton::clicked, b, [this] { userClick(); });
    glyph_->OnChange = [this](const TRect&) { glyphChanged(); };
}

void TSpeedButton::setCaption(const std::string& caption)
{
    caption_ = caption;
    auto* b = static_cast<QToolButton*>(widget_);
    b->setText(qs(caption));
    // No caption shows the icon alone, a caption without a glyph shows text alone, and both are
    // shown side by side.
    b->setToolButtonStyle(caption.empty() ? Qt::ToolButtonIconOnly
                          : glyph_->Empty() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::LoadGlyph(const std::string& fileName) { glyph_->LoadFromFile(fileName); }

void TSpeedButton::glyphChanged()
{
    auto* b = static_cast<QToolButton*>(widget_);
    const QPixmap pm = glyphPixmap(*glyph_, numGlyphs_);
    b->setIcon(QIcon(pm));
    if (!pm.isNull())
        b->setIconSize(pm.size());
    // The button style depends on whether there is a glyph, so setCaption is run again to choose
    // it anew.
    setCaption(caption_);
}

void TSpeedButton::setNumGlyphs(int n) { numGlyphs_ = std::max(1, n); glyphChanged(); }
void TSpeedButton::setFlat(bool f) { flat_ = f; static_cast<QToolButton*>(widget_)->setAutoRaise(f); }

// Sets the state from code, without OnClick. In a group, pressing one button releases the others
// with the same group index under the same parent.
void TSpeedButton::setDown(bool d)
{
    down_ = d;
    auto* b = static_cast<QToolButton*>(widget_);
    // Must come before setChecked: Qt ignores that call on a button that is not checkable.
    b->setCheckable(groupIndex_ != 0 || d);
    b->setChecked(d);
    // The nested call passes false and so never enters this branch; the recursion ends after one
    // level.
    if (d && groupIndex_ != 0 && parent_)
        for (int i = 0; i < parent_->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TSpeedButton*>(parent_->Controls(i)))
                if (other != this && other->groupIndex_ == groupIndex_ && other->down_)
                    other->setDown(false);
}

void TSpeedButton::Click()
{
    // Qt may already have toggled the checkable button, so setDown puts it into the state the
    // group rules want. With A down in group 1, clicking B presses B and releases A; clicking B
    // again leaves it down unless allowAllUp_ is set. Ungrouped buttons spring back. OnClick sees
    // the final state.
    if (groupIndex_ != 0)
        setDown(allowAllUp_ ? !down_ : true);
    else
        setDown(false);
    Fire(OnClick);
}

// ---- edit, check box ----------------------------------------------------------------------------
TEdit::TEdit(TComponent* owner) : TControl(owner, nullptr)
{
    auto* e = new Bridged<QLineEdit>(this, false);
    widget_ = e;
    widget_->hide();
    color_ = clWindow;
    // textEdited reports the user's typing only, so setting the text from code does not raise
    // OnChange.
    QObject::connect(e, &QLineEdit::textEdited, e, [this](const QString& t) { userEdited(t.toStdString()); });
}

void TEdit::setCaption(const std::string& text)
{
    caption_ = text;
    auto* e = static_cast<QLineEdit*>(widget_);
    // setText moves the cursor and drops the selection and undo history, so it is skipped when the
    // text is already the same.
    if (e->text().toStdString() != text)
        e->setText(qs(text));
}

void TEdit::setMaxLength(int n)
{
    maxLength_ = n;
    // Zero or less means no limit of our own; 32767 is QLineEdit's default.
    static_cast<QLineEdit*>(widget_)->setMaxLength(n > 0 ? n : 32767);
}

void TEdit::setReadOnly(bool r)
{
    readOnly_ = r;
    static_cast<QLineEdit*>(widget_)->setReadOnly(r);
}

void TEdit::SelectAll() { static_cast<QLineEdit*>(widget_)->selectAll(); }

void TEdit::userEdited(const std::string& text)
{
    // The text is stored at once and the event queued, so after quick typing OnChange runs once
    // per edit, reading the newest text each time.
    caption_ = text;
    Post([this] { Fire(OnChange); });
}

TCheckBox::TCheckBox(TComponent* owner) : TControl(owner, nullptr)
{
    auto* c = new Bridged<QCheckBox>(this, false);
    widget_ = c;
    widget_->hide();
    // clicked, unlike toggled, is not emitted by setChecked, so code can change the box without
    // raising OnClick.
    QObject::connect(c, &QCheckBox::clicked, c, [this](bool on) { userToggled(on); });
}

void TCheckBox::setCaption(const std::string& caption)
{
    caption_ = caption;
    static_cast<QCheckBox*>(widget_)->setText(qs(caption));
}

void TCheckBox::setChecked(bool c)
{
    checked_ = c;
    static_cast<QCheckBox*>(widget_)->setChecked(c);
}

void TCheckBox::userToggled(bool c)
{
    // Stored before the click is queued, so OnClick reads the new state.
    checked_ = c;
    userClick();
}

// ---- group box, radio buttons -------------------------------------------------------------------
TGroupBox::TGroupBox(TComponent* owner) : TGroupBox(owner, nullptr) {}

TGroupBox::TGroupBox(TComponent* owner, QWidget* widget) : TControl(owner, widget)
{
    if (!widget_) {
        widget_ = new Bridged<QGroupBox>(this, true);
        widget_->hide();
    }
}

void TGroupBox::setCaption(const std::string& caption)
{
    caption_ = caption;
    static_cast<QGroupBox*>(widget_)->setTitle(qs(caption));
}

// Children are placed in the box widget itself, so their coordinates count from its outer corner
// and include the title's strip.
QWidget* TGroupBox::ClientWidget() const { return widget_; }

TRadioButton::TRadioButton(TComponent* owner) : TControl(owner, nullptr)
{
    auto* r = new Bridged<QRadioButton>(this, false);
    r->setAutoExclusive(false);   // exclusion follows our own state, set by code or by a click
    widget_ = r;
    widget_->hide();
    QObject::connect(r, &QRadioButton::clicked, r, [this] { userChecked(); });
}

void TRadioButton::setCaption(const std::string& caption)
{
    caption_ = caption;
    static_cast<QRadioButton*>(widget_)->setText(qs(caption));
}

// Checking one button unchecks the other radio buttons that are direct children of the same
// parent. Unchecking selects no other, so a group can have none checked, and the nested calls stop
// there.
void TRadioButton::setChecked(bool c)
{
    checked_ = c;
    static_cast<QRadioButton*>(widget_)->setChecked(c);
    if (c && parent_)
        for (int i = 0; i < parent_->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TRadioButton*>(parent_->Controls(i)))
                if (other != this && other->checked_)
                    other->setChecked(false);
}

void TRadioButton::userChecked()
{
    // With Qt's own exclusion off, a click on the checked button toggles it off; this turns it on
    // again and releases the others.
    setChecked(true);
    userClick();
}

TRadioGroup::TRadioGroup(TComponent* owner) : TGroupBox(owner)
{
    // Any change to the lines recreates all the buttons. They are bare Qt widgets, not
    // TRadioButton controls, and do not appear among the control's children.
    items_.OnChanged = [this](TStrings::Change, int) { rebuild(); };
}

void TRadioGroup::rebuild()
{
    auto* box = static_cast<QGroupBox*>(widget_);
    for (QRadioButton* b : box->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
        delete b;
    const int n = items_.Count();
    // The choice is kept by position, not by text, and is dropped once its position no longer
    // exists.
    if (itemIndex_ >= n)
        itemIndex_ = -1;
    if (n == 0)
        return;
    const int cols = std::max(1, columns_);
    // Rounded up, and the columns fill from top to bottom. Five items in two columns make 3 rows;
    // in a 216x80 box a column is 100 wide and a row 20 high, so item 4 goes to column 1, row 1,
    // at (108, 36).
    const int rows = (n + cols - 1) / cols;
    const int top = 16, colWidth = std::max(1, (width_ - 16) / cols);
    const int rowHeight = std::max(1, (height_ - top - 4) / rows);
    for (int i = 0; i < n; ++i) {
        auto* b = new QRadioButton(qs(items_.Strings(i)), box);
        b->setAutoExclusive(false);
        b->setChecked(i == itemIndex_);
        b->setGeometry(8 + (i / rows) * colWidth, top + (i % rows) * rowHeight, colWidth, std::min(rowHeight, 20));
        QObject::connect(b, &QRadioButton::clicked, b, [this, i] { userPicked(i); });
        // Qt does not show a child added to a widget that is already visible, so it must be shown
        // explicitly.
        b->show();
    }
}

void TRadioGroup::setItemIndex(int i)
{
    // An index out of range means no choice, and all the buttons are then cleared.
    itemIndex_ = (i >= 0 && i < items_.Count()) ? i : -1;
    int k = 0;
    // Relies on findChildren returning the buttons in the order rebuild created them, which is the
    // order of the lines. setChecked emits no clicked signal, so no click results.
    for (QRadioButton* b : widget_->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
        b->setChecked(k++ == itemIndex_);
}

void TRadioGroup::setColumns(int c) { columns_ = std::max(1, c); rebuild(); }

void TRadioGroup::SetBounds(int left, int top, int width, int height)
{
    TControl::SetBounds(left, top, width, height);
    // The positions are computed from width_ and height_, so a new size needs a new layout.
    rebuild();
}

void TRadioGroup::userPicked(int i)
{
    // Also restores the mark when the user clicks the button already chosen, which Qt has just
    // toggled off.
    setItemIndex(i);
    userClick();
}

// ---- list box -----------------------------------------------------------------------------------
namespace {

class ListWidget : public Bridged<QListWidget> {
public:
    explicit ListWidget(TListBox* box) : Bridged<QListWidget>(box, false) {}
    bool keyNavigating = false;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Set only while the base class handles the key, so a currentRowChanged signal emitted
        // inside that call can be recognised as keyboard movement.
        keyNavigating = true;
        Bridged<QListWidget>::keyPressEvent(e);
        keyNavigating = false;
    }
};

} // namespace

TListBox::TListBox(TComponent* owner) : TControl(owner, nullptr)
{
    auto* l = new ListWidget(this);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setUniformItemSizes(true);
    widget_ = l;
    widget_->hide();
    color_ = clWindow;
    items_.OnChanged = [this](TStrings::Change c, int i) { itemsChanged(c, i); };
    // Rows moved by our own code are ignored through syncing_. A mouse press moves the row too,
    // but its click is left to itemClicked below, otherwise one mouse pick would raise OnClick
    // twice.
    QObject::connect(l, &QListWidget::currentRowChanged, l, [this, l](int row) {
        if (syncing_)
            return;
        itemIndex_ = row;
        if (l->keyNavigating)
            userClick();
    });
    // Also comes for a click on the row already current, where currentRowChanged stays silent.
    QObject::connect(l, &QListWidget::itemClicked, l, [this, l](QListWidgetItem* item) {
        itemIndex_ = l->row(item);
        userClick();
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this](QListWidgetItem*) { userDblClick(); });
}

TListBox::~TListBox()
{
    items_.OnChanged = nullptr;
}

QListWidget* TListBox::list() const { return static_cast<QListWidget*>(widget_); }

void TListBox::itemsChanged(TStrings::Change c, int i)
{
    QListWidget* l = list();
    // Qt moves its current row by itself when rows come and go; the flag stops those signals from
    // overwriting itemIndex_, which is worked out here.
    syncing_ = true;
    switch (c) {
    case TStrings::Change::Reset:
        l->clear();
        for (const std::string& s : items_.Lines())
            l->addItem(qs(s));
        itemIndex_ = -1;
        break;
    case TStrings::Change::Inserted:
        l->insertItem(i, qs(items_.Strings(i)));
        // The selection stays on its line: with row 2 selected, an insert at 1 or at 2 makes it
        // row 3.
        if (itemIndex_ >= i)
            ++itemIndex_;
        break;
    case TStrings::Change::Deleted:
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete l->takeItem(i);
        // Deleting the selected line leaves none selected; with row 3 selected, deleting row 1
        // makes it row 2.
        if (itemIndex_ == i)
            itemIndex_ = -1;
        else if (itemIndex_ > i)
            --itemIndex_;
        break;
    case TStrings::Change::Replaced:
        if (QListWidgetItem* it = l->item(i))
            it->setText(qs(items_.Strings(i)));
        break;
    }
    // Puts Qt's current row back in line with itemIndex_, whatever row Qt chose during the change.
    if (itemIndex_ >= 0)
        l->setCurrentRow(itemIndex_);
    else {
        l->setCurrentRow(-1);
        l->clearSelection();
    }
    syncing_ = false;
}

void TListBox::setItemIndex(int i)
{
    // An index out of range clears the selection. syncing_ is held during the change, so selecting
    // from code raises no click.
    itemIndex_ = (i >= 0 && i < items_.Count()) ? i : -1;
    syncing_ = true;
    if (itemIndex_ >= 0) {
        list()->setCurrentRow(itemIndex_);
        list()->scrollToItem(list()->item(itemIndex_));
    } else {
        list()->setCurrentRow(-1);
        list()->clearSelection();
    }
    syncing_ = false;
}

int TListBox::TopIndex() const
{
    // Finds the row under a point just inside the top-left corner of the view; an empty list gives
    // 0.
    const QModelIndex idx = list()->indexAt(QPoint(2, 2));
    return idx.isValid() ? idx.row() : 0;
}

void TListBox::setTopIndex(int i)
{
    if (QListWidgetItem* it = list()->item(i))
        list()->scrollToItem(it, QAbstractItemView::PositionAtTop);
}

// Does what a user's pick does: selects the row, then queues the click.
void TListBox::userSelected(int i)
{
    setItemIndex(i);
    userClick();
}

// ---- progress bar, bevel ------------------------------------------------------------------------
TProgressBar::TProgressBar(TComponent* owner) : TControl(owner, nullptr)
{
    auto* p = new Bridged<QProgressBar>(this, true);
    p->setTextVisible(false);
    p->setRange(0, 100);
    widget_ = p;
    widget_->hide();
}

void TProgressBar::setMin(int v) { min_ = v; static_cast<QProgressBar*>(widget_)->setMinimum(v); }
void TProgressBar::setMax(int v) { max_ = v; static_cast<QProgressBar*>(widget_)->setMaximum(v); }

void TProgressBar::setPosition(int v)
{
    // std::clamp needs its upper bound not below the lower one, hence the inner max: with min 50
    // and max 10 the position becomes 50.
    position_ = std::clamp(v, min_, std::max(min_, max_));
    static_cast<QProgressBar*>(widget_)->setValue(position_);
}

TBevel::TBevel(TComponent* owner) : TControl(owner, nullptr)
{
    auto* f = new Bridged<QFrame>(this, true);
    f->setFrameStyle(QFrame::Box | QFrame::Sunken);
    widget_ = f;
    widget_->hide();
}

// ---- page control -------------------------------------------------------------------------------
namespace {

// The user's tab changes are taken away from the tab bar and handed to the control as queued
// requests, so that OnChanging can refuse them before anything moves.
class TabWidget : public Bridged<QTabWidget> {
public:
    explicit TabWidget(TPageControl* pc) : Bridged<QTabWidget>(pc, false), pc_(pc)
    {
        // The tab bar is a widget of its own and gets its events directly, so they can be caught
        // only with a filter on it.
        tabBar()->installEventFilter(this);
        tabBar()->setFocusPolicy(Qt::NoFocus);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == tabBar()) {
            if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
                auto* me = static_cast<QMouseEvent*>(e);
                const int tab = tabBar()->tabAt(me->position().toPoint());
                if (me->button() == Qt::LeftButton && tab >= 0 && tab != currentIndex())
                    pc_->Post([pc = pc_, tab] { pc->userSelects(tab); });
                // Presses are swallowed whether or not they ask for a change, so the tab bar never
                // switches pages itself; the queued userSelects does.
                return true;
            }
            // The wheel and the keys would also switch pages inside the tab bar, bypassing
            // OnChanging.
            if (e->type() == QEvent::Wheel || e->type() == QEvent::KeyPress)
                return true;
        }
        return Bridged<QTabWidget>::eventFilter(watched, e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->modifiers() & Qt::ControlModifier)
            return;   // no Ctrl+Tab page switching behind the control's back
        Bridged<QTabWidget>::keyPressEvent(e);
    }

private:
    TPageControl* pc_;
};

} // namespace

TPageControl::TPageControl(TComponent* owner) : TControl(owner, nullptr)
{
    widget_ = new TabWidget(this);
    widget_->hide();
}

QTabWidget* TPageControl::tabs() const { return static_cast<QTabWidget*>(widget_); }

void TPageControl::childAdded(TControl* child)
{
    auto* sheet = dynamic_cast<TTabSheet*>(child);
    if (!sheet)
        return;
    // pages_ takes the sheets in the order they are added, the same order as the tabs; PageIndex
    // and setPageIndex depend on the two agreeing.
    pages_.push_back(sheet);
    tabs()->blockSignals(true);
    tabs()->addTab(sheet->Widget(), qs(sheet->Caption()));
    tabs()->setTabVisible(tabs()->count() - 1, sheet->tabVisible_);
    // The first sheet with a visible tab becomes the active one, without any event.
    if (!active_ && sheet->tabVisible_)
        active_ = sheet;
    refreshTabs();
    tabs()->blockSignals(false);
}

void TPageControl::childRemoved(TControl* child)
{
    auto* sheet = dynamic_cast<TTabSheet*>(child);
    if (!sheet)
        return;
    const int i = tabs()->indexOf(sheet->Widget());
    tabs()->blockSignals(true);
    // Qt moves on to another tab by itself here; its signals are blocked, as this is not a user's
    // change.
    if (i >= 0)
        tabs()->removeTab(i);
    eraseOne(pages_, sheet);
    // No successor is picked: ActivePage() is null until a page is set, or a sheet with a visible
    // tab is added.
    if (active_ == sheet)
        active_ = nullptr;
    refreshTabs();
    tabs()->blockSignals(false);
}

void TPageControl::refreshTabs()
{
    if (active_)
        tabs()->setCurrentWidget(active_->Widget());
}

TTabSheet* TPageControl::ActivePage() const { return active_; }

// Switches from code, without OnChanging or OnChange. A sheet of another page control is ignored;
// null clears the active page but leaves the widget's current tab alone.
void TPageControl::setActivePage(TTabSheet* page)
{
    if (page && std::find(pages_.begin(), pages_.end(), page) == pages_.end())
        return;
    active_ = page;
    tabs()->blockSignals(true);
    if (page)
        tabs()->setCurrentWidget(page->Widget());
    tabs()->blockSignals(false);
}

int TPageControl::ActivePageIndex() const
{
    const auto it = std::find(pages_.begin(), pages_.end(), active_);
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

void TPageControl::setActivePageIndex(int i)
{
    setActivePage(i >= 0 && i < PageCount() ? pages_[static_cast<std::size_t>(i)] : nullptr);
}

// Runs from the queue, so the tabs may have changed since the click: the tab is looked up again
// through its widget, and a missing, hidden or already active page ends the request.
void TPageControl::userSelects(int tab)
{
    QWidget* w = tabs()->widget(tab);
    TTabSheet* target = nullptr;
    for (TTabSheet* s : pages_)
        if (s->Widget() == w)
            target = s;
    if (!target || target == active_ || !target->tabVisible_)
        return;
    bool allow = true;
    if (OnChanging) {
        const auto handler = OnChanging;
        // The handler receives allow and can set it to false. A false result from Call also
        // cancels the change, so the old page stays.
        if (!Application->Call([&] { handler(allow); }))
            return;
    }
    if (!allow)
        return;
    // Checks again that the sheet still belongs here, as the OnChanging handler may have removed
    // it. The page is switched before OnChange, whose handler thus sees the new one.
    setActivePage(target);
    Fire(OnChange);
}

TTabSheet::TTabSheet(TComponent* owner) : TControl(owner, new QWidget) {}

void TTabSheet::setPageControl(TPageControl* pc) { setParent(pc); }

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(parent_); }

void TTabSheet::setCaption(const std::string& caption)
{
    caption_ = caption;
    // Without a page control the caption just stays in the field, and childAdded passes it to the
    // new tab.
    if (TPageControl* pc = PageControl()) {
        const int i = pc->tabs()->indexOf(widget_);
        if (i >= 0)
            pc->tabs()->setTabText(i, qs(caption));
    }
}

int TTabSheet::PageIndex() const
{
    TPageControl* pc = PageControl();
    if (!pc)
        return -1;
    const auto it = std::find(pc->pages_.begin(), pc->pages_.end(), this);
    return static_cast<int>(it - pc->pages_.begin());
}

void TTabSheet::setPageIndex(int index)
{
    TPageControl* pc = PageControl();
    const int from = PageIndex();
    if (!pc || from < 0 || index < 0 || index >= pc->PageCount() || index == from)
        return;
    // index is the final position: moving page 0 of A B C D to 2 gives B C A D, and moveTab below
    // counts the same way.
    pc->pages_.erase(pc->pages_.begin() + from);
    pc->pages_.insert(pc->pages_.begin() + index, this);
    // Blocks only the tab widget's signals. The tab bar still emits its own, which the tab widget
    // needs to reorder its stack of pages.
    pc->tabs()->blockSignals(true);
    pc->tabs()->tabBar()->moveTab(from, index);
    pc->refreshTabs();
    pc->tabs()->blockSignals(false);
}

void TTabSheet::setTabVisible(bool v)
{
    tabVisible_ = v;
    // A sheet without a page control only remembers the flag; childAdded applies it to the tab
    // later.
    if (TPageControl* pc = PageControl()) {
        const int i = pc->tabs()->indexOf(widget_);
        pc->tabs()->blockSignals(true);
        if (i >= 0)
            pc->tabs()->setTabVisible(i, v);
        pc->refreshTabs();
        pc->tabs()->blockSignals(false);
    }
}

void TTabSheet::setVisible(bool visible)
{
    visible_ = visible;   // the stack of pages decides what shows
}

// ---- image --------------------------------------------------------------------------------------
class ImageWidget : public Bridged<QWidget> {
public:
    explicit ImageWidget(TImage* image) : Bridged<QWidget>(image, true), image_(image) {}

    // Where the picture's rectangle r shows on the widget.
    QRect shown(const TRect& r) const
    {
        const QImage& img = image_->Picture().Bitmap().Image();
        if (image_->stretch_ && !img.isNull()) {
            // Scaled, and widened by a pixel for the rounding of the scaled edges.
            const double sx = double(width()) / img.width(), sy = double(height()) / img.height();
            // A 100x100 picture on a 200x100 widget has factors 2 and 1, so the change
            // (10,10)-(20,20) repaints from (19,9) to (41,21).
            return QRect(QPoint(int(r.Left * sx) - 1, int(r.Top * sy) - 1),
                         QPoint(int(r.Right * sx) + 1, int(r.Bottom * sy) + 1));
        }
        return QRect(r.Left, r.Top, r.Width(), r.Height()).translated(origin());
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        const TBitmap& bmp = image_->Picture().Bitmap();
        if (bmp.Empty())
            return;
        QPainter p(this);
        // A transparent picture leaves out the pixels of its bottom-left pixel's colour.
        if (image_->transparent_) {
            // Built anew at each paint, so it follows changes to the picture and to its key pixel.
            const QPixmap picture = glyphPixmap(bmp, 1);
            if (image_->stretch_)
                p.drawPixmap(rect(), picture);
            else
                p.drawPixmap(origin(), picture);
        } else if (image_->stretch_) {
            p.drawImage(rect(), bmp.Image());
        } else {
            // Only the region to repaint is copied.
            const QRect placed = bmp.Image().rect().translated(origin());
            for (const QRect& r : e->region())
                if (const QRect part = r & placed; !part.isEmpty())
                    p.drawImage(part.topLeft(), bmp.Image(), part.translated(-origin()));
        }
    }

private:
    QPoint origin() const
    {
        const TBitmap& bmp = image_->Picture().Bitmap();
        // Negative when the picture is larger than the widget: 140 pixels on 100 start at -20,
        // cutting both sides equally. shown() and the painting both use this, so repaints hit the
        // right place.
        return image_->center_ ? QPoint((width() - bmp.Width()) / 2, (height() - bmp.Height()) / 2) : QPoint(0, 0);
    }

    TImage* image_;
};

TImage::TImage(TComponent* owner) : TControl(owner, nullptr), picture_(std::make_unique<TPicture>())
{
    widget_ = new ImageWidget(this);
    widget_->hide();
    picture_->OnChange = [this](const TRect& r) { pictureChanged(r); };
}

TImage::~TImage()
{
    // Cut first, so that nothing the picture does while being destroyed reaches this
    // half-destroyed control.
    picture_->OnChange = nullptr;
}

void TImage::pictureChanged(const TRect& changed)
{
    // Drawing on the canvas may report many changes; the size test limits SetBounds to those that
    // really alter the picture's size.
    if (autoSize_ && !picture_->Empty() && (width_ != picture_->Width() || height_ != picture_->Height()))
        SetBounds(left_, top_, picture_->Width(), picture_->Height());
    if (!widget_)
        return;
    // A transparent picture's key colour is its bottom-left pixel: a change there changes all.
    const TRect whole = Bounds(0, 0, picture_->Width(), picture_->Height());
    const bool key = transparent_ && changed.Left <= 0 && changed.Bottom >= whole.Bottom;
    if (changed == whole || key)
        widget_->update();
    else
        widget_->update(static_cast<ImageWidget*>(widget_)->shown(changed));
}

TCanvas& TImage::Canvas()
{
    // Drawing needs pixels, so an empty picture first gets the control's current size. Without a
    // positive size it stays empty.
    if (picture_->Empty() && width_ > 0 && height_ > 0)
        picture_->Bitmap().SetSize(width_, height_);
    return picture_->Bitmap().Canvas();
}

void TImage::setStretch(bool s) { stretch_ = s; Invalidate(); }
void TImage::setCenter(bool c) { center_ = c; Invalidate(); }
void TImage::setAutoSize(bool a)
{
    autoSize_ = a;
    // Reports the whole picture as changed, which both fits the size and repaints everything.
    pictureChanged(Bounds(0, 0, picture_->Width(), picture_->Height()));
}

// ---- timer --------------------------------------------------------------------------------------
// While a test's tick source is installed the timers tick on its time, not the toolkit's: each
// move of that time posts the ticks that fell due, as the toolkit posts its timer events.
struct TimerTicks {
    static std::vector<TTimer*>& all()
    {
        // Created on first use, so it exists whenever the first timer is constructed.
        static std::vector<TTimer*> timers;
        return timers;
    }
    static void changed()
    {
        // follow() only queues ticks and runs no handler, so no timer can be added or removed
        // during this loop.
        for (TTimer* t : all())
            t->follow();
    }
    static void add(TTimer* t)
    {
        // Installed with the first timer and left in place; with no timers it has nothing to walk.
        if (all().empty())
            SetTicksChangedHook(&TimerTicks::changed);
        all().push_back(t);
    }
    static void remove(TTimer* t) { eraseOne(all(), t); }
};

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(new QTimer)
{
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Fire(OnTimer); });
    TimerTicks::add(this);
    restart();
}

TTimer::~TTimer()
{
    TimerTicks::remove(this);
    delete timer_;
}

void TTimer::restart()
{
    // Zero means that no due time has been set. Changing the interval or the enabled state
    // therefore starts a full new period.
    dueMs_ = 0;
    follow();
}

// Brings the timer in line with the time source in use: the Qt timer when none is installed,
// otherwise due times compared with MonotonicMs(). Called on restart and at each move of the
// installed time.
void TTimer::follow()
{
    const bool running = enabled_ && interval_ > 0;
    if (!InstalledTickSource()) {
        dueMs_ = 0;
        if (running)
            timer_->start(interval_);
        else
            timer_->stop();
        return;
    }
    timer_->stop();
    const std::int64_t now = MonotonicMs();
    if (!running) {
        dueMs_ = 0;
        return;
    }
    // First call since the restart: the period starts now and nothing is due yet.
    if (dueMs_ == 0) {
        dueMs_ = now + interval_;
        return;
    }
    // Queues one tick per period passed: with interval 100, due at 1100 and the time now 1350,
    // three ticks go out and the next is due at 1400. The loop ends only because interval_ is
    // above zero here.
    for (; dueMs_ <= now; dueMs_ += interval_)
        Post([this] { Fire(OnTimer); });
}

void TTimer::setInterval(int ms) { interval_ = ms; restart(); }
void TTimer::setEnabled(bool e) { enabled_ = e; restart(); }

// ---- menus --------------------------------------------------------------------------------------
TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), action_(new QAction)
{
    QObject::connect(action_, &QAction::triggered, action_, [this] {
        action_->setChecked(checked_);   // the toolkit toggled it; the mark belongs to the code
        userClick();
    });
}

TMenuItem::~TMenuItem()
{
    // The children go first, because each one's detach() still uses this item's submenu_. Then
    // this item leaves its own menu while action_ still exists.
    while (!items_.empty())
        delete items_.back();
    detach();
    delete submenu_;
    delete action_;
}

// Takes the item out of its parent item or main menu, both the list and the Qt menu, without
// deleting it. Insert calls it first, so an item sits in one place at most.
void TMenuItem::detach()
{
    if (parent_) {
        eraseOne(parent_->items_, this);
        if (parent_->submenu_)
            parent_->submenu_->removeAction(action_);
        parent_ = nullptr;
    }
    if (menu_) {
        eraseOne(menu_->items_, this);
        // The form's widget may already be gone, and its menu bar with it; only the list is then
        // corrected.
        if (menu_->form_ && menu_->form_->Widget())
            static_cast<QMainWindow*>(menu_->form_->Widget())->menuBar()->removeAction(action_);
        menu_ = nullptr;
    }
}

void TMenuItem::updateAction()
{
    QString text = qs(caption_);
    // Qt menus show the text after a tab in the shortcut column. The action gets no shortcut of
    // its own, so Qt does not react to the key; FindShortCut serves to look up the item.
    if (shortcut_)
        text += QLatin1Char('\t') + QKeySequence(QKeyCombination::fromCombined(shortcut_)).toString(QKeySequence::NativeText);
    // A line is a line only: the toolkit would draw a separator's text beside it.
    action_->setSeparator(IsLine());
    action_->setText(IsLine() ? QString() : text);
    // Checkable only while checked, so an unchecked item shows no empty box. This has to precede
    // setChecked, which Qt ignores on an action that is not checkable.
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
    action_->setEnabled(enabled_);
    action_->setVisible(visible_);
}

void TMenuItem::setCaption(const std::string& caption) { caption_ = caption; updateAction(); }

void TMenuItem::setChecked(bool c)
{
    checked_ = c;
    updateAction();
    // Checking a radio item unchecks the checked radio items of the same group on the same level.
    // The nested calls pass false and go no further.
    if (c && radio_) {
        const std::vector<TMenuItem*>* siblings = parent_ ? &parent_->items_ : (menu_ ? &menu_->items_ : nullptr);
        if (siblings)
            for (TMenuItem* other : *siblings)
                if (other != this && other->radio_ && other->group_ == group_ && other->checked_)
                    other->setChecked(false);
    }
}

void TMenuItem::setEnabled(bool e) { enabled_ = e; updateAction(); }
void TMenuItem::setVisible(bool v) { visible_ = v; updateAction(); }
void TMenuItem::setShortCut(TShortCut s) { shortcut_ = s; updateAction(); }
void TMenuItem::setRadioItem(bool r) { radio_ = r; updateAction(); }

// Only a top-level item knows its menu, so the search climbs there; null means the branch hangs in
// no main menu.
TMainMenu* TMenuItem::Menu() const
{
    const TMenuItem* top = this;
    while (top->parent_)
        top = top->parent_;
    return top->menu_;
}

int TMenuItem::MenuIndex() const
{
    const std::vector<TMenuItem*>* siblings = parent_ ? &parent_->items_ : (menu_ ? &menu_->items_ : nullptr);
    if (!siblings)
        return -1;
    const auto it = std::find(siblings->begin(), siblings->end(), this);
    return static_cast<int>(it - siblings->begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item)
{
    // Must come before the clamp, since it can shorten this very list: moving A of A B C to index
    // 3 leaves two items, the index becomes 2, and the result is B C A.
    item->detach();
    index = std::clamp(index, 0, Count());
    // The submenu is created with the first child, so an item without children stays a plain
    // command.
    if (!submenu_) {
        submenu_ = new QMenu;
        action_->setMenu(submenu_);
    }
    // A null action makes insertAction append at the end.
    QAction* before = index < Count() ? items_[static_cast<std::size_t>(index)]->action_ : nullptr;
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    submenu_->insertAction(before, item->action_);
    item->updateAction();
}

void TMenuItem::Remove(TMenuItem* item)
{
    // Only takes the item out; it stays alive. Null and items that belong elsewhere are ignored.
    if (item && item->parent_ == this)
        item->detach();
}

void TMenuItem::Delete(int index)
{
    // The item's destructor erases it from items_. An index out of range, negative ones included,
    // makes at() throw.
    delete items_.at(static_cast<std::size_t>(index));
}

void TMenuItem::Clear()
{
    while (!items_.empty())
        delete items_.back();
}

// A hidden or disabled item blocks all that lies below it, and the branch must hang in a main
// menu.
bool TMenuItem::Reachable() const
{
    for (const TMenuItem* m = this; m; m = m->parent_)
        if (!m->visible_ || !m->enabled_)
            return false;
    return Menu() != nullptr;
}

void TMenuItem::userClick()
{
    Post([this] { Click(); });
}

TMainMenu::TMainMenu(TForm* owner) : TComponent(owner), form_(owner) {}

TMainMenu::~TMainMenu()
{
    // Items are only detached, unlike in ~TMenuItem, because their owner deletes them; left
    // attached, they would keep a pointer to this dead menu. Each detach shortens the list.
    while (!items_.empty())
        items_.back()->detach();
}

void TMainMenu::Add(TMenuItem* item) { Insert(Count(), item); }

void TMainMenu::Insert(int index, TMenuItem* item)
{
    // Detached before the index is limited, for the same reason as in TMenuItem::Insert. The
    // form's widget must exist and be a QMainWindow, as its menu bar takes the action.
    item->detach();
    index = std::clamp(index, 0, Count());
    QMenuBar* bar = static_cast<QMainWindow*>(form_->Widget())->menuBar();
    QAction* before = index < Count() ? items_[static_cast<std::size_t>(index)]->action_ : nullptr;
    items_.insert(items_.begin() + index, item);
    item->menu_ = this;
    bar->insertAction(before, item->action_);
    item->updateAction();
}

void TMainMenu::Remove(TMenuItem* item)
{
    if (item && item->menu_ == this)
        item->detach();
}

namespace {

TMenuItem* findShortCut(const std::vector<TMenuItem*>& items, TShortCut s)
{
    for (TMenuItem* m : items) {
        if (!m->Visible() || !m->Enabled())
            continue;   // nothing below a hidden or disabled item is reachable
        // Items with children only open their submenu, so their own shortcut does not count. The
        // search goes down before it goes on, and the first match in menu order wins.
        if (m->ShortCut() == s && m->Count() == 0)
            return m;
        std::vector<TMenuItem*> children;
        for (int i = 0; i < m->Count(); ++i)
            children.push_back(m->Items(i));
        if (TMenuItem* found = findShortCut(children, s))
            return found;
    }
    return nullptr;
}

} // namespace

TMenuItem* TMainMenu::FindShortCut(TShortCut shortcut) const
{
    // Zero would otherwise match the first command that has no shortcut.
    return shortcut ? findShortCut(items_, shortcut) : nullptr;
}
