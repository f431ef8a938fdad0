/*
 * Builds the user-facing Hungarian texts about files that cannot be opened, read or saved as they
 * are. Some functions return a finished message with the file's display name already joined on.
 * The others return a pattern whose "%s" places the caller still has to fill, in the order they
 * stand. Nothing is shown or decided here.
 */
#include "documents/workspace/FileMessages.h"

#include "core/TextTables.h"
#include "utils/FileNameBytes.h"

namespace FileMessages {

namespace {
QString shown(const QString& file)
{
    return FileNameBytes::forDisplay(file);
}
} // namespace

// The message and the file come on two lines, then a blank line, the heading with a colon and the
// reason. An empty reason leaves the text ending after the heading's line.
QString openFailed(const QString& file, const QString& reason)
{
    return nrv::texts().message(133) + QLatin1Char('\n') + shown(file) + QStringLiteral("\n\n") + nrv::texts().general(189)
        + QStringLiteral(":\n") + reason;
}

QString notARegularFile(const QString& file, FileAccess::Kind kind)
{
    using K = FileAccess::Kind;
    // A folder gets a sentence of its own; the other kinds share the one below.
    if (kind == K::Directory)
        return QStringLiteral("A megadott név egy könyvtárat jelöl, nem állományt, ezért nem nyitható meg dokumentumként:\n") + shown(file);
    // The last branch takes any kind not named before it, a regular file included, so call this
    // only once the file is known not to be one.
    const QString what = kind == K::Fifo ? QStringLiteral("névvel ellátott csővezeték (FIFO)")
        : kind == K::Socket              ? QStringLiteral("socket (kapcsolati végpont)")
        : kind == K::CharDevice          ? QStringLiteral("karakteres eszköz")
        : kind == K::BlockDevice         ? QStringLiteral("blokkos eszköz")
                                         : QStringLiteral("különleges állomány");
    // The kind is put in before the name is joined on, so a file called "a%1.txt" keeps its "%1".
    return QStringLiteral("A következő elem nem közönséges állomány, hanem %1, ezért nem nyitható meg dokumentumként:\n").arg(what)
        + shown(file);
}

QString binaryQuestion()
{
    return QStringLiteral("A(z) %s bináris állománynak látszik (nulla bájtokat tartalmaz).%sMegnyitod szövegként? "
                          "Mentéskor minden bájtja megmarad, de a szerkesztés elronthatja a tartalmát.");
}

QString wrongKey()
{
    // One text covers a wrong key and a changed file.
    return QStringLiteral("A megadott kulcs nem nyitja a(z) %s állományt, vagy az állomány megváltozott, mióta "
                          "titkosítva lett.%sAdd meg újra a feloldókulcsot!");
}

QString damagedScrambled(const QString& file)
{
    return QStringLiteral("A titkosított állomány sérült vagy csonka, ezért nem nyitható meg:\n") + shown(file);
}

QString newerScrambled(const QString& file)
{
    return QStringLiteral("Az állomány a program egy újabb változatának titkosítási formátumában készült, ezért nem "
                          "nyitható meg:\n")
        + shown(file);
}

QString noMemoryForKey(const QString& file)
{
    return QStringLiteral("A feloldókulcs előállításához nincs elég memória:\n") + shown(file);
}

QString weakScrambling()
{
    return QStringLiteral("A dokumentum a régi, gyenge kódolással van titkosítva, amely nem nyújt valódi védelmet. "
                          "Mentéskor az új, hitelesített formátumba kerül.");
}

QString saveInClearQuestion()
{
    return QStringLiteral("A(z) %s titkosítva volt, de most nincs kulcsa.%sTitkosítás nélkül, bárki számára olvashatóan "
                          "mented?");
}

} // namespace FileMessages
