#include "platform/HunspellEngine.h"

#include <QFile>
#include <hunspell/hunspell.hxx>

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
    QByteArray first = f.readLine(64).trimmed();
    if (first.startsWith("\xEF\xBB\xBF"))
        first = first.mid(3);
    bool ok = false;
    first.toLongLong(&ok);
    if (!ok && error)
        *error = QStringLiteral("not a word list");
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

} // namespace

std::unique_ptr<HunspellEngine> HunspellEngine::open(const QString& affixPath, const QString& dicPath, QString* error)
{
    if (!readable(affixPath, error) || !looksLikeWordList(dicPath, error))
        return nullptr;
    auto hunspell = std::make_unique<Hunspell>(QFile::encodeName(affixPath).constData(), QFile::encodeName(dicPath).constData());
    const QString encoding = QString::fromLatin1(hunspell->get_dict_encoding().c_str());
    std::unique_ptr<HunspellEngine> engine(new HunspellEngine(std::move(hunspell), encoding));
    if (!engine->m_codec.isValid()) {
        if (error)
            *error = QStringLiteral("unknown encoding %1").arg(encoding);
        return nullptr;
    }
    const std::string& chars = engine->m_hunspell->get_wordchars_cpp();
    engine->m_wordCharacters = engine->m_codec.decode(QByteArray(chars.data(), qsizetype(chars.size())));
    return engine;
}

HunspellEngine::HunspellEngine(std::unique_ptr<Hunspell> hunspell, const QString& encoding)
    : m_hunspell(std::move(hunspell)), m_codec(encoding)
{}

HunspellEngine::~HunspellEngine() = default;

bool HunspellEngine::spell(const QString& word) const
{
    QByteArray bytes;
    if (word.isEmpty() || !m_codec.encode(word, bytes))
        return false;
    return m_hunspell->spell(std::string(bytes.constData(), size_t(bytes.size())));
}

QStringList HunspellEngine::decodeAll(const std::vector<std::string>& items) const
{
    QStringList out;
    out.reserve(qsizetype(items.size()));
    for (const std::string& s : items)
        out.append(m_codec.decode(QByteArray(s.data(), qsizetype(s.size()))));
    return out;
}

QStringList HunspellEngine::suggest(const QString& word) const
{
    QByteArray bytes;
    if (word.isEmpty() || !m_codec.encode(word, bytes))
        return {};
    return decodeAll(m_hunspell->suggest(std::string(bytes.constData(), size_t(bytes.size()))));
}

QStringList HunspellEngine::analyze(const QString& word) const
{
    QByteArray bytes;
    if (word.isEmpty() || !m_codec.encode(word, bytes))
        return {};
    return decodeAll(m_hunspell->analyze(std::string(bytes.constData(), size_t(bytes.size()))));
}

QStringList HunspellEngine::stem(const QString& word) const
{
    QByteArray bytes;
    if (word.isEmpty() || !m_codec.encode(word, bytes))
        return {};
    return decodeAll(m_hunspell->stem(std::string(bytes.constData(), size_t(bytes.size()))));
}
