#pragma once
// The numbered code templates as the HTML tools use them: an entry filled with its parameters,
// wrapped around a text, its "$...$" variables expanded and put in through the insertion
// routine. Shift held when a tool inserts opens the template editor on the entry instead, Ctrl
// its template files, so that a user changes the generated markup where it comes from.
#include <QObject>
#include <QString>
#include <QtCore/qnamespace.h>
#include <functional>

#include "utils/TemplateVars.h"

class ActionRegistry;
class ActiveDocument;
class CellEditorTarget;
class LangDefinitions;
class MarkupInsertion;
class UsedActionsHistory;

class TemplateInsertion : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        int caretBack = 0;
        bool noEdit = false; // Shift and Ctrl do not open the template editor
        bool insert = true;  // false: only the text is returned
        QString wrap;        // put inside the entry's first tag
        bool select = true;
    };
    TemplateInsertion(MarkupInsertion& markup, ActiveDocument& document, const LangDefinitions& defs, ActionRegistry& actions,
                      QObject* parent = nullptr);
    // The table editor: while its grid or cell editor has the focus, Shift and Ctrl belong to
    // them and the template editor's focus question applies.
    void setTable(const CellEditorTarget* table) { m_table = table; }

    // Entry `number` filled with "name=value|..." parameters, wrapped, and (when asked) inserted;
    // empty when the template editor was opened instead and nothing was taken from it.
    QString insertTemplate(int number, const QString& parameters, const Options& options);
    QString insertTemplate(int number, const QString& parameters) { return insertTemplate(number, parameters, Options{}); }
    // The entry as it stands wrapped around `wrap`, not inserted (the keys still apply).
    QString unfilledTemplate(int number, const QString& wrap);
    // The Shift key of a tag dialog: true goes on with the dialog; false when the template
    // editor was opened on the entry instead. `checkShift` false always opens it.
    bool dialogMayRun(int number, bool checkShift);
    // A command started from the recently used commands: the modifier keys still held from that
    // menu must not open the template editor once.
    void skipTemplateKeysOnce() { m_skipKeys = true; }
    // While a command recalled from the used commands runs, the keys held then were pressed for
    // the recall (Ctrl+Enter) and open neither the template editor nor its files.
    void setUsedCommands(const UsedActionsHistory* history) { m_usedCommands = history; }

    // `wrap` inside `templateText` after its first ">" (at its start when it has none).
    static QString wrapped(const QString& wrap, const QString& templateText);
    // The keys a test holds.
    void setModifierSource(std::function<Qt::KeyboardModifiers()> modifiers) { m_modifiers = std::move(modifiers); }

private:
    enum class EditorChoice { Continue, Stop };
    // Shift or Ctrl open the template editor on `number`; Stop when the tool's text must not go in.
    EditorChoice applyTemplateKeys(int number);
    QString expandVariables(const QString& text) const;

    MarkupInsertion& m_markup;
    ActiveDocument& m_document;
    const LangDefinitions& m_defs;
    ActionRegistry& m_actions;
    const CellEditorTarget* m_table = nullptr;
    std::function<Qt::KeyboardModifiers()> m_modifiers;
    const UsedActionsHistory* m_usedCommands = nullptr;
    bool m_skipKeys = false;
};

// The program's code templates, filled and quoted as the settings say, for file tags.
CodeTemplateLookup programCodeTemplates();
