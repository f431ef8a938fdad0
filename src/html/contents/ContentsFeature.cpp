/*
 * Lists the headings of the active document in a dock panel and moves the caret to the one picked.
 * The formats are taken from the records on first use; the format chosen in the box, or a
 * selection in the editor, becomes a rule string. build copies the lines on the main thread, a
 * worker applies the rule, and a function posted back to the main thread fills the list. Row
 * numbers in the format box and in the formats dialog are indexes into the definitions, so both
 * must be kept in step with them.
 */
#include "html/contents/ContentsFeature.h"

#include <QPointer>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/settings/StoredRecords.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/widgets/LazyDockWidget.h"
#include "core/messages/Messages.h"
#include "core/settings/AutoRefreshFlags.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "html/contents/ContentsRule.h"

namespace {
// The index here is the mode number that a format stores and ContentsRule reads, from 0 for the
// start of the line to 3 for its end, so the order must stay.
const char* const kModes[] = {"Sor eleje", "Teljes sor megegyezik", "Sor tartalmazza", "Sor vége"};

// The paragraph formats' editor "pContent": the list of names and the fields of the chosen one.
class ContentsFormatsDialog : public QDialog
{
public:
    // Works on the caller's list itself, not on a copy, so a save or removal counts at once and
    // closing the dialog has nothing to hand back. The list must outlive the dialog.
    ContentsFormatsDialog(QWidget* parent, QStringList& definitions, const QString& shown) : QDialog(parent), m_definitions(definitions)
    {
        setObjectName(QStringLiteral("pContent"));
        setWindowTitle(QStringLiteral("Bekezdésformátumok"));
        auto* lay = new QHBoxLayout(this);
        m_names = new QListWidget(this);
        m_names->setObjectName(QStringLiteral("lstcontent"));
        lay->addWidget(m_names);
        auto* right = new QVBoxLayout;
        auto* form = new QFormLayout;
        m_name = new QLineEdit(this);
        m_name->setObjectName(QStringLiteral("edtcontent1"));
        m_offset = new QLineEdit(QStringLiteral("0"), this);
        m_offset->setObjectName(QStringLiteral("edtcontent2"));
        m_mode = new QComboBox(this);
        m_mode->setObjectName(QStringLiteral("lstcontent1"));
        for (const char* m : kModes)
            m_mode->addItem(QString::fromUtf8(m));
        m_mode->setCurrentIndex(2);
        m_removeSearch = new QCheckBox(QStringLiteral("\"Keresett szöveg\" eltávolítása"), this);
        m_removeSearch->setObjectName(QStringLiteral("chk_content1"));
        m_trim = new QCheckBox(QStringLiteral("Szöveg csonkolása"), this);
        m_trim->setObjectName(QStringLiteral("chk_content2"));
        m_search = new QLineEdit(this);
        m_search->setObjectName(QStringLiteral("edtcontent3"));
        m_labels[0] = new QLabel(QStringLiteral("Név"), this);
        m_labels[1] = new QLabel(QStringLiteral("Megjelenített sor eltolásértéke"), this);
        m_labels[1]->setToolTip(QStringLiteral("-1: a talált sor előtti sor, 0: a talált sor, 1: a talált sor utáni sor"));
        m_labels[2] = new QLabel(QStringLiteral("Keresett szöveg (\\n = üres sor)"), this);
        form->addRow(m_labels[0], m_name);
        form->addRow(m_labels[1], m_offset);
        form->addRow(QString(), m_mode);
        form->addRow(QString(), m_removeSearch);
        form->addRow(QString(), m_trim);
        form->addRow(m_labels[2], m_search);
        right->addLayout(form);
        auto* buttons = new QHBoxLayout;
        const auto button = [&](const char* name, const char* text) {
            auto* b = new QPushButton(QString::fromUtf8(text), this);
            b->setObjectName(QString::fromLatin1(name));
            buttons->addWidget(b);
            return b;
        };
        connect(button("btnnew01", "Új"), &QPushButton::clicked, this, [this] { startNew(); });
        connect(button("btnsave12", "Mentés"), &QPushButton::clicked, this, [this] { save(); });
        connect(button("btndelete04", "Töröl"), &QPushButton::clicked, this, [this] { remove(); });
        connect(button("btnclose4", "Mégse"), &QPushButton::clicked, this, &QDialog::accept);
        right->addLayout(buttons);
        right->addStretch();
        lay->addLayout(right, 1);
        for (const QString& d : m_definitions)
            m_names->addItem(ContentsFormat::parse(d).name);
        // Connected only after the names are in, so filling the list calls no handler. Selecting
        // the wanted format below then loads its fields through showFormat; when the name is not
        // found, the fields keep the values given above.
        connect(m_names, &QListWidget::currentRowChanged, this, [this](int row) { showFormat(row); });
        const auto found = m_names->findItems(shown, Qt::MatchExactly);
        m_names->setCurrentRow(found.isEmpty() ? -1 : m_names->row(found.first()));
        resize(620, 300);
    }

private:
    void showFormat(int row)
    {
        // A row without a definition, such as -1 when no row is current, turns the fields over to
        // a new format.
        if (row < 0 || row >= m_definitions.size()) {
            startNew();
            return;
        }
        const ContentsFormat f = ContentsFormat::parse(m_definitions[row]);
        m_name->setText(f.name);
        m_offset->setText(QString::number(f.offset));
        m_mode->setCurrentIndex(f.mode);
        m_removeSearch->setChecked(f.removeSearch);
        m_trim->setChecked(f.trim);
        m_search->setText(f.search);
        m_editing = true;
    }
    // Empties the text fields for a new format; the mode and the two check boxes keep their last
    // state.
    void startNew()
    {
        m_name->clear();
        m_search->clear();
        m_offset->setText(QStringLiteral("0"));
        // Without the blocker the change to row -1 would signal showFormat, which would call this
        // method again.
        const QSignalBlocker quiet(m_names);
        m_names->setCurrentRow(-1);
        m_names->clearSelection();
        m_editing = false;
    }
    void save()
    {
        // The index ties each field to its label, so the message can name the blank one: 0 name, 1
        // offset, 2 search text.
        for (int i = 0; i < 3; ++i) {
            const QLineEdit* edit = i == 0 ? m_name : i == 1 ? m_offset : m_search;
            if (edit->text().trimmed().isEmpty()) {
                nrv::messages().showBox(nrv::texts().message(105) + QLatin1Char('\n') + m_labels[i]->text());
                return;
            }
        }
        // Offset text that is not a whole number becomes 0, because toInt returns 0 on failure.
        const ContentsFormat f{m_name->text(),         m_offset->text().trimmed().toInt(),
                               m_mode->currentIndex(), m_removeSearch->isChecked(),
                               m_trim->isChecked(),    m_search->text()};
        const int selected = m_names->currentRow();
        // Only the duplicate name is left to handle: the loop above has refused the blank fields
        // for which saveContentsFormat returns 105. A refused save leaves the definitions
        // untouched, so the stored name can be put back into the field.
        if (saveContentsFormat(m_definitions, selected, m_editing, f) == 5) {
            nrv::messages().showBox(nrv::texts().message(5).replace(QLatin1String("%s"), QStringLiteral("\n")));
            if (selected >= 0)
                m_name->setText(ContentsFormat::parse(m_definitions[selected]).name);
            return;
        }
        if (selected >= 0) {
            m_names->item(selected)->setText(f.name);
        } else {
            // The definition is already appended at the same index, so showFormat finds it when
            // setCurrentRow signals the new row. That call also sets m_editing.
            m_names->addItem(f.name);
            m_names->setCurrentRow(m_names->count() - 1);
        }
    }
    void remove()
    {
        const int row = m_names->currentRow();
        if (row < 0 || row >= m_definitions.size())
            return;
        m_definitions.removeAt(row);
        // takeItem gives the item up to the caller, so it is deleted here.
        delete m_names->takeItem(row);
        m_names->setCurrentRow(m_names->count() > 0 ? 0 : -1);
        // setCurrentRow signals nothing when that row is already current, as it can be after the
        // first entry went and the next took its place. The direct call fills the fields in that
        // case too, and empties them when no row is left.
        showFormat(m_names->currentRow());
    }

