// Components, controls, menus and forms.
//
// Event model: widgets never run handlers from inside their own event code. A user action posts
// a queued call that runs from the top of the event loop; the call is dropped when the control
// is gone by then, and an exception escaping the handler shows the application's error box.
// Properties set by code fire no events (a checked menu item, a tab, a list index...).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/cursor.h"
#include "platform/forms/classes.h"
#include "platform/forms/graphics.h"

class QWidget;
class QAction;
class QMenu;
class QTimer;
class QListWidget;
class QTabWidget;
struct DesignRow;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = unsigned;

using TNotifyEvent = std::function<void()>;
using TMouseEvent = std::function<void(TMouseButton, TShiftState, int x, int y)>;
using TMouseMoveEvent = std::function<void(TShiftState, int x, int y)>;
using TKeyEvent = std::function<void(int& key, TShiftState)>;   // key: the toolkit's key code
using TKeyPressEvent = std::function<void(char& key)>;


enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle { fsNormal, fsStayOnTop };
// Modal results, equal to the message-box answers.
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8 };

// A key with modifiers, as the toolkit codes them (Qt key combination value); 0 = none.
using TShortCut = int;
TShortCut TextToShortCut(const std::string& text);   // "F4", "Ctrl+S", "Alt+X", "Shift+Del"
std::string ShortCutToText(TShortCut shortcut);

// ---- components ---------------------------------------------------------------------------------
class TComponent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int Tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    TComponent* Owner() const { return owner_; }

    // Owned components by name, case-insensitive, searched through the whole ownership tree
    // (a form finds every control and menu item of its design); nullptr when none.
    TComponent* FindComponent(const std::string& name) const;
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int i) const { return components_.at(i); }

    void Free() { delete this; }

    // Queues `call` to run from the top of the event loop, through Application->Call; it is
    // dropped when this component is destroyed before it runs.
    void Post(std::function<void()> call) const;
    // Runs a handler now, wrapped like a queued call; copies it first so that the handler may
    // destroy its own component.
    static void Fire(const std::function<void()>& handler);

    // Sets *slot to nullptr when this component is destroyed (typed members bound by name).
    void addReference(std::function<void()> clear) { references_.push_back(std::move(clear)); }

protected:
    // Set while the destructor of the owning form runs, so that references are left alone.
    bool ownerDying() const;

private:
    friend class TForm;
    std::string name_;
    int tag_ = 0;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<std::function<void()>> references_;
    std::shared_ptr<int> alive_;
    bool destroying_ = false;
};

// ---- controls -----------------------------------------------------------------------------------
class TControl : public TComponent {
public:
    ~TControl() override;

    TControl* Parent() const { return parent_; }
    void setParent(TControl* parent);
    int ControlCount() const { return static_cast<int>(children_.size()); }
    TControl* Controls(int i) const { return children_.at(i); }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void setLeft(int v) { SetBounds(v, top_, width_, height_); }
    void setTop(int v) { SetBounds(left_, v, width_, height_); }
    void setWidth(int v) { SetBounds(left_, top_, v, height_); }
    void setHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }

    bool Visible() const { return visible_; }
    virtual void setVisible(bool visible);
    void Show() { setVisible(true); }
    void Hide() { setVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    // Enabled here and in every parent.
    bool EffectivelyEnabled() const;
    bool Showing() const;   // visible here and in every parent

    const std::string& Caption() const { return caption_; }
    virtual void setCaption(const std::string& caption);
    const std::string& Text() const { return Caption(); }
    void setText(const std::string& text) { setCaption(text); }

    const std::string& Hint() const { return hint_; }
    void setHint(const std::string& hint);
    bool ShowHint() const { return showHint_; }
    void setShowHint(bool show);

    TFont& Font() { return font_; }
    TColor Color() const { return color_; }
    virtual void setColor(TColor color);
    TAlign Align() const { return align_; }
    void setAlign(TAlign align);

    TCursor Cursor() const { return cursor_; }
    void setCursor(TCursor cursor);

    void BringToFront();
    void SendToBack();
    virtual void Invalidate();
    void Repaint() { Invalidate(); }
    void Refresh() { Invalidate(); }
    void Update() { Invalidate(); }
    void SetFocus();
    bool Focused() const;
    int TabOrder() const { return tabOrder_; }
    void setTabOrder(int order) { tabOrder_ = order; }

    // Runs OnClick now (as a click by code).
    virtual void Click() { Fire(OnClick); }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    QWidget* Widget() const { return widget_; }
    // Where child controls' widgets go (a form's client area, a tab sheet's page...).
    virtual QWidget* ClientWidget() const { return widget_; }

    // Called by the widget layer with a user action; posts the matching handler.
    void userClick();
    void userDblClick();
    void userMouse(int kind, TMouseButton button, TShiftState shift, int x, int y);

protected:
    TControl(TComponent* owner, QWidget* widget);
    virtual void childAdded(TControl*) {}
    virtual void childRemoved(TControl*) {}
    virtual void applyFont();
    virtual void applyColor();
    void realign();
    void applyGeometry();

    QWidget* widget_ = nullptr;
    TControl* parent_ = nullptr;
    std::vector<TControl*> children_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    std::string hint_;
    bool showHint_ = false;
    TFont font_;
    TColor color_ = clBtnFace;
    TAlign align_ = alNone;
    int tabOrder_ = -1;
    TCursor cursor_ = crDefault;
};

