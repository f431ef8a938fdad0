/*
 * Joins the workspace store to the running program: it gives the store access to the open
 * documents, describes extra sections of the workspace file, and runs the menu entries and panels
 * that save and load. Each section is a pair of functions, one writing to the file and one reading
 * from it. Values for the new-page wizard are held in m_newPage until the wizard exists. The
 * store's signals rebuild the menu, so the code that changes workspaces need not do it. Opening a
 * document schedules a save, except while the program starts or closes.
 */
#include "files/workspace/Workspaces.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <array>

#include "core/widgets/DialogColours.h"
#include "core/ProcessFlags.h"
#include "core/capabilities/WebPages.h"
#include "editor/capabilities/WindowHost.h"
#include "core/panels/InputPanel.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelRegistry.h"
#include "documents/load/OpenCommands.h"
#include "core/LoadedFiles.h"
#include "core/Services.h"
#include "core/TextFormat.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/windows/WindowTable.h"
#include "core/messages/Messages.h"
#include "core/settings/Setting.h"
#include "core/settings/Settings.h"
#include "documents/model/Document.h"
#include "documents/load/TabOpener.h"
#include "documents/save/ClosingLogic.h"
#include "documents/view/DocumentTabs.h"
#include "documents/window/DocumentWorkspace.h"
#include "files/FileManager.h"
#include "files/manager/FilePanel.h"
#include "files/workspace/WorkspacePanels.h"
#include "platform/DesktopLauncher.h"
#include "utils/IniFile.h"
#include "utils/IniRoutines.h"
#include "utils/TextPlaces.h"

// ---- the documents -------------------------------------------------------------------------

class Workspaces::Documents : public WorkspaceDocuments
{
public:
    Documents(DocumentWorkspace& documents, WebPages* webPages) : m_docs(documents), m_webPages(webPages) {}

    QString activeFile() const override
    {
        const DocumentTabs& tabs = m_docs.tabs();
        const Document* d = tabs.documentAt(-1);
        // An untitled document has no file to return to, so it gives an empty string, just as no
        // document does.
        return d && d->hasFile() ? d->path() : QString();
    }
    QStringList openFileList() const override
    {
        QStringList files;
        for (const QString& file : m_docs.tabs().files())
            if (QFileInfo(file).isAbsolute()) // an untitled document's name is no file
                files.append(file);
        return files;
    }
    bool closeAll() override
    {
        DocumentWorkspace* docs = &m_docs;
        ClosingLogic closing(docs->documents(), docs->dialogs());
        // The questions for the open documents come before anything is closed, so a refusal leaves
        // every tab in place.
        if (!closing.askToSave(true))
            return false;
        closing.closeAll(false, false);
        // Success is judged by what is left: one document still open makes the result false.
        return docs->documents().count() == 0;
    }
    void openFiles(const QStringList& files, const QString& active) override
    {
        DocumentWorkspace* docs = &m_docs;
        // Stays -1 when the active file is not in the list, and then the current tab is left
        // alone.
        int activeTab = -1;
        for (const QString& file : files) {
            // A document open already (the file of the command line) keeps its tab.
            int tab = docs->tabs().tabOfFile(file);
            if (tab < 0) {
                // Read when first shown, as a file handed over while the program runs.
                tab = docs->tabs().addWaitingTab(file);
                docs->tabs().refreshTabList(tab, 0);
            }
            addLoadedFile(file);
            // The names are compared exactly, so active must be spelled as it is in files. The tab
            // is only noted here and activated after the loop, when the other tabs have been
            // added.
            if (file == active)
                activeTab = tab;
        }
        if (activeTab >= 0)
            docs->tabs().activateTab(activeTab);
    }
    void openNote(const QString& text) override
    {
        TabOpener::NewOptions options;
        options.initialText = text;
        m_docs.opener().openNew(QLatin1Char('t'), options);
    }
    void openWebPage(const QString& address) override
    {
        if (m_webPages)
            m_webPages->openInBrowserTab(address);
    }

private:
    DocumentWorkspace& m_docs;
    WebPages* m_webPages;
};

