/*
 * Checks the reversible scrambling of text: packing bytes into characters, changing bytes by a
 * numeric key, and scrambleWithKey, which joins the two, with 0 to scramble and 1 to undo. Its
 * outcome also comes back through the last argument.
 */
#include <gtest/gtest.h>

#include "utils/LegacyCodePage.h"
#include "utils/Scramble.h"

TEST(Scramble, PacksWithItsOwnBitOrder)
{
    // Standard Base64 writes "abc" as "YWJj", so a library encoder cannot replace this one.
    EXPECT_EQ(packBase64Text("abc"), QByteArray("hJ2Y"));
    EXPECT_EQ(unpackBase64Text("hJ2Y"), QByteArray("abc"));
    // k bytes of a last group give k + 1 characters.
    EXPECT_EQ(packBase64Text("a").size(), 2);
    EXPECT_EQ(packBase64Text("ab").size(), 3);
    EXPECT_EQ(unpackBase64Text("hJ2Y!"), QByteArray("abc")); // a lone last character yields nothing
}

TEST(Scramble, StreamChangesOnlyTheFirstLengthMod65536Bytes)
{
    const QByteArray big(70000, 'q');
    // 70000 mod 65536 = 4464, so only that many bytes change; a length of exactly 65536 leaves 0
    // and changes nothing.
    const QByteArray s = streamScramble(big, 1234);
    EXPECT_NE(s.left(4464), big.left(4464));
    EXPECT_EQ(s.mid(4464), big.mid(4464));
    EXPECT_EQ(streamScramble(QByteArray(65536, 'q'), 1234), QByteArray(65536, 'q'));
    EXPECT_EQ(streamUnscramble(s, 1234), big);
}

TEST(Scramble, RoundTripsEveryLengthWithAndWithoutHeader)
{
    QByteArray text;
    for (int len : {0, 1, 2, 3, 65535, 65536, 70000}) {
        text.resize(len);
        // 7 is odd, so the long texts run through all 256 byte values, zero included.
        for (int i = 0; i < len; ++i)
            text[i] = char((i * 7 + len) & 0xFF);
        for (const QByteArray& header : {QByteArray(), QByteArray("HDR-NRV")}) {
            for (const char* key : {"4711", "-1", "482917"}) {
                // Neither 0 nor 1, so finding 5 again shows that an empty text leaves the status
                // unwritten.
                int ok = 5;
                const QByteArray enc = scrambleWithKey(text, key, 0, header, ok);
                if (len == 0) {
                    EXPECT_TRUE(enc.isEmpty());
                    EXPECT_EQ(ok, 5);
                    continue;
                }
                EXPECT_EQ(ok, 1);
                EXPECT_EQ(enc.startsWith("HDR-NRV"), !header.isEmpty());
                const QByteArray dec = scrambleWithKey(enc, key, 1, header, ok);
                EXPECT_EQ(dec, text) << len << " header " << header.constData() << " key " << key;
            }
        }
    }
}

TEST(Scramble, KeysActByTheirLow16BitsAndTheBuiltinKeyIsMarked)
{
    int ok = 0;
    // -1 and 65535 share the low bits FFFF; 65537 is 65536 + 1 and acts as 1.
    EXPECT_EQ(scrambleWithKey("secret", "-1", 0, {}, ok), scrambleWithKey("secret", "65535", 0, {}, ok));
    EXPECT_EQ(scrambleWithKey("secret", "65537", 0, {}, ok), scrambleWithKey("secret", "1", 0, {}, ok));
    const QByteArray builtin = QByteArray::number(Scramble::kBuiltinDocumentKey);
    const QByteArray enc = scrambleWithKey("secret", builtin, 0, "H", ok);
    EXPECT_TRUE(enc.startsWith("H_"));
    EXPECT_EQ(scrambleWithKey(enc, builtin, 1, "H", ok), QByteArray("secret"));
    // Two passes make the text about 16/9 as long.
    EXPECT_EQ(scrambleWithKey(QByteArray(9, 'x'), "5", 0, {}, ok).size(), 16);
}

TEST(Scramble, ABadKeyGivesNothing)
{
    int ok = 1;
    EXPECT_TRUE(scrambleWithKey("text", "12ab", 0, {}, ok).isEmpty());
    EXPECT_EQ(ok, 0);
    // An empty text returns before the key is looked at.
    ok = 7;
    EXPECT_TRUE(scrambleWithKey("", "12ab", 0, {}, ok).isEmpty());
    EXPECT_EQ(ok, 7);
}
