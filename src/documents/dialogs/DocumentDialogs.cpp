#include "documents/dialogs/DocumentDialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QWidget>

#include "core/TextTables.h"
#include "documents/save/SaveCommands.h"
#include "utils/DialogFilters.h"

QStringList QtDocumentDialogs::chooseFilesToOpen(const QString& folder)
{
    // The save dialog's list: every file, then one entry per language (an empty name gave none).
    return QFileDialog::getOpenFileNames(m_parent ? m_parent->window() : nullptr, nrv::texts().word(7), folder,
                                         qtFilterString(SaveCommands::saveFilter()));
}

QStringList QtDocumentDialogs::nameFilters(const QString& filter)
{
    return qtNameFilters(filter);
}

QString QtDocumentDialogs::chooseSaveName(const QString& folder, const QString& name, const QString& filter, int& filterIndex)
{
    const QStringList filters = nameFilters(filter);
    QFileDialog dialog(m_parent ? m_parent->window() : nullptr, QStringLiteral("Mentés másként"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // m[1] asks about an existing file, with the tabs in view.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (filterIndex >= 1 && filterIndex <= filters.size())
            dialog.selectNameFilter(filters.at(filterIndex - 1));
    }
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles().first();
}

bool QtDocumentDialogs::askKey(const QString& prompt, QString& key)
{
    // Built by hand so that its buttons speak the program's language, as the message boxes do.
    QInputDialog dialog(m_parent ? m_parent->window() : nullptr);
    dialog.setWindowTitle(nrv::texts().word(7));
    dialog.setLabelText(prompt);
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(nrv::texts().word(3));
    dialog.setCancelButtonText(nrv::texts().word(2));
    const bool ok = dialog.exec() == QDialog::Accepted;
    key = ok ? dialog.textValue() : QString();
    return ok;
}
