#pragma once
// Loads the web engine module (libnorvane_webengine.so) the first time a page is needed, so that
// an editor that shows no page never loads, maps and relocates the engine. The module is looked
// for in NORVANE_MODULE_DIR when set, else beside the executable.
#include <QString>

#include "platform/web/LocalPageServer.h"

namespace webengine {
class Backend;
} // namespace webengine

class WebEngineModule
{
public:
    // Looks in `folder` (empty: the environment's folder or the executable's).
    explicit WebEngineModule(const QString& folder = QString());

    // The program's one module.
    static WebEngineModule& shared();
    // The module's file name in a folder.
    static QString fileIn(const QString& folder);
    // The folder looked in when none is given.
    static QString defaultFolder();
    // The Chromium version of the engine the program was built with (empty when unknown).
    static QString chromiumVersion();

    // Loads the module once (later calls answer from the first); false when it is missing or
    // broken, with errorText() saying why.
    bool load();
    bool isLoaded() const { return m_backend != nullptr; }
    // The backend once loaded, else null.
    webengine::Backend* backend() const { return m_backend; }
    QString errorText() const { return m_error; }
    QString path() const;
    // The pages the engine asks for at the preview scheme; registered when the module loads.
    LocalPageServer& pages() { return m_pages; }

private:
    QString m_folder;
    webengine::Backend* m_backend = nullptr;
    bool m_tried = false;
    QString m_error;
    LocalPageServer m_pages;
};
