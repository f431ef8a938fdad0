/*
 * Builds the texts, mostly Hungarian, for files that cannot be opened or saved as they stand.
 * Functions given a file or place return a finished text with that name passed through one display
 * helper. Those without an argument return either a fixed notice or a template whose %s places the
 * caller still has to fill, in the order they stand in the sentence. Nothing is shown or stored
 * here.
 */
#include "documents/dialogs/FileMessages.h"

#include "core/TextTables.h"
#include "platform/PassphraseCipher.h"
#include "utils/FileNameBytes.h"

namespace FileMessages {

namespace {
// Names go through here before they are joined to a text; the result is for reading only and must
// not be used to open the file.
QString shown(const QString& file)
{
    return FileNameBytes::forDisplay(file);
}
} // namespace

// The reason stands last, under its own heading, so a reason of several lines does not run into
// the file name.
QString openFailed(const QString& file, const QString& reason)
{
    return nrv::texts().message(133) + QLatin1Char('\n') + shown(file) + QStringLiteral("\n\n") + nrv::texts().general(189)
        + QStringLiteral(":\n") + reason;
}

QString notARegularFile(const QString& file, FileAccess::Kind kind)
{
    using K = FileAccess::Kind;
    if (kind == K::Directory)
        return QStringLiteral("A megadott név egy könyvtárat jelöl, nem állományt, ezért nem nyitható meg dokumentumként:\n") + shown(file);
    // Kinds not named here fall through to the general "special file" wording, a regular file
    // included, so ask only after the kind was found unfit. Folders have left above with a
    // sentence of their own.
    const QString what = kind == K::Fifo ? QStringLiteral("névvel ellátott csővezeték (FIFO)")
        : kind == K::Socket              ? QStringLiteral("socket (kapcsolati végpont)")
        : kind == K::CharDevice          ? QStringLiteral("karakteres eszköz")
        : kind == K::BlockDevice         ? QStringLiteral("blokkos eszköz")
                                         : QStringLiteral("különleges állomány");
    // The kind is put in with arg() before the name is joined on; the other way round, a file name
    // holding "%1" would be taken for a place to fill.
    return QStringLiteral("A következő elem nem közönséges állomány, hanem %1, ezért nem nyitható meg dokumentumként:\n").arg(what)
        + shown(file);
}

QString binaryQuestion()
{
    return QStringLiteral("A(z) %s bináris állománynak látszik (nulla bájtokat tartalmaz).%sMegnyitod szövegként? "
                          "Mentéskor minden bájtja megmarad, de a szerkesztés elronthatja a tartalmát.");
}

// Names two causes, a wrong key and a file changed since it was scrambled, so it serves where the
// two cannot be told apart.
QString wrongKey()
{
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

QString noCipherLibrary(const QString& file)
{
    // The library's reason is fetched when the text is built, so call this after the attempt to
    // use the library has failed.
    return QStringLiteral("A titkosított állomány nem nyitható meg:\n") + shown(file) + QStringLiteral("\n\n")
        + PassphraseCipher::libraryError();
}

QString weakScrambling()
{
    return QStringLiteral("A dokumentum a régi, gyenge kódolással van titkosítva, amely nem nyújt valódi védelmet. "
                          "Mentéskor az új, hitelesített formátumba kerül.");
}

QString weakScramblingUnchecked()
{
    // Extends weakScrambling(), so a change there shows in both bars; the leading space parts the
    // sentences. The shortcut is written out in the text and has to be kept in step with the real
    // one.
    return weakScrambling()
        + QStringLiteral(" A régi formátum rossz kulccsal is megnyílik, olvashatatlan szöveggel, ezért a dokumentum "
                         "csak olvasható, amíg meg nem erősíted, hogy a szöveg helyes (Ctrl+L).");
}

QString oldKeyQuestion()
{
    return QStringLiteral("A(z) %s a régi titkosítással nyílt meg, amely rossz kulccsal is megnyílik, olvashatatlan "
                          "szöveggel.%sHelyes, olvasható a szöveg? Ha nem, zárd be mentés nélkül, és nyisd meg újra a "
                          "helyes kulccsal.");
}

QString resealQuestion()
{
    // Four places: with a file "a" kept as "b", they take "a", a break, "b" and a break. Swapping
    // the last two would put the name after the gap and join it to the question.
    return QStringLiteral("A(z) %s a régi, gyenge titkosítással készült; mentéskor az új, hitelesített formátumba kerül, "
                          "a régi formátumban többé nem lesz olvasható.%sA régi állomány másolata megmarad:%s%sMented?");
}

QString originalNotKept(const QString& place, const QString& reason)
{
    return QStringLiteral("Az állomány régi tartalmáról nem készült másolat, ezért nem mentettem:\n") + shown(place)
        + QStringLiteral("\n\n") + reason;
}

QString oldScrambledUnchanged(const QString& file)
{
    return QStringLiteral("A régi titkosítású dokumentum nem változott, ezért nem mentettem: ") + shown(file);
}

QString saveInClearQuestion()
{
    return QStringLiteral("A(z) %s titkosítva volt, de most nincs kulcsa.%sTitkosítás nélkül, bárki számára olvashatóan "
                          "mented?");
}

} // namespace FileMessages
