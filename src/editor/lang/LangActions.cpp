/*
 * Creates the language actions, the code formatting menu and the mode menu, and connects them to
 * the active editor. The constructor makes the fixed actions, whose handlers look up the editor
 * when triggered if they need one. rebuildLanguageMenus fills the per-language part of both menus,
 * at construction and again when definitions are loaded. A picked mode goes through chooseMode,
 * which turns the chooser's answer into signals. serveCommands lets the registry's commands drive
 * some of the same actions and hands their shortcuts over.
 */
#include "editor/lang/LangActions.h"

#include "editor/capabilities/ActiveDocument.h"

#include <QWidget>

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include "editor/control/DocEditor.h"

#include "editor/contextmenu/ContextMenuHost.h"
#include "editor/lang/LangDefinitions.h"
#include "editor/lang/LangEditorCommands.h"
#include "editor/lang/LangModeChooser.h"
#include "editor/lang/SelectionCommands.h"
#include "editor/lang/TagPairDialog.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/routines/FailureMessages.h"

namespace {
struct SelectionItem
{
    const char* name;
    const char* caption;
    const char* category;
};
// The number in a caption follows the place in the list, not the name: mi_sel4 is shown as 3 and
// mi_sel3 as 4. The name decides which command runs, so reordering rows means renumbering captions
// but never renaming.
const SelectionItem kSelectionItems[] = {
    {"mi_sel1", "&1: Idézőjelek ('-', \"-\")", "Kijelölés"},
    {"mi_sel2", "&2: Zárójelek (-), [-],  {-}, <->", "Kijelölés"},
    {"mi_sel4", "&3: Bekezdés", "Kijelölés"},
    {"mi_sel3", "&4: Tag (HTML/XML kódnál)", "Kijelölés"},
    {"mi_sel5", "&5: Tag tartalma (HTML/XML kódnál)", "Kijelölés"},
    {"mi_goto1", "&1: Szöveg elejére", "Keresés"},
    {"mi_goto2", "&2: Szöveg végére", "Keresés"},
    {"mi_goto3", "&3: Zárójel elejére", "Keresés"},
    {"mi_goto4", "&4: Zárójel végére", "Keresés"},
    {"mi_goto7", "&5: Bekezdés elejére", "Keresés"},
    {"mi_goto8", "&6: Bekezdés végére", "Keresés"},
    {"mi_goto5", "&7: Tag elejére (HTML/XML)", "Keresés"},
    {"mi_goto6", "&8: Tag végére (HTML/XML)", "Keresés"},
};
} // namespace

