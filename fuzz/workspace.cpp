// Workspace files: any file loads without harm, opening documents of a name each; the
// documents it opened, saved as a workspace by the program and loaded again, are the same.
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>

#include "documents/spaces/WorkspaceStore.h"

namespace {

// The open documents as the workspace sees them: what a load opens is open.
class RecordedDocuments : public WorkspaceDocuments
{
public:
    QStringList files;
    QString active;
    QStringList pages;

    QString activeFile() const override { return active; }
    QStringList openFileList() const override { return files; }
    bool closeAll() override
    {
        files.clear();
        active.clear();
        pages.clear();
        return true;
    }
    void openFiles(const QStringList& opened, const QString& shown) override
    {
        for (const QString& file : opened)
            if (!files.contains(file))
                files.append(file);
        active = files.contains(shown) ? shown : QString();
    }
    void openNote(const QString&) override {}
    void openWebPage(const QString& address) override { pages.append(address); }
};

const QString kName = QStringLiteral("fuzz");

void loadInto(WorkspaceStore& store, RecordedDocuments& documents)
{
    documents.closeAll();
    WorkspaceLoad how;
    how.startup = true;
    FUZZ_CHECK(store.load(kName, how, true));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static WorkspaceSections sections; // none of the window's own: only the documents
    RecordedDocuments documents;
    WorkspaceStore store(documents, sections);
    {
        QFile file(WorkspaceStore::fileOf(kName));
        FUZZ_CHECK(WorkspaceStore::folder().isEmpty() || QDir().mkpath(WorkspaceStore::folder()));
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    loadInto(store, documents);
    for (const QString& file : std::as_const(documents.files))
        FUZZ_CHECK(!file.isEmpty());
    const QStringList files = documents.files;
    const QString active = documents.active;

    WorkspaceParts parts;
    FUZZ_CHECK(store.save(kName, parts, kName, WorkspaceStore::Mode::Full, true, true));
    loadInto(store, documents);
    FUZZ_CHECK(documents.files == files);
    FUZZ_CHECK(documents.active == active);
    return 0;
}
