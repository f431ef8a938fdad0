/*
 * Two small helpers: one passes on a paste command while its panel is shown, the other steps a
 * zoom, so 30 halves to 25 and 300 doubles to 400.
 */
#include "textops/panels/TextPanelRoutines.h"

#include "core/panels/InputPanelHost.h"

void pasteIntoColumnMemo(InputPanelHost& host)
{
    if (host.panelShown(QStringLiteral("pColumnEdit")))
        host.runCommand(QStringLiteral("Insertmemoce"));
}

int printPreviewZoom(int zoom, bool leftButton, bool wholePage)
{
    if (!leftButton)
        return qMax(25, zoom / 2);
    if (wholePage)
        return 100;
    return qMin(400, zoom * 2);
}
