#pragma once
// An HTML page as plain text, by character scanning: chosen blocks (scripts, PHP, comments, the
// head) dropped, headings optionally re-cased and set off by line breaks, every tag stripped,
// and the page title optionally on the first line. A block tag between two words leaves a blank,
// and character references are decoded.
#include <QString>
#include <optional>

class HtmlToText
{
public:
    // The option string, one position per character (1-based positions below); a flag is on
    // when its position holds "1". Empty stands for fourteen ones.
    //  1 drop scripts, 2 drop PHP, 3 drop comments, 4 drop blank lines, 5 collapse double
    //  blanks, 6 drop "<head>", 7 heading handling, 8 line breaks around headings, 9 heading
    //  case ("1" unchanged, "2" capital first letter, "3" capitals), 10 and 11 line breaks for
    //  an opening and a closing heading tag, 12 title to the first line, 13 line breaks after
    //  the title.
    static QString allOn() { return QStringLiteral("11111111111111"); }

    // Nothing when a count position that a running pass reads is no digit.
    static std::optional<QString> convert(const QString& html, const QString& options = QString());
};
