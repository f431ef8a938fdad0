#include "platform/LazyLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

// The library the SSH and archive layers open on first use: found, its functions resolve; a
// missing library or function gives a sentence naming it, and never a null call.
TEST(LazyLibrary, OpensALibraryAndNamesWhatIsMissing)
{
    LazyLibrary maths("libm.so.6");
    ASSERT_TRUE(maths.open()) << maths.error().toStdString();
    double (*cosine)(double) = nullptr;
    maths.resolve(cosine, "cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_TRUE(maths.error().isEmpty());

    int (*missing)(int) = nullptr;
    maths.resolve(missing, "norvane_no_such_function");
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(maths.error().contains(QStringLiteral("norvane_no_such_function"))) << maths.error().toStdString();

    LazyLibrary absent("libnorvane-absent.so.9");
    EXPECT_FALSE(absent.open());
    EXPECT_TRUE(absent.error().contains(QStringLiteral("libnorvane-absent.so.9"))) << absent.error().toStdString();
}
