/*
 * Builds the program's popup and drop-down menus from numbered kinds of item lists and carries out
 * the picked item. UniversalMenuModel::build makes a list from the sources the constructor
 * registers, fill turns it into actions, and a pick goes to an existing command or to run. A
 * second path recalls commands: record notes those used, showUsedActions lists them, and
 * runHistoryEntry starts one again. prepareEditorMenu puts a section about the text at the clicked
 * place into the editor's menu. Tab and connection numbers taken when a menu is built are checked
 * again when its item runs.
 */
#include "app/ContextMenuWiring.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTabWidget>

#include <QMainWindow>
#include "app/FeatureSet.h"
#include "files/linkcheck/UrlDetailsPage.h"
#include "html/insertion/MarkupInserter.h"
#include "html/insertion/TemplateInsertion.h"
#include "core/ProcessFlags.h"
#include "core/capabilities/ActiveDocument.h"
#include "core/commands/ActionRegistry.h"
#include "app/CloseSequence.h"
#include "app/FileServices.h"
#include "app/frame/MessageCentre.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/capabilities/RemoteSites.h"
#include "core/SoftAssert.h"
#include "core/TextTables.h"
#include "core/commands/CommandIds.h"
#include "core/routines/DesktopActions.h"
#include "core/routines/TemplateFilling.h"
#include "core/settings/CodeTemplates.h"
#include "core/widgets/RowCopy.h"
#include "documents/workspace/DocumentWorkspace.h"
#include "documents/text/TextKindChecks.h"
#include "documents/load/TabOpener.h"
#include "documents/view/DocumentTabs.h"
#include "documents/save/SaveCommands.h"
#include "editor/clips/ClipLibraryLoader.h"
#include "editor/contextmenu/TextContext.h"
#include "editor/control/DocEditor.h"
#include "editor/lang/LangDefinitions.h"
#include "textops/textsets/TextSetsFeature.h"
#include "textops/useroperations/UserOperationsFeature.h"
#include "documents/completion/CompletionFeature.h"
#include "files/FileManagerFeature.h"
#include "documents/save/RemoteCopies.h"
#include "files/jobs/UrlDownloads.h"
#include "platform/FileDialogs.h"
#include "utils/DownloadNames.h"
#include "utils/FileRoutines.h"
#include "utils/TextPlaces.h"

namespace {
// The drop-down menu addDropDown made for a button, kept while the button hides it.
constexpr char kDropDownMenu[] = "nrvDropDownMenu";

const char* const ItemProperty = "norvaneMenuItem";

QString cleanText(const QString& caption)
{
    return UniversalMenuModel::cleanCaption(caption);
}

} // namespace

// fill keeps the whole item in a QVariant as a property of its action, and Qt needs the type
// declared for that.
Q_DECLARE_METATYPE(UniversalMenuItem)

// The tool bars' lock, which the window owns.
class ContextMenuWiring::ToolBarLock : public ToolBarState
{
public:
    // Read from the settings on each call, so a menu built after the lock changed shows the new
    // state; only the value 1 counts as locked.
    bool toolBarsLocked() const override { return nrv::settings().integer(Setting(241)) == 1; }
};

// Kinds 41 and 42: the automatic refresh's item says what it does.
class ContextMenuWiring::ComparisonRefresh : public ComparisonRefreshSource
{
public:
    explicit ComparisonRefresh(const ActionRegistry& actions) : m_actions(actions) {}
    QString autoRefreshHint() const override
    {
        // The status tip is taken when the menu is built, so the item follows the command's
        // present wording. Without the command the hint is empty.
        const QAction* a = m_actions.action(cmd::mi_compare14);
        return a ? a->statusTip() : QString();
    }

private:
    const ActionRegistry& m_actions;
};

// Kind 24: the document tabs' captions and their most-recently-used list.
class ContextMenuWiring::DocumentTabSource : public TabSource
{
public:
    explicit DocumentTabSource(const ContextMenuWiring& owner) : m_owner(owner) {}
    QString tabCaption(int index) const override
    {
        // The workspace may be null; captions and history are then empty and the menu is built
        // from nothing.
        DocumentWorkspace* docs = m_owner.m_documents;
        return docs ? docs->tabs().page()->tabText(index) : QString();
    }
    QStringList tabHistory() const override
    {
        DocumentWorkspace* docs = m_owner.m_documents;
        return docs ? docs->tabs().tabList().entries() : QStringList();
    }

private:
    const ContextMenuWiring& m_owner;
};

// Kind 23: where the save drop-down offers to save: the active document's folder, then the
// desktop, the documents and the home folder.
class ContextMenuWiring::SaveFolderSource : public DocumentFolderSource
{
public:
    explicit SaveFolderSource(const ContextMenuWiring& owner) : m_owner(owner) {}
    QString saveDialogFolder() const override { return documentFolder(); }
    QStringList standardFolders() const override
    {
        QStringList out;
        for (auto place : {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation, QStandardPaths::HomeLocation})
            out << QDir::toNativeSeparators(QStandardPaths::writableLocation(place));
        return out;
    }
    QString documentFolder() const override
    {
        // A document without an absolute path has no folder yet, so the result is empty.
        // "/work/site/a.html" gives "/work/site", written with the platform's separators.
        const QString file = m_owner.m_activeDocument.fileName();
        return file.isEmpty() || !QFileInfo(file).isAbsolute() ? QString() : QDir::toNativeSeparators(QFileInfo(file).absolutePath());
    }

private:
    const ContextMenuWiring& m_owner;
};

