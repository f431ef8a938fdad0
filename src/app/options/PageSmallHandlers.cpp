/*
 * Shows messages in the dialog's one error label, computes the preview zoom, runs the edit-help
 * panel and registers small panel commands under string names. The commands look up their controls
 * by object name only when they run, so the panels may be filled after registration. Direct clicks
 * are different: they bind at once, and only to buttons that already exist. Control tags carry
 * results between handlers, as when btnoption1 gets tag 1 before the dialog closes and
 * ShowEditHelps reads it after the modal run.
 */
#include "app/options/PageSmallHandlers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableWidget>

#include "app/options/ControlTags.h"
#include "app/options/IOptionsHost.h"
#include "app/options/OptionsDialog.h"
#include "app/options/OptionsUi.h"
#include "app/options/TfBeker.h"
#include "platform/ProcessRoutines.h"
#include "utils/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"

using dlg::findNamed;
using dlg::findNamedAs;

namespace {
// Splits at the first bar only: "a|b|c" shows "a" and puts "b|c" into the tooltip. Without a bar
// the whole text serves as both.
void splitInto(QLabel* label, const QString& text)
{
    const int bar = text.indexOf(QLatin1Char('|'));
    label->setText(bar < 0 ? text : text.left(bar));
    label->setToolTip(bar < 0 ? text : text.mid(bar + 1));
}
} // namespace

int ErrorKi(TfBeker& d, const QString& text, int top, QWidget* panel)
{
    QLabel* label = d.lblerrors();
    if (!label)
        return top;
    if (text.isEmpty()) {
        // The label goes back to the dialog, so it no longer belongs to the panel that showed it
        // last.
        label->hide();
        label->setParent(&d);
        label->clear();
        label->setToolTip(QString());
        label->setContentsMargins(0, 0, 0, 0);
        return top;
    }
    // Changing the parent hides a widget in Qt, which is why the show() further down is needed
    // even if the label was visible before.
    if (panel && label->parentWidget() != panel)
        label->setParent(panel);
    splitInto(label, text);
    label->setContentsMargins(0, 0, 0, 4);
    // One pixel stays free on each side: a panel 300 wide gives a label of 298. If the text needs
    // 32 at that width, the label is 36 high, and a top of 10 returns 46.
    const int width = panel ? panel->width() - 2 : label->width();
    label->setGeometry(1, top, width, label->heightForWidth(width) + 4);
    label->show();
    return top + label->height();
}

void ErrorKi2(QLabel* label, const QString& text)
{
    if (label)
        splitInto(label, text);
}

