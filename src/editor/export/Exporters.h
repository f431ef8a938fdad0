#pragma once
// RTF and TeX documents made from the style runs of a document.
#include <QByteArray>
#include <QString>

#include "editor/export/StyledText.h"

namespace Exporters {
QByteArray rtf(const StyledText& text, const QString& title = QStringLiteral("Untitled"));
// A LaTeX document in the legacy 8-bit code page.
QByteArray tex(const StyledText& text, const QString& title);
} // namespace Exporters
