/*
 * Runs the cleanup wizard over a stack of pages: setup, preview, progress, results and writing.
 * next() does the work of the current page: cleaning fills m_rows from the listed sources, the
 * results grid shows them under the same indexes, and writing saves the checked ones. The loops
 * run in the interface's thread and let events through, so m_running and m_cancelled carry a press
 * of Cancel into them. prepareToShow resets the panel for a new use; closing stores the settings
 * and removes the comparison files. Most options are looked up by widget name when a run starts.
 */
#include "html/cleanup/CleanupWizardPanel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "core/LoadedFiles.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/messages/Messages.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelRegistry.h"
#include "core/settings/Settings.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "platform/DesktopLauncher.h"
#include "platform/FileDialogs.h"
#include "utils/AtomicFile.h"
#include "core/widgets/NamedWidget.h"

namespace {
const QString kCleanupCaption = QStringLiteral("HTML kód optimalizálás és titkosítás");
const QString kRequired = QStringLiteral("A következő tulajdonságnak mindenféleképp érvényes értéket kell adnod:");
// The values are positions in m_pages, so their order must be the order in which the constructor
// adds the pages.
enum Page { SetupPage, PreviewPage, ProgressPage, ResultsPage, WritePage };
// The order matches the header labels set in buildResultsPage; a column moved here must be moved
// there too.
enum ResultColumn { ColCheck, ColName, ColStatus, ColCleanedSize, ColSaving, ColSizeBefore };
enum WriteColumn { WCheck, WName, WResult, WBackup, WFolder };

using controls::named;

// The name is the key by which options() and the write step find the box again, so it has to be
// changed in both places.
QCheckBox* box(QWidget* parent, const char* name, const QString& caption, bool checked = true)
{
    auto* b = named(new QCheckBox(caption, parent), name);
    b->setChecked(checked);
    return b;
}

// Checkable group boxes count like check boxes. A name that belongs to neither reads as false, so
// a mistyped one silently switches its option off. Enabled or disabled makes no difference: a
// greyed box still gives its check mark.
bool checked(const QWidget* root, const char* name)
{
    if (auto* b = root->findChild<QCheckBox*>(QLatin1String(name)))
        return b->isChecked();
    if (auto* g = root->findChild<QGroupBox*>(QLatin1String(name)))
        return g->isChecked();
    return false;
}

// Serves single-line and multi-line fields alike; an unknown name gives an empty text, as an empty
// field does.
QString textOf(const QWidget* root, const char* name)
{
    if (auto* e = root->findChild<QLineEdit*>(QLatin1String(name)))
        return e->text();
    if (auto* m = root->findChild<QPlainTextEdit*>(QLatin1String(name)))
        return m->toPlainText();
    return QString();
}

// The cell can be ticked but not edited or selected. Its check state is read back later: by
// writeResults in the results grid, by openWritten in the grid of written files.
QTableWidgetItem* checkCell(bool on)
{
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return item;
}

QString defaultTargetFolder()
{
    return ProgramFolders::dataPath(QStringLiteral("Projects/ToWeb"));
}
} // namespace

