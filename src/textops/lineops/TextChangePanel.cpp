/*
 * Builds a two-page editing panel and moves its values between the widgets and two tables that
 * other objects own. Page 0 reads and writes the replacement pairs directly in the attached pair
 * table; page 1 reads line inserts from one table but stores and deletes them through a keeper.
 * Both pages follow the same path: the page is shown, its list is filled, one entry is chosen,
 * which loads the fields, and the dialog runs; a button then gathers the fields, and a refusal
 * leaves the dialog open. The attach calls come before this, since without a table the lists stay
 * empty and the buttons do nothing. The special-character button and the separator field are
 * shared, so their state depends on what was shown or chosen last.
 */
#include "textops/lineops/TextChangePanel.h"

#include "core/capabilities/CommandNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/widgets/KeyCombinationEdit.h"
#include "core/widgets/NamedWidget.h"
#include "core/TextTables.h"
#include "core/Services.h"
#include "core/panels/InputPanelHost.h"
#include "utils/TextPlaces.h"
#include "editor/commands/TextChangeTable.h"
#include "textops/lineops/LineInsertTable.h"

namespace {
using controls::named;

// Looks up a caption by number in the text table and uses the UTF-8 fallback when that entry is
// empty, so a button never ends up without a label.
QString word(int n, const char* fallback)
{
    const QString w = nrv::texts().word(n);
    return w.isEmpty() ? QString::fromUtf8(fallback) : w;
}

// Check boxes are stored as "1" or "0"; the loading code compares with "1", so any other content,
// an empty cell included, reads as unchecked.
QString flag(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// Texts the dialog remembers: the newest first, each once.
void putFirst(QComboBox* box, const QString& text)
{
    if (text.isEmpty())
        return;
    // The typed text is saved first because removing and inserting items can change the edit
    // field. Matching ignores case, so with "abc" in the list, putting "ABC" first removes the old
    // item and leaves one entry in the new spelling.
    const QString edited = box->currentText();
    const int at = box->findText(text, Qt::MatchFixedString);
    if (at >= 0)
        box->removeItem(at);
    box->insertItem(0, text);
    box->setCurrentIndex(0);
    // What the user had typed wins over the stored item, so a name typed with spaces around it
    // stays as typed although the trimmed one went into the list.
    box->setEditText(edited.isEmpty() ? text : edited);
}
} // namespace

// Builds both pages and the button row under them. The buttons of that row belong to the panel and
// not to a page, so showPage() has to switch their visibility.
TextChangePanel::TextChangePanel(InputPanelHost& host) : InputPanel(host)
{
    setObjectName(QStringLiteral("pTextChange"));
    auto* lay = new QVBoxLayout(this);
    m_pages = named<QStackedWidget>(this, "pgtxt");
    lay->addWidget(m_pages);
    // The order of these two additions fixes the page numbers: replacement lists are 0, line
    // inserts are 1. showPage(), appendCode() and enterCommand() rely on them.
    m_pages->addWidget(buildReplacementPage());
    auto* page = new QWidget(m_pages);
    m_pages->addWidget(page);

    auto* grid = new QGridLayout(page);
    // Kept so that showPage() can put the special-character button back into this grid after page
    // 0 has borrowed it.
    m_insertGrid = grid;
    grid->setContentsMargins(0, 0, 0, 0);
    m_name = named<QComboBox>(page, "lsttxt3");
    m_name->setEditable(true);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_text = named<QComboBox>(page, "lsttxt2");
    m_text->setEditable(true);
    m_text->setInsertPolicy(QComboBox::NoInsert);
    auto* special = named<QToolButton>(page, "btn_txtchange2");
    m_special = special;
    special->setText(QStringLiteral("<#>"));
    special->setToolTip(QStringLiteral("Speciális karakterek"));
    special->setPopupMode(QToolButton::InstantPopup);
    auto* codes = new QMenu(special);
    const struct
    {
        const char* name;
        const char* caption;
        const char* code;
    } items[] = {{"mi_txtspecchars1", "Soremelés", "<#13>"},       {"mi_txtspecchars2", "Tabulátor", "<#9>"},
                 {"mi_txtspecchars3", "Pontosvessző", "<#59>"},    {"mi_txtspecchars4", "Aktuális szó", "<#-1>"},
                 {"mi_txtspecchars5", "Kijelölt szöveg", "<#-2>"}, {"mi_txtspecchars6", "Paraméter bekérés", "<#-3>"},
                 {"mi_txtspecchars7", "Vágólap", "<#-4>"}};
    for (const auto& item : items) {
        // Qt menus show what follows the tab in the shortcut column, so the code stands beside its
        // caption without being a real shortcut.
        QAction* a = codes->addAction(QString::fromUtf8(item.caption) + QStringLiteral("\t") + QString::fromLatin1(item.code));
        a->setObjectName(QString::fromLatin1(item.name));
        // The code is captured as its own string, because the item table is local to the
        // constructor and gone when the menu is used.
        connect(a, &QAction::triggered, this, [this, code = QString::fromLatin1(item.code)] { appendCode(code); });
    }
    special->setMenu(codes);
    m_every = named<QLineEdit>(page, "edttxtchange3");
    m_every->setText(QStringLiteral("0"));
    m_every->setMaximumWidth(60);
    m_before = named<QCheckBox>(page, "chk_txtchange2", QStringLiteral("Kijelölés elején is"));
    m_after = named<QCheckBox>(page, "chk_txtchange3", QStringLiteral("Kijelölés végén is"));
    m_starts = named<QCheckBox>(page, "chk_txtchange4", QStringLiteral("Sorok elején is"));
    m_ends = named<QCheckBox>(page, "chk_txtchange5", QStringLiteral("Sorok végén is"));
    m_shown = named<QCheckBox>(page, "chk_txtchange6", QStringLiteral("Látszódik a Sorműveletek menüben"));
    m_shown->setChecked(true);
    m_shown->setToolTip(QStringLiteral("Ha nem jelölöd be, akkor is elérhető, de csak a Forrógombjával, vagy a \"Csoportos "
                                       "szövegművelet\" részeként"));
    m_hotKey = named<KeyCombinationEdit>(page, "HotKey6");

    grid->addWidget(new QLabel(QStringLiteral("Név (ami az aktiváló menüpont megnevezése is)"), page), 0, 0, 1, 3);
    grid->addWidget(m_name, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Beszúrandó szöveg"), page), 2, 0, 1, 3);
    grid->addWidget(m_text, 3, 0, 1, 2);
    grid->addWidget(special, 3, 2);
    auto* every = new QHBoxLayout;
    every->addWidget(new QLabel(QStringLiteral("Hány soronként szúródjék be ( 0=sose )"), page));
    every->addWidget(m_every);
    every->addStretch();
    grid->addLayout(every, 4, 0, 1, 3);
    grid->addWidget(m_before, 5, 0);
    grid->addWidget(m_after, 5, 1, 1, 2);
    grid->addWidget(m_starts, 6, 0);
    grid->addWidget(m_ends, 6, 1, 1, 2);
    grid->addWidget(m_shown, 7, 0, 1, 3);
    auto* keys = new QHBoxLayout;
    const QString hotKeyCaption = nrv::texts().word(98);
    keys->addWidget(new QLabel(hotKeyCaption.isEmpty() ? QStringLiteral("Forrógomb") : hotKeyCaption, page));
    keys->addWidget(m_hotKey, 1);
    grid->addLayout(keys, 8, 0, 1, 3);
    grid->setRowStretch(9, 1);

    auto* buttons = new QHBoxLayout;
    m_delete = named<QPushButton>(this, "btndelete03", word(18, "Törlés"));
    m_modify = named<QPushButton>(this, "btnmodify07", word(66, "Módosítás"));
    auto* cancel = named<QPushButton>(this, "btncancel_txtchange", word(2, "Mégse"));
    // Without this, Enter in a dialog field could click one of these buttons through Qt's
    // auto-default handling; the Enter action is given by enterCommand() instead.
    for (QPushButton* b : {m_delete, m_modify, cancel}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(80);
    }
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(m_modify);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);

    connect(m_modify, &QPushButton::clicked, this, [this] { modify(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { remove(); });
    // textActivated comes only from a choice by the user, so setting the combo from code does not
    // load an operation over the fields.
    connect(m_name, &QComboBox::textActivated, this, [this](const QString& name) { chooseName(name); });
    // Typing alone loads nothing; it only shows or hides the delete button, depending on whether
    // the typed name has a row. The null check matters because the text may change before
    // attach().
    connect(m_name, &QComboBox::editTextChanged, this,
            [this](const QString& name) { m_delete->setVisible(m_table && m_table->rowOf(name) >= 0); });
    m_delete->hide();
}

// Both pointers are borrowed and must outlive their use here. Reading goes through the table,
// changes go through the keeper, so the keeper's changes have to reach this same table for
// fillNames() to show them.
void TextChangePanel::attach(const LineInsertTable* table, LineInsertKeeper* keeper)
{
    m_table = table;
    m_keeper = keeper;
}

// Gives null for a column without a check box, such as the name or the shortcut, so a caller with
// an arbitrary column must test the result.
QCheckBox* TextChangePanel::box(int column) const
{
    switch (column) {
    case LineInsertTable::Before:
        return m_before;
    case LineInsertTable::After:
        return m_after;
    case LineInsertTable::LineStarts:
        return m_starts;
    case LineInsertTable::LineEnds:
        return m_ends;
    case LineInsertTable::Shown:
        return m_shown;
    default:
        return nullptr;
    }
}

// Rebuilds the list while keeping the typed name, which clear() would wipe. Signals are blocked so
// the passing empty text does not toggle the delete button; its visibility is therefore not
// refreshed here.
void TextChangePanel::fillNames()
{
    const QString current = m_name->currentText();
    const QSignalBlocker quiet(m_name);
    m_name->clear();
    if (m_table)
        m_name->addItems(m_table->names());
    m_name->setEditText(current);
}

void TextChangePanel::chooseName(const QString& name)
{
    // This is a row of the table, while the index found below is a position in the combo. The two
    // can differ, as putFirst() reorders the combo, so neither may stand in for the other.
    const int row = m_table ? m_table->rowOf(name) : -1;
    {
        const QSignalBlocker quiet(m_name);
        const int at = m_name->findText(name, Qt::MatchFixedString);
        if (at >= 0)
            m_name->setCurrentIndex(at);
        // Set after the index, since selecting an item replaces the edit text; the name then shows
        // as the caller gave it, even if it is not in the list.
        m_name->setEditText(name);
    }
    // Done by hand because the blocked signals kept the editTextChanged handler from running.
    m_delete->setVisible(row >= 0);
    // For an unknown name the other fields keep their contents, so an operation already loaded can
    // serve as the start of a new one.
    if (row < 0)
        return;
    m_text->setEditText(m_table->cell(row, LineInsertTable::Text));
    m_every->setText(m_table->cell(row, LineInsertTable::EveryLines));
    for (int c :
         {LineInsertTable::Before, LineInsertTable::After, LineInsertTable::LineStarts, LineInsertTable::LineEnds, LineInsertTable::Shown})
        box(c)->setChecked(m_table->cell(row, c) == QLatin1String("1"));
    // Shortcuts are kept in Qt's portable form, which does not depend on the interface language;
    // values() writes the same form.
    m_hotKey->setKeySequence(QKeySequence(m_table->cell(row, LineInsertTable::Shortcut), QKeySequence::PortableText));
}

// The order of the list is a contract: modify() picks entries from it by LineInsertTable column
// numbers, so a new field must go in at its column's place. The name is trimmed, but the text to
// insert keeps its spaces, which may be wanted.
QStringList TextChangePanel::values()
{
    bool ok = false;
    const int every = m_every->text().trimmed().toInt(&ok);
    // For example " 5 " gives "5" and "007" gives "7", while "-2", "abc" and a number too large
    // for an int give "0".
    const QString count = ok && every >= 0 ? QString::number(every) : QStringLiteral("0");
    m_every->setText(count);
    return {m_name->currentText().trimmed(),
            m_text->currentText(),
            count,
            flag(m_before),
            flag(m_after),
            flag(m_starts),
            flag(m_ends),
            m_hotKey->keySequence().toString(QKeySequence::PortableText),
            flag(m_shown)};
}

bool TextChangePanel::modify()
{
    const QStringList v = values();
    // The text is remembered before the store is tried, so it stays in the list even when the
    // keeper refuses.
    putFirst(m_text, v.value(LineInsertTable::Text));
    if (!m_keeper || !m_keeper->storeLineInsert(v))
        return false;
    // The refill comes before the name is put first, because it rebuilds the combo from the table
    // and would undo that order.
    fillNames();
    putFirst(m_name, v.value(LineInsertTable::Name));
    // The visibility test lets the method be called while the panel is not on screen without
    // closing a dialog that is showing something else.
    if (QDialog* d = host().dialog(); d && isVisible())
        d->close();
    return true;
}

// Deletes by the trimmed name, the same form values() stores.
bool TextChangePanel::remove()
{
    const QString name = m_name->currentText().trimmed();
    if (!m_keeper || !m_keeper->removeLineInsert(name))
        return false;
    fillNames();
    {
        const QSignalBlocker quiet(m_name);
        // fillNames() has just restored the deleted name as edit text, so it is cleared
        // afterwards.
        m_name->setEditText(QString());
    }
    if (QDialog* d = host().dialog(); d && isVisible())
        d->close();
    return true;
}

void TextChangePanel::runLineInsertPage(const QString& caption, const QString& name)
{
    // The page has to be switched first: showPage() hides the delete button, and chooseName() then
    // shows it again for an existing name.
    showPage(1);
    fillNames();
    chooseName(name);
    m_name->setFocus();
    runOnDialog(caption, QStringLiteral("textchange"), true);
}

// Names the action and the button that Enter stands for on the visible page. The second string
// must match the button's object name, "btnmodify07" or "btnsave08".
PanelCommand TextChangePanel::enterCommand(Qt::KeyboardModifiers) const
{
    if (m_pages->currentIndex() == 1)
        return {QStringLiteral("btnmodify07Click"), QStringLiteral("btnmodify07")};
    return {QStringLiteral("btnsave08Click"), QStringLiteral("btnsave08")};
}

void TextChangePanel::appendCode(const QString& code)
{
    if (m_pages->currentIndex() == 0) {
        appendCodeToPairs(code);
        return;
    }
    // The code goes to the end of the text, not to the cursor position. On page 0 the pair fields
    // receive it instead.
    m_text->setEditText(m_text->currentText() + code);
    m_text->setFocus();
}

// ---- page 0: the replacement lists ----

QWidget* TextChangePanel::buildReplacementPage()
{
    auto* page = new QWidget(m_pages);
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);

    auto* added = named<QGroupBox>(page, "uj");
    added->setTitle(QStringLiteral("Új csere"));
    m_pairGrid = new QGridLayout(added);
    m_find = named<QLineEdit>(added, "edttxtchange1");
    m_replacement = named<QLineEdit>(added, "edttxtchange2");
    // Starts on the find field, so a code chosen before either field has had the focus still has a
    // target. eventFilter() updates it from then on.
    m_lastField = m_find;
    for (QLineEdit* field : {m_find, m_replacement})
        field->installEventFilter(this);
    m_newHotKey = named<KeyCombinationEdit>(added, "HotKey7");
    m_newShown = named<QCheckBox>(added, "chktxtchange2", QStringLiteral("Látszódik a Sorműveletek menüben"));
    m_newShown->setChecked(true);
    m_newCase = named<QCheckBox>(added, "chk_txtchange1", QStringLiteral("A \"miket\" mezőben a kis / NAGY betű eltér"));
    m_separator = named<QLineEdit>(added, "edttxtchange4");
    m_separator->setText(QStringLiteral(";"));
    m_separator->setMaximumWidth(60);
    // The label is written as a link only to make it clickable; its target is not used, and
    // activating it runs appendSeparator().
    auto* separatorLabel = named<QLabel>(added, "lbl_txtchange6", QStringLiteral("<a href=\"#\">Elválasztó</a>"));
    separatorLabel->setToolTip(QStringLiteral("Az elválasztó hozzáfűzése mindkét mezőhöz"));
    connect(separatorLabel, &QLabel::linkActivated, this, [this] { appendSeparator(); });
    auto* save = named<QPushButton>(added, "btnsave08", word(9, "Mentés"));
    save->setAutoDefault(false);
    m_pairGrid->addWidget(new QLabel(QStringLiteral("Miket"), added), 0, 0);
    m_pairGrid->addWidget(m_find, 0, 1, 1, 3);
    m_pairGrid->addWidget(new QLabel(QStringLiteral("Mikre"), added), 1, 0);
    m_pairGrid->addWidget(m_replacement, 1, 1, 1, 2);
    // The special-character button stands here while page 0 shows.
    m_pairGrid->addWidget(separatorLabel, 2, 0);
    m_pairGrid->addWidget(m_separator, 2, 1);
    m_pairGrid->addWidget(m_newCase, 3, 0, 1, 4);
    m_pairGrid->addWidget(m_newShown, 4, 0, 1, 4);
    m_pairGrid->addWidget(new QLabel(word(98, "Forrógomb"), added), 5, 0);
    m_pairGrid->addWidget(m_newHotKey, 5, 1, 1, 2);
    m_pairGrid->addWidget(save, 5, 3);
    lay->addWidget(added);

    auto* existing = named<QGroupBox>(page, "torles");
    existing->setTitle(QStringLiteral("Meglévő csere"));
    auto* grid = new QGridLayout(existing);
    m_pairs = named<QComboBox>(existing, "lsttxt1");
    m_pairHotKey = named<KeyCombinationEdit>(existing, "HotKey8");
    m_pairCase = named<QCheckBox>(existing, "chktxtchange1", QStringLiteral("A \"miket\" mezőben a kis / NAGY betű eltér"));
    m_pairShown = named<QCheckBox>(existing, "chktxtchange3", QStringLiteral("Látszódik a Sorműveletek menüben"));
    auto* modify = named<QPushButton>(existing, "btnmodify06", word(66, "Módosítás"));
    auto* remove = named<QPushButton>(existing, "btndelete02", word(18, "Törlés"));
    for (QPushButton* b : {modify, remove})
        b->setAutoDefault(false);
    grid->addWidget(m_pairs, 0, 0, 1, 3);
    grid->addWidget(m_pairCase, 1, 0, 1, 3);
    grid->addWidget(m_pairShown, 2, 0, 1, 3);
    grid->addWidget(new QLabel(word(98, "Forrógomb"), existing), 3, 0);
    grid->addWidget(m_pairHotKey, 3, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(modify);
    buttons->addWidget(remove);
    grid->addLayout(buttons, 4, 0, 1, 3);
    lay->addWidget(existing);
    lay->addStretch();

    // Closing is left to these click handlers, so savePair(), modifyPair() and removePair() can be
    // called without touching the dialog. On page 1, modify() and remove() close it themselves.
    connect(save, &QPushButton::clicked, this, [this] {
        if (savePair())
            closeDialog();
    });
    connect(modify, &QPushButton::clicked, this, [this] {
        if (modifyPair())
            closeDialog();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (removePair())
            closeDialog();
    });
    connect(m_pairs, &QComboBox::activated, this, [this](int index) {
        // The combo lists live rows only, so its index must be translated. With live rows 1, 3 and
        // 4, index 1 means row 3; an index outside the list gives -1, no pair.
        const QList<int> rows = m_pairTable ? m_pairTable->liveRows() : QList<int>();
        choosePair(rows.value(index, -1));
    });
    return page;
}

// Remembers which pair field had the focus last, because opening the special-character menu may
// take the focus away. The event is only watched and goes on to the base class, so the fields
// behave as usual.
bool TextChangePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == m_find || watched == m_replacement))
        m_lastField = static_cast<QLineEdit*>(watched);
    return InputPanel::eventFilter(watched, event);
}

