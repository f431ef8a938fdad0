/*
 * Runs the code formatter over four small samples, a whole page, a style sheet, a script and PHP,
 * and prints each result for reading; no output is compared.
 */
#include <gtest/gtest.h>
#include "TestSupport.h"
#include "editor/format/CodeFormatter.h"
#include "editor/lang/LangDefinitions.h"
TEST(FormatSmoke, Prints)
{
    TempProgramFolder dir;
    FakeSettings s; FakeMessages m;
    LangDefinitions::instance().setText(LangDefinitions::defaultText());
    for (auto [t, l] : std::initializer_list<std::pair<const char*, const char*>>{
             {"<html><head><title>x</title></head><body><div><p>a</p><ul><li>1</li><li>2</li></ul></div><style>b{z:1;a:2}c{x:y}</style><script>function f(a){if(a){x();}return 1;}</script></body></html>", "html"},
             {"b{z:1;a:2}\nc{x:y}\n", "style"},
             {"function f(a){if(a){x();}return 1;}", "script"},
             {"echo 1; if ($a) { $b = 'x;y'; } // c;d\n$c=2;", "php"}}) {
        QString out = FormatCode(QString::fromUtf8(t), QString::fromUtf8(l));
        // Carriage returns are printed as a visible \r, so the line endings can be read and don't
        // move the terminal's cursor.
        printf("---- %s\n%s\n", l, qPrintable(out.replace("\r", "\\r")));
    }
}
