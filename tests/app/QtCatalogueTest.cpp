// Qt's Hungarian catalogue, read on first need: the texts every start asks for come with the
// program and read nothing; any other text reads the catalogue and gets its wording.
#include <gtest/gtest.h>

#include <QLibraryInfo>
#include <QTemporaryDir>

#include "app/startup/QtTranslations.h"

namespace {
QString catalogueFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

const char* const kLayoutComment =
    "Translate this string to the string 'LTR' in left-to-right languages or to 'RTL' in right-to-left languages (such as "
    "Hebrew and Arabic) to get proper widget layout.";
} // namespace

TEST(QtCatalogue, StartTextsNeedNoReadingAndMatchTheCatalogue)
{
    QTranslator catalogue;
    if (!catalogue.load(QStringLiteral("qtbase_hu"), catalogueFolder()))
        GTEST_SKIP() << "Qt's Hungarian catalogue is not installed";
    const QtCatalogueOnDemand onDemand(catalogueFolder());
    const struct
    {
        const char* context;
        const char* source;
        const char* disambiguation;
    } asked[] = {{"QGuiApplication", "QT_LAYOUT_DIRECTION", kLayoutComment},
                 {"QTabBar", "Scroll Left", nullptr},
                 {"QDockWidget", "Float", nullptr},
                 {"QShortcut", "Ctrl", nullptr},
                 {"QShortcut", "Return", nullptr},
                 {"QIODevice", "No such file or directory", nullptr}};
    for (const auto& t : asked) {
        const QString held = onDemand.translate(t.context, t.source, t.disambiguation);
        EXPECT_FALSE(held.isEmpty()) << t.context << " " << t.source;
        EXPECT_EQ(held, catalogue.translate(t.context, t.source, t.disambiguation)) << t.context << " " << t.source;
    }
    EXPECT_EQ(onDemand.translate("QGuiApplication", "QT_LAYOUT_DIRECTION", kLayoutComment), QStringLiteral("LTR"));
    EXPECT_FALSE(onDemand.isRead());
}

TEST(QtCatalogue, OtherTextsReadTheCatalogueOnce)
{
    QTranslator catalogue;
    if (!catalogue.load(QStringLiteral("qtbase_hu"), catalogueFolder()))
        GTEST_SKIP() << "Qt's Hungarian catalogue is not installed";
    const QtCatalogueOnDemand onDemand(catalogueFolder());
    // A held text under another disambiguation, or a plural, is the catalogue's to answer.
    const QString cancel = onDemand.translate("QPlatformTheme", "Cancel");
    EXPECT_TRUE(onDemand.isRead());
    EXPECT_EQ(cancel, catalogue.translate("QPlatformTheme", "Cancel"));
    EXPECT_FALSE(cancel.isEmpty());
    EXPECT_EQ(onDemand.translate("QShortcut", "Ctrl", "another meaning"), catalogue.translate("QShortcut", "Ctrl", "another meaning"));
}

TEST(QtCatalogue, MissingCatalogueLeavesTextsUntranslated)
{
    QTemporaryDir empty;
    const QtCatalogueOnDemand onDemand(empty.path());
    EXPECT_TRUE(onDemand.translate("QPlatformTheme", "Cancel").isNull());
    EXPECT_FALSE(onDemand.isRead());
    // The held texts were copied when the program was built, so they stay.
    EXPECT_EQ(onDemand.translate("QShortcut", "Ctrl"), QtCatalogueOnDemand::startText("QShortcut", "Ctrl"));
}
