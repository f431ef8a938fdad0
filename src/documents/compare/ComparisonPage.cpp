/*
 * Reads two texts and compares them in a thread pool, then shows the rows in a grid with a detail
 * row for the current one. Requests start on the GUI thread, work on copies of their data and come
 * back through future watchers; a comparison waits until no load is under way. Generation numbers
 * and the m_running pointer tell a current result from an outdated one. Results go into m_state,
 * which the model reads in place, so a model reload follows each change of rows. Keys and clicks
 * step through differences or ask by signal for a line to be opened or changed.
 */
#include "documents/compare/ComparisonPage.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include <QTextEdit>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "core/Services.h"
#include "core/TextFormat.h"
#include "utils/TextPlaces.h"
#include "core/TextTables.h"
#include "core/operations/Operations.h"
#include "documents/model/Document.h"
#include "core/SoftAssert.h"
#include "documents/compare/ComparisonModel.h"
#include "documents/compare/TextComparison.h"

namespace {

// Texts: the summary, the end of the differences, the question about identical texts, and the
// changed-outside bar.
constexpr int kSummaryText = 232;
constexpr int kNoMoreDifferences = 218;
constexpr int kIdenticalQuestion = 8;
constexpr int kChangedOutsideBar = 9;

// Used for the grid's number columns and for the number boxes of the detail row, so that both line
// up.
constexpr int kNumberColumnWidth = 50;

// An empty setting keeps the default that ComparisonMarkers brings along. The page hands the same
// set to the comparison, the model and the painter, because marked text can only be split with the
// markers it was made with.
ComparisonMarkers markersFromSettings()
{
    ComparisonMarkers m;
    const QString begin = nrv::settings().text(Setting::TextDiffHighlightBegin);
    const QString end = nrv::settings().text(Setting::TextDiffHighlightEnd);
    if (!begin.isEmpty())
        m.begin = begin;
    if (!end.isEmpty())
        m.end = end;
    return m;
}

void colorBox(QLabel* box, const QColor& background, const ComparisonColors& colors)
{
    box->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; font-weight: bold; }")
                           .arg(background.name(), colors.textOn(background).name()));
}

} // namespace

// What a worker hands back to the GUI thread. Rows and counts are filled only when ok is true, and
// showResult moves the rows out, so a result can be shown once. The trim flag is the one this run
// used, since m_options may have changed by the time the result arrives.
struct ComparisonPage::CompareResult
{
    bool ok = false;
    bool cancelled = false;
    QString error;
    std::vector<ComparisonRow> rows;
    ComparisonCounts counts;
    bool trimmed = false;
};

ComparisonPage::ComparisonPage(QThreadPool& pool, QWidget* parent) : QWidget(parent), m_pool(pool), m_markers(markersFromSettings())
{
    setObjectName(QStringLiteral("pgdiffPage"));
    buildWidgets();
    // A stop request only cancels here and leaves m_running set. The worker then ends early, its
    // watcher still finds its comparison current, and showResult reports the end. Clearing
    // m_running at this point would make the watcher drop the result without a comparisonDone.
    connect(&nrv::operations(), &Operations::changed, this, [this] {
        if (m_operation && m_running && nrv::operations().stopRequested(m_operation))
            m_running->cancel();
    });
}

ComparisonPage::~ComparisonPage()
{
    abandon();
}

// After this call late results are ignored: the watchers check m_abandoned before they touch the
// state. A waiting comparison is dropped too, and the operation entry is closed at once instead of
// when the worker ends.
void ComparisonPage::abandon()
{
    // The workers keep what they read; they only need to stop early.
    m_abandoned = true;
    m_comparePending = false;
    if (m_running)
        m_running->cancel();
    endComparison();
}

