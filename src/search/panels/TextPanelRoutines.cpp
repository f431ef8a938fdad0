/*
 * Small actions behind panel controls: picking a truncation choice, pasting into the column memo
 * and stepping the preview zoom. The panel actions reach their controls or commands by name
 * through the host.
 */
#include "search/panels/TextPanelRoutines.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>

#include "core/panels/ControlTags.h"
#include "core/panels/InputPanelHost.h"

namespace {
void chooseTruncation(InputPanelHost& host, const char* radio)
{
    QDialog* d = host.dialog();
    if (!d->isVisible())
        return;
    // A checkable group box disables its contents while unchecked, so it is switched on along with
    // the button.
    if (auto g = controls::findNamedAs<QGroupBox>(d, QStringLiteral("grp_str2")); g && g->isCheckable())
        g->setChecked(true);
    if (auto r = controls::findNamedAs<QAbstractButton>(d, QString::fromLatin1(radio)))
        r->setChecked(true);
}
} // namespace

void chooseFirstTruncation(InputPanelHost& host)
{
    chooseTruncation(host, "chk_str9");
}

void chooseSecondTruncation(InputPanelHost& host)
{
    chooseTruncation(host, "chk_str12");
}

void pasteIntoColumnMemo(InputPanelHost& host)
{
    if (host.panelShown(QStringLiteral("pColumnEdit")))
        host.runCommand(QStringLiteral("Insertmemoce"));
}

int printPreviewZoom(int zoom, bool leftButton, bool wholePage)
{
    // From 40 this gives 25, not 20; doubling 300 below gives 400.
    if (!leftButton)
        return qMax(25, zoom / 2);
    if (wholePage)
        return 100;
    return qMin(400, zoom * 2);
}