class TPanel : public TControl {
public:
    explicit TPanel(TComponent* owner);
    void setCaption(const std::string& caption) override;
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TBevelCut b);
    TBevelCut BevelInner() const { return bevelInner_; }
    void setBevelInner(TBevelCut b);
    int BevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int w);
    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment a);

private:
    friend class PanelWidget;
    TBevelCut bevelOuter_ = bvRaised, bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    TAlignment alignment_ = taCenter;
};

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);
    void setCaption(const std::string& caption) override;
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool a);
    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment a);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool t);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool w);
    void setColor(TColor color) override;

protected:
    void applyFont() override;
    void applyColor() override;

private:
    void fit();
    bool autoSize_ = true, transparent_ = false, wordWrap_ = false;
    TAlignment alignment_ = taLeftJustify;
};

class TButton : public TControl {
public:
    explicit TButton(TComponent* owner);
    void setCaption(const std::string& caption) override;
    int ModalResult() const { return modalResult_; }
    void setModalResult(int r) { modalResult_ = r; }
    bool Default() const { return default_; }
    void setDefault(bool d);
    bool Cancel() const { return cancel_; }
    void setCancel(bool c) { cancel_ = c; }
    void Click() override;

protected:
    TButton(TComponent* owner, QWidget* widget);
    int modalResult_ = mrNone;
    bool default_ = false, cancel_ = false;
};

// A button with a picture; the OK/Cancel kinds bring their own caption, picture and result.
class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* owner);
    TBitBtnKind Kind() const { return kind_; }
    void setKind(TBitBtnKind kind);
    TBitmap& Glyph() { return *glyph_; }
    void LoadGlyph(const std::string& fileName);   // BMP; the bottom-left pixel's colour is transparent
    void glyphChanged();

private:
    TBitBtnKind kind_ = bkCustom;
    std::unique_ptr<TBitmap> glyph_;
};

class TSpeedButton : public TControl {
public:
    explicit TSpeedButton(TComponent* owner);
    void setCaption(const std::string& caption) override;
    TBitmap& Glyph() { return *glyph_; }
    void LoadGlyph(const std::string& fileName);   // BMP; the bottom-left pixel's colour is transparent
    void glyphChanged();
    int NumGlyphs() const { return numGlyphs_; }
    void setNumGlyphs(int n);
    bool Flat() const { return flat_; }
    void setFlat(bool f);
    int GroupIndex() const { return groupIndex_; }
    void setGroupIndex(int g) { groupIndex_ = g; }
    bool Down() const { return down_; }
    void setDown(bool d);
    bool AllowAllUp() const { return allowAllUp_; }
    void setAllowAllUp(bool a) { allowAllUp_ = a; }
    void Click() override;

private:
    std::unique_ptr<TBitmap> glyph_;
    int numGlyphs_ = 1;
    bool flat_ = false, down_ = false, allowAllUp_ = false;
    int groupIndex_ = 0;
};

class TEdit : public TControl {
public:
    explicit TEdit(TComponent* owner);
    void setCaption(const std::string& text) override;   // Text / setText
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int n);
    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool r);
    void SelectAll();

    TNotifyEvent OnChange;          // user edits only
    TKeyPressEvent OnKeyPress;

    void userEdited(const std::string& text);

private:
    int maxLength_ = 0;
    bool readOnly_ = false;
};

class TCheckBox : public TControl {
public:
    explicit TCheckBox(TComponent* owner);
    void setCaption(const std::string& caption) override;
    bool Checked() const { return checked_; }
    void setChecked(bool c);
    void userToggled(bool c);

private:
    bool checked_ = false;
};

// Disabling a group box disables the controls inside it (their own Enabled stays as set).
class TGroupBox : public TControl {
public:
    explicit TGroupBox(TComponent* owner);
    void setCaption(const std::string& caption) override;
    QWidget* ClientWidget() const override;

protected:
    TGroupBox(TComponent* owner, QWidget* widget);
};