void ComparisonPage::buildWidgets()
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    // The side labels.
    m_labels = new QWidget(this);
    m_labels->setObjectName(QStringLiteral("pnlCompareLabels"));
    m_labels->setFixedHeight(20);
    auto* labels = new QHBoxLayout(m_labels);
    labels->setContentsMargins(0, 0, 0, 0);
    labels->setSpacing(0);
    m_leftLabel = new QLabel(m_labels);
    m_leftLabel->setObjectName(QStringLiteral("lblCompareLeft"));
    m_rightLabel = new QLabel(m_labels);
    m_rightLabel->setObjectName(QStringLiteral("lblCompareRight"));
    m_rightLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The counts of the last comparison stand between the sides' names.
    m_summaryLabel = new QLabel(m_labels);
    m_summaryLabel->setObjectName(QStringLiteral("lblCompareSummary"));
    m_summaryLabel->setAlignment(Qt::AlignCenter);
    for (QLabel* l : {m_leftLabel, m_summaryLabel, m_rightLabel}) {
        l->setAutoFillBackground(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        labels->addWidget(l, 1);
    }
    lay->addWidget(m_labels);

    // The detail row: each side's current modified line, with its line number.
    m_detail = new QWidget(this);
    m_detail->setObjectName(QStringLiteral("pnlCompareDetail"));
    auto* detail = new QHBoxLayout(m_detail);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->setSpacing(0);
    m_leftNumber = new QLabel(m_detail);
    m_rightNumber = new QLabel(m_detail);
    m_leftDetail = new QTextEdit(m_detail);
    m_rightDetail = new QTextEdit(m_detail);
    m_leftDetail->setObjectName(QStringLiteral("reCompareLeft"));
    m_rightDetail->setObjectName(QStringLiteral("reCompareRight"));
    for (QLabel* n : {m_leftNumber, m_rightNumber}) {
        n->setFixedWidth(kNumberColumnWidth);
        n->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (QTextEdit* e : {m_leftDetail, m_rightDetail}) {
        e->setReadOnly(true);
        e->setLineWrapMode(QTextEdit::NoWrap);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        e->document()->setDocumentMargin(2);
        e->setFrameShape(QFrame::NoFrame);
    }
    detail->addWidget(m_leftNumber);
    detail->addWidget(m_leftDetail, 1);
    detail->addWidget(m_rightNumber);
    detail->addWidget(m_rightDetail, 1);
    m_detail->hide();
    lay->addWidget(m_detail);

    // The grid.
    m_model = new ComparisonModel(m_state, m_markers, this);
    m_painter = new ComparisonPainter(this);
    m_painter->setMarkers(m_markers);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("sgdiff"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(m_painter);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setShowGrid(false);
    m_grid->setWordWrap(false);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    // The line columns share the width; a long line is cut, never scrolled to.
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setProperty("HelpKeyword", QStringLiteral("0|0"));
    QFont font(QStringLiteral("Courier New"), 8);
    font.setStyleHint(QFont::TypeWriter);
    m_grid->setFont(font);
    // Every row gets this one fixed height: a font 14 pixels high gives 16, and a very small font
    // still gives 13.
    const int rowHeight = std::max(13, QFontMetrics(font).height() + 2);
    m_grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Both filters are needed: key presses arrive at the table itself, while mouse and resize
    // events arrive at its viewport.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    lay->addWidget(m_grid, 1);
    // This has to come after setModel, which gives the view a new selection model. A reload only
    // resets the model, so the connection lasts.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { rowChanged(current.isValid() ? current.row() : -1); });

    // These calls reach into the labels, the detail editors and the grid columns, so they stand
    // after everything has been built.
    setColors(ComparisonColors::fromSettings(palette()));
    setDetailFont(font.family());
    spreadColumns(width());
}

void ComparisonPage::setColors(const ComparisonColors& colors)
{
    m_painter->setColors(colors);
    // The side labels: the plain colours the other way round, softened.
    const QColor header =
        QColor::fromRgbF(colors.fore.redF() * 0.7f + colors.back.redF() * 0.3f, colors.fore.greenF() * 0.7f + colors.back.greenF() * 0.3f,
                         colors.fore.blueF() * 0.7f + colors.back.blueF() * 0.3f);
    for (QLabel* l : {m_leftLabel, m_summaryLabel, m_rightLabel}) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, header);
        p.setColor(QPalette::WindowText, colors.back);
        l->setPalette(p);
    }
    for (QLabel* n : {m_leftNumber, m_rightNumber})
        colorBox(n, colors.back, colors);
    // New colours change no model data, so the view would not repaint by itself.
    m_grid->viewport()->update();
}

void ComparisonPage::setDetailFont(const QString& family)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_leftDetail, m_rightDetail, m_leftNumber, m_rightNumber}) {
        QFont f = w->font();
        f.setFamily(family);
        w->setFont(f);
    }
    // The detail row needs a fixed height because its editors have no scroll bars. A font 20
    // pixels high gives 28, one 14 pixels high would give 22 and is raised to 25.
    const int h = QFontMetrics(m_leftDetail->font()).height() + 8;
    m_detail->setFixedHeight(std::max(25, h));
}

