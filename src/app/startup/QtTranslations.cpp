/*
 * Gives Qt its Hungarian texts in two stages: a table compiled into the program answers first, and
 * the catalogue file is loaded at the first text the table lacks. installQtTranslations checks
 * that the file is there and hands Qt a translator owned by the application.
 */
#include "app/startup/QtTranslations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

namespace {
const QString kCatalogue = QStringLiteral("qtbase_hu");

struct StartText
{
    const char* context;
    const char* sourceText;
    const char* disambiguation; // empty for none
    const char16_t* wording;
};

// The closing null row keeps the array valid even when the included list is empty; startText skips
// it by its null context.
constexpr StartText kStartTexts[] = {
#include "app/QtStartTexts.inc"
    {nullptr, nullptr, nullptr, nullptr}};
} // namespace

QtCatalogueOnDemand::QtCatalogueOnDemand(const QString& folder, QObject* parent) : QTranslator(parent), m_folder(folder)
{}

QString QtCatalogueOnDemand::startText(const char* context, const char* sourceText, const char* disambiguation)
{
    const char* comment = disambiguation ? disambiguation : "";
    for (const StartText& t : kStartTexts) {
        if (t.context && qstrcmp(t.context, context) == 0 && qstrcmp(t.sourceText, sourceText) == 0
            && qstrcmp(t.disambiguation, comment) == 0)
            return QString::fromUtf16(t.wording);
    }
    return {};
}

QString QtCatalogueOnDemand::translate(const char* context, const char* sourceText, const char* disambiguation, int n) const
{
    // A count of zero or more needs a plural form, which only the catalogue can choose.
    if (n < 0) {
        const QString held = startText(context, sourceText, disambiguation);
        if (!held.isNull())
            return held;
    }
    // Qt asks for texts from any thread; the first asker reads the catalogue.
    std::call_once(m_once, [this] { m_read = m_catalogue.load(kCatalogue, m_folder); });
    // A failed load is not tried again; the null string tells Qt this translator has no text.
    return m_read ? m_catalogue.translate(context, sourceText, disambiguation, n) : QString();
}

bool QtCatalogueOnDemand::isRead() const
{
    return m_read;
}

bool installQtTranslations(QCoreApplication& app)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo(folder + QLatin1Char('/') + kCatalogue + QStringLiteral(".qm")).isFile())
        return false;
    return QCoreApplication::installTranslator(new QtCatalogueOnDemand(folder, &app));
}