// Kinds 31 and 32: the local pane's folder and favourite folders to download into, and the
// open remote connections to upload through.
class ContextMenuWiring::RemoteTransferSource : public FilePaneSource, public UploadSource
{
public:
    explicit RemoteTransferSource(const ContextMenuWiring& owner) : m_owner(owner) {}
    QStringList favouriteFolders() const override
    {
        const FileManagerFeature* files = m_owner.m_features.fileManager;
        return files ? files->favouriteFolders() : QStringList();
    }
    bool fileManagerOnFirstPage() const override
    {
        const FileManagerFeature* files = m_owner.m_features.fileManager;
        return files && files->localPageInFront();
    }
    QString leftPaneFolder() const override
    {
        const FileManagerFeature* files = m_owner.m_features.fileManager;
        return files ? files->leftPaneFolder() : QString();
    }
    // A saved document outside the working copies, or on the local page its first selected file.
    QString uploadName() const override
    {
        // The page check is true only with a file manager, so the pointer needs no test of its
        // own. With nothing selected value(0) is an empty string, and the name comes out empty
        // too.
        if (fileManagerOnFirstPage())
            return QFileInfo(m_owner.m_features.fileManager->selectedLocalFiles().value(0)).fileName();
        const QString file = m_owner.m_activeDocument.fileName();
        // The comparison is made on the absolute path, as text from its start: a document under
        // the folder of the remote working copies offers no name here.
        if (file.isEmpty() || !QFileInfo(file).isAbsolute() || QFileInfo(file).absoluteFilePath().startsWith(RemoteCopies::folder()))
            return {};
        return QFileInfo(file).fileName();
    }
    QVector<Connection> connections() const override
    {
        QVector<Connection> out;
        // The order of openConnections must be kept. uploadThrough reads an item's hint as an
        // index into that same list, so sorting or skipping entries here would send files through
        // the wrong connection.
        if (RemoteSites* sites = nrv::remoteSites())
            for (const RemoteSites::OpenConnection& c : sites->openConnections())
                out.push_back({c.user, c.host, c.folder});
        return out;
    }

private:
    const ContextMenuWiring& m_owner;
};

// The sources receive `*this` while the object is still being built. That works because their
// constructors only store the reference; one that read the owner's members there could meet
// members not yet set.
ContextMenuWiring::ContextMenuWiring(const Services& services, QObject* parent)
    : QObject(parent),
      m_window(services.window),
      m_actions(services.actions),
      m_documents(services.documents),
      m_activeDocument(services.activeDocument),
      m_features(services.features),
      m_messages(services.messages),
      m_files(services.files),
      m_startup(services.startup),
      m_editorEvents(services.editorEvents),
      m_toolBarLock(std::make_unique<ToolBarLock>()),
      m_tabSource(std::make_unique<DocumentTabSource>(*this)),
      m_saveFolders(std::make_unique<SaveFolderSource>(*this)),
      m_comparisonRefresh(std::make_unique<ComparisonRefresh>(services.actions)),
      m_remoteTransfers(std::make_unique<RemoteTransferSource>(*this))
{
    // These are plain pointers to objects the unique pointers own. One object answers for both the
    // file panes and the upload, since what can be uploaded depends on the pane in front. The
    // table must be filled before a menu is built from it.
    m_registered.filePanes = m_remoteTransfers.get();
    m_registered.upload = m_remoteTransfers.get();
    m_registered.comparison = m_comparisonRefresh.get();
    m_registered.documentFolders = m_saveFolders.get();
    m_registered.toolBars = m_toolBarLock.get();
    m_registered.tabs = m_tabSource.get();
    // A right click on a document tab: its close item and the tabs used last.
    if (DocumentWorkspace* docs = m_documents) {
        // The tab's index travels as text in the list argument, so a click on the third tab passes
        // "2". A click beside the tabs gives -1 and shows no menu.
        QTabBar* bar = docs->tabs().page()->tabBar();
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(bar, &QWidget::customContextMenuRequested, this, [this, bar](const QPoint& at) {
            if (const int index = bar->tabAt(at); index >= 0)
                show(24, {}, true, QString::number(index));
        });
    }
    // Drop-downs of tool-bar buttons: the save button's folders to save in (`misave1`), the
    // colour button's colour picker.
    addDropDown(cmd::mi_save, QStringLiteral("misave1"), 23);
    addDropDown(cmd::mi_color, QStringLiteral("TBSubmenuItem17"), 6);
    m_menu = new QMenu(&m_window);
    m_menu->setObjectName(QStringLiteral("pUni"));
    m_usedMenu = new QMenu(&m_window);
    m_usedMenu->setObjectName(QStringLiteral("pUsedActions"));
    // The fixed first item; nothing fills it, so it stays hidden.
    m_userItem = m_usedMenu->addAction(QStringLiteral("Felhasználói"));
    m_userItem->setObjectName(QStringLiteral("miuser"));
    m_userItem->setVisible(false);

    // Every grid and list of the program gets its copy popup.
    m_copyPopups = new CopyPopupFilter(
        [this](const QString& text) {
            if (DocumentWorkspace* d = m_documents) {
                TabOpener::NewOptions options;
                options.initialText = text;
                d->opener().openNew(QLatin1Char('t'), options);
            }
        },
        [] { nrv::messages().showTip(23); }, this);
    // Installed on the application, the filter sees the events of every window in the program's
    // main thread, including windows made later.
    qApp->installEventFilter(m_copyPopups);
    connectCommands();
    connectRecording();
}

ContextMenuWiring::~ContextMenuWiring()
{
    // Taken off here, while the filter still exists; as a child of this object it is deleted only
    // afterwards, in the QObject destructor.
    qApp->removeEventFilter(m_copyPopups);
}

