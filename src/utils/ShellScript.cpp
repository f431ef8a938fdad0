/*
 * Finds the words of a command line that hold code, and replaces keys in shell text with parameter
 * references. shapeOf follows wrapper programs to the shell, ssh, awk, sed or interpreter behind
 * them and records word indexes. fill walks a script once with a stack of quoting contexts and
 * writes each reference in the form its context needs; the parameter numbers come from the
 * caller's callback. An outside value that is pasted as text or lands in arithmetic sets
 * needsConsent.
 */
#include "utils/ShellScript.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <vector>

#include "utils/CommandLine.h"

namespace shellscript {

namespace {
// Drops the folder, so "/usr/bin/bash" is looked up as "bash".
QString baseName(const QString& program)
{
    return QFileInfo(program).fileName();
}

bool isShell(const QString& name)
{
    static const QStringList shells = {QStringLiteral("sh"), QStringLiteral("bash"), QStringLiteral("dash"), QStringLiteral("zsh"),
                                       QStringLiteral("ksh")};
    return shells.contains(name);
}

// Programs that start the command they are given with its arguments as they are, without a
// shell line in between: a shell after them still gets its script and its parameters apart.
bool isWrapper(const QString& name)
{
    static const QStringList wrappers = {
        QStringLiteral("env"),     QStringLiteral("nice"),   QStringLiteral("nohup"),   QStringLiteral("setsid"),
        QStringLiteral("timeout"), QStringLiteral("stdbuf"), QStringLiteral("ionice"),  QStringLiteral("chrt"),
        QStringLiteral("taskset"), QStringLiteral("flock"),  QStringLiteral("sudo"),    QStringLiteral("doas"),
        QStringLiteral("time"),    QStringLiteral("chroot"), QStringLiteral("unshare"), QStringLiteral("busybox"),
    };
    return wrappers.contains(name);
}

// The search is not anchored by itself, so each pattern carries its own "^" and "$"; without them
// "su" would also match inside "sudo".
bool matches(const char* pattern, const QString& text)
{
    return QRegularExpression(QString::fromLatin1(pattern)).match(text).hasMatch();
}

// An option that gives a program its code in the next word: an interpreter's inline code
// ("python3 -c CODE", "perl -e CODE"), a command another program hands to a shell ("flock -c",
// "su -c", "script -c"), or a line that env splits into a command (env -S).
struct CodeOption
{
    const char* program;
    const char* option;
    // True when the next word is code in the interpreter's own language; shapeOf then lists it in
    // inlineCode as well as in code.
    bool interpreter;
};

// Returns the first row that fits both program and option, or nullptr. A null option asks only
// whether the program has a row at all. Clusters count when the code letter comes last: "-Bc" fits
// python, "-cB" does not.
const CodeOption* codeOption(const QString& name, const QString& option)
{
    // Static, so the returned row pointer stays valid after the call.
    static const CodeOption options[] = {
        {"^(python|pypy)[0-9.]*$", "^-[A-Za-z]*c$", true},
        {"^perl[0-9.]*$", "^-[A-Za-z]*[eE]$", true},
        {"^ruby[0-9.]*$", "^-[A-Za-z]*e$", true},
        {"^(node|nodejs)$", "^(-e|-p|--eval|--print)$", true},
        {"^php[0-9.]*$", "^-r$", true},
        {"^(lua[0-9.]*|luajit)$", "^-e$", true},
        {"^(R|Rscript)$", "^-e$", true},
        {"^flock$", "^(-c|--command)$", false},
        {"^su$", "^(-[A-Za-z]*c|--command|--session-command)$", false},
        {"^script$", "^(-[A-Za-z]*c|--command)$", false},
        {"^env$", "^(-S|--split-string)$", false},
    };
    for (const CodeOption& o : options)
        if (matches(o.program, name) && (option.isNull() || matches(o.option, option)))
            return &o;
    return nullptr;
}

bool takesCodeOptions(const QString& name)
{
    return codeOption(name, QString()) != nullptr;
}

// awk and sed take their program as the first word that is no option, unless a file or an
// option gives it.
bool isAwk(const QString& name)
{
    return matches("^(awk|gawk|mawk|nawk)$", name);
}

bool isSed(const QString& name)
{
    return matches("^g?sed$", name);
}

// The words of an awk or sed after `at` that hold its program.
void addProgramWords(const QStringList& words, qsizetype at, bool awk, QList<qsizetype>& code)
{
    // Options whose value is the next word. That value must be skipped, or the ":" in "awk -F :
    // PROG" would be taken for the program.
    const QStringList valued = awk
        ? QStringList{QStringLiteral("-F"),       QStringLiteral("-v"),       QStringLiteral("-f"),
                      QStringLiteral("-e"),       QStringLiteral("-i"),       QStringLiteral("-l"),
                      QStringLiteral("--source"), QStringLiteral("--file"),   QStringLiteral("--include"),
                      QStringLiteral("--load"),   QStringLiteral("--assign"), QStringLiteral("--field-separator")}
        : QStringList{QStringLiteral("-e"),           QStringLiteral("-f"),     QStringLiteral("-l"),
                      QStringLiteral("--expression"), QStringLiteral("--file"), QStringLiteral("--line-length")};
    // The subset of options whose value is program text rather than a file name or setting.
    const QStringList inline_ = awk ? QStringList{QStringLiteral("-e"), QStringLiteral("--source")}
                                    : QStringList{QStringLiteral("-e"), QStringLiteral("--expression")};
    // Set once an option or a file supplies the program; from then on the first plain word is an
    // input file, not code.
    bool given = false;
    for (qsizetype j = at + 1; j < words.size(); ++j) {
        const QString& w = words[j];
        if (w == QStringLiteral("--")) {
            if (!given && j + 1 < words.size())
                code << j + 1;
            return;
        }
        if (w.size() > 1 && w.startsWith(QLatin1Char('-'))) {
            if (valued.contains(w)) {
                given = given || w == QStringLiteral("-f") || w == QStringLiteral("--file") || inline_.contains(w);
                if (inline_.contains(w) && j + 1 < words.size())
                    code << j + 1;
                // Steps over the option's value, which has already been recorded if it was code.
                ++j;
            } else {
                // "-fprog.awk", "-es/a/b/", "--expression=..." carry their value.
                given = given || w.startsWith(QStringLiteral("-f")) || w.startsWith(QStringLiteral("--file="));
                // With an attached value the option word itself is the code word, so its own index
                // is recorded, option letters included.
                for (const QString& option : inline_)
                    if (w.startsWith(option) && w != option) {
                        code << j;
                        given = true;
                    }
            }
            continue;
        }
        // The first plain word settles the matter either way, so the scan ends here.
        if (!given)
            code << j;
        return;
    }
}

// The index of the script of the shell at `shell`: the first word after its options, when
// "-c" was among them; -1 otherwise.
qsizetype scriptOfShell(const QStringList& words, qsizetype shell)
{
    // Remembers whether "-c" was seen. Without it the first plain word names a script file and is
    // not shell text.
    bool command = false;
    qsizetype j = shell + 1;
    while (j < words.size()) {
        const QString& w = words[j];
        if (w == QStringLiteral("--") || w == QStringLiteral("-")) {
            ++j;
            break;
        }
        if (w.startsWith(QStringLiteral("--"))) {
            // These two long options take a file name as their next word; the others are stepped
            // over alone.
            j += w == QStringLiteral("--rcfile") || w == QStringLiteral("--init-file") ? 2 : 1;
            continue;
        }
        if (w.size() > 1 && (w[0] == QLatin1Char('-') || w[0] == QLatin1Char('+'))) {
            // "-o NAME" and bash's "-O NAME" take the next word, also inside a cluster ("-eo").
            qsizetype values = 0;
            // In "bash -eo pipefail -c SCRIPT" the "o" in word 1 adds one value, so the scan goes
            // on at word 3, finds "c" and returns 4. A "c" after "+" does not count.
            for (QChar c : QStringView(w).mid(1)) {
                values += c == QLatin1Char('o') || c == QLatin1Char('O') ? 1 : 0;
                command = command || (c == QLatin1Char('c') && w[0] == QLatin1Char('-'));
            }
            j += 1 + values;
            continue;
        }
        break;
    }
    return command && j < words.size() ? j : -1;
}
} // namespace

// Returns the index of the longest key that starts at `at`, or -1. With the keys "%a" and "%ab",
// the text "%abc" gives "%ab", whatever their order. Empty keys are skipped, and of two equal keys
// the earlier one wins.
int keyAt(const QString& text, qsizetype at, const QList<CommandValue>& values)
{
    int best = -1;
    qsizetype bestLength = 0;
    for (int k = 0; k < values.size(); ++k) {
        const QString& key = values[k].key;
        if (!key.isEmpty() && key.size() > bestLength && QStringView(text).mid(at).startsWith(key)) {
            best = k;
            bestLength = key.size();
        }
    }
    return best;
}

// Follows the chain from the first word. In "sudo env bash -c S" it goes from sudo at 0 to env at
// 1 and bash at 2, and sets script to 4. Shells, ssh, awk and sed end the walk at once; other
// programs end it unless they are wrappers.
CommandShape shapeOf(const QStringList& words)
{
    CommandShape shape;
    qsizetype i = 0;
    while (i < words.size()) {
        const QString name = baseName(words[i]);
        if (isShell(name)) {
            shape.script = scriptOfShell(words, i);
            // In sh and dash mode "$'" is read as a dollar followed by ordinary single quotes; for
            // the other listed shells it opens a string with backslash escapes.
            shape.ansiQuotes = name != QStringLiteral("sh") && name != QStringLiteral("dash");
            return shape;
        }
        if (name == QStringLiteral("ssh")) {
            // Its command words are joined into one line for the far side's shell.
            for (qsizetype j = i + 1; j < words.size(); ++j)
                shape.code << j;
            return shape;
        }
        if (isAwk(name) || isSed(name)) {
            addProgramWords(words, i, isAwk(name), shape.code);
            return shape;
        }
        // No return here: env and flock have code options and are wrappers too, so the walk must
        // still go on to the command behind them.
        if (takesCodeOptions(name))
            for (qsizetype j = i + 1; j + 1 < words.size(); ++j)
                if (const CodeOption* o = codeOption(name, words[j])) {
                    shape.code << j + 1;
                    if (o->interpreter)
                        shape.inlineCode << j + 1;
                }
        if (!isWrapper(name))
            return shape;
        // The wrapped command: the next word that names a program known here.
        qsizetype next = i + 1;
        // Skips the wrapper's own options and values, such as the "5" in "timeout 5 bash". If no
        // known program follows, next reaches the end and the outer loop stops with the shape as
        // it is.
        while (next < words.size()) {
            const QString n = baseName(words[next]);
            if (isShell(n) || isWrapper(n) || isAwk(n) || isSed(n) || takesCodeOptions(n) || n == QStringLiteral("ssh"))
                break;
            ++next;
        }
        i = next;
    }
    return shape;
}

// Keys become references so that the shell expands the value instead of parsing it as script text;
// the exceptions are marked below. If the callback gives 1 for the key "%f", then cat %f becomes
// cat "${1}", and 'a%f' becomes 'a'"${1}"''. Contexts left open at the end raise no error.
FilledScript fill(const QString& s, const QList<CommandValue>& values, bool ansiQuotes, const std::function<int(int)>& parameter)
{
    // What the text at a place is to the shell: each opening pushes a context, its end pops it.
    enum Kind { Top, Double, Single, AnsiC, Backquote, Substitution, Braces, Arithmetic };
    struct Context
    {
        Kind kind;
        int depth = 0;       // open parentheses of a substitution or an arithmetic
        bool quoted = false; // braces opened inside double quotes
    };
    struct HereDocument
    {
        QString delimiter;
        bool literal = false; // a quoted delimiter: no expansion in the body
        bool stripTabs = false;
    };
    // Top stays at the bottom: each pop happens only while another kind is innermost, so back()
    // always has an element.
    std::vector<Context> stack{{Top}};
    // Here-documents announced on the current line, in order; their bodies are read after the next
    // newline outside quotes.
    QList<HereDocument> pending;
    FilledScript out;
    const qsizetype n = s.size();
    // Gives a null character past the end, so looking ahead needs no bounds checks.
    const auto at = [&](qsizetype k) { return k < n ? s[k] : QChar(); };
    // Advances the caller's index by the count it copies, so `i` must not be moved again for the
    // same text.
    const auto copy = [&](qsizetype& i, qsizetype count) {
        out.code += s.mid(i, count);
        i += count;
    };
    // "#" opens a comment only at the start of a word: "a #b" has one, "a#b" does not.
    const auto wordStarts = [&](qsizetype k) { return k == 0 || s[k - 1].isSpace() || QStringLiteral(";&|()").contains(s[k - 1]); };
    // The braces keep following text out of the parameter: "${1}0" is parameter 1 and a zero. The
    // callback runs for each occurrence, so a repeated key asks for its number again.
    const auto reference = [&](int k) { return QStringLiteral("${%1}").arg(parameter(k)); };

    qsizetype i = 0;
    while (i < n) {
        // A copy, because a push may move the vector's storage. Depth changes must therefore go
        // through stack.back().
        const Context c = stack.back();
        // Keys are tried before shell syntax, so a key that starts with a shell character is still
        // found.
        if (const int k = keyAt(s, i, values); k >= 0) {
            const QString ref = reference(k);
            switch (c.kind) {
            // Nothing expands inside single quotes, so they are closed, the reference is added in
            // double quotes, and they are opened again.
            case Single:
                out.code += QStringLiteral("'\"") + ref + QStringLiteral("\"'");
                break;
            // Reopened with "$'", since the rest of the text still relies on backslash escapes.
            case AnsiC:
                out.code += QStringLiteral("'\"") + ref + QStringLiteral("\"$'");
                break;
            // The surrounding double quotes already prevent splitting; another pair would close
            // them.
            case Double:
                out.code += ref;
                break;
            case Arithmetic:
                // The shell evaluates the value as an expression, which may run code.
                out.code += ref;
                out.needsConsent = out.needsConsent || values[k].outside;
                break;
            // Quotes are added only where none surround the braces: ${x:-%f} becomes ${x:-"${1}"},
            // while "${x:-%f}" becomes "${x:-${1}}".
            case Braces:
                out.code += c.quoted ? ref : QLatin1Char('"') + ref + QLatin1Char('"');
                break;
            // At the top level and in both forms of command substitution, the quotes keep blanks
            // and wildcards in the value from being split or expanded.
            default:
                out.code += QLatin1Char('"') + ref + QLatin1Char('"');
            }
            i += values[k].key.size();
            continue;
        }
        const QChar ch = s[i];
        if (c.kind == Single || c.kind == AnsiC) {
            // Takes the escape as a pair, so that \' does not end the string. Plain single quotes
            // have no escapes and skip this step.
            if (c.kind == AnsiC && ch == QLatin1Char('\\') && i + 1 < n) {
                copy(i, 2);
                continue;
            }
            if (ch == QLatin1Char('\''))
                stack.pop_back();
            copy(i, 1);
            continue;
        }
        // The escaped character is copied along with the backslash, so it can open no context and
        // no key is recognised starting at it.
        if (ch == QLatin1Char('\\')) {
            copy(i, std::min<qsizetype>(2, n - i));
            continue;
        }
        // Must come before the "$(" test, which would match too. Depth starts at 2 for the two
        // parentheses: in $((1+(2))) it goes 2, 3, 2, 1, 0, and the context ends at 0.
        if (ch == QLatin1Char('$') && at(i + 1) == QLatin1Char('(') && at(i + 2) == QLatin1Char('(')) {
            stack.push_back({Arithmetic, 2});
            copy(i, 3);
            continue;
        }
        if (ch == QLatin1Char('$') && at(i + 1) == QLatin1Char('(')) {
            stack.push_back({Substitution, 1});
            copy(i, 2);
            continue;
        }
        if (ch == QLatin1Char('$') && at(i + 1) == QLatin1Char('{')) {
            // Braces nested in quoted braces are still inside the outer double quotes, so the flag
            // is handed down.
            stack.push_back({Braces, 0, c.kind == Double || (c.kind == Braces && c.quoted)});
            copy(i, 2);
            continue;
        }
        // The same character opens and closes, so it closes only when a backquote is the innermost
        // context.
        if (ch == QLatin1Char('`')) {
            if (c.kind == Backquote)
                stack.pop_back();
            else
                stack.push_back({Backquote});
            copy(i, 1);
            continue;
        }
        // Escapes, "$" openings and backquotes were handled above because they stay active in
        // double quotes; only the closing quote is left to find.
        if (c.kind == Double) {
            if (ch == QLatin1Char('"'))
                stack.pop_back();
            copy(i, 1);
            continue;
        }
        if (c.kind == Arithmetic) {
            if (ch == QLatin1Char('('))
                ++stack.back().depth;
            else if (ch == QLatin1Char(')') && --stack.back().depth == 0)
                stack.pop_back();
            copy(i, 1);
            continue;
        }
        // Outside quotes: the top level, a command substitution, braces.
        if (ch == QLatin1Char('$') && at(i + 1) == QLatin1Char('\'')) {
            if (ansiQuotes) {
                stack.push_back({AnsiC});
                copy(i, 2);
            } else {
                // Copies the dollar alone, so the next round sees the quote and opens an ordinary
                // single-quoted string.
                copy(i, 1); // a dollar, then single quotes
            }
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            stack.push_back({ch == QLatin1Char('\'') ? Single : Double});
            copy(i, 1);
            continue;
        }
        if (c.kind == Substitution && ch == QLatin1Char('(')) {
            // Counts inner parentheses, so that the ")" of a subshell does not end the
            // substitution. This branch and the two closing ones leave the character to the copy
            // at the loop's end.
            ++stack.back().depth;
        } else if (c.kind == Substitution && ch == QLatin1Char(')')) {
            if (--stack.back().depth == 0)
                stack.pop_back();
        } else if (c.kind == Braces && ch == QLatin1Char('}')) {
            stack.pop_back();
        } else if (c.kind != Braces && ch == QLatin1Char('#') && wordStarts(i)) {
            // A comment runs to the line's end; quotes in it open nothing.
            const qsizetype end = s.indexOf(QLatin1Char('\n'), i);
            // The comment is copied whole, so keys in it stay unreplaced. The newline is left for
            // the next round, which may have to start a here-document body.
            copy(i, (end < 0 ? n : end) - i);
            continue;
        } else if (ch == QLatin1Char('<') && at(i + 1) == QLatin1Char('<') && at(i + 2) == QLatin1Char('<')) {
            // Tested before the here-document, whose "<<" is also its beginning.
            copy(i, 3); // a here-string: an ordinary word follows
            continue;
        } else if (c.kind != Braces && ch == QLatin1Char('<') && at(i + 1) == QLatin1Char('<')) {
            // A here-document: its body starts on the next line.
            HereDocument doc;
            // `j` reads ahead while `i` stays, so the whole operator and its word are copied
            // unchanged afterwards. For <<-'END' this records the delimiter END with literal and
            // stripTabs set.
            qsizetype j = i + 2;
            if (at(j) == QLatin1Char('-')) {
                doc.stripTabs = true;
                ++j;
            }
            while (at(j) == QLatin1Char(' ') || at(j) == QLatin1Char('\t'))
                ++j;
            // The delimiter may mix quoted, escaped and plain pieces: E"O"F gives EOF, and one
            // quoted piece makes the whole body literal.
            while (j < n && !s[j].isSpace() && !QStringLiteral(";&|<>()").contains(s[j])) {
                if (s[j] == QLatin1Char('\'') || s[j] == QLatin1Char('"')) {
                    const qsizetype close = s.indexOf(s[j], j + 1);
                    const qsizetype end = close < 0 ? n : close;
                    doc.delimiter += s.mid(j + 1, end - j - 1);
                    doc.literal = true;
                    j = end < n ? end + 1 : n;
                } else if (s[j] == QLatin1Char('\\')) {
                    doc.literal = true;
                    doc.delimiter += at(j + 1);
                    j += 2;
                } else {
                    doc.delimiter += s[j++];
                }
            }
            if (!doc.delimiter.isEmpty())
                pending << doc;
            // A backslash at the very end moves `j` past the text, hence the bound.
            copy(i, std::min(j, n) - i);
            continue;
        } else if (ch == QLatin1Char('\n') && !pending.isEmpty()) {
            copy(i, 1);
            // Bodies follow one another in the order of their operators: after "cat <<A <<B" the
            // text up to A comes first, then the text up to B.
            for (const HereDocument& doc : std::as_const(pending)) {
                while (i < n) {
                    const qsizetype end = s.indexOf(QLatin1Char('\n'), i);
                    const qsizetype lineEnd = end < 0 ? n : end;
                    QString line = s.mid(i, lineEnd - i);
                    QStringView bare(line);
                    // Tabs are dropped only for the comparison with the delimiter; the line itself
                    // is written with them.
                    while (doc.stripTabs && bare.startsWith(QLatin1Char('\t')))
                        bare = bare.mid(1);
                    // The delimiter line ends this body and is copied with its newline. If it
                    // never appears, the rest of the text counts as body.
                    if (bare == doc.delimiter) {
                        copy(i, std::min(lineEnd + 1, n) - i);
                        break;
                    }
                    for (qsizetype k = 0; k < line.size();) {
                        const int key = keyAt(line, k, values);
                        if (key >= 0 && doc.literal) {
                            // Read as it stands: the value can only go in as text.
                            out.code += values[key].value;
                            out.needsConsent = out.needsConsent || values[key].outside;
                            k += values[key].key.size();
                        } else if (key >= 0) {
                            // Bare, because quotes are ordinary characters in a here-document body
                            // and would show up in the result.
                            out.code += reference(key);
                            k += values[key].key.size();
                        } else if (!doc.literal && line[k] == QLatin1Char('\\') && k + 1 < line.size()) {
                            // Here too the pair stays together, so a key's first character after a
                            // backslash is not matched.
                            out.code += line.mid(k, 2);
                            k += 2;
                        } else {
                            out.code += line[k++];
                        }
                    }
                    // The line has been written piece by piece, so `i` jumps over it and only the
                    // newline, if there is one, is copied.
                    i = lineEnd;
                    copy(i, std::min<qsizetype>(1, n - i));
                }
            }
            pending.clear();
            continue;
        }
        copy(i, 1);
    }
    return out;
}

} // namespace shellscript
