/*
 * Runs the wizard that collects files and options and writes a download page from them. Both the
 * test and the create button end in write(), which takes a snapshot with state(), has the rows
 * read, sorted and turned into lines, and saves them. A test page is opened in the browser and
 * removed at the next create() or when the panel closes; a real page sets m_created, closes the
 * dialog and opens in the editor. List entries are resolved against the folder of the page name,
 * so the add button needs that name first.
 */
#include "html/wizards/DownloadPagePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "editor/capabilities/ActiveDocument.h"
#include "core/TextTables.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/messages/Messages.h"
#include "core/panels/InputPanelHost.h"
#include "html/panels/TagPanelRoutines.h"
#include "html/tagdialogs/TagPanel.h"
#include "html/wizards/WizardPageFile.h"
#include "platform/DesktopLauncher.h"
#include "utils/ReferenceTables.h"

namespace {
// The captions are also shown in messages, where they tell the user which field is still to be
// filled; the reset hint doubles as the question reset() asks.
const QString kDownloadFileCaption = QStringLiteral("1. A létrehozandó fájlnév (ajánlott, hogy helye legyen a letöltendő fájlok helye)");
const QString kFilesCaption = QStringLiteral("2. Letölthető fájlok listája (Ne felejtsd el feltölteni a webes kiszolgálónkra őket!)");
const QString kBackLinkCaption = QStringLiteral("Visszatérési oldal");
const QString kResetHint = QStringLiteral("Az összes begépelt adat törlése");

void informDownload(const QString& text, MessageLevel level = MessageLevel::Information)
{
    nrv::messages().showInfo(text, level, {.asDialog = true});
}

QCheckBox* box(const QString& text, const char* name, bool on, QWidget* parent)
{
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setChecked(on);
    return b;
}

QPushButton* downloadButton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Inside a dialog a push button is an automatic default unless told otherwise, and Enter would
    // then press the one in focus rather than run the command from enterCommand().
    b->setAutoDefault(false);
    return b;
}
} // namespace

DownloadPagePanel::DownloadPagePanel(InputPanelHost& host, DocumentOpener& opener, const ActiveDocument* document)
    : InputPanel(host), m_opener(opener), m_document(document)
{
    setObjectName(QStringLiteral("pLetoltesTunder"));
    auto* layout = new QVBoxLayout(this);
    // The call also supplies m_file, the edit of the page name, on which pageFolder() and the
    // checks before writing depend.
    QGroupBox* fileGroup = wizardFile::pageNameGroup(this, kDownloadFileCaption, "grp_down1", "edtdwn4", "btnopen1", m_file);
    fileGroup->setToolTip(
        QStringLiteral("A fájlnévnek teljes elérési útvonallal kell rendelkeznie (pl. %1/index.html)").arg(wizardFile::projectsFolder()));
    layout->addWidget(fileGroup);
    // The stretch factor gives the spare height to the file list.
    layout->addWidget(buildFilesGroup(), 1);
    layout->addWidget(buildOptions());

    auto* row = new QHBoxLayout;
    m_test = downloadButton(QStringLiteral("Teszt"), "btndwn2", this);
    m_test->setToolTip(QStringLiteral("Az elkészülő oldal megtekintése a böngészőben"));
    auto* clear = downloadButton(QStringLiteral("Alaphelyzet"), "btndwn3", this);
    clear->setToolTip(kResetHint);
    row->addWidget(m_test);
    row->addWidget(clear);
    row->addStretch(1);
    layout->addLayout(row);
    QPushButton* create =
        addActionAndCancel(layout, QStringLiteral("Létrehozás"), QStringLiteral("btncreate06"), QStringLiteral("btncancel31"));
    // The local button has the same name as the method, hence the explicit this->.
    connect(create, &QPushButton::clicked, this, [this] { this->create(false); });
    connect(m_test, &QPushButton::clicked, this, [this] { this->create(true); });
    connect(clear, &QPushButton::clicked, this, [this] { reset(); });
}

