#pragma once
// The code templates (`cde`) and their offered parameter values (`cdepar`): numbered entries
// "[N - description |group]" followed by their body lines, kept in the files of settings 199 and
// 209. Files are written UTF-16 LE with the byte-order mark and CR LF; any encoding is read.
#include <QString>
#include <QStringList>

class Settings;

class CodeTemplates
{
public:
    static QStringList builtinTemplates();       // `cde2`: 77 entries, 179 lines
    static QStringList builtinParameterValues(); // `cdepar2`: 10 entries

    QStringList templates;
    QStringList parameterValues;
    // The number of the template an insertion used last (0: none); the template editor opens it.
    int lastUsed = 0;
    // How the template editor's last run ended: 0 nothing taken, 1 the edited entry is to be
    // used, 2 another template file applied.
    int editorResult = 0;

    // save 0 loads, anything else saves. Returns the error text: empty on success, else one
    // line (each starting with a line break) per failed file.
    QString loadOrSave(int save, const Settings& settings);

    // True for a text whose first non-empty line is an entry header.
    static bool isWellFormed(const QStringList& lines);
    // The body of entry `number` (lines joined by CR LF); empty when there is none.
    static QString entryBody(const QStringList& lines, int number);
    QString templateBody(int number) const { return entryBody(templates, number); }
    // `wrap` inside `templateText` after its first ">" (at its start when it has none).
    static QString wrapped(const QString& wrap, const QString& templateText);
    // The first body line of entry `number` of the built-in set: what the template editor restores.
    static QString defaultBody(int number);

    // The template file could not be read: the built-in set is in use and saving leaves that
    // file as it is.
    bool templatesFileKept() const { return m_templatesFallback; }

private:
    // A file that could not be read is never overwritten with the built-in set.
    bool m_templatesFallback = false;
    bool m_parameterValuesFallback = false;
};

namespace nrv {
// The program's templates, loaded and saved with the settings.
CodeTemplates& codeTemplates();
} // namespace nrv