void TextChangePanel::attachReplacements(TextChangeTable* table, const CommandNames* names)
{
    m_pairTable = table;
    m_names = names;
}

// Tells whether a pair may take the key in the given field. An empty key, the key the pair already
// has (`current`), and a missing name source all pass without a lookup.
bool TextChangePanel::shortcutFree(QKeySequenceEdit* hotKey, const QString& current)
{
    const QString key = hotKey->keySequence().toString(QKeySequence::PortableText);
    if (key.isEmpty() || key == current || !m_names)
        return true;
    const QString holder = m_names->keyHolder(key);
    // A holder given as "1" is accepted just like no holder; any other answer is shown to the user
    // as the command in the way.
    if (holder.isEmpty() || holder == QLatin1String("1"))
        return true;
    nrv::messages().showInfo(fillPlaces(nrv::texts().message(12), {holder, QStringLiteral("\n")}), MessageLevel::Warning);
    hotKey->setFocus();
    return false;
}

// Combo positions follow liveRows() exactly, which choosePair() and the combo's handler depend on.
// The chosen pair is not touched here, so callers follow with choosePair() to bring the combo and
// the fields back in step.
void TextChangePanel::fillPairs()
{
    const QSignalBlocker quiet(m_pairs);
    m_pairs->clear();
    if (m_pairTable)
        for (int row : m_pairTable->liveRows())
            m_pairs->addItem(m_pairTable->caption(row));
}

