/*
 * Connects the commands for web-page work with the panels, dialogs and windows that carry them
 * out. The constructor sets up the tag dialogs, the tutorial and the code-page panel; the add
 * calls attach further groups, and the context menus come after them because they link to whatever
 * exists by then. A panel command fetches its panel by name, which may give null, and shows it on
 * the shared input dialog. Where a needed service is absent, several commands are marked as coming
 * later instead of getting a handler. Panels and the workspace section go into registries shared
 * by the program, and their callbacks run long after the call that added them.
 */
#include "html/HtmlFeature.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "html/HtmlMenuItems.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <optional>
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"

#include "core/ProgramFolders.h"
#include "core/capabilities/ComponentDownloads.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/InputPanels.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/panels/PanelRegistry.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanel.h"
#include "core/panels/InputPanelHost.h"
#include "core/windows/WindowTable.h"
#include "core/spaces/WorkspaceSections.h"
#include "html/cleanup/CleanupWizardPanel.h"
#include "html/convert/ConversionFeature.h"
#include "html/formatting/CharacterPanel.h"
#include "html/imagemap/ImageMapEditor.h"
#include "html/imagemap/ImageMapPanel.h"
#include "html/insertion/FileInsertPanel.h"
#include "html/insertion/MarkupInserter.h"
#include "html/tagdialogs/TagDialogs.h"
#include "html/menu/MenuMakerWindow.h"
#include "html/scripts/ScriptConverterPanel.h"
#include "html/scripts/ScriptLibraryPanel.h"
#include "html/wizards/PageWizards.h"
#include "platform/DesktopLauncher.h"

HtmlFeature::HtmlFeature(QWidget* window, ActionRegistry& actions, ActiveDocument& document, Insertion insertion)
    : QObject(window), m_actions(actions), m_document(document), m_window(window), m_markup(insertion.markup), m_panels(insertion.panels)
{
    const auto htmlCommands = m_actions.forArea<Area::Html>();
    const ActionId tagCommands[] = {cmd::mi_font,  cmd::mi_img,          cmd::mi_link,      cmd::mi_hr,         cmd::mi_marquee,
                                    cmd::mi_email, cmd::mi_linkdownload, cmd::mi_anchornew, cmd::mi_anchorjump, cmd::mi_blink};
    // The commands below dereference all three services, so one missing service is enough to leave
    // the whole group without handlers. m_tagDialogs then stays unset, and later calls test it
    // before connecting to it.
    if (insertion.markup && insertion.templates && insertion.panels) {
        registerFileInsertPanel(nrv::panels());
        new FileInsertCommand(m_actions, m_document, *insertion.markup, *insertion.panels, this);
        m_tagDialogs = new TagDialogs(
            {m_actions, m_document, *insertion.markup, *insertion.templates, *insertion.panels, insertion.definitions}, this);
        m_tagDialogs->registerPanels(nrv::panels());
    } else {
        m_actions.markComingLater(cmd::mi_insertfile);
        for (ActionId id : tagCommands)
            m_actions.markComingLater(id);
    }
    // The HTML tutorial is a module of its own: shown when it is installed, else the download
    // centre opens at once to offer it (a line on the status bar alone goes unseen).
    const QString tutorial = ProgramFolders::dataPath(QStringLiteral("Data/htmlhelp.html"));
    if (!QFileInfo(tutorial).isFile() && !nrv::componentDownloads())
        m_actions.markComingLater(cmd::mi_openhtmlhelp);
    else
        htmlCommands.handle(cmd::mi_openhtmlhelp, this, [tutorial] {
            // The file is looked for again at each use, so a tutorial installed while the program
            // runs opens without a restart.
            if (QFileInfo(tutorial).isFile())
                nrv::launcher().openUrl(QUrl::fromLocalFile(tutorial));
            else if (ComponentDownloads* downloads = nrv::componentDownloads())
                downloads->request(11, nrv::texts().general(151), true, true, QStringLiteral("mi_openhtmlhelp"));
        });
    // "Kódlap módosítása", from the edit and the conversion menus: the code-page panel of the input
    // dialog. Without it the commands say that they come later.
    for (const auto id : {cmd::mi_codepage, cmd::mi_codep}) {
        // This is decided once, here: the code-page panel has to be in the registry before this
        // object is built, or both commands stay marked as coming later.
        if (!m_panels || !nrv::panels().contains(QStringLiteral("pCodepage"))) {
            m_actions.markComingLater(id);
            continue;
        }
        // The id is captured because the dialog's caption comes from the text of the command that
        // was used, and the two menus have a command each.
        htmlCommands.handle(id, this, [this, id] {
            if (InputPanel* panel = inputPanel(QStringLiteral("pCodepage")))
                panel->runOnDialog(controls::cleanCaption(m_actions.text(id)), QStringLiteral("codepage"), true);
        });
    }
}