    // Entry i belongs to row i of m_names; saving and removing change both.
    QStringList& m_definitions;
    QListWidget* m_names;
    QLineEdit* m_name;
    QLineEdit* m_offset;
    QComboBox* m_mode;
    QCheckBox* m_removeSearch;
    QCheckBox* m_trim;
    QLineEdit* m_search;
    QLabel* m_labels[3];
    // True while the fields show a stored format. saveContentsFormat looks at it only when no
    // valid row is selected.
    bool m_editing = false;
};

} // namespace

// Adds the panel hidden and handles only those commands that the registry contains. Without
// mi_content the dock gets a fixed title and nothing here ties its visibility to a command.
ContentsFeature::ContentsFeature(QMainWindow* window, ActionRegistry& actions, ActiveDocument& document, StoredRecords* records)
    : QObject(window), m_window(window), m_actions(actions), m_document(document), m_records(records)
{
    const auto htmlCommands = m_actions.forArea<Area::Html>();
    const bool show = m_actions.contains(cmd::mi_content);
    // The panel's widgets are made when it first shows or a command needs them.
    m_dock = new MadeByOwnerDockWidget(show ? m_actions.text(cmd::mi_content).remove(QLatin1Char('&')) : QStringLiteral("Tartalomjegyzék"),
                                       window, [this] { return makeBody(); });
    m_dock->setObjectName(QStringLiteral("tool_content"));
    window->addDockWidget(Qt::RightDockWidgetArea, m_dock);
    m_dock->hide();

    // The buttons are the table's commands, so they can have keys and sit in the palette.
    if (m_actions.contains(cmd::mi_content1))
        htmlCommands.handle(cmd::mi_content1, this, [this, show] {
            // With the panel hidden, this only switches mi_content on and leaves showing and
            // listing to that command's handler, which builds from the chosen format. The
            // selection counts once the panel is visible.
            if (!m_dock->isVisible() && show) {
                m_actions.setChecked(cmd::mi_content, true);
                return;
            }
            build(true);
        });
    if (m_actions.contains(cmd::mi_content2))
        htmlCommands.handle(cmd::mi_content2, this, [this] { manageFormats(); });
    if (show) {
        htmlCommands.handleToggled(cmd::mi_content, this, [this](bool on) {
            loadFormats();
            m_dock->setVisible(on);
            if (on)
                build(false);
        });
        connect(m_dock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
            // Qt also reports false when the dock's tab goes behind another one or the window is
            // minimized. The command is unchecked only when the dock itself is hidden.
            if (!visible && !m_dock->isVisible() && !m_window->isMinimized())
                m_actions.setCheckedQuietly(cmd::mi_content, false);
            // Shown otherwise than by its command (a workspace's layout): its formats all the same.
            if (visible) {
                loadFormats();
                m_actions.setCheckedQuietly(cmd::mi_content, true);
            }
        });
    }
}

