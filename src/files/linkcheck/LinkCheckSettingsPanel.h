#pragma once
// The link checker's settings `pLinkcontrol`: the check list of what to look at (language > tag
// > attribute, from "Patterns/linkcontrol.lst"), all ticked or none with "Mind kijelöl", and a
// button that opens the list file in the editor (writing it first from the built-in rows).

#include <QStringList>

#include "core/panels/InputPanel.h"

class QCheckBox;
class QListWidget;

class LinkCheckSettingsPanel : public InputPanel
{
    Q_OBJECT
public:
    explicit LinkCheckSettingsPanel(InputPanelHost& host);

    void prepareAtCreation() override;
    void prepareToShow() override;

    // The ticked and the unticked rows in "language|tag|attribute" form.
    QStringList checkedRows() const { return rowsMarked(Qt::Checked); }
    QStringList uncheckedRows() const { return rowsMarked(Qt::Unchecked); }
    // Fills the list from `rows`, every one ticked.
    void fill(const QStringList& rows);
    // The list button: writes the file when missing, opens it and closes the dialog.
    void editListFile();

    QListWidget* list() const { return m_list; }

signals:
    // The list file, to open in the editor.
    void openWanted(const QString& file);

private:
    QStringList rowsMarked(Qt::CheckState mark) const;

    QListWidget* m_list;
    QCheckBox* m_all;
    QStringList m_loadedRows; // the list file's rows when the list was filled
};