LangActions::LangActions(LangDefinitions& defs, const ActiveDocument& document, QObject* parent)
    : QObject(parent), m_defs(defs), m_document(document)
{
    for (const SelectionItem& item : kSelectionItems) {
        QAction* a = add(QString::fromLatin1(item.name), QString::fromUtf8(item.caption), QString::fromUtf8(item.category));
        SelectionCommand cmd;
        SelectionCommands::fromActionName(a->objectName(), &cmd);
        // The command is captured by value because the loop's local is gone by the time the action
        // is triggered.
        connect(a, &QAction::triggered, this, [this, cmd] {
            DocEditor* e = m_document.editor();
            // Asks the system for the keys held at this moment, instead of relying on the state
            // left by the last event Qt handled.
            const bool ctrl = QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
            if (e)
                LangEditorCommands::runSelection(m_defs, e, cmd, ctrl);
        });
    }
    QAction* select = add(QStringLiteral("mi_select"), QStringLiteral("Kijelölések..."), QStringLiteral("Formátum"),
                          QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    QAction* gotos = add(QStringLiteral("mi_gotos"), QStringLiteral("Ugrások..."), QStringLiteral("Keresés"),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    // The shared context menu lists the selections (kind 36) and the jumps (kind 37) at the caret.
    connect(select, &QAction::triggered, this, [this] {
        if (m_document.editor())
            emit sharedMenuRequested(36);
    });
    connect(gotos, &QAction::triggered, this, [this] {
        if (m_document.editor())
            emit sharedMenuRequested(37);
    });

    QAction* searchTag = add(QStringLiteral("mi_searchtag"), QStringLiteral("Nyitó TAG keresése"), QStringLiteral("Szerkesztés"),
                             QKeySequence(Qt::ALT | Qt::Key_Left));
    QAction* searchInsTag = add(QStringLiteral("mi_searchinstag"), QStringLiteral("Lezáró TAG keresése és beszúrása"),
                                QStringLiteral("Szerkesztés"), QKeySequence(Qt::ALT | Qt::Key_Right));
    connect(searchTag, &QAction::triggered, this, [this] {
        if (auto* e = m_document.editor())
            LangEditorCommands::searchTag(m_defs, e, false);
    });
    connect(searchInsTag, &QAction::triggered, this, [this] {
        if (auto* e = m_document.editor())
            LangEditorCommands::searchTag(m_defs, e, true);
    });
    QAction* actual = add(QStringLiteral("mi_selectactualtag"), QStringLiteral("Aktuális elem kijelölése"), QStringLiteral("Szerkesztés"),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    connect(actual, &QAction::triggered, this, [this] {
        if (auto* e = m_document.editor())
            LangEditorCommands::selectActualTag(m_defs, e);
    });
    QAction* pair = add(QStringLiteral("mi_insertcustomtag"), QStringLiteral("TAG-pár beszúrása..."), QStringLiteral("Beszúrás"));
    connect(pair, &QAction::triggered, this, [this] {
        DocEditor* e = m_document.editor();
        if (!e) {
            showNoDocument();
            return;
        }
        TagPairDialog dialog(e->window());
        // Cancelling and an empty tag both end here, before remember(), so only a tag that goes on
        // to be inserted is remembered.
        if (dialog.exec() != QDialog::Accepted || dialog.tag().isEmpty())
            return;
        dialog.remember();
        LangEditorCommands::insertTagPair(e, dialog.tag());
    });

    QAction* options =
        add(QStringLiteral("mi_proglangsoption"), QStringLiteral("Programnyelvek beállításai"), QStringLiteral("Szövegkezelés"));
    connect(options, &QAction::triggered, this, &LangActions::openDefinitionsRequested);
    QAction* info = add(QStringLiteral("mireformatcodeinfo"), QStringLiteral("Súgó"), QStringLiteral("Szövegkezelés"));
    connect(info, &QAction::triggered, this, [this] { emit helpRequested(QStringLiteral("reformatcode")); });
    QAction* autoMode = add(QStringLiteral("mi_progmode1"), LangDefinitions::autoModeCaption(), QStringLiteral("Szövegkezelés"));
    QAction* hlMode = add(QStringLiteral("mi_progmode3"), LangDefinitions::highlighterModeCaption(), QStringLiteral("Szövegkezelés"));
    connect(autoMode, &QAction::triggered, this, [this] { chooseMode(LangDefinitions::autoModeCaption(), 0); });
    connect(hlMode, &QAction::triggered, this, [this] { chooseMode(LangDefinitions::highlighterModeCaption(), 0); });

    m_formatMenu = new QMenu(QStringLiteral("Külalak formázása"));
    m_formatMenu->setObjectName(QStringLiteral("mi_parse"));
    // Marks the end of the language entries: a rebuild inserts before this separator, which keeps
    // the settings and help items last.
    m_formatTail = m_formatMenu->addSeparator();
    m_formatMenu->addAction(options);
    m_formatMenu->addAction(info);
    connect(m_formatMenu, &QMenu::aboutToShow, this, [this] {
        // Another attempt on opening, for when there were no languages at the earlier build.
        if (m_defs.itemLists().isEmpty())
            rebuildLanguageMenus();
    });

    m_modeMenu = new QMenu(m_defs.modeCaption());
    m_modeMenu->setObjectName(QStringLiteral("lst_prgmode"));
    m_modeMenu->setToolTip(QStringLiteral("Szerkesztő üzemmódja|Szerkesztési lehetőségek bekapcsolása a kiválasztott nyelvhez "
                                          "(Automatikus kódkiegészítés, stb.) . Dinamikus szöveg értéke: $ActualProgLanguage$"));
    connect(m_modeMenu, &QMenu::aboutToShow, this, &LangActions::modeMenuAboutToShow);

    // Connected before the first build on purpose: reading the lists there may load the
    // definitions and emit this signal, and the m_rebuilding guard absorbs the nested call.
    connect(&m_defs, &LangDefinitions::definitionsLoaded, this, &LangActions::rebuildLanguageMenus);
    rebuildLanguageMenus();
}

void LangActions::addKeysTo(QWidget* keysOwner) const
{
    // Qt only reacts to an action's shortcut when the action belongs to a widget, so the actions
    // are attached to the one that should receive the keys.
    for (QAction* a : m_actions)
        keysOwner->addAction(a);
}

void LangActions::serveCommands(ActionRegistry& registry)
{
    const auto editorCommands = registry.forArea<Area::Editor>();
    for (const auto id :
         {cmd::mi_searchtag, cmd::mi_searchinstag, cmd::mi_selectactualtag, cmd::mi_insertcustomtag, cmd::mi_proglangsoption}) {
        QAction* own = action(QString::fromLatin1(id.name));
        if (!own || !registry.contains(id))
            continue;
        // One shortcut per command: the command takes the language action's where the table
        // gives it none (Ctrl+Shift+A); a command with a key is on the window for it.
        if (!own->shortcut().isEmpty()) {
            if (QAction* item = registry.actionToPlace(id); item->shortcut().isEmpty())
                item->setShortcut(own->shortcut());
            // Cleared even when the command already had a key of its own. Two active actions with
            // the same shortcut are ambiguous to Qt, and then neither is triggered.
            own->setShortcut(QKeySequence());
        }
        // The twin's signal, not trigger(): the twin out of every menu may be disabled by the
        // window's updates, and trigger() on a disabled action does nothing.
        editorCommands.handle(id, this, [own] { emit own->triggered(); });
    }
    editorCommands.handle(cmd::mi_parse, this, [this] { m_formatMenu->popup(QCursor::pos()); });
}

void LangActions::contributeMenus(ContextMenuHost& menus)
{
    // The host is also the context object of the connection, so the connection ends with it and
    // the captured reference is not used afterwards.
    connect(this, &LangActions::sharedMenuRequested, &menus, [&menus](int kind) { menus.show(kind, {}, false); });
    menus.addBoundItems(m_actions.values());
}

QAction* LangActions::add(const QString& name, const QString& caption, const QString& category, const QKeySequence& shortcut)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    a->setProperty("category", category);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    // Names have to be unique, as a second action under the same name would replace the first in
    // this map.
    m_actions.insert(name, a);
    return a;
}

void LangActions::rebuildLanguageMenus()
{
    // A nested call returns at once; the outer one then continues with the lists it has just read
    // and builds the items a single time.
    if (m_rebuilding)
        return;
    m_rebuilding = true;
    // Reading the lists may load the definitions, which asks for this rebuild again.
    const QList<QStringList> lists = m_defs.itemLists();
    // Deleting an action also takes it out of its menu, so the format menu is left with just its
    // separator, settings and help items.
    qDeleteAll(m_formatItems);
    m_formatItems.clear();
    qDeleteAll(m_modeItems);
    m_modeItems.clear();
    m_modeMenu->clear();

    auto* general = m_modeMenu->addAction(LangDefinitions::generalModeCaption());
    // modeMenuAboutToShow recognises the item by this name and renews its text, which is why the
    // handler below reads text() when triggered instead of capturing a caption.
    general->setObjectName(QStringLiteral("lstprgmode1"));
    general->setCheckable(true);
    connect(general, &QAction::triggered, this, [this, general] { chooseMode(general->text(), 0); });
    m_modeItems << general << m_modeMenu->addSeparator();

    for (const QStringList& list : lists) {
        // A list beginning with "Php" is shown as "PHP" and formatted as "php". Each list needs at
        // least one entry, because first() on an empty list is invalid.
        const QString caption = list.first().toUpper();
        auto* f = new QAction(caption, m_formatMenu);
        const QString language = list.first().toLower();
        connect(f, &QAction::triggered, this, [this, language] {
            if (DocEditor* e = m_document.editor())
                LangEditorCommands::formatCode(m_defs, e, language);
        });
        m_formatMenu->insertAction(m_formatTail, f);
        m_formatItems << f;

        auto* m = m_modeMenu->addAction(caption);
        m->setCheckable(true);
        connect(m, &QAction::triggered, this, [this, caption] { chooseMode(caption, 0); });
        m_modeItems << m;
    }
    m_modeItems << m_modeMenu->addSeparator();
    auto* settings = m_modeMenu->addAction(nrv::texts().word(28));
    // Tag -1 with an empty caption sets this item apart from the modes, which pass their caption
    // and 0.
    settings->setData(-1);
    connect(settings, &QAction::triggered, this, [this] { chooseMode(QString(), -1); });
    m_modeItems << settings;
    m_rebuilding = false;
}

void LangActions::modeMenuAboutToShow()
{
    const QString caption = m_defs.modeCaption();
    bool checked = false;
    for (QAction* a : m_modeMenu->actions()) {
        if (a->objectName() == QLatin1String("lstprgmode1"))
            a->setText(LangDefinitions::generalModeCaption());
        // A checkable action toggles itself when clicked and no action group unchecks the others,
        // so old marks are removed on each opening.
        a->setChecked(false);
        // The match is exact, case included, against captions that the rebuild put in upper case.
        // Only the first match gets the mark, should two languages share a caption.
        if (!checked && a->isCheckable() && a->text() == caption) {
            a->setChecked(true);
            checked = true;
        }
    }
}

void LangActions::chooseMode(const QString& caption, int tag)
{
    const LangModeChoice c = LangModeChooser::choose(m_defs, caption, tag, m_clipLocked);
    // A request for the definitions ends here, leaving the menu title as it was and announcing no
    // mode change.
    if (c.openDefinitions) {
        emit openDefinitionsRequested();
        return;
    }
    m_modeMenu->setTitle(c.menuCaption);
    emit documentModeChanged(c.documentMode);
    // A null trigger, an empty library name or an empty help path sends no signal, while the
    // document mode and the case rule are announced for every chosen mode.
    if (!c.completionTrigger.isNull())
        emit completionTriggerChanged(c.completionTrigger);
    if (!c.clipLibrary.isEmpty())
        emit clipLibraryRequested(c.clipLibrary);
    if (!c.chmPath.isEmpty())
        emit referenceBookChanged(c.chmPath, c.chmCaption);
    emit caseRuleChanged(c.caseSensitive);
}
