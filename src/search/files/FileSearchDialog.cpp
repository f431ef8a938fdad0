/*
 * Shows the non-modal window for find in files and turns its controls into a FileSearchRequest.
 * Control runs from the start button, or a double click on a search area, to start(), which lets
 * request() read the widgets, checks the pattern through FileSearchEngine, emits startRequested
 * and closes the window. The tick on the folder group decides whether the request names a folder
 * or carries a list of files from the chosen area. The callables in m_sources supply such lists on
 * demand. Some options are kept in the settings, read at construction and written back when the
 * window closes.
 */
#include "search/files/FileSearchDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/messages/Messages.h"
#include "core/settings/Settings.h"
#include "documents/backup/BackupStore.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "search/files/FileSearchEngine.h"
#include "utils/Wildcards.h"
#include "core/widgets/NamedWidget.h"

namespace {
using controls::named;

// Compares the bare file name, never its folder, with both sides in upper case, so "*.cpp" takes
// "/src/Main.CPP". An empty mask, "*" and "*.*" are answered early, which lets a name without a
// dot, such as "Makefile", pass "*.*" as well.
bool matchesMask(const QString& file, const QString& mask)
{
    const QString m = mask.trimmed().toUpper();
    if (m.isEmpty() || m == QLatin1String("*.*") || m == QLatin1String("*"))
        return true;
    return matchWildcard(QFileInfo(file).fileName().toUpper(), m);
}

// "/home/a//" becomes "/home/a"; the size test stops at one character, so the root "/" is not cut
// down to an empty string.
QString withoutSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// An empty text is not stored, and a text already in the list keeps its place, so repeated
// searches add no duplicates. findText compares case by default: "Abc" and "abc" are two entries.
void putOnTop(QComboBox* box, const QString& text)
{
    if (text.isEmpty() || box->findText(text) >= 0)
        return;
    box->insertItem(0, text);
    box->setCurrentIndex(0);
}
} // namespace

