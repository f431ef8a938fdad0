/*
 * Builds the two workspace pages of the input dialog and carries out what their buttons ask for.
 * The widgets are tied together by object names: a box is created under a name and its tick is
 * read back later by the same name. The save page works while its dialog is open and closes it
 * once the store reports success. The open page only notes that a load was requested, and the load
 * itself runs after the dialog has closed. Work beyond the panels goes through WorkspacePanelHost,
 * whose reference must stay valid as long as the panels live.
 */
#include "files/workspace/WorkspacePanels.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/LoadedFiles.h"
#include "core/Services.h"
#include "core/TextFormat.h"
#include "core/TextTables.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelRegistry.h"
#include "core/widgets/NamedWidget.h"
#include "documents/spaces/WorkspaceStore.h"
#include "utils/FileAccess.h"
#include "utils/TextPlaces.h"

namespace {
// The name is the key by which ticked() finds the box again, so a renamed box needs the same
// change where it is read.
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, bool ticked, const QString& hint = QString())
{
    auto* box = controls::named<QCheckBox>(parent, name, caption);
    box->setChecked(ticked);
    box->setToolTip(hint);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint = QString())
{
    auto* b = controls::named<QPushButton>(parent, name, caption);
    b->setToolTip(hint);
    // Qt makes push buttons in a dialog auto-default, and Enter in the name field could then press
    // one of them.
    b->setAutoDefault(false);
    return b;
}

// A box that does not exist reads as unticked, so a misspelt name raises no error and the part is
// just left out.
bool ticked(const QWidget* panel, const char* name)
{
    const auto* box = panel->findChild<QCheckBox*>(QString::fromLatin1(name));
    return box && box->isChecked();
}

void failed()
{
    nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information);
}
} // namespace

// ---- save -------------------------------------------------------------------------------

