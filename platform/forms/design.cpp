/*
 * Turns a table of design rows into live components owned by the form. LoadDesign hands the rows
 * in order to buildRow, which treats the form's own row, menu items, timers and dialogs in early
 * branches and returns; what remains is a control, built in one common sequence and then finished
 * by class. Parents are found by name among the components already built, so a parent's row must
 * come before its children's. Pictures are looked up in one folder shared by the whole program,
 * which must be set before the designs that need it are loaded.
 */
#include "platform/forms/design.h"

#include <QMainWindow>
#include <QMenuBar>

#include "platform/forms/dialogs.h"
#include "platform/system/paths.h"

namespace {

// A static inside the function exists from the first call on, so the folder can be set even while
// other globals are still being initialised.
std::string& glyphFolder()
{
    static std::string folder;
    return folder;
}

std::string glyphPath(const char* name)
{
    const std::string& folder = glyphFolder();
    // With no folder set the bare name is returned, which the file functions then look up in the
    // current folder.
    return folder.empty() ? std::string(name) : IncludeTrailingPathDelimiter(folder) + name;
}

// Replaces the lines of out. A final newline adds no empty line, but one in the middle does:
// "a\n\nb\n" gives "a", "" and "b". The text must not be null.
void splitLines(const char* text, TStrings& out)
{
    out.BeginUpdate();
    out.Clear();
    std::string cur;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            out.Add(cur);
            cur.clear();
        } else {
            cur += *p;
        }
    }
    if (!cur.empty())
        out.Add(cur);
    out.EndUpdate();
}

// Changes just what the row states. An empty name, a size or style of 0 and clDefault keep what
// the font already has, so a style of 0 under a bold parent stays bold.
void applyDesignFont(TFont& font, const DesignOptions& o)
{
    if (*o.font)
        font.setName(o.font);
    if (o.fontSize)
        font.setSize(o.fontSize);
    if (o.fontStyle)
        font.setStyle(o.fontStyle);
    if (o.fontColor != clDefault)
        font.setColor(o.fontColor);
}

} // namespace

void SetGlyphFolder(const std::string& folder) { glyphFolder() = folder; }
const std::string& GlyphFolder() { return glyphFolder(); }

// An exception from a row stops the loading; the components of the rows before it stay in the
// form.
void TForm::LoadDesign(std::span<const DesignRow> rows)
{
    for (const DesignRow& row : rows)
        buildRow(row);
}

