#pragma once
// The per-document history file "Data/history.lst": one "|"-separated line per document with
// the columns 0, 1, 3, 4, 5, 8 .. 16 of the history grid (2, 6 and 7 are not stored).
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace DocumentHistory {
constexpr int kColumns = 17;
// Rows of the history grid without its header row; column 6 (saved) is "1" for every row read.
// `highlighterSeen` is told each row's column 1 (its highlighter file). A missing file gives
// no rows and `exists` false.
QVector<QStringList> loadHistory(const QString& path, bool* exists = nullptr,
                                 const std::function<void(const QString&)>& highlighterSeen = {});
QStringList headerRow(); // "0" .. "16"
} // namespace DocumentHistory
