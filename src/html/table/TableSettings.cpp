/*
 * Fills a TableTemplates from the program's services: the two callbacks look their entry up at
 * each call, while the quoting rules are read once, when program() runs.
 */
#include "html/table/TableSettings.h"

#include "core/Services.h"
#include "core/settings/CodeTemplates.h"

TableTemplates TableTemplates::program()
{
    TableTemplates t;
    t.body = [](int n) { return nrv::codeTemplates().templateBody(n); };
    t.valuesLine = [](int n) {
        return CodeTemplates::entryBody(nrv::codeTemplates().parameterValues, n).section(QStringLiteral("\r\n"), 0, 0);
    };
    t.quoting = {nrv::settings().flag(Setting::EditorBorderChars), nrv::settings().text(Setting::EditorBorderChar)};
    return t;
}