void TForm::buildRow(const DesignRow& row)
{
    const DesignOptions& o = row.opt;
    const std::string name = row.name ? row.name : "";
    // The form's row creates nothing: it sets up the form itself and skips the checks on names and
    // parents below.
    if (row.kind == DesignKind::Form) {
        setName(name);
        applyDesignFont(font_, o);
        if (o.color != clDefault)
            setColor(o.color);
        // The form's canvas starts with the form's font and colour.
        canvas_->Font() = font_;
        canvas_->Brush().setColor(color_);
        SetBounds(row.left, row.top, row.width, row.height);
        setCaption(row.caption);
        setTag(o.tag);
        windowState_ = o.windowState;
        if (!o.enabled)
            setEnabled(false);
        return;
    }
    // Names must be unique because children find their parent by name. Rows without a name are
    // exempt, but cannot serve as parents.
    if (!name.empty() && FindComponent(name))
        throw std::logic_error("design names " + name + " twice");

    const std::string parentName = row.parent ? row.parent : "";
    if (row.kind == DesignKind::MenuItem) {
        auto* item = new TMenuItem(this);
        item->setName(name);
        item->setCaption(row.caption);
        item->setShortCut(TextToShortCut(o.shortcut));
        item->setGroupIndex(o.group);
        item->setRadioItem(o.radio);
        item->setEnabled(o.enabled);
        item->setVisible(o.visible);
        item->setHint(o.hint);
        item->setTag(o.tag);
        if (parentName.empty()) {
            Menu()->Add(item);
        } else {
            // The lookup asks for a TMenuItem, so a control of that name does not count as a
            // parent.
            auto* parent = find<TMenuItem>(parentName);
            if (!parent)
                throw std::logic_error("menu item " + name + ": no parent item " + parentName);
            parent->Add(item);
        }
        // The check mark is set last, when the item has its group, its radio flag and its place in
        // the menu.
        item->setChecked(o.checked);
        return;
    }
    if (row.kind == DesignKind::Timer) {
        auto* t = new TTimer(this);
        t->setName(name);
        // The interval goes in before the timer is enabled, so that it starts with the row's own
        // interval.
        t->setInterval(o.interval);
        t->setEnabled(o.enabled);
        t->setTag(o.tag);
        return;
    }
    // Both kinds share one set of options; a dialog has no parent or geometry, and the row's
    // caption becomes its title.
    if (row.kind == DesignKind::OpenDialog || row.kind == DesignKind::SaveDialog) {
        TOpenDialog* d = row.kind == DesignKind::OpenDialog ? new TOpenDialog(this) : new TSaveDialog(this);
        d->setName(name);
        d->setFilter(o.filter);
        d->setDefaultExt(o.defaultExt);
        d->setTitle(row.caption);
        return;
    }
    if (row.kind == DesignKind::PrintDialog) {
        auto* d = new TPrintDialog(this);
        d->setName(name);
        return;
    }

    // An empty parent name stands for the form; otherwise the parent must be a control built by an
    // earlier row.
    TControl* parent = parentName.empty() ? static_cast<TControl*>(this) : find<TControl>(parentName);
    if (!parent)
        throw std::logic_error("control " + name + ": no parent " + parentName);

    TControl* c = nullptr;
    switch (row.kind) {
    case DesignKind::Panel: c = new TPanel(this); break;
    case DesignKind::Label: c = new TLabel(this); break;
    case DesignKind::Button: c = new TButton(this); break;
    case DesignKind::BitBtn: c = new TBitBtn(this); break;
    case DesignKind::SpeedButton: c = new TSpeedButton(this); break;
    case DesignKind::Edit: c = new TEdit(this); break;
    case DesignKind::CheckBox: c = new TCheckBox(this); break;
    case DesignKind::GroupBox: c = new TGroupBox(this); break;
    case DesignKind::RadioButton: c = new TRadioButton(this); break;
    case DesignKind::RadioGroup: c = new TRadioGroup(this); break;
    case DesignKind::ListBox: c = new TListBox(this); break;
    case DesignKind::PageControl: c = new TPageControl(this); break;
    case DesignKind::TabSheet: c = new TTabSheet(this); break;
    case DesignKind::Image: c = new TImage(this); break;
    case DesignKind::ProgressBar: c = new TProgressBar(this); break;
    case DesignKind::Bevel: c = new TBevel(this); break;
    default: throw std::logic_error("design row " + name + " of an unknown kind");
    }
    c->setName(name);
    c->setTag(o.tag);
    // Fonts and colours follow the parent unless the row says otherwise.
    c->Font() = parent->Font();
    applyDesignFont(c->Font(), o);
    // Without a colour in the row, the kinds listed here take the parent's colour; the others,
    // such as panels and edits, stay with the colour they report themselves.
    if (o.color != clDefault)
        c->setColor(o.color);
    else if (row.kind == DesignKind::Label || row.kind == DesignKind::TabSheet || row.kind == DesignKind::GroupBox ||
             row.kind == DesignKind::RadioGroup || row.kind == DesignKind::RadioButton || row.kind == DesignKind::CheckBox)
        c->setColor(parent->Color());
    else
        c->setColor(c->Color());
    if (auto* l = dynamic_cast<TLabel*>(c)) {
        // A label without a colour of its own is transparent even if the row does not ask for it;
        // one with a colour paints its background unless the row says transparent.
        l->setTransparent(o.transparent || o.color == clDefault);
        l->setWordWrap(o.wordWrap);
        if (o.alignment)
            l->setAlignment(*o.alignment);
        // Automatic sizing is off while bounds and caption are set, so that the row's geometry is
        // applied as given; the row's choice, on by default, follows below.
        l->setAutoSize(false);
    }
    c->setVisible(o.visible);
    c->setParent(parent);
    c->SetBounds(row.left, row.top, row.width, row.height);
    c->setCaption(row.caption);
    if (*o.hint) {
        c->setShowHint(true);
        c->setHint(o.hint);
    }
    // A negative tab, the default, leaves the order that the controls got from their creation.
    if (o.tab >= 0)
        c->setTabOrder(o.tab);

    // What is particular to a class comes after the common settings, when the control has its
    // parent, bounds and caption. TBitBtn is tested before TButton, so that a bit button takes its
    // own branch whatever its base class.
    if (auto* l = dynamic_cast<TLabel*>(c)) {
        l->setAutoSize(o.autoSize.value_or(true));
    } else if (auto* p = dynamic_cast<TPanel*>(c)) {
        if (o.bevelOuter) p->setBevelOuter(*o.bevelOuter);
        if (o.bevelInner) p->setBevelInner(*o.bevelInner);
        if (o.alignment) p->setAlignment(*o.alignment);
    } else if (auto* b = dynamic_cast<TBitBtn*>(c)) {
        // The kind goes first, so that a result or picture given in the row is applied over what
        // the kind sets.
        if (o.bitBtnKind != bkCustom)
            b->setKind(o.bitBtnKind);
        if (o.modalResult)
            b->setModalResult(o.modalResult);
        // A picture file that does not exist is passed over without an error, and the button is
        // built without it.
        if (*o.glyph && FileExists(glyphPath(o.glyph)))
            b->LoadGlyph(glyphPath(o.glyph));
    } else if (auto* b = dynamic_cast<TButton*>(c)) {
        if (o.modalResult)
            b->setModalResult(o.modalResult);
    } else if (auto* s = dynamic_cast<TSpeedButton*>(c)) {
        s->setFlat(o.flat);
        s->setGroupIndex(o.group);
        s->setNumGlyphs(o.numGlyphs);
        if (*o.glyph && FileExists(glyphPath(o.glyph)))
            s->LoadGlyph(glyphPath(o.glyph));
        if (o.checked)
            s->setDown(true);
    } else if (auto* e = dynamic_cast<TEdit*>(c)) {
        e->setMaxLength(o.maxLength);
        e->setReadOnly(o.readOnly);
    } else if (auto* cb = dynamic_cast<TCheckBox*>(c)) {
        cb->setChecked(o.checked);
    } else if (auto* r = dynamic_cast<TRadioButton*>(c)) {
        if (o.checked)
            r->setChecked(true);
    } else if (auto* g = dynamic_cast<TRadioGroup*>(c)) {
        g->setColumns(o.columns);
        splitLines(o.items, g->Items());
        // The index must follow the lines, since splitLines clears the list before filling it; -1
        // selects none.
        g->setItemIndex(o.itemIndex);
    } else if (auto* lb = dynamic_cast<TListBox*>(c)) {
        lb->setSorted(o.sorted);
        splitLines(o.items, lb->Items());
        lb->setItemIndex(o.itemIndex);
    } else if (auto* t = dynamic_cast<TTabSheet*>(c)) {
        t->setTabVisible(o.tabVisible);
        if (o.tab >= 0)
            t->setPageIndex(o.tab);
    } else if (auto* img = dynamic_cast<TImage*>(c)) {
        img->setStretch(o.stretch);
        img->setTransparent(o.transparent);
        img->setAutoSize(o.autoSize.value_or(false));
    }
    c->setEnabled(o.enabled);
    // Alignment comes last, when the control already has its parent and the size from the row.
    if (o.align != alNone)
        c->setAlign(o.align);
}
