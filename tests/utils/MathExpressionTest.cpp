/*
 * Checks expression evaluation by its numeric error code and its result text, then the helpers
 * that turn codes into Hungarian messages and binary digits into a number. Results are written
 * with the default locale's separator, so the tests that compare decimals first set a locale
 * through a scope object, which puts the former one back at the end.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QLocale>

#include "utils/MathExpression.h"

namespace {
// Results are written with the locale's separator; the tests run under "C" unless said.
struct LocaleScope
{
    // A default-constructed QLocale copies the current default, and members are initialised before
    // the constructor body runs, so this holds the former locale.
    QLocale saved;
    explicit LocaleScope(QLocale::Language l, QLocale::Territory t) { QLocale::setDefault(QLocale(l, t)); }
    ~LocaleScope() { QLocale::setDefault(saved); }
};
} // namespace

TEST(MathExpression, ValuesAndErrorCodes)
{
    LocaleScope c(QLocale::C, QLocale::AnyTerritory);
    struct Case
    {
        const char* expr;
        int code;
        // Null where an error is expected: only the code is compared then, and the result text
        // stays unchecked.
        const char* value;
    };
    // Powers group from the left: "2^3^2" is 8^2 = 64, not 2^9 = 512. A factorial drops the
    // fraction, so "2,7!" is 2! = 2. "pi*2" ends in 58 because it is twice 3.14159265358979;
    // doubling the full pi and rounding to 15 digits would end in 59.
    const Case cases[] = {
        {"2*(3+4)", 0, "14"},
        {"-5+2", 0, "-3"},
        {"2*-3", 7, nullptr},
        {"2*(-3)", 0, "-6"},
        {"2^3", 0, "8"},
        {"2**3", 0, "8"},
        {"8:2", 0, "4"},
        {"4/0", 5, nullptr},
        {"(-8)^0,5", 6, nullptr},
        {"(-8)^0.5", 6, nullptr},
        {"(-8)^2", 0, "64"},
        {"5!", 0, "120"},
        {"0!", 0, "1"},
        {"(-1)!", 6, nullptr},
        {"2,7!", 0, "2"},
        {"20!", 0, "2.43290200817664e+18"},
        {"21!", 6, nullptr}, // past 64 bits: no wrapped number
        {"sqrt(-1)", 4, nullptr},
        {"ln(0)", 4, nullptr},
        {"foo(1)", 3, nullptr},
        {"sin(0)", 0, "0"},
        {"sin(pi/2)", 0, "1"},
        {"pi*2", 0, "6.28318530717958"},
        {"e", 0, "2.71828182845905"},
        {"1e2", 0, "100"},      // "e" inside a number is its exponent
        {"PI", 6, nullptr},     // an unknown name left over is no value
        {"(5)(6)", 6, nullptr}, // values side by side
        {"((2))", 0, "2"},
        {"(2", 1, nullptr},
        {")(", 1, nullptr},
        {"   ", 2, nullptr},
        {"", 2, nullptr},
        {"8-2+3", 0, "9"},
        {"1+2-3", 0, "0"},
        {"2^3^2", 0, "64"},
        {"1.5+1,25", 0, "2.75"}, // both separators read
        {"10/4*2", 0, "5"},
        {"abs(-2)+ctg(0)", 4, nullptr},
        {"3*", 6, nullptr},
        {"1a", 6, nullptr},
    };
    for (const Case& t : cases) {
        QString result;
        const qint16 code = evaluateExpression(QString::fromUtf8(t.expr), result);
        EXPECT_EQ(code, t.code) << t.expr << " -> " << result.toStdString();
        if (t.value) {
            EXPECT_EQ(result, QString::fromUtf8(t.value)) << t.expr;
        }
    }
}

TEST(MathExpression, KeepsBlanksAndUsesTheLocaleSeparator)
{
    LocaleScope hu(QLocale::Hungarian, QLocale::Hungary);
    QString result;
    EXPECT_EQ(evaluateExpression(QStringLiteral("  1+1 "), result), 0);
    EXPECT_EQ(result, QStringLiteral("  2 "));
    EXPECT_EQ(evaluateExpression(QStringLiteral("1.5*3"), result), 0);
    EXPECT_EQ(result, QStringLiteral("4,5"));
    EXPECT_EQ(evaluateExpression(QStringLiteral("0,5+0,25"), result), 0);
    EXPECT_EQ(result, QStringLiteral("0,75"));
}

TEST(MathExpression, TryReportsFailureAndErrorTexts)
{
    QString result;
    EXPECT_TRUE(tryEvaluateExpression(QStringLiteral("1+2"), result));
    EXPECT_EQ(result, QStringLiteral("3"));
    EXPECT_FALSE(tryEvaluateExpression(QStringLiteral("4/0"), result));
    // The inner call returns 5 for a division by zero, which ties the code table above to its
    // message.
    EXPECT_EQ(expressionErrorText(evaluateExpression(QStringLiteral("4/0"), result)), QStringLiteral("Nullával való osztás"));

    EXPECT_EQ(expressionErrorText(1), QStringLiteral("A zárójelek nem állnak párban"));
    EXPECT_EQ(expressionErrorText(7), QStringLiteral("Hibás szám"));
    // One past the highest code used in these tests, so it gets the text for an unknown error.
    EXPECT_EQ(expressionErrorText(8), QStringLiteral("Ismeretlen hiba"));
}

TEST(MathExpression, binaryToInt)
{
    EXPECT_EQ(binaryToInt(QStringLiteral("1011")), 11u);
    // A character other than 1 adds nothing but still takes its place: 1*4 + 0*2 + 0 = 4.
    EXPECT_EQ(binaryToInt(QStringLiteral("102")), 4u);
    EXPECT_EQ(binaryToInt(QString()), 0u);
    // 64 digits with only the first one set fill the top bit, so the result has to be unsigned.
    EXPECT_EQ(binaryToInt(QStringLiteral("1") + QString(63, u'0')), quint64(1) << 63);
}
