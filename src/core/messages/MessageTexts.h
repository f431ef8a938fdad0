#pragma once
// The standard texts of confirmations, failure reports and required-name checks, built from the
// message table.
#include <QString>
#include <QTime>

namespace frame {

// The question of a confirmation: mode 1 quotes the text before the standard question.
QString confirmQuestion(const QString& text, int mode, const QString& quote);
// The failure report: "operation failed", and the detail in brackets and quotes on a new line.
QString errorReportText(const QString& detail);
// The failure line of a command: "operation failed (caption)" and the detail on a new line.
QString operationFailedText(const QString& caption, const QString& detail);
// Message for a required name that is missing or not plain; empty when the value is fine.
QString requiredNameMessage(const QString& value, const QString& fieldCaption, int level);
// Header of a long report from its template ("$date$" -> hh:nn:ss, "$filename$" -> name).
QString longReportHeader(const QString& headerTemplate, const QTime& now, const QString& fileName);

} // namespace frame
