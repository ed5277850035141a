// File dialogs, the print dialog and the printer. All of them go through the dialogue script
// when one is active (platform/system/script.h), so that tests never block on a modal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/graphics.h"
#include "platform/system/masks.h"

class QPrinter;
class QPainter;

enum TOpenOption : unsigned {
    ofOverwritePrompt = 1, ofHideReadOnly = 2, ofNoChangeDir = 4, ofFileMustExist = 8,
    ofPathMustExist = 16, ofAllowMultiSelect = 32,
};
using TOpenOptions = unsigned;

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner = nullptr);

    // "description|mask|description|mask", masks separated by ';' (case does not matter).
    const std::string& Filter() const { return filter_; }
    void setFilter(const std::string& f) { filter_ = f; }
    int FilterIndex() const { return filterIndex_; }          // 1-based
    void setFilterIndex(int i) { filterIndex_ = i; }
    const std::string& DefaultExt() const { return defaultExt_; }
    void setDefaultExt(const std::string& e) { defaultExt_ = e; }
    const std::string& InitialDir() const { return initialDir_; }
    void setInitialDir(const std::string& d) { initialDir_ = d; }
    // A name holding '*' or '?' presets no name.
    const std::string& FileName() const { return fileName_; }
    void setFileName(const std::string& f) { fileName_ = f; }
    const std::string& Title() const { return title_; }
    void setTitle(const std::string& t) { title_ = t; }
    TOpenOptions Options() const { return options_; }
    void setOptions(TOpenOptions o) { options_ = o; }

    // True with FileName set to the chosen file (DefaultExt added to a name without extension).
    bool Execute();

protected:
    virtual bool saving() const { return false; }

private:
    std::string filter_, defaultExt_, initialDir_, fileName_, title_;
    int filterIndex_ = 1;
    TOpenOptions options_ = 0;
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* owner = nullptr) : TOpenDialog(owner) {}

protected:
    bool saving() const override { return true; }
};

// Masks of a filter: entry `index` (1-based) split at ';'; empty when out of range.
std::vector<std::string> FilterMasks(const std::string& filter, int index);
// The file name with `defaultExt` added when it has no extension.
std::string AddDefaultExt(const std::string& fileName, const std::string& defaultExt);

class TPrintDialog : public TComponent {
public:
    explicit TPrintDialog(TComponent* owner = nullptr);
    int Copies() const { return copies_; }
    void setCopies(int c) { copies_ = c; }
    // The system's print dialog over Printer(): a printer of the system, or a PDF file
    // (Printer()->OutputFileName), which it offers also on a machine without printers.
    bool Execute();

private:
    int copies_ = 1;
};

enum TPrinterOrientation { poPortrait, poLandscape };

// The printer: a printer of the system when PrinterName is set (the print dialog sets it), else a
// PDF file. BeginDoc opens the document with the default font (Arial 10), EndDoc sends or closes
// it, Abort drops it.
class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    void BeginDoc();
    void EndDoc();
    void NewPage();
    void Abort();
    bool Printing() const { return printing_; }
    bool Aborted() const { return aborted_; }
    int PageNumber() const { return pageNumber_; }
    TCanvas& Canvas() { return *canvas_; }
    int PageWidth() const;      // device pixels
    int PageHeight() const;
    int Resolution() const { return resolution_; }   // pixels per inch
    const std::string& Title() const { return title_; }
    void setTitle(const std::string& t) { title_ = t; }
    const std::string& OutputFileName() const { return outputFileName_; }
    void setOutputFileName(const std::string& f) { outputFileName_ = f; }
    // Empty: print to the PDF file.
    const std::string& PrinterName() const { return printerName_; }
    void setPrinterName(const std::string& n) { printerName_ = n; }
    int Copies() const { return copies_; }
    void setCopies(int c) { copies_ = c; }
    TPrinterOrientation Orientation() const { return orientation_; }
    void setOrientation(TPrinterOrientation o) { orientation_ = o; }
    QPrinter& Device() { return *printer_; }

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<TCanvas> canvas_;
    bool printing_ = false, aborted_ = false;
    int pageNumber_ = 0;
    int resolution_ = 300;
    int copies_ = 1;
    std::string title_, outputFileName_, printerName_;
    void resetFont();
    TPrinterOrientation orientation_ = poPortrait;
};

TPrinter* Printer();
