/*
 * Runs the file and print dialogs and the printer that they set up. Both Execute methods ask
 * ScriptDialogues for the answer when it is active and show a Qt dialog otherwise, then store the
 * result in the same fields either way. The print dialog prints nothing itself: it leaves its
 * choices in the one shared TPrinter, where an empty printer name means output to a PDF file. A
 * job then runs from BeginDoc through drawing on the canvas and NewPage to EndDoc or Abort, and
 * the canvas draws through a painter that exists just for that time.
 */
#include "platform/forms/dialogs.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/forms/classes.h"
#include "platform/system/paths.h"
#include "platform/system/script.h"

namespace {

bool hasWildcard(const std::string& s)
{
    return s.find_first_of("*?") != std::string::npos;
}

// Empty parts are kept, so positions stay meaningful: "a||b" gives three parts, and an empty
// string gives one empty part.
std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    // For "  a b " the first non-space is at 2 and the last at 4, so 4 - 2 + 1 = 3 characters
    // remain. Tabs are not trimmed.
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// "*.bmp" as a pattern that the toolkit's case-sensitive matcher treats without regard to case.
QString caseless(const std::string& mask)
{
    // Here "*.*" means every file, while the toolkit's matcher would demand a dot in the name.
    if (mask == "*.*")
        return QStringLiteral("*");
    QString out;
    for (char c : mask) {
        // isalpha, tolower and toupper are undefined for negative values, which a plain char may
        // hold for accented letters.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u))
            out += QStringLiteral("[%1%2]").arg(QChar(std::tolower(u))).arg(QChar(std::toupper(u)));
        else
            out += QChar(c);
    }
    return out;
}

// Turns pairs of description and masks into Qt's form: "Images|*.bmp|Tout|*.*" becomes "Images
// (*.[bB][mM][pP])" and "Tout (*)". A last part without a partner is dropped, and an empty filter
// gives an empty list.
QStringList qtFilters(const std::string& filter)
{
    QStringList list;
    const std::vector<std::string> parts = split(filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks;
        for (const std::string& m : split(parts[i + 1], ';'))
            if (!trim(m).empty())
                masks << caseless(trim(m));
        list << QString::fromStdString(parts[i]) + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return list;
}

// The file list's columns show whole: the name takes what the others leave, and the dialog opens
// wide enough for them all.
void showEveryColumn(QFileDialog& dlg)
{
    // This is the name of the detail view inside Qt's own dialog. If it is not found, the dialog
    // keeps its usual size.
    QTreeView* list = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list)
        return;
    QHeaderView* header = list->header();
    // Otherwise the last column would take spare width that is meant for the name.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // Room for the widest size, type and date the list may show, whether or not the folder has
    // been read yet.
    const QFontMetrics metrics = list->fontMetrics();
    const QString widest = QStringLiteral("00/00/0000 00:00 Fichier 1 023,9 Kio");
    constexpr int padding = 24;
    int headers = 0;
    for (int c = 1; c < header->count(); ++c) {
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        headers += header->sectionSizeHint(c);
    }
    // Takes the wider of the headers and the sample text, plus padding for each column but the
    // name. With four columns, headers of 180 and a sample of 300, that is 300 + 3 * 24 = 372, and
    // the dialog is at least 372 + 260 + 260 = 892 wide.
    const int others = std::max(headers, metrics.horizontalAdvance(widest)) + padding * (header->count() - 1);
    constexpr int nameWidth = 260, sideAndMargins = 260;
    dlg.resize(std::max(dlg.sizeHint().width(), others + nameWidth + sideAndMargins),
               std::max(dlg.sizeHint().height(), 460));
}

} // namespace

std::vector<std::string> FilterMasks(const std::string& filter, int index)
{
    const std::vector<std::string> parts = split(filter, '|');
    // Filters count from 1 and their masks stand at odd positions: index 2 gives 2 * 1 + 1 = 3,
    // the fourth part. An index below 1 or past the end gives no masks.
    const std::size_t at = static_cast<std::size_t>(2 * (index - 1) + 1);
    std::vector<std::string> masks;
    if (index < 1 || at >= parts.size())
        return masks;
    for (const std::string& m : split(parts[at], ';'))
        if (!trim(m).empty())
            masks.push_back(trim(m));
    return masks;
}

