#pragma once
// The system's `iconv` program as the oracle of code-page conversions: the program converts
// with -c, which leaves out what the target cannot hold or the source does not define. The
// sample characters give the encoders a wide set: ASCII, Latin, Greek, Cyrillic, Hebrew,
// Arabic, Thai, punctuation, symbols, kana, CJK, Hangul, full-width forms and characters
// outside the basic plane.
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <optional>

namespace iconvOracle {

inline QString program()
{
    return QStandardPaths::findExecutable(QStringLiteral("iconv"));
}

// The bytes converted; nullopt when the program cannot run or knows neither encoding.
// `refused` tells that the program had to leave something out (-c alone does not say so).
inline std::optional<QByteArray> convert(const QByteArray& bytes, const QString& from, const QString& to, bool* refused = nullptr)
{
    auto run = [&](bool skipping, QProcess& p) {
        QStringList args = {QStringLiteral("-f"), from, QStringLiteral("-t"), to};
        if (skipping)
            args.prepend(QStringLiteral("-c"));
        p.start(program(), args);
        if (!p.waitForStarted())
            return false;
        p.write(bytes);
        p.closeWriteChannel();
        p.waitForFinished(30000);
        return !p.readAllStandardError().contains("unsupported");
    };
    QProcess p;
    if (!run(true, p))
        return std::nullopt;
    if (refused) {
        QProcess strict;
        run(false, strict);
        *refused = strict.exitCode() != 0;
    }
    return p.readAllStandardOutput();
}

// Every byte value once, in order (from `first`).
inline QByteArray everyByte(int first = 0)
{
    QByteArray bytes;
    for (int b = first; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

// One character of each sampled code point, in order.
inline QList<char32_t> sampleCharacters()
{
    QList<char32_t> out;
    const std::pair<char32_t, char32_t> ranges[] = {
        {0x20, 0x7E},       {0xA0, 0x24F},      {0x2C6, 0x2DD},     {0x370, 0x3CE},   {0x400, 0x45F},   {0x490, 0x491},   {0x5D0, 0x5EA},
        {0x60C, 0x652},     {0xE01, 0xE5B},     {0x1E9E, 0x1E9E},   {0x2010, 0x2044}, {0x20AC, 0x20AC}, {0x2116, 0x2122}, {0x2190, 0x2193},
        {0x2200, 0x2223},   {0x2500, 0x2573},   {0x2580, 0x25A0},   {0x3000, 0x3003}, {0x3041, 0x3093}, {0x30A1, 0x30F6}, {0x4E00, 0x4E2F},
        {0x65E5, 0x65E5},   {0x8A9E, 0x8A9E},   {0xAC00, 0xAC1F},   {0xF8FF, 0xF8FF}, {0xFF01, 0xFF5E}, {0xFF61, 0xFF9F}, {0xFFFD, 0xFFFD},
        {0x1D11E, 0x1D11E}, {0x1F600, 0x1F603}, {0x20000, 0x20002},
    };
    for (const auto& [first, last] : ranges)
        for (char32_t c = first; c <= last; ++c)
            out << c;
    return out;
}

} // namespace iconvOracle