// Collects the registry's tool bars and adds those found under the window that it does not list,
// each bar once. A command can stand on several bars, so the result may hold several buttons; a
// bar without the command gives no button.
QList<QToolButton*> ContextMenuWiring::toolButtonsOf(QAction* command) const
{
    QList<QToolBar*> bars = m_actions.toolBars();
    for (QToolBar* bar : m_window.findChildren<QToolBar*>())
        if (!bars.contains(bar))
            bars << bar;
    QList<QToolButton*> buttons;
    for (QToolBar* bar : bars)
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(command)))
            buttons << button;
    return buttons;
}

// Gives every tool button of the command its own menu, refilled each time it opens so that folders
// and states are current. A button that already has a menu, or that carries the property from an
// earlier call, is passed over, so calling again adds nothing to it. Buttons made after the call
// have no drop-down until the next one.
void ContextMenuWiring::addDropDown(ActionId command, const QString& menuName, int kind)
{
    QAction* a = m_actions.action(command);
    if (!a)
        return;
    for (QToolButton* button : toolButtonsOf(a)) {
        if (button->menu() || button->property(kDropDownMenu).isValid())
            continue;
        auto* menu = new QMenu(button);
        menu->setObjectName(menuName);
        connect(menu, &QMenu::aboutToShow, this, [this, menu, kind] {
            menu->clear();
            fill(menu, UniversalMenuModel::build(kind, {}, {}, {}, m_registered));
        });
        // setMenu does not take ownership: the button owns the menu as its parent, and the
        // property keeps it findable while setDropDownShown has detached it.
        button->setProperty(kDropDownMenu, QVariant::fromValue<QObject*>(menu));
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

// Hiding detaches the menu and leaves the button plain; showing attaches the same menu from the
// property. Buttons that addDropDown never served have no such property and stay untouched.
void ContextMenuWiring::setDropDownShown(ActionId command, bool shown)
{
    QAction* a = m_actions.action(command);
    if (!a)
        return;
    for (QToolButton* button : toolButtonsOf(a)) {
        auto* menu = qobject_cast<QMenu*>(button->property(kDropDownMenu).value<QObject*>());
        if (!menu)
            continue;
        button->setMenu(shown ? menu : nullptr);
        button->setPopupMode(shown ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    }
}

// Gives the download and upload commands submenus, kinds 31 and 32, that are filled on opening.
// With a popup it also sets, before each showing, whether the two commands apply; a null popup
// skips only that part.
void ContextMenuWiring::addFilePanelTransfers(QMenu* popup)
{
    QAction* down = m_actions.action(cmd::mi_filedown);
    QAction* up = m_actions.action(cmd::mifileup);
    for (auto [a, kind] : {std::pair{down, 31}, std::pair{up, 32}}) {
        if (!a)
            continue;
        if (!a->menu())
            a->setMenu(new QMenu(&m_window));
        QMenu* menu = a->menu();
        menu->setObjectName(kind == 31 ? QStringLiteral("subfiledown") : QStringLiteral("subfileup"));
        menu->setToolTipsVisible(true);
        connect(menu, &QMenu::aboutToShow, this, [this, menu, kind] {
            menu->clear();
            fill(menu, UniversalMenuModel::build(kind, {}, {}, {}, m_registered));
        });
        // Run on its own (a shortcut, the used-actions history) the command opens its list at the mouse.
        m_actions.handle(kind == 31 ? cmd::mi_filedown : cmd::mifileup, this, [menu] { menu->popup(QCursor::pos()); });
    }
    if (!popup)
        return;
    popup->setToolTipsVisible(true);
    connect(popup, &QMenu::aboutToShow, this, [this, down, up] {
        RemoteSites* sites = nrv::remoteSites();
        const auto state = [](QAction* a, bool on, const QString& reason) {
            // The usual tool tip is saved the first time only. On later showings the tip may
            // already be the reason for being disabled, and saving that would lose the command's
            // own text.
            if (!a)
                return;
            // The command's own tip comes back once it applies again.
            if (!a->property("appliesTip").isValid())
                a->setProperty("appliesTip", a->toolTip());
            a->setEnabled(on);
            a->setToolTip(on ? a->property("appliesTip").toString() : reason);
        };
        state(down, sites && !sites->shownRemoteFolder().isEmpty(),
              QStringLiteral("Letöltéshez nyisson meg egy távoli kapcsolatot, és válassza ki a lapját."));
        // Two conditions, two reasons: without a connection the tip asks for one. With a
        // connection but an empty upload list it asks for a file to be selected, since kind 32 is
        // built here just to see whether it would offer anything.
        const bool connected = !m_remoteTransfers->connections().isEmpty();
        state(up, connected && !UniversalMenuModel::build(32, {}, {}, {}, m_registered).isEmpty(),
              connected ? QStringLiteral("Nincs feltölthető állomány: jelöljön ki egy állományt a helyi lapon.")
                        : QStringLiteral("Feltöltéshez nyisson meg egy távoli kapcsolatot."));
    });
}

// Downloads the remote page's selection into the item's folder. An item without a folder asks for
// one, starting at the document's folder, and cancelling ends the download quietly. Ctrl is passed
// on to the download and also suppresses the tip.
void ContextMenuWiring::downloadInto(const UniversalMenuItem& item, bool ctrl)
{
    if (!ctrl)
        nrv::messages().showTip(31);
    RemoteSites* sites = nrv::remoteSites();
    if (!sites || sites->shownRemoteFolder().isEmpty())
        return;
    QString folder = item.hint;
    if (folder.isEmpty()) {
        const QString start = m_saveFolders->documentFolder();
        // A chooser set in m_chooseFolder takes the place of the system dialog.
        folder = m_chooseFolder ? m_chooseFolder(start) : QFileDialog::getExistingDirectory(&m_window, cleanText(item.caption), start);
        if (folder.isEmpty())
            return;
    }
    // Menu hints carry native separators, while the download gets Qt's form: on Windows "C:\work"
    // becomes "C:/work".
    if (!sites->downloadShownSelection(QDir::fromNativeSeparators(folder), ctrl))
        nrv::messages().showInfo(QStringLiteral("Nincs letölthető állomány kijelölve a távoli lapon."), MessageLevel::Information);
}

void ContextMenuWiring::uploadThrough(const UniversalMenuItem& item)
{
    FileManagerFeature* files = m_features.fileManager;
    RemoteSites* sites = nrv::remoteSites();
    bool ok = false;
    const int index = item.hint.toInt(&ok);
    // The hint is an index from the time the menu was built, and a connection may have closed
    // since. With two connections open, "0" and "1" pass, while "2", a negative number or text
    // that is no number does nothing.
    if (!files || !sites || !ok || index < 0 || index >= sites->openConnections().size())
        return;
    const QStringList selected = files->selectedLocalFiles();
    // The empty selection is tested first, so the upload is never asked to send nothing; that case
    // and a refused upload give the same message.
    if (selected.isEmpty() || !sites->uploadThrough(index, selected))
        nrv::messages().showInfo(QStringLiteral("Nincs feltölthető állomány kijelölve a helyi lapon."), MessageLevel::Information);
}

// Finds a command by its object name, in the registry first and then among all objects under the
// window, which also reaches actions that were never registered. The result is null when neither
// knows the name.
QAction* ContextMenuWiring::boundAction(const QString& name) const
{
    if (QAction* a = m_actions.actionNamed(name))
        return a;
    return m_window.findChild<QAction*>(name);
}

// Appends the items to the target. A separator is only noted and gets written before the next item
// that really appears, so none can lead, trail or double. For A, separator, a command left out,
// separator, C the menu shows A, one separator, C.
void ContextMenuWiring::fill(QMenu* target, const QVector<UniversalMenuItem>& items)
{
    bool separatorDue = false;
    for (const UniversalMenuItem& item : items) {
        if (item.type == UniversalMenuItem::Type::Separator) {
            separatorDue = !target->actions().isEmpty();
            continue;
        }
        QAction* a = nullptr;
        if (item.type == UniversalMenuItem::Type::Action) {
            QAction* bound = boundAction(item.action);
            if (!bound || ActionRegistry::isComingLater(bound))
                continue; // commands not built are left out of these menus
            if (separatorDue)
                target->addSeparator();
            // The menu gets a copy of the command, with its state as it is now, because the prefix
            // and the item's own caption must not change the command itself. Picking the copy
            // triggers the real command, which then does its own toggling.
            a = target->addAction(bound->icon(), item.prefix + (item.caption.isEmpty() ? bound->text() : item.caption));
            a->setEnabled(bound->isEnabled());
            a->setCheckable(bound->isCheckable());
            a->setChecked(bound->isChecked());
            // The suffix keeps the copy apart from its command: these menus can hang under the
            // window, where boundAction searches by name.
            a->setObjectName(item.action + QStringLiteral("_uni"));
            connect(a, &QAction::triggered, bound, &QAction::trigger);
        } else {
            if (separatorDue)
                target->addSeparator();
            a = target->addAction(item.icon.isEmpty() ? QIcon() : QIcon::fromTheme(item.icon), item.caption);
            if (item.checked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            if (!item.name.isEmpty())
                a->setObjectName(item.name);
            a->setToolTip(item.hint);
            a->setProperty(ItemProperty, QVariant::fromValue(item));
            // The item is captured by value, since the list it came from is gone by the time of
            // the click. The modifier keys are read at the click, not when the menu was built.
            connect(a, &QAction::triggered, this, [this, item] { run(item, QApplication::keyboardModifiers()); });
        }
        separatorDue = false;
    }
}

// The screen point just below the caret's line, so that a menu opened there leaves the line
// readable. The line number counts from 1 and the height is asked by an index from 0, hence the
// subtraction.
QPoint ContextMenuWiring::caretPoint(DocEditor* editor) const
{
    const QPoint caret = editor->pointAtCoord(editor->caretXY());
    return editor->viewport()->mapToGlobal(caret + QPoint(0, editor->textHeight(editor->caretY() - 1)));
}

// Fills the one shared menu anew and pops it up at the mouse, or under the caret when there is an
// editor and `atMouse` is false. Nothing opens while the program closes or when the list comes out
// empty. popup returns at once, so the pick reaches run later, through the action's signal.
void ContextMenuWiring::show(int kind, const QString& name, bool atMouse, const QString& list, const QString& hint)
{
    if (nrv::closingFlag)
        return;
    m_menu->clear();
    fill(m_menu, UniversalMenuModel::build(kind, name, list, hint, m_registered));
    // Only the comment menu numbers its items itself.
    if (!UniversalMenuModel::automaticAccelerators(kind))
        for (QAction* a : m_menu->actions())
            if (!a->text().startsWith(QLatin1Char('&')))
                a->setText(a->text().replace(QLatin1Char('&'), QLatin1String("&&")));
    if (m_menu->isEmpty())
        return;
    DocEditor* editor = m_activeDocument.editor();
    m_menu->popup(atMouse || !editor ? QCursor::pos() : caretPoint(editor));
}

void ContextMenuWiring::comingLater(const QString& caption)
{
    nrv::messages().showComingLater(cleanText(caption));
}

void ContextMenuWiring::insertText(const QString& text, int caretBack)
{
    // The universal menu inserts at the caret, wrapping a selection, as the HTML tools do.
    NRV_CHECK(m_features.markup, return );
    m_features.markup->insertAtCaret({.code = text, .caretBack = caretBack});
}

void ContextMenuWiring::insertFontSize(const QString& caption)
{
    // Template 48 is the font tag with its size parameter; template 18 closes it.
    const QString body = nrv::codeTemplates().templateBody(48);
    // The template's text up to its first bar is the opening part; an empty template falls back to
    // the bare font tag, still without its closing bracket, because the size attribute is added
    // below.
    QString open = body.section(QLatin1Char('|'), 0, 0);
    if (open.isEmpty())
        open = QStringLiteral("<font");
    const QString close = nrv::codeTemplates().templateBody(18);
    nrv::codeTemplates().lastUsed = 48;
    // The 7 is the length of the fallback closing tag, which puts the caret between the two tags,
    // ready for the text.
    insertText(open + QStringLiteral(" size=\"") + cleanText(caption) + QStringLiteral("\">")
                   + (close.isEmpty() ? QStringLiteral("</font>") : close),
               7);
}

// Carries out the picked item by its command. The item's hint holds the argument, and its meaning
// changes with the command: a folder, an index, a name or a one-digit choice. Areas that may be
// absent are tested before use in most cases, and their items then do nothing.
void ContextMenuWiring::run(const UniversalMenuItem& item, Qt::KeyboardModifiers modifiers)
{
    if (nrv::closingFlag)
        return;
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (item.command) {
    case UniversalCommand::FontSize:
        m_history.record(item.name);
        insertFontSize(item.caption);
        // Shift opens the template just used, unless the recall shortcut holds it down.
        if (!m_history.takeRecall() && (modifiers & Qt::ShiftModifier) && m_editTemplate)
            m_editTemplate();
        break;
    case UniversalCommand::ColorPick:
        if (QAction* pick = m_actions.action(cmd::mi_colorpick))
            pick->trigger();
        break;
    case UniversalCommand::InsertDate:
        insertText(item.caption);
        break;
    case UniversalCommand::BrowserHistory:
        openAddressInBrowser(item.caption);
        break;
    case UniversalCommand::ToolBars: {
        // The three items are the tool-bar menu's own commands: customise, lock, keys.
        const ActionId id = item.caption == nrv::texts().general(271) ? cmd::mitoolbar2
            : item.caption == nrv::texts().general(34)                ? cmd::mitoolbar3
                                                                      : cmd::mitoolbar1;
        if (QAction* a = m_actions.action(id))
            a->trigger();
        break;
    }
    case UniversalCommand::Comment:
        if (item.hint.isEmpty())
            m_documents->opener().show(ProgramFolders::dataPath(QStringLiteral("Data/programmodes.ini")));
        else if (m_comment)
            m_comment(item.hint);
        else
            comingLater(item.caption);
        break;
    case UniversalCommand::LoadClipLibrary:
        if (m_features.completion)
            m_features.completion->loader().load(item.hint, true);
        break;
    case UniversalCommand::SaveAsIn:
        if (m_documents)
            SaveCommands(m_documents->documents(), m_documents->dialogs()).saveAs(item.hint);
        break;
    case UniversalCommand::CloseTab: {
        bool ok = false;
        const int index = item.hint.toInt(&ok);
        // The tab may have closed since the menu was built, so the index is tested against the
        // present count.
        if (ok && m_documents && index >= 0 && index < m_documents->tabs().count())
            m_documents->tabs().closeTab(index);
        break;
    }
    case UniversalCommand::ActivateTab:
        if (m_documents)
            m_documents->tabs().activateEntry(item.hint);
        break;
    // Treats the clipboard text as a path. Hints 1 and 2 insert it relative to the document,
    // differing in the last argument, and hint 3 inserts a whole tag for the file. The editor gets
    // the focus back afterwards.
    case UniversalCommand::PasteSpecial: {
        DocEditor* e = m_activeDocument.editor();
        const QString path = QApplication::clipboard()->text().trimmed();
        const QString base = m_activeDocument.fileName();
        if (e && (item.hint == QLatin1String("1") || item.hint == QLatin1String("2")) && !path.isEmpty()) {
            // The base is the document's folder with a closing slash: "/site/page.html" gives
            // "/site/". A document without a name passes an empty base.
            QString relative = relativeInsertPath(path, base.isEmpty() ? QString() : QFileInfo(base).absolutePath() + QLatin1Char('/'),
                                                  QString(), item.hint == QLatin1String("2"));
            insertText(relative);
        } else if (e && item.hint == QLatin1String("3") && !path.isEmpty()) {
            insertText(buildFileTag(path, QString(), true, true, false, false, base, programCodeTemplates()));
        } else {
            comingLater(item.caption);
        }
        if (e)
            e->setFocus();
        break;
    }
    case UniversalCommand::TextOperationSet:
        // Directed paste through a set: the clipboard text runs through it into the editor.
        if (auto* sets = m_features.textSets)
            sets->runSet(item.hint, TextSetsFeature::Target::ClipboardIntoEditor);
        break;
    case UniversalCommand::StatusPanel:
        // The simple display is switched off first, and then the short status information is
        // refreshed with an empty text.
        if (item.hint == QLatin1String("1")) {
            if (QAction* simple = m_actions.action(cmd::mi_displaysimple))
                simple->setChecked(false);
            m_messages.showStatusShortInfo(QString(), false);
        }
        break;
    case UniversalCommand::DownloadInto:
        downloadInto(item, ctrl);
        break;
    case UniversalCommand::UploadThrough:
        uploadThrough(item);
        break;
    case UniversalCommand::ComparisonPage:
        if (QAction* a = m_actions.action(item.hint == QLatin1String("1") ? cmd::micompare7 : cmd::micompare6))
            a->trigger();
        break;
    case UniversalCommand::RecentEntry: {
        const QString entry = item.caption;
        // A closing slash or backslash marks a folder, which goes to the file manager:
        // "/work/site/" is shown there, "/work/a.html" opens as a document.
        if (entry.endsWith(QLatin1Char('/')) || entry.endsWith(QLatin1Char('\\')))
            showPath(entry, 1);
        else if (m_documents)
            m_documents->opener().show(entry);
        break;
    }
    case UniversalCommand::Address:
        // The item carries the address command as a number. A value that matches no case in
        // runAddress does nothing.
        runAddress(AddressCommand(item.subCommand), item.hint, modifiers);
        break;
    case UniversalCommand::Tidy:
        runTidyItem(item, modifiers);
        break;
    default:
        comingLater(item.caption);
        break;
    }
}

// Carries out one command on an address found in a document. Opening, downloading and running go
// through the file manager's download service and do nothing without it, apart from an address
// that belongs to a remote site, which can open by itself.
void ContextMenuWiring::runAddress(AddressCommand command, const QString& address, Qt::KeyboardModifiers modifiers)
{
    // Files fetched from an address in a document go to the downloads folder under a plain
    // name; nothing fetched is ever run, only handed to the desktop after the user agrees.
    const QString name = safeDownloadName(address);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = ProgramFolders::dataPath(QStringLiteral("Downloads"));
    // An address that yields no usable file name leaves `local` empty, and each command below
    // settles that case for itself.
    const QString local = name.isEmpty() ? QString() : QDir(folder).filePath(name);
    FileManagerFeature* files = m_features.fileManager;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    switch (command) {
    case AddressCommand::Open:
        // An address of a profile's site opens its remote file; with Ctrl the address heads the new document.
        if (RemoteSites* sites = nrv::remoteSites(); sites && sites->openWebAddress(address))
            break;
        if (files)
            files->downloads().openAsDocument(address, name, ctrl);
        break;
    case AddressCommand::Download: {
        if (!files)
            break;
        // Made before the dialog opens, so that the dialog can start in an existing folder even on
        // first use.
        QDir().mkpath(folder);
        // Here the user can still change the name, so an address without one just proposes
        // "download".
        const QString target =
            selectSaveFile(&m_window, folder, local.isEmpty() ? QDir(folder).filePath(QStringLiteral("download")) : local, QString());
        if (target.isEmpty())
            break;
        // With Ctrl the file manager shows the saved file.
        files->downloads().saveToFile(address, target, [files, ctrl](const QString& file) {
            if (ctrl)
                files->showPath(file, 1);
        });
        break;
    }
    case AddressCommand::Run: {
        if (!files)
            break;
        // No dialog asks for a name in this case, so an address without one ends in an error
        // message and nothing is fetched.
        if (local.isEmpty()) {
            nrv::messages().showOperationFailed(nrv::texts().word(61), address, MessageLevel::Error);
            break;
        }
        QDir().mkpath(folder);
        // The question comes only after the file is saved, from the download's callback; answering
        // no leaves the file in the folder unopened.
        files->downloads().saveToFile(address, local, [this](const QString& file) {
            if (nrv::messages().ask(QStringLiteral("A letöltött állomány megnyitása a rendszer alapértelmezett programjával?\n") + file,
                                    Question::YesNo)
                == Answer::Yes)
                openOrRun(file); // opened by its type; the execute bit is never set
        });
        break;
    }
    case AddressCommand::Preview:
        openAddressInBrowser(address);
        break;
    case AddressCommand::Details:
        if (UrlDetailsPage* page = m_features.addressDetails) {
            const QAction* command = m_actions.action(cmd::mi_linkcontrol1);
            page->showAddress(address, command ? command->text() : QString());
        }
        break;
    }
}

void ContextMenuWiring::showPath(const QString& path, int mode)
{
    if (FileManagerFeature* files = m_features.fileManager)
        files->showPath(path, mode);
}

// Finds an item of a menu that is made at run time, by the group its name belongs to. Font sizes
// are searched in the shared menu alone, so they are found only while it still holds them; show
// clears it for the next kind. The other groups are searched under the whole window.
QAction* ContextMenuWiring::findAutoMenuItem(const QString& name) const
{
    switch (autoMenuOwner(name)) {
    case AutoMenuOwner::FontSizes:
        return m_menu->findChild<QAction*>(name);
    case AutoMenuOwner::SpecialCharacters:
    case AutoMenuOwner::TextReplacements:
    case AutoMenuOwner::Headings:
    case AutoMenuOwner::LineInserts:
        return m_window.findChild<QAction*>(name);
    case AutoMenuOwner::None:
        break;
    }
    return nullptr;
}

// Notes the sender's object name in the history, so only the name, not the object, has to last
// until the recall. The tip appears when the history reports the entry as recorded.
void ContextMenuWiring::record(QObject* sender)
{
    if (!sender)
        return;
    // The freeze box of the edit-help page keeps the list as it is.
    bool frozen = false;
    const QString freeze = QStringLiteral("chk_htmlhelp4");
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // The page can be a window itself or sit inside one, and may not exist at all, so every
        // top-level window is searched at each call. One checked box is enough to freeze the list;
        // no box means it is not frozen.
        auto* box = top->objectName() == freeze ? qobject_cast<QAbstractButton*>(top) : top->findChild<QAbstractButton*>(freeze);
        frozen = frozen || (box && box->isChecked());
    }
    m_history.setFrozen(frozen);
    if (m_history.record(sender->objectName()))
        nrv::messages().showTip(2);
}

namespace {

// Gives the history the captions it needs to list its entries, read from the features at that
// moment. It only borrows its three references and lives for a single call in showUsedActions.
class HistoryResolver : public UsedActionsHistory::Resolver
{
public:
    HistoryResolver(const ContextMenuWiring& w, const FeatureSet& features, ActionRegistry& actions)
        : m_w(w), m_features(features), m_actions(actions)
    {}
    QString userOperationsCaption() const override { return QStringLiteral("Rögzített műveletek"); }
    QString operationGroupsCaption() const override { return TextSetsFeature::historyCaption(); }
    QStringList userOperationTitles() const override
    {
        return m_features.userOperations ? m_features.userOperations->titles() : QStringList();
    }
    QStringList operationGroups() const override
    {
        const auto* sets = m_features.textSets;
        return sets ? sets->names() : QStringList();
    }
    std::optional<QString> commandCaption(const QString& name) const override
    {
        // Items of run-time menus are looked up before the registry. When neither has the name,
        // the empty optional tells the history that the entry has no caption now.
        QAction* a = m_w.findAutoMenuItem(name);
        if (!a)
            a = m_actions.actionNamed(name);
        if (!a || name.isEmpty())
            return std::nullopt;
        return a->text();
    }

private:
    const ContextMenuWiring& m_w;
    const FeatureSet& m_features;
    ActionRegistry& m_actions;
};

} // namespace

// Rebuilds the recall menu from the history, then either runs the first entry at once or pops the
// menu up. The decision weighs how many entries could be listed, how many the history holds, and
// whether only the last event was asked for.
void ContextMenuWiring::showUsedActions(bool lastEvent)
{
    // Everything but the fixed item goes. The actions leave the menu now but are deleted later,
    // because one of them may still be in the middle of its own signal.
    for (QAction* a : m_usedMenu->actions())
        if (a != m_userItem)
            a->deleteLater(), m_usedMenu->removeAction(a);
    // The user commands' menu counts only when it lists something.
    const bool userCommands = m_userItem->menu() && !m_userItem->menu()->isEmpty();
    m_userItem->setVisible(userCommands);
    const auto entries = m_history.menuEntries(HistoryResolver(*this, m_features, m_actions));
    // Nothing to recall is said, whichever key asked, even where user commands fill their item.
    if (entries.isEmpty()) {
        nrv::messages().showBox(fillPlaces(nrv::texts().general(50), QStringLiteral("\n")), Notice::Information);
        return;
    }
    for (const auto& entry : entries) {
        QAction* a = m_usedMenu->addAction(entry.caption);
        a->setToolTip(entry.hint);
        connect(a, &QAction::triggered, this, [this, entry] { runHistoryEntry(entry); });
    }
    // first() is valid here, since an empty list has already returned above.
    if (UsedActionsHistory::runsAtOnce(int(entries.size()), int(m_history.entries().size()), lastEvent)) {
        runHistoryEntry(entries.first());
        return;
    }
    DocEditor* editor = m_activeDocument.editor();
    // Without an editor the menu opens three pixels above the pointer: a mouse at height 200 gives
    // 197.
    m_usedMenu->popup(editor ? caretPoint(editor) : QCursor::pos() - QPoint(0, 3));
}

// Starts an entry again by its tag: 1 is a user operation, 2 a text operation set, and any other
// tag means a command by object name. The hint carries the title or name in each case. A name that
// neither the registry nor the run-time menus know now is passed over silently.
void ContextMenuWiring::runHistoryEntry(const UsedActionsHistory::MenuEntry& entry)
{
    // This mark lets run see that a font size came from a recall, so that a Shift still held from
    // the shortcut does not open the template.
    m_history.setRecall(true);
    // Running: the keys of the recall still held must not change what the command does.
    m_history.setRunning(true);
    if (entry.tag == 1) {
        if (UserOperationsFeature* operations = m_features.userOperations)
            operations->runFromHistory(entry.hint);
    } else if (entry.tag == 2) {
        if (auto* sets = m_features.textSets)
            sets->runSet(entry.hint, TextSetsFeature::Target::Editor);
    } else if (QAction* a = m_actions.actionNamed(entry.hint)) {
        a->trigger();
    } else if (QAction* item = findAutoMenuItem(entry.hint)) {
        item->trigger();
    }
    // The calls above must have returned by now, so the running mark covers the command's direct
    // work and not what it leaves for the event loop.
    m_history.setRunning(false);
}

// Walks the three menus with their submenus once and connects each plain command to record. It is
// called at the end of the constructor, so the menus must be filled before; actions added to them
// later are not recorded by this.
void ContextMenuWiring::connectRecording()
{
    // The editing commands of the insert, edit and operations menus record themselves.
    static const QStringList skipped = {QStringLiteral("mi_usedactions"), QStringLiteral("mi_lastevent"),  QStringLiteral("mi_lstedt"),
                                        QStringLiteral("mi_cdechange"),   QStringLiteral("mi_cdechange2"), QStringLiteral("mi_pattern2"),
                                        QStringLiteral("mi_jokers"),      QStringLiteral("mi_selectall"),  QStringLiteral("mi_paste"),
                                        QStringLiteral("mi_copy"),        QStringLiteral("mi_cut"),        QStringLiteral("mi_undo"),
                                        QStringLiteral("mi_redo")};
    // A std::function, because the walk calls itself for submenus. Capturing by reference is fine
    // since it is used only within this method.
    std::function<void(QMenu*)> follow = [&](QMenu* menu) {
        if (!menu)
            return;
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                // The clip submenu is left out of the walk with all it contains.
                if (a->menu()->objectName() != QLatin1String("mi_clip"))
                    follow(a->menu());
                continue;
            }
            // Separators, check items, nameless actions and the listed commands are not recorded.
            // The recall commands are on that list, as recording them would put the recall itself
            // into the history.
            if (a->isSeparator() || a->isCheckable() || a->objectName().isEmpty() || skipped.contains(a->objectName()))
                continue;
            connect(a, &QAction::triggered, this, [this, a] { record(a); });
        }
    };
    for (MenuId name : {cmd::menu::mi_insert, cmd::menu::mi_edit, cmd::menu::mi_operationsmenu})
        follow(m_actions.menu(name));
}

// Rebuilds the section about the text under the mouse or the caret, and must run before each
// showing of the editor's menu. The last section goes first, even when there is no editor. The new
// one is gathered in a temporary menu and then moved over, heading first and a separator last.
void ContextMenuWiring::prepareEditorMenu(QMenu* menu, DocEditor* editor, const QPoint& at, bool atCaret)
{
    for (QAction* a : std::as_const(m_editorSection)) {
        menu->removeAction(a);
        // Parentage tells the two kinds apart: actions belonging to this menu were made for one
        // showing and are deleted, while the window's own commands are only taken out and live on.
        if (a->parent() != menu)
            continue; // a command of the window, shown here too
        if (a->menu())
            a->menu()->deleteLater();
        a->deleteLater();
    }
    m_editorSection.clear();
    if (!editor)
        return;
    // The caret is the starting value; for a mouse call coordAtPoint is given the coordinate to
    // replace it with the clicked place.
    BufferCoord c = editor->caretXY();
    if (!atCaret)
        editor->coordAtPoint(at, c);
    const QString line = editor->lineText(c.Line);
    // Editor columns count from 1 and the text search from 0, so column 5 is looked up at index 4.
    const TextContext context = textContextAt(line, c.Char - 1, [](const QString& t) { return hasAddressPrefix(t); });
    // The section goes first, after the spelling suggestions of a misspelt word.
    QAction* first = nullptr;
    for (QAction* a : menu->actions())
        if (a->objectName() != QLatin1String("mi_spellget")) {
            // Everything new is inserted before this action. If the menu holds nothing but
            // suggestions, `first` stays null, and Qt then appends at the end, which is still
            // after them.
            first = a;
            break;
        }
    QMenu section;
    QString title;
    switch (context.kind) {
    case TextContext::Kind::Link:
        title = nrv::texts().word(33); // the address itself is too long for a heading
        fill(&section, UniversalMenuModel::build(39, {}, context.text, {}, m_registered));
        break;
    case TextContext::Kind::Color: {
        title = context.text;
        // The way back from index to column adds 1: a colour starting at index 4 begins in column
        // 5. The position is fixed now and captured, because the caret may be elsewhere in the
        // document when the item is picked.
        const int start = editor->indexFromCoord({context.start + 1, c.Line});
        QAction* dialog = section.addAction(QIcon::fromTheme(QStringLiteral("applications-graphics")), QStringLiteral("Színérték..."));
        connect(dialog, &QAction::triggered, this, [this, editor, start, length = context.length] {
            // The whole colour value is selected before the command starts, so that the command
            // finds it as the selection.
            editor->setSelStart(start);
            editor->setSelLength(length);
            if (QAction* colour = m_actions.action(cmd::mi_color))
                colour->trigger();
        });
        QAction* pick = section.addAction(QIcon::fromTheme(QStringLiteral("color-picker")), nrv::texts().word(128));
        connect(pick, &QAction::triggered, this, [this, editor, start, length = context.length] {
            editor->setSelStart(start);
            editor->setSelLength(length);
            if (QAction* colour = m_actions.action(cmd::mi_colorpick))
                colour->trigger();
        });
        break;
    }
    case TextContext::Kind::Tag:
        title = QLatin1Char('<') + context.text + QLatin1Char('>');
        for (ActionId name : {cmd::mi_selectactualtag, cmd::mi_searchtag, cmd::mi_searchinstag, cmd::mi_insertcustomtag})
            if (QAction* a = boundAction(QString::fromLatin1(name.name)); a && !ActionRegistry::isComingLater(a)) {
                // A copy rather than the command itself, because the caret must first move to the
                // clicked tag; the window's command alone would work from where the caret was.
                QAction* copy = section.addAction(a->icon(), a->text());
                copy->setShortcut(a->shortcut());
                connect(copy, &QAction::triggered, this, [editor, a, at = editor->indexFromCoord(c)] {
                    editor->setSelStart(at);
                    a->trigger();
                });
            }
        // Only the font tag gets the sizes, the same kind of items that run handles as FontSize.
        if (context.text == QLatin1String("font")) {
            QMenu* sizes = section.addMenu(QStringLiteral("Betűméret"));
            fill(sizes, UniversalMenuModel::build(5, {}, {}, {}, m_registered));
        }
        break;
    case TextContext::Kind::Plain: {
        title = QStringLiteral("Szöveg");
        QMenu* dates = section.addMenu(QIcon::fromTheme(QStringLiteral("x-office-calendar")), QStringLiteral("Dátum"));
        fill(dates, UniversalMenuModel::build(7, {}, {}, {}, m_registered));
        for (ActionId name : {cmd::mi_insertguid, cmd::mi_decrypt, cmd::mi_insertsha256, cmd::mi_usedactions})
            if (QAction* a = boundAction(QString::fromLatin1(name.name)); a && !ActionRegistry::isComingLater(a))
                section.addAction(a);
        break;
    }
    }
    // With nothing gathered the menu gets no heading and no separator either.
    if (section.isEmpty())
        return;
    // Each insertion goes directly before `first`, so the order of the calls is the order on
    // screen: heading, items, separator, then the old menu. Every inserted action is also noted
    // for the next call's clearing.
    m_editorSection << menu->insertSection(first, title);
    for (QAction* a : section.actions()) {
        section.removeAction(a);
        // The temporary menu deletes its children when this method ends, so the actions it owns
        // must pass to the real menu before that.
        if (a->parent() == &section)
            a->setParent(menu);
        if (QMenu* sub = a->menu(); sub && sub->parent() == &section)
            sub->setParent(menu, sub->windowFlags());
        menu->insertAction(first, a);
        m_editorSection << a;
    }
    m_editorSection << menu->insertSeparator(first);
}
