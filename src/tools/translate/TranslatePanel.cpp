/*
 * Lets the user pick a source and a target language from two lists and stores the pair in the
 * settings. prepareToShow() loads the stored pair into the lists, swap() changes only the lists,
 * and confirm() writes them back, updates the command's tool tip and closes the dialog. Both lists
 * are filled from languageCodes() in the same order, so a row number means the same language in
 * either.
 */
#include "tools/translate/TranslatePanel.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/messages/DisplayTextRules.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelRegistry.h"
#include "core/settings/Settings.h"

namespace {
void selectCode(QListWidget* list, const QString& code)
{
    // The match is on the whole text but ignores case, so "zh-cn" finds "zh-CN". An unknown or
    // empty code leaves no row current, for which codeOf() returns an empty string.
    const auto found = list->findItems(code, Qt::MatchFixedString);
    list->setCurrentRow(found.isEmpty() ? -1 : list->row(found.first()));
}

QString codeOf(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    return item ? item->text() : QString();
}
} // namespace

const QStringList& TranslatePanel::languageCodes()
{
    // Split once and shared; the order here is the order on screen.
    static const QStringList codes = QStringLiteral("hu en af ar az be bg bn ca cy cs da de el eo es et eu fa fi fr ga gl gu hi hr ht "
                                                    "hy id is it iw ja ka kn ko la lt lv mk ms mt nl no pl pt ro ru sk sl sq sr sv "
                                                    "sw ta te th tl tr uk ur vi yi zh-CN")
                                         .split(QLatin1Char(' '));
    return codes;
}

TranslatePanel::TranslatePanel(InputPanelHost& host, QAction* command) : InputPanel(host), m_command(command)
{
    setObjectName(QStringLiteral("pTranslate"));
    auto* lay = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    m_from = new QListWidget(this);
    m_from->setObjectName(QStringLiteral("lsttrans1"));
    m_to = new QListWidget(this);
    m_to->setObjectName(QStringLiteral("lsttrans2"));
    for (QListWidget* list : {m_from, m_to})
        list->addItems(languageCodes());
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(new QLabel(QStringLiteral(">"), this), 0, Qt::AlignHCenter);
    auto* swapButton = new QPushButton(QStringLiteral("<>"), this);
    swapButton->setObjectName(QStringLiteral("btn_trans1"));
    swapButton->setToolTip(QStringLiteral("Nyelvek felcser\u00e9l\u00e9se"));
    // Keeps Enter in the dialog from pressing the swap button.
    swapButton->setAutoDefault(false);
    middle->addWidget(swapButton);
    middle->addStretch(1);
    lists->addWidget(m_from, 1);
    lists->addLayout(middle);
    lists->addWidget(m_to, 1);
    lay->addLayout(lists, 1);
    auto* row = new QHBoxLayout;
    auto* ok = addActionAndCancel(row, QStringLiteral("OK"), QStringLiteral("btnok18"), QStringLiteral("btncancel56"));
    lay->addLayout(row);
    connect(swapButton, &QPushButton::clicked, this, &TranslatePanel::swap);
    connect(ok, &QPushButton::clicked, this, &TranslatePanel::confirm);
}

void TranslatePanel::prepareToShow()
{
    // Cleared at each showing, so a cancelled panel does not keep the confirmation of an earlier
    // one.
    m_confirmed = false;
    const Settings& s = nrv::settings();
    selectCode(m_from, s.text(Setting::TranslateLanguageFrom));
    selectCode(m_to, s.text(Setting::TranslateLanguageTo));
}

void TranslatePanel::swap()
{
    // The old row is saved first, since the next line overwrites it. A list without a choice has
    // row -1, which is swapped like the others.
    const int from = m_from->currentRow();
    m_from->setCurrentRow(m_to->currentRow());
    m_to->setCurrentRow(from);
}

void TranslatePanel::confirm()
{
    const QString from = codeOf(m_from);
    const QString to = codeOf(m_to);
    Settings& s = nrv::settings();
    // Stored even when empty, so confirming without a choice clears the earlier language.
    s.setText(Setting::TranslateLanguageFrom, from);
    s.setText(Setting::TranslateLanguageTo, to);
    // With hu and en chosen the tip is the command's cleaned caption followed by " - hu > en"; if
    // either is missing, the old tip stays.
    if (m_command && !from.isEmpty() && !to.isEmpty())
        m_command->setToolTip(frame::cleanCaption(m_command->text()) + QStringLiteral(" - ") + from + QStringLiteral(" > ") + to);
    // Set before the close, so whatever reacts to the closing already finds it.
    m_confirmed = true;
    host().dialog()->close();
}

PanelCommand TranslatePanel::enterCommand(Qt::KeyboardModifiers) const
{
    // The second name must stay equal to the object name given to the OK button in the
    // constructor.
    return {QStringLiteral("btnok18Click"), QStringLiteral("btnok18")};
}

void registerTranslatePanel(PanelRegistry& registry, QAction* command)
{
    // The panel is made only when the host calls this function; the action is captured as a plain
    // pointer, so it must still exist then.
    registry.add({QStringLiteral("pTranslate"), QSize(300, 320), QStringLiteral("translate"), PanelPlacement::Origin,
                  [command](InputPanelHost& host) { return new TranslatePanel(host, command); }});
}