// Handed to the dock in the constructor as the maker of its contents. Until it has run,
// m_formatBox, m_filter and m_list are null, so code that uses them calls m_dock->contents() first
// or tests for null.
QWidget* ContentsFeature::makeBody()
{
    auto* body = new QWidget(m_dock);
    auto* lay = new QVBoxLayout(body);
    lay->setContentsMargins(2, 2, 2, 2);
    auto* top = new QHBoxLayout;
    m_formatBox = new QComboBox(body);
    m_formatBox->setObjectName(QStringLiteral("lstcontentdivider"));
    top->addWidget(m_formatBox, 1);
    auto* run = new QToolButton(body);
    run->setObjectName(QStringLiteral("btncontent"));
    run->setIcon(QIcon::fromTheme(QStringLiteral("view-refresh")));
    run->setToolTip(QStringLiteral("Tartalomjegyzék készítése (kijelölt szöveg: a kijelölés alapján)"));
    top->addWidget(run);
    auto* manage = new QToolButton(body);
    manage->setObjectName(QStringLiteral("btncontentformats"));
    manage->setIcon(QIcon::fromTheme(QStringLiteral("document-properties")));
    manage->setToolTip(QStringLiteral("Bekezdésformátumok kezelése"));
    top->addWidget(manage);
    lay->addLayout(top);
    m_filter = new QLineEdit(body);
    m_filter->setObjectName(QStringLiteral("edtcontentfilter"));
    m_filter->setPlaceholderText(QStringLiteral("Szűrés"));
    m_filter->setClearButtonEnabled(true);
    lay->addWidget(m_filter);
    m_list = new QListWidget(body);
    m_list->setObjectName(QStringLiteral("lbcontent"));
    lay->addWidget(m_list, 1);
    m_dock->setWidget(body);

    // A default action brings its own icon, tooltip and click handling, so the icon and tooltip
    // set above matter only when the command is missing.
    if (QAction* buildAction = m_actions.contains(cmd::mi_content1) ? m_actions.actionToPlace(cmd::mi_content1) : nullptr)
        run->setDefaultAction(buildAction);
    else
        connect(run, &QToolButton::clicked, this, [this] { build(true); });
    if (QAction* formats = m_actions.contains(cmd::mi_content2) ? m_actions.actionToPlace(cmd::mi_content2) : nullptr)
        manage->setDefaultAction(formats);
    else
        connect(manage, &QToolButton::clicked, this, [this] { manageFormats(); });
    // activated comes only from the user's choice, so fillFormatBox can clear and refill the box
    // without starting a build.
    connect(m_formatBox, &QComboBox::activated, this, [this] { build(false); });
    connect(m_filter, &QLineEdit::returnPressed, this, [this] { build(false); });
    // An emptied filter (Esc, its clear button) lists every heading again.
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            build(false);
    });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { jumpTo(m_list->row(item)); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { jumpTo(m_list->row(item)); });
    // Formats read before the panel was made show in its box.
    if (m_loaded)
        fillFormatBox();
    return body;
}

