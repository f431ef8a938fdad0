#pragma once
// The page the frameset wizard writes: one of eight layouts of two or three frames, built from
// the numbered code templates; the panel only gathers its controls into a FramesetState.
#include <QString>
#include <QStringList>

#include "html/tagdialogs/TagCode.h"

struct FramesetState
{
    int layout = -1;   // 1 ... 8; -1 none chosen
    QString source[3]; // frames A, B, C: relative to the page's folder, "/" separated
    QString name[3];   // frame names
    QString size[3] = {QStringLiteral("50"), QStringLiteral("50"), QStringLiteral("50")};
    QString unit = QStringLiteral("%"); // "%" or "pt"
    bool resizable = false;
    bool borderVisible = false;
    bool colourOn = false;
    QString colour; // six hex digits without "#"
    QString scrolling = QStringLiteral("Auto");
    bool noFramesOn = false;
    QString noFramesText;
};

namespace frameset {

// Layouts 3 to 8 have a third frame.
bool hasThirdFrame(int layout);
// The size a layout computes from the others with the unit "%" must be a whole number; false
// when it is not (the page would get a broken size list).
bool restComputable(const FramesetState& state);
// The page, one entry per line.
QStringList pageLines(const FramesetState& state, const tagCode::Templates& templates);
// The browsers-without-frames text offered at first.
QString defaultNoFramesText();

} // namespace frameset
