/*
 * Evaluates arithmetic text by rewriting it step by step. evaluateExpression checks the brackets,
 * removes blanks and replaces the constants. resolveParentheses then solves groups from the inside
 * out, and normalizeAndTokenize cuts each one into tokens that evaluateTokens reduces, operator by
 * operator, towards a single number. An error kept in the Evaluator stops further reduction and
 * becomes the returned code.
 */
#include "utils/MathExpression.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <numbers>

namespace {

// Values travel between the steps as text in the C form ("." separator, exponent allowed)
// so that the result never depends on the locale while evaluating.
QString numberText(double v)
{
    if (v == 0)
        v = 0; // no "-0"
    // Fifteen digits hide the binary rounding: 0.1+0.2 comes out as 0.3.
    return QString::number(v, 'g', 15);
}

bool readNumber(const QString& token, double& v)
{
    bool ok = false;
    v = token.toDouble(&ok);
    return ok && std::isfinite(v);
}

// Looks at the start only; readNumber decides about the rest. A lone sign is an operator, while
// "-7", as a solved group leaves it, is a number.
bool isNumberToken(const QString& t)
{
    if (t.isEmpty())
        return false;
    const QChar c = t.at(0);
    if (c == u'+' || c == u'-')
        return t.size() > 1;
    return c == u'.' || c == u',' || (c >= u'0' && c <= u'9');
}

bool bracketsBalanced(const QString& expression)
{
    // Keeps only the brackets and strikes out "()" until the length stops changing: "(()())"
    // shrinks to "()" and then to nothing. In ")(" there is no pair to strike, so it fails
    // although the counts match.
    QString b;
    for (QChar c : expression)
        if (c == u'(' || c == u')')
            b.append(c);
    qsizetype before;
    do {
        before = b.size();
        b.remove(QStringLiteral("()"));
    } while (b.size() != before);
    return b.isEmpty();
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An "e" that belongs to a number written with an exponent (1e2, 2.5e-3).
bool isExponentAt(const QString& s, qsizetype i)
{
    if (i == 0 || !(isDigit(s.at(i - 1)) || s.at(i - 1) == u'.' || s.at(i - 1) == u','))
        return false;
    // One sign may stand before the digits, but a digit must follow: in "2e+" the "e" is not an
    // exponent and is read as the constant.
    qsizetype j = i + 1;
    if (j < s.size() && (s.at(j) == u'+' || s.at(j) == u'-'))
        ++j;
    return j < s.size() && isDigit(s.at(j));
}

bool isLetter(QChar c)
{
    return c >= u'a' && c <= u'z';
}

// Constants become bracketed values so that they form a token of their own ("2pi" is then two
// values side by side, an error, instead of the number 23.14...).
QString replaceConstants(const QString& s)
{
    static const QString piText = QStringLiteral("[") + numberText(std::numbers::pi) + u']';
    static const QString eText = QStringLiteral("[") + numberText(std::numbers::e) + u']';
    QString out;
    // Scans the input and not the output, so inserted text is not looked at again. The letter
    // tests on both sides keep longer names whole: the "e" at the start of a name is no constant.
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const bool prevLetter = i > 0 && isLetter(s.at(i - 1));
        if (c == u'p' && i + 1 < s.size() && s.at(i + 1) == u'i' && !prevLetter && !(i + 2 < s.size() && isLetter(s.at(i + 2)))) {
            out += piText;
            ++i;
        } else if (c == u'e' && !prevLetter && !(i + 1 < s.size() && isLetter(s.at(i + 1))) && !isExponentAt(s, i)) {
            out += eText;
        } else {
            out += c;
        }
    }
    return out;
}

// Holds the state of one evaluation. The error is not reset between calls, so each expression
// needs an object of its own.
struct Evaluator
{
    qint16 error = ExprOk;

