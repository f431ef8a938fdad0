/*
 * Converts text to and from a numbered code page by turning the number into an iconv name and
 * building a new codec for that one call. The name comes from the built-in list or from the list
 * file, which is read again at each lookup, so an edit takes effect without a restart. Both
 * directions go through codecOf, whose null becomes nullopt for the caller.
 */
#include "core/routines/CodePageConversion.h"

#include <QFile>
#include <memory>

#include "core/ProgramFolders.h"
#include "platform/TextCodec.h"

namespace CodePageConversion {

QString listFile()
{
    return ProgramFolders::dataPath(QStringLiteral("Patterns/codepage.lst"));
}

QList<CodePageList::Entry> listedPages()
{
    QFile file(listFile());
    if (file.open(QIODevice::ReadOnly)) {
        const QList<CodePageList::Entry> listed = CodePageList::parse(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')));
        // A file that opens but yields no entries falls through to the built-in list, as a missing
        // one does.
        if (!listed.isEmpty())
            return listed;
    }
    return CodePageList::builtin();
}

// The built-in name wins here, while listedName prefers the file's.
QString iconvName(int page)
{
    const QString builtinName = CodePageList::iconvName(page);
    if (!builtinName.isEmpty())
        return builtinName;
    for (const CodePageList::Entry& e : listedPages())
        if (e.number == page)
            return e.name;
    return {};
}

QString listedName(int page)
{
    for (const QList<CodePageList::Entry>& list : {listedPages(), CodePageList::builtin()})
        for (const CodePageList::Entry& e : list)
            if (e.number == page)
                return e.name;
    return {};
}

namespace {
// iconv under the page's name; none for a page iconv does not know.
std::unique_ptr<TextCodec> codecOf(int page)
{
    const QString name = iconvName(page);
    auto codec = std::make_unique<TextCodec>(name);
    return name.isEmpty() || !codec->isValid() ? nullptr : std::move(codec);
}
} // namespace

std::optional<Encoded> encode(const QString& text, int page)
{
    const auto codec = codecOf(page);
    if (!codec)
        return std::nullopt;
    Encoded out;
    out.bytes = codec->encodeReplacing(text, &out.missing, &out.firstMissing);
    return out;
}

std::optional<Decoded> decode(const QByteArray& bytes, int page)
{
    const auto codec = codecOf(page);
    if (!codec)
        return std::nullopt;
    Decoded out;
    out.text = codec->decodeDropping(bytes, &out.dropped);
    return out;
}

} // namespace CodePageConversion
