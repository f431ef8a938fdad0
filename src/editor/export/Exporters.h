#pragma once
// RTF, HTML and TeX documents made from the style runs of a document.
#include <QByteArray>
#include <QString>

#include "editor/export/StyledText.h"

namespace Exporters {
QByteArray rtf(const StyledText& text, const QString& title = QStringLiteral("Untitled"));
// A page whose <pre> shows the text of a selection in its looks (the highlighted copy of the edit
// menu); uses `templateText` with "$$style$$" and "$$body$$" when given. Whole documents are
// exported by HighlightedHtml through the page template.
QString html(const StyledText& text, const QString& title, const QString& templateText = QString());
// A LaTeX document in the legacy 8-bit code page.
QByteArray tex(const StyledText& text, const QString& title);
} // namespace Exporters