// ---- the sections of the workspace's own ----------------------------------------------------

namespace {
const QString kNewPage = QStringLiteral("New_Html");

// The wizard's fields the workspace keeps: key and control name.
using NewPageField = std::pair<const char*, const char*>;
// One table serves saving, loading, reading and filling the wizard, so a field added here takes
// part in all four. The first name is the key in the workspace file: changing it would leave
// values saved earlier unread.
const std::array<NewPageField, 11>& newPageFields()
{
    static const std::array<NewPageField, 11> fields{{{"Charset", "edtnewcharset"},
                                                      {"C1", "edtcolor2"},
                                                      {"C2", "edtcolor3"},
                                                      {"C3", "edtcolor4"},
                                                      {"C4", "edtcolor5"},
                                                      {"C5", "edtcolor6"},
                                                      {"BG", "edt_newbg"},
                                                      {"M1", "edt_newmargin1"},
                                                      {"M2", "edt_newmargin2"},
                                                      {"M3", "edt_newmargin3"},
                                                      {"M4", "edt_newmargin4"}}};
    return fields;
}

// Fields may be line edits or combo boxes, so the widget is found by name first and its kind is
// tested after. A missing field or another kind gives an empty text.
QString fieldText(QWidget* panel, const char* name)
{
    QWidget* w = panel->findChild<QWidget*>(QString::fromLatin1(name));
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    return QString();
}

// The counterpart of fieldText(); a missing field is passed over. A combo box that cannot be
// edited takes the text only if it is among its items.
void setFieldText(QWidget* panel, const char* name, const QString& text)
{
    QWidget* w = panel->findChild<QWidget*>(QString::fromLatin1(name));
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setCurrentText(text);
}

// The colour dialog's own colours as the workspace keeps them: "ColorA=BBGGRR" ... "ColorP=...".
QString colourEntry(int slot)
{
    const QColor c = DialogColours::colour(slot);
    // Slots 0 to 15 give the letters A to P.
    const QString letter = QChar(QLatin1Char('A').unicode() + slot);
    // White stands for an unused slot. It is written with eight digits, which colourOf() reads
    // back as white because it accepts no more than six.
    if (!c.isValid() || c == QColor(Qt::white))
        return QStringLiteral("Color") + letter + QStringLiteral("=FFFFFFFF");
    // Blue takes the high byte and red the low one: slot 2 with red 255, green 128 and blue 0
    // gives "ColorC=0080FF". The padding to six digits keeps the leading zeros.
    const uint bgr = uint(c.blue()) << 16 | uint(c.green()) << 8 | uint(c.red());
    return QStringLiteral("Color") + letter + QLatin1Char('=') + QStringLiteral("%1").arg(bgr, 6, 16, QLatin1Char('0')).toUpper();
}

// Reverses colourEntry(): "ColorC=0080FF" gives red 255 from the low byte, green 128 from the
// middle and blue 0 from the top. Text that is no hexadecimal number becomes white.
QColor colourOf(const QString& entry)
{
    const QString hex = entry.section(QLatin1Char('='), 1);
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    if (!ok || hex.size() > 6)
        return QColor(Qt::white);
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}
} // namespace

// ---- the workspaces -------------------------------------------------------------------------