WorkspaceSavePanel::WorkspaceSavePanel(InputPanelHost& host, WorkspacePanelHost& workspaces) : InputPanel(host), m_workspaces(workspaces)
{
    setObjectName(QStringLiteral("pMunka"));
    auto* lay = new QVBoxLayout(this);
    auto* options = new QGroupBox(QStringLiteral("Elmentendő | Visszaállítandó tulajdonságok kiválasztása"), this);
    options->setObjectName(QStringLiteral("grp_spaceoptions"));
    auto* grid = new QGridLayout(options);
    // Each row: what a save keeps, and beside it the box that puts that part back to its default.
    const struct
    {
        const char* save;
        const char* caption;
        // Null for a part that has no default to go back to; its row then gets no second box.
        const char* restore;
        const char* hint;
    } rows[] = {
        {"chk_space3", "Keresett, cserélt szavak és az ugrások helyei", "chk_spacerestore3",
         "A keresésnél, cserénél és ugrásnál begépelt szövegeket tartalmazó listák ürítése"},
        {"chk_space4", "Eszköztárak pozíciói és láthatósága", "chk_spacerestore4",
         "Visszaállítja az aleszköztárak alapértelmezett helyét és pozícióját"},
        {"chk_space6", "Meglátogatott Internetes szerverek és lapok", "chk_spacerestore5",
         "A belső böngésző előzményeit és az FTP/SCP szerverek azonosítóit tartalmazó listák ürítése"},
        {"chk_space7", "Használt színek", "chk_spacerestore6",
         "A színválasztó ablak bal alsó oldalán található rögzített, egyediként kikevert színek eltávolítása"},
        {"chk_space5", "Aktív állomány (a betöltöttek közt)", nullptr, nullptr},
        {"chk_space8", "A Bal eszköztár állapota", nullptr, nullptr},
        {"chk_space9", "Szókiegészítési lista", "chk_spacerestore9", "A Szókiegészítési lista tartalmának törlése"},
    };
    int row = 0;
    for (const auto& r : rows) {
        // The captions are UTF-8 literals with accented letters, so they need fromUtf8; the object
        // names are plain ASCII, for which Latin-1 will do.
        grid->addWidget(checkBox(options, r.save, QString::fromUtf8(r.caption), true), row, 0);
        if (r.restore)
            grid->addWidget(checkBox(options, r.restore, QString(), false, QString::fromUtf8(r.hint)), row, 1, Qt::AlignRight);
        ++row;
    }
    // After the loop over seven rows (0 to 6) row is 7, which puts this button directly under the
    // column of restore boxes it acts on.
    auto* restore = button(options, "btn_spacerestore", QStringLiteral("Alapérték"));
    grid->addWidget(restore, row, 1, Qt::AlignRight);
    grid->setColumnStretch(0, 1);
    lay->addWidget(options);

    m_nameGroup = new QGroupBox(this);
    m_nameGroup->setObjectName(QStringLiteral("grp_spacename"));
    auto* nameLay = new QVBoxLayout(m_nameGroup);
    m_name = new QLineEdit(m_nameGroup);
    m_name->setObjectName(QStringLiteral("edt_spacename"));
    nameLay->addWidget(m_name);
    lay->addWidget(m_nameGroup);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* saveButton = button(this, "btn_spacesave", nrv::texts().word(9));
    auto* copyButton =
        button(this, "btn_spacenew", QStringLiteral("Másolat"), QStringLiteral("Új munkakörnyezet létrehozása a jelenlegi állapotról"));
    auto* cancel = button(this, "btn_spacecancel", QStringLiteral("Mégse"));
    for (QPushButton* b : {saveButton, copyButton, cancel}) {
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    lay->addLayout(buttons);
    lay->addStretch();

    connect(saveButton, &QPushButton::clicked, this, [this] { save(false); });
    connect(copyButton, &QPushButton::clicked, this, [this] { save(true); });
    connect(restore, &QPushButton::clicked, this, &WorkspaceSavePanel::restoreDefaults);
    // The constructor's parameter host hides the method of the same name, so the lambda must reach
    // it through this.
    connect(cancel, &QPushButton::clicked, this, [this] { this->host().dialog()->reject(); });
}

void WorkspaceSavePanel::open(const QString& caption)
{
    runOnDialog(caption, QStringLiteral("space-save"), true);
}

// Remembers the name of the workspace in use before the user can edit the field. save() later
// hands that name to the store as the current one, so a changed text in the field can be told from
// the workspace the panel was opened for. With no workspace in use the name stays empty and the
// group gets the other title.
void WorkspaceSavePanel::prepareToShow()
{
    const QString current = nrv::settings().text(Setting::ProgramLastSpace);
    m_openedWith = current.isEmpty() ? QString() : WorkspaceStore::displayName(current);
    m_name->setText(m_openedWith);
    m_name->setToolTip(m_openedWith);
    m_nameGroup->setTitle(QLatin1Char(' ') + nrv::texts().general(m_openedWith.isEmpty() ? 18 : 19) + QLatin1Char(' '));
}

// Collects the ticked parts and passes them to the store together with the typed name. The dialog
// is accepted only when the store reports success, so after a failure the panel stays open with
// the name and the ticks as they were.
void WorkspaceSavePanel::save(bool asCopy)
{
    WorkspaceParts parts;
    parts.searches = ticked(this, "chk_space3");
    parts.layout = ticked(this, "chk_space4");
    parts.activeFile = ticked(this, "chk_space5");
    parts.addresses = ticked(this, "chk_space6");
    parts.colours = ticked(this, "chk_space7");
    parts.leftPanel = ticked(this, "chk_space8");
    // A copy becomes the workspace in use; "Mentés" saves over the one the panel opened with.
    const QString current = asCopy ? QString() : m_openedWith;
    if (m_workspaces.store().save(m_name->text(), parts, current, WorkspaceStore::Mode::Full, false, false))
        host().dialog()->accept();
}

// Acts at once on the ticked restore boxes and leaves the dialog open. It does not save anything
// itself.
void WorkspaceSavePanel::restoreDefaults()
{
    if (ticked(this, "chk_spacerestore3"))
        m_workspaces.clearSearches(true);
    if (ticked(this, "chk_spacerestore4"))
        m_workspaces.resetToolBars();
    if (ticked(this, "chk_spacerestore5"))
        m_workspaces.clearAddresses();
    if (ticked(this, "chk_spacerestore6"))
        m_workspaces.resetColours();
    // The boxes are unticked afterwards so that a second press does not repeat the reset. The name
    // test spares the boxes of the first column, such as "chk_space3", which still say what a save
    // keeps.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        if (box->objectName().contains(QLatin1String("restore")))
            box->setChecked(false);
}

// ---- open -------------------------------------------------------------------------------

WorkspaceOpenPanel::WorkspaceOpenPanel(InputPanelHost& host, WorkspacePanelHost& workspaces) : InputPanel(host), m_workspaces(workspaces)
{
    setObjectName(QStringLiteral("pMunkaBe"));
    auto* lay = new QVBoxLayout(this);
    auto* spaces = new QGroupBox(QStringLiteral("Munkakörnyezetek"), this);
    spaces->setObjectName(QStringLiteral("spacegrp"));
    auto* spacesLay = new QVBoxLayout(spaces);
    m_spaces = new QListWidget(spaces);
    m_spaces->setObjectName(QStringLiteral("lspaces"));
    spacesLay->addWidget(m_spaces);
    m_clearSearches = checkBox(spaces, "chk_space0", QStringLiteral("Keresett és Cserélt szövegek listájának törlése"), false);
    spacesLay->addWidget(m_clearSearches);
    auto* spaceButtons = new QHBoxLayout;
    auto* del = button(spaces, "btn_spacedel", QStringLiteral("Törlés"), QStringLiteral("A kijelölt munkakörnyezet-állomány törlése"));
    auto* refreshButton = button(spaces, "btn_spacerefresh", QStringLiteral("Frissítés"));
    auto* load =
        button(spaces, "btn_openspace", nrv::texts().word(31),
               QStringLiteral("A jelenlegi -előzőleg nem mentett- munkakörnyezet eldobása és a választott munkakörnyezet betöltése"));
    spaceButtons->addWidget(del);
    spaceButtons->addWidget(refreshButton);
    spaceButtons->addStretch();
    spaceButtons->addWidget(load);
    spacesLay->addLayout(spaceButtons);
    lay->addWidget(spaces);

    m_filesGroup = new QGroupBox(QStringLiteral("Állományai"), this);
    m_filesGroup->setObjectName(QStringLiteral("spacegrp2"));
    auto* filesLay = new QVBoxLayout(m_filesGroup);
    m_files = new QListWidget(m_filesGroup);
    m_files->setObjectName(QStringLiteral("lstspace"));
    filesLay->addWidget(m_files);
    auto* fileButtons = new QHBoxLayout;
    auto* openOne = button(m_filesGroup, "btn_prjopenone", QStringLiteral("Megnyitás"));
    auto* remove = button(m_filesGroup, "btn_prjdel", QStringLiteral("Eltávolítás"),
                          QStringLiteral("Kijelölt állomány törlése a Munkakörnyezetből, majd a Munkakörnyezet elmentése"));
    fileButtons->addStretch();
    fileButtons->addWidget(openOne);
    fileButtons->addWidget(remove);
    filesLay->addLayout(fileButtons);
    lay->addWidget(m_filesGroup, 1);

    // The file list follows the selection, whether the user or refresh() moves it.
    connect(m_spaces, &QListWidget::currentRowChanged, this, [this] { listFiles(); });
    // A double click goes through the button, so it meets the same check for a selected row and
    // sets the same flag.
    connect(m_spaces, &QListWidget::itemDoubleClicked, load, &QPushButton::click);
    connect(load, &QPushButton::clicked, this, [this] {
        if (m_spaces->currentRow() < 0)
            return;
        // Tells open() that the dialog was accepted in order to load. The load is left to open(),
        // which does it once the dialog has closed.
        m_load = true;
        this->host().dialog()->accept();
    });
    connect(del, &QPushButton::clicked, this, &WorkspaceOpenPanel::deleteWorkspace);
    connect(refreshButton, &QPushButton::clicked, this, &WorkspaceOpenPanel::refresh);
    connect(m_files, &QListWidget::currentTextChanged, this, [this](const QString& file) { m_filesGroup->setToolTip(file); });
    connect(m_files, &QListWidget::itemDoubleClicked, this, &WorkspaceOpenPanel::openFile);
    connect(openOne, &QPushButton::clicked, this, &WorkspaceOpenPanel::openFile);
    connect(remove, &QPushButton::clicked, this, &WorkspaceOpenPanel::removeFile);
}

// Runs the dialog and then, if the load button was used, loads the selected workspace. The widgets
// are still read after the dialog has closed: first the box for the searches, then the selected
// name.
void WorkspaceOpenPanel::open(const QString& caption)
{
    const QString current = nrv::settings().text(Setting::ProgramLastSpace);
    QString title = caption;
    if (!current.isEmpty())
        title += QStringLiteral(" (") + fillPlaces(nrv::texts().general(210), {WorkspaceStore::displayName(current)}) + QLatin1Char(')');
    // The flag may still be set from an earlier run, so it is cleared before the dialog starts.
    m_load = false;
    refresh();
    if (!runOnDialog(title, QStringLiteral("space-open"), true) || !m_load)
        return;
    // A ticked box clears the find window's searched and replaced texts before the load.
    if (m_clearSearches->isChecked())
        m_workspaces.clearSearches(false);
    const QString name = chosenName();
    if (name.isEmpty())
        return;
    WorkspaceLoad how;
    // Passes on the menu's tick, which decides whether the load adds to the search histories.
    how.keepSearches = m_workspaces.keepSearches();
    m_workspaces.store().load(name, how, true);
}

// The list shows display names, so the selected text is turned back into the store's name. No
// selection gives an empty string, which the callers take as nothing to do.
QString WorkspaceOpenPanel::chosenName() const
{
    const QListWidgetItem* item = m_spaces->currentItem();
    return item ? WorkspaceStore::nameFromDisplay(item->text()) : QString();
}

// Rebuilds the list and selects the workspace in use, or the first entry when that one is not
// listed. The files of the selected workspace are listed anew as well.
void WorkspaceOpenPanel::refresh()
{
    m_spaces->clear();
    for (const QString& name : WorkspaceStore::names())
        m_spaces->addItem(WorkspaceStore::displayName(name));
    m_spaces->setEnabled(m_spaces->count() > 0);
    const QString current = WorkspaceStore::displayName(WorkspaceStore::currentName());
    // MatchFixedString compares the whole text without regard to case, so a name that differs only
    // in case is still found.
    const QList<QListWidgetItem*> found = m_spaces->findItems(current, Qt::MatchFixedString);
    // Row -1 means no selection and is used when the list is empty.
    m_spaces->setCurrentRow(found.isEmpty() ? (m_spaces->count() > 0 ? 0 : -1) : m_spaces->row(found.first()));
    // With an empty list the row stays at -1 and no change signal comes, so the call is made here
    // too. A second run does no harm, because listFiles() starts by clearing the list.
    listFiles();
}

void WorkspaceOpenPanel::listFiles()
{
    m_files->clear();
    const QString name = chosenName();
    if (name.isEmpty())
        return;
    const QString file = WorkspaceStore::fileOf(name);
    // The workspace's file may have been removed from the disk since the list was filled. The file
    // list has been cleared by then, so it shows no entries of another workspace.
    if (!QFileInfo::exists(file)) {
        failed();
        return;
    }
    m_files->addItems(WorkspaceStore::filesOf(file));
}

// Deletes the selected workspace's file after a question, then brings the panel's list and the
// menu up to date, since both show what is on the disk.
void WorkspaceOpenPanel::deleteWorkspace()
{
    const QString name = chosenName();
    // The empty name is tested first, so no question appears when nothing is selected.
    if (name.isEmpty() || !nrv::messages().confirm(nrv::texts().message(74), true))
        return;
    const QString file = WorkspaceStore::fileOf(name);
    // A file that is already gone is reported like one that could not be removed, and both lists
    // stay unchanged.
    if (!QFileInfo::exists(file) || !FileAccess::removeFileClearingReadOnly(file)) {
        failed();
        return;
    }
    refresh();
    m_workspaces.refreshMenu();
}

// Hands the entry on as it stands, because it may be a file or a web address. The dialog is not
// closed here, so several entries can be opened one after another.
void WorkspaceOpenPanel::openFile()
{
    const QListWidgetItem* item = m_files->currentItem();
    if (item && !item->text().isEmpty())
        m_workspaces.openEntry(item->text());
}

// Takes the selected file out of the workspace in use by closing its document, dropping it from
// the loaded files and saving. Each step depends on the one before it, and a document that stays
// open ends the work before anything is removed.
void WorkspaceOpenPanel::removeFile()
{
    const QString current = WorkspaceStore::currentName();
    // The save at the end writes the workspace in use, so files of another workspace in the list
    // cannot be removed this way. The message names the workspace for which it works.
    if (chosenName().compare(current, Qt::CaseInsensitive) != 0) {
        nrv::messages().showInfo(fillPlaces(nrv::texts().message(21), {WorkspaceStore::displayName(current), crlf()}), MessageLevel::Plain);
        return;
    }
    QListWidgetItem* item = m_files->currentItem();
    if (!item || !loadedFileList().contains(item->text()))
        return;
    // A copy of the text is kept, because the item is deleted before the method ends.
    const QString file = item->text();
    if (!m_workspaces.closeDocument(file)) {
        nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Plain);
        return;
    }
    removeLoadedFile(file);
    // Deleting a QListWidgetItem also takes it out of its list.
    delete item;
    // Saved last, when the file is no longer among the loaded ones.
    m_workspaces.store().saveCurrent(WorkspaceStore::Mode::ActiveFileOnly, true, true);
}

// The factories keep a reference to workspaces and use it when a panel is made, so it must outlive
// the registry's use of them. The panel names match those by which the menu commands look the
// panels up.
void registerWorkspacePanels(PanelRegistry& registry, WorkspacePanelHost& workspaces)
{
    registry.add({QStringLiteral("pMunka"), QSize(520, 400), QStringLiteral("space-save"), PanelPlacement::Origin,
                  [&workspaces](InputPanelHost& host) -> InputPanel* { return new WorkspaceSavePanel(host, workspaces); }});
    registry.add({QStringLiteral("pMunkaBe"), QSize(520, 480), QStringLiteral("space-open"), PanelPlacement::Origin,
                  [&workspaces](InputPanelHost& host) -> InputPanel* { return new WorkspaceOpenPanel(host, workspaces); }});
}
