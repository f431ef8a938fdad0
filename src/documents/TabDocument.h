/*
 * Adapts a tab to the IDocumentState interface, so that code working on documents need not know
 * the widgets. The object owns none of what it points to: the sheet and tab widget are watched and
 * may vanish first, while the properties grid is a plain reference.
 */
#pragma once
// One document tab as saving, closing and the properties pages see it: its editor, its tab
// sheet (file as read) and its row of the history grid.
#include <QPointer>

#include "documents/save/IDocumentState.h"

class DocEditor;
class DocProperties;
class DocTabSheet;
class QTabWidget;

class TabDocument : public IDocumentState
{
public:
    TabDocument(DocTabSheet* sheet, QTabWidget* page, DocProperties& hsty);

    // Null when the sheet is gone or holds no editor; callers have to test it.
    DocEditor* editor() const;

    QString text() const override;
    QString fileName() const override;
    void setFileName(const QString& fileName) override;
    int tag() const override;
    void setTag(int tag) override;
    QString caption() const override;
    void setCaption(const QString& caption) override;
    bool isModified() const override;
    void setModified(bool modified) override;
    bool isReadOnly() const override;
    void setReadOnly(bool readOnly) override;
    QString encodingName() const override;
    void setEncodingName(const QString& name) override;
    QString lineEndChoice() const override;
    LineEnds::Layout lineEndLayout() const override;
    QString key() const override;
    void setKey(const QString& key) override;
    FileStamp stamp() const override;
    void setStamp(const FileStamp& stamp) override;
    QString suggestedSaveName() const override;
    int caretPosition() const override;
    int selectionStart() const override;
    int selectionLength() const override;

private:
    int index() const;

    // QPointer turns null when the widget is deleted, which the methods test before use.
    QPointer<DocTabSheet> m_sheet;
    QPointer<QTabWidget> m_page;
    // Not watched like the two above, so the grid has to outlive this object.
    DocProperties& m_hsty;
};