FileSearchDialog::FileSearchDialog(ActiveDocument& document, DocumentRegistry* documents, Sources sources, QWidget* parent)
    : QDialog(parent), m_document(document), m_documents(documents), m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("frmsearchthread"));
    setWindowTitle(QStringLiteral("Keresés állományban"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    auto* lay = new QVBoxLayout(this);

    auto* textRow = new QFormLayout;
    m_text = named(new QComboBox(this), "lstsearch");
    m_text->setEditable(true);
    m_text->setMinimumWidth(360);
    textRow->addRow(QStringLiteral("Keresett szöveg"), m_text);
    lay->addLayout(textRow);

    auto* areas = named(new QGroupBox(QStringLiteral("Keresési terület"), this), "grp_search1");
    auto* areaLay = new QVBoxLayout(areas);
    const std::pair<const char*, const char*> areaNames[] = {{"chk_search1", "Csak az aktuális állomány"},
                                                             {"chk_search2", "Minden betöltött állomány"},
                                                             {"chk_search12", "Korábban betöltött állományokban"},
                                                             {"chk_search13", "Újranyit lista állományaiban"},
                                                             {"chk_search17", "Kedvenc állományokban"}};
    // Runs in step with areaNames. An empty std::function converts to false, so an area whose
    // source was not given is shown but disabled.
    const bool available[] = {true, m_documents != nullptr, bool(m_sources.historyFiles), bool(m_sources.reopenFiles),
                              bool(m_sources.favouriteFiles)};
    for (int i = 0; i < 5; ++i) {
        auto* radio = named(new QRadioButton(QString::fromUtf8(areaNames[i].second), areas), areaNames[i].first);
        if (!available[i]) {
            radio->setEnabled(false);
            radio->setToolTip(ActionRegistry::comingLaterText());
        }
        // Sends the button's events through eventFilter(), which turns a double click into a
        // search.
        radio->installEventFilter(this);
        areaLay->addWidget(radio);
        // The position in m_areas is the meaning of the button: request() and
        // refreshFavouriteArea() address the areas by index, so a new area must not shift the
        // existing ones.
        m_areas << radio;
    }
    m_areas[1]->setChecked(true);
    lay->addWidget(areas);

    m_folders = named(new QGroupBox(QStringLiteral("Könyvtárak"), this), "grp_search2");
    m_folders->setCheckable(true);
    // This tick is the switch between the two kinds of search: request() reads the folder fields
    // when it is set and the area buttons when it is not.
    m_folders->setChecked(true);
    auto* folderLay = new QGridLayout(m_folders);
    m_folder = named(new QComboBox(m_folders), "lstdir");
    m_folder->setEditable(true);
    auto* pick = named(new QToolButton(m_folders), "btn_search2");
    pick->setText(QStringLiteral("..."));
    folderLay->addWidget(m_folder, 0, 0);
    folderLay->addWidget(pick, 0, 1);
    m_followActive = named(new QCheckBox(QStringLiteral("Az aktuális állomány könyvtárához igazodjon"), m_folders), "chk_search3");
    m_subfolders = named(new QCheckBox(QStringLiteral("Alkönyvtárakban is keres"), m_folders), "chk_search5");
    m_subfolders->setChecked(true);
    folderLay->addWidget(m_followActive, 1, 0, 1, 2);
    folderLay->addWidget(m_subfolders, 2, 0, 1, 2);
    auto* maskRow = new QHBoxLayout;
    auto* maskLabel = new QLabel(QStringLiteral("Név (Könyvtárak felderítéséhez)"), m_folders);
    m_mask = named(new QComboBox(m_folders), "lstext");
    m_mask->setEditable(true);
    m_mask->setEditText(QStringLiteral("*.*"));
    maskRow->addWidget(maskLabel);
    maskRow->addWidget(m_mask, 1);
    folderLay->addLayout(maskRow, 3, 0, 1, 2);
    lay->addWidget(m_folders);

    auto* filters = named(new QGroupBox(QStringLiteral("Állomány tulajdonságok"), this), "grp_search3");
    auto* filterLay = new QGridLayout(filters);
    m_modified = named(new QCheckBox(QStringLiteral("Módosítva (tól-ig)"), filters), "chk_search8");
    m_created = named(new QCheckBox(QStringLiteral("Létrehozva"), filters), "chk_search9");
    m_accessed = named(new QCheckBox(QStringLiteral("Utolsó hozzáférés"), filters), "chk_search10");
    const char* dateNames[] = {"dtemodify1", "dtemodify2", "dtecreate1", "dtecreate2", "dteaccess1", "dteaccess2"};
    QCheckBox* dateBoxes[] = {m_modified, m_created, m_accessed};
    // The dates stand in pairs, from and to: 0 and 1 belong to modified, 2 and 3 to created, 4 and
    // 5 to accessed, hence i / 2 for the box. Changing either date of a pair ticks its box.
    for (int i = 0; i < 6; ++i) {
        m_dates[i] = named(new QDateEdit(QDate::currentDate(), filters), dateNames[i]);
        m_dates[i]->setCalendarPopup(true);
        QCheckBox* box = dateBoxes[i / 2];
        connect(m_dates[i], &QDateEdit::dateChanged, box, [box] { box->setChecked(true); });
    }
    for (int r = 0; r < 3; ++r) {
        filterLay->addWidget(dateBoxes[r], r, 0);
        filterLay->addWidget(m_dates[2 * r], r, 1);
        filterLay->addWidget(m_dates[2 * r + 1], r, 2);
    }
    m_size = named(new QCheckBox(QStringLiteral("Méret"), filters), "chk_search11");
    m_minimum = named(new QSpinBox(filters), "edtmin");
    m_maximum = named(new QSpinBox(filters), "edtmax");
    for (QSpinBox* s : {m_minimum, m_maximum}) {
        s->setRange(0, 999999999); // a negative size cannot be typed: it stays 0
        connect(s, &QSpinBox::valueChanged, m_size, [this] { m_size->setChecked(true); });
    }
    m_unit = named(new QComboBox(filters), "lstsizetype");
    m_unit->addItems({QStringLiteral("B"), QStringLiteral("KB"), QStringLiteral("MB")});
    // The index itself goes into the request as the unit: 0 for B, 1 for KB, 2 for MB. It is set
    // before the connection below, so choosing the default does not tick the size box.
    m_unit->setCurrentIndex(1);
    connect(m_unit, &QComboBox::currentIndexChanged, m_size, [this] { m_size->setChecked(true); });
    filterLay->addWidget(m_size, 3, 0);
    filterLay->addWidget(m_minimum, 3, 1);
    filterLay->addWidget(m_maximum, 3, 2);
    filterLay->addWidget(m_unit, 3, 3);
    lay->addWidget(filters);

    auto* options = named(new QGroupBox(QStringLiteral("Beállítások"), this), "grp_search4");
    auto* optionLay = new QVBoxLayout(options);
    m_openText = named(new QCheckBox(QStringLiteral("Megnyitott változat vizsgálata"), options), "chk_search6");
    m_hideEmpty = named(new QCheckBox(QStringLiteral("Keresés elrejtése, ha nincs keresőfül"), options), "chk_search7");
    m_caseSensitive = named(new QCheckBox(QStringLiteral("Kis és NAGY betű különböző"), options), "chk_search14");
    m_whole = named(new QCheckBox(QStringLiteral("Csak egész szavak "), options), "chk_search15");
    m_skipBackups = named(new QCheckBox(QStringLiteral("Biztonsági mentésekben ne keressen"), options), "chk_search16");
    m_regularExpression = named(new QCheckBox(QStringLiteral("Reguláris kifejezés"), options), "chk_search18");
    for (QCheckBox* box : {m_openText, m_hideEmpty, m_caseSensitive, m_whole, m_skipBackups, m_regularExpression})
        optionLay->addWidget(box);
    lay->addWidget(options);

    auto* buttons = new QDialogButtonBox(this);
    auto* startButton = named(buttons->addButton(nrv::texts().word(108), QDialogButtonBox::AcceptRole), "btnsearch1");
    auto* closeButton = named(buttons->addButton(nrv::texts().word(10), QDialogButtonBox::RejectRole), "btnsearch2");
    startButton->setDefault(true);
    lay->addWidget(buttons);
    connect(startButton, &QPushButton::clicked, this, &FileSearchDialog::start);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    // A change of the folder settings means a folder search.
    connect(m_folder, &QComboBox::editTextChanged, m_folders, [this] { m_folders->setChecked(true); });
    connect(m_followActive, &QCheckBox::toggled, m_folders, [this] { m_folders->setChecked(true); });
    // clicked is sent for the user's action alone, whereas toggled above also follows a
    // setChecked() from code.
    connect(m_subfolders, &QCheckBox::clicked, m_folders, [this] { m_folders->setChecked(true); });
    connect(pick, &QToolButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(this, nrv::texts().message(3) + QLatin1Char(':'), m_folder->currentText());
        if (!chosen.isEmpty()) {
            // The tick has to go, or request() would replace the chosen folder with that of the
            // active document.
            m_followActive->setChecked(false);
            m_folder->setEditText(withoutSlash(chosen));
        }
        // Stands outside the test, so a cancelled folder choice, which returns an empty string,
        // still selects the folder search.
        m_folders->setChecked(true);
    });

    const Settings& s = nrv::settings();
    // The comparisons carry the defaults. Tested against "1", an option stays off when its setting
    // is missing; tested against "0", as for the opened text and the hidden panel, it is on unless
    // switched off.
    m_caseSensitive->setChecked(s.text(Setting::FindFilesCaseSensitive) == QLatin1String("1"));
    m_whole->setChecked(s.text(Setting::FindFilesWhole) == QLatin1String("1"));
    m_openText->setChecked(s.text(Setting::FindFilesOpenedCheck) != QLatin1String("0"));
    m_hideEmpty->setChecked(s.text(Setting::FindFilesAutoHidePanel) != QLatin1String("0"));
    m_skipBackups->setChecked(s.text(Setting::FindFilesCheckBackup) == QLatin1String("1"));
    m_dates[0]->setDate(QDate::currentDate());
    m_dates[1]->setDate(QDate::currentDate());
    // The unticking must follow the setDate() calls, because a changed date ticks its own box.
    m_modified->setChecked(false);
    m_created->setChecked(false);
    m_accessed->setChecked(false);
    m_size->setChecked(false);
    m_folder->setEditText(activeFolder());
}

