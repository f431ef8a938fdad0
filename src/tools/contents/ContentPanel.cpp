/*
 * Lists the active document's headings found by a rule and jumps to the one chosen. build()
 * refills the whole list from the current text each time, and goToEntry() reads its destination
 * back from the list: the line number from the start of the item's text, the file name from the
 * list's "file" property. The two methods must therefore agree on the item format.
 */
#include "tools/contents/ContentPanel.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "editor/control/DocEditor.h"
#include "tools/contents/ContentRules.h"

ContentPanel::ContentPanel(const QStringList& formats, Services services, QWidget* parent)
    : QDockWidget(QStringLiteral("Tartalomjegyzék"), parent), m_services(std::move(services)), m_formats(formats)
{
    setObjectName(QStringLiteral("tool_content"));
    auto* body = new QWidget(this);
    auto* lay = new QVBoxLayout(body);
    lay->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QToolBar(body);
    m_build = bar->addAction(QIcon::fromTheme(QStringLiteral("view-refresh")), QStringLiteral("Tartalomjegyzék"));
    m_build->setObjectName(QStringLiteral("mi_content1"));
    m_build->setToolTip(QStringLiteral("Tartalomjegyzék (a kijelölt szövegből új szabály)"));
    m_rules = new QComboBox(bar);
    m_rules->setObjectName(QStringLiteral("lstcontentdivider"));
    // Only the part before the first ";" is shown. build() finds the full format by the box's
    // index, so the items must stay in the order of m_formats.
    for (const QString& f : formats)
        m_rules->addItem(f.section(QLatin1Char(';'), 0, 0));
    bar->addWidget(m_rules);
    lay->addWidget(bar);
    m_list = new QListWidget(body);
    m_list->setObjectName(QStringLiteral("lstcontent"));
    lay->addWidget(m_list, 1);
    m_filter = new QLineEdit(body);
    m_filter->setObjectName(QStringLiteral("edtcontent"));
    m_filter->setPlaceholderText(QStringLiteral("Szűrés"));
    lay->addWidget(m_filter);
    setWidget(body);
    resize(294, height());

    // Only the button may take its rule from the selection; the rule box and the filter use the
    // chosen format even while text is selected. `activated` answers the user's choice, including
    // the same item chosen again, and not changes made by code.
    connect(m_build, &QAction::triggered, this, [this] { build(true); });
    connect(m_rules, &QComboBox::activated, this, [this] { build(false); });
    connect(m_filter, &QLineEdit::textChanged, this, [this] { build(false); });
    connect(m_filter, &QLineEdit::returnPressed, m_list, qOverload<>(&QWidget::setFocus));
    // A click leaves the focus in the list for further browsing; activating an entry, such as with
    // Enter, does not put it back there.
    connect(m_list, &QListWidget::itemClicked, this, [this] { goToEntry(false); });
    connect(m_list, &QListWidget::itemActivated, this, [this] { goToEntry(true); });
}

void ContentPanel::build(bool fromSelection)
{
    DocEditor* e = m_services.activeEditor ? m_services.activeEditor() : nullptr;
    // With no editor the list is emptied, so no stale entry is left for goToEntry() to follow.
    if (!e) {
        m_list->clear();
        return;
    }
    QString rule;
    if (fromSelection && e->selAvail()) {
        const BufferCoord caret = e->caretXY();
        rule = ContentRules::fromSelection(e->selText(), caret.Char, e->lineText(caret.Line));
    } else {
        // An empty rule box has index -1, which becomes 0; value() then gives an empty string if
        // there is no format at all.
        const int chosen = qMax(0, m_rules->currentIndex());
        rule = ContentRules::ruleOfFormat(m_formats.value(chosen));
    }
    // Empty lines are kept, so positions still match the document's lines. A trailing "\r" is cut
    // off so that rules see the same text with either line ending.
    const QStringList lines = e->text().split(QLatin1Char('\n'));
    QStringList clean;
    clean.reserve(lines.size());
    for (const QString& l : lines)
        clean << (l.endsWith(QLatin1Char('\r')) ? l.chopped(1) : l);
    const bool fold = m_services.ignoresCase && m_services.ignoresCase();
    m_list->clear();
    for (const ContentRules::Entry& entry : ContentRules::build(clean, rule, m_filter->text(), fold, &nrv::closingFlag))
        m_list->addItem(QString::number(entry.line) + QStringLiteral("  ") + entry.heading);
    // The file name is fixed at build time, so a later jump names the document the list was made
    // from, even if another one has become active.
    m_list->setToolTip(m_services.activeFileName ? m_services.activeFileName() : QString());
    m_list->setProperty("file", m_list->toolTip());
}

void ContentPanel::goToEntry(bool focusDocument)
{
    const QListWidgetItem* item = m_list->currentItem();
    if (!item || !m_services.goToLine)
        return;
    // Text that does not start with a number gives 0 here, which the next test turns away.
    const int line = item->text().section(QLatin1Char(' '), 0, 0).toInt();
    if (line <= 0)
        return;
    m_services.goToLine(m_list->property("file").toString(), line);
    // Comes after the jump, so the list ends up with the focus even if going to the line moved it.
    if (!focusDocument)
        m_list->setFocus();
}
