/*
 * Inserts a chosen file as Base64 text or as an MD5 digest, into the document or onto the
 * clipboard. The command asks for the file first, then runs the panel in its dialog, and only
 * after the dialog has closed reads the operation and the destination from it. The panel's buttons
 * do no work themselves: they store the operation and close the dialog. textOf() needs no panel,
 * so the conversion can be called on its own.
 */
#include "html/insertion/FileInsertPanel.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/InputPanels.h"
#include "core/capabilities/MarkupInsertion.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/messages/Messages.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelRegistry.h"
#include "core/routines/TextHashing.h"
#include "platform/FileDialogs.h"
#include "utils/EditorTextLimit.h"
#include "utils/FileRoutines.h"
#include "utils/Hashes.h"
#include "core/widgets/NamedWidget.h"

namespace {
using controls::named;
} // namespace

FileInsertPanel::FileInsertPanel(InputPanelHost& host) : InputPanel(host)
{
    auto* lay = new QVBoxLayout(this);
    auto* group = named(new QGroupBox(QStringLiteral("Beszúrás helye (műveletfüggő)"), this), "grp_so1");
    auto* where = new QVBoxLayout(group);
    auto* editor = named(new QRadioButton(QStringLiteral("Szerkesztő"), group), "chk_so1");
    // Radio buttons with the same parent exclude each other, so remembering this one is enough to
    // know the destination.
    m_clipboard = named(new QRadioButton(QStringLiteral("Vágólap"), group), "chk_so2");
    editor->setChecked(true);
    where->addWidget(editor);
    where->addWidget(m_clipboard);
    lay->addWidget(group);
    const struct
    {
        const char* name;
        const char* caption;
        Operation operation;
    } buttons[] = {{"btnso1", "Base64-kódolás", Operation::Base64}, {"btnso2", "MD5", Operation::Md5}};
    auto* row = new QHBoxLayout;
    for (const auto& b : buttons) {
        auto* button = named(new QPushButton(QString::fromUtf8(b.caption), this), b.name);
        // Inside a dialog Qt makes push buttons auto-default, and Enter would then press one;
        // without it Enter starts no operation.
        button->setAutoDefault(false);
        // The operation is copied into the lambda because b ends with the loop. It is stored
        // before the dialog closes, since run() reads it as soon as runOnDialog() returns.
        connect(button, &QPushButton::clicked, this, [this, operation = b.operation] {
            m_operation = operation;
            if (QDialog* d = this->host().dialog())
                d->close();
        });
        row->addWidget(button);
    }
    auto* cancel = named(new QPushButton(nrv::texts().word(2), this), "btncancel01");
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Overwrites whatever operation was stored, so run() stops at its check for None.
        m_operation = Operation::None;
        if (QDialog* d = this->host().dialog())
            d->close();
    });
    row->addWidget(cancel);
    lay->addLayout(row);
    lay->addStretch(1);
}

bool FileInsertPanel::toClipboard() const
{
    return m_clipboard->isChecked();
}

// The two operations differ on an empty file: its Base64 text is empty without being an error,
// while an MD5 digest is never empty. Callers therefore have to look at the error, not at the
// empty text, to recognise a failure.
QString FileInsertPanel::textOf(const QString& file, Operation operation, QString* error)
{
    switch (operation) {
    case Operation::Base64: {
        // The code goes into the document: a file whose code the editor could not take is
        // refused before it is read (57 bytes make a line of 76 characters and a line break).
        const qint64 size = QFileInfo(file).size();
        // Integer division matters here: adding 2 rounds up to whole groups of three bytes,
        // padding included. For 100 bytes it gives 102 / 3 * 4 = 136 characters, plus 100 / 57 * 2
        // = 2 for one line break, 138 in all.
        if (const qint64 code = (size + 2) / 3 * 4 + size / 57 * 2; !EditorTextLimit::fits(code)) {
            if (error)
                *error = QStringLiteral("A következő állomány Base64 kódja nem szúrható be:\r\n%1\r\n\r\nOka: %2")
                             .arg(file, EditorTextLimit::reason(code));
            return {};
        }
        return fileToBase64WithStatus(file, error);
    }
    case Operation::Md5: {
        const QString digest = fileMd5(file);
        if (digest.isEmpty() && error)
            *error = nrv::texts().message(26) + QStringLiteral("\r\n") + file;
        return digest;
    }
    case Operation::None:
        break;
    }
    return {};
}

FileInsertCommand::FileInsertCommand(ActionRegistry& actions, ActiveDocument& document, MarkupInsertion& markup, InputPanels& panels,
                                     QObject* parent)
    : QObject(parent), m_actions(actions), m_document(document), m_markup(markup), m_panels(panels)
{
    const auto htmlCommands = actions.forArea<Area::Html>();
    // The default chooser, which setFileChooser() can replace; run() takes an empty answer as a
    // cancelled choice.
    m_choose = [](const QString& folder) { return selectOpenFile(nullptr, folder, QString(), QString()); };
    htmlCommands.handle(cmd::mi_insertfile, this, [this] { run(); });
}

void FileInsertCommand::run()
{
    const QString current = m_document.fileName();
    // A document without a name has no folder, so the chooser gets an empty one.
    const QString file = m_choose(current.isEmpty() ? QString() : QFileInfo(current).absolutePath());
    if (file.isEmpty())
        return;
    // The cast gives null when the panel is absent or of another class, and the command then ends
    // quietly.
    auto* panel = qobject_cast<FileInsertPanel*>(m_panels.inputPanel(QStringLiteral("pSpecialOpen")));
    if (!panel || !panel->runOnDialog(frame::cleanCaption(m_actions.text(cmd::mi_insertfile)), QStringLiteral("specialopen"), true))
        return;
    if (panel->operation() == FileInsertPanel::Operation::None)
        return;
    QString error;
    const QString text = FileInsertPanel::textOf(file, panel->operation(), &error);
    // Tested before the empty text, because a failed conversion returns an empty text too and
    // would otherwise end without a message.
    if (!error.isEmpty()) {
        // An unreadable file is said, never inserted as an empty text.
        nrv::messages().showInfo(error, MessageLevel::Warning, {.asDialog = true});
        return;
    }
    if (text.isEmpty())
        return; // an empty file has no Base64 text
    if (panel->toClipboard())
        QGuiApplication::clipboard()->setText(text);
    else
        m_markup.insertMarkup({.code = text, .toDocument = true, .select = false});
}

void registerFileInsertPanel(PanelRegistry& registry)
{
    // The name has to stay the one run() looks up, and the factory has to make a FileInsertPanel,
    // or the cast there fails.
    registry.add({QStringLiteral("pSpecialOpen"), QSize(300, 150), QStringLiteral("specialopen"), PanelPlacement::Origin,
                  [](InputPanelHost& host) { return new FileInsertPanel(host); }});
}
