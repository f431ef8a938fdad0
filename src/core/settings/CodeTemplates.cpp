/*
 * Keeps numbered text templates and their parameter values as flat lists of lines and finds an
 * entry by scanning for its header on each lookup. loadOrSave with 0 fills both lists from the
 * files named in the settings, or from the built-in lines, and sets a fallback flag for each list.
 * A later save consults those flags and writes whatever the lists hold, so a load has to come
 * first.
 */
#include "core/settings/CodeTemplates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "utils/AtomicFile.h"
#include "utils/IniFile.h"
#include "utils/LineEnd.h"
#include "core/Services.h"

namespace {
// A template's header line: "[<number> - <title>]".
bool isHeader(QStringView line)
{
    if (!line.startsWith(u'[') || !line.endsWith(u']'))
        return false;
    // For "[12 - a]" the scan starts after the bracket and stops at i = 3, where " - " must
    // follow; i > 1 demands at least one digit.
    qsizetype i = 1;
    while (i < line.size() && line.at(i).isDigit())
        ++i;
    return i > 1 && line.mid(i).startsWith(u" - ") && line.size() >= i + 4;
}

QStringList splitText(const QString& text)
{
    QStringList lines = splitAtLineBreaks(text);
    // A closing line break leaves an empty last element; dropping it makes "a\r\n" one line
    // instead of two.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Reads one memo from its file. Falls back to the built-in lines when the file is missing or
// cannot be used; `fallback` tells the caller not to overwrite a file it could not read.
void loadOne(const QString& file, const QStringList& builtin, QStringList& memo, bool& fallback, QString& errors)
{
    fallback = false;
    // A missing file leaves `fallback` false, so the next save can create it from the built-in
    // lines.
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        memo = builtin;
        return;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        errors += QLatin1String("\r\n") + f.errorString();
        memo = builtin;
        fallback = true;
        return;
    }
    const QStringList lines = splitText(IniFile::decode(f.readAll()));
    // Malformed content adds no error text; only the flag tells the caller.
    if (!CodeTemplates::isWellFormed(lines)) {
        memo = builtin;
        fallback = true;
        return;
    }
    memo = lines;
}

void saveOne(const QString& file, const QStringList& memo, QString& errors)
{
    if (file.isEmpty())
        return;
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!AtomicFile::write(file, IniFile::encodeUtf16(memo.join(QLatin1String("\r\n")))))
        errors += QLatin1String("\r\n - ") + file + QStringLiteral(" (Forrássablon)");
}
} // namespace

bool CodeTemplates::isWellFormed(const QStringList& lines)
{
    for (const QString& l : lines) {
        if (l.trimmed().isEmpty())
            continue;
        return isHeader(l);
    }
    return false;
}

QString CodeTemplates::entryBody(const QStringList& lines, int number)
{
    // With " - " in the prefix, number 1 cannot match "[12 - ". When a number occurs twice, the
    // first entry wins.
    const QString head = QLatin1Char('[') + QString::number(number) + QLatin1String(" - ");
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(head) || !lines[i].endsWith(QLatin1Char(']')))
            continue;
        QStringList body;
        // Any line starting with "[" ends the body, whether or not it is a valid header.
        for (int j = i + 1; j < lines.size() && !lines[j].startsWith(QLatin1Char('[')); ++j)
            body.append(lines[j]);
        return body.join(QLatin1String("\r\n"));
    }
    return {};
}

QString CodeTemplates::defaultBody(int number)
{
    static const QStringList builtin = builtinTemplates();
    return entryBody(builtin, number).section(QStringLiteral("\r\n"), 0, 0);
}

QString CodeTemplates::loadOrSave(int save, const Settings& settings)
{
    QString errors;
    const QString cdeFile = settings.text(Setting::ProgramActualSourcePatternFile);
    const QString parFile = settings.text(Setting::ProgramActualSourcePatternFileValues);
    if (save != 0) {
        // A file that could not be read stays as it is until the user removes it.
        if (!m_templatesFallback || !QFileInfo::exists(cdeFile))
            saveOne(cdeFile, templates, errors);
        if (!m_parameterValuesFallback || !QFileInfo::exists(parFile))
            saveOne(parFile, parameterValues, errors);
        return errors;
    }
    loadOne(cdeFile, builtinTemplates(), templates, m_templatesFallback, errors);
    loadOne(parFile, builtinParameterValues(), parameterValues, m_parameterValuesFallback, errors);
    return errors;
}

namespace nrv {
// Created on the first call with empty lists, which stay empty until loadOrSave(0) runs.
CodeTemplates& codeTemplates()
{
    static CodeTemplates templates;
    return templates;
}
} // namespace nrv

QString CodeTemplates::wrapped(const QString& wrap, const QString& templateText)
{
    // In "<b>x</b>" the first ">" is at 2, so `wrap` goes in at 3, between "<b>" and "x</b>".
    const qsizetype close = templateText.indexOf(QLatin1Char('>'));
    const qsizetype open = close < 0 ? 0 : close + 1;
    return templateText.left(open) + wrap + templateText.mid(open);
}