    // Works out a text without round brackets, where solved groups stand as "[value]". After an
    // error the returned text is just the first token left over, so it means something only while
    // error is ExprOk.
    QString normalizeAndTokenize(const QString& input)
    {
        if (input.isEmpty())
            return QString();
        QString s = input;
        static const std::pair<const char16_t*, const char16_t*> rules[] = {
            {u"+-", u"-"}, {u"-+", u"-"}, {u"--", u"+"}, {u"++", u"+"}, {u"[[", u"["},
            {u"]]", u"]"}, {u":", u"/"},  {u"**", u"^"}, {u",", u"."},
        };
        // Repeated until nothing changes, because one replacement can make room for another: "---"
        // becomes "+-" in the first round and "-" in the second.
        for (;;) {
            const QString before = s;
            for (const auto& [from, to] : rules)
                s.replace(QString::fromUtf16(from), QString::fromUtf16(to));
            if (s == before)
                break;
        }

        QStringList tokens;
        QString current;
        // Class of the character before: 0 none yet, 1 letter, 2 number, 3 to 8 the operators, 9 a
        // bracketed value. A change of class ends the current token.
        int cls = 0;
        bool anyRecognised = false;
        auto flush = [&]() {
            if (!current.isEmpty())
                tokens.append(current);
            current.clear();
        };
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s.at(i);
            if (c.unicode() == 0)
                break;
            // An unknown character after a letter or digit keeps that class and joins the token:
            // "2#3" stays one token, which then cannot be read as a number.
            int k = cls;
            if (cls == 2 && c == u'e' && isExponentAt(s, i)) {
                // the exponent of a number stays in the number token, with its sign
                current += c;
                if (s.at(i + 1) == u'+' || s.at(i + 1) == u'-')
                    current += s.at(++i);
                continue;
            }
            if (isLetter(c))
                k = 1;
            else if (isDigit(c) || c == u'.')
                k = 2;
            else if (c == u'+')
                k = 3;
            else if (c == u'-')
                k = 4;
            else if (c == u'*')
                k = 5;
            else if (c == u'/')
                k = 6;
            else if (c == u'^')
                k = 7;
            else if (c == u'!')
                k = 8;
            else if (c == u'[')
                k = 9;

            // The bracket's content becomes one token with its sign, so the group (-3) arrives as
            // the value "-3" and not as an operator and a 3. The index moves to the closing
            // bracket, which the loop then steps over.
            if (k == 9) {
                flush();
                const qsizetype close = s.indexOf(u']', i + 1);
                const qsizetype end = close < 0 ? s.size() : close;
                tokens.append(s.mid(i + 1, end - i - 1));
                i = end;
                cls = 9;
                anyRecognised = true;
                continue;
            }
            // An operator needs a value on its left, so a sign at the very start gets a 0: "-2^2"
            // becomes 0 - 2^2 and gives -4.
            if ((k == 3 || k == 4) && !anyRecognised) {
                tokens.append(QStringLiteral("0")); // a leading sign
            }
            if (k != 0)
                anyRecognised = true;
            // operators are tokens of their own even when repeated ("!!")
            if (k != cls || (k >= 3 && k <= 8))
                flush();
            current += c;
            cls = k;
        }
        flush();
        // Shrinks the list in place; a valid expression leaves exactly one token.
        evaluateTokens(tokens);
        if (error == ExprOk) {
            double v;
            // Tokens left side by side, or a lone name, are no value.
            if (tokens.size() != 1 || !isNumberToken(tokens.first()) || !readNumber(tokens.first(), v))
                error = ExprEvaluation;
            else
                tokens[0] = numberText(v);
        }
        return tokens.isEmpty() ? QString() : tokens.first();
    }

    void applyFunction(const QString& name, double x, double& v)
    {
        // The caller formats v even when the function fails, so it needs a defined value on every
        // path. Angles are in radians, as the standard functions take them.
        v = 0;
        if (name == u"ln") {
            if (x > 0)
                v = std::log(x);
            else
                error = ExprFunctionError;
        } else if (name == u"sin") {
            v = std::sin(x);
        } else if (name == u"cos") {
            v = std::cos(x);
        } else if (name == u"tan") {
            if (std::cos(x) != 0)
                v = std::tan(x);
            else
                error = ExprFunctionError;
        } else if (name == u"ctg") {
            if (std::sin(x) != 0)
                v = std::cos(x) / std::sin(x);
            else
                error = ExprFunctionError;
        } else if (name == u"abs") {
            v = std::fabs(x);
        } else if (name == u"sqrt") {
            if (x >= 0)
                v = std::sqrt(x);
            else
                error = ExprFunctionError;
        } else {
            error = ExprUnknownFunction;
        }
    }