// `opener` may be null; written files are then neither reloaded in their tabs nor opened at the
// end. An empty `recordedEncoding` is allowed too, and leaves the detection to the bytes alone.
CleanupWizardPanel::CleanupWizardPanel(InputPanelHost& host, LangDefinitions& defs, ActiveDocument& document, DocumentOpener* opener,
                                       RecordedEncoding recordedEncoding)
    : InputPanel(host),
      m_defs(defs),
      m_document(document),
      m_opener(opener),
      m_recordedEncoding(std::move(recordedEncoding)),
      m_engine(defs)
{
    setObjectName(QStringLiteral("pTisztit"));
    auto* layout = new QVBoxLayout(this);
    m_pages = named(new QStackedWidget(this), "pgoptl");
    m_pages->addWidget(buildOptionsPage());
    m_preview = named(new QPlainTextEdit(this), "seoptimal");
    m_preview->setReadOnly(true);
    // A right click on the work text goes back, as the previous button does.
    m_preview->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_preview, &QWidget::customContextMenuRequested, this, [this] { previous(); });
    m_previewGroup = named(new QGroupBox(QStringLiteral("Előnézet"), this), "grpoptl1");
    (new QVBoxLayout(m_previewGroup))->addWidget(m_preview);
    m_pages->addWidget(m_previewGroup);
    m_pages->addWidget(buildProgressPage());
    m_pages->addWidget(buildResultsPage());
    m_pages->addWidget(buildWritePage());
    layout->addWidget(m_pages, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_previous = named(new QPushButton(QStringLiteral("Előző"), this), "btnprev05");
    m_next = named(new QPushButton(QStringLiteral("Következő"), this), "btnnext04");
    m_cancel = named(new QPushButton(QStringLiteral("Mégse"), this), "btncancel32");
    for (QPushButton* b : {m_previous, m_next, m_cancel}) {
        b->setMinimumWidth(80);
        // In a dialog, push buttons are automatic defaults; switched off here, so that Enter in a
        // field does not start or cancel a run.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(m_next, &QPushButton::clicked, this, &CleanupWizardPanel::next);
    connect(m_previous, &QPushButton::clicked, this, &CleanupWizardPanel::previous);
    connect(m_cancel, &QPushButton::clicked, this, &CleanupWizardPanel::cancel);
}

CleanupWizardPanel::~CleanupWizardPanel()
{
    // Removes the pair of a comparison even when closing() has not run since it was made.
    deleteComparisonFiles();
}

QWidget* CleanupWizardPanel::buildOptionsPage()
{
    auto* page = named(new QWidget, "pgoptl1");
    auto* layout = new QVBoxLayout(page);
    auto* sources = named(new QGroupBox(QStringLiteral("Forrás"), page), "grpfileopen");
    auto* sl = new QGridLayout(sources);
    m_selection = box(sources, "chkoptl1", QStringLiteral("Kijelölés"), false);
    sl->addWidget(m_selection, 0, 0);
    m_sources = named(new QListWidget(sources), "lstfileopen1");
    sl->addWidget(m_sources, 1, 0, 4, 1);
    // The position in this table is the index in m_sourceButtons used by the connections below: 0
    // the current document, 1 browsing, 2 the loaded files, 3 removing the current line.
    const std::pair<const char*, QString> buttons[] = {{"btnfileopen0", QStringLiteral("Aktuális")},
                                                       {"btnfileopen1", QStringLiteral("Tallózás...")},
                                                       {"btnfileopen2", QStringLiteral("Betöltöttek")},
                                                       {"btnfileopen3", QStringLiteral("-")}};
    for (int i = 0; i < 4; ++i) {
        auto* b = named(new QPushButton(buttons[i].second, sources), buttons[i].first);
        b->setAutoDefault(false);
        sl->addWidget(b, i + 1, 1);
        m_sourceButtons << b;
    }
    connect(m_sourceButtons[0], &QPushButton::clicked, this, [this] { addSource(m_document.fileName()); });
    connect(m_sourceButtons[1], &QPushButton::clicked, this, [this] {
        const QStringList files = QFileDialog::getOpenFileNames(
            this, QString(), QString(),
            QStringLiteral("Webdokumentum (.html, .htm ) (*.html *.htm);;Szöveges állomány (.txt) (*.txt);;Minden állomány (*.*) (*)"));
        for (const QString& f : files)
            addSource(f);
    });
    connect(m_sourceButtons[2], &QPushButton::clicked, this, [this] {
        // Entries that are no files on the disk are left out, since cleanFile reads from the disk
        // and not from the tabs.
        for (const QString& f : loadedFileList())
            if (QFileInfo(f).isFile())
                addSource(f);
    });
    connect(m_sourceButtons[3], &QPushButton::clicked, this, [this] {
        const int row = m_sources->currentRow();
        if (row < 0)
            return;
        // takeItem only detaches the item from the list and passes its ownership to the caller, so
        // it is deleted here.
        delete m_sources->takeItem(row);
        // The line that moved up becomes current, or the new last one: removing index 2 of three
        // lines selects index 1. An emptied list gives -1, which means no current line.
        m_sources->setCurrentRow(std::min(row, m_sources->count() - 1));
    });
    connect(m_sources, &QListWidget::currentTextChanged, m_sources, &QWidget::setToolTip);
    // The selection and the file list exclude each other, as next() cleans one or the other; the
    // list and its buttons are locked while the box is ticked.
    connect(m_selection, &QCheckBox::toggled, this, [this](bool on) {
        m_sources->setEnabled(!on);
        for (QPushButton* b : std::as_const(m_sourceButtons))
            b->setEnabled(!on);
    });
    m_sources->setMaximumHeight(84);
    layout->addWidget(sources);

    m_optionTabs = named(new QTabWidget(page), "pgoptl_1");
    m_optionTabs->addTab(buildCleanupOptions(), QStringLiteral("Kódoptimalizálás"));
    m_optionTabs->addTab(buildEncodingOptions(), QStringLiteral("Kódtitkosítás"));
    layout->addWidget(m_optionTabs, 1);
    layout->setContentsMargins(0, 0, 0, 0);
    return page;
}

QWidget* CleanupWizardPanel::buildCleanupOptions()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* optimise = box(page, "chk_optl14", QStringLiteral("Kódoptimalizálás"));
    auto* obfuscate = box(page, "chk_optl15", QStringLiteral("Kódtitkosítás"), false);
    // Bound to the click and not to the state, so the second tab comes forward only when the user
    // presses the box, whether that ticks or clears it.
    connect(obfuscate, &QCheckBox::clicked, this, [this] { m_optionTabs->setCurrentIndex(1); });
    grid->addWidget(optimise, 0, 0);
    grid->addWidget(obfuscate, 0, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(box(page, "chk_optl2", QStringLiteral("Üres sorok eltávolítása")));
    left->addWidget(box(page, "chk_optl27", QStringLiteral("Dupla formázás eltávolítása")));
    left->addWidget(box(page, "chk_optl3", QStringLiteral("Sorvégi soremelések eltávolítása")));
    left->addWidget(box(page, "chk_optl11", QStringLiteral("Soreleji és sorvégi szóközök/tabulátorok eltávolítása")));
    auto* spaces = box(page, "chk_optl8", QStringLiteral("Dupla szóközök eltávolítása"), false);
    auto* quotes = box(page, "chk_optl9", QStringLiteral("',\" védelem"));
    // The connection below reacts only to changes, so the state that fits the unticked box before
    // it has to be set by hand.
    quotes->setEnabled(false);
    connect(spaces, &QCheckBox::toggled, quotes, &QWidget::setEnabled);
    auto* spaceRow = new QHBoxLayout;
    spaceRow->addWidget(spaces);
    spaceRow->addWidget(quotes);
    spaceRow->addStretch();
    left->addLayout(spaceRow);
    left->addWidget(box(page, "chk_optl4", QStringLiteral("<PRE> és <SCRIPT tartalomvédelemmel")));
    left->addWidget(box(page, "chk_optl10", QStringLiteral("<Strike> cseréje <s>-re")));
    left->addStretch();
    grid->addLayout(left, 1, 0);

    auto* right = new QVBoxLayout;
    auto* comments = named(new QGroupBox(QStringLiteral("Megjegyzések eltávolítása"), page), "grp_optl7");
    // A group box made checkable starts out checked, so the removal of comments is on by default;
    // the cutting group below works the same way.
    comments->setCheckable(true);
    auto* cl = new QHBoxLayout(comments);
    cl->addWidget(box(comments, "chk_optl18", QStringLiteral("<!-- -->")));
    cl->addWidget(box(comments, "chk_optl19", QStringLiteral("/* */")));
    auto* paren = box(comments, "chk_optl20", QStringLiteral("(* *)"));
    paren->setToolTip(QStringLiteral("Többsoros megjegyzés (Például: Pascal nyelv)"));
    cl->addWidget(paren);
    right->addWidget(comments);
    auto* cut = named(new QGroupBox(QStringLiteral("Dokumentum csonkítása"), page), "grp_optl2");
    cut->setCheckable(true);
    auto* ml = new QVBoxLayout(cut);
    ml->addWidget(box(cut, "chk_optl5", QStringLiteral("- <html>")));
    ml->addWidget(box(cut, "chk_optl7", QStringLiteral("</html> -")));
    ml->addWidget(box(cut, "chk_optl6", QStringLiteral("</body> - </html>")));
    right->addWidget(cut);
    right->addStretch();
    grid->addLayout(right, 1, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setVerticalSpacing(2);
    left->setSpacing(2);
    right->setSpacing(2);
    // The two layouts are of different classes, and a braced list needs one element type, hence
    // the casts to their common base.
    for (QBoxLayout* l : {static_cast<QBoxLayout*>(cl), static_cast<QBoxLayout*>(ml)})
        l->setContentsMargins(6, 2, 6, 2);
    return page;
}

QWidget* CleanupWizardPanel::buildEncodingOptions()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* lines = named(new QLineEdit(page), "edtoptl4");
    // The stored settings are read once, when the page is built, and closing() writes them back
    // from the same named fields. The frame text further down has no setting and starts as the
    // bare placeholder.
    lines->setText(nrv::settings().text(Setting::OptimizerBrCount));
    grid->addWidget(new QLabel(QStringLiteral("Üres sorok száma:"), page), 0, 0);
    grid->addWidget(lines, 0, 1);
    auto* first = named(new QLineEdit(page), "edtoptl5");
    first->setText(nrv::settings().text(Setting::OptimizerFirstLine));
    grid->addWidget(new QLabel(QStringLiteral("Első sor:"), page), 1, 0);
    grid->addWidget(first, 1, 1);
    grid->addWidget(box(page, "chk_optl22", QStringLiteral("Szöveg, ha a szkriptek tiltva vannak:")), 2, 0, 1, 2);
    auto* noScript = named(new QPlainTextEdit(page), "edtoptl2");
    noScript->setPlainText(nrv::settings().text(Setting::OptimizerNoScript));
    grid->addWidget(noScript, 3, 0, 1, 2);
    grid->addWidget(box(page, "chk_optl23", QStringLiteral("Keret ($source$ a kódolt forrás helye):")), 4, 0, 1, 2);
    auto* frame = named(new QPlainTextEdit(page), "edtoptl3");
    frame->setPlainText(QStringLiteral("$source$"));
    grid->addWidget(frame, 5, 0, 1, 2);
    auto* note = new QLabel(QStringLiteral("A kódolás csak elrejti a forrást, nem véd: bárki visszafejtheti."), page);
    note->setWordWrap(true);
    grid->addWidget(note, 6, 0, 1, 2);
    return page;
}

QWidget* CleanupWizardPanel::buildProgressPage()
{
    auto* page = named(new QWidget, "pgoptl3");
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    // Three sources feed this page during a run: setStep names the running rule, the loops over
    // the files set the path, and the hook moves the gauge.
    m_step = named(new QLabel(page), "lbloptl1");
    m_file = named(new QLabel(page), "lbloptl2");
    m_file->setWordWrap(true);
    m_gauge = named(new QProgressBar(page), "goptimal");
    layout->addWidget(m_step);
    layout->addWidget(m_file);
    layout->addWidget(m_gauge);
    layout->addStretch();
    return page;
}

QWidget* CleanupWizardPanel::buildResultsPage()
{
    auto* page = named(new QWidget, "pgoptl4");
    auto* layout = new QVBoxLayout(page);
    m_results = named(new QTableWidget(0, 6, page), "sgoptimal");
    m_results->setHorizontalHeaderLabels({QString(), QStringLiteral("Név"), QStringLiteral("Eredmény"),
                                          QStringLiteral("Optimalizált m.(byte)"), QStringLiteral("Csökkenés (%)"),
                                          QStringLiteral("Eredeti méret (byte)")});
    m_results->verticalHeader()->hide();
    m_results->setColumnWidth(ColCheck, 22);
    // The mode for all columns has to come before that of the name column; the other way round it
    // would undo the stretching.
    m_results->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_results->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->setToolTip(QStringLiteral("Dupla kattintás: összehasonlítás, jobb gomb: előnézet"));
    connect(m_results, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { compare(row); });
    m_results->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point is in the coordinates of the viewport, so rowAt takes it as it is, and the menu's
    // place is mapped through the viewport as well. Below the last line rowAt gives -1.
    connect(m_results, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = m_results->rowAt(at.y());
        if (row < 0 || row >= m_rows.size())
            return;
        QMenu menu(m_results);
        QAction* preview = menu.addAction(QStringLiteral("Előnézet"));
        preview->setEnabled(m_rows.at(row).succeeded());
        QAction* compareRow = menu.addAction(QStringLiteral("Összehasonlítás"));
        compareRow->setEnabled(m_rows.at(row).succeeded());
        // A menu closed without a choice gives null, which equals neither action, so nothing
        // happens.
        QAction* chosen = menu.exec(m_results->viewport()->mapToGlobal(at));
        if (chosen == preview)
            previewRow(row);
        else if (chosen == compareRow)
            compare(row);
    });
    // The upper bound matters, because prepareToShow empties m_rows while the grid keeps its old
    // lines until the next run.
    connect(m_results, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row < m_rows.size())
            showRowPath(m_results, m_rows.at(row).folder + m_rows.at(row).name);
    });
    layout->addWidget(m_results, 1);

    auto* target = named(new QGroupBox(QStringLiteral("Cél megadása"), page), "grp_optl4");
    auto* tl = new QGridLayout(target);
    // Radio buttons with the same parent exclude each other, so writeResults needs to read only
    // this one.
    m_toFolder = named(new QRadioButton(QStringLiteral("A következő helyre (Ajánlott):"), target), "chk_optl12");
    m_inPlace = named(new QRadioButton(QStringLiteral("Maradjon eredeti helyén"), target), "chk_optl13");
    m_toFolder->setChecked(true);
    m_target = named(new QComboBox(target), "edtoptl1");
    m_target->setEditable(true);
    connect(m_target, &QComboBox::currentTextChanged, m_target, &QWidget::setToolTip);
    auto* browse = named(new QPushButton(QStringLiteral("..."), target), "btnoppen");
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = selectFolder(this, m_target->currentText(), QStringLiteral("Add meg a megnyitni kívánt könyvtárat:"));
        // An empty answer leaves the target as it was.
        if (folder.isEmpty())
            return;
        if (m_target->findText(folder) < 0)
            m_target->addItem(folder);
        m_target->setCurrentText(folder);
    });
    tl->addWidget(m_toFolder, 0, 0);
    tl->addWidget(m_target, 0, 1);
    tl->addWidget(browse, 0, 2);
    tl->addWidget(m_inPlace, 1, 0, 1, 3);
    tl->setColumnStretch(1, 1);
    layout->addWidget(target);
    auto* row = new QHBoxLayout;
    row->addWidget(box(page, "chk_optl16", QStringLiteral("Biztonsági másolat készítése (.bak)"), false));
    row->addWidget(box(page, "chk_optl17", QStringLiteral("Kijelöltek megnyitása a programban")));
    layout->addLayout(row);
    return page;
}

