/*
 * Shows a folder of HTML pages in one reusable window. WinHelp turns a file name into a folder,
 * creates the viewer when first needed, and has it open the folder and show itself. Page changes
 * asked for by links, search results and the contents button go through followLink, which accepts
 * only plain page names in the open folder. A search fills a list of matches in the window, and
 * openResult later uses a row number as an index into that list, so the two must stay in step.
 */
#include "platform/system/help.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/system/msgbox.h"
#include "platform/system/paths.h"

namespace {

// The viewer's own words, in the language that the help file's contents page declares.
struct ViewerWords {
    const char* code;
    const char* contents;
    const char* back;
    const char* forward;
    const char* search;
    const char* nothingFound;
};
// The English entry must stay second: wordsFor and the window's initial words both take index 1 as
// the fallback.
constexpr ViewerWords viewerWords[] = {
    {"fr", "Sommaire", "Précédent", "Suivant", "Rechercher", "Aucune page ne contient ces mots."},
    {"en", "Contents", "Back", "Forward", "Search", "No page holds these words."},
    {"nl", "Inhoud", "Terug", "Verder", "Zoeken", "Geen pagina bevat deze woorden."},
    {"pt", "Conteúdo", "Voltar", "Avançar", "Procurar", "Nenhuma página contém estas palavras."},
    {"es", "Contenido", "Atrás", "Adelante", "Buscar", "Ninguna página contiene estas palabras."},
    {"it", "Sommario", "Indietro", "Avanti", "Cerca", "Nessuna pagina contiene queste parole."},
};

const ViewerWords& wordsFor(const QString& code)
{
    // A prefix test, so a longer code that begins with a listed one still finds its language.
    for (const ViewerWords& w : viewerWords)
        if (code.startsWith(QLatin1String(w.code)))
            return w;
    return viewerWords[1];
}

// The help system's box for a file it cannot show, in the language of the system's texts.
void reportMissingFile(const std::string& helpFile)
{
    // The user's locale decides here, since no page could be read to tell the help file's
    // language. A name such as "fr_BE" counts as French.
    const QString code = QLocale().name();
    std::string text;
    if (code.startsWith("fr"))
        text = "Impossible d'ouvrir le fichier d'aide « " + helpFile + " » : il est absent ou illisible.";
    else
        text = "Cannot open the help file \"" + helpFile + "\": it is missing or cannot be read.";
    MessageBox(text, code.startsWith("fr") ? "Aide" : "Help", MB_OK | MB_ICONEXCLAMATION);
}

// An unreadable file and an empty one both give an empty string, which open() treats as a missing
// page.
QString readPage(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString languageOf(const QString& html)
{
    // Captures lowercase letters only, so lang="pt-BR" gives "pt". A page without the attribute
    // counts as English.
    static const QRegularExpression lang(R"(<html[^>]*\slang="([a-z]+))");
    const QRegularExpressionMatch m = lang.match(html);
    return m.hasMatch() ? m.captured(1) : QString("en");
}

QString titleOf(const QString& html)
{
    static const QRegularExpression title(R"(<title>([^<]*)</title>)");
    const QRegularExpressionMatch m = title.match(html);
    // Passing the title through a text document decodes its entities: "Tips &amp; Tricks" becomes
    // "Tips & Tricks". A page without a title gives an empty string.
    QTextDocument d;
    d.setHtml(m.hasMatch() ? m.captured(1) : QString());
    return d.toPlainText().trimmed();
}

// Lives to the end of the process, as the program's windows do: destroyed at exit, it would
// outlive the toolkit application it was made in.
HelpViewer* shownViewer = nullptr;

} // namespace

std::string HelpFolderFor(const std::string& helpFile)
{
    // "Tavelin.hlp" and "Tavelin.HLP" both give "Aide/Tavelin". Slashes, dots and spaces in the
    // name do not match, so the result cannot leave the "Aide" folder.
    static const QRegularExpression name(R"(^([A-Za-z0-9_\-]+)\.[Hh][Ll][Pp]$)");
    const QRegularExpressionMatch m = name.match(QString::fromStdString(helpFile));
    return m.hasMatch() ? "Aide/" + m.captured(1).toStdString() : std::string();
}

// The window: a row of buttons and the search box above the page, the search results beside it.
class HelpViewerWindow : public QWidget {
public:
    // The widgets get this window or the splitter as parent, so Qt deletes them with it and the
    // plain pointers below own nothing.
    HelpViewerWindow()
    {
        setWindowFlag(Qt::Window);
        resize(760, 560);
        auto* column = new QVBoxLayout(this);
        auto* row = new QHBoxLayout;
        contents = new QPushButton(this);
        back = new QPushButton(this);
        forward = new QPushButton(this);
        query = new QLineEdit(this);
        searchButton = new QPushButton(this);
        for (QWidget* w : {static_cast<QWidget*>(contents), static_cast<QWidget*>(back),
                           static_cast<QWidget*>(forward)})
            row->addWidget(w);
        row->addStretch();
        row->addWidget(query, 1);
        row->addWidget(searchButton);
        column->addLayout(row);
        auto* split = new QSplitter(this);
        results = new QListWidget(split);
        results->hide();
        browser = new QTextBrowser(split);
        // The browser must not open a link by itself; a click only emits a signal, and HelpViewer
        // decides what may be shown.
        browser->setOpenLinks(false);
        split->addWidget(results);
        split->addWidget(browser);
        // Index 1 is the page, which takes the extra width when the window grows.
        split->setStretchFactor(1, 3);
        column->addWidget(split, 1);
        status = new QLabel(this);
        column->addWidget(status);
        // There is no history yet; the browser's signals enable these buttons later.
        back->setEnabled(false);
        forward->setEnabled(false);
    }