    // Sets the error itself, so reduceAt only has to return false for the whole evaluation to
    // stop.
    bool operand(const QString& t, double& v)
    {
        if (!isNumberToken(t) || !readNumber(t, v)) {
            error = ExprBadNumber;
            return false;
        }
        return true;
    }

    void evaluateTokens(QStringList& tokens)
    {
        // Order of precedence, "f" standing for functions. Taking "-" before "+" still gives the
        // usual result: 1+2-3+4 becomes 1+(-1)+4 = 4.
        static const char16_t passes[] = {u'f', u'!', u'^', u'/', u'*', u'-', u'+'};
        for (char16_t op : passes) {
            bool reduced = true;
            while (reduced && error == ExprOk && tokens.size() > 1) {
                reduced = false;
                // After a reduction the index stays, because the tokens behind have moved left and
                // the next match may now stand there. Equal operators thus go from left to right:
                // 2^3^2 is 8^2 = 64.
                for (qsizetype i = 0; i < tokens.size() && error == ExprOk && tokens.size() > 1;) {
                    if (reduceAt(tokens, i, op))
                        reduced = true;
                    else
                        ++i;
                }
            }
            if (error != ExprOk || tokens.size() <= 1)
                return;
        }
    }

    // Reduces the match at i, if any; the reduced value then stands at i (or i-1).
    bool reduceAt(QStringList& tokens, qsizetype i, char16_t op)
    {
        const QString& t = tokens.at(i);
        // Empty brackets leave an empty token, which has no first character for the tests below.
        if (t.isEmpty())
            return false;
        if (op == u'f') {
            // A name takes the token right after it, bracketed or not: "sqrt9" gives 3. A name
            // with nothing behind it is left alone and fails in the final check.
            if (!isLetter(t.at(0)) || i + 1 >= tokens.size())
                return false;
            double x, v;
            if (!operand(tokens.at(i + 1), x))
                return false;
            applyFunction(t, x, v);
            tokens[i] = numberText(v);
            tokens.removeAt(i + 1);
            return error == ExprOk;
        }
        if (op == u'!') {
            // The match is at the number, not at the "!", so the result replaces the number and
            // the sign is removed. Since the index stays, "3!!" becomes 6! = 720.
            if (i + 1 >= tokens.size() || tokens.at(i + 1) != u"!" || t == u"!")
                return false;
            double x;
            if (!operand(t, x))
                return false;
            if (x < 0) {
                error = ExprEvaluation;
                return false;
            }
            // The fraction is cut off first: 4.7! is 4! = 24.
            const double n = std::trunc(x);
            if (n > 20) { // 21! no longer fits 64 bits
                error = ExprEvaluation;
                return false;
            }
            quint64 f = 1;
            for (quint64 k = 2; k <= quint64(n); ++k)
                f *= k;
            // Even 20! = 2432902008176640000 has only 15 significant digits, so the text form
            // loses nothing.
            tokens[i] = numberText(double(f));
            tokens.removeAt(i + 1);
            return true;
        }
        if (t.size() != 1 || t.at(0) != op || i == 0 || i + 1 >= tokens.size())
            return false;
        double l, r;
        if (!operand(tokens.at(i - 1), l) || !operand(tokens.at(i + 1), r))
            return false;
        double v = 0;
        switch (op) {
        case u'^':
            // Such a power is a root of a negative number, which std::pow would return as not a
            // number.
            if (l < 0 && r > 0 && r < 1) {
                error = ExprEvaluation;
                return false;
            }
            v = std::pow(l, r);
            break;
        case u'/':
            if (r == 0) {
                error = ExprDivisionByZero;
                return false;
            }
            v = l / r;
            break;
        case u'*':
            v = l * r;
            break;
        case u'-':
            v = l - r;
            break;
        case u'+':
            v = l + r;
            break;
        }
        // Catches what the cases above let through: 0^(-1) is infinite, (-8)^(1.5) is not a
        // number, and large products can overflow.
        if (!std::isfinite(v)) {
            error = ExprEvaluation;
            return false;
        }
        // The result takes the left operand's place, then the operator and the right operand go:
        // 8, -, 5 becomes 3.
        tokens[i - 1] = numberText(v);
        tokens.remove(i, 2);
        return true;
    }

