#include "documents/compare/ComparisonSources.h"

#include <QFileInfo>

#include "documents/text/TextReader.h"
#include "utils/EditorTextLimit.h"
#include "utils/LegacyCodePage.h"

namespace {

LoadedSideText loaded(const TextLines& lines)
{
    LoadedSideText side;
    side.loaded = true;
    side.lines = lines;
    side.endsWithLineEnd = lines.endsWithLineEnd();
    side.lineEnds = lines.lineEndKinds();
    return side;
}

} // namespace

LoadedSideText ComparisonSources::fromText(const QString& text, bool hasText)
{
    return hasText ? loaded(TextLines::split(text)) : LoadedSideText{};
}

LoadedSideText ComparisonSources::fromBytes(const QByteArray& bytes, const QString& fileName)
{
    const BytesForm form = TextReader::bytesForm(bytes, fileName);
    // Plain ASCII reads alike in the page and in UTF-8, and compares on its bytes with UTF-8 files.
    if (form.kind == BytesForm::Utf8 || (form.kind == BytesForm::Legacy && LegacyCodePage::isAscii(bytes)))
        return loaded(TextLines::splitUtf8(bytes, form.skip));
    if (form.kind == BytesForm::Legacy)
        if (const auto page = LegacyCodePage::oneByteCharacters())
            return loaded(TextLines::splitOneByte(bytes, *page));
    return fromText(TextReader::decode(bytes, fileName).text);
}

LoadedSideText ComparisonSources::readFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir())
        return {};
    QByteArray bytes;
    LoadedSideText side;
    // A side is shown in an editor: a file it cannot address is refused unread.
    if (!EditorTextLimit::fileFits(path, &side.error) || !TextReader::readBytes(path, 0, bytes, side.error))
        return side;
    return fromBytes(bytes, path);
}
