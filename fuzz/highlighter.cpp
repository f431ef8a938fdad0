// Highlighter and language definitions from outside files: any bytes as a highlighter's INI file
// load or are refused, and what loads scans any line; any text as the language definitions
// answers every look-up.
#include "FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include "editor/highlight/IniHighlighter.h"
#include "editor/lang/LangDefinitions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fuzz.ini"));
    {
        QFile f(file);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    IniHighlighter highlighter;
    if (highlighter.loadFromIniFile(file)) {
        const QString text = fuzz::text(data, size);
        int state = 0;
        QVector<StyleRun> runs;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            runs.clear();
            state = highlighter.scanLine(line, state, runs);
            int length = 0;
            for (const StyleRun& r : runs)
                length += std::max(r.length, 0);
            FUZZ_CHECK(length <= line.size());
        }
    }

    static LangDefinitions defs;
    defs.setText(fuzz::text(data, size));
    (void)defs.languageDefinitionValue(QStringLiteral("HTML"), QStringLiteral("Extensions"));
    (void)defs.languageDefinitionItem(QStringLiteral("HTML"), 0);
    (void)defs.languageDefinitionText(QStringLiteral("HTML"));
    (void)defs.sectionValues(QStringLiteral("HTML"));
    defs.setText(LangDefinitions::defaultText());
    return 0;
}
