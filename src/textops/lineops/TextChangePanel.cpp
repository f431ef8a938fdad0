#include "textops/lineops/TextChangePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/widgets/NamedWidget.h"
#include "core/TextTables.h"
#include "core/panels/InputPanelHost.h"
#include "textops/lineops/LineInsertTable.h"

namespace {
using controls::named;

QString flag(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// Texts the dialog remembers: the newest first, each once.
void putFirst(QComboBox* box, const QString& text)
{
    if (text.isEmpty())
        return;
    const QString edited = box->currentText();
    const int at = box->findText(text, Qt::MatchFixedString);
    if (at >= 0)
        box->removeItem(at);
    box->insertItem(0, text);
    box->setCurrentIndex(0);
    box->setEditText(edited.isEmpty() ? text : edited);
}
} // namespace

TextChangePanel::TextChangePanel(InputPanelHost& host) : InputPanel(host)
{
    setObjectName(QStringLiteral("pTextChange"));
    auto* lay = new QVBoxLayout(this);
    m_pages = named<QStackedWidget>(this, "pgtxt");
    lay->addWidget(m_pages);
    // Page 0 belongs to the replacement lists, whose editor is not part of this panel yet.
    m_pages->addWidget(new QWidget(m_pages));
    auto* page = new QWidget(m_pages);
    m_pages->addWidget(page);

    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    m_name = named<QComboBox>(page, "lsttxt3");
    m_name->setEditable(true);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_text = named<QComboBox>(page, "lsttxt2");
    m_text->setEditable(true);
    m_text->setInsertPolicy(QComboBox::NoInsert);
    auto* special = named<QToolButton>(page, "btn_txtchange2");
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
        QAction* a = codes->addAction(QString::fromUtf8(item.caption) + QStringLiteral("\t") + QString::fromLatin1(item.code));
        a->setObjectName(QString::fromLatin1(item.name));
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
    m_hotKey = named<QKeySequenceEdit>(page, "HotKey6");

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
    const auto word = [](int n, const char* fallback) {
        const QString w = nrv::texts().word(n);
        return w.isEmpty() ? QString::fromUtf8(fallback) : w;
    };
    m_delete = named<QPushButton>(this, "btndelete03", word(18, "Törlés"));
    m_modify = named<QPushButton>(this, "btnmodify07", word(66, "Módosítás"));
    auto* cancel = named<QPushButton>(this, "btncancel_txtchange", word(2, "Mégse"));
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
    connect(m_name, &QComboBox::textActivated, this, [this](const QString& name) { chooseName(name); });
    connect(m_name, &QComboBox::editTextChanged, this,
            [this](const QString& name) { m_delete->setVisible(m_table && m_table->rowOf(name) >= 0); });
    m_delete->hide();
}

void TextChangePanel::attach(const LineInsertTable* table, Store store, Remove remove)
{
    m_table = table;
    m_store = std::move(store);
    m_remove = std::move(remove);
}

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
    const int row = m_table ? m_table->rowOf(name) : -1;
    {
        const QSignalBlocker quiet(m_name);
        const int at = m_name->findText(name, Qt::MatchFixedString);
        if (at >= 0)
            m_name->setCurrentIndex(at);
        m_name->setEditText(name);
    }
    m_delete->setVisible(row >= 0);
    if (row < 0)
        return;
    m_text->setEditText(m_table->cell(row, LineInsertTable::Text));
    m_every->setText(m_table->cell(row, LineInsertTable::EveryLines));
    for (int c :
         {LineInsertTable::Before, LineInsertTable::After, LineInsertTable::LineStarts, LineInsertTable::LineEnds, LineInsertTable::Shown})
        box(c)->setChecked(m_table->cell(row, c) == QLatin1String("1"));
    m_hotKey->setKeySequence(QKeySequence(m_table->cell(row, LineInsertTable::Shortcut), QKeySequence::PortableText));
}

QStringList TextChangePanel::values()
{
    bool ok = false;
    const int every = m_every->text().trimmed().toInt(&ok);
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
    putFirst(m_text, v.value(LineInsertTable::Text));
    if (!m_store || !m_store(v))
        return false;
    fillNames();
    putFirst(m_name, v.value(LineInsertTable::Name));
    if (QDialog* d = host().dialog(); d && isVisible())
        d->close();
    return true;
}

bool TextChangePanel::remove()
{
    const QString name = m_name->currentText().trimmed();
    if (!m_remove || !m_remove(name))
        return false;
    fillNames();
    {
        const QSignalBlocker quiet(m_name);
        m_name->setEditText(QString());
    }
    if (QDialog* d = host().dialog(); d && isVisible())
        d->close();
    return true;
}

void TextChangePanel::runLineInsertPage(const QString& caption, const QString& name)
{
    m_pages->setCurrentIndex(1);
    fillNames();
    chooseName(name);
    m_name->setFocus();
    runOnDialog(caption, QStringLiteral("textchange"), true);
}

PanelCommand TextChangePanel::enterCommand(Qt::KeyboardModifiers) const
{
    if (m_pages->currentIndex() == 1)
        return {QStringLiteral("btnmodify07Click"), QStringLiteral("btnmodify07")};
    return {};
}

void TextChangePanel::appendCode(const QString& code)
{
    m_text->setEditText(m_text->currentText() + code);
    m_text->setFocus();
}
