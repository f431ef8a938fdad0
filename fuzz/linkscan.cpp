// The link checker's scan of a page for links, by the built-in rows: every link found lies in
// the text at its offset, and its line and column are those of that offset (lines end at LF,
// CR LF or a lone CR).
#include "FuzzSupport.h"

#include "tools/linkcheck/LinkScan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::text(data, size);
    static const QStringList rows = linkcheck::builtinRows();
    const QVector<linkcheck::FoundLink> links = linkcheck::scan(text, rows);
    for (const linkcheck::FoundLink& l : links) {
        FUZZ_CHECK(l.offset >= 0 && l.length > 0 && l.offset + l.length <= text.size());
        FUZZ_CHECK(!l.link.isNull());
        // The line and column are those of the offset.
        const QStringView before = QStringView(text).left(l.offset);
        int line = 1;
        qsizetype lineStart = 0;
        for (qsizetype i = 0; i < before.size(); ++i)
            if (before[i] == QLatin1Char('\n') || (before[i] == QLatin1Char('\r') && text[i + 1] != QLatin1Char('\n')))
                ++line, lineStart = i + 1;
        FUZZ_CHECK(l.line >= 1 && l.column >= 1);
        FUZZ_CHECK(l.line == line);
        FUZZ_CHECK(l.column == l.offset - lineStart + 1);
    }
    return 0;
}
