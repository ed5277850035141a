/*
 * Shows a Qt message box from classic flag bits and turns the clicked button back into a classic
 * answer number. One table, buttonsOf, gives both the buttons and their order, so the shown box
 * and DefaultAnswer agree on which button is the default. While a dialogue script is active no box
 * is made and the script answers.
 */
#include "platform/system/msgbox.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include <utility>
#include <vector>

#include "platform/forms/application.h"
#include "platform/system/script.h"

namespace {

std::vector<std::pair<int, QMessageBox::StandardButton>> buttonsOf(unsigned flags)
{
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, QMessageBox::Ok}, {IDCANCEL, QMessageBox::Cancel}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, QMessageBox::Abort}, {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}};
    case MB_YESNOCANCEL: return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}, {IDCANCEL, QMessageBox::Cancel}};
    case MB_YESNO: return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}};
    case MB_RETRYCANCEL: return {{IDRETRY, QMessageBox::Retry}, {IDCANCEL, QMessageBox::Cancel}};
    default: return {{IDOK, QMessageBox::Ok}};
    }
}

int defaultIndex(unsigned flags, std::size_t count)
{
    // The default-button bits shift down to a zero-based position: MB_DEFBUTTON2 is 0x100, which
    // gives 1. A position past the last button, such as MB_DEFBUTTON3 with MB_YESNO, falls back to
    // the first.
    const std::size_t i = (flags & MB_DEFMASK) >> 8;
    return static_cast<int>(i < count ? i : 0);
}

} // namespace

int DefaultAnswer(unsigned flags)
{
    const auto buttons = buttonsOf(flags);
    return buttons[static_cast<std::size_t>(defaultIndex(flags, buttons.size()))].first;
}

int MessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    if (ScriptDialogues::Active())
        return ScriptDialogues::answerMessageBox(text, caption, flags);
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(caption));
    box.setText(QString::fromStdString(text));
    switch (flags & MB_ICONMASK) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    const auto buttons = buttonsOf(flags);
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const auto& [id, standard] : buttons)
        made.emplace_back(box.addButton(standard), id);
    box.setDefaultButton(static_cast<QPushButton*>(made[static_cast<std::size_t>(defaultIndex(flags, made.size()))].first));
    box.exec();
    // The result of exec is not used; the pointers kept in made lead from the clicked button to
    // its classic number.
    for (const auto& [button, id] : made)
        if (box.clickedButton() == button)
            return id;
    for (const auto& [id, standard] : buttons)   // closed without a button
        if (id == IDCANCEL)
            return IDCANCEL;
    // With no Cancel among the buttons, a closed box counts as its default: MB_YESNO with
    // MB_DEFBUTTON2 gives IDNO.
    return DefaultAnswer(flags);
}

void ShowMessage(const std::string& text)
{
    // Application may be null here, and the caption is then empty.
    MessageBox(text, Application ? Application->Title() : std::string(), MB_OK);
}
