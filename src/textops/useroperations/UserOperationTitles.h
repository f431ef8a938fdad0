#pragma once
// The title a captured operation is offered under, and what the capture keeps of the panels
// that have rules of their own (the line-text panel, the accent conversion of the input dialog).
#include <QString>
#include <QStringList>
#include <functional>

namespace UserOperationTitles {

// The caption of a control of the dialog by its name (empty when it has none).
using CaptionOf = std::function<QString(const QString& name)>;

// The base title: the line-text panel ("fBeker", "mi_stringother") builds it from its choices,
// every other dialog keeps `actionCaption`. Captions lose "&" and "...".
QString baseTitle(const QString& formName, const QString& actionName, const QStringList& states, const QString& actionCaption,
                  const CaptionOf& captionOf);

// The line-text panel records only the text box of the position it uses: "lststr2" goes when
// "chk_str1=1" is there, else "lststr1".
QStringList keptStates(const QString& formName, const QString& actionName, const QStringList& states);

// The accent conversion proposes the caption of its checked direction; empty otherwise.
QString accentProposal(const QString& formName, const QString& actionName, const QStringList& states, const CaptionOf& captionOf);

} // namespace UserOperationTitles
