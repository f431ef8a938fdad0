#include "tools/system/SystemTools.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "utils/ReferenceTables.h"
#include "utils/WebAddresses.h"

namespace systemtools {

bool isPingableHost(const QString& host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    if (isIpAddress(host))
        return true;
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    QString name = host;
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    const QStringList labels = name.split(QLatin1Char('.'));
    for (const QString& l : labels)
        if (!label.match(l).hasMatch())
            return false;
    return true;
}

QStringList consoleCommand(const QString& prefix, const QString& command)
{
    QStringList argv = QProcess::splitCommand(prefix);
    if (argv.isEmpty())
        return {};
    argv << command;
    return argv;
}

QString commandHeader(const QString& folder, const QString& command)
{
    return QStringLiteral("[ ") + folder + QStringLiteral("> ") + command + QStringLiteral(" ] ") + QString(85, QLatin1Char('*'));
}

void addToHistory(QStringList& list, const QString& text)
{
    if (!text.isEmpty() && !list.contains(text))
        list.prepend(text);
}

void moveToTop(QStringList& list, const QString& text)
{
    list.removeAll(text);
    list.prepend(text);
}

QString webSearchAddress(const QString& query)
{
    QString q = query;
    while (q.endsWith(QLatin1Char('\n')) || q.endsWith(QLatin1Char('\r')))
        q.chop(1);
    const QString pattern = referenceUrlAt(39);
    if (q.trimmed().isEmpty()) {
        const QUrl url(pattern);
        return url.scheme() + QStringLiteral("://") + url.host() + QLatin1Char('/');
    }
    return QString(pattern).replace(QStringLiteral("%s"), QString::fromUtf8(QUrl::toPercentEncoding(q)));
}

QString domainLookupAddress(const QString& domain)
{
    const QString d = domain.trimmed();
    if (d.isEmpty() || d.contains(QLatin1Char(' ')))
        return {};
    return referenceUrlAt(38).replace(QStringLiteral("%s"), QString::fromUtf8(QUrl::toPercentEncoding(d)));
}

QString terminalProgram()
{
    QStringList names{QStringLiteral("x-terminal-emulator")};
    if (const QString own = qEnvironmentVariable("TERMINAL"); !own.isEmpty())
        names << own;
    names << QStringLiteral("gnome-terminal") << QStringLiteral("konsole") << QStringLiteral("xfce4-terminal")
          << QStringLiteral("mate-terminal") << QStringLiteral("lxterminal") << QStringLiteral("xterm");
    for (const QString& n : names)
        if (const QString found = QStandardPaths::findExecutable(n); !found.isEmpty())
            return found;
    return {};
}

ProgramRun networkBrowser()
{
    // The GTK file managers show the computers found on the network under network:///, Dolphin
    // under network:/.
    const std::pair<const char*, const char*> known[] = {{"nautilus", "network:///"}, {"nemo", "network:///"},    {"caja", "network:///"},
                                                         {"thunar", "network:///"},   {"pcmanfm", "network:///"}, {"dolphin", "network:/"}};
    for (const auto& [name, address] : known)
        if (const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name)); !found.isEmpty())
            return {found, {QString::fromLatin1(address)}};
    return {};
}

QStringList terminalRunArguments(const QString& terminal, const QStringList& command)
{
    // GNOME's terminal takes the program after "--"; the others after "-e".
    const QString name = QFileInfo(terminal).fileName();
    return QStringList{name == QStringLiteral("gnome-terminal") ? QStringLiteral("--") : QStringLiteral("-e")} + command;
}