Workspaces::Workspaces(WindowHost& host, DocumentWorkspace& documents, WindowTable& windows, FileManager* files, WebPages* webPages)
    : QObject(host.parentWidget()),
      m_host(host),
      m_docs(documents),
      m_windows(windows),
      m_files(files),
      m_webPages(webPages),
      m_documents(std::make_unique<Documents>(documents, webPages)),
      m_store(std::make_unique<WorkspaceStore>(*m_documents))
{
    registerSections();
    ActionRegistry& actions = host.actions();
    const auto fileCommands = actions.forArea<Area::Files>();
    // The menu lists the workspaces from when it is made, after its table entries.
    actions.whenMade(cmd::menu::mi_space, this, [this](QMenu* menu) {
        m_menu = menu;
        // Counted before anything is added, since fillMenu() later removes whatever stands from
        // this position on. With five table entries the separator lands at index 5 and the first
        // workspace at index 6.
        m_fixedEntries = int(menu->actions().size());
        fillMenu(false);
    });
    // A tick the loads read (keepSearches), no command of its own.
    fileCommands.handleAsStateRead(cmd::mi_spacekeep, this);
    fileCommands.handle(cmd::mi_spacesave, this, [this] {
        if (m_store->saveCurrent(WorkspaceStore::Mode::Full, false, false))
            nrv::messages().showInfo(fillPlaces(nrv::texts().message(186), WorkspaceStore::displayName(WorkspaceStore::currentName())),
                                     MessageLevel::Plain);
    });
    fileCommands.handle(cmd::mi_spacerefresh, this, [this] {
        // This call may ask its question when there is no workspace. The message below needs at
        // least one, so the two do not follow each other.
        fillMenu(true);
        if (const qsizetype found = WorkspaceStore::names().size(); found > 0)
            nrv::messages().showInfo(fillPlaces(nrv::texts().message(191), QString::number(found)), MessageLevel::Plain);
    });
    // The panels get this object as their WorkspacePanelHost. The two commands below find them by
    // the names registered here.
    registerWorkspacePanels(nrv::panels(), *this);
    fileCommands.handle(cmd::mi_spacesaveedit, this, [this] {
        if (auto* p = panel<WorkspaceSavePanel>("pMunka")) {
            // A hint may hold a short and a long text parted by "|"; the part before it becomes
            // the caption, so "Save|Saves the workspace" gives "Save".
            p->open(m_host.actions().contains(cmd::mi_spacesave) ? m_host.actions().hint(cmd::mi_spacesave).section(QLatin1Char('|'), 0, 0)
                                                                 : QString());
        }
    });
    fileCommands.handle(cmd::mi_spaceopen, this, [this] {
        if (auto* p = panel<WorkspaceOpenPanel>("pMunkaBe"))
            p->open(QStringLiteral("Munkakörnyezet betöltése"));
    });
    connect(m_store.get(), &WorkspaceStore::listChanged, this, [this] { fillMenu(true); });
    // A change of the current workspace only moves the tick, so this rebuild does not ask about an
    // empty folder.
    connect(m_store.get(), &WorkspaceStore::currentChanged, this, [this] { fillMenu(false); });
    // A document the user opens is in the workspace at once, so a crash does not lose it; the
    // files of one drop or one open dialog are kept by one save, after the last of them.
    connect(&documents.opener(), &TabOpener::fileShownFirst, this, [this] {
        // Documents opened during start are left out, since the workspace is still being put
        // together then. While a save is pending, further documents need none of their own: of
        // three dropped files the first schedules it and the other two return here.
        if (nrv::startingUp || nrv::closingFlag || m_savePending)
            return;
        m_savePending = true;
        // A zero timer fires when control is back in the event loop, after the current event has
        // been dealt with.
        QTimer::singleShot(0, this, [this] {
            m_savePending = false;
            // Tested again because closing may have begun between the scheduling and this call.
            if (!nrv::closingFlag)
                m_store->saveCurrent(WorkspaceStore::Mode::Full, false, true);
        });
    });
}

// Defined here because Documents is a complete type only in this file, and the unique_ptr needs
// the complete type to delete it.
Workspaces::~Workspaces() = default;