    void setWords(const ViewerWords& w)
    {
        // Kept for the message that search() shows later. The entry lies in the constant table, so
        // the pointer stays valid.
        words = &w;
        contents->setText(QString::fromUtf8(w.contents));
        back->setText(QString::fromUtf8(w.back));
        forward->setText(QString::fromUtf8(w.forward));
        searchButton->setText(QString::fromUtf8(w.search));
        query->setPlaceholderText(QString::fromUtf8(w.search));
    }

    QPushButton* contents;
    QPushButton* back;
    QPushButton* forward;
    QLineEdit* query;
    QPushButton* searchButton;
    QListWidget* results;
    QTextBrowser* browser;
    QLabel* status;
    const ViewerWords* words = &viewerWords[1];
    // Row n of the results list stands for found[n]; both are cleared and filled together.
    std::vector<HelpViewer::Found> found;
};

// The connections capture this object, which is sound because it owns the window whose widgets
// send the signals.
HelpViewer::HelpViewer() : window_(std::make_unique<HelpViewerWindow>())
{
    HelpViewerWindow& w = *window_;
    QObject::connect(w.contents, &QPushButton::clicked, [this] { showContents(); });
    QObject::connect(w.back, &QPushButton::clicked, [this] { back(); });
    QObject::connect(w.forward, &QPushButton::clicked, [this] { forward(); });
    QObject::connect(w.browser, &QTextBrowser::backwardAvailable, w.back, &QWidget::setEnabled);
    QObject::connect(w.browser, &QTextBrowser::forwardAvailable, w.forward, &QWidget::setEnabled);
    QObject::connect(w.browser, &QTextBrowser::anchorClicked,
                     [this](const QUrl& url) { followLink(url.toString().toStdString()); });
    // Return in the search box and the button run the same search on the text in the box.
    auto runSearch = [this] { search(window_->query->text().toStdString()); };
    QObject::connect(w.query, &QLineEdit::returnPressed, runSearch);
    QObject::connect(w.searchButton, &QPushButton::clicked, runSearch);
    QObject::connect(w.results, &QListWidget::itemActivated,
                     [this](QListWidgetItem* item) { openResult(window_->results->row(item)); });
    QObject::connect(w.results, &QListWidget::itemClicked,
                     [this](QListWidgetItem* item) { openResult(window_->results->row(item)); });
}

// Defined here, where HelpViewerWindow is a complete type, as the unique_ptr needs in order to
// delete it.
HelpViewer::~HelpViewer() = default;

bool HelpViewer::open(const std::string& folder)
{
    const QString index = QDir(QString::fromStdString(folder)).filePath("index.html");
    const QString html = readPage(index);
    // Checked before anything changes, so a failed open leaves the folder, page and results as
    // they were.
    if (html.isEmpty())
        return false;
    // Made absolute so that later links do not depend on the current folder.
    folder_ = QFileInfo(QString::fromStdString(folder)).absoluteFilePath().toStdString();
    HelpViewerWindow& w = *window_;
    w.setWords(wordsFor(languageOf(html)));
    w.setWindowTitle(titleOf(html));
    w.results->clear();
    w.results->hide();
    // Old results name pages of the previous folder, so they go along with the list rows.
    w.found.clear();
    w.status->clear();
    w.query->clear();
    w.browser->clearHistory();
    w.browser->setSource(QUrl::fromLocalFile(QFileInfo(index).absoluteFilePath()));
    return true;
}

std::string HelpViewer::currentPage() const
{
    // toLocalFile leaves out the fragment, so "topics.html#setup" is reported as "topics.html".
    return QFileInfo(window_->browser->source().toLocalFile()).fileName().toStdString();
}

std::string HelpViewer::windowTitle() const { return window_->windowTitle().toStdString(); }

std::string HelpViewer::pageText() const { return window_->browser->toPlainText().toStdString(); }

std::vector<std::string> HelpViewer::links() const
{
    // Reads the page's source from disk, so links come out unresolved and with entities undecoded.
    // Only tags with href as their first attribute match.
    static const QRegularExpression href(R"(<a\s+href="([^"]+)\")");
    std::vector<std::string> out;
    const QString html = readPage(window_->browser->source().toLocalFile());
    for (auto it = href.globalMatch(html); it.hasNext();)
        out.push_back(it.next().captured(1).toStdString());
    return out;
}

bool HelpViewer::followLink(const std::string& href)
{
    // Only pages of this help folder, named without a folder of their own.
    static const QRegularExpression page(R"(^([A-Za-z0-9_\-]+\.html)(#[A-Za-z0-9_\-]+)?$)");
    // "topics.html#setup" matches with "topics.html" and "#setup" as its parts; "../x.html",
    // "sub/x.html" and web addresses do not match.
    const QRegularExpressionMatch m = page.match(QString::fromStdString(href));
    if (!m.hasMatch())
        return false;
    const QString path = QDir(QString::fromStdString(folder_)).filePath(m.captured(1));
    // A well-formed name without a file is refused here, so the page shown stays in place.
    if (!QFileInfo(path).isFile())
        return false;
    QUrl url = QUrl::fromLocalFile(path);
    // mid(1) drops the '#', since setFragment takes the bare name.
    if (!m.captured(2).isEmpty())
        url.setFragment(m.captured(2).mid(1));
    window_->browser->setSource(url);
    return true;
}

void HelpViewer::showContents() { followLink("index.html"); }

bool HelpViewer::back()
{
    if (!window_->browser->isBackwardAvailable())
        return false;
    window_->browser->backward();
    return true;
}

bool HelpViewer::forward()
{
    if (!window_->browser->isForwardAvailable())
        return false;
    window_->browser->forward();
    return true;
}

// A page matches when its text holds each word somewhere, in any order and as part of longer
// words: "art" finds "start". A blank query clears the results and hides the list.
std::vector<HelpViewer::Found> HelpViewer::search(const std::string& query)
{
    HelpViewerWindow& w = *window_;
    w.found.clear();
    w.results->clear();
    // Setting the text moves the cursor and clears the undo history, so it is skipped when the
    // search came from the box itself.
    if (w.query->text().toStdString() != query)
        w.query->setText(QString::fromStdString(query));
    const QStringList words = QString::fromStdString(query).split(' ', Qt::SkipEmptyParts);
    if (!words.isEmpty()) {
        QDir dir(QString::fromStdString(folder_));
        const QStringList pages = dir.entryList({"*.html"}, QDir::Files, QDir::Name);
        auto addIfFound = [&](const QString& name) {
            // What stands between <!--nav--> and <!--/nav--> only leads to other pages.
            static const QRegularExpression navigation("<!--nav-->.*<!--/nav-->",
                                                       QRegularExpression::DotMatchesEverythingOption);
            const QString html = readPage(dir.filePath(name));
            QTextDocument d;
            // The search runs on the page as plain text, so words in tags or attributes do not
            // match. The title is still taken from the full page.
            d.setHtml(QString(html).remove(navigation));
            const QString text = d.toPlainText();
            for (const QString& word : words)
                if (!text.contains(word, Qt::CaseInsensitive))
                    return;
            w.found.push_back({name.toStdString(), titleOf(html).toStdString()});
        };
        // The contents page first, then the others in their order.
        if (pages.contains("index.html"))
            addIfFound("index.html");
        for (const QString& name : pages)
            if (name != "index.html")
                addIfFound(name);
    }
    for (const Found& f : w.found)
        w.results->addItem(QString::fromStdString(f.title));
    // The list appears for any query with words, even without a match; the status line then tells
    // the reader that nothing was found.
    w.results->setVisible(!words.isEmpty());
    w.status->setText(words.isEmpty() || !w.found.empty() ? QString() : QString::fromUtf8(w.words->nothingFound));
    return w.found;
}

bool HelpViewer::openResult(int index)
{
    HelpViewerWindow& w = *window_;
    // Also refuses a row number of -1 and one left from a longer, earlier list.
    if (index < 0 || index >= static_cast<int>(w.found.size()))
        return false;
    if (!followLink(w.found[static_cast<std::size_t>(index)].page))
        return false;
    // The words come from the search box as it stands now, and only the first is looked for in the
    // page.
    const QStringList words = w.query->text().split(' ', Qt::SkipEmptyParts);
    if (!words.isEmpty())
        w.browser->find(words.first());
    return true;
}

QWidget* HelpViewer::widget() const { return window_.get(); }

void HelpViewer::show(QWidget* owner)
{
    HelpViewerWindow& w = *window_;
    // Centred only when about to appear, so a window the reader has moved stays put. With the
    // owner's centre at (500, 400) and a size of 760 by 560, the corner goes to (121, 121).
    if (owner && !w.isVisible())
        w.move(owner->geometry().center() - w.rect().center());
    w.show();
    w.raise();
    w.activateWindow();
}

HelpViewer* ShownHelpViewer() { return shownViewer; }

bool WinHelp(QWidget* owner, const std::string& helpFile, unsigned command, unsigned long)
{
    // Quitting only hides the window; the viewer object is kept for the next command. Without a
    // viewer it still succeeds.
    if (command == HELP_QUIT) {
        if (shownViewer)
            shownViewer->widget()->hide();
        return true;
    }
    const std::string folder = HelpFolderFor(helpFile);
    const std::string resolved = folder.empty() ? std::string() : ResolvePath(folder);
    // Checked before the viewer is made, so a missing help file creates no window.
    if (resolved.empty() || !FileExists(resolved + "/index.html")) {
        reportMissingFile(helpFile);
        return false;
    }
    if (!shownViewer)
        shownViewer = new HelpViewer;
    // Can still fail after the check above, for instance when the contents page is empty or
    // unreadable.
    if (!shownViewer->open(resolved)) {
        reportMissingFile(helpFile);
        return false;
    }
    shownViewer->show(owner);
    return true;
}
