#pragma once
// The window shown while the program starts ("frmlogo"): the logo, the version and the step the
// start-up is at. It fades in: each step makes it more opaque, the twelfth fully. It takes no
// input and goes when the main window has shown.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPixmap;

// The splash's opacity (of 255): 100 at first, 14 more per step, never above 255.
struct SplashFade
{
    int opacity = 100;
    void step() { opacity = qMin(255, opacity + 14); }
};

class StartupSplash : public QObject
{
    Q_OBJECT
public:
    StartupSplash();
    ~StartupSplash() override;

    void show();
    // A step's text, left-aligned (a file being loaded goes right-aligned).
    void showStep(const QString& text);
    void showProgressText(const QString& text, Qt::Alignment alignment);
    void close();
    bool isVisible() const;

    int opacity() const { return m_fade.opacity; }
    QWidget* window() const { return m_window; }
    QString progressText() const;
    bool showsLogo() const;
    // The program's logo, which the about box shows too.
    static QPixmap logoPicture();
    // "Indítás..." on a Hungarian system, else "Starting...".
    static QString startingText(bool hungarianSystem);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    QLabel* m_logo = nullptr;
    QLabel* m_progress = nullptr;
    SplashFade m_fade;
};