// Describes four sections and adds them to m_sections: visited addresses, dialog colours, new-page
// defaults and the file manager's page. The functions capture plain pointers or this, so these
// objects must live as long as the sections are used. A load that finds nothing of its own in the
// file changes nothing.
void Workspaces::registerSections()
{
    WebPages* pages = m_webPages;

    WorkspaceSection addresses;
    addresses.name = QStringLiteral("addresses");
    addresses.order = WorkspaceSections::Addresses;
    addresses.save = [pages](IniFile& file, const WorkspaceParts& parts) {
        // A list of one address is not worth keeping.
        if (parts.addresses && pages && pages->visitedAddresses().size() >= 2)
            file.writePrefixedList(QStringLiteral("WebAddress"), QStringLiteral("A"), pages->visitedAddresses());
    };
    addresses.load = [pages](const IniFile& file, const WorkspaceLoad&) {
        if (!pages)
            return;
        QStringList list = pages->visitedAddresses();
        // Loaded addresses are added after those already visited, without duplicates: a and b here
        // with b and c in the file give a, b, c.
        for (const QString& a : file.readPrefixedList(QStringLiteral("WebAddress"), QStringLiteral("A"), 0))
            if (!list.contains(a))
                list.append(a);
        pages->setVisitedAddresses(list);
    };
    m_sections.add(std::move(addresses));

    WorkspaceSection colours;
    colours.name = QStringLiteral("colours");
    colours.order = WorkspaceSections::Colours;
    colours.save = [](IniFile& file, const WorkspaceParts& parts) {
        if (!parts.colours)
            return;
        for (int slot = 0; slot < DialogColours::kCount; ++slot)
            file.writeString(QStringLiteral("Colors"), QString::number(slot), colourEntry(slot));
    };
    colours.load = [](const IniFile& file, const WorkspaceLoad&) {
        // A workspace saved without its colours leaves the present ones as they are.
        if (!file.hasSection(QStringLiteral("Colors")))
            return;
        // The 16 slots are replaced, never added to.
        for (int slot = 0; slot < DialogColours::kCount; ++slot) {
            const QString entry = file.readString(QStringLiteral("Colors"), QString::number(slot));
            // A missing entry, or one with "#" or a space in it, turns the slot white instead of
            // leaving the previous colour in it.
            const bool usable = !entry.isEmpty() && !entry.contains(QLatin1Char('#')) && !entry.contains(QLatin1Char(' '));
            DialogColours::setColour(slot, usable ? colourOf(entry) : QColor(Qt::white));
        }
    };
    m_sections.add(std::move(colours));

    // The new-page wizard's defaults, kept with the workspace when its "Beállítások mentése" box
    // is ticked. The input dialog is big and made when first needed, so the loaded values wait
    // for it, and a workspace saved before it was made keeps them.
    WorkspaceSection newPage;
    newPage.name = QStringLiteral("newpage");
    newPage.order = WorkspaceSections::NewPage;
    newPage.save = [this](IniFile& file, const WorkspaceParts& parts) {
        if (!parts.leftPanel)
            return;
        // An existing wizard is the freshest source and replaces the remembered values. Without
        // one the values of the last load are written back, and if there are none either, the
        // section is not written.
        if (QWidget* wizard = existingPanel("pTunder"))
            m_newPage = newPageOf(wizard);
        if (!m_newPage)
            return;
        // The flag is written even when it is off, so that a later load finds the section and
        // takes the box as unticked.
        file.writeString(kNewPage, QStringLiteral("SaveData"), boolToDigit(m_newPage->keep));
        if (!m_newPage->keep)
            return;
        for (const auto& [key, field] : newPageFields())
            file.writeString(kNewPage, QString::fromLatin1(key), m_newPage->fields.value(QString::fromLatin1(key)));
    };
    newPage.load = [this](const IniFile& file, const WorkspaceLoad&) {
        if (!file.hasSection(kNewPage))
            return;
        NewPageDefaults values;
        values.keep = file.readString(kNewPage, QStringLiteral("SaveData"), QStringLiteral("0")) == QLatin1String("1");
        for (const auto& [key, field] : newPageFields())
            values.fields.insert(QString::fromLatin1(key), file.readString(kNewPage, QString::fromLatin1(key)));
        // Remembered even when the wizard exists, and applied to it at once in that case.
        // Otherwise the handler for a created window below does it.
        m_newPage = values;
        if (QWidget* wizard = existingPanel("pTunder"))
            applyNewPage(wizard, values);
    };
    // Once the input dialog has been made, the waiting values go into its wizard. Nothing happens
    // if no workspace with this section was loaded or saved before.
    connect(&m_windows, &WindowTable::created, this, [this](const QString& name, QWidget*) {
        if (name.compare(QLatin1String("fbeker"), Qt::CaseInsensitive) != 0 || !m_newPage)
            return;
        if (QWidget* wizard = existingPanel("pTunder"))
            applyNewPage(wizard, *m_newPage);
    });
    m_sections.add(std::move(newPage));

    WorkspaceSection files;
    files.name = QStringLiteral("filemanager");
    files.order = WorkspaceSections::FileManager;
    FileManager* manager = m_files;
    files.save = [manager](IniFile& file, const WorkspaceParts&) {
        // Without a file manager or its panel, page 0 is written. Pages 0 to 2 are kept as they
        // are, while page 3 is stored as 0.
        const int page = manager && manager->panel() ? manager->panel()->currentPage() : 0;
        // A remote site's page is gone at the next start.
        file.writeString(QStringLiteral("FileManager"), QStringLiteral("ActivePage"), QString::number(page >= 3 || page < 0 ? 0 : page));
    };
    files.load = [manager](const IniFile& file, const WorkspaceLoad&) {
        // A missing key leaves the current page alone, whereas a present one that holds no number
        // selects page 0.
        if (!manager || !manager->panel() || !file.hasKey(QStringLiteral("FileManager"), QStringLiteral("ActivePage")))
            return;
        manager->panel()->setCurrentPage(toIntOrDefault(file.readString(QStringLiteral("FileManager"), QStringLiteral("ActivePage")), 0));
    };
    m_sections.add(std::move(files));
}

