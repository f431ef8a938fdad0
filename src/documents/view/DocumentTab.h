#pragma once
// One tab of the page: a view of one document (its editor below the document's message bar),
// or, until the file is read, a place that knows only which file it will show.
#include <QColor>
#include <QPointer>
#include <QWidget>

class DocEditor;
class Document;

class DocumentTab : public QWidget
{
    Q_OBJECT
public:
    explicit DocumentTab(QWidget* parent = nullptr);

    Document* document() const;
    void setDocument(Document* document);
    DocEditor* editor() const;
    // The file a tab without document shows once it is activated (empty: none).
    QString waitingFile() const { return m_waitingFile; }
    void setWaitingFile(const QString& file) { m_waitingFile = file; }
    // The document's path, or the file the tab waits for.
    QString file() const;
    // The waiting file is being read in the background: the tab must not read it again.
    bool isLoading() const { return m_loading; }
    void setLoading(bool on) { m_loading = on; }
    // Removes every widget the tab holds (editor, placeholder, message bar).
    void clear();

    QColor color() const { return m_color; }
    void setColor(const QColor& c);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPointer<Document> m_document;
    QString m_waitingFile;
    bool m_loading = false;
    QColor m_color;
};
