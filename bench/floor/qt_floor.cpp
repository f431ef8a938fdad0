// The least a program on our toolkit holds: a main window with a menu bar, a tool bar, a tab
// page with one HTML editor and a status bar, and nothing of Norvane's own. bench_startup runs it
// beside the program and the peer editors, so that one run shows how much of the program's
// memory is the toolkit's and how much its own.
//
// The window takes the size Norvane's first start gives it (four fifths of the screen's work
// area), and a file named on the command line goes straight from its mapped pages into the
// editor, with no undo history kept for the load.
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    const char* menus[] = {"Állomány", "Szerkesztés", "Keresés", "Beszúrás", "Nézet", "Eszközök", "Műveletek", "Beállítások", "Súgó"};
    for (const char* title : menus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
        for (int i = 1; i <= 10; ++i)
            menu->addAction(QStringLiteral("Parancs %1").arg(i));
    }
    QToolBar* bar = window.addToolBar(QStringLiteral("Eszköztár"));
    for (const char* icon :
         {"document-new", "document-open", "document-save", "edit-cut", "edit-copy", "edit-paste", "edit-undo", "edit-redo", "edit-find"})
        bar->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), QString::fromLatin1(icon));

    auto* tabs = new QTabWidget;
    auto* editor = new QsciScintilla;
    editor->setLexer(new QsciLexerHTML(editor));
    editor->setMarginType(0, QsciScintilla::NumberMargin);
    editor->setMarginWidth(0, QStringLiteral("00000"));
    QString title = QStringLiteral("Névtelen 1");
    if (argc > 1) {
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (file.open(QIODevice::ReadOnly)) {
            // Mapped rather than read: a heap copy as large as the file would stay with the
            // process after it is freed, and the floor would no longer be the least.
            const qint64 size = file.size();
            const uchar* bytes = size > 0 ? file.map(0, size) : nullptr;
            // No change announced while loading: QScintilla would make a UTF-16 string of the
            // whole insertion, twice the file's size, and the heap keeps that much once freed.
            editor->SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, false);
            editor->SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK, 0UL);
            editor->SendScintilla(QsciScintilla::SCI_ALLOCATE, static_cast<unsigned long>(size) + 1);
            if (bytes)
                editor->SendScintilla(QsciScintilla::SCI_APPENDTEXT, static_cast<unsigned long>(size),
                                      reinterpret_cast<const char*>(bytes));
            editor->SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK, static_cast<unsigned long>(QsciScintilla::SC_MODEVENTMASKALL));
            editor->SendScintilla(QsciScintilla::SCI_SETUNDOCOLLECTION, true);
            editor->SendScintilla(QsciScintilla::SCI_SETSAVEPOINT);
            editor->SendScintilla(QsciScintilla::SCI_GOTOPOS, 0);
            if (bytes)
                file.unmap(const_cast<uchar*>(bytes));
            title = file.fileName().section(QLatin1Char('/'), -1);
        }
    }
    tabs->addTab(editor, title);
    window.setCentralWidget(tabs);
    window.statusBar()->showMessage(QStringLiteral("1: 1"));

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int w = area.width() * 4 / 5, h = area.height() * 4 / 5;
    window.setGeometry(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2, w, h);
    window.show();
    return app.exec();
}
