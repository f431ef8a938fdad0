#include "platform/web/WebEngineModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "ChromiumVersion.h"
#include "platform/ProgramModules.h"
#include "platform/web/WebEngineBackend.h"
#include "platform/web/WebEngineSetup.h"

WebEngineModule::WebEngineModule(const QString& folder) : m_folder(folder)
{}

// The backend belongs to the module's code: it is left to the process's end rather than
// destroyed after the engine's views, profiles and threads are gone.
WebEngineModule::~WebEngineModule()
{
    if (m_library)
        m_library->setLoadHints(m_library->loadHints() | QLibrary::PreventUnloadHint);
}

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
    const QString file = path();
    if (!QFileInfo(file).isFile()) {
        m_error = QStringLiteral("%1: nincs ilyen fájl").arg(QDir::toNativeSeparators(file));
        return false;
    }
    // The engine's shared OpenGL context exists before its library is loaded: its start-up
    // routine then finds one and has nothing to warn about.
    WebEngineSetup::beforeFirstUse();
    m_library = std::make_unique<QLibrary>(file);
    m_library->setLoadHints(QLibrary::PreventUnloadHint);
    if (!m_library->load()) {
        m_error = m_library->errorString();
        m_library.reset();
        return false;
    }
    auto entry = reinterpret_cast<NorvaneWebEngineEntry>(m_library->resolve(NORVANE_WEBENGINE_ENTRY));
    webengine::Backend* backend = entry ? entry(webengine::kInterfaceVersion) : nullptr;
    if (!backend) {
        m_error =
            entry ? QStringLiteral("%1: más programváltozathoz készült").arg(QDir::toNativeSeparators(file)) : m_library->errorString();
        return false;
    }
    m_backend = backend;
    // Before the first page: the engine takes no new scheme once its context exists.
    m_backend->start(LocalPageServer::scheme(), &m_pages);
    return true;
}
