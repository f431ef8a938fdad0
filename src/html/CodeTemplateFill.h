#pragma once
// Filling a numbered code template with attribute values, and the parts of a template that
// the generators take apart: "|'name'|" markers get their value quoted, "|name|" markers get
// it as given; a marker without a value vanishes, and every other "|" becomes a blank.
#include <QString>
#include <QStringList>

#include "utils/TextSearch.h"

namespace codeTemplate {

// `parameters`: "name=value" items separated by "|". A value equal to the doubled quote text
// counts as empty.
QString fill(const QString& body, const QString& parameters, const ValueQuoting& quoting);
// The body with every marker left without a value ("<tr|'align'|>" gives "<tr>").
QString bare(const QString& body);
// The opening tag of a body (up to and including its first ">"), or with `closing` its closing
// part (from its last "<"); `dropLast` removes the part's last character.
QString part(const QString& body, bool closing, bool dropLast = false);
// Value `index` of a value list ("a|b|c"), or `fallback` when the list is shorter or the value empty.
QString listValue(const QString& valuesLine, int index, const QString& fallback);
// The offered values of parameter entry `number` (the line after its header): one per line, each
// followed by CR LF, an empty one first with `withEmpty`; a line without "|" as it stands.
QString parameterValues(const QStringList& parameterEntries, int number, bool withEmpty);

} // namespace codeTemplate
