// ztParam: the parameter dialog, the destination folder and the program group.
#pragma once

#include <functional>
#include <string>

#include "installer/KDNShBr.h"
#include "platform/forms/controls.h"

// A label's caption without its accelerator marks ("&Dossier" shows "Dossier", "&&" one "&").
std::string LabelText(const std::string& Caption);

class TParamDlg : public TForm {
public:
    explicit TParamDlg(TComponent* Owner);

    // Shows the dialog modally; the modal result (mrOk or mrCancel).
    int Run();

    void FormShow();
    void ListBox1Click();
    // Refuses an empty destination or one on a drive that does not exist: a box, the proposal
    // put back, and the dialog stays open.
    void OKBtnClick();
    // Opens the picker at the deepest existing folder of the destination and keeps the rest
    // below the folder chosen.
    void BtnBrowseClick();

    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TButton* BtnBrowse = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* Edit2 = nullptr;
    TListBox* ListBox1 = nullptr;
    TButton* OKBtn = nullptr;
    TButton* CancelBtn = nullptr;
    TShellBrowser ShellBrowser1;
    std::string ProposedDir;

    // Tests answer the dialog: when set, it is called once the dialog is up.
    static std::function<void(TParamDlg&)> Answer;

private:
    void RefuseDestination(const std::string& Key, const std::vector<std::string>& Values);
};
