#pragma once
// The small window of nine pages that several commands borrow ("frmpopupwindows"): made on
// first use through the window table and kept. Each page belongs to the part that registers
// it; the window only switches pages, sizes and captions itself, and shows the page plainly or
// modally. Pages with save buttons ("Rendben"/"Mégse" below the page) report whether the page
// was saved.
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <array>
#include <functional>

class QPushButton;
class QStackedWidget;
class WindowTable;

class PopupWindows : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPages = 9;
    static const QString kWindowName;

    struct Page
    {
        // Builds the page's content on first show (parented to the window's page stack).
        std::function<QWidget*(QWidget* parent)> make;
        // Runs each time before the page shows (fills it from the settings, resets it).
        std::function<void(QWidget* page)> showing;
        // The "Rendben" button below the page; a page without it has no save buttons.
        std::function<void(QWidget* page)> save;
        QSize size;
        bool modal = false;
        bool closesWhenInactive = false; // losing activation closes it
        QString helpKey;
    };

    explicit PopupWindows(WindowTable& windows, QObject* parent = nullptr);
    ~PopupWindows() override;

    void setPage(int index, Page page);
    bool hasPage(int index) const;
    // The page's widget, built (and the window made) when needed; nullptr without a page.
    QWidget* pageWidget(int index);
    QDialog* window() const { return m_window; }
    int currentPage() const { return m_current; }

    // Shows the page without waiting; false when no part registered it.
    bool show(int index, const QString& caption);
    // Shows the page modally; true when its save button closed it.
    bool exec(int index, const QString& caption);
    // Closes the window from a page with buttons of its own (or a choice made in it): `saved`
    // runs the page's save step and makes exec() report it.
    void finish(bool saved);
signals:
    // F1 on the window: the help page of the page in front.
    void helpRequested(const QString& key);

private:
    QDialog* makeWindow();
    bool prepare(int index, const QString& caption);
    void saveCurrent();

    WindowTable& m_windows;
    QPointer<QDialog> m_window;
    QStackedWidget* m_stack = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    std::array<Page, kPages> m_pages;
    std::array<QWidget*, kPages> m_built{};
    int m_current = -1;
    bool m_saved = false;
};
