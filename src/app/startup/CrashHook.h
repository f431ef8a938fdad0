#pragma once
// Our own crash reporter. A C++ exception that escapes an event handler, or std::terminate,
// saves the settings and the workspace through the registered routine and tells the user; a
// fatal signal only records that a crash happened (nothing else is safe there), and the next
// start says so.
#include <QApplication>
#include <functional>

namespace CrashHook {
// Installs the terminate handler and the signal handlers; the marker lives at `markerFile`.
void install(const QString& markerFile);
// What to save when an exception is caught (settings file part 0 and the workspace).
void setSaveRoutine(std::function<void()> save);
void runSaveRoutine();
// Takes a picture of the program's window into the file given, when std::terminate ends the
// program (a fatal signal takes none).
void setPictureRoutine(std::function<void(const QString& file)> take);
// The picture beside the marker.
QString pictureOf(const QString& markerFile);
// A crash marker left by the previous run: removes it and returns true; `kind` gets its text
// ("crash" after a fatal signal, "terminate").
bool takeMarker(const QString& markerFile, QString* kind = nullptr);
} // namespace CrashHook

// The application with a guarded event delivery.
class NorvaneApplication : public QApplication
{
public:
    NorvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};
