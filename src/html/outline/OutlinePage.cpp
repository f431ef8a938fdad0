/*
 * Shows one document's structure tree with its filter field, progress line, stop button and
 * broken-markup warning. startParse empties the tree and hands the text to a worker; parsed takes
 * the result into the model, which the view shows through the filter model. Node numbers in the
 * page's signals belong to the source model, so view indexes are mapped back first. m_worker names
 * the one parse whose result is still wanted.
 */
#include "html/outline/OutlinePage.h"

#include <QItemSelectionModel>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/SoftAssert.h"
#include "html/outline/OutlineFilterModel.h"
#include "html/outline/OutlineModel.h"
#include "html/outline/OutlineTreeView.h"
#include "html/outline/OutlineWorker.h"

OutlinePage::OutlinePage(Document* document, int number, const Texts& texts, QWidget* parent)
    : QWidget(parent), m_document(document), m_texts(texts)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(2, 0, 2, 0);
    m_progress = new QLabel(this);
    m_progress->setFixedHeight(20);
    m_stop = new QPushButton(texts.stop, this);
    m_stop->setObjectName(QStringLiteral("btnoverviewstop"));
    top->addWidget(m_progress, 1);
    top->addWidget(m_stop);
    lay->addLayout(top);
    m_stop->hide();
    m_progress->hide();

    // The warning: red (setting 378), a hand over it, its click runs the markup check.
    m_warning = new QLabel(texts.broken, this);
    m_warning->setAlignment(Qt::AlignCenter);
    m_warning->setWordWrap(true);
    m_warning->setCursor(Qt::PointingHandCursor);
    m_warning->setToolTip(texts.brokenHint);
    // The setting holds the hex digits without "#"; an empty one falls back to red.
    QString colour = nrv::settings().text(Setting::ProgramErrorColor).trimmed();
    if (colour.isEmpty())
        colour = QStringLiteral("FF0000");
    m_warning->setStyleSheet(QStringLiteral("color: #%1;").arg(colour));
    m_warning->installEventFilter(this);
    m_warning->hide();
    lay->addWidget(m_warning);

    m_view = new OutlineTreeView(this);
    m_view->setObjectName(QStringLiteral("tvtreeview%1").arg(number));
    m_view->setEmptyText(texts.empty);
    m_view->setProperty("HelpKeyword", QStringLiteral("control-link"));
    m_model = new OutlineModel(this);
    m_filterModel = new OutlineFilterModel(m_model, this);
    // The view must have its model before the currentChanged connection below, because setModel
    // gives it a new selection model.
    m_view->setModel(m_filterModel);
    lay->addWidget(m_view, 1);

    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("edttreeview%1").arg(number));
    m_filter->setToolTip(texts.filterHint);
    m_filter->setPlaceholderText(texts.filterHint);
    m_filter->setClearButtonEnabled(true);
    m_filter->installEventFilter(this);
    lay->addWidget(m_filter);

    // Unlike stopParse, this keeps the worker connected, so a result it still delivers is shown.
    connect(m_stop, &QPushButton::clicked, this, [this] {
        m_stop->hide();
        if (m_worker)
            m_worker->requestStop();
    });
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_filterModel->setFilterText(text);
        // Opens the branches so that matches in collapsed ones can be seen; clearing the filter
        // does not collapse them again.
        if (!text.isEmpty())
            m_view->expandAll();
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        // The current index turns invalid when the tree is emptied; no nodeChanged goes out then.
        const int node = index.isValid() ? m_model->nodeOf(m_filterModel->mapToSource(index)) : -1;
        if (node >= 0)
            emit nodeChanged(node);
    });
    connect(m_view, &OutlineTreeView::nodeActivated, this, [this](const QModelIndex& index, bool returnFocus) {
        const int node = m_model->nodeOf(m_filterModel->mapToSource(index));
        if (node >= 0)
            emit nodeActivated(node, returnFocus);
    });
}

// Detaches the worker without waiting for its thread; the worker deletes itself once finished.
OutlinePage::~OutlinePage()
{
    stopParse();
}

// Set the hint before startParse, which copies it into the worker's progress text.
void OutlinePage::setHint(const QString& hint)
{
    m_hint = hint;
    setToolTip(hint);
}

const OutlineTree* OutlinePage::tree() const
{
    return m_model->tree();
}

bool OutlinePage::warningShown() const
{
    // isHidden rather than isVisible: the answer stays right while the page itself is not on
    // screen.
    return !m_warning->isHidden();
}

