#pragma once
// The file manager over a window host that holds the documents, with what the program adds beside
// its panel: the program files' maintenance and the address details of the popup window.
#include <QAction>
#include <memory>

#include "../documents/DocumentsHostTestSupport.h"
#include "core/commands/ActionRegistry.h"
#include "core/windows/PopupWindows.h"
#include "core/windows/WindowTable.h"
#include "documents/dialogs/DocumentDialogs.h"
#include "files/FileManagerFeature.h"
#include "files/jobs/ProgramFilesCleanup.h"
#include "files/linkcheck/UrlDetailsPage.h"

// The save dialog answers with a name set beforehand and records what it offered.
struct ChosenName : DocumentDialogs
{
    QString name, offered;
    QStringList chooseFilesToOpen(const QString&) override { return {}; }
    QString chooseSaveName(const QString&, const QString& proposed, const QString&, int&) override
    {
        offered = proposed;
        return name;
    }
    bool askKey(const QString&, QString&) override { return false; }
};

struct FileManagerHostTest : DocumentsHostTest
{
    std::unique_ptr<FileManagerFeature> feature = std::make_unique<FileManagerFeature>(&host.window, host.registry, host.documents(), host);
    FileManagerFeature* files = feature.get();
    WindowTable windows{&host.window, nullptr, &host.registry};
    PopupWindows popups{windows};
    ProgramFilesCleanup cleanup{popups, host.registry, host.documents(), files->jobs()};
    UrlDetailsPage addressDetails{popups, host.documents(), files->downloads()};

    QAction* action(ActionId id) { return host.registry.actionToPlace(id); }
};
