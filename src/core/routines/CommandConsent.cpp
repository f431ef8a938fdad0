/*
 * Decides whether a command may run, asking the user when its template has no stored consent.
 * mayRun checks the settings first, then asks, and stores a yes through remember. The settings
 * keep one comma-separated list of template hashes, oldest first.
 */
#include "core/routines/CommandConsent.h"

#include <QCryptographicHash>

#include "core/messages/Messages.h"
#include "core/settings/Settings.h"
#include "utils/CommandLine.h"

namespace commandconsent {

namespace {
// The templates agreed to last are kept; older ones are asked about again.
constexpr int kKeptTemplates = 200;

QString keyOf(const QString& commandTemplate)
{
    // The first 32 hex digits are 16 bytes of the hash; hex digits contain no comma, so keys can
    // be joined and split by one.
    return QString::fromLatin1(QCryptographicHash::hash(commandTemplate.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

QStringList agreedKeys()
{
    return nrv::settings().text(Setting::ProgramAgreedCommands).split(QLatin1Char(','), Qt::SkipEmptyParts);
}
} // namespace

bool isAgreed(const QString& commandTemplate)
{
    return agreedKeys().contains(keyOf(commandTemplate));
}

void remember(const QString& commandTemplate)
{
    QStringList keys = agreedKeys();
    // Taking the key out and appending it moves a repeated template to the end. With 201 keys the
    // mid below starts at 1 and drops the oldest.
    keys.removeAll(keyOf(commandTemplate));
    keys << keyOf(commandTemplate);
    nrv::settings().setText(Setting::ProgramAgreedCommands,
                            keys.mid(std::max<qsizetype>(0, keys.size() - kKeptTemplates)).join(QLatin1Char(',')));
}

bool mayRun(const CommandArgs& command, const QString& commandTemplate)
{
    if (!command.needsConsent || isAgreed(commandTemplate))
        return true;
    const QString question =
        QStringLiteral("A parancs a dokumentum szövegét vagy egy fájlnevet olyan helyre teszi (egy hosszabb paraméter belsejébe "
                       "vagy egy program kódjába), ahol a program kódként is értelmezheti. Így futna:\n\n%1\n\n"
                       "Futtatod? Az igen válasz erre a parancsra megmarad, amíg a parancs nem változik.")
            .arg(shownCommandLine(command.program, command.arguments));
    if (nrv::messages().ask(question, Question::YesNo) != Answer::Yes)
        return false;
    remember(commandTemplate);
    return true;
}

} // namespace commandconsent