void TextChangePanel::choosePair(int row)
{
    const QList<int> rows = m_pairTable ? m_pairTable->liveRows() : QList<int>();
    const int index = int(rows.indexOf(row));
    // A row that is no longer live becomes -1, and the index of -1 empties the combo's selection,
    // so a deleted pair cannot stay chosen.
    m_chosenPair = index >= 0 ? row : -1;
    {
        const QSignalBlocker quiet(m_pairs);
        m_pairs->setCurrentIndex(index);
    }
    // Without a pair, or with a row below 1, each cell reads as empty, which unchecks both boxes
    // and clears the shortcut.
    const auto cell = [this](int column) { return m_pairTable && m_chosenPair > 0 ? m_pairTable->cell(m_chosenPair, column) : QString(); };
    m_pairCase->setChecked(cell(TextChangeTable::CaseSensitive) == QLatin1String("1"));
    m_pairShown->setChecked(cell(TextChangeTable::Shown) == QLatin1String("1"));
    m_pairHotKey->setKeySequence(QKeySequence(cell(TextChangeTable::Shortcut), QKeySequence::PortableText));
    // The separator field also serves the new-pair group, so choosing a pair changes the separator
    // the next new pair is saved with. Without a pair it keeps its value.
    if (m_chosenPair > 0)
        m_separator->setText(cell(TextChangeTable::Separator));
}

