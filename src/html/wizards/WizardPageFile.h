#pragma once
// What the page wizards share about the files they write: the "Projects" folder they start
// in, the page-name picker, the throw-away test copy beside the page and the page file, written
// in the character set its head declares.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

#include "utils/Encoding.h"

class QGroupBox;
class QLineEdit;
class QWidget;

namespace wizardFile {

QString projectsFolder();
// Setting 7 ("Browse") on: the wizards' file pickers start in the folder of their task.
bool browseFromTaskFolder();
// The full path of a typed page name; a name without a folder goes into "Projects".
QString pagePath(const QString& typed);
// Asks for the name of the page to create, starting at `current`'s folder; empty on Cancel.
QString askPageName(QWidget* parent, const QString& current);
// The character set the page's head declares: the "charset" of its first meta tag that names
// one; empty when none does.
QString declaredCharset(const QStringList& lines);
// The page's file: every line ended by the line end of new documents, in the declared character
// set, UTF-8 (without a mark) when it declares none. A character the set lacks, or one that the
// program's own 8-bit page would read back as another, is written as a numeric character
// reference. `encoding` is how the program reads the bytes back.
struct PageBytes
{
    QByteArray bytes;
    Encoding encoding;
};
PageBytes pageBytes(const QStringList& lines);
// Writes pageBytes atomically; the error, empty on success. `written` gets the encoding.
QString writePage(const QString& file, const QStringList& lines, Encoding* written = nullptr);

// The group that names the page to create: an edit (returned in `edit`) and a browse button
// that asks for the name.
QGroupBox* pageNameGroup(QWidget* parent, const QString& caption, const char* groupName, const char* editName, const char* buttonName,
                         QLineEdit*& edit);

// The throw-away copy of a test view. It stands in the page's folder, so that the page's
// relative links resolve, under setting 31's name (with ".html" when it has no extension, since
// the browser tells a page by its extension) or, when a file of that name is there, that name
// with "-2", "-3" ...: the file is created anew and never written over one that exists. It is
// removed before the next test and when the dialog closes, but only while it is still the file
// written here: what stands under its name then is not the program's to delete.
class TestPage
{
public:
    // Writes the lines as writePage does (pageBytes), to a new file in `folder`; the error, empty on
    // success. `path` is the file written, or the name tried when none could be.
    QString write(const QString& folder, const QStringList& lines, QString& path);
    void remove();
    QString path() const { return m_path; }

private:
    QString m_path;
    std::array<qint64, 5> m_written = {}; // what tells the file written apart from one made in its place
};

} // namespace wizardFile
