#pragma once
// The clipboard-save panel "pClipboardSave": where the clipboard's content is saved as a file:
// folder, file name and extension (each with its earlier values), accent removal from the name,
// whether HTML code referring to the file goes into the document, and buttons that fill the
// folder from the document, the file panel or the active remote connection.
#include "core/panels/InputPanel.h"

#include <functional>

class ActiveDocument;
class QCheckBox;
class QComboBox;
class QLabel;

// The file a folder, name and extension give: the folder with a trailing separator, the name,
// ".", the extension; the accents removed from all of it when asked.
QString clipboardSaveTarget(const QString& folder, const QString& name, const QString& extension, bool removeAccents);
// The name part (after the last "/", "\" or ":") of a target is a usable file name: not empty,
// not starting with a blank, without < > / \ : * ? " | and control characters.
bool isValidClipboardSaveName(const QString& target);

class ClipboardSavePanel : public InputPanel
{
    Q_OBJECT
public:
    struct Sources
    {
        std::function<QString()> filePanelFolder;                    // "" when it has none
        std::function<QString(const QString& startFolder)> pickFile; // "" on cancel
    };
    // `document`: its folder is the first folder offered (the program's without a saved one);
    // the remote folder comes from the remote sites' page the file panel shows.
    ClipboardSavePanel(InputPanelHost& host, ActiveDocument& document, Sources sources);

    QComboBox* folder() const { return m_folder; }
    QComboBox* name() const { return m_name; }
    QComboBox* extension() const { return m_extension; }
    QCheckBox* insertHtml() const { return m_insertHtml; }
    QCheckBox* removeAccents() const { return m_removeAccents; }
    QLabel* kindLabel() const { return m_kind; }

    // The command's set-up: the kind shown, the OK marker cleared, an empty folder filled from the
    // document; a copied file fills the three boxes.
    void prepare(const QString& kind, const QString& copiedFile);
    // "mentes": true (the marker set and the dialog closed) when the target may be written.
    bool save();
    bool confirmed() const { return m_confirmed; }
    QString target() const;
    // The boxes from a chosen file: its folder, its name up to the first ".", its extension.
    void takeFile(const QString& file);
    // 0 the document's folder, 1 the file panel's, 2 the remote connection's.
    void takeFolder(int which);

    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

private:
    // The active document's folder, else the program's.
    QString documentFolder() const;

    ActiveDocument& m_document;
    Sources m_sources;
    QLabel* m_kind;
    QComboBox* m_folder;
    QComboBox* m_name;
    QComboBox* m_extension;
    QCheckBox* m_insertHtml;
    QCheckBox* m_removeAccents;
    bool m_confirmed = false;
};

class PanelRegistry;
void registerClipboardSavePanel(PanelRegistry& registry, ActiveDocument& document, ClipboardSavePanel::Sources sources);
