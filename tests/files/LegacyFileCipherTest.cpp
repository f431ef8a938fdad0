// The old file format: a byte scrambler under a number, kept to read files of earlier versions.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "files/encryption/LegacyFileCipher.h"

using namespace LegacyFileCipher;

namespace {

TEST(LegacyFileCipher, KeysAreTheDigitsOfTheNumber)
{
    const struct
    {
        const char* text;
        bool valid;
        std::array<quint16, 4> first;
    } cases[] = {
        {"987", true, {9, 8, 7, 0}},
        {"98765", true, {9, 8, 7, 6}},
        {"007", true, {7, 0, 0, 0}},
        {"", true, {0, 0, 0, 0}},
        {" 42 ", true, {4, 2, 0, 0}},
        {"-5", false, {}},
        {"x", false, {}},
        {"1.5", false, {}},
        {"99999999999", false, {}},
        {"2147483647", true, {2, 1, 4, 7}},
    };
    for (const auto& c : cases) {
        const std::optional<Key> key = keyFromNumber(QString::fromLatin1(c.text));
        ASSERT_EQ(key.has_value(), c.valid) << c.text;
        if (!c.valid)
            continue;
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ((*key)[i], c.first[i]) << c.text << " word " << i;
    }
}

TEST(LegacyFileCipher, KnownVectorAndRoundTrips)
{
    // By hand: M 9, A 8, S 7. 'A' goes out as is (high byte 0), S = (0x41+7)*9+8 = 0x0290;
    // 'B' ^ 0x02 = 0x40, S = ((0x40+0x90) mod 256)*9+8 = 0x0758; 'C' ^ 0x07 = 0x44.
    const Key key = *keyFromNumber(QStringLiteral("987"));
    EXPECT_EQ(encrypt("ABC", key), QByteArray("\x41\x40\x44"));
    EXPECT_EQ(decrypt("\x41\x40\x44", key), QByteArray("ABC"));
    EXPECT_EQ(encrypt(QByteArray(4, '\xFF'), key), QByteArray("\xFF\xFF\xFD\xFE"));

    auto* random = QRandomGenerator::global();
    for (const char* number : {"0", "7", "123", "98765"}) {
        const Key k = *keyFromNumber(QString::fromLatin1(number));
        for (int round = 0; round < 4; ++round) {
            QByteArray plain(int(random->bounded(1, 4096)), Qt::Uninitialized);
            for (char& c : plain)
                c = char(random->bounded(256));
            const QByteArray scrambled = encrypt(plain, k);
            ASSERT_EQ(scrambled.size(), plain.size());
            EXPECT_EQ(decrypt(scrambled, k), plain) << number;
            // The first byte is always in the clear: the initial state is a single digit.
            EXPECT_EQ(scrambled.at(0), plain.at(0)) << number;
        }
    }
    EXPECT_TRUE(encrypt(QByteArray(), key).isEmpty());
}

TEST(LegacyFileCipher, KeyZeroChangesNothing)
{
    // Multiplier and increment 0: every state after the first is 0 too.
    const QByteArray text("Nem titok, csak összekevert.");
    EXPECT_EQ(encrypt(text, *keyFromNumber(QStringLiteral("0"))), text);
    EXPECT_NE(encrypt(text, *keyFromNumber(QStringLiteral("5"))), text);
}

} // namespace
