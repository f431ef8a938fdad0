#pragma once
// The editor's commands on the active document: zoom (mi_fontup, mi_fontdown, mi_fontorigo), word
// wrap (mi_wordwrap),
// printing and export (mi_print, mi_printnow, mi_export*), the inserted GUID and checksums
// (mi_insertguid, mi_decrypt, mi_insertsha256), the paste-special menu (mi_pastespecial), the colour dialog (mi_color), the template editor
// (mi_cdechange, mi_cdechange2) and the input dialog's pages that work on the active document:
// accents (mi_specchars), styled words (mi_highlightwords2), spelling (mi_spell2) and the
// highlighters (mi_highligtersall).
#include <QObject>

#include "editor/contextmenu/MenuSources.h"

class HtmlPageExport;
class ActionRegistry;
class ActiveDocument;
class DocEditor;
class DocumentOpener;
class Help;
class IniHighlighter;
class LangDefinitions;
class QAction;
class QWidget;
class WindowHost;

class EditorFeature : public QObject, public LanguageBlockSource
{
    Q_OBJECT
public:
    // `htmlExport`: the page of the HTML export (the HTML tools provide it); without it that
    // export fails.
    EditorFeature(LangDefinitions& defs, WindowHost& host, const HtmlPageExport* htmlExport);

    // The colour dialog: with a colour text, returns the chosen colour in its form without "#";
    // without one, replaces the selection with the colour in the selection's form.
    QString colourDialog(const QString& colourText = QString());
    // The screen colour picker preset with a colour; the preset when cancelled.
    // mi_cdechange (files false: the template an insertion used last) and mi_cdechange2 (files true).
    void editTemplates(bool files);
    // The highlighter chooser page: shown (1) or only refreshed. Without the highlighter module
    // it says that the module comes later.
    void listHighlighterFiles(int show);

    // LanguageBlockSource: the comment menu lists the language blocks.
    QStringList languageBlockValues() const override;

signals:
    // The shared context menu of a kind, at the mouse or at the caret.
    void sharedMenuRequested(int kind, bool atMouse);
    // The template editor opened the template file to pick an entry from (true) or the pick
    // ended (false): meanwhile the tools insert nothing.
    void templatePickChanged(bool on);

private:
    DocEditor* editableEditor() const;
    // The active document's highlighter when it was made from a definition file.
    const IniHighlighter* activeDefinitionHighlighter() const;
    // The definition file at the entry of the token under the caret.
    void openHighlighterDefinition();
    template <typename Panel> Panel* panel(const char* name) const;

    LangDefinitions& m_defs;
    WindowHost& m_host;
    QWidget* m_window;
    ActionRegistry& m_actions;
    ActiveDocument& m_document;
    DocumentOpener& m_opener;
    Help& m_help;
    const HtmlPageExport* m_htmlExport;
};
