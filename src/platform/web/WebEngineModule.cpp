#include "platform/web/WebEngineModule.h"

#include <QCoreApplication>
#include <QDir>

#include "ChromiumVersion.h"
#include "platform/ProgramModules.h"
#include "platform/web/WebEngineBackend.h"
#include "platform/web/WebEngineSetup.h"

WebEngineModule::WebEngineModule(const QString& folder) : m_folder(folder)
{}

WebEngineModule& WebEngineModule::shared()
{
    static WebEngineModule module;
    return module;
}

QString WebEngineModule::fileIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("libnorvane_webengine.so"));
}

QString WebEngineModule::defaultFolder()
{
    return ProgramModules::folder();
}

QString WebEngineModule::chromiumVersion()
{
    return QStringLiteral(NORVANE_CHROMIUM_VERSION);
}

QString WebEngineModule::path() const
{
    return fileIn(m_folder.isEmpty() ? defaultFolder() : m_folder);
}

bool WebEngineModule::load()
{
    if (m_tried)
        return m_backend != nullptr;
    m_tried = true;
    // The engine's shared OpenGL context exists before its library is loaded: its start-up
    // routine then finds one and has nothing to warn about.
    const auto opened = ProgramModules::open<webengine::Backend>(path(), NORVANE_WEBENGINE_ENTRY, webengine::kInterfaceVersion,
                                                                 WebEngineSetup::beforeFirstUse);
    if (!opened.backend) {
        m_error = opened.error;
        return false;
    }
    m_backend = opened.backend;
    // Before the first page: the engine takes no new scheme once its context exists.
    m_backend->start(LocalPageServer::scheme(), &m_pages);
    return true;
}
