#pragma once
// Captions, hints and button looks of the input dialog by control name
// ("btncancel..." reads "Mégse", "btnok..." "Rendben", ...), and the label routine
// CaptionWithoutColon.
#include <QString>

class QLabel;
class TfBeker;

class DialogControlStyle
{
public:
    static void apply(TfBeker& dialog);
};

QString CaptionWithoutColon(const QLabel* label);
QString CaptionWithoutColon(const QString& caption);
