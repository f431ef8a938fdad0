#pragma once
// The command "Emmet" (Ctrl+E): expands the abbreviation at the caret, or the selection, in the
// active document and puts the caret where the expansion's first caret place is. Without an
// abbreviation it opens the Emmet completion list of the snippet and abbreviation names of the
// document's syntax; choosing one expands it. Shift shows the Emmet help page instead.
//
// One engine serves the program: made by the first run that needs it, kept to the end.
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

#include "editor/completion/CompletionProposal.h"

class ActiveDocument;
class DocEditor;
class EmmetEngine;
class Help;
class LangDefinitions;
class QMenu;

class ActionRegistry;

class EmmetCommand : public QObject, public CompletionProposal::Handler
{
    Q_OBJECT
public:
    // Expands in the active document's editor. `modeMenu`: the language-mode menu, dropped down
    // when the document's language has no Emmet syntax. `help` opens the help page (Shift held).
    EmmetCommand(LangDefinitions& defs, ActiveDocument& document, QMenu* modeMenu, Help* help, QObject* parent = nullptr);
    ~EmmetCommand() override;

    void run(bool shiftHeld);
    // Ctrl+E expands, Ctrl+Shift+E shows the help page (mi_emmet).
    void serveCommand(ActionRegistry& actions);

    // Expands `abbreviation` for the active document; with `insert` it replaces the selection
    // (or the word at the caret). The selection is the wrap text unless it is the abbreviation
    // itself or the abbreviation comes from the list. Returns the text as inserted (empty when
    // a read-only document refused it, which is reported); `caretBack` gets the characters
    // between its caret place and its end.
    QString expandInDocument(const QString& abbreviation, bool insert, int* caretBack = nullptr, bool fromList = false);

    // "xml" for HTML, XML and the general mode, "css" for style sheets; empty for other languages.
    static QString syntaxForMode(const QString& modeCaption);
    // HTML and the general mode: expanded in the "xml" syntax, with HTML's inline rules where
    // XML has none to break.
    static bool isHtmlMode(const QString& modeCaption);
    static QString snippetsFile(); // Modules/Emmet/Snippets.ini under the program folder
    static QString loremFile();    // Modules/Emmet/Lorem.txt

    CompletionProposal* completionList() const { return m_list; }
    EmmetEngine* engine() const { return m_engine.get(); }
    QString syntax() const { return m_syntax; } // of the list's names and every expansion

    // The completion list's handler.
    bool prepareList(QString& currentInput, int x, int y) override;
    void adjustInsert(QString& value, QChar endChar, int index) override;
    bool keyDown(QKeyEvent* /*event*/) override { return false; }

signals:
    // The language has no Emmet syntax: the menu to choose one has dropped down.
    void modeMenuShown();

private:
    void fillLists(const QString& syntax);

    LangDefinitions& m_defs;
    ActiveDocument& m_document;
    QPointer<QMenu> m_modeMenu;
    Help* m_help;
    std::unique_ptr<EmmetEngine> m_engine;
    CompletionProposal* m_list;
    QString m_syntax;
    QSet<QString> m_names; // the list's names in lower case
};