void ComparisonPage::spreadColumns(int width)
{
    // The two line columns share what the number columns leave: a width of 900 gives (900 - 100) /
    // 2 = 400 each. Below a width of 180 they stay at 40 and the right end is cut off.
    const int line = std::max(40, (width - 2 * kNumberColumnWidth) / 2);
    m_grid->setColumnWidth(ComparisonModel::LeftNumber, kNumberColumnWidth);
    m_grid->setColumnWidth(ComparisonModel::LeftLine, line);
    m_grid->setColumnWidth(ComparisonModel::RightNumber, kNumberColumnWidth);
    m_grid->setColumnWidth(ComparisonModel::RightLine, line);
}

QTextEdit* ComparisonPage::detailEditor(ComparisonSide side) const
{
    return side == ComparisonSide::Left ? m_leftDetail : m_rightDetail;
}

QLabel* ComparisonPage::sideLabel(ComparisonSide side) const
{
    return side == ComparisonSide::Left ? m_leftLabel : m_rightLabel;
}

QLabel* ComparisonPage::numberBox(ComparisonSide side) const
{
    return side == ComparisonSide::Left ? m_leftNumber : m_rightNumber;
}

QString ComparisonPage::caption() const
{
    return m_state.side(ComparisonSide::Left).shortDescription + QStringLiteral(" | ")
        + m_state.side(ComparisonSide::Right).shortDescription;
}

int ComparisonPage::currentRow() const
{
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ComparisonPage::setCurrentRow(int row)
{
    // Callers rely on rows out of range being ignored: an empty grid or a search without a hit
    // passes -1 here, and the current row then stays as it is.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, ComparisonModel::LeftNumber);
    m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_grid->scrollTo(index);
}

bool ComparisonPage::isBusy() const
{
    // Outdated loads count as well until their workers have finished, because m_loads goes down
    // only in sideRead.
    return m_loads > 0 || m_running != nullptr;
}

// ---- Loading

void ComparisonPage::loadSide(const SideRequest& request)
{
    const int s = int(request.side);
    ComparisonSideState& side = m_state.side(request.side);
    side.sourceName = request.sourceName;
    side.documentName = request.documentName;
    // The kind is stored as a plain file, since the name is already settled. Loading the side
    // again from its stored name and kind thus reads the same file, whatever the clipboard names
    // by then.
    side.source = request.source == ComparisonSource::ClipboardFile ? ComparisonSource::File : request.source;
    side.longDescription = request.longDescription;
    side.shortDescription = request.shortDescription;
    sideLabel(request.side)->setText(QLatin1Char(' ') + request.longDescription);
    refreshCaption();

    ++m_loads;
    // Each load of a side gets a new number, and sideRead accepts only the latest. If the left
    // side is loaded twice in a row, the loads are 1 and 2; whichever ends first, only the text of
    // number 2 is taken.
    const int generation = ++m_generation[s];
    auto* watcher = new QFutureWatcher<LoadedSideText>(this);
    // The signal is connected before setFuture, so that a load that ends very quickly is not
    // missed. The side and the generation are captured by value, because the request is gone by
    // then.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, side = request.side, generation] {
        const LoadedSideText text = watcher->result();
        watcher->deleteLater();
        if (!m_abandoned)
            sideRead(side, generation, text);
    });
    if (request.source == ComparisonSource::File || request.source == ComparisonSource::ClipboardFile) {
        const QString path = request.sourceName;
        watcher->setFuture(QtConcurrent::run(&m_pool, [path] { return ComparisonSources::readFile(path); }));
    } else {
        // The worker gets its own copies and touches no member of the page, so it may outlast the
        // page.
        const QString text = request.text;
        const bool hasText = request.hasText;
        watcher->setFuture(QtConcurrent::run(&m_pool, [text, hasText] { return ComparisonSources::fromText(text, hasText); }));
    }
}

