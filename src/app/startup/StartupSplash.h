#pragma once
// The window shown while the program starts: the program's name on its blue, and the step the
// start-up is at. It goes when the main window has shown.
#include <QObject>
#include <QString>

class QSplashScreen;

class StartupSplash : public QObject
{
    Q_OBJECT
public:
    StartupSplash();
    ~StartupSplash() override;

    void show();
    void showStep(const QString& text);
    void close();
    bool isVisible() const;

private:
    QSplashScreen* m_splash = nullptr;
};