// The folder of the active document, without a closing slash. A document whose name is empty or
// not absolute has no usable folder, so the program's data folder stands in.
QString FileSearchDialog::activeFolder() const
{
    const QString file = m_document.fileName();
    if (!file.isEmpty() && QFileInfo(file).isAbsolute())
        return withoutSlash(QFileInfo(file).absolutePath());
    return withoutSlash(ProgramFolders::dataDir());
}

QString FileSearchDialog::searchText() const
{
    return m_text->currentText();
}

void FileSearchDialog::setSearchText(const QString& text)
{
    m_text->setEditText(text);
}

void FileSearchDialog::setRegularExpression(bool on)
{
    m_regularExpression->setChecked(on);
}

// clear() also wipes the edit field, and filling an empty box selects its first item. The typed
// text is therefore saved first and put back last.
void FileSearchDialog::setSearchHistory(const QStringList& texts)
{
    const QString current = m_text->currentText();
    m_text->clear();
    m_text->addItems(texts);
    m_text->setEditText(current);
}

bool FileSearchDialog::hidesEmptyPanel() const
{
    return m_hideEmpty->isChecked();
}

// Gives nullopt for an empty text alone; a request whose file list came out empty is still
// returned. It is not a pure read: in a folder search it writes the folder it settled on back into
// the field.
std::optional<FileSearchRequest> FileSearchDialog::request(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    FileSearchRequest r;
    const QString mask = m_mask->currentText().trimmed();
    const QString backup = BackupStore::rootFromSetting(nrv::settings().text(Setting::BackupDir));
    // True when the file may stay: the skip box is off, no backup folder is known, or the file's
    // folder does not begin with it. The closing slash is cut because absolutePath() has none:
    // with "/bak/" as the setting, "/bak/a.txt" lies in "/bak" and would not match.
    auto outsideBackup = [&](const QString& file) {
        return !m_skipBackups->isChecked() || backup.isEmpty() || !QFileInfo(file).absolutePath().startsWith(withoutSlash(backup));
    };
    if (!m_folders->isChecked()) {
        QStringList candidates;
        // Set for the history and reopen lists; files from the other areas are not tested against
        // the backup folder in this loop.
        bool backupRule = false;
        // The mask field counts here too, although its group is unticked. The active document is
        // the exception and is taken whatever its name.
        bool maskTest = true;
        if (m_areas[0]->isChecked()) {
            candidates << m_document.fileName();
            maskTest = false;
        } else if (m_areas[1]->isChecked() && m_documents) {
            candidates = m_documents->paths();
        } else if (m_areas[2]->isChecked() && m_sources.historyFiles) {
            candidates = m_sources.historyFiles();
            backupRule = true;
        } else if (m_areas[3]->isChecked() && m_sources.reopenFiles) {
            candidates = m_sources.reopenFiles();
            backupRule = true;
        } else if (m_areas[4]->isChecked() && m_sources.favouriteFiles) {
            candidates = m_sources.favouriteFiles();
            candidates.sort();
        }
        // Empty names, such as that of an active document without a file, are dropped here before
        // any other test.
        for (const QString& file : candidates)
            if (!file.isEmpty() && (!maskTest || matchesMask(file, mask)) && (!backupRule || outsideBackup(file)))
                r.files << file;
    } else {
        QString folder = withoutSlash(m_folder->currentText().trimmed());
        // The follow box wins over a typed folder, and an empty field falls back to the same
        // place.
        if (folder.isEmpty() || m_followActive->isChecked())
            folder = activeFolder();
        // Shows the folder really used, and lets start() put that one into the list, since it
        // reads the field after this call.
        m_folder->setEditText(folder);
        r.folder = folder;
        r.mask = mask.isEmpty() ? QStringLiteral("*.*") : mask;
        r.subfolders = m_subfolders->isChecked();
    }
    if (m_modified->isChecked())
        r.modified = {m_dates[0]->date(), m_dates[1]->date()};
    if (m_created->isChecked())
        r.created = {m_dates[2]->date(), m_dates[3]->date()};
    if (m_accessed->isChecked())
        r.accessed = {m_dates[4]->date(), m_dates[5]->date()};
    // The numbers go on as typed, with the unit's index beside them: 10 to 20 KB becomes {10, 20,
    // 1}, not a count of bytes.
    if (m_size->isChecked())
        r.size = FileSearchRequest::SizeRange{m_minimum->value(), m_maximum->value(), m_unit->currentIndex()};
    r.text = text;
    r.caseSensitive = m_caseSensitive->isChecked();
    // The whole-word box reaches the request through the delimiters alone. The leading space keeps
    // them non-empty even when the setting is empty.
    if (m_whole->isChecked())
        r.delimiters = QLatin1Char(' ') + nrv::settings().text(Setting::EditorTextDelimiterChars);
    r.regularExpression = m_regularExpression->isChecked();
    r.skipBackups = m_skipBackups->isChecked();
    r.backupFolder = backup;
    // Unsaved text is handed over by path, for each modified document and not just those in the
    // file list. A document without a path is left out, as it would have no key.
    if (m_openText->isChecked() && m_documents)
        for (Document* d : m_documents->documents())
            if (d->isModified() && !d->path().isEmpty())
                r.openTexts.insert(d->path(), d->text());
    return r;
}

