#pragma once
// What the tag dialogs' panels share: the document they insert into, the templates their code
// is built from, the insertion of that code, and the mode (a new element or a re-edited tag).
#include <QString>

#include "core/panels/InputPanel.h"
#include "html/tagdialogs/TagCode.h"

class ActiveDocument;
class MarkupInserter;
class QBoxLayout;
class QGroupBox;
class QLabel;

// The services every tag panel uses; the tag dialogs' owner keeps it.
class TagDialogContext
{
public:
    TagDialogContext(ActiveDocument& document, MarkupInserter& markup) : m_document(document), m_markup(markup) {}

    ActiveDocument& document() const { return m_document; }
    // The code templates as the user keeps them, quoted as the settings say.
    static tagCode::Templates templates();
    // Through the insertion routine; the tail of an anchor with its jump stays selected.
    void insert(const tagCode::Code& code) const;
    // Attributes of a re-edited tag that its dialog does not show: the new start tag keeps them.
    void keepAttributes(const QString& attributes) const;
    void dropKeptAttributes() const;
    // The document's folder ("" for a document never saved).
    QString documentFolder() const;
    // `path` relative to the document's folder, with "/" separators.
    QString relativeToDocument(const QString& path) const;

private:
    ActiveDocument& m_document;
    MarkupInserter& m_markup;
};

class TagPanel : public InputPanel
{
    Q_OBJECT
public:
    TagPanel(InputPanelHost& host, const TagDialogContext& context, const QString& name, const QString& okName);

    // The panel reads the re-edited tag itself (whole attribute names, the selected tag only).
    bool readsSelectedTag() const override { return false; }
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

    bool modifyMode() const { return m_modify; }

protected:
    // The OK button and the shared cancel at the foot of `layout`; OK runs accept().
    void addButtons(QBoxLayout* layout);
    virtual void accept() = 0;
    // Shows the panel on the dialog and runs it; the focus goes back to the document after.
    void runDialog(const QString& caption, const QString& helpKey);
    // The red line under the controls ("" hides it).
    void showError(const QString& text);
    void closeDialog();
    void setModifyMode(bool modify) { m_modify = modify; }

    const TagDialogContext& m_context;

private:
    QString m_okName;
    QLabel* m_error = nullptr;
    bool m_modify = false;
};

// Value list `number` of the code templates' offered parameter values, an empty item first.
QStringList offeredValues(int number);
// A line of text of the general table with its "%s" marks replaced by line breaks in turn.
QString withBreaks(const QString& text, const QStringList& breaks);
// A whole number or an empty field; else the message of a number field that holds no whole
// number, naming the field, and false.
bool wholeNumberChecked(const QString& text, const QString& fieldName);