QWidget* CleanupWizardPanel::buildWritePage()
{
    auto* page = named(new QWidget, "pgoptl5");
    auto* layout = new QVBoxLayout(page);
    m_written = named(new QTableWidget(0, 4, page), "sgoptresult");
    m_written->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Név"), QStringLiteral("Eredmény"), QStringLiteral("Biztonsági másolat")});
    m_written->verticalHeader()->hide();
    m_written->setColumnWidth(WCheck, 22);
    m_written->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_written->horizontalHeader()->setSectionResizeMode(WBackup, QHeaderView::Stretch);
    m_written->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The row is -1 when the grid is emptied, and a line just inserted has no name item yet; both
    // cases are passed over.
    connect(m_written, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (const QTableWidgetItem* name = row >= 0 ? m_written->item(row, WName) : nullptr)
            showRowPath(m_written, name->data(Qt::UserRole).toString());
    });
    layout->addWidget(m_written);
    return page;
}

void CleanupWizardPanel::prepareToShow()
{
    // Clears what an earlier use left behind in the flags and results. The list of sources is kept
    // from one use to the next, and addSource sees to it that the current document does not enter
    // it twice.
    m_cancelled = false;
    m_rows.clear();
    showPage(SetupPage);
    m_optionTabs->setCurrentIndex(0);
    const bool hasSelection = !m_document.selectedText().isEmpty();
    m_selection->setEnabled(hasSelection);
    m_selection->setChecked(hasSelection);
    // Has to follow setChecked: the handler of the box switches all four buttons together and
    // would undo this finer rule, which also asks for an open document.
    m_sourceButtons[0]->setEnabled(!hasSelection && m_document.documentCount() > 0);
    if (!m_document.fileName().isEmpty())
        addSource(m_document.fileName());
    // Filled only while empty, so the suggestions do not pile up with every showing. A project
    // folder "Shop" adds "Projects/Shop/ToWeb"; the "ToWeb" folder itself is skipped, because it
    // is a target and not a project.
    if (m_target->count() == 0) {
        const QDir projects(ProgramFolders::dataPath(QStringLiteral("Projects")));
        for (const QString& sub : projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            if (sub != QLatin1String("ToWeb"))
                m_target->addItem(projects.filePath(sub + QStringLiteral("/ToWeb")));
    }
    QString target = nrv::settings().text(Setting::OptimizerTargetDir);
    if (target.isEmpty())
        target = defaultTargetFolder();
    // A target that is not among the suggestions goes to the top of the list before it is made
    // current.
    if (m_target->findText(target) < 0)
        m_target->insertItem(0, target);
    m_target->setCurrentText(target);
}

void CleanupWizardPanel::closing()
{
    // Comes first, so that a run still in progress stops at its next look at the flag.
    m_cancelled = true;
    deleteComparisonFiles();
    nrv::settings().setText(Setting::OptimizerTargetDir, m_target->currentText());
    nrv::settings().setText(Setting::OptimizerBrCount, textOf(this, "edtoptl4"));
    nrv::settings().setText(Setting::OptimizerFirstLine, textOf(this, "edtoptl5"));
    nrv::settings().setText(Setting::OptimizerNoScript, textOf(this, "edtoptl2"));
}

// Collects the state of the widgets into a plain value at the start of a run, so the engine does
// not depend on the panel's fields while it works.
CleanupOptions CleanupWizardPanel::options() const
{
    CleanupOptions o;
    o.optimise = checked(this, "chk_optl14");
    o.removeEmptyLines = checked(this, "chk_optl2");
    o.removeDoubleFormatting = checked(this, "chk_optl27");
    o.removeLineBreaks = checked(this, "chk_optl3");
    o.trimLineEnds = checked(this, "chk_optl11");
    o.collapseDoubleSpaces = checked(this, "chk_optl8");
    o.protectQuotedText = checked(this, "chk_optl9");
    o.protectPre = checked(this, "chk_optl4");
    o.strikeToS = checked(this, "chk_optl10");
    // The boxes inside an unticked group keep their own check marks, so the group's state is
    // handed on as a separate flag; the same goes for the cutting group.
    o.removeComments = checked(this, "grp_optl7");
    o.markupComments = checked(this, "chk_optl18");
    o.blockComments = checked(this, "chk_optl19");
    o.parenComments = checked(this, "chk_optl20");
    o.cut = checked(this, "grp_optl2");
    o.cutBeforeHtml = checked(this, "chk_optl5");
    o.cutAfterHtml = checked(this, "chk_optl7");
    o.cutBetweenBodyAndHtml = checked(this, "chk_optl6");
    o.obfuscate = checked(this, "chk_optl15");
    // A text that is no number gives 0, and a negative number is raised to 0: "-5" becomes 0, "3"
    // stays 3.
    o.obfuscation.emptyLines = std::max(0, textOf(this, "edtoptl4").toInt());
    o.obfuscation.firstLine = textOf(this, "edtoptl5");
    o.obfuscation.useNoScript = checked(this, "chk_optl22");
    o.obfuscation.noScript = textOf(this, "edtoptl2");
    o.obfuscation.useFrame = checked(this, "chk_optl23");
    o.obfuscation.frame = textOf(this, "edtoptl3");
    return o;
}

void CleanupWizardPanel::addSource(const QString& path)
{
    if (path.isEmpty())
        return;
    // The paths are compared as texts. One that is already listed becomes the current line instead
    // of a second entry, so a file is not cleaned twice in one run.
    const auto found = m_sources->findItems(path, Qt::MatchExactly);
    if (!found.isEmpty()) {
        m_sources->setCurrentItem(found.first());
        return;
    }
    m_sources->addItem(path);
    m_sources->setCurrentRow(m_sources->count() - 1);
}

QStringList CleanupWizardPanel::sources() const
{
    QStringList list;
    for (int i = 0; i < m_sources->count(); ++i)
        list << m_sources->item(i)->text();
    return list;
}

int CleanupWizardPanel::page() const
{
    return m_pages->currentIndex();
}

// Every change of page goes through here, so the buttons always fit the page. During a run only
// Cancel can be pressed; on the last page Cancel is off and the next button closes the window.
void CleanupWizardPanel::showPage(int index)
{
    m_pages->setCurrentIndex(index);
    m_previous->setEnabled(index == ResultsPage || index == PreviewPage);
    m_next->setEnabled(index != ProgressPage && index != PreviewPage);
    m_cancel->setEnabled(index != WritePage);
    m_next->setText(index == ResultsPage     ? QStringLiteral("Végrehajtás")
                        : index == WritePage ? QStringLiteral("Bezár")
                                             : QStringLiteral("Következő"));
}

void CleanupWizardPanel::setStep(const QString& label)
{
    m_step->setText(label);
    // Lets the label be painted and a press of Cancel arrive. Other handlers of the panel may run
    // inside this call, so callers must expect m_cancelled to have changed afterwards.
    QApplication::processEvents();
}

// The work text of the preview page: the text being cleaned, at the end the result.
void CleanupWizardPanel::showInPreview(const QString& text, const QString& caption)
{
    m_preview->setPlainText(text);
    m_previewGroup->setTitle(QStringLiteral("Előnézet ( ") + caption + QStringLiteral(" )"));
}

// A row's full path becomes the grid's hint and the text of the information panel.
void CleanupWizardPanel::showRowPath(QTableWidget* grid, const QString& path)
{
    grid->setToolTip(path);
    nrv::messages().showPanelText(3, path);
}

// The gauge shows how far the running rule has come: from 0 to 100 for every rule.
CleanupHooks CleanupWizardPanel::hooks()
{
    // The three functions are, in order, the step label, the question whether to stop, and the
    // gauge. They hold a pointer to the panel, so they must not be kept longer than it lives.
    return {[this](const QString& l) { setStep(l); }, [this] { return m_cancelled; },
            [this](int percent) {
                // A repeated value is dropped, so events are processed only when the gauge really
                // moves and not at every report of the engine.
                if (m_gauge->value() == percent)
                    return;
                m_gauge->setValue(percent);
                QApplication::processEvents();
            }};
}

void CleanupWizardPanel::next()
{
    // The preview and progress pages have no next step and fall to the default branch; showPage
    // also disables the button there.
    switch (page()) {
    case SetupPage:
        if (m_selection->isChecked())
            cleanSelection();
        else
            runCleanup();
        break;
    case ResultsPage:
        writeResults();
        break;
    case WritePage:
        openWritten();
        host().dialog()->close();
        break;
    default:
        break;
    }
}

// A result's cleaned text on the preview page; a right click or Previous leads back.
void CleanupWizardPanel::previewRow(int r)
{
    // The context menu already disables its entries for failed rows; the test here keeps the rule
    // for any other caller.
    if (r < 0 || r >= m_rows.size() || !m_rows.at(r).succeeded())
        return;
    showInPreview(m_rows.at(r).cleaned, m_rows.at(r).name);
    showPage(PreviewPage);
}

void CleanupWizardPanel::previous()
{
    if (page() == PreviewPage) {
        showPage(ResultsPage);
        return;
    }
    if (page() != ResultsPage)
        return;
    // Going back to the setup ends the comparison, so its files go. The rows stay until the next
    // run replaces them.
    deleteComparisonFiles();
    showPage(SetupPage);
}

void CleanupWizardPanel::cancel()
{
    // During a run this is called from inside processEvents, with the loop still active further
    // down the stack. The first press therefore only sets the flag and leaves the window open, so
    // that the loop can end by itself.
    if (m_running && !m_cancelled) {
        m_cancelled = true; // the run stops at its next step; a second press closes
        return;
    }
    m_cancelled = true;
    host().dialog()->close();
}

bool CleanupWizardPanel::missingSourcesRemoved()
{
    QStringList missing;
    // Runs from the end, because taking out a line shifts those after it. Prepending puts the
    // missing paths back into the order of the list for the message.
    for (int i = m_sources->count() - 1; i >= 0; --i) {
        if (!QFileInfo(m_sources->item(i)->text()).isFile()) {
            missing.prepend(m_sources->item(i)->text());
            delete m_sources->takeItem(i);
        }
    }
    if (!missing.isEmpty())
        nrv::messages().showBox(QStringLiteral("Az állomány nem található itt:\n") + missing.join(QLatin1Char('\n')));
    return !missing.isEmpty();
}

void CleanupWizardPanel::cleanSelection()
{
    EditorView* editor = m_document.view();
    if (!editor || m_document.selectedText().isEmpty())
        return;
    // The engine works on this copy. The document is changed only after a finished run, so one
    // that was cancelled or found nothing leaves the selection as it was.
    QString text = m_document.selectedText();
    m_running = true;
    m_cancelled = false;
    showPage(ProgressPage);
    showInPreview(text, m_document.fileName() + QStringLiteral(" [Kijelölés]"));
    const HtmlCleanupEngine::Outcome outcome = m_engine.clean(text, options(), hooks());
    m_running = false;
    if (outcome == HtmlCleanupEngine::Outcome::Done && !editor->isReadOnly()) {
        // Bracketed so that the whole replacement is one step for undo.
        editor->buffer().beginUndoAction();
        editor->replaceSelectedText(text);
        editor->buffer().endUndoAction();
    }
    // Closes whatever the outcome was: a selection has no results page.
    host().dialog()->close();
}

void CleanupWizardPanel::runCleanup()
{
    const CleanupOptions o = options();
    // The number of empty lines matters only with this option, so it is checked only then. "12"
    // passes, while an empty field or "12a" brings the warning and the tab that holds the field.
    if (o.obfuscate) {
        bool ok = false;
        textOf(this, "edtoptl4").toInt(&ok);
        if (!ok) {
            nrv::messages().showBox(kRequired + QStringLiteral("\nÜres sorok száma"), Notice::Warning);
            m_optionTabs->setCurrentIndex(1);
            return;
        }
    }
    // Must come before the count is tested, since removing vanished files can leave the list
    // empty.
    missingSourcesRemoved();
    if (m_sources->count() == 0) {
        nrv::messages().showBox(kRequired + QStringLiteral("\nForrás"), Notice::Warning);
        return;
    }
    // The rows and both grids are emptied together, because a line of the results grid is tied to
    // its row only by the index.
    m_rows.clear();
    m_results->setRowCount(0);
    m_written->setRowCount(0);
    m_cancelled = false;
    m_running = true;
    showPage(ProgressPage);
    // The loop walks over a copy, so it does not rely on the list widget while events are being
    // processed.
    const QStringList files = sources();
    const CleanupHooks runHooks = hooks();
    // The flag is tested between files here and within a file through the hooks. The file at which
    // the run is stopped still gets its row, the later ones get none: a stop in the third of five
    // files leaves three rows.
    for (int i = 0; i < files.size() && !m_cancelled; ++i) {
        m_file->setText(files.at(i));
        QApplication::processEvents();
        m_rows << cleanFile(m_engine, files.at(i), o, runHooks, m_recordedEncoding);
        showInPreview(m_rows.last().cleaned, m_rows.last().name);
    }
    m_running = false;
    m_results->setRowCount(int(m_rows.size()));
    // Line r of the grid must stay row r of m_rows, as previewing, comparing and writing all rely
    // on it; sorting the grid would break the link.
    for (int r = 0; r < m_rows.size(); ++r) {
        const CleanupRow& row = m_rows.at(r);
        m_results->setItem(r, ColCheck, checkCell(row.succeeded()));
        m_results->setItem(r, ColName, new QTableWidgetItem(row.name));
        m_results->item(r, ColName)->setToolTip(row.folder + row.name);
        m_results->setItem(r, ColStatus, new QTableWidgetItem(row.status));
        // Rows that failed leave the two cells for the cleaned size and the saving empty, since
        // these values were not worked out for them.
        if (row.succeeded()) {
            m_results->setItem(r, ColCleanedSize, new QTableWidgetItem(QString::number(row.sizeAfter)));
            m_results->setItem(r, ColSaving, new QTableWidgetItem(QString::number(row.saving)));
        }
        m_results->setItem(r, ColSizeBefore, new QTableWidgetItem(QString::number(row.sizeBefore)));
    }
    showPage(ResultsPage);
}

void CleanupWizardPanel::writeResults()
{
    // Empty stands for writing each file back to its own folder. This is why an empty target field
    // is refused below: it would otherwise mean overwriting the sources.
    QString folder;
    if (m_toFolder->isChecked()) {
        folder = m_target->currentText().trimmed();
        if (folder.isEmpty()) {
            nrv::messages().showBox(kRequired + QStringLiteral("\nCél megadása > A következő helyre (Ajánlott)"), Notice::Warning);
            return;
        }
        // Creates missing parent folders as well, and also succeeds when the folder is already
        // there.
        if (!QDir().mkpath(folder)) {
            nrv::messages().showBox(QStringLiteral("A művelet nem sikerült!\n") + folder, Notice::Error);
            return;
        }
    }
    const bool backup = checked(this, "chk_optl16");
    m_cancelled = false;
    m_running = true;
    showPage(ProgressPage);
    m_step->setText(QStringLiteral("Mentés... Kis türelmet..."));
    m_written->setRowCount(0);
    for (int r = 0; r < m_rows.size() && !m_cancelled; ++r) {
        // A tick set by hand is not enough: a row that failed has no cleaned text, and writing it
        // would leave an empty file.
        if (m_results->item(r, ColCheck)->checkState() != Qt::Checked || !m_rows.at(r).succeeded())
            continue;
        const CleanupRow& row = m_rows.at(r);
        const QString target = folder.isEmpty() ? row.folder : folder;
        m_file->setText(target + QLatin1Char('/') + row.name);
        QApplication::processEvents();
        const WriteOutcome outcome = writeCleaned(row, target, backup);
        // Written over its source: a tab that shows the file shows the cleaned text.
        if (outcome.written && folder.isEmpty() && m_opener)
            m_opener->reloadIfOpen(QDir(target).filePath(row.name));
        const int w = m_written->rowCount();
        m_written->insertRow(w);
        // Starts ticked for files that were written; the user may clear it to keep a file from
        // being opened by openWritten.
        m_written->setItem(w, WCheck, checkCell(outcome.written));
        m_written->setItem(w, WName, new QTableWidgetItem(row.name));
        // The cell shows only the name, so the full path travels as its data, for the hint of the
        // line and for openWritten.
        m_written->item(w, WName)->setData(Qt::UserRole, QDir(target).filePath(row.name));
        m_written->setItem(w, WResult, new QTableWidgetItem(outcome.written ? QStringLiteral("Sikeres") : QStringLiteral("Sikertelen")));
        m_written->setItem(w, WBackup, new QTableWidgetItem(outcome.backup.isEmpty() ? QStringLiteral("Nincs") : outcome.backup));
    }
    m_running = false;
    showPage(WritePage);
}

void CleanupWizardPanel::openWritten()
{
    if (!m_opener || !checked(this, "chk_optl17"))
        return;
    for (int w = 0; w < m_written->rowCount(); ++w) {
        const QString path = m_written->item(w, WName)->data(Qt::UserRole).toString();
        // The file is looked up again, because it may have been moved or deleted since it was
        // written.
        if (m_written->item(w, WCheck)->checkState() == Qt::Checked && QFileInfo(path).isFile())
            m_opener->openFile(path);
    }
}

void CleanupWizardPanel::compare(int r)
{
    if (r < 0 || r >= m_rows.size() || !m_rows.at(r).succeeded())
        return;
    // The old pair is removed first, which also frees its names, so repeated comparisons of one
    // file do not count upwards.
    deleteComparisonFiles();
    const CleanupRow& row = m_rows.at(r);
    const ComparisonNames names = comparisonNames(row.folder, row.name);
    QByteArray bytes;
    encodeResult(row.cleaned, row.encoding, bytes);
    const QString page = comparisonPage(kCleanupCaption, row, names.cleaned, row.folder + row.name);
    // The page is written as UTF-16 behind its byte-order mark, which tells the browser how to
    // read the accented letters. size() counts units of two bytes: a page of 100 units makes 202
    // bytes with the mark.
    QByteArray pageBytes = QByteArray("\xFF\xFE", 2);
    pageBytes += QByteArray(reinterpret_cast<const char*>(page.utf16()), page.size() * 2);
    if (!AtomicFile::write(names.cleaned, bytes) || !AtomicFile::write(names.page, pageBytes)) {
        nrv::messages().showBox(QStringLiteral("A művelet nem sikerült!"), Notice::Error);
        return;
    }
    // The browser reads the files after this method has returned, so they cannot be deleted here.
    // They stay until the next comparison, the way back to the setup, closing, or the end of the
    // panel.
    m_comparisonFiles = {names.cleaned, names.page};
    if (!nrv::launcher().openUrl(QUrl::fromLocalFile(names.page)))
        nrv::messages().showBox(QStringLiteral("A művelet nem sikerült!"), Notice::Error);
}

void CleanupWizardPanel::deleteComparisonFiles()
{
    for (const QString& f : std::as_const(m_comparisonFiles))
        QFile::remove(f);
    // With the list emptied, a further call has nothing to do, which lets closing() and the
    // destructor both call this.
    m_comparisonFiles.clear();
}

void registerCleanupWizardPanel(PanelRegistry& registry, LangDefinitions& defs, ActiveDocument& document, DocumentOpener* opener,
                                RecordedEncoding recordedEncoding)
{
    // The panel is made only when the registry calls this function, so `defs` and `document`,
    // captured by reference, must still exist then. `recordedEncoding` is captured as a copy.
    registry.add({QStringLiteral("pTisztit"), QSize(566, 430), QStringLiteral("source-optimal"), PanelPlacement::Origin,
                  [&defs, &document, opener, recordedEncoding](InputPanelHost& host) {
                      return new CleanupWizardPanel(host, defs, document, opener, recordedEncoding);
                  }});
}