// The order matters: the request is built and its pattern checked before the text enters the
// lists, so an unusable pattern leaves no trace there. An empty text ends it silently with the
// window still open.
void FileSearchDialog::start()
{
    const QString text = searchText();
    const std::optional<FileSearchRequest> r = request(text);
    if (!r)
        return;
    // A pattern that cannot be used is said before anything starts; the dialog stays open.
    if (const QString error = FileSearchEngine(*r).patternError(); !error.isEmpty()) {
        nrv::messages().showBox(nrv::texts().message(2) + QStringLiteral(":\n") + error, Notice::Error);
        return;
    }
    putOnTop(m_text, text);
    if (m_folders->isChecked()) {
        putOnTop(m_folder, m_folder->currentText());
        putOnTop(m_mask, m_mask->currentText());
    }
    // Sent before close(), so directly connected slots run while the window is still open and
    // before its options are saved.
    emit startRequested(*r);
    close();
}

// Asks for the favourites anew, as the list can change between two showings. Without a source the
// button stays disabled, as the constructor left it.
void FileSearchDialog::refreshFavouriteArea()
{
    QRadioButton* favourites = m_areas[4];
    if (!m_sources.favouriteFiles)
        return;
    const bool any = !m_sources.favouriteFiles().isEmpty();
    favourites->setEnabled(any);
    favourites->setToolTip(any ? QString() : QStringLiteral("A kedvencek között nincs helyi állomány."));
    // A disabled button can remain checked, which would leave the search on an empty area; the
    // choice moves to the loaded files instead.
    if (!any && favourites->isChecked())
        m_areas[1]->setChecked(true);
}

