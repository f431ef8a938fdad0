#include "core/routines/TemplateFilling.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/routines/DocumentFolders.h"
#include "platform/InputAndClipboard.h"
#include "utils/ReferenceTables.h"
#include "utils/TextPlaces.h"

namespace {
// The clipboard is read on the main thread of a GUI only.
QString clipboardText()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return {};
    return clipboardPlainText();
}
} // namespace

QString fillTemplateVariables(const QString& text, TemplateValues values)
{
    // Only what the text uses is gathered: the document folder may report a missing folder,
    // and the clipboard may keep its owner waiting.
    if (values.documentFolder.isEmpty() && (!values.hasDocument || text.contains(QLatin1String("$Path$"))))
        values.documentFolder = documentBaseFolder(values.hasDocument ? values.fileName : QString(), true);
    if (text.contains(QLatin1String("$ClipboardText$")))
        values.clipboardText = clipboardText();
    const QString general = QLatin1Char('<') + nrv::texts().word(130) + QLatin1Char('>');
    if (values.language.compare(general, Qt::CaseInsensitive) == 0)
        values.language.clear();
    return expandTemplateVariables(text, values);
}

QString buildFileTag(const QString& file, const QString& linkText, bool nameAsText, bool relative, bool noMeasuring, bool forceLink,
                     const QString& activeSavedFile, const CodeTemplateLookup& templates)
{
    FileTagInputs inputs;
    inputs.browserPrefixes = nrv::settings().text(Setting::EditorHyperLinkBrowserPrefixes);
    // Addresses are taken as they stand: no folder to look up (and none to find missing).
    if (!file.isEmpty() && !hasBrowserPrefix(file, inputs.browserPrefixes))
        inputs.documentFolder = documentBaseFolder(activeSavedFile, true);
    inputs.quoting = {nrv::settings().flag(Setting::EditorBorderChars), nrv::settings().text(Setting::EditorBorderChar)};
    inputs.templates = templates;
    const FileTag tag = composeFileTag(file, linkText, nameAsText, relative, noMeasuring, forceLink, inputs);
    if (tag.measured)
        nrv::messages().showInfo(nrv::texts().general(60), MessageLevel::Plain, {.toStatus = false});
    if (tag.unreadablePicture)
        nrv::messages().showInfo(fillPlaces(nrv::texts().message(158), QLatin1String("\n")), MessageLevel::Information);
    return tag.code;
}
