/*
 * Edits the highlight styles through a sorted list and a group of controls for the selected one.
 * Style edits go to the shared styles object at once; where they alter the list's look, fillList()
 * rebuilds it from there and showStyle() then sets the controls. Styles are addressed by name,
 * because the list's order differs from the row order. The automatic highlighting switch and its
 * delay work differently: prepareToShow() reads them and closePanel() writes them back.
 */
#include "editor/marks/HighlightTextPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QCursor>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/widgets/DialogColours.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/messages/Messages.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelRegistry.h"
#include "core/settings/Settings.h"
#include "editor/marks/HighlightStyles.h"

namespace {
// A stored colour: red in the low byte.
QColor toColour(const QString& value)
{
    // Text that is not a number, the empty string included, becomes 0 and so black; 65535 gives
    // red 255, green 255, blue 0.
    const int c = value.toInt();
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QString fromColour(const QColor& c)
{
    // The inverse of toColour(); transparency is not kept.
    return QString::number(c.red() + c.green() * 256 + c.blue() * 65536);
}

QFont styledFont(QFont font, int bits)
{
    // All four properties are set either way, so a style of the font passed in does not show
    // through.
    font.setBold(bits & 1);
    font.setItalic(bits & 2);
    font.setUnderline(bits & 4);
    font.setStrikeOut(bits & 8);
    return font;
}

QPushButton* flatButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setFlat(true);
    // Keeps Enter in the dialog from pressing this button.
    b->setAutoDefault(false);
    return b;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

HighlightTextPanel::HighlightTextPanel(InputPanelHost& host, HighlightStyles& styles, quint32 themeForeground)
    : InputPanel(host), m_styles(styles), m_themeForeground(themeForeground)
{
    setObjectName(QStringLiteral("pHighlightText"));
    // Cancelling and entering blanks both give an empty name, which the callers treat as no
    // answer.
    m_askName = [this](const QString& caption, const QString& current) {
        return QInputDialog::getText(this, caption, caption, QLineEdit::Normal, current).trimmed();
    };
    m_pickColour = [this](int current) {
        DialogColours::toDialog();
        const QColor c = QColorDialog::getColor(toColour(QString::number(current)), this);
        // Cancelling gives -1, which no colour can produce, as black is 0.
        return c.isValid() ? fromColour(c).toInt() : -1;
    };
    auto* lay = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lsthight"));
    top->addWidget(m_list, 1);
    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("grphight1"));
    auto* grid = new QGridLayout(m_group);
    m_fontColour = flatButton("lbl_hight1", QStringLiteral("Bet\u0171sz\u00edn"), m_group);
    m_background = flatButton("lbl_hight2", QStringLiteral("H\u00e1tt\u00e9rsz\u00edn"), m_group);
    m_name = flatButton("lbl_hight3", QString(), m_group);
    m_name->setToolTip(QStringLiteral("St\u00edlusn\u00e9v"));
    grid->addWidget(m_name, 0, 0, 1, 4);
    grid->addWidget(m_fontColour, 1, 0, 1, 2);
    grid->addWidget(m_background, 1, 2, 1, 2);
    for (int i = 0; i < 4; ++i) {
        // The boxes share the caption A, each drawn in the style it stands for. Box i belongs to
        // bit 1 << i, the order used by fontStyle() and writeFontStyle().
        m_fontStyle[i] = new QCheckBox(QStringLiteral("A"), m_group);
        m_fontStyle[i]->setObjectName(QStringLiteral("chkhight%1").arg(i + 1));
        m_fontStyle[i]->setFont(styledFont(m_fontStyle[i]->font(), 1 << i));
        grid->addWidget(m_fontStyle[i], 2, i);
        connect(m_fontStyle[i], &QCheckBox::toggled, this, &HighlightTextPanel::writeFontStyle);
    }
    m_active = new QRadioButton(QStringLiteral("Akt\u00edv"), m_group);
    m_active->setObjectName(QStringLiteral("chk_hight1"));
    // The button toggles by itself, so showStyle() can clear it for a style that is not active.
    m_active->setAutoExclusive(false);
    grid->addWidget(m_active, 3, 0, 1, 4);
    top->addWidget(m_group);
    lay->addLayout(top, 1);

    auto* edits = new QHBoxLayout;
    auto* add = button("btn_hight1", QStringLiteral("\u00daj kiemel\u00e9s felv\u00e9tele"), this);
    auto* remove = button("btn_hight2", QStringLiteral("Aktu\u00e1lis t\u00f6rl\u00e9se"), this);
    edits->addWidget(add);
    edits->addWidget(remove);
    edits->addStretch(1);
    lay->addLayout(edits);
    auto* bottom = new QHBoxLayout;
    m_auto = new QCheckBox(QStringLiteral("Automatikus sz\u00f3kijel\u00f6l\u00e9s | k\u00e9sleltet\u00e9s "), this);
    m_auto->setObjectName(QStringLiteral("chk_hight2"));
    m_delay = new QLineEdit(this);
    m_delay->setObjectName(QStringLiteral("edt_opt6"));
    m_delay->setMaxLength(2);
    m_delay->setMaximumWidth(40);
    // Stands until prepareToShow() puts in the stored delay.
    m_delay->setText(QStringLiteral("4"));
    auto* reset = button("btn_hight3", QStringLiteral("Alap\u00e9rt\u00e9kek"), this);
    reset->setToolTip(QStringLiteral("Alap\u00e9rt\u00e9kek vissza\u00e1ll\u00edt\u00e1sa"));
    auto* close = button("btnclose3", nrv::texts().word(10), this);
    bottom->addWidget(m_auto);
    bottom->addWidget(m_delay);
    bottom->addStretch(1);
    bottom->addWidget(reset);
    bottom->addWidget(close);
    lay->addLayout(bottom);

    connect(m_list, &QListWidget::currentRowChanged, this, &HighlightTextPanel::showStyle);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &HighlightTextPanel::makeSelectedActive);
    // clicked comes from the user and not from setChecked(), so showStyle() cannot set this off
    // again.
    connect(m_active, &QRadioButton::clicked, this, [this](bool on) {
        if (on)
            makeSelectedActive();
        else
            showStyle(); // the active style stays active until another is chosen
    });
    connect(m_fontColour, &QPushButton::clicked, this, [this] { pickColour(true); });
    connect(m_background, &QPushButton::clicked, this, [this] { pickColour(false); });
    connect(m_name, &QPushButton::clicked, this, &HighlightTextPanel::renameSelected);
    connect(add, &QPushButton::clicked, this, &HighlightTextPanel::addStyle);
    connect(remove, &QPushButton::clicked, this, &HighlightTextPanel::removeSelected);
    connect(reset, &QPushButton::clicked, this, &HighlightTextPanel::resetStyles);
    connect(close, &QPushButton::clicked, this, &HighlightTextPanel::closePanel);
}