bool specialCharWarns(int code)
{
    // Single codes, not a range: 198 and 200 match, 199 does not.
    static const int codes[] = {197, 198, 200, 202, 204, 207, 210, 216, 217, 222, 224, 227,
                                229, 230, 232, 234, 236, 239, 240, 241, 242, 248, 249, 254, 255};
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

int printPreviewZoom(int zoom, bool leftButton, bool wholePage)
{
    // Tested before the whole-page case, so other buttons halve there too: 80 becomes 40, and 40
    // becomes 25 instead of 20.
    if (!leftButton)
        return qMax(25, zoom / 2);
    if (wholePage)
        return 100;
    // 150 becomes 300, while 300 stops at 400.
    return qMin(400, zoom * 2);
}

void ShowEditHelps(TfBeker& d, bool htmlMode, bool modal)
{
    // Cleared before each run, or a press from an earlier run would open the options again.
    dlg::setTag(findNamed(&d, QStringLiteral("btnoption1")), 0);
    if (auto g = findNamedAs<QWidget>(&d, QStringLiteral("grphtmlhelp")))
        g->setVisible(htmlMode);
    if (auto c = findNamedAs<QComboBox>(&d, QStringLiteral("lsteh1")); c && c->count() > 0)
        c->setCurrentIndex(0);
    d.showPanel(QStringLiteral("Szerkesztési segédletek"), QStringLiteral("pEditHelps"), QStringLiteral("edithelps"));
    // Shown without the modal run, the call returns at once and the tag is not looked at.
    if (!modal) {
        d.show();
        return;
    }
    d.exec();
    // exec() returns once the panel has closed, so the options never open on top of it.
    if (dlg::tagOf(findNamed(&d, QStringLiteral("btnoption1"))) == 1)
        OptionNyit(147, 0);
}

void connectPageSmallHandlers(TfBeker& d)
{
    // The handlers run after this function has returned, so they hold a copy of this pointer.
    TfBeker* dp = &d;
    auto click = [&d](const char* name, std::function<void()> f) {
        if (auto b = findNamedAs<QAbstractButton>(&d, QString::fromLatin1(name)))
            QObject::connect(b, &QAbstractButton::clicked, b, f);
    };
    // Commands the panels' owners run by name once their controls exist.
    d.registerCommand(QStringLiteral("tblchr1Click"), [dp](QObject*) {
        auto grid = findNamedAs<QTableWidget>(dp, QStringLiteral("tblchr1"));
        auto big = findNamedAs<QLabel>(dp, QStringLiteral("lblchr1"));
        auto warn = findNamedAs<QLabel>(dp, QStringLiteral("lblchr2"));
        if (!grid || !big || !grid->currentItem())
            return;
        const QString t = grid->currentItem()->text();
        big->setText(t);
        if (t.isEmpty() || !warn)
            return;
        // Removes the warning left by the character picked before.
        warn->clear();
        warn->setStyleSheet(QString());
        // The grid shows the 8-bit page's characters; their codes there decide.
        const QByteArray bytes = t.toLatin1();
        // The cast keeps codes above 127 positive where char is signed: "Å" gives 197, which is in
        // the table, instead of -59.
        const int code = bytes.isEmpty() ? t[0].unicode() : static_cast<unsigned char>(bytes[0]);
        if (specialCharWarns(code)) {
            warn->setStyleSheet(QStringLiteral("color: maroon"));
            warn->setText(LangEgy(46));
        }
    });
    d.registerCommand(QStringLiteral("btn_lnk1Click"), [dp](QObject* sender) {
        auto text = findNamedAs<QLineEdit>(dp, QStringLiteral("edtlnk1"));
        auto address = findNamedAs<QLineEdit>(dp, QStringLiteral("edtlnk2"));
        if (!text || !address)
            return;
        // The button's tag is the direction: 1 copies the address into the text, 2 the text into
        // the address, and other tags change nothing.
        if (dlg::tagOf(sender) == 1)
            text->setText(address->text());
        else if (dlg::tagOf(sender) == 2)
            address->setText(text->text());
    });
    d.registerCommand(QStringLiteral("sgcssfbekerDblClick"), [dp](QObject*) {
        auto g = findNamedAs<QTableWidget>(dp, QStringLiteral("sgcssfbeker"));
        if (!g || g->currentRow() < 0)
            return;
        auto item = g->item(g->currentRow(), 2);
        bool ok = false;
        const QString v = optui::input(LangWords(66), LangEgy(148), item ? item->text() : QString(), ok);
        // Cancelling or entering nothing keeps the old value, so a value can't be emptied here.
        if (!ok || v.isEmpty())
            return;
        // A cell that was never filled has no item; the table owns the new one after setItem.
        if (!item) {
            item = new QTableWidgetItem;
            g->setItem(g->currentRow(), 2, item);
        }
        item->setText(v);
    });
    d.registerCommand(QStringLiteral("btnok22Click"), [dp](QObject* sender) {
        auto c = findNamedAs<QComboBox>(dp, QStringLiteral("lsttagpair1"));
        // A blank choice leaves the dialog open. Otherwise tag 1 marks the button before closing.
        if (c && !c->currentText().trimmed().isEmpty()) {
            dlg::setTag(sender, 1);
            dp->close();
        }
    });
    d.registerCommand(QStringLiteral("chk_ptrn1Change"), [dp](QObject* sender) {
        auto box = qobject_cast<QAbstractButton*>(sender);
        if (auto e = findNamedAs<QPlainTextEdit>(dp, QStringLiteral("edt_ptrn2")); e && box)
            e->setLineWrapMode(box->isChecked() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
    d.registerCommand(QStringLiteral("lstfileopen1MouseDown"), [dp](QObject*) {
        auto l = findNamedAs<QListWidget>(dp, QStringLiteral("lstfileopen1"));
        if (l && l->currentItem())
            OpenInBrowser(l->currentItem()->text());
    });

    // Edit-help panel.
    auto highlight = findNamedAs<QAbstractButton>(&d, QStringLiteral("chk_htmlhelp1"));
    auto popup = findNamedAs<QAbstractButton>(&d, QStringLiteral("chk_htmlhelp5"));
    if (highlight && popup) {
        // Unticking chk_htmlhelp1 disables chk_htmlhelp5 and also unticks it, so a disabled box
        // never stays checked; edthtmlhelp1 follows its enabled state.
        auto sync = [dp, highlight, popup] {
            popup->setEnabled(highlight->isChecked());
            if (!popup->isEnabled())
                popup->setChecked(false);
            if (auto e = findNamedAs<QWidget>(dp, QStringLiteral("edthtmlhelp1")))
                e->setEnabled(popup->isEnabled());
        };
        QObject::connect(highlight, &QAbstractButton::toggled, highlight, sync);
    }
    click("btnhtmlhelp1", [dp] {
        auto c = findNamedAs<QComboBox>(dp, QStringLiteral("lsteh1"));
        // The language becomes the section to open at, so "HTML" leads to "[html]". Without the
        // list, html is used.
        const QString lang = c ? c->currentText().toLower() : QStringLiteral("html");
        dp->close();
        nrv::optionsHost().openInTab(ProgramFolders::dataPath(QStringLiteral("Data/programmodes.ini")),
                                     QLatin1Char('[') + lang + QLatin1Char(']'));
    });
    click("btnoption1", [dp] {
        // Set before close(), because ShowEditHelps reads it as soon as the modal run ends.
        dlg::setTag(findNamed(dp, QStringLiteral("btnoption1")), 1);
        dp->close();
    });
}