// "partie" with "txt" or ".txt" becomes "partie.txt"; a name that already has an extension stays
// as it is, and an empty name stays empty.
std::string AddDefaultExt(const std::string& fileName, const std::string& defaultExt)
{
    if (fileName.empty() || defaultExt.empty() || !ExtractFileExt(fileName).empty())
        return fileName;
    return fileName + (defaultExt[0] == '.' ? defaultExt : "." + defaultExt);
}

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

// Returns false on cancel, leaving the file name, the filter index and the current folder as they
// were.
bool TOpenDialog::Execute()
{
    // A name such as "*.txt" is a pattern and not a file, so it is not offered as the preset.
    const std::string preset = hasWildcard(fileName_) ? std::string() : fileName_;
    std::string chosen;
    bool ok;
    if (ScriptDialogues::Active()) {
        ShownDialogue d;
        d.kind = saving() ? ShownDialogue::SaveFile : ShownDialogue::OpenFile;
        d.caption = title_;
        d.filter = filter_;
        d.initialDir = initialDir_;
        d.fileName = preset;
        d.defaultExt = defaultExt_;
        ok = ScriptDialogues::answerFileDialog(d, chosen);
    } else {
        QFileDialog dlg(nullptr, QString::fromStdString(title_),
                        QString::fromStdString(initialDir_.empty() ? GetCurrentDir() : ResolvePath(initialDir_)));
        // The toolkit's own dialog, so that it speaks the interface's language.
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setViewMode(QFileDialog::Detail);
        dlg.setAcceptMode(saving() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // An existing file is demanded just for opening with ofFileMustExist; saving accepts a new
        // name.
        dlg.setFileMode(!saving() && (options_ & ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !(options_ & ofOverwritePrompt));
        // Hides the masks, which caseless has turned into bracketed letter pairs that would be
        // hard to read.
        dlg.setOption(QFileDialog::HideNameFilterDetails, true);
        const QStringList filters = qtFilters(filter_);
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            if (filterIndex_ >= 1 && filterIndex_ <= filters.size())
                dlg.selectNameFilter(filters[filterIndex_ - 1]);
        }
        if (!defaultExt_.empty())
            dlg.setDefaultSuffix(QString::fromStdString(defaultExt_));
        if (!preset.empty())
            dlg.selectFile(QString::fromStdString(preset));
        showEveryColumn(dlg);
        ok = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
        if (ok) {
            chosen = dlg.selectedFiles().first().toStdString();
            // The position in our list gives back the index counted from 1; if the filter is not
            // found, the old index stays.
            const int idx = filters.indexOf(dlg.selectedNameFilter());
            if (idx >= 0)
                filterIndex_ = idx + 1;
        }
    }
    if (!ok)
        return false;
    // A scripted answer passes here too, so it gets the default extension just like a typed name.
    fileName_ = AddDefaultExt(chosen, defaultExt_);
    if (!saving())
        fileName_ = ResolvePath(fileName_);
    // Like the classic dialogs, a choice makes the file's folder current unless told not to.
    if (!(options_ & ofNoChangeDir)) {
        // A name without a folder leaves the current folder alone.
        const std::string folder = ExtractFilePath(fileName_);
        if (!folder.empty())
            SetCurrentDir(folder);
    }
    return true;
}

namespace {
constexpr int kPdfResolution = 300;
}

TPrintDialog::TPrintDialog(TComponent* owner) : TComponent(owner) {}

bool TPrintDialog::Execute()
{
    TPrinter* printer = Printer();
    if (ScriptDialogues::Active()) {
        std::string pdf;
        if (!ScriptDialogues::answerPrintDialog(pdf))
            return false;
        // An empty answer still accepts the dialog and keeps the output already set; a file name
        // switches the printer to PDF.
        if (!pdf.empty()) {
            printer->setOutputFileName(pdf);
            printer->setPrinterName("");
        }
        return true;
    }
    // Proposes a file in the current folder named after the document: the title "Partie" gives
    // "Partie.pdf".
    if (printer->OutputFileName().empty())
        printer->setOutputFileName(IncludeTrailingPathDelimiter(GetCurrentDir()) +
                                   (printer->Title().empty() ? std::string("impression") : printer->Title()) + ".pdf");
    printer->Device().setOutputFileName(QString::fromStdString(printer->OutputFileName()));
    QPrintDialog dlg(&printer->Device());
    if (dlg.exec() != QDialog::Accepted)
        return false;
    QPrinter& device = printer->Device();
    // A device without a printer name counts as a file as well, and is stored as the empty name
    // that BeginDoc reads as PDF.
    const bool toFile = device.outputFormat() == QPrinter::PdfFormat || device.printerName().isEmpty();
    printer->setPrinterName(toFile ? std::string() : device.printerName().toStdString());
    if (toFile)
        printer->setOutputFileName(device.outputFileName().toStdString());
    copies_ = device.copyCount();
    printer->setCopies(copies_);
    return true;
}

TPrinter::TPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setResolution(resolution_);
    // The canvas has no image behind it; it draws on paper through the painter that BeginDoc
    // attaches.
    canvas_ = std::make_unique<TCanvas>([] { return static_cast<QImage*>(nullptr); });
    resetFont();
}