void HighlightTextPanel::prepareToShow()
{
    const Settings& s = nrv::settings();
    m_auto->setChecked(s.flag(Setting::EditorAutoHighlightWordatCursor));
    // Passing the stored text through storedDelay() shows a usable number even when the setting is
    // empty or unreadable.
    m_delay->setText(QString::number(storedDelay(s.text(Setting::EditorAutoHighlightWordatCursorTimer))));
    // When no style is active, the name asked for is normally not in the list and the first style
    // gets selected.
    fillList(m_styles.activeName());
}

void HighlightTextPanel::fillList(const QString& select)
{
    // Clearing and filling would otherwise call showStyle() for passing selections; it is called
    // once at the end instead.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    QStringList names = m_styles.names();
    names.removeAll(QString());
    names.sort(Qt::CaseInsensitive);
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, m_list);
        item->setBackground(toColour(m_styles.value(name, HighlightStyles::Background)));
        item->setForeground(toColour(m_styles.value(name, HighlightStyles::Foreground)));
        item->setFont(styledFont(m_list->font(), m_styles.fontStyle(name)));
    }
    // Matches the whole caption without regard to case, as the styles' own lookup does.
    const auto found = m_list->findItems(select, Qt::MatchFixedString);
    // Falls back to the first style, or to no selection when the list is empty.
    m_list->setCurrentRow(found.isEmpty() ? (m_list->count() ? 0 : -1) : m_list->row(found.first()));
    showStyle();
}

void HighlightTextPanel::selectStyle(const QString& name)
{
    fillList(name);
}

QString HighlightTextPanel::selectedStyle() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->text() : QString();
}

void HighlightTextPanel::showStyle()
{
    const QString name = selectedStyle();
    // Setting the boxes below emits toggled; the flag keeps writeFontStyle() from storing a
    // half-updated set.
    m_showing = true;
    m_name->setText(name);
    m_name->setFont(styledFont(m_group->font(), m_styles.fontStyle(name)));
    // The colour goes on the caption, so each of the two colour buttons shows its own colour as
    // text.
    const auto paint = [](QPushButton* b, const QColor& c) {
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, c);
        b->setPalette(p);
    };
    const QPalette system = QApplication::palette();
    // Without a selected style the system colours stand in.
    paint(m_fontColour, name.isEmpty() ? system.color(QPalette::WindowText) : toColour(m_styles.value(name, HighlightStyles::Foreground)));
    paint(m_background, name.isEmpty() ? system.color(QPalette::Window) : toColour(m_styles.value(name, HighlightStyles::Background)));
    const int bits = m_styles.fontStyle(name);
    for (int i = 0; i < 4; ++i)
        m_fontStyle[i]->setChecked(bits & (1 << i));
    m_active->setChecked(!name.isEmpty() && m_styles.value(name, HighlightStyles::Active) == QLatin1String("1"));
    m_showing = false;
}

void HighlightTextPanel::writeFontStyle()
{
    const QString name = selectedStyle();
    // Leaves when the boxes are being set by showStyle() or when there is no style to write to.
    if (m_showing || name.isEmpty())
        return;
    // One character per box in box order: italic and underline alone give "0110".
    QString flags;
    for (QCheckBox* c : m_fontStyle)
        flags += c->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    m_styles.setValue(name, HighlightStyles::FontStyle, flags);
    // Redraws the list entry in its new font and keeps the style selected.
    fillList(name);
    m_list->setFocus();
}

