#pragma once
// The one routine through which the HTML tools put markup into the program: the targets ahead
// of the document (each a MarkupTarget, asked in order), the table editor's cell editor while it
// had the focus last, else the active document. It decides the wrapping of a selection, where
// the caret ends and what stays selected (setting 250).
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "editor/capabilities/CellEditorTarget.h"
#include "core/capabilities/MarkupInsertion.h"

class ActiveDocument;
class DocEditor;

// The document tabs as the routine needs them before it inserts.
class InsertionTabs
{
public:
    virtual ~InsertionTabs() = default;
    virtual QWidget* activeTab() const = 0;
    // Makes a tab active as a user's switch would; nothing when it is no tab any more.
    virtual void activateTab(QWidget* tab) = 0;
    // The active document shows its preview: its editor comes back.
    virtual void leavePreview() = 0;
};

class MarkupInserter : public QObject, public MarkupInsertion
{
    Q_OBJECT
public:
    explicit MarkupInserter(ActiveDocument& document, QObject* parent = nullptr);

    // Through the targets, the table's cell editor or the document, as the request says.
    void insertMarkup(const MarkupRequest& request) override;
    // At the caret of the cell editor (while it had the focus last) or the document, wrapping
    // a selection: what the universal menu and the heading command use. `wholeText` and
    // `toDocument` are not read; the document is forced by `cellMode`.
    void insertAtCaret(const MarkupRequest& request, bool cellMode = false);

    void addTarget(MarkupTarget* target) { m_targets.append(target); }
    void setTabs(InsertionTabs* tabs) { m_tabs = tabs; }
    // The active document shows its preview: its editor comes back (nothing without tabs).
    void leavePreview()
    {
        if (m_tabs)
            m_tabs->leavePreview();
    }
    // The tab that was active when the input dialog showed last: a dialog's markup goes there
    // when the active tab has no document editor by then.
    void setDialogOrigin(QWidget* tab) { m_dialogOrigin = tab; }
    // The insert-text modifier: the texts the user puts around every line of inserted code.
    using InsertModifier = std::function<QString(const QString& code, bool atLineStart, const QString& lineEnd)>;
    void setInsertModifier(InsertModifier modifier) { m_modifier = std::move(modifier); }
    void setCellEditorTarget(CellEditorTarget* table) { m_table = table; }

    // Attributes of a tag being re-edited that its dialog does not show: they go into the next
    // markup ending in ">". Outside modify mode they are cleared before each insertion.
    void setExtraAttributes(const QString& attributes, bool modifyMode);
    QString extraAttributes() const { return m_extraAttributes; }

    // While a recorded operation is reopened for editing, or the template editor picks a
    // template from an open file, the tools' dialogs run but nothing is inserted.
    enum class Suppression { OperationEdit, TemplatePick };
    void setSuppressed(Suppression reason, bool on);

    // The line-break template, which replaces a selection instead of wrapping it.
    static constexpr int kLineBreakTemplate = 7;

private:
    // The document editor the markup is meant for: the dialog's own tab, out of its preview.
    void returnToDocument();
    QString modified(const QString& code) const;
    // The first target ahead of the document that takes the markup gets it: true when one did.
    bool handedToTarget(const QString& code);
    // After the plain insertion: the caret stays after the text, goes back by the request's
    // count (the table's cell editor), or that and else the selection rule (the document).
    enum class CaretRule { After, Back, BackOrSelect };
    // The plain insertion at the caret of `editor`, wrapping a selection.
    void insertInto(DocEditor* editor, const QString& code, int caretBack, CaretRule rule);
    // After a selection was replaced by `length` characters: the caret `caretBack` characters
    // before the end when positive, else the selection rule.
    static void placeAfterReplace(DocEditor* editor, int length, int caretBack);
    // What stays selected after a selection was replaced by `length` characters.
    static void applySelectionRule(DocEditor* editor, int length);

    ActiveDocument& m_document;
    CellEditorTarget* m_table = nullptr;
    InsertionTabs* m_tabs = nullptr;
    QPointer<QWidget> m_dialogOrigin;
    InsertModifier m_modifier;
    QList<MarkupTarget*> m_targets;
    QString m_extraAttributes;
    bool m_modifyMode = false;
    bool m_operationEdit = false;
    bool m_templatePick = false;
};