// The window may be shown again after the active document has changed, so the favourites and the
// followed folder are brought up to date here. The search text is selected so that typing replaces
// it.
void FileSearchDialog::showEvent(QShowEvent* event)
{
    refreshFavouriteArea();
    if (m_followActive->isChecked())
        m_folder->setEditText(activeFolder());
    m_text->setFocus();
    m_text->lineEdit()->selectAll();
    QDialog::showEvent(event);
}

// The close button and a started search both end in close(), so the options are saved on either
// way out.
void FileSearchDialog::closeEvent(QCloseEvent* event)
{
    saveOptions();
    QDialog::closeEvent(event);
}

bool FileSearchDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on an area starts the search in it.
    if (event->type() == QEvent::MouseButtonDblClick)
        if (auto* radio = qobject_cast<QRadioButton*>(watched); radio && radio->isEnabled()) {
            // The area is chosen and the folder group unticked before start(), because request()
            // would otherwise build a folder search. Returning true keeps the event from the
            // button.
            radio->setChecked(true);
            m_folders->setChecked(false);
            start();
            return true;
        }
    return QDialog::eventFilter(watched, event);
}

// Writes the same five options that the constructor reads. The regular-expression box, the area,
// the dates and the size are not kept.
void FileSearchDialog::saveOptions()
{
    Settings& s = nrv::settings();
    s.setFlag(Setting::FindFilesCaseSensitive, m_caseSensitive->isChecked());
    s.setFlag(Setting::FindFilesWhole, m_whole->isChecked());
    s.setFlag(Setting::FindFilesOpenedCheck, m_openText->isChecked());
    s.setFlag(Setting::FindFilesAutoHidePanel, m_hideEmpty->isChecked());
    s.setFlag(Setting::FindFilesCheckBackup, m_skipBackups->isChecked());
}