void HighlightTextPanel::makeSelectedActive()
{
    const QString name = selectedStyle();
    if (name.isEmpty())
        return;
    m_styles.activate(name);
    // The list does not show which style is active, so refreshing the controls is enough.
    showStyle();
}

void HighlightTextPanel::pickColour(bool font)
{
    const QString name = selectedStyle();
    if (name.isEmpty())
        return;
    const HighlightStyles::Column column = font ? HighlightStyles::Foreground : HighlightStyles::Background;
    const int chosen = m_pickColour(m_styles.value(name, column).toInt());
    // Tested against zero with less-than, because 0 is black and a valid choice.
    if (chosen < 0)
        return;
    m_styles.setValue(name, column, QString::number(chosen));
    fillList(name);
}

void HighlightTextPanel::renameSelected()
{
    const QString name = selectedStyle();
    if (name.isEmpty())
        return;
    const QString newName = m_askName(m_name->toolTip(), name);
    if (newName.isEmpty() || newName == name)
        return;
    // store() overwrites the whole row, so all five present cells must go along or the rename
    // would lose them.
    QStringList values;
    for (int c = 0; c < HighlightStyles::ColumnCount; ++c)
        values << m_styles.value(name, HighlightStyles::Column(c));
    values[HighlightStyles::Name] = name;
    // A refusal, as when another style already holds the new name, leaves the style unchanged.
    if (!m_styles.store(values, newName)) {
        nrv::messages().showBox(nrv::texts().message(5).replace(QLatin1String("%s"), QStringLiteral("\r\n")));
        return;
    }
    fillList(newName);
}

void HighlightTextPanel::addStyle()
{
    const QString name = m_askName(m_name->toolTip(), QString());
    if (name.isEmpty())
        return;
    // Checked beforehand, because store() would overwrite the existing style instead of refusing
    // it.
    if (m_styles.find(name) >= 0) {
        nrv::messages().showBox(nrv::texts().message(5).replace(QLatin1String("%s"), QStringLiteral("\r\n")));
        return;
    }
    const QPalette system = QApplication::palette();
    // The new style starts inactive, so the active one keeps its place, and takes the system's
    // text and base colours with no font style.
    const QStringList values = {name, QStringLiteral("0"), fromColour(system.color(QPalette::Base)),
                                fromColour(system.color(QPalette::Text)), QStringLiteral("0000")};
    if (m_styles.store(values))
        fillList(name);
}

void HighlightTextPanel::removeSelected()
{
    const QString name = selectedStyle();
    if (name.isEmpty() || !m_styles.remove(name))
        return;
    // Read before the refill, which selects another row.
    const int row = m_list->currentRow();
    fillList(QString());
    // The style after the removed one moves up into its row. Removing row 2 of three leaves two
    // entries, so min(2, 1) selects the new last one; an empty list gives -1.
    m_list->setCurrentRow(std::min(row, m_list->count() - 1));
    showStyle();
}

void HighlightTextPanel::resetStyles()
{
    auto* reset = findChild<QPushButton*>(QStringLiteral("btn_hight3"));
    // The question quotes the button's tooltip, so both use the same wording.
    const QString text = nrv::texts().message(90) + QStringLiteral("\r\n\"") + (reset ? reset->toolTip() : QString()) + QLatin1Char('"');
    if (!nrv::messages().confirm(text, true))
        return;
    m_styles.reset(m_themeForeground);
    // Selects the built-in style that the reset has just made active.
    fillList(m_styles.activeName());
}

int HighlightTextPanel::storedDelay(const QString& text)
{
    bool ok = false;
    int value = text.trimmed().toInt(&ok);
    if (!ok)
        value = 5;
    // Keeps the low byte, so the result lies between 1 and 255: "12" stays 12, "300" becomes 44,
    // while "0", "256" and unreadable text give 5.
    value &= 0xFF;
    return value == 0 ? 5 : value;
}

void HighlightTextPanel::closePanel()
{
    Settings& s = nrv::settings();
    s.setFlag(Setting::EditorAutoHighlightWordatCursor, m_auto->isChecked());
    const int delay = storedDelay(m_delay->text());
    // Puts the corrected number back in the field, so it agrees with what is stored.
    m_delay->setText(QString::number(delay));
    s.setInteger(Setting::EditorAutoHighlightWordatCursorTimer, delay);
    // Comes last, after both settings have been written.
    host().dialog()->close();
}

void registerHighlightTextPanel(PanelRegistry& registry, HighlightStyles& styles, std::function<quint32()> themeForeground)
{
    // The factory keeps a reference to the styles, so they must outlive the registry's use of it.
    // The theme colour is asked for each time a panel is created, and a missing function gives 0,
    // black.
    registry.add({QStringLiteral("pHighlightText"), QSize(420, 300), QStringLiteral("highlighttext"), PanelPlacement::Origin,
                  [&styles, themeForeground](InputPanelHost& host) {
                      return new HighlightTextPanel(host, styles, themeForeground ? themeForeground() : 0);
                  }});
}