// The cast gives null when the name belongs to a panel of another class or to none, so callers
// test the result before they use it.
template <typename Panel> Panel* Workspaces::panel(const char* name) const
{
    return qobject_cast<Panel*>(m_host.inputPanel(QString::fromLatin1(name)));
}

// Looks the dialog up in the window table and gives null as long as it is not there. Saving and
// loading rely on this to tell whether the wizard can be read or must wait.
QWidget* Workspaces::existingPanel(const char* name) const
{
    // The input dialog is the window table's "fbeker".
    auto* dialog = dynamic_cast<InputPanelHost*>(m_windows.window(QStringLiteral("fbeker")));
    return dialog ? dialog->panel(QString::fromLatin1(name)) : nullptr;
}

// Reads the wizard's present state. The fields are collected whatever the box says; whether they
// are written is decided by the section's save.
Workspaces::NewPageDefaults Workspaces::newPageOf(QWidget* wizard)
{
    NewPageDefaults values;
    const auto* keep = wizard->findChild<QCheckBox*>(QStringLiteral("chk_newsave"));
    values.keep = keep && keep->isChecked();
    for (const auto& [key, field] : newPageFields())
        values.fields.insert(QString::fromLatin1(key), fieldText(wizard, field));
    return values;
}

// Fills the wizard from remembered values. A key that is missing from them gives an empty text,
// which clears its field.
void Workspaces::applyNewPage(QWidget* wizard, const NewPageDefaults& values)
{
    if (auto* keep = wizard->findChild<QCheckBox*>(QStringLiteral("chk_newsave")))
        keep->setChecked(values.keep);
    for (const auto& [key, field] : newPageFields())
        setFieldText(wizard, field, values.fields.value(QString::fromLatin1(key)));
}

void Workspaces::resetToolBars()
{
    m_host.resetToolBars();
}

void Workspaces::clearAddresses()
{
    if (m_webPages)
        m_webPages->setVisitedAddresses({});
}

// White marks a slot as unused, in line with what colourEntry() writes for it.
void Workspaces::resetColours()
{
    for (int slot = 0; slot < DialogColours::kCount; ++slot)
        DialogColours::setColour(slot, QColor(Qt::white));
}

bool Workspaces::closeDocument(const QString& file)
{
    // A file without a tab counts as closed, so the open panel can still take it out of the
    // workspace.
    if (m_docs.tabs().tabOfFile(file) < 0)
        return true;
    return ClosingLogic(m_docs.documents(), m_docs.dialogs()).closeFile(file, true);
}

void Workspaces::openEntry(const QString& entry)
{
    // The beginning of the entry is tested first, then whether it exists on the disk. What fits
    // neither is left to openName().
    if (entry.startsWith(QLatin1String("http://")) || entry.startsWith(QLatin1String("www."))) {
        if (m_webPages)
            m_webPages->openInBrowserTab(entry);
    } else if (QFileInfo::exists(entry)) {
        m_docs.opener().openFile(entry);
    } else {
        m_docs.openCommands().openName(entry);
    }
}