QListWidget* ContentsFeature::list() const
{
    m_dock->contents();
    return m_list;
}

ContentsFeature::~ContentsFeature()
{
    // Workers hold their own shared pointer to the flag, so it outlives this object and nothing
    // has to wait for them here.
    m_stop->store(true);
}

void ContentsFeature::loadFormats()
{
    // The settings file is read after the features are made: the list is taken on first use,
    // and again while it is empty.
    if (m_loaded)
        return;
    m_definitions = m_records ? m_records->contentFormats : QStringList();
    m_loaded = !m_definitions.isEmpty();
    fillFormatBox();
}

void ContentsFeature::fillFormatBox()
{
    if (!m_formatBox)
        return; // filled when the panel is made
    const QString shown = m_formatBox->currentText();
    m_formatBox->clear();
    for (const QString& d : m_definitions)
        m_formatBox->addItem(ContentsFormat::parse(d).name);
    // The choice is kept by name, since indexes shift when formats are added or removed. If the
    // name is gone the first format is taken, and -1 when there is none.
    const int again = m_formatBox->findText(shown);
    m_formatBox->setCurrentIndex(again >= 0 ? again : (m_formatBox->count() > 0 ? 0 : -1));
}

void ContentsFeature::manageFormats()
{
    // The dialog is told the box's current text, so the box has to exist before that.
    m_dock->contents();
    loadFormats();
    ContentsFormatsDialog dialog(m_window, m_definitions, m_formatBox->currentText());
    dialog.exec();
    // While no formats have been loaded, the next loadFormats reads the records again; formats
    // just added in the dialog survive that through this copy.
    if (m_records)
        m_records->contentFormats = m_definitions;
    fillFormatBox();
}