void ComparisonPage::sideRead(ComparisonSide side, int generation, const LoadedSideText& text)
{
    NRV_ASSERT(nrv::onGuiThread());
    // Counted down for outdated loads too, otherwise the count would never get back to 0 and a
    // waiting comparison would never start.
    --m_loads;
    if (generation == m_generation[int(side)]) {
        ComparisonSideState& s = m_state.side(side);
        if (text.loaded) {
            // A comparison under way compares the lines before this load: its rows would not fit.
            if (m_running) {
                m_running->cancel();
                endComparison();
                // The cancelled run will find that it is no longer current and stay silent, so its
                // end is reported here. With another comparison waiting, that one reports instead.
                if (!m_comparePending)
                    emit comparisonDone();
            }
            // Read before the reload, because a model reset drops the current row. Afterwards the
            // row is limited to the new range: row 80 of a text that now gives 50 rows becomes 49.
            const int row = currentRow();
            m_state.setLines(side, text.lines, text.endsWithLineEnd, text.lineEnds);
            // The summary and the painter's marks belong to the previous result and no longer fit
            // the new lines.
            m_summaryLabel->clear();
            m_painter->setActive(false);
            m_model->reload();
            setCurrentRow(std::min(std::max(row, 0), m_model->rowCount() - 1));
            s.hasText = !text.lines.isEmpty();
        } else {
            // The lines read earlier stay in the grid, but the side counts as having no text, so
            // startComparison will not compare them.
            s.hasText = false;
            if (!text.error.isEmpty())
                nrv::messages().showInfo(s.sourceName + QStringLiteral(": ") + text.error, MessageLevel::Error);
        }
        emit sideLoaded(side);
    }
    // Checked after every load, accepted or not, since the last one to finish may be an outdated
    // one.
    if (m_loads == 0 && m_comparePending)
        startComparison();
}

void ComparisonPage::refreshCaption()
{
    emit captionChanged(caption());
}

// ---- Comparing

void ComparisonPage::compare(const CompareOptions& options)
{
    // Requests made while texts are loading do not queue up: the last options win and one
    // comparison starts when the last load is in.
    m_options = options;
    m_comparePending = true;
    if (m_loads == 0)
        startComparison();
}

void ComparisonPage::startComparison()
{
    m_comparePending = false;
    // A newer comparison replaces the running one. The old one gets no comparisonDone of its own;
    // the new one sends it.
    if (m_running) {
        m_running->cancel();
        endComparison();
    }
    const ComparisonSideState& left = m_state.side(ComparisonSide::Left);
    const ComparisonSideState& right = m_state.side(ComparisonSide::Right);
    // Without text on both sides nothing is compared, yet comparisonDone is still sent, so that a
    // caller waiting for the end is not left hanging.
    if (!left.hasText || !right.hasText) {
        emit comparisonDone();
        return;
    }
    // Copied from the options, because compare may replace m_options while this run is still under
    // way.
    m_detailMode = m_options.detailMode;
    m_rowToSelect = m_everCompared ? currentRow() : -1;
    setColors(ComparisonColors::fromSettings(palette())); // the options may have changed them
    auto comparison = std::make_shared<TextComparison>();
    m_running = comparison;
    m_operation = nrv::operations().start({.group = nrv::texts().word(23), .text = caption()});
    TextComparison::Options o;
    o.trim = m_options.trim;
    o.markers = m_markers;
    // Copies for the worker: a load that finishes in the meantime replaces the lines in m_state.
    const TextLines leftLines = left.lines, rightLines = right.lines;
    auto* watcher = new QFutureWatcher<std::shared_ptr<CompareResult>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, comparison] {
        NRV_ASSERT(nrv::onGuiThread());
        const std::shared_ptr<CompareResult> result = watcher->result();
        watcher->deleteLater();
        // The lambda holds the comparison by shared pointer, so its address cannot be reused while
        // this check is still to come, and equal pointers mean the same run.
        if (m_abandoned || comparison != m_running)
            return; // the page goes, or a newer comparison took its place
        endComparison();
        showResult(result);
    });
    watcher->setFuture(QtConcurrent::run(&m_pool, [comparison, leftLines, rightLines, o] {
        auto result = std::make_shared<CompareResult>();
        result->ok = comparison->run(leftLines, rightLines, o);
        result->cancelled = comparison->isCancelled();
        result->error = comparison->errorText();
        result->trimmed = o.trim;
        if (result->ok) {
            result->rows = comparison->takeRows();
            result->counts = comparison->counts();
        }
        return result;
    }));
}

void ComparisonPage::endComparison()
{
    // Cleared before the operation ends, so that the handler of Operations::changed, which needs
    // both m_operation and m_running, finds nothing left to cancel. An m_operation of 0 means that
    // none is open, which makes a second call harmless.
    m_running.reset();
    if (m_operation)
        nrv::operations().end(m_operation);
    m_operation = 0;
}

