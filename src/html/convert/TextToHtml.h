#pragma once
// Plain text as HTML: rule lines become "<hr>", web and e-mail addresses links, line ends
// "<br>" (or the whole text a "<pre>" block), optionally inside a plain or a styled document
// frame. The text's own "<", ">" and "&" reach the HTML unchanged, so typed markup stays markup.
#include <QString>
#include <QStringList>
#include <optional>

struct TextToHtmlOptions
{
    // A single blank marks an item as not given; a flag is on when it is exactly "1".
    enum Item {
        Title,         // may be empty: then no title element
        Charset,       // for the content-type meta element of the plain frame
        BeforeHtml,    // before "<html>"
        AfterBody,     // after "<body>"
        BeforeBodyEnd, // before "</body>"
        AfterHtml,     // after "</html>", on a line of its own
        Formatted,     // line breaks between the frame's elements
        BlankPairs,    // on unless " ": blank pairs of the title and items 2, 3 as "&nbsp;&nbsp;"
        Unused,
        RuleMinimum, // a decimal number; " " or "0": no rules
        Pre,         // "<pre>" instead of "<br>"
        Links,       // recognise web and e-mail addresses
        Frame,       // the plain document frame
        AtSign,      // the one character that stands for the at-sign of e-mail addresses
        StyleSheet,  // one line; when given, the styled frame is written
        ItemCount
    };
    QStringList items = QStringList(ItemCount, QStringLiteral(" "));
    QString ruleAttributes = QStringLiteral(" "); // of each "<hr>"
    QString linkAttributes = QStringLiteral(" "); // of each web link

    void set(Item item, const QString& value) { items[item] = value; }
    QString at(Item item) const { return items.value(item, QStringLiteral(" ")); }
    bool given(Item item) const { return at(item) != QStringLiteral(" ") && !at(item).isEmpty(); }
    bool on(Item item) const { return at(item) == QStringLiteral("1"); }
};

class TextToHtml
{
public:
    // Ends with CR LF unless the result is empty; nothing when the rule minimum is no number.
    static std::optional<QString> convert(const QString& text, const TextToHtmlOptions& options);

    // The two style sheets of the scheme list ("Zöld", "Kék"), five lines each.
    static QStringList schemeStyleSheet(int scheme);
};
