#pragma once
// The small floating file preview: the page, image, XML file or web address named under the
// caret (or by a tool) in its browser, any other file's beginning as text, placed beside the
// caret or the mouse. The worker reads; this panel only shows what it hands back.
#include <QDockWidget>
#include <QPointer>

class FilePreviewWorker;
class QLabel;
class QUrl;
class QStackedWidget;
class DocEditor;
class WebView;
struct FilePreviewResult;

class FilePreviewPanel : public QDockWidget
{
    Q_OBJECT
public:
    // `commandCaption`: the caption of the preview command, named in the status line.
    explicit FilePreviewPanel(const QString& commandCaption, QWidget* parent = nullptr);
    ~FilePreviewPanel() override;

    // A request: `fileName` names the file (empty: the link under the caret of `editor`, taken
    // against `baseFolder`, a folder or a web folder). `extra` "linkcontrol" places the panel at the mouse. False when
    // there was nothing to show or a request is still running (then only the status is said).
    bool showFile(DocEditor* editor, const QString& fileName, const QString& baseFolder, const QString& extra = QString());

    // Shows a page the program made (`target` names it in the status line) in the browser,
    // loading it again when it is already shown; the panel is placed at the mouse.
    void showPage(const QUrl& address, const QString& target);

    WebView* browser() const { return m_browser; }
    DocEditor* textView() const { return m_text; }
    QStackedWidget* pages() const { return m_pages; }
    FilePreviewWorker& worker() { return *m_worker; }
    // The file or address the browser shows, and the one the text view shows.
    QString browserTarget() const { return m_browserTarget; }
    QString textTarget() const { return m_textTarget; }

    // The link under the caret: the text between the nearest quotes around it on its line,
    // else the run of non-blank characters.
    static QString linkAtCaret(const QString& line, int column);

signals:
    // The worker's answer was shown (tests, the link checker).
    void shown(const QString& target, bool visible);

private:
    void apply(const FilePreviewResult& result);
    void status(const QString& target);
    // Placed beside the caret (`atCaret`) or the mouse, never off the screen, and shown or hidden.
    void place(bool atCaret, bool linkCheck, bool show);

    QString m_caption;
    QStackedWidget* m_pages = nullptr;
    WebView* m_browser = nullptr;
    DocEditor* m_text = nullptr;
    QLabel* m_label = nullptr;
    FilePreviewWorker* m_worker = nullptr;
    QPointer<DocEditor> m_editor;
    QString m_browserTarget;
    QString m_textTarget;
};