bool TextChangePanel::savePair()
{
    // The shortcut test stands last because it may show a message; an empty find list is refused
    // silently before that. An empty replacement is allowed.
    if (!m_pairTable || m_find->text().isEmpty() || !shortcutFree(m_newHotKey, QString()))
        return false;
    if (m_separator->text().isEmpty())
        m_separator->setText(QStringLiteral(";"));
    // The values go in the order find, replacement, case, shortcut, shown, separator. A negative
    // row means the table refused the pair, and the fields then stay as they are.
    const int row =
        m_pairTable->add({m_find->text(), m_replacement->text(), flag(m_newCase),
                          m_newHotKey->keySequence().toString(QKeySequence::PortableText), flag(m_newShown), m_separator->text()});
    if (row < 0)
        return false;
    fillPairs();
    choosePair(row);
    return true;
}

bool TextChangePanel::modifyPair()
{
    // The pair's stored shortcut is passed as the current one; otherwise an unchanged key would be
    // reported as held by the pair itself.
    if (!m_pairTable || m_chosenPair < 1 || !shortcutFree(m_pairHotKey, m_pairTable->cell(m_chosenPair, TextChangeTable::Shortcut)))
        return false;
    if (m_separator->text().isEmpty())
        m_separator->setText(QStringLiteral(";"));
    // An unchecked box is written as an empty value here, where savePair() writes "0";
    // choosePair() reads both as unchecked.
    const auto set = [](const QCheckBox* box) { return box->isChecked() ? QStringLiteral("1") : QString(); };
    // This list starts with the row number and the pair's unchanged caption, unlike the one for
    // add(), which starts with the find and replacement texts.
    return m_pairTable->update({QString::number(m_chosenPair), m_pairTable->caption(m_chosenPair), set(m_pairCase),
                                m_pairHotKey->keySequence().toString(QKeySequence::PortableText), set(m_pairShown), m_separator->text()});
}