void ComparisonPage::showResult(const std::shared_ptr<CompareResult>& result)
{
    if (!result->ok) {
        // A cancelled comparison leaves the grid as it was; a failure says why.
        if (!result->cancelled && !result->error.isEmpty())
            nrv::messages().showInfo(result->error, MessageLevel::Warning);
        emit comparisonDone();
        return;
    }
    // The state takes the rows first, as the counts, the summary and the model's reload below all
    // read from it.
    m_state.setResult(std::move(result->rows), result->counts, result->trimmed);
    m_everCompared = true;
    const ComparisonCounts counts = m_state.counts();
    m_summary = m_state.summary(nrv::texts().general(kSummaryText));
    m_grid->setStatusTip(m_summary);
    m_summaryLabel->setText(m_summary);
    m_painter->setActive(counts.hasDifferences());
    // The row number and the change runs in the detail row belong to the old result. With -1
    // stepInDetails does not match them to a row of the new one.
    m_detailRow = -1;
    m_model->reload();
    const ComparisonColors& colors = m_painter->colors();
    if (counts.hasDifferences()) {
        colorBox(m_leftNumber, m_leftNumber->text().isEmpty() ? colors.back : colors.added, colors);
        colorBox(m_rightNumber, m_rightNumber->text().isEmpty() ? colors.back : colors.deleted, colors);
        if (m_options.showChangedBar && m_document)
            m_document->showMessage(nrv::texts().message(kChangedOutsideBar), 2, 4);
        m_detail->setVisible(m_detailMode);
        if (!m_detailMode) {
            m_leftDetail->clear();
            m_rightDetail->clear();
        }
        // The search starts before the first row, so a difference in row 0 is found too. The reset
        // above left no current row, so this also fires rowChanged and fills the detail row.
        setCurrentRow(m_state.nextDifference(-1, true));
    } else {
        for (QLabel* n : {m_leftNumber, m_rightNumber}) {
            colorBox(n, colors.back, colors);
            n->clear();
        }
        m_leftDetail->clear();
        m_rightDetail->clear();
        m_detail->hide();
        // Equal lines with other line ends are no identical files. Trimming ignores what stands
        // at line ends, so it ignores them; otherwise the user is told and may ignore them.
        const QString lineEnds = m_state.wasTrimmed() ? QString() : m_state.lineEndDifference();
        if (!lineEnds.isEmpty()
            && nrv::messages().ask(QStringLiteral("A szövegek csak a sorvégekben különböznek (") + lineEnds + QStringLiteral(").") + crlf()
                                       + QStringLiteral("Figyelmen kívül hagyod a sorvégeket?"),
                                   Question::YesNo)
                != Answer::Yes) {
            m_summary += QStringLiteral(" | ") + lineEnds;
            m_grid->setStatusTip(m_summary);
            emit comparisonDone();
            return;
        }
        const QString question = fillPlaces(nrv::texts().message(kIdenticalQuestion), {crlf()});
        // Yes asks for the page to be closed. The request goes out last and the function returns
        // at once, since whoever receives it may delete the page. Any other answer keeps the page
        // open with its result.
        if (nrv::messages().ask(question, Question::YesNo) == Answer::Yes) {
            emit comparisonDone();
            emit closeRequested();
            return;
        }
    }
    // Overrides the jump to the first difference with the row that was current when the comparison
    // started. m_rowToSelect is -1 on the first comparison, so that one still lands on the first
    // difference.
    if (m_options.keepCurrentRow && m_rowToSelect >= 0)
        setCurrentRow(std::min(m_rowToSelect, m_model->rowCount() - 1));
    emit comparisonDone();
}

// ---- The current row and the detail row

QColor ComparisonPage::kindColor(int row) const
{
    if (row < 0 || row >= m_state.rowCount())
        return m_painter->colors().back;
    return m_painter->colors().rowColor(m_state.rows()[std::size_t(row)].kind);
}

