/*
 * Wraps one Hunspell dictionary behind Qt strings, with the library itself loaded on first use.
 * open() checks both files, creates the handle and sets up a codec for the dictionary's own
 * encoding; the engine then owns the handle until its destructor. Each query encodes the word into
 * that encoding, calls the library, and, where a list comes back, passes it to takeList(), which
 * decodes and frees it. A word that cannot be encoded never reaches the library.
 */
#include "platform/HunspellEngine.h"

#include <QFile>
#include <hunspell/hunspell.h>

#include "platform/LazyLibrary.h"

// clang-format off
#define NORVANE_HUNSPELL_FUNCTIONS(X) \
    X(Hunspell_create)                \
    X(Hunspell_destroy)               \
    X(Hunspell_get_dic_encoding)      \
    X(Hunspell_spell)                 \
    X(Hunspell_suggest)               \
    X(Hunspell_analyze)               \
    X(Hunspell_stem)                  \
    X(Hunspell_free_list)
// clang-format on

struct HunspellLibrary
{
    NORVANE_HUNSPELL_FUNCTIONS(NORVANE_FUNCTION_SLOT)

    static const HunspellLibrary* get(QString* error)
    {
        // A local static is initialised once even when threads race here, and a failed opening is
        // kept as well, so later calls do not try again.
        static const auto opened = LazyLibrary::openTable<HunspellLibrary>(
            NORVANE_HUNSPELL_SONAME, NORVANE_RESOLVE_ALL(HunspellLibrary, NORVANE_HUNSPELL_FUNCTIONS));
        return LazyLibrary::tableOf(opened, error, "A helyesírás-ellenőrző könyvtár nem tölthető be: %1");
    }
};

namespace {

// The library says nothing when a file is missing or is not a word list: it answers every
// word as wrong. A word list starts with its approximate word count.
bool looksLikeWordList(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // At most 64 bytes are read, so a large file without line breaks is not pulled into memory.
    QByteArray first = f.readLine(64).trimmed();
    if (first.startsWith("\xEF\xBB\xBF"))
        first = first.mid(3);
    bool ok = false;
    // The whole line has to be a number: "62000" passes, "62000 words" does not.
    first.toLongLong(&ok);
    if (!ok && error)
        *error = QStringLiteral("nem szólista");
    return ok;
}

bool readable(const QString& path, QString* error)
{
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        return true;
    if (error)
        *error = f.errorString();
    return false;
}

// The WORDCHARS value of an affix file, in its bytes, read as the library reads it (the C
// interface does not give it): the first line that begins with the word, its second field
// between spaces and tabs.
QByteArray wordCharsOf(const QString& affixPath)
{
    QFile f(affixPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    bool first = true;
    while (!f.atEnd()) {
        QByteArray line = f.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        // A byte order mark can only stand at the start of the file; left in place it would hide a
        // WORDCHARS on the first line.
        if (first && line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3);
        first = false;
        if (!line.startsWith("WORDCHARS"))
            continue;
        qsizetype at = 0;
        // Field 0 is the keyword and field 1 the value: "WORDCHARS  -." returns "-.". With no
        // value, `at` already stands at the line's end and the result is empty.
        for (int field = 0; field < 2; ++field) {
            while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
                ++at;
            const qsizetype start = at;
            while (at < line.size() && line[at] != ' ' && line[at] != '\t')
                ++at;
            if (field == 1)
                return line.mid(start, at - start);
        }
    }
    return {};
}

} // namespace

std::unique_ptr<HunspellEngine> HunspellEngine::open(const QString& affixPath, const QString& dicPath, QString* error)
{
    const HunspellLibrary* library = HunspellLibrary::get(error);
    // Evaluation stops at the first failure, so `error` keeps the reason of the check that failed.
    if (!library || !readable(affixPath, error) || !looksLikeWordList(dicPath, error))
        return nullptr;
    Hunhandle* handle = library->Hunspell_create(QFile::encodeName(affixPath).constData(), QFile::encodeName(dicPath).constData());
    if (!handle) {
        if (error)
            *error = QStringLiteral("nem szótár");
        return nullptr;
    }
    const QString encoding = QString::fromLatin1(library->Hunspell_get_dic_encoding(handle));
    // From here the engine owns the handle, so the early return below destroys it too.
    std::unique_ptr<HunspellEngine> engine(new HunspellEngine(*library, handle, encoding));
    if (!engine->m_codec.isValid()) {
        if (error)
            *error = QStringLiteral("ismeretlen kódolás: %1").arg(encoding);
        return nullptr;
    }
    // The affix file's bytes are in the dictionary's encoding, so they can be decoded only once
    // the codec is known to be valid.
    engine->m_wordCharacters = engine->m_codec.decode(wordCharsOf(affixPath));
    return engine;
}

HunspellEngine::HunspellEngine(const HunspellLibrary& library, Hunhandle* handle, const QString& encoding)
    : m_library(library), m_handle(handle), m_codec(encoding)
{}

HunspellEngine::~HunspellEngine()
{
    m_library.Hunspell_destroy(m_handle);
}

bool HunspellEngine::encode(const QString& word, QByteArray& bytes) const
{
    // A NUL would end the word early at the C interface.
    return !word.isEmpty() && m_codec.encode(word, bytes) && !bytes.contains('\0');
}

QStringList HunspellEngine::takeList(char** list, int count) const
{
    QStringList out;
    // A negative count is treated as an empty list; the loop below then does not run either.
    out.reserve(qMax(count, 0));
    for (int i = 0; i < count; ++i)
        out.append(m_codec.decode(QByteArray(list[i])));
    // The library allocated the list, so it also has to free it, after the strings have been
    // decoded into copies.
    if (list)
        m_library.Hunspell_free_list(m_handle, &list, count);
    return out;
}

bool HunspellEngine::spell(const QString& word) const
{
    QByteArray bytes;
    // An empty word, or one with characters the dictionary's encoding lacks, counts as misspelled.
    return encode(word, bytes) && m_library.Hunspell_spell(m_handle, bytes.constData()) != 0;
}

QStringList HunspellEngine::suggest(const QString& word) const
{
    QByteArray bytes;
    if (!encode(word, bytes))
        return {};
    // Starts as null so that takeList() can tell when there is no list to free.
    char** list = nullptr;
    const int count = m_library.Hunspell_suggest(m_handle, &list, bytes.constData());
    return takeList(list, count);
}

QStringList HunspellEngine::analyze(const QString& word) const
{
    // `bytes` has to outlive the library call, which gets only a pointer into it.
    QByteArray bytes;
    if (!encode(word, bytes))
        return {};
    char** list = nullptr;
    const int count = m_library.Hunspell_analyze(m_handle, &list, bytes.constData());
    return takeList(list, count);
}

QStringList HunspellEngine::stem(const QString& word) const
{
    QByteArray bytes;
    // A word that cannot be encoded has no stems, which looks the same to the caller as a word the
    // library finds none for.
    if (!encode(word, bytes))
        return {};
    char** list = nullptr;
    const int count = m_library.Hunspell_stem(m_handle, &list, bytes.constData());
    return takeList(list, count);
}