// Radio buttons with the same parent exclude one another.
class TRadioButton : public TControl {
public:
    explicit TRadioButton(TComponent* owner);
    void setCaption(const std::string& caption) override;
    bool Checked() const { return checked_; }
    void setChecked(bool c);   // unchecks the siblings
    void userChecked();

private:
    bool checked_ = false;
};

class TRadioGroup : public TGroupBox {
public:
    explicit TRadioGroup(TComponent* owner);
    TStrings& Items() { return items_; }
    int ItemIndex() const { return itemIndex_; }
    void setItemIndex(int i);
    int Columns() const { return columns_; }
    void setColumns(int c);
    void SetBounds(int left, int top, int width, int height) override;
    void userPicked(int i);

private:
    void rebuild();
    TStringList items_;
    int itemIndex_ = -1;
    int columns_ = 1;
};

class TListBox : public TControl {
public:
    explicit TListBox(TComponent* owner);
    ~TListBox() override;
    TStrings& Items() { return items_; }
    int ItemIndex() const { return itemIndex_; }
    void setItemIndex(int i);            // -1 for none; fires nothing
    bool Sorted() const { return items_.Sorted(); }
    void setSorted(bool s) { items_.setSorted(s); }
    int TopIndex() const;
    void setTopIndex(int i);
    int Count() const { return items_.Count(); }
    void Clear() { items_.Clear(); }
    bool Selected(int i) const { return i == itemIndex_ && i >= 0; }

    void userSelected(int i);

private:
    void itemsChanged(TStrings::Change c, int index);
    QListWidget* list() const;
    TStringList items_;
    int itemIndex_ = -1;
    bool syncing_ = false;
};

class TProgressBar : public TControl {
public:
    explicit TProgressBar(TComponent* owner);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    void setMin(int v);
    void setMax(int v);
    void setPosition(int v);
    void StepBy(int delta) { setPosition(position_ + delta); }

private:
    int min_ = 0, max_ = 100, position_ = 0;
};

class TBevel : public TControl {
public:
    explicit TBevel(TComponent* owner);
};

class TPageControl;

class TTabSheet : public TControl {
public:
    explicit TTabSheet(TComponent* owner);
    void setCaption(const std::string& caption) override;
    TPageControl* PageControl() const;
    void setPageControl(TPageControl* pc);
    int PageIndex() const;
    void setPageIndex(int index);
    bool TabVisible() const { return tabVisible_; }
    void setTabVisible(bool v);
    void setVisible(bool visible) override;   // a sheet is visible when it is the active page

private:
    friend class TPageControl;
    bool tabVisible_ = true;
};

// Setting ActivePage by code fires nothing; a change by the user fires OnChanging (which may
// refuse it) and then OnChange.
class TPageControl : public TControl {
public:
    explicit TPageControl(TComponent* owner);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int i) const { return pages_.at(i); }
    TTabSheet* ActivePage() const;
    void setActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void setActivePageIndex(int i);

    TNotifyEvent OnChange;
    std::function<void(bool& allowChange)> OnChanging;

    // The user asks for the tab at toolkit index `tab` (a queued call).
    void userSelects(int tab);
    QTabWidget* tabs() const;

protected:
    void childAdded(TControl* child) override;
    void childRemoved(TControl* child) override;

private:
    friend class TTabSheet;
    void refreshTabs();
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
};

// A picture control with its own image; drawing on its canvas repaints it.
class TImage : public TControl {
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;
    TPicture& Picture() { return *picture_; }
    TCanvas& Canvas();                 // an empty picture first gets the control's size
    bool Stretch() const { return stretch_; }
    void setStretch(bool s);
    bool Center() const { return center_; }
    void setCenter(bool c);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool a);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool t) { transparent_ = t; Invalidate(); }

private:
    friend class ImageWidget;
    void pictureChanged(const TRect& changed);
    std::unique_ptr<TPicture> picture_;
    bool stretch_ = false, center_ = false, autoSize_ = false, transparent_ = false;
};

// ---- timer --------------------------------------------------------------------------------------
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner = nullptr);
    ~TTimer() override;
    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool e);
    TNotifyEvent OnTimer;

private:
    friend struct TimerTicks;
    void restart();   // a new interval begins
    void follow();    // follows the tick source
    QTimer* timer_;
    int interval_ = 1000;
    bool enabled_ = true;
    std::int64_t dueMs_ = 0;   // the next tick while a test's tick source drives the timers
};

// ---- menus --------------------------------------------------------------------------------------
class TMainMenu;