QWidget* DownloadPagePanel::buildFilesGroup()
{
    m_filesGroup = new QGroupBox(kFilesCaption, this);
    m_filesGroup->setObjectName(QStringLiteral("grp_down2"));
    auto* row = new QHBoxLayout(m_filesGroup);
    m_files = new QListWidget(m_filesGroup);
    m_files->setObjectName(QStringLiteral("lstdwn2"));
    row->addWidget(m_files, 1);
    auto* buttons = new QVBoxLayout;
    auto* add = downloadButton(QStringLiteral("Hozzáad"), "btn_dwn1", m_filesGroup);
    auto* remove = downloadButton(QStringLiteral("Eltávolít"), "btn_dwn2", m_filesGroup);
    auto* run = downloadButton(QStringLiteral("Futtatás"), "btn_dwn3", m_filesGroup);
    auto* asText = downloadButton(QStringLiteral("Megnyitás Jegyzettömbben"), "btn_dwn4", m_filesGroup);
    asText->setToolTip(QStringLiteral("A kijelölt állomány megnyitása szövegként, a szerkesztőben"));
    for (QPushButton* b : {add, remove, run, asText})
        buttons->addWidget(b);
    buttons->addStretch(1);
    row->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] { addFiles(); });
    connect(remove, &QPushButton::clicked, this, [this] { removeSelected(); });
    connect(run, &QPushButton::clicked, this, [this] { openSelected(false); });
    connect(asText, &QPushButton::clicked, this, [this] { openSelected(true); });
    // The tooltip shows the full path behind an entry. Row -1 means no selection, for instance
    // once the list is emptied, and has no item to ask for its text.
    connect(m_files, &QListWidget::currentRowChanged, this,
            [this](int r) { m_files->setToolTip(r < 0 ? QString() : QDir(pageFolder()).absoluteFilePath(m_files->item(r)->text())); });
    return m_filesGroup;
}