HtmlFeature::~HtmlFeature()
{
    // The section registry does not belong to this object, so the section that addScriptLibrary
    // put there is taken out by hand. The name has to match the one used when it was added.
    nrv::workspaceSections().remove(QStringLiteral("scripts"));
}

InputPanel* HtmlFeature::inputPanel(const QString& name) const
{
    // Gives null without a panel host, so callers test the result; qobject_cast passes a null
    // through, which lets them cast first and test once.
    return m_panels ? m_panels->inputPanel(name) : nullptr;
}

void HtmlFeature::addImageMapEditor(PendingDeletions* temporaryFiles, FileMover* files)
{
    const auto htmlCommands = m_actions.forArea<Area::Html>();
    if (!m_markup || !m_panels) {
        m_actions.markComingLater(cmd::mi_imagemap);
        return;
    }
    // Has to exist before the panel is made, because the factory below dereferences it. It belongs
    // to this object and not to the panel.
    m_imageMap = std::make_unique<ImageMapEditor>();
    // The factory runs only when the panel is wanted, long after this call has returned. The two
    // pointers it captures are borrowed and have to stay valid until then.
    nrv::panels().add({QStringLiteral("pImageMap"), QSize(793, 450), QStringLiteral("imagemap"), PanelPlacement::Origin,
                       [this, temporaryFiles, files](InputPanelHost& host) {
                           return new ImageMapPanel(host, {m_document, *m_markup, *m_imageMap, temporaryFiles, files});
                       }});
    htmlCommands.handle(cmd::mi_imagemap, this, [this] {
        auto* panel = qobject_cast<ImageMapPanel*>(inputPanel(QStringLiteral("pImageMap")));
        if (!panel)
            return;
        EditorView* editor = m_document.view();
        // The selection is read before the dialog appears; without an open document the panel
        // starts from an empty text.
        const QString selected = editor ? editor->selectedText() : QString();
        const QString caption = controls::cleanCaption(m_actions.text(cmd::mi_imagemap));
        panel->setCaption(caption);
        if (!panel->host().showPanel(caption, QStringLiteral("pImageMap"), QStringLiteral("imagemap")))
            return;
        // The order matters: showPanel has to succeed before the dialog is fitted and the panel
        // filled, and exec comes last because it returns only when the dialog closes. The focus
        // then goes back to the editor.
        panel->fitDialog(panel->host().dialog());
        panel->openWith(imageMapCode::readSelection(selected));
        panel->host().dialog()->exec();
        m_document.focusEditor();
    });
}

void HtmlFeature::addFormattingCommands(FormattingCommands::Services services)
{
    // Has to come before the next line, which moves the services away; reading their members after
    // the move would be unreliable.
    registerCharacterPanel(nrv::panels(), services.markup, services.templates);
    m_formatting = new FormattingCommands(m_window, m_actions, m_document, std::move(services));
}

void HtmlFeature::addCleanupWizard(LangDefinitions& defs, DocumentOpener* opener,
                                   std::function<QString(const QString& path)> recordedEncoding)
{
    const auto htmlCommands = m_actions.forArea<Area::Html>();
    registerCleanupWizardPanel(nrv::panels(), defs, m_document, opener, std::move(recordedEncoding));
    // The panel is looked up at each use and not kept, so the handler does nothing when there is
    // no panel host or no such panel.
    htmlCommands.handle(cmd::mi_optimal, this, [this] {
        if (InputPanel* panel = inputPanel(QStringLiteral("pTisztit")))
            panel->runOnDialog(controls::cleanCaption(m_actions.text(cmd::mi_optimal)), QStringLiteral("source-optimal"), true);
    });
}

