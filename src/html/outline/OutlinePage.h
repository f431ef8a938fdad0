#pragma once
// One page of the overview: the structure tree of one document with its parse controls: the
// stop button and the progress line while a parse runs, the warning that the structure could not
// be followed (a click runs the markup check), the tree, and the filter box below it. The page
// starts the parse worker and shows what it hands back; it never parses itself.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "html/outline/OutlineParser.h"

class Document;
class OutlineFilterModel;
class OutlineModel;
class OutlineTreeView;
class OutlineWorker;
class QLabel;
class QLineEdit;
class QPushButton;

class OutlinePage : public QWidget
{
    Q_OBJECT
public:
    struct Texts
    {
        QString stop = QStringLiteral("Megszakítás");  // w[76]
        QString progress = QStringLiteral("Felmérés"); // w[141]
        QString empty = QStringLiteral("Üres");        // w[94]
        QString all = QStringLiteral("Mind");          // w[158]
        QString broken;                                // m[175]
        QString brokenHint;                            // the markup check's caption
        QString filterHint;
    };

    // `number` names the tree "tvtreeview<n>" and the filter box "edttreeview<n>".
    OutlinePage(Document* document, int number, const Texts& texts, QWidget* parent = nullptr);
    ~OutlinePage() override;

    Document* document() const { return m_document; }
    // The document's file name (or caption) the page stands for.
    void setHint(const QString& hint);
    QString hint() const { return m_hint; }

    // A new parse of `text` replaces the tree; a parse still running is stopped first. The
    // worker is owned by `owner` so that it outlives the page when the page goes first.
    void startParse(const QString& text, const OutlineLanguage& main, const QList<OutlineLanguage>& languages, OutlineParser::Mode mode,
                    QObject* owner);
    void stopParse();
    bool isParsing() const { return !m_worker.isNull(); }

    const OutlineTree* tree() const;
    OutlineTreeView* view() const { return m_view; }
    QLineEdit* filterBox() const { return m_filter; }
    bool warningShown() const;

    // Selects, shows and focuses the innermost node holding the position; false when none does.
    bool selectNodeAt(qint64 position);
    void expandAll();
    void collapseAll();
    void setColoured(bool on);

signals:
    // A node with code was activated in the tree; `returnFocus` when Enter did it.
    void nodeActivated(int node, bool returnFocus);
    // The tree's current node changed (by the user or by following the caret).
    void nodeChanged(int node);
    void parseFinished();
    void markupCheckRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void parsed(OutlineWorker* worker);
    void showProgress(int percent);

    Document* m_document;
    Texts m_texts;
    QString m_hint;
    QPushButton* m_stop;
    QLabel* m_progress;
    QLabel* m_warning;
    OutlineTreeView* m_view;
    QLineEdit* m_filter;
    OutlineModel* m_model;
    OutlineFilterModel* m_filterModel;
    QPointer<OutlineWorker> m_worker;
};