bool Workspaces::keepSearches() const
{
    return m_host.actions().isChecked(cmd::mi_spacekeep);
}

// Loads the workspace in use when the program starts. The third argument is true for start modes 0
// and 4, as it is in the loads the user asks for.
void Workspaces::loadAtStart(bool shiftAtStart)
{
    const int startMode = nrv::settings().integer(Setting::ProgramStartMode);
    WorkspaceLoad how;
    how.startup = true;
    m_store->load(WorkspaceStore::currentName(), how, startMode == 0 || startMode == 4, shiftAtStart);
}

void Workspaces::saveBeforeClose()
{
    m_store->saveCurrent(WorkspaceStore::Mode::ActiveFileOnly, false, false);
}

void Workspaces::completeAtClose()
{
    m_store->saveCurrent(WorkspaceStore::Mode::Complete, true, false);
}

// Replaces the workspace entries at the end of the menu. With ask set, an empty list leads to an
// offer to open the workspace folder; this also works before the menu is made.
void Workspaces::fillMenu(bool ask)
{
    // This list is a copy, so the positions stay valid while entries are taken out of the menu.
    const QList<QAction*> entries = m_menu ? m_menu->actions() : QList<QAction*>();
    for (int i = m_fixedEntries; i < entries.size(); ++i) {
        m_menu->removeAction(entries.at(i));
        // The rebuild may run inside the triggered signal of one of these entries, so they must
        // not be deleted on the spot.
        entries.at(i)->deleteLater();
    }
    // Not made yet, the menu lists them when it is: only the question about none is due now.
    if (!m_menu && !ask)
        return;
    const QStringList names = WorkspaceStore::names();
    if (names.isEmpty()) {
        if (ask) {
            const QString nl = crlf();
            const QString text =
                fillPlaces(nrv::texts().message(14), {nl + QDir::toNativeSeparators(WorkspaceStore::folder()) + nl + nl, nl + nl});
            if (nrv::messages().confirm(text, true)) {
                // The folder may not exist yet and has to be there before it can be shown. If it
                // cannot be opened, its path is displayed instead.
                QDir().mkpath(WorkspaceStore::folder());
                if (!nrv::launcher().openUrl(QUrl::fromLocalFile(WorkspaceStore::folder())))
                    nrv::messages().showInfo(WorkspaceStore::folder(), MessageLevel::Error);
            }
        }
        return;
    }
    if (!m_menu)
        return;
    m_menu->addSeparator();
    // The group is exclusive by default, so one entry at a time carries the tick.
    auto* group = new QActionGroup(m_menu);
    const QString current = WorkspaceStore::currentName();
    for (const QString& name : names) {
        QAction* entry = m_menu->addAction(WorkspaceStore::displayName(name));
        entry->setCheckable(true);
        entry->setChecked(name.compare(current, Qt::CaseInsensitive) == 0);
        group->addAction(entry);
        // The name is captured by value, since the loop variable is gone by the time the entry is
        // clicked.
        connect(entry, &QAction::triggered, this, [this, name] { chooseFromMenu(name); });
    }
}

// Switches to the workspace clicked in the menu, after saving the one in use with the parts taken
// from the settings.
void Workspaces::chooseFromMenu(const QString& name)
{
    const QString current = WorkspaceStore::currentName();
    if (name.compare(current, Qt::CaseInsensitive) == 0) {
        fillMenu(false); // clicking the current one changes nothing
        return;
    }
    // The workspace in use is saved under its own name before the other one comes.
    m_store->save(current, WorkspaceStore::partsFromSettings(), current, WorkspaceStore::Mode::Full, false, false);
    WorkspaceLoad how;
    how.keepSearches = keepSearches();
    // The click has already moved the tick to the chosen entry. After a failed load the rebuild
    // puts it back on the workspace in use.
    if (!m_store->load(name, how, true))
        fillMenu(false);
}
