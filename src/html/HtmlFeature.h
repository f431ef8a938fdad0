#pragma once
// The HTML area's commands: the HTML
// tutorial shipped as a module (mi_openhtmlhelp), the tag dialogs with their panels, and the
// formatting and insert commands with the character table.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "editor/contextmenu/MenuSources.h"
#include "html/formatting/FormattingCommands.h"

class ActionRegistry;
class ActiveDocument;
class ContextMenuHost;
class EditorFeature;
class FileMover;
class DocumentOpener;
class LangDefinitions;
class ConversionFeature;
class Help;
class HighlighterStore;
class ImageMapEditor;
class InputPanel;
class InputPanels;
class MarkupInserter;
class PageWizards;
class PendingDeletions;
class ScriptLibraryPanel;
class TagDialogs;
class TemplateInsertion;
class WindowTable;
class QWidget;

class HtmlFeature : public QObject, public TidySource
{
    Q_OBJECT
public:
    // What the tag dialogs insert through and show on; without them the dialogs' commands stay
    // disabled. `definitions` give the picture dialog its data-URL prefix.
    struct Insertion
    {
        MarkupInserter* markup = nullptr;
        TemplateInsertion* templates = nullptr;
        InputPanels* panels = nullptr;
        LangDefinitions* definitions = nullptr;
    };
    HtmlFeature(QWidget* window, ActionRegistry& actions, ActiveDocument& document, Insertion insertion);
    ~HtmlFeature() override;

    TagDialogs* tagDialogs() const { return m_tagDialogs; }

    // TidySource: the configurations below "Modules/Tidy" and the one chosen.
    QStringList tidyConfigurations() const override;
    QString chosenTidyConfiguration() const override;

    // The formatting and insert commands and the character table's panel, over the insertion
    // routine and the templates the window made.
    void addFormattingCommands(FormattingCommands::Services services);
    FormattingCommands* formatting() const { return m_formatting; }
    // The font sizes, dates, paste-special and comment items of the shared context menu and its
    // Tidy configurations; after addFormattingCommands. `editor` opens the templates.
    void contributeMenus(ContextMenuHost& menus, DocumentOpener& opener, EditorFeature* editor);

    // The cleanup wizard's panel and its command (mi_optimal), over the language definitions
    // whose keys drive its line-break rule.
    // `recordedEncoding` tells the encoding the document history keeps for a file.
    void addCleanupWizard(LangDefinitions& defs, DocumentOpener* opener, std::function<QString(const QString& path)> recordedEncoding = {});
    // The conversion window's commands: new documents through `opener`, which also lists the
    // open tabs' files; `highlighters` colour listed source files, `help` opens the mode's page.
    void addConversions(DocumentOpener& opener, HighlighterStore* highlighters, Help* help);
    ConversionFeature* conversions() const { return m_conversions; }
    PageWizards* pageWizards() const { return m_wizards; }
    // The new-page wizard and the "Patterns" folder's commands; `opener` also tells which files
    // the tabs hold and which were open lately.
    void addPageWizards(DocumentOpener& opener);

    // The menu maker's window ("frmmenu") and its command (mi_newmenuwizard); `opener` also
    // lists the files of the open documents.
    void addMenuMaker(WindowTable& windows, DocumentOpener& opener);
    // A menu file dropped on the main window: the menu maker opens (as its command does) and,
    // once the current menu is saved or let go, loads it.
    void openDroppedMenu(const QString& file);

    // The script library's panel ("pscripts") and its commands: a new script, the document as a
    // script, inserting an existing one and reloading the list.
    void addScriptLibrary();
    // While the script library shows, the preview key (F9) of the main window pops up its test
    // menu at the mouse: true when it did.
    bool popUpScriptTestMenu();

    // The image-map editor's panel ("pImageMap") and its command (mi_imagemap); `temporaryFiles`
    // lists the files the program deletes at the latest when it ends; `files` move the saved
    // picture in the background.
    void addImageMapEditor(PendingDeletions* temporaryFiles, FileMover* files);

private:
    // The input dialog's panel of a name; nullptr without the panels.
    InputPanel* inputPanel(const QString& name) const;

    ActionRegistry& m_actions;
    ActiveDocument& m_document;
    QWidget* m_window;
    FormattingCommands* m_formatting = nullptr;
    TagDialogs* m_tagDialogs = nullptr;
    MarkupInserter* m_markup = nullptr;
    ConversionFeature* m_conversions = nullptr;
    PageWizards* m_wizards = nullptr;
    InputPanels* m_panels;
    std::unique_ptr<ImageMapEditor> m_imageMap;   // the areas live for the whole run
    QPointer<ScriptLibraryPanel> m_scriptLibrary; // once made
};