void HtmlFeature::addConversions(DocumentOpener& opener, HighlighterStore* highlighters, Help* help)
{
    m_conversions = new ConversionFeature(m_window, m_actions, {m_document, opener, highlighters, help});
    // The tag dialogs exist only if the constructor had all its insertion services; without them a
    // request for attributes from the conversions goes unanswered.
    if (m_tagDialogs)
        connect(m_conversions, &ConversionFeature::attributesWanted, m_tagDialogs, &TagDialogs::pickAttributes);
    if (m_markup)
        m_markup->addTarget(m_conversions);
}

void HtmlFeature::addPageWizards(DocumentOpener& opener)
{
    if (!m_panels)
        return; // without the input dialog the wizards' commands stay as they are
    // The wizards take the panel host by reference, which is why none are made without it.
    m_wizards = new PageWizards({m_actions, m_document, opener, *m_panels}, this);
    m_wizards->registerPanels(nrv::panels());
}

QStringList HtmlFeature::tidyConfigurations() const
{
    QStringList names;
    const QDir dir(ProgramFolders::dataPath(QStringLiteral("Modules/Tidy")));
    // The folder is read at each call, so added or removed files show up at once, sorted by name.
    // Only the last ending is cut off: "my.site.cfg" gives "my.site". A missing folder gives an
    // empty list.
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.cfg")}, QDir::Files, QDir::Name))
        names << f.completeBaseName();
    return names;
}

QString HtmlFeature::chosenTidyConfiguration() const
{
    // The stored name is returned as it is, without a check that tidyConfigurations still lists
    // it.
    return nrv::settings().text(Setting::TidyActual);
}

void HtmlFeature::addMenuMaker(WindowTable& windows, DocumentOpener& opener)
{
    const auto htmlCommands = m_actions.forArea<Area::Html>();
    const QString name = QStringLiteral("frmmenu");
    // The window is made on first use. The factory keeps a reference to the opener and the handler
    // below one to the window table, so both have to outlive them.
    windows.setFactory(name, [this, &opener]() -> QWidget* { return new MenuMakerWindow({m_document, opener}, m_window); });
    htmlCommands.handle(cmd::mi_newmenuwizard, this, [this, &windows, name] {
        EditorView* e = m_document.view();
        if (!e || e->isReadOnly()) {
            nrv::messages().showInfo(nrv::texts().message(161), MessageLevel::Plain, {.asDialog = true});
            return;
        }
        // An existing window is used again, and a new one is made only when the table has none. If
        // that fails there is nothing to show; otherwise the window is shown, raised and
        // activated, since it may be hidden or lie behind others.
        if (!windows.window(name) && !windows.create(name))
            return;
        QWidget* w = windows.window(name);
        w->show();
        w->raise();
        w->activateWindow();
    });
}

bool HtmlFeature::popUpScriptTestMenu()
{
    // False tells the caller that no menu was shown, either because the library has not been made
    // or because it is not visible.
    if (!m_scriptLibrary || !m_scriptLibrary->isVisible())
        return false;
    m_scriptLibrary->testMenu()->popup(QCursor::pos());
    return true;
}

void HtmlFeature::openDroppedMenu(const QString& file)
{
    if (!m_actions.contains(cmd::mi_newmenuwizard))
        return;
    // Going through the command keeps its checks: without an editable document it shows its
    // message and opens nothing. The file then reaches a maker window only if one is already
    // visible, and is otherwise ignored.
    m_actions.trigger(cmd::mi_newmenuwizard);
    for (QWidget* w : m_window->findChildren<QWidget*>(QStringLiteral("frmmenu"), Qt::FindDirectChildrenOnly))
        if (auto* maker = qobject_cast<MenuMakerWindow*>(w); maker && maker->isVisible())
            maker->openDropped(file);
}

