/*
 * Short handlers for single controls of the input dialog, and the texts of its error messages. The
 * exit handlers check a typed target and pass a message to showPanelError, which places the
 * dialog's one error label under the panel's content. The remaining handlers select options or
 * pass a command on to the dialog.
 */
#include "app/options/SmallHandlers.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "app/options/ControlTags.h"
#include "app/options/TfBeker.h"
#include "core/Services.h"
#include "core/TextTables.h"

using dlg::findNamed;
using dlg::findNamedAs;

namespace {
QString missingTargetMessage(const QString& text)
{
    return LangMes(35) + QStringLiteral(" (\"") + text + QStringLiteral("\")");
}

// The prefixes are parted by blanks and compared without regard to case; setting 1354 supplies the
// list when 354 is empty.
bool beginsWithAddressPrefix(const QString& text)
{
    QString list = nrv::settings().OKS(354);
    if (list.isEmpty())
        list = nrv::settings().OKS(1354);
    for (const QString& p : list.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (text.startsWith(p, Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

// Returns the panel's new height, or 0 without the panel. A positive tag is the height without the
// error line: with tag 200 and a label 20 high the panel becomes 224, and an empty message brings
// it back to 200.
int showPanelError(TfBeker& d, const QString& panelName, const QString& message)
{
    QWidget* panel = d.panel(panelName);
    QLabel* label = d.lblerrors();
    if (!panel)
        return 0;
    const int top = dlg::tagOf(panel) > 0 ? dlg::tagOf(panel) : panel->height();
    if (message.isEmpty()) {
        // The label may be showing an error on another panel, which must stay.
        if (label->parentWidget() == panel)
            label->hide();
        panel->resize(panel->width(), top);
        return top;
    }
    label->setParent(panel);
    label->setText(message);
    label->setGeometry(4, top, panel->width() - 8, label->heightForWidth(panel->width() - 8) + 4);
    // setParent hides a widget, so the label has to be shown again.
    label->show();
    panel->resize(panel->width(), top + label->height() + 4);
    return panel->height();
}

void edtlnk1Exit(TfBeker& d)
{
    auto e = findNamedAs<QLineEdit>(&d, QStringLiteral("edtlnk1"));
    if (!e)
        return;
    const QString t = e->text();
    QString msg;
    // An empty field is no error here; the empty message then removes an earlier one.
    if (!t.isEmpty() && !QFileInfo::exists(t) && !beginsWithAddressPrefix(t))
        msg = missingTargetMessage(t);
    showPanelError(d, QStringLiteral("pHivatkozas"), msg);
}

void edtdwn1Exit(TfBeker& d)
{
    auto e = findNamedAs<QLineEdit>(&d, QStringLiteral("edtdwn1"));
    const QString t = e ? e->text() : QString();
    if (t.isEmpty() || !QFileInfo::exists(t))
        showPanelError(d, QStringLiteral("pLetoltes"), missingTargetMessage(t));
}

void pcolumneditpasteExecute(TfBeker& d)
{
    if (d.panelShown(QStringLiteral("pColumnEdit")))
        d.runCommand(QStringLiteral("Insertmemoce"));
}

static void chooseTruncation(TfBeker& d, const char* radio)
{
    // Text set while the dialog is not visible must not switch the truncation on.
    if (!d.isVisible())
        return;
    if (auto g = findNamedAs<QGroupBox>(&d, QStringLiteral("grp_str2")); g && g->isCheckable())
        g->setChecked(true);
    if (auto r = findNamedAs<QAbstractButton>(&d, QString::fromLatin1(radio)))
        r->setChecked(true);
}

void edtstr4Change(TfBeker& d)
{
    chooseTruncation(d, "chk_str9");
}

void edtstr5Change(TfBeker& d)
{
    chooseTruncation(d, "chk_str12");
}

void lbl_opt50Click()
{
    nrv::settings().OBS(339, QString());
}

void btnopt24Click(TfBeker& d)
{
    d.runCommand(QStringLiteral("Offline_Docs_Refresh"));
}

// The cleaned caption follows in brackets, and a detail, if given, gets a line of its own.
QString TfBeker::operationFailedText(const QString& caption, const QString& detail)
{
    QString text = LangMes(2) + QStringLiteral(" (") + dlg::cleanCaption(caption) + QLatin1Char(')');
    if (!detail.isEmpty())
        text += QLatin1Char('\n') + detail;
    return text;
}

void TfBeker::ShowOperationFailed(const QString& caption, const QString& detail, int level)
{
    nrv::messages().ShowInfo(operationFailedText(caption, detail), level, true);
}