QStringList builtinCodePages()
{
    return {
        QStringLiteral("037 |IBM037 |IBM EBCDIC US-Canada"),
        QStringLiteral("437 |IBM437 |OEM United States"),
        QStringLiteral("500 |IBM500 |IBM EBCDIC International"),
        QStringLiteral("708 |ASMO-708 |Arabic (ASMO 708)"),
        QStringLiteral("737 |ibm737 |OEM Greek (formerly 437G); Greek (DOS)"),
        QStringLiteral("775 |ibm775 |OEM Baltic; Baltic (DOS)"),
        QStringLiteral("850 |ibm850 |OEM Multilingual Latin 1; Western European (DOS)"),
        QStringLiteral("852 |ibm852 |OEM Latin 2; Central European (DOS)"),
        QStringLiteral("855 |IBM855 |OEM Cyrillic (primarily Russian)"),
        QStringLiteral("857 |ibm857 |OEM Turkish; Turkish (DOS)"),
        QStringLiteral("860 |IBM860 |OEM Portuguese; Portuguese (DOS)"),
        QStringLiteral("861 |ibm861 |OEM Icelandic; Icelandic (DOS)"),
        QStringLiteral("862 |DOS-862 |OEM Hebrew; Hebrew (DOS)"),
        QStringLiteral("863 |IBM863 |OEM French Canadian; French Canadian (DOS)"),
        QStringLiteral("864 |IBM864 |OEM Arabic; Arabic (864)"),
        QStringLiteral("865 |IBM865 |OEM Nordic; Nordic (DOS)"),
        QStringLiteral("866 |cp866 |OEM Russian; Cyrillic (DOS)"),
        QStringLiteral("869 |ibm869 |OEM Modern Greek; Greek, Modern (DOS)"),
        QStringLiteral("874 |windows-874 |Thai (Windows)"),
        QStringLiteral("932 |shift_jis |Japanese (Shift-JIS)"),
        QStringLiteral("936 |gb2312 |Chinese Simplified (GB2312)"),
        QStringLiteral("949 |ks_c_5601-1987 |Korean"),
        QStringLiteral("950 |big5 |Chinese Traditional (Big5)"),
        QStringLiteral("1200 |utf-16 |Unicode UTF-16, little endian"),
        QStringLiteral("1201 |unicodeFFFE |Unicode UTF-16, big endian"),
        QStringLiteral("1250 |windows-1250 |Central European (Windows)"),
        QStringLiteral("1251 |windows-1251 |Cyrillic (Windows)"),
        QStringLiteral("1252 |windows-1252 |Western European (Windows)"),
        QStringLiteral("1253 |windows-1253 |Greek (Windows)"),
        QStringLiteral("1254 |windows-1254 |Turkish (Windows)"),
        QStringLiteral("1255 |windows-1255 |Hebrew (Windows)"),
        QStringLiteral("1256 |windows-1256 |Arabic (Windows)"),
        QStringLiteral("1257 |windows-1257 |Baltic (Windows)"),
        QStringLiteral("1258 |windows-1258 |Vietnamese (Windows)"),
        QStringLiteral("10000 |macintosh |Western European (Mac)"),
        QStringLiteral("20866 |koi8-r |Russian (KOI8-R); Cyrillic (KOI8-R)"),
        QStringLiteral("21866 |koi8-u |Ukrainian (KOI8-U); Cyrillic (KOI8-U)"),
        QStringLiteral("28591 |iso-8859-1 |ISO 8859-1 Latin 1; Western European (ISO)"),
        QStringLiteral("28592 |iso-8859-2 |ISO 8859-2 Central European; Central European (ISO)"),
        QStringLiteral("28593 |iso-8859-3 |ISO 8859-3 Latin 3"),
        QStringLiteral("28594 |iso-8859-4 |ISO 8859-4 Baltic"),
        QStringLiteral("28595 |iso-8859-5 |ISO 8859-5 Cyrillic"),
        QStringLiteral("28596 |iso-8859-6 |ISO 8859-6 Arabic"),
        QStringLiteral("28597 |iso-8859-7 |ISO 8859-7 Greek"),
        QStringLiteral("28598 |iso-8859-8 |ISO 8859-8 Hebrew; Hebrew (ISO-Visual)"),
        QStringLiteral("28599 |iso-8859-9 |ISO 8859-9 Turkish"),
        QStringLiteral("28603 |iso-8859-13 |ISO 8859-13 Estonian"),
        QStringLiteral("28605 |iso-8859-15 |ISO 8859-15 Latin 9"),
        QStringLiteral("50220 |iso-2022-jp |ISO 2022 Japanese"),
        QStringLiteral("51932 |euc-jp |EUC Japanese"),
        QStringLiteral("51949 |euc-kr |EUC Korean"),
        QStringLiteral("54936 |GB18030 |Chinese Simplified (GB18030)"),
        QStringLiteral("65000 |utf-7 |Unicode (UTF-7)"),
        QStringLiteral("65001 |utf-8 |Unicode (UTF-8)"),
    };
}

} // namespace systemtools