void HtmlFeature::addScriptLibrary()
{
    const auto htmlCommands = m_actions.forArea<Area::Html>();
    // The workspace keeps the library's view; a panel made later takes the last one loaded.
    struct LibraryView
    {
        QPointer<ScriptLibraryPanel> panel;
        std::optional<ScriptLibraryPanel::ViewState> loaded;
        std::function<void(const QStringList&)> offerConversion;
    };
    // Shared ownership, because the panel factory, the section and the panel's signal handler all
    // use this state after the function has returned. The QPointer becomes null by itself when the
    // panel is deleted.
    auto view = std::make_shared<LibraryView>();
    nrv::panels().add({QStringLiteral("pscripts"), QSize(720, 620), QStringLiteral("source-open"), PanelPlacement::Origin,
                       [this, view](InputPanelHost& host) {
                           auto* panel = new ScriptLibraryPanel(host, m_document);
                           if (view->loaded)
                               panel->setViewState(*view->loaded);
                           view->panel = panel;
                           m_scriptLibrary = panel;
                           // offerConversion is assigned further down, so it is looked up when the
                           // signal arrives and not copied here.
                           QObject::connect(panel, &ScriptLibraryPanel::conversionOffered, panel, [view](const QStringList& files) {
                               if (view->offerConversion)
                                   view->offerConversion(files);
                           });
                           return panel;
                       }});
    WorkspaceSection section;
    section.name = QStringLiteral("scripts");
    section.order = WorkspaceSections::Scripts;
    section.save = [view](IniFile& file, const WorkspaceParts& parts) {
        if (!parts.leftPanel)
            return;
        // The live panel knows the current view. Without one the loaded state is written back, so
        // that a session in which the library was never opened does not lose it. With neither,
        // nothing is written.
        if (view->panel)
            ScriptLibraryPanel::writeViewState(file, view->panel->viewState());
        else if (view->loaded)
            ScriptLibraryPanel::writeViewState(file, *view->loaded);
    };
    section.load = [view](const IniFile& file, const WorkspaceLoad& load) {
        if (load.searchesOnly)
            return;
        // A file without a stored view changes nothing: the panel and the remembered state stay as
        // they were.
        if (const auto state = ScriptLibraryPanel::readViewState(file)) {
            view->loaded = state;
            if (view->panel)
                view->panel->setViewState(*state);
        }
    };
    nrv::workspaceSections().add(std::move(section));
    const auto library = [this] { return qobject_cast<ScriptLibraryPanel*>(inputPanel(QStringLiteral("pscripts"))); };
    const auto hintOf = [this](ActionId id) {
        if (!m_actions.contains(id))
            return QString();
        // Takes the part after the last bar: "Open|Opens a script" gives "Opens a script", and a
        // hint without a bar is used whole. An empty result falls back on the command's caption.
        const QString status = m_actions.hint(id).section(QLatin1Char('|'), -1);
        return status.isEmpty() ? controls::cleanCaption(m_actions.text(id)) : status;
    };
    const auto newScript = [this, library, hintOf](bool wholeDocument) {
        EditorView* e = m_document.view();
        ScriptLibraryPanel* p = library();
        if (!e) {
            nrv::messages().showInfo(nrv::texts().message(161), MessageLevel::Plain, {.asDialog = true});
            return;
        }
        if (!p)
            return;
        // The text is taken before an open dialog is closed and the panel is switched to its
        // new-script page, so it is what the document held when the command was used.
        const QString text = wholeDocument ? e->buffer().text() : e->selectedText();
        if (p->host().dialog())
            p->host().dialog()->close();
        p->showNewScript(text);
        p->runOnDialog(hintOf(cmd::mi_scriptnew), QStringLiteral("source-new"), true);
    };
    htmlCommands.handle(cmd::mi_scriptnew, this, [newScript] { newScript(false); });
    htmlCommands.handle(cmd::mi_saveasscript, this, [newScript] { newScript(true); });
    const auto openList = [library, hintOf] {
        if (ScriptLibraryPanel* p = library()) {
            p->showList();
            p->runOnDialog(hintOf(cmd::mi_scriptopen), QStringLiteral("source-open"), true);
        }
    };
    htmlCommands.handle(cmd::mi_scriptopen, this, openList);
    nrv::panels().add({QStringLiteral("pScriptKonvert"), QSize(760, 520), QStringLiteral("source-convert"), PanelPlacement::Origin,
                       [](InputPanelHost& host) { return new ScriptConverterPanel(host); }});
    const auto openConverter = [this, openList, hintOf](const std::optional<QStringList>& files) {
        auto* converter = qobject_cast<ScriptConverterPanel*>(inputPanel(QStringLiteral("pScriptKonvert")));
        if (!converter)
            return;
        // No value leaves the converter's sources as they are, while a list, even an empty one,
        // replaces them.
        if (files)
            converter->setSources(*files);
        converter->start();
        converter->runOnDialog(hintOf(cmd::mi_scriptconvert), QStringLiteral("source-convert"), true);
        // Asked only after the dialog run has returned: the user may have chosen to go on to the
        // library's list, and otherwise the editor gets the focus back.
        if (converter->listAsked())
            openList();
        else
            m_document.focusEditor();
    };
    htmlCommands.handle(cmd::mi_scriptconvert, this, [openConverter] { openConverter(std::nullopt); });
    // The library found files of another format in a type folder: the converter takes them once
    // the library has closed.
    view->offerConversion = [this, library, openConverter](const QStringList& files) {
        if (ScriptLibraryPanel* p = library(); p && p->host().dialog())
            p->host().dialog()->close();
        // The zero timer starts the converter from the event loop, after the library's signal
        // handler has returned, instead of nesting one dialog inside the other's call. With this
        // object as its context, the call is dropped if the object is destroyed first.
        QTimer::singleShot(0, this, [openConverter, files] { openConverter(files); });
    };
    // Reloading shows the list read afresh from the type folders.
    htmlCommands.handle(cmd::mi_scriptupdate, this, [library, openList] {
        // Only a list that is on the screen is refreshed in place; a closed library or another of
        // its pages goes through the normal opening.
        if (ScriptLibraryPanel* p = library(); p && p->isVisible() && p->onListPage())
            p->reloadList(false);
        else
            openList();
    });
    // The newest collection comes from the download centre, as the library's component.
    if (!nrv::componentDownloads()) {
        // The early return makes this the last step of the function: a command set up below it
        // would be skipped when there is no download centre.
        m_actions.markComingLater(cmd::mi_scriptupdatenet);
        return;
    }
    htmlCommands.handle(cmd::mi_scriptupdatenet, this, [this, library] {
        if (ScriptLibraryPanel* p = library(); p && p->host().dialog())
            p->host().dialog()->close();
        const QMenu* scripts = m_actions.menu(cmd::menu::mi_scripts);
        if (ComponentDownloads* downloads = nrv::componentDownloads())
            downloads->request(16, controls::cleanCaption(scripts ? scripts->title() : QStringLiteral("Forráskódok")), true, true,
                               QString());
    });
}

void HtmlFeature::contributeMenus(ContextMenuHost& menus, DocumentOpener& opener, EditorFeature* editor)
{
    // Set before the early return below, so the menus can ask for the Tidy configurations even
    // when there is no markup inserter.
    menus.sources().tidy = this;
    // The formatting commands are looked at only now. If addFormattingCommands ran after this
    // call, their shared menus would not be connected and their own entries would be absent.
    if (m_formatting)
        connect(m_formatting, &FormattingCommands::sharedMenuWanted, &menus,
                [&menus](int kind, bool atMouse) { menus.show(kind, {}, atMouse); });
    if (!m_markup)
        return; // nothing to insert through: the items say they come later
    new HtmlMenuItems(
        {.menus = menus, .activeDocument = m_document, .markup = *m_markup, .opener = opener, .formatting = m_formatting, .editor = editor},
        this);
    if (m_formatting)
        m_formatting->contributeMenus(menus);
    if (m_tagDialogs)
        connect(m_tagDialogs, &TagDialogs::commandRecorded, &menus, &ContextMenuHost::record);
}
