#pragma once
// The file manager's part of the shared context menu: the download and upload submenus of the
// file panel (kinds 31 and 32) with their commands, the commands on an address found in a
// document (kind 39), and the saved-history items (kind 35) that open a file or show a folder.
#include <QObject>
#include <functional>

#include "editor/contextmenu/MenuSources.h"

class ActionRegistry;
class ActiveDocument;
class ContextMenuHost;
class DocumentWorkspace;
class FileManager;
class QMenu;
class QWidget;
class UrlDetailsPage;
struct UniversalMenuItem;
enum class AddressCommand;

class FileMenuItems : public QObject, public FilePaneSource, public UploadSource
{
    Q_OBJECT
public:
    struct Services
    {
        QWidget* window; // the parent of the submenus and dialogs
        ContextMenuHost& menus;
        ActionRegistry& actions;
        ActiveDocument& activeDocument;
        DocumentWorkspace& documents;
        UrlDetailsPage* addressDetails = nullptr; // the details item's page; nullptr: the item does nothing
    };
    FileMenuItems(FileManager& files, const Services& services, QObject* parent);

    // The file panel's download and upload submenus (mi_filedown, mifileup), filled with kinds
    // 31 and 32 when they open; each time `popup` opens they are enabled only when they apply,
    // with the reason in their tip when not.
    void addFilePanelTransfers(QMenu* popup);
    // Where command 39 asks for a folder to download into ("" when cancelled); a folder dialog
    // unless set.
    void setFolderChooser(std::function<QString(const QString& start)> choose) { m_chooseFolder = std::move(choose); }

    // FilePaneSource
    QStringList favouriteFolders() const override;
    bool fileManagerOnFirstPage() const override;
    QString leftPaneFolder() const override;
    // UploadSource: a saved document outside the working copies, or on the local page its first selected file.
    QString uploadName() const override;
    QVector<Connection> connections() const override;

private:
    QString documentFolder() const;
    void downloadInto(const UniversalMenuItem& item, bool ctrl);
    void uploadThrough(const UniversalMenuItem& item);
    void runAddress(AddressCommand command, const QString& address, Qt::KeyboardModifiers modifiers);

    FileManager& m_files;
    QWidget* m_window;
    ContextMenuHost& m_menus;
    ActionRegistry& m_actions;
    ActiveDocument& m_activeDocument;
    DocumentWorkspace& m_documents;
    UrlDetailsPage* m_addressDetails;
    std::function<QString(const QString&)> m_chooseFolder;
};
