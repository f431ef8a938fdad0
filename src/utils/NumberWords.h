#pragma once
// Whole numbers in Hungarian words, and byte counts as short texts with a unit.
#include <QString>
#include <QtGlobal>

// The words of one group of one to three decimal digits ("212" -> "kétszáztizenkettő").
// `beforeMultiplier` gives the compound form "két" for a final 2 that stands before
// "ezer", "millió" or "milliárd".
QString threeDigitWords(const QString& group, bool beforeMultiplier = false);
QString numberToWords(qint32 number);
// inKilobytes = 1: the size is given in kilobytes. Units GB, MB, KB and b; "#.##" in the
// locale's number format.
QString sizeToText(int inKilobytes, qint64 size);