void ContentsFeature::build(bool fromSelection)
{
    m_dock->contents();
    loadFormats();
    EditorView* editor = m_document.view();
    if (!editor) {
        m_list->clear();
        return;
    }
    QString rule;
    const QString selected = editor->selectedText();
    // Only a selection within one line can serve as a rule, because rules are matched line by
    // line. Otherwise the chosen format is used.
    if (fromSelection && !selected.isEmpty() && !selected.contains(QLatin1Char('\n'))) {
        // Char counts from 1 and fromSelection expects a position from 0: a selection at the start
        // of the line has Char 1 and is passed as 0.
        const BufferCoord at = editor->buffer().coordFromIndex(editor->selStart());
        rule = ContentsRule::fromSelection(editor->buffer().lineText(at.Line), at.Char - 1, selected);
    } else {
        const int row = m_formatBox->currentIndex();
        // With no format chosen the rule stays empty, and ContentsRule puts its default in its
        // place.
        rule = row >= 0 && row < m_definitions.size() ? ContentsFormat::parse(m_definitions[row]).rule() : QString();
    }
    const QStringList lines = editor->buffer().text().split(QLatin1Char('\n'));
    QStringList copy;
    copy.reserve(lines.size());
    // Matching trims the lines itself, but the entries are cut from these copies, so a carriage
    // return left here would end up in the list.
    for (const QString& l : lines)
        copy << (l.endsWith(QLatin1Char('\r')) ? l.chopped(1) : l);
    const QString filter = m_filter->text();
    const QString file = m_document.key();
    // Builds can overlap and finish in either order. If builds 1 and 2 are started and 1 ends
    // last, its number no longer equals m_generation and its result is dropped.
    const int generation = ++m_generation;
    // The worker only carries this pointer along; it is tested and used in the posted function on
    // the main thread, where the feature may be gone by then.
    QPointer<ContentsFeature> self(this);
    std::shared_ptr<std::atomic<bool>> stop = m_stop;
    // The worker only computes; the list is filled on the main thread.
    QThread* worker = QThread::create([self, stop, rule, copy, filter, file, generation] {
        const QStringList entries = ContentsRule(rule).build(copy, filter, {}, [stop] { return stop->load(); });
        // A stopped build returns the entries found so far, and such a partial list is not posted.
        if (stop->load())
            return;
        // The application object is the receiver because it lives on the main thread and does not
        // depend on the feature still existing.
        QMetaObject::invokeMethod(
            qApp,
            [self, entries, file, generation] {
                if (!self || generation != self->m_generation)
                    return;
                // Built again for the same document (after edits), the list stays where it was.
                const bool same = self->m_list->toolTip() == file;
                // Read before clear, which would reset the scroll position.
                const int scrolled = self->m_list->verticalScrollBar()->value();
                self->m_list->clear();
                self->m_list->addItems(entries);
                // The tooltip also records which document the list belongs to; the next build
                // compares it with its own key to decide whether to keep the scroll position.
                self->m_list->setToolTip(file);
                if (same)
                    self->m_list->verticalScrollBar()->setValue(scrolled);
            },
            Qt::QueuedConnection);
    });
    // The thread object has no parent, so it deletes itself once it has finished.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void ContentsFeature::refreshAfterEdits()
{
    // Passing false keeps text that happens to be selected during editing from becoming the rule.
    if (m_actions.isChecked(cmd::mi_content) && m_dock->isVisible() && AutoRefreshFlags::current(AutoRefreshFlags::Contents))
        build(false);
}

void ContentsFeature::jumpTo(int row)
{
    QListWidgetItem* item = list()->item(row);
    EditorView* editor = m_document.view();
    if (!item || !editor)
        return;
    const QString text = item->text();
    // ContentsRule::build ends each entry with a blank and the line number, so the text after the
    // last blank is the number even if the heading has blanks: "2. rész 14" gives 14, held here as
    // 13.
    const int line = text.mid(text.lastIndexOf(QLatin1Char(' ')) + 1).toInt() - 1;
    // The list may be older than the text, so a line that no longer exists is ignored. Text
    // without a number gives -1 and is ignored as well.
    if (line < 0 || line >= editor->buffer().lineCount())
        return;
    editor->setCaretXY({1, line + 1});
    editor->ensureCursorPosVisible();
    editor->takeFocus();
}