    // Every bracketed group, innermost first, becomes "[" value "]".
    QString resolveParentheses(const QString& s, qsizetype& pos)
    {
        // All levels share pos: an inner call stops just behind its ")", and the outer one goes on
        // from there. For 2*(3+4) the inner call returns "3+4" and this level builds "2*[7]".
        QString out;
        while (pos < s.size() && error == ExprOk) {
            const QChar c = s.at(pos++);
            if (c == u'(') {
                const QString inner = resolveParentheses(s, pos);
                if (error != ExprOk)
                    break;
                out += u'[' + normalizeAndTokenize(inner) + u']';
            } else if (c == u')') {
                return out;
            } else {
                out += c;
            }
        }
        return out;
    }
};

QString localised(const QString& value)
{
    const QString sep = QLocale().decimalPoint();
    QString out = value;
    if (sep != QLatin1String("."))
        out.replace(u'.', sep);
    return out;
}

} // namespace

qint16 evaluateExpression(const QString& expression, QString& result)
{
    result.clear();
    if (expression.isEmpty())
        return ExprEmpty;
    if (!bracketsBalanced(expression))
        return ExprBrackets;

    // The outer blanks are counted before they are removed, because the result gets them back.
    qsizetype lead = 0;
    while (lead < expression.size() - 1 && expression.at(lead) == u' ')
        ++lead;
    qsizetype trail = 0;
    while (trail < expression.size() - lead && expression.at(expression.size() - 1 - trail) == u' ')
        ++trail;

    // Blanks inside the expression go too, so "1 000" is read as 1000.
    QString s = expression;
    s.remove(u' ');
    s.remove(u'\r');
    s.remove(u'\n');
    if (s.isEmpty())
        return ExprEmpty;
    // Constants are named in small letters only; "PI" stays a (meaningless) name.
    s = replaceConstants(s).toLower();

    Evaluator ev;
    qsizetype pos = 0;
    const QString resolved = ev.resolveParentheses(s, pos);
    QString value;
    if (ev.error == ExprOk)
        value = ev.normalizeAndTokenize(resolved);
    result = QString(lead, u' ') + localised(value) + QString(trail, u' ');
    return ev.error;
}

// The cases follow the values of ExpressionError; a code without a case here gets the default
// text.
QString expressionErrorText(qint16 code)
{
    switch (code) {
    case 0:
        return QStringLiteral("Nincs hiba");
    case 1:
        return QStringLiteral("A zárójelek nem állnak párban");
    case 2:
        return QStringLiteral("A képlet üres");
    case 3:
        return QStringLiteral("Ismeretlen függvény");
    case 4:
        return QStringLiteral("Egy függvény nem számítható ki");
    case 5:
        return QStringLiteral("Nullával való osztás");
    case 6:
        return QStringLiteral("A képlet hibás felépítésű, vagy egy művelete nem értelmezhető");
    case 7:
        return QStringLiteral("Hibás szám");
    default:
        return QStringLiteral("Ismeretlen hiba");
    }
}

void expressionErrorText(qint16 code, QString& text)
{
    text = expressionErrorText(code);
}

bool tryEvaluateExpression(const QString& expression, QString& result)
{
    return evaluateExpression(expression, result) == ExprOk;
}

quint64 binaryToInt(const QString& digits)
{
    const qsizetype n = digits.size();
    quint64 value = 0;
    for (qsizetype i = 1; i <= n; ++i) {
        if (digits.at(i - 1) != u'1')
            continue;
        const quint8 exponent = quint8(n - i); // taken as a byte
        // Shifting a 64-bit value by 64 or more is undefined, so such exponents add nothing. "101"
        // gives 4 + 1 = 5.
        if (exponent < 64)
            value += quint64(1) << exponent;
    }
    return value;
}
