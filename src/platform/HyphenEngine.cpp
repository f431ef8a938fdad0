/*
 * Loads a pattern file into a dictionary held by an engine, then marks the hyphenation points of
 * single words. The function table is filled once and shared by the engines. Each word is
 * lower-cased, encoded for the dictionary and passed to the library; the points then go into the
 * word as written, or the library's own marked text is decoded and given the word's case again.
 * When a step on the way fails, the word comes back as it was.
 */
#include "platform/HyphenEngine.h"

#include <QFile>
#include <cstdlib>
#include <hyphen.h>
#include <vector>

#include "platform/LazyLibrary.h"

// clang-format off
#define NORVANE_HYPHEN_FUNCTIONS(X) \
    X(hnj_hyphen_load)              \
    X(hnj_hyphen_free)              \
    X(hnj_hyphen_hyphenate2)
// clang-format on

struct HyphenLibrary
{
    // The macro list declares the slots here and names the functions resolved in get(), so a
    // function added to the list gets both.
    NORVANE_HYPHEN_FUNCTIONS(NORVANE_FUNCTION_SLOT)

    static const HyphenLibrary* get(QString* error)
    {
        // Initialised once, on the first call. A failure is kept as well, so later calls report
        // the same reason without trying again.
        static const auto opened =
            LazyLibrary::openTable<HyphenLibrary>(NORVANE_HYPHEN_SONAME, NORVANE_RESOLVE_ALL(HyphenLibrary, NORVANE_HYPHEN_FUNCTIONS));
        return LazyLibrary::tableOf(opened, error, "Az elválasztókönyvtár nem tölthető be: %1");
    }
};

namespace {

// The case of `original` laid over the lower-case result where the letters changed.
QString caseLike(const QString& original, const QString& lower)
{
    // The second test keeps text without case, such as digits, out of the capitals branch. For
    // "Asszony" and "asz=szony" only the first letter is raised, giving "Asz=szony"; "ASSZONY"
    // gives "ASZ=SZONY".
    if (original == original.toUpper() && original != original.toLower())
        return lower.toUpper();
    if (!original.isEmpty() && original.at(0).isUpper() && !lower.isEmpty())
        return lower.at(0).toUpper() + lower.mid(1);
    return lower;
}

} // namespace

std::unique_ptr<HyphenEngine> HyphenEngine::open(const QString& path, QString* error)
{
    const HyphenLibrary* library = HyphenLibrary::get(error);
    if (!library)
        return nullptr;
    // The library only returns null on failure, so the file is opened here first to get a readable
    // reason.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return nullptr;
    }
    f.close();
    HyphenDict* dict = library->hnj_hyphen_load(QFile::encodeName(path).constData());
    if (!dict) {
        if (error)
            *error = QStringLiteral("nem elválasztási mintaállomány");
        return nullptr;
    }
    // From here the engine owns the dictionary: the early return for an unknown encoding frees it
    // through the destructor.
    std::unique_ptr<HyphenEngine> engine(new HyphenEngine(*library, dict, QString::fromLatin1(dict->cset).trimmed()));
    if (!engine->m_codec.isValid()) {
        if (error)
            *error = QStringLiteral("ismeretlen kódolás: %1").arg(engine->encoding());
        return nullptr;
    }
    return engine;
}

HyphenEngine::HyphenEngine(const HyphenLibrary& library, _HyphenDict* dict, const QString& encoding)
    : m_library(library), m_dict(dict), m_codec(encoding)
{}

HyphenEngine::~HyphenEngine()
{
    m_library.hnj_hyphen_free(m_dict);
}

QString HyphenEngine::hyphenate(const QString& word) const
{
    // The patterns are lower case.
    const QString lower = word.toLower();
    QByteArray bytes;
    if (word.isEmpty() || !m_codec.encode(lower, bytes) || bytes.isEmpty())
        return word;
    const int size = int(bytes.size());
    // libhyphen asks for five bytes beyond the word's length in this buffer.
    std::vector<char> hyphens(size_t(size) + 5, 0);
    std::vector<char> hyphenated(size_t(size) * 4 + 16, 0);
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    if (m_library.hnj_hyphen_hyphenate2(m_dict, bytes.constData(), size, hyphens.data(), hyphenated.data(), &rep, &pos, &cut) != 0)
        return word;
    QString result;
    // A null `rep` means that no point changes letters.
    if (!rep) {
        // Plain hyphenation: the points go into the word as written, so its case stays.
        QByteArray original;
        if (m_codec.encode(word, original) && original.size() == bytes.size()) {
            QByteArray out;
            out.reserve(size * 2);
            for (int i = 0; i < size; ++i) {
                out.append(original.at(i));
                // An odd value allows a break after that position, an even one forbids it. The
                // last position is skipped so that no "=" ends the word.
                if ((hyphens[size_t(i)] & 1) && i + 1 < size)
                    out.append('=');
            }
            result = m_codec.decode(out);
        } else {
            result = caseLike(word, m_codec.decode(QByteArray(hyphenated.data())));
        }
    } else {
        result = caseLike(word, m_codec.decode(QByteArray(hyphenated.data())));
        // The library allocated the three arrays and the strings in `rep`, and leaves freeing them
        // to the caller. Positions without a change hold null, which free() accepts.
        for (int i = 0; i < size; ++i)
            std::free(rep[i]);
        std::free(rep);
        std::free(pos);
        std::free(cut);
    }
    return result.isEmpty() ? word : result;
}