void ComparisonPage::rowChanged(int row)
{
    // Runs on every change of the current row, including those made by setCurrentRow, so in detail
    // mode the detail row follows the keyboard, the mouse and the stepping alike. Before a
    // comparison there are no row kinds to show.
    if (!m_detailMode || !m_state.isCompared() || row < 0 || row >= m_state.rowCount())
        return;
    fillDetails(row);
    const ComparisonRow& r = m_state.rows()[std::size_t(row)];
    const ComparisonColors& colors = m_painter->colors();
    for (QLabel* n : {m_leftNumber, m_rightNumber})
        colorBox(n, colors.rowColor(r.kind), colors);
    m_leftNumber->setText(r.left < 0 ? QString() : QLatin1Char(' ') + QString::number(r.left + 1));
    m_rightNumber->setText(r.right < 0 ? QString() : QLatin1Char(' ') + QString::number(r.right + 1));
}

void ComparisonPage::fillDetails(int row)
{
    const ComparisonColors& colors = m_painter->colors();
    m_detailRow = row;
    // The runs are kept together with their row number, and m_detailSpan at -1 says that none of
    // them has been selected yet.
    m_detailSpans = m_state.changedSpans(row);
    m_detailSpan = -1;
    const auto fill = [&](QTextEdit* editor, const QString& marked) {
        editor->clear();
        QTextCursor cursor(editor->document());
        for (const MarkedRun& run : splitMarkedText(marked, m_markers)) {
            QTextCharFormat format;
            format.setForeground(run.highlighted ? colors.highlighted : colors.fore);
            // Blanks show underlined, so that added and removed blanks are seen; the rest of the
            // run goes in as one piece, laid out as the editor lays out a line.
            qsizetype from = 0;
            while (from < run.text.size()) {
                const bool blanks = run.text.at(from) == QLatin1Char(' ');
                qsizetype to = from;
                // Grows the piece as long as its characters are all blanks or all something else.
                // The text "a  b" goes in as three pieces: "a", two underlined blanks, and "b".
                while (to < run.text.size() && (run.text.at(to) == QLatin1Char(' ')) == blanks)
                    ++to;
                format.setFontUnderline(blanks);
                cursor.insertText(run.text.mid(from, to - from), format);
                from = to;
            }
        }
        editor->moveCursor(QTextCursor::Start);
    };
    fill(m_leftDetail, m_state.rowText(row, ComparisonSide::Left));
    fill(m_rightDetail, m_state.rowText(row, ComparisonSide::Right));
}

// Selects a run of changes of the detail row in both detail editors, each in its own line.
void ComparisonPage::selectDetailSpan(int index)
{
    m_detailSpan = index;
    const ChangedSpan& span = m_detailSpans[std::size_t(index)];
    const auto select = [](QTextEdit* e, int start, int length) {
        QTextCursor c = e->textCursor();
        // characterCount includes the closing paragraph mark, so the last valid position is one
        // less: "abcd" counts 5 and allows positions up to 4. Setting a position beyond that would
        // be refused and leave the cursor where it was.
        c.setPosition(std::min(start, e->document()->characterCount() - 1));
        c.setPosition(std::min(start + length, e->document()->characterCount() - 1), QTextCursor::KeepAnchor);
        e->setTextCursor(c);
        e->ensureCursorVisible();
    };
    select(m_leftDetail, span.leftStart, span.leftLength);
    select(m_rightDetail, span.rightStart, span.rightLength);
}

// Selects the next (or previous) run of changes of the detail row; false when none is left in
// this direction.
bool ComparisonPage::stepInDetails(bool forward)
{
    if (m_detailRow != currentRow() || m_detailSpans.empty())
        return false;
    // With three runs, forward goes from -1 to 0, 1 and 2; the next step gives 3, which is out of
    // range, and the caller moves on to another row. Backward from -1 starts at 2 and ends when 0
    // has been passed.
    const int next = forward ? m_detailSpan + 1 : (m_detailSpan < 0 ? int(m_detailSpans.size()) : m_detailSpan) - 1;
    if (next < 0 || next >= int(m_detailSpans.size()))
        return false;
    selectDetailSpan(next);
    return true;
}

// ---- Commands

