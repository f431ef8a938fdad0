/*
 * Checks libraries that are opened at run time, both when they are there and when they are
 * missing. The first test opens the maths library itself and calls a function from it. The missing
 * case needs a process in which the libraries cannot be opened, so the second test starts a child
 * run limited to the LazyLibraryMissing tests and looks at whether it passed. The last test does
 * its work in that child and skips itself in an ordinary run.
 */
#include "platform/LazyLibrary.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "MissingLibraries.h"
#include "TestFiles.h"
#include "platform/GifLibrary.h"
#include "platform/HunspellEngine.h"
#include "platform/HyphenEngine.h"
#include "platform/PassphraseCipher.h"
#include "platform/SecretStore.h"
#include "platform/Signatures.h"

// The library the SSH and archive layers open on first use: found, its functions resolve; a
// missing library or function gives a sentence naming it, and never a null call.
TEST(LazyLibrary, OpensALibraryAndNamesWhatIsMissing)
{
    LazyLibrary maths("libm.so.6");
    ASSERT_TRUE(maths.open()) << maths.error().toStdString();
    // The pointer starts as null, so a value in it afterwards can only come from resolve. Its
    // declared type must match the C function, since a lookup by name checks no signature; cos(0)
    // = 1 shows that the call really works.
    double (*cosine)(double) = nullptr;
    maths.resolve(cosine, "cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_TRUE(maths.error().isEmpty());

    // A failed lookup on a library that did open leaves the pointer null and fills the error,
    // which was empty until then. A caller has to look at one of them before it calls through the
    // pointer.
    int (*missing)(int) = nullptr;
    maths.resolve(missing, "norvane_no_such_function");
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(maths.error().contains(QStringLiteral("norvane_no_such_function"))) << maths.error().toStdString();

    LazyLibrary absent("libnorvane-absent.so.9");
    EXPECT_FALSE(absent.open());
    EXPECT_TRUE(absent.error().contains(QStringLiteral("libnorvane-absent.so.9"))) << absent.error().toStdString();
}

// Without the libraries the program opens on first use, each of their users fails with a
// sentence naming the library, and nothing seals, signs or checks anything as if it had worked.
TEST(LazyLibrary, EveryUserFailsWithItsReasonWhenItsLibraryIsMissing)
{
    QProcessEnvironment env;
    // A bus address, so that the secret store tries its module; nothing is listening there.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/norvane-bus"));
    // The child's output is printed when it fails; otherwise its own failed expectations would not
    // be seen here.
    const ChildRun child = runWithoutLazyLibraries(QStringLiteral("LazyLibraryMissing.*"), env);
    EXPECT_TRUE(child.passed) << child.output.toStdString();
}

TEST(LazyLibraryMissing, UsersSayWhichLibraryIsMissing)
{
    // In an ordinary run the libraries may well be installed, and then the calls below would
    // succeed and the expectations fail.
    if (!withoutLazyLibraries())
        GTEST_SKIP() << "runs inside LazyLibrary.EveryUserFailsWithItsReasonWhenItsLibraryIsMissing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The affix, word and pattern files are small but really exist, so that a refusal further down
    // comes from the library and not from a missing file.
    const QString affix = writeFileBytes(dir.filePath(QStringLiteral("a.aff")), "SET UTF-8\n");
    const QString words = writeFileBytes(dir.filePath(QStringLiteral("a.dic")), "1\nalma\n");
    const QString patterns = writeFileBytes(dir.filePath(QStringLiteral("hyph.dic")), "UTF-8\n1a1\n");

    // Salt and nonce take their lengths from the cipher's own constants, so a wrong length cannot
    // be the reason for a refusal.
    const QByteArray salt = PassphraseCipher::randomBytes(PassphraseCipher::kSaltBytes);
    const QByteArray nonce = PassphraseCipher::randomBytes(PassphraseCipher::kNonceBytes);
    const PassphraseCipher::Cost cost = PassphraseCipher::standardCost();
    struct Case
    {
        const char* what;
        std::function<bool(QString&)> fails; // true when it refused, with its reason
        QString says;
    };
    const Case cases[] = {
        {"seal",
         [&](QString& why) {
             // The failure starts as None, so NoLibrary must have been set by the call. An empty
             // result alone would not tell a missing library from another failure.
             PassphraseCipher::Failure failure = PassphraseCipher::Failure::None;
             const bool refused = PassphraseCipher::seal("text", "key", salt, nonce, cost, {}, &failure).isEmpty()
                 && failure == PassphraseCipher::Failure::NoLibrary;
             why = PassphraseCipher::libraryError();
             return refused;
         },
         QStringLiteral("A titkosítókönyvtár nem tölthető be")},
        {"open",
         [&](QString& why) {
             PassphraseCipher::Failure failure = PassphraseCipher::Failure::None;
             // These 64 bytes were never sealed, so opening them would be refused with the library
             // present too. Only the NoLibrary reason shows that the library was what failed.
             const bool refused = !PassphraseCipher::open(QByteArray(64, 'x'), "key", salt, nonce, cost, {}, &failure)
                 && failure == PassphraseCipher::Failure::NoLibrary;
             why = PassphraseCipher::libraryError();
             return refused;
         },
         QStringLiteral("A titkosítókönyvtár nem tölthető be")},
        {"verify", [&](QString& why) { return !Signatures::verify("message", QByteArray(64, 's'), QByteArray(32, 'k'), &why); },
         QStringLiteral("A titkosítókönyvtár nem tölthető be")},
        {"key pair and signature",
         [&](QString& why) {
             // Neither call is given a place for its reason, so the sentence is taken from the
             // cipher. An empty secret key and an empty signature are how the two refuse.
             why = PassphraseCipher::libraryError();
             return Signatures::generateKeyPair().secretKey.isEmpty() && Signatures::sign("message", QByteArray(64, 's')).isEmpty();
         },
         QStringLiteral("A titkosítókönyvtár nem tölthető be")},
        {"spelling", [&](QString& why) { return !HunspellEngine::open(affix, words, &why); },
         QStringLiteral("A helyesírás-ellenőrző könyvtár nem tölthető be")},
        {"hyphenation", [&](QString& why) { return !HyphenEngine::open(patterns, &why); },
         QStringLiteral("Az elválasztókönyvtár nem tölthető be")},
        {"gif", [&](QString& why) { return !GifLibrary::get(&why); }, QStringLiteral("A GIF-könyvtár nem tölthető be")},
        {"secret store",
         [&](QString& why) {
             KeychainSecretStore store;
             // Writing and reading are tried even though the store has already said that it is not
             // available: a caller that skips that question must be refused as well. The reason is
             // read after all three.
             const bool refused = !store.isAvailable() && !store.writeSecret(QStringLiteral("k"), QStringLiteral("s"))
                 && !store.readSecret(QStringLiteral("k"));
             why = store.whyUnavailable();
             return refused;
         },
         QStringLiteral("A jelszótároló modulja nem tölthető be")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reason is a new string for each case, so a sentence left by one case cannot satisfy
        // the next. Only its beginning is compared, which leaves room for details after it.
        QString why;
        EXPECT_TRUE(c.fails(why));
        EXPECT_TRUE(why.startsWith(c.says)) << why.toStdString();
    }
    // The random bytes need no library.
    EXPECT_NE(PassphraseCipher::randomBytes(32), QByteArray(32, '\0'));
}
