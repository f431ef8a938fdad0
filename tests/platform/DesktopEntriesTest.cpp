// The desktop's application entries: reading a file, the folders' order, the entries offered
// for a type, and the words of an entry's command.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/DesktopEntries.h"

namespace {
// Checks desktop entries from their text to the program they start. Parsing and command splitting
// are tried on plain strings, then entries are written into two folders, read as one list and
// narrowed to those offered for given types or belonging to a given program. The order of the
// folders given to readAll decides which of two entries with the same id counts. The last test
// resolves an entry's command to a program, with an empty string when there is none.
void write(const QString& path, const QByteArray& text)
{
    // Entries may lie in subfolders that do not exist yet, such as system/kde.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

TEST(DesktopEntries, ReadsTheEntryGroupWithItsHungarianName)
{
    // The action group at the end repeats Exec and Name; its values must not replace those of the
    // main group.
    const DesktopEntry e = desktopentries::parse(QStringLiteral("[Desktop Entry]\n"
                                                                "Type=Application\n"
                                                                "Name=Text Editor\n"
                                                                "Name[hu]=Szövegszerkesztő\n"
                                                                "Exec=gedit %U\n"
                                                                "MimeType=text/plain;text/html;\n"
                                                                "X-AppVersion=44.2\n"
                                                                "[Desktop Action new-window]\n"
                                                                "Exec=gedit --new-window\n"
                                                                "Name=Other\n"),
                                                 QStringLiteral("gedit.desktop"));
    // Name[hu] is preferred to the plain Name.
    EXPECT_EQ(e.name, QStringLiteral("Szövegszerkesztő"));
    EXPECT_EQ(e.exec, QStringLiteral("gedit %U"));
    EXPECT_EQ(e.version, QStringLiteral("44.2"));
    // The semicolon that ends the list adds no empty type.
    EXPECT_EQ(e.mimeTypes, (QStringList{QStringLiteral("text/plain"), QStringLiteral("text/html")}));
    EXPECT_TRUE(desktopentries::isValid(e));
    // A link entry, or one without a command, is no application.
    EXPECT_FALSE(desktopentries::isValid(desktopentries::parse(QStringLiteral("[Desktop Entry]\nType=Link\nName=a\nExec=a\n"))));
    EXPECT_FALSE(desktopentries::isValid(desktopentries::parse(QStringLiteral("[Desktop Entry]\nType=Application\nName=a\n"))));
}

TEST(DesktopEntries, ExecWordsFollowTheirOwnQuoting)
{
    QStringList words;
    ASSERT_TRUE(desktopentries::execWords(QStringLiteral("\"/opt/my app/run\" --open=%f \"a \\\"\\$\\`\\\\ b\" 'x y'"), words));
    EXPECT_EQ(words,
              (QStringList{QStringLiteral("/opt/my app/run"), QStringLiteral("--open=%f"), QStringLiteral("a \"$`\\ b"),
                           QStringLiteral("'x"), QStringLiteral("y'")}));
    // A quote left open makes the whole command fail.
    EXPECT_FALSE(desktopentries::execWords(QStringLiteral("app \"unclosed %f"), words));
}

TEST(DesktopEntries, EarlierFoldersHideLaterOnesAndTypesChooseTheOffer)
{
    QTemporaryDir dir;
    const QString user = dir.filePath(QStringLiteral("user")), system = dir.filePath(QStringLiteral("system"));
    const QByteArray head = "[Desktop Entry]\nType=Application\n";
    write(user + QStringLiteral("/edit.desktop"), head + "Name=Mine\nExec=mine %f\nMimeType=text/html;\n");
    write(system + QStringLiteral("/edit.desktop"), head + "Name=Theirs\nExec=theirs %f\nMimeType=text/html;\n");
    // A hidden entry in the earlier folder also takes away the system's entry with the same id,
    // although that one is not hidden.
    write(user + QStringLiteral("/gone.desktop"), head + "Name=Gone\nExec=x\nHidden=true\n");
    write(system + QStringLiteral("/gone.desktop"), head + "Name=Gone\nExec=x\nMimeType=text/plain;\n");
    const QString viewer = dir.filePath(QStringLiteral("bin/viewer"));
    write(viewer, "#!/bin/sh\n");
    QFile::setPermissions(viewer, QFile::ReadOwner | QFile::ExeOwner);
    // A second path to the same program, looked up further down.
    QFile::link(viewer, dir.filePath(QStringLiteral("viewer-link")));
    // The subfolder becomes part of the id: kde/view.desktop is known as kde-view.desktop.
    write(system + QStringLiteral("/kde/view.desktop"),
          head + "Name=Viewer\nX-AppVersion=2.1\nExec=" + viewer.toUtf8() + " %f\nMimeType=text/plain;\n");
    // NoDisplay, like the missing TryExec program below, does not keep an entry out of the full
    // list, only out of the offer for a type.
    write(system + QStringLiteral("/quiet.desktop"), head + "Name=Quiet\nExec=q\nNoDisplay=true\nMimeType=text/plain;\n");
    write(system + QStringLiteral("/absent.desktop"),
          head + "Name=Absent\nExec=absent\nTryExec=no-such-program-here\nMimeType=text/plain;\n");

    const QList<DesktopEntry> all = desktopentries::readAll({user, system});
    QStringList names;
    for (const DesktopEntry& e : all)
        names << e.name;
    // The order is by name. By id, Viewer (kde-view) would stand before Quiet.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Absent"), QStringLiteral("Mine"), QStringLiteral("Quiet"), QStringLiteral("Viewer")}));

    // text/html inherits text/plain: both kinds of entry are offered, the hidden and absent not.
    names.clear();
    for (const DesktopEntry& e : desktopentries::forTypes(all, {QStringLiteral("text/html"), QStringLiteral("text/plain")}))
        names << e.id;
    EXPECT_EQ(names, (QStringList{QStringLiteral("edit.desktop"), QStringLiteral("kde-view.desktop")}));

    // A test program finds its entry through a link too; a namesake elsewhere does not.
    EXPECT_EQ(desktopentries::caption(desktopentries::forProgram(all, dir.filePath(QStringLiteral("viewer-link")))),
              QStringLiteral("Viewer v2.1"));
    // The same file name in another folder is no match, and no match gives an entry with an empty
    // name.
    EXPECT_TRUE(desktopentries::forProgram(all, dir.filePath(QStringLiteral("user/viewer"))).name.isEmpty());
    // Absent has this word as its TryExec, which does not make it the entry of that program.
    EXPECT_TRUE(desktopentries::forProgram(all, QStringLiteral("no-such-program-here")).name.isEmpty());
}

TEST(DesktopEntries, TheProgramAFileStarts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("browser.desktop"));
    // The action group stands first here, so taking the first Exec in the file would give the
    // wrong command.
    write(path, "[Desktop Action new]\nExec=/nonexistent/other\n[Desktop Entry]\nType=Application\nName=B\nExec=sh -c %u\n");
    // The bare word "sh" is resolved to a full path, and the arguments after it are left out.
    EXPECT_TRUE(desktopentries::program(desktopentries::read(path)).endsWith(QLatin1String("/sh")));
    // A file that cannot be read gives an entry without a command, hence no program.
    EXPECT_EQ(desktopentries::program(desktopentries::read(dir.filePath(QStringLiteral("none.desktop")))), QString());
    // An absolute first word that is no file, and a quote left open, start nothing.
    for (const char* exec : {"/nonexistent/browser %u", "\"sh -c %u"}) {
        // Nothing but the command is filled in, so the empty result can be laid to the command
        // alone.
        DesktopEntry e;
        e.exec = QString::fromUtf8(exec);
        EXPECT_EQ(desktopentries::program(e), QString()) << exec;
    }
}