// After a deletion the first live pair becomes the chosen one, or none when the list is empty, so
// m_chosenPair does not keep pointing at the deleted row.
bool TextChangePanel::removePair()
{
    if (!m_pairTable || !m_pairTable->remove(m_chosenPair))
        return false;
    fillPairs();
    choosePair(m_pairTable->liveRows().value(0, -1));
    return true;
}

// Both lists grow together so that their items stay paired by position: "a" and "b" become "a;"
// and "b;", ready for the next item in each. An empty separator field counts as ";" here, the same
// default the saving methods write.
void TextChangePanel::appendSeparator()
{
    const QString sep = m_separator->text().isEmpty() ? QStringLiteral(";") : m_separator->text();
    m_find->setText(m_find->text() + sep);
    m_replacement->setText(m_replacement->text() + sep);
    m_find->setFocus();
}

void TextChangePanel::appendCodeToPairs(const QString& code)
{
    QLineEdit* field = m_lastField ? m_lastField : m_find;
    field->setText(field->text() + code);
    field->setFocus();
}

// Adding a widget to a grid takes it out of its former layout and parent, so one button can serve
// both pages. Each grid leaves a cell free for it: row 1, column 3 on page 0 and row 3, column 2
// on page 1.
void TextChangePanel::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    // The special-character button moves to the page that shows.
    if (page == 0)
        m_pairGrid->addWidget(m_special, 1, 3);
    else
        m_insertGrid->addWidget(m_special, 3, 2);
    m_modify->setVisible(page == 1);
    // Hidden on both pages at first; on page 1 chooseName() decides again once a name is known.
    m_delete->setVisible(false);
}

void TextChangePanel::closeDialog()
{
    if (QDialog* d = host().dialog(); d && isVisible())
        d->close();
}

// The list is filled before the pair is chosen, since choosePair() selects by position in the
// combo. A row that is not live opens the page with no pair chosen.
void TextChangePanel::runReplacementPage(const QString& caption, int row)
{
    showPage(0);
    fillPairs();
    choosePair(row);
    m_find->setFocus();
    runOnDialog(caption, QStringLiteral("textchange"), true);
}