// Must run again whenever resolution_ changes, as the font's pixel size depends on it: 10 points
// at 300 dots per inch are 10 / 72 * 300, about 42 pixels. It also replaces a font name and size
// chosen before BeginDoc.
void TPrinter::resetFont()
{
    canvas_->setDeviceDpi(resolution_);
    canvas_->Font().setPixelsPerInch(resolution_);
    canvas_->Font().setName("Arial");
    canvas_->Font().setSize(10);
}

TPrinter::~TPrinter()
{
    // A painter must end before the device it paints on is destroyed.
    if (painter_ && painter_->isActive())
        painter_->end();
}

// The width inside the margins, in pixels at the current resolution, so it may change when
// BeginDoc adopts that of the device.
int TPrinter::PageWidth() const
{
    return printer_->pageLayout().paintRectPixels(resolution_).width();
}

int TPrinter::PageHeight() const
{
    return printer_->pageLayout().paintRectPixels(resolution_).height();
}

void TPrinter::BeginDoc()
{
    if (printing_)
        throw Exception("Impression en cours");
    if (printerName_.empty()) {
        resolution_ = kPdfResolution;
        if (outputFileName_.empty())
            outputFileName_ = IncludeTrailingPathDelimiter(GetCurrentDir()) + (title_.empty() ? std::string("impression") : title_) + ".pdf";
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QString::fromStdString(ResolvePath(outputFileName_)));
    } else {
        printer_->setOutputFormat(QPrinter::NativeFormat);
        printer_->setPrinterName(QString::fromStdString(printerName_));
        // Clears the file name left by an earlier PDF job, as QPrinter would otherwise keep
        // printing to a file.
        printer_->setOutputFileName(QString());
    }
    // These settings must be complete before the painter begins, since QPrinter does not take most
    // changes during a job.
    printer_->setResolution(resolution_);
    printer_->setCopyCount(copies_);
    printer_->setDocName(QString::fromStdString(title_));
    printer_->setPageOrientation(orientation_ == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        // printing_ is still false here, so after a failure the caller can correct the name and
        // call BeginDoc again.
        painter_.reset();
        throw Exception(printerName_.empty() ? Format("Impossible d'ouvrir le fichier %s", outputFileName_)
                                             : Format("Impossible d'imprimer sur %s", printerName_));
    }
    // A system printer may print at a resolution of its own: coordinates follow the device.
    resolution_ = printer_->resolution();
    resetFont();
    // Attached after the resolution is read back, because the page size passed here is computed
    // from it.
    canvas_->attachPainter(painter_.get(), PageWidth(), PageHeight());
    printing_ = true;
    aborted_ = false;
    pageNumber_ = 1;
}

void TPrinter::NewPage()
{
    if (!printing_)
        throw Exception("Impression non commencée");
    // The painter stays active across pages, so drawing goes on with the same canvas.
    printer_->newPage();
    ++pageNumber_;
}

void TPrinter::EndDoc()
{
    if (!printing_)
        return;
    // The canvas lets go of the painter before it is destroyed; ending the painter is what
    // completes the document. Without a job running, EndDoc does nothing.
    canvas_->detachPainter();
    painter_->end();
    painter_.reset();
    printing_ = false;
}

void TPrinter::Abort()
{
    if (!printing_)
        return;
    canvas_->detachPainter();
    // The job is cancelled before the painter ends, so that ending it does not send the document.
    // A partly written PDF is then deleted.
    printer_->abort();
    if (painter_->isActive())
        painter_->end();
    painter_.reset();
    if (printerName_.empty())
        std::remove(ResolvePath(outputFileName_).c_str());
    printing_ = false;
    // Stays set until the next BeginDoc, so that a caller can tell an aborted job from a finished
    // one.
    aborted_ = true;
}

TPrinter* Printer()
{
    // Created at the first call and shared by the whole program; callers must not delete it.
    // QPrinter needs the Qt application object, so that must exist first.
    static TPrinter printer;
    return &printer;
}