// Checked changes only by code: a click runs OnClick and leaves the check mark alone. A shortcut
// fires only while the item and all its parents are visible and enabled.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& caption);
    bool Checked() const { return checked_; }
    void setChecked(bool c);           // a radio item unchecks the others of its group
    bool Enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool Visible() const { return visible_; }
    void setVisible(bool v);
    TShortCut ShortCut() const { return shortcut_; }
    void setShortCut(TShortCut s);
    bool RadioItem() const { return radio_; }
    void setRadioItem(bool r);
    int GroupIndex() const { return group_; }
    void setGroupIndex(int g) { group_ = g; }
    const std::string& Hint() const { return hint_; }
    void setHint(const std::string& h) { hint_ = h; }
    bool IsLine() const { return caption_ == "-"; }

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(i); }
    TMenuItem* Parent() const { return parent_; }
    TMainMenu* Menu() const;
    int MenuIndex() const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    void Delete(int index);            // destroys the item
    void Clear();

    // Visible and enabled here and in every parent.
    bool Reachable() const;
    // Runs OnClick now (as a click by code).
    void Click() { Fire(OnClick); }
    void userClick();

    TNotifyEvent OnClick;

    QAction* Action() const { return action_; }

private:
    friend class TMainMenu;
    void attach();
    void detach();
    void updateAction();
    QAction* action_ = nullptr;
    QMenu* submenu_ = nullptr;
    TMenuItem* parent_ = nullptr;
    TMainMenu* menu_ = nullptr;        // set on top-level items
    std::vector<TMenuItem*> items_;
    std::string caption_;
    std::string hint_;
    bool checked_ = false, enabled_ = true, visible_ = true, radio_ = false;
    TShortCut shortcut_ = 0;
    int group_ = 0;
};

class TForm;

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TForm* owner);
    ~TMainMenu() override;
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(i); }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    TForm* Form() const { return form_; }
    // The reachable item bound to this shortcut, or nullptr.
    TMenuItem* FindShortCut(TShortCut shortcut) const;

private:
    friend class TMenuItem;
    TForm* form_;
    std::vector<TMenuItem*> items_;
};

// ---- forms --------------------------------------------------------------------------------------
class TForm : public TControl {
public:
    explicit TForm(TComponent* owner = nullptr);
    ~TForm() override;

    // Builds the controls and menu items of a design table, in row order (parents first).
    void LoadDesign(std::span<const DesignRow> rows);
    // Binds a typed member to a designed component; throws std::logic_error when the name is
    // missing or of another kind. The member is cleared when the component is destroyed.
    template <class T> void bind(const std::string& name, T*& member)
    {
        member = find<T>(name);
        if (!member)
            throw std::logic_error("design has no " + name + " of that kind");
        T** slot = &member;
        member->addReference([slot] { *slot = nullptr; });
    }
    template <class T> T* find(const std::string& name) const { return dynamic_cast<T*>(FindComponent(name)); }

    void setCaption(const std::string& caption) override;
    void setVisible(bool visible) override;
    void SetBounds(int left, int top, int width, int height) override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void setClientWidth(int w);
    void setClientHeight(int h);
    void setColor(TColor color) override;
    QWidget* ClientWidget() const override { return client_; }

    TCanvas& Canvas() { return *canvas_; }
    TMainMenu* Menu();                 // created on first use
    TWindowState WindowState() const { return windowState_; }
    void setWindowState(TWindowState s);
    // fsStayOnTop keeps the window above the program's other windows.
    TFormStyle FormStyle() const { return formStyle_; }
    void setFormStyle(TFormStyle s);
    bool Active() const;

    // Closing: OnCloseQuery may refuse, OnClose picks the action (the main form's default ends
    // the application, another form's default hides it).
    void Close();
    int ShowModal();                   // runs until ModalResult is set or the form closes
    int ModalResult() const { return modalResult_; }
    void setModalResult(int r);
    void Invalidate() override;        // queues OnPaint

    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnResize;
    std::function<void(TCloseAction& action)> OnClose;
    std::function<void(bool& canClose)> OnCloseQuery;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

    // Widget-layer entry points.
    void userClose();                  // the window's close button
    void userShortCut(TShortCut s);    // a key that may be a menu shortcut
    void backingResized();
    QImage& Backing() { return *backing_; }

private:
    void buildRow(const DesignRow& row);
    QWidget* client_ = nullptr;
    std::unique_ptr<QImage> backing_;
    std::unique_ptr<TCanvas> canvas_;
    TMainMenu* menu_ = nullptr;
    TWindowState windowState_ = wsNormal;
    TFormStyle formStyle_ = fsNormal;
    int modalResult_ = mrNone;
    bool modal_ = false;
    bool paintQueued_ = false;
};