// Gives up the running parse; its result is discarded. Without a worker it does nothing.
void OutlinePage::stopParse()
{
    if (!m_worker)
        return;
    // Cuts only the connections to this page. The one from finished to deleteLater has the worker
    // as receiver and stays, so the worker is still freed.
    m_worker->disconnect(this);
    m_worker->requestStop();
    m_worker.clear();
}

// Begins a new parse and drops a running one. The worker gets `owner`, not the page, as its last
// argument, so it can outlast the page.
void OutlinePage::startParse(const QString& text, const OutlineLanguage& main, const QList<OutlineLanguage>& languages,
                             OutlineParser::Mode mode, QObject* owner)
{
    stopParse();
    QHash<QString, bool> caseRules;
    for (const OutlineLanguage& l : languages)
        caseRules.insert(l.name, l.caseSensitive);
    // The filter compares each node by its language's rule, so the rules are in place before the
    // new tree arrives.
    m_filterModel->setCaseRules(caseRules);

    m_stop->show();
    m_progress->clear();
    m_progress->show();
    m_warning->hide();
    // With no tree, tree() is null and no old node can be activated until parsed sets the new one.
    m_model->setTree(nullptr);
    m_view->hide();

    auto* worker = new OutlineWorker(text, main, languages, mode, m_texts.all, m_texts.progress + QStringLiteral(": ") + m_hint, owner);
    m_worker = worker;
    // Connected before start(), so no signal of the worker is missed.
    connect(worker, &OutlineWorker::progressed, this, &OutlinePage::showProgress);
    connect(worker, &OutlineWorker::parsed, this, [this, worker] { parsed(worker); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void OutlinePage::showProgress(int percent)
{
    NRV_ASSERT(nrv::onGuiThread());
    // 40 shows as the progress text followed by ": 40%"; from 100 on the line is blank.
    m_progress->setText(percent >= 100 ? QString() : m_texts.progress + QStringLiteral(": ") + QString::number(percent) + QLatin1Char('%'));
}

void OutlinePage::parsed(OutlineWorker* worker)
{
    NRV_ASSERT(nrv::onGuiThread());
    // A signal queued before stopParse disconnected the worker can still arrive; comparing the
    // pointers drops that outdated result.
    if (worker != m_worker)
        return;
    // Cleared before parseFinished goes out, so a handler that calls startParse finds no old
    // worker to stop.
    m_worker.clear();
    std::unique_ptr<OutlineTree> tree = worker->takeTree();
    // Read before the move below, which leaves `tree` null. A worker without a tree shows no
    // warning and an empty view.
    const bool broken = tree && tree->broken;
    m_model->setTree(std::move(tree));
    m_stop->hide();
    m_progress->hide();
    m_warning->setVisible(broken);
    m_view->show();
    // A page lays its elements out nested: the first levels open.
    m_view->expandToDepth(1);
    emit parseFinished();
}

// Makes the node at a text position current; false without a tree, during a parse, or when the
// node is not in the filtered view.
bool OutlinePage::selectNodeAt(qint64 position)
{
    const OutlineTree* t = tree();
    if (!t || isParsing())
        return false;
    const int node = t->nodeAt(position);
    const QModelIndex index = m_filterModel->mapFromSource(m_model->indexOf(node));
    if (!index.isValid())
        return false;
    // A change of the current index emits nodeChanged, just as a user's selection does.
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
    return true;
}

void OutlinePage::expandAll()
{
    m_view->expandAll();
}

void OutlinePage::collapseAll()
{
    m_view->collapseAll();
}

void OutlinePage::setColoured(bool on)
{
    m_view->setColoured(on);
}

// Watches the warning label and the filter field, on which the constructor installed it.
bool OutlinePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_warning && event->type() == QEvent::MouseButtonRelease) {
        emit markupCheckRequested();
        return true;
    }
    if (watched == m_filter && event->type() == QEvent::KeyPress) {
        // Enter, Up and Down go on in the tree.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up || key == Qt::Key_Down) {
            m_view->setFocus();
            // A node that is already current is kept; otherwise the first visible row is taken.
            if (!m_view->currentIndex().isValid() && m_filterModel->rowCount() > 0)
                m_view->setCurrentIndex(m_filterModel->index(0, 0));
            // The key is consumed here: it moves the focus to the tree but does not also move the
            // selection.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