void ComparisonPage::arrow(bool right, Qt::KeyboardModifiers modifiers, int pending)
{
    if (!m_state.isCompared() || m_state.rowCount() == 0)
        return;
    const ComparisonSide side = right ? ComparisonSide::Right : ComparisonSide::Left;
    bool noMore = false;
    // The modifiers and the pending value are two ways to the same action: Ctrl or 1 opens the
    // side's line, Shift or 2 takes the difference over into that side. Ctrl is tested first and
    // wins when both are held.
    if ((modifiers & Qt::ControlModifier) || pending == 1) {
        openOrTakeOver(side, false);
    } else if ((modifiers & Qt::ShiftModifier) || pending == 2) {
        // In detail mode the arrow first walks through the runs of the current line. Only when
        // none is left in that direction does it look for the next differing row.
        openOrTakeOver(side, true);
    } else if (!(m_detailMode && stepInDetails(right))) {
        const int next = m_state.nextDifference(currentRow(), right);
        if (next < 0) {
            noMore = true;
        } else {
            setCurrentRow(next);
            if (m_detailMode && m_state.rows()[std::size_t(next)].kind == DiffKind::Modified) {
                // setCurrentRow has usually filled the detail row through rowChanged already; this
                // covers the case where it did not.
                if (m_detailRow != next)
                    fillDetails(next);
                for (QTextEdit* e : {m_leftDetail, m_rightDetail})
                    e->moveCursor(right ? QTextCursor::Start : QTextCursor::End);
                // Coming from the left the first run is next, from the right the last.
                m_detailSpan = right ? -1 : int(m_detailSpans.size());
                stepInDetails(right);
            }
        }
    }
    showSummary(noMore);
}

void ComparisonPage::showSummary(bool noMore)
{
    nrv::messages().showInfo(noMore ? nrv::texts().general(kNoMoreDifferences) : m_summary, MessageLevel::Plain);
}

void ComparisonPage::openOrTakeOver(ComparisonSide side, bool takeOver)
{
    const int row = currentRow();
    if (row < 0 || row >= m_state.rowCount())
        return;
    const ComparisonSideState& s = m_state.side(side);
    if (s.sourceName.isEmpty())
        return;
    const QColor color = kindColor(row);
    if (!takeOver) {
        const int line = m_state.lineNumberAt(row, side);
        if (line > 0)
            emit openLineRequested(s.sourceName, line, color);
        return;
    }
    // A selection in the other side's detail line (its own characters) takes over that part.
    int selStart = -1, selLength = 0;
    if (m_detailMode && m_detailRow == row && m_state.rows()[std::size_t(row)].kind == DiffKind::Modified) {
        const QTextCursor other = detailEditor(otherSide(side))->textCursor();
        if (other.hasSelection()) {
            selStart = other.selectionStart();
            selLength = other.selectionEnd() - other.selectionStart();
        }
    }
    const LineEdit edit = m_state.takeOver(row, side, selStart, selLength);
    // An edit of kind None means there is nothing to change, so no request is sent. The page
    // itself never alters a document.
    if (edit.kind != LineEdit::Kind::None)
        emit takeOverRequested(s.sourceName, edit, color);
}

QString ComparisonPage::selectedLines(ComparisonSide side) const
{
    QList<int> rows;
    // Gives one index for each fully selected row, so a row is not copied once per column.
    for (const QModelIndex& i : m_grid->selectionModel()->selectedRows())
        rows << i.row();
    return m_state.copyText(rows, side);
}

void ComparisonPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    spreadColumns(m_grid->viewport()->width());
}

bool ComparisonPage::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport narrows when the vertical scroll bar comes.
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        spreadColumns(m_grid->viewport()->width());
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) && m_state.isCompared()) {
            // Handled here and swallowed, because the table would otherwise use the arrow to move
            // between columns.
            arrow(key->key() == Qt::Key_Right, key->modifiers());
            return true;
        }
    } else if (watched == m_grid->viewport()
               && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_grid->indexAt(mouse->position().toPoint());
        // Columns 0 and 1 belong to the left side, 2 and 3 to the right. A click beside the rows
        // has no index and counts as left.
        const ComparisonSide side =
            index.isValid() && index.column() >= ComparisonModel::RightNumber ? ComparisonSide::Right : ComparisonSide::Left;
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
            // A right click on a selected row keeps the whole selection, so that the menu's
            // commands can work on several rows. On another row it moves there first.
            if (index.isValid() && !m_grid->selectionModel()->isRowSelected(index.row(), {}))
                setCurrentRow(index.row());
            emit contextMenuRequested(side, mouse->globalPosition().toPoint());
            return true;
        }
        // A plain left click opens the clicked side's line (once the click has made its row
        // current); Shift and Ctrl clicks only select.
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && index.isValid()
            && !(mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) && m_state.isCompared())
            openOrTakeOver(side, false);
    }
    return QWidget::eventFilter(watched, event);
}