QWidget* DownloadPagePanel::buildOptions()
{
    const TextTables& x = nrv::texts();
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* shown = new QGroupBox(QStringLiteral("Mik látszódjanak?"), area);
    shown->setObjectName(QStringLiteral("grp_dwn2"));
    auto* shownLayout = new QVBoxLayout(shown);
    m_sizeColumn = box(x.word(12), "chkdwn1", true, shown);
    m_modifiedColumn = box(x.word(13), "chkdwn2", true, shown);
    shownLayout->addWidget(m_sizeColumn);
    shownLayout->addWidget(m_modifiedColumn);

    auto* sorting = new QGroupBox(QStringLiteral("Rendezés"), area);
    sorting->setObjectName(QStringLiteral("grp_dwn4"));
    auto* sortLayout = new QVBoxLayout(sorting);
    m_sortKey = new QComboBox(sorting);
    m_sortKey->setObjectName(QStringLiteral("lstdwn3"));
    // The entries stand in the order of DownloadPageState::SortKey, because state() casts the
    // index to that type. Index 3, set below, is None and leaves the files in list order; a new
    // key has to be added in both places.
    m_sortKey->addItems({x.word(11), x.word(12), x.word(13), x.word(74)});
    m_sortKey->setCurrentIndex(3);
    m_ascending = box(QStringLiteral("Növekvő"), "chk_dwn4", true, sorting);
    sortLayout->addWidget(m_sortKey);
    sortLayout->addWidget(m_ascending);

    m_backLinkGroup = new QGroupBox(kBackLinkCaption, area);
    m_backLinkGroup->setObjectName(QStringLiteral("grp_dwn3"));
    m_backLinkGroup->setToolTip(QStringLiteral("Az oldal alján egy \"Vissza\" hivatkozás jelenik meg a megadott dokumentumra"));
    m_backLinkGroup->setCheckable(true);
    m_backLinkGroup->setChecked(false); // unticked, its edit and downloadButton are disabled
    auto* backRow = new QHBoxLayout(m_backLinkGroup);
    m_backLink = new QLineEdit(m_backLinkGroup);
    m_backLink->setObjectName(QStringLiteral("edtdwn3"));
    auto* backBrowse = new QToolButton(m_backLinkGroup);
    backBrowse->setObjectName(QStringLiteral("btndwn1"));
    backBrowse->setText(QStringLiteral("..."));
    backRow->addWidget(m_backLink, 1);
    backRow->addWidget(backBrowse);
    connect(backBrowse, &QToolButton::clicked, this, [this] { pickBackLink(); });

    m_before = new QPlainTextEdit(area);
    m_before->setObjectName(QStringLiteral("memodwn1"));
    m_after = new QPlainTextEdit(area);
    m_after->setObjectName(QStringLiteral("memodwn2"));
    for (QPlainTextEdit* e : {m_before, m_after})
        e->setFixedHeight(48);
    m_bodyDialog = box(QStringLiteral("Színek testreszabása"), "chk_dwn5", true, area);
    m_uploadComment = box(QStringLiteral("Feltöltendő fájlnevek beillesztése"), "chk_dwn8", true, area);
    m_fullPage = box(QStringLiteral("Teljes html fájl létrehozása"), "chk_dwn9", true, area);

    grid->addWidget(shown, 0, 0);
    grid->addWidget(sorting, 0, 1);
    grid->addWidget(m_backLinkGroup, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Lista előtti szöveg:"), area), 1, 0);
    grid->addWidget(m_before, 2, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Lista utáni szöveg:"), area), 3, 0);
    grid->addWidget(m_after, 4, 0, 1, 3);
    auto* boxes = new QHBoxLayout;
    for (QCheckBox* b : {m_bodyDialog, m_uploadComment, m_fullPage})
        boxes->addWidget(b);
    boxes->addStretch(1);
    grid->addLayout(boxes, 5, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    return area;
}

void DownloadPagePanel::prepareAtCreation()
{
    // The box already got its index while the options were built, before this connection existed,
    // so the update is called once by hand as well.
    connect(m_sortKey, &QComboBox::currentIndexChanged, this, [this] { updateDownloadSortOrder(this); });
    updateDownloadSortOrder(this);
}

void DownloadPagePanel::prepareToShow()
{
    // The flag belongs to one showing of the panel; left from an earlier run, it would make
    // wantsBodyDialog() answer for a page written then.
    m_created = false;
    // The folder is made with its parents if needed; one that exists is left as it is.
    QDir().mkpath(wizardFile::projectsFolder());
    m_file->setFocus();
}

void DownloadPagePanel::closing()
{
    // The test page is written for the page's own folder, so it must not stay behind among the
    // user's files.
    m_testPage.remove();
}

bool DownloadPagePanel::keyPressed(QKeyEvent* event)
{
    // The keys below act on the list, so they apply while it has the focus. In the text fields
    // Insert and Delete keep their editing role, and Enter goes on to the base class instead of
    // opening a file.
    if (!m_files->hasFocus())
        return InputPanel::keyPressed(event);
    switch (event->key()) {
    case Qt::Key_Insert:
        addFiles();
        break;
    case Qt::Key_Delete:
        removeSelected();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        openSelected(false);
        break;
    default:
        return InputPanel::keyPressed(event);
    }
    // The picker or an opened file may have taken the focus; with it back on the list, the next
    // key works there again.
    m_files->setFocus();
    return true;
}

PanelCommand DownloadPagePanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btncreate06Click"), QStringLiteral("btncreate06")};
}

QString DownloadPagePanel::pageFolder() const
{
    // An empty result means that no page name can be made from the field, and callers have to test
    // for it before they build paths.
    const QString page = wizardFile::pagePath(m_file->text());
    return page.isEmpty() ? QString() : QFileInfo(page).absolutePath();
}

bool DownloadPagePanel::folderPresent()
{
    const QString folder = pageFolder();
    // The folder has to exist already, as a page is not given a new folder here. On failure the
    // message repeats the field's caption and the focus moves to that field, so callers can simply
    // return.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        informDownload(nrv::texts().message(105) + u'\n' + kDownloadFileCaption);
        m_file->setFocus();
        return false;
    }
    return true;
}

void DownloadPagePanel::addFiles()
{
    // Entries are stored relative to the page's folder, so without one there would be nothing to
    // measure them from.
    if (!folderPresent())
        return;
    const QString folder = pageFolder();
    const QStringList chosen = QFileDialog::getOpenFileNames(this, nrv::texts().word(7), folder,
                                                             tagCode::formatted(nrv::texts().general(131), {QStringLiteral(" (*)")}));
    if (chosen.isEmpty())
        return;
    // A file outside the page's folder tree gets a link that climbs out of it.
    const QString first = QDir(folder).relativeFilePath(chosen.first());
    // The first chosen file is tested for the whole choice, so the user gets one question at most;
    // declining it adds none of the files.
    if (first.startsWith(QLatin1String("../"))
        && !nrv::messages().confirm(tagCode::formatted(nrv::texts().message(51), {QStringLiteral("\n"), QStringLiteral("\n\n")})))
        return;
    for (const QString& file : chosen) {
        const QString relative = QDir(folder).relativeFilePath(file);
        // An entry already in the list is skipped, by comparing the whole text.
        if (m_files->findItems(relative, Qt::MatchExactly).isEmpty())
            m_files->addItem(relative);
    }
}

void DownloadPagePanel::addDroppedFiles(const QStringList& files)
{
    for (const QString& file : files) {
        // Dropped files are stored with their full paths, so a drop works before a page name is
        // given. downloadPage::rows() makes them relative when the page is written, and
        // absoluteFilePath() elsewhere returns a full path unchanged.
        const QString path = QFileInfo(file).absoluteFilePath();
        if (m_files->findItems(path, Qt::MatchExactly).isEmpty())
            m_files->addItem(path);
    }
}

void DownloadPagePanel::removeSelected()
{
    const int row = m_files->currentRow();
    if (row < 0)
        return;
    // takeItem() hands the item over to the caller, so it has to be deleted here. The selection
    // then stays at the same place: removing row 2 of three selects row 1, and removing the sole
    // row gives -1, no selection. Repeated presses of Delete can thus clear the list.
    delete m_files->takeItem(row);
    m_files->setCurrentRow(qMin(row, m_files->count() - 1));
}

void DownloadPagePanel::openSelected(bool asText)
{
    QListWidgetItem* item = m_files->currentItem();
    if (!item)
        return;
    // Relative entries need the page's folder in front before another program or the editor can
    // find them; the text option opens the file in the editor, the other one with the desktop's
    // program for it.
    const QString full = QDir(pageFolder()).absoluteFilePath(item->text());
    if (asText)
        m_opener.openFile(full);
    else
        nrv::launcher().openUrl(QUrl::fromLocalFile(full));
}

void DownloadPagePanel::pickBackLink()
{
    // With setting 7 the picker starts at the back-link page when it exists, else in the page's
    // folder; without it where the dialog itself starts.
    const QString folder = pageFolder();
    QString start;
    if (wizardFile::browseFromTaskFolder()) {
        start = folder;
        // Both the link and the folder are needed to build a full path; with either missing, the
        // picker keeps the folder as its start.
        const QString current =
            m_backLink->text().isEmpty() || folder.isEmpty() ? QString() : QDir(folder).absoluteFilePath(m_backLink->text());
        if (!current.isEmpty() && QFileInfo::exists(current))
            start = current;
    }
    const TextTables& x = nrv::texts();
    const QString filter = x.general(171) + QStringLiteral(" (*.html *.htm);;") + x.general(172) + QStringLiteral(" (*.txt);;")
        + tagCode::formatted(x.general(131), {QStringLiteral(" (*)")});
    const QString chosen = QFileDialog::getOpenFileName(this, x.word(7), start, filter);
    if (!chosen.isEmpty())
        takeBackLink(chosen);
}

void DownloadPagePanel::takeBackLink(const QString& chosen)
{
    const QString folder = pageFolder();
    // The same file is written relative to two different places. With the page in /web/files and
    // the open document in /web, choosing /web/index.html puts "../index.html" here and
    // "index.html" into the address field of the other panel. Where a folder is unknown the full
    // path is used.
    m_backLink->setText(folder.isEmpty() ? chosen : QDir(folder).relativeFilePath(chosen));
    const QString documentFile = m_document ? m_document->fileName() : QString();
    const QString documentFolder = documentFile.isEmpty() ? QString() : QFileInfo(documentFile).absolutePath();
    // The other panel or its field may be absent, and its address is then left out.
    if (InputPanel* link = host().panel(QStringLiteral("pLetoltes")))
        if (auto* address = link->findChild<QLineEdit*>(QStringLiteral("edtdwn1")))
            address->setText(documentFolder.isEmpty() ? chosen : QDir(documentFolder).relativeFilePath(chosen));
}

void DownloadPagePanel::reset()
{
    // Declining the question leaves all entries as they were.
    if (!nrv::messages().confirm(kResetHint, false, 1))
        return;
    m_file->clear();
    m_files->clear();
    m_before->clear();
    m_after->clear();
    m_backLink->clear();
    m_sizeColumn->setChecked(true);
    m_modifiedColumn->setChecked(true);
    m_backLinkGroup->setChecked(false);
    m_bodyDialog->setChecked(false);
    m_sortKey->setCurrentIndex(3);
    // The field has been cleared by now, so cancelling the name question leaves it empty.
    const QString chosen = wizardFile::askPageName(this, QString());
    if (!chosen.isEmpty())
        m_file->setText(chosen);
}

DownloadPageState DownloadPagePanel::state() const
{
    DownloadPageState s;
    for (int i = 0; i < m_files->count(); ++i)
        s.files << m_files->item(i)->text();
    s.sizeColumn = m_sizeColumn->isChecked();
    s.modifiedColumn = m_modifiedColumn->isChecked();
    s.backLinkOn = m_backLinkGroup->isChecked();
    s.backLink = m_backLink->text();
    s.textBefore = m_before->toPlainText();
    s.textAfter = m_after->toPlainText();
    // A combo box with nothing selected reports -1; the bound turns that into 0, sorting by name,
    // so the cast yields a defined key.
    s.sortKey = static_cast<DownloadPageState::SortKey>(qBound(0, m_sortKey->currentIndex(), 3));
    s.ascending = m_ascending->isChecked();
    s.uploadComment = m_uploadComment->isChecked();
    s.fullPage = m_fullPage->isChecked();
    return s;
}

bool DownloadPagePanel::wantsBodyDialog() const
{
    // m_created is set by a real page and not by a test. The full page is required as well, since
    // the table alone has no body tag whose colours could be set.
    return m_created && m_bodyDialog->isChecked() && m_fullPage->isChecked();
}

bool DownloadPagePanel::create(bool test)
{
    // The page of an earlier test goes first, whichever button was pressed, so repeated tests do
    // not pile up and a finished page has no test copy beside it.
    m_testPage.remove();
    if (test) {
        if (m_backLinkGroup->isChecked() && m_backLink->text().isEmpty()) {
            informDownload(nrv::texts().message(105) + u'\n' + kBackLinkCaption);
            return false;
        }
        return write(true);
    }
    const QString page = wizardFile::pagePath(m_file->text());
    if (!page.isEmpty() && QFileInfo::exists(page)
        && nrv::messages().ask(tagCode::formatted(nrv::texts().message(1), {QStringLiteral("\n\n"), QStringLiteral("\n")}), Question::YesNo,
                               Answer::Yes)
            != Answer::No)
        return false;
    if (!folderPresent())
        return false;
    return write(false);
}

bool DownloadPagePanel::write(bool test)
{
    if (!folderPresent())
        return false;
    const DownloadPageState s = state();
    // A page without files would be an empty table, so the user is sent back to the list before
    // anything is written.
    if (s.files.isEmpty()) {
        informDownload(nrv::texts().message(105) + u'\n' + kFilesCaption);
        m_files->setFocus();
        return false;
    }
    const QString folder = pageFolder();
    QString target = wizardFile::pagePath(m_file->text());
    // File data is read now rather than when files were added, so sizes and times are those at the
    // moment of writing. Sorting changes the rows but not s.files, from which the upload comment
    // is made.
    QList<DownloadRow> rows = downloadPage::rows(folder, s.files);
    downloadPage::sortRows(rows, s.sortKey, s.ascending);
    const QStringList lines = downloadPage::pageLines(s, rows, TagDialogContext::templates(), programHomePage());
    // writePage() reports the encoding here; it is used further down for a real page and not read
    // after a test.
    Encoding written;
    const QString error = test ? m_testPage.write(folder, lines, target) : wizardFile::writePage(target, lines, &written);
    // An empty text means success. A failure keeps the dialog open with its entries, so the user
    // can correct the name and try again.
    if (!error.isEmpty()) {
        informDownload(tagCode::formatted(nrv::texts().message(44), {u'\n' + target + u'\n'}) + QStringLiteral("\n\n")
                           + nrv::texts().message(2) + QStringLiteral("\n\n") + error,
                       MessageLevel::Warning);
        return false;
    }
    if (test) {
        // The button's hint now shows where the test page is. The dialog stays open and m_created
        // is left alone, so a test does not count as a finished page.
        m_test->setToolTip(target);
        nrv::launcher().openUrl(QUrl::fromLocalFile(target));
        return true;
    }
    // The flag is set before the dialog closes, so code that asks wantsBodyDialog() as it ends
    // gets the right answer.
    m_created = true;
    if (QDialog* d = host().dialog())
        d->close();
    // The encoding goes along with the path, so the editor is told how the file was written and
    // need not work it out from the contents.
    m_opener.openWrittenFile(target, written);
    return true;
}
