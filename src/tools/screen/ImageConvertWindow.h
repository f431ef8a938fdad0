#pragma once
// The image-conversion window: page 0 saves the clipboard's picture as GIF, PNG and JPG files
// (by hand or whenever the picture changes), page 1 holds the screen video's settings and page 2
// shows a running recording. Its boxes move to and from their settings on showing and closing.
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QProcess>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class GlobalHotKey;
class PageSnapshot;
class QGroupBox;
class QKeySequenceEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTimer;

class ImageConvertWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ImageConvertWindow(QWidget* parent = nullptr);
    ~ImageConvertWindow() override;

    // Shows page `page` (0 conversion, 1 video) unless a recording runs, with the caption given.
    void open(int page, const QString& caption);
    int currentPage() const;

    // The pages the browser source pictures (null: none can be).
    void setPageSnapshot(PageSnapshot* pages) { m_pageSource = pages; }
    bool pageReady() const;
    // Selects the browser source with automatic saving off; false (nothing changed) when the
    // active tab shows no loaded page.
    bool selectBrowserSource();

    // Saves the clipboard's picture (`automatic`: only when it changed since the last save, and
    // messages only go to the log).
    void saveImage(bool automatic);
    // Saves `image` as the clipboard's picture would be saved.
    void saveCapture(const QImage& image, bool automatic);

    bool recording() const;
    void toggleRecording();
    // Joins the frames of the buffer folder into the video with ffmpeg.
    void makeVideo();
    // Records the screen area straight to the output video with ffmpeg's x11grab for `seconds`
    // (0: until stopped).
    void recordDirect(int seconds);
    void deleteFrames();
    // The converter's log window of the video being made or last made; null when none shows.
    QDialog* videoLog() const { return m_videoLog; }

    // Grabs the recording's hot key of the box for all programs; false with the reason kept
    // (Wayland, a combination another program holds).
    bool registerHotKey();
    bool hotKeyActive() const;
    // Places the capture rectangle with the border window.
    void pickRectangle();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildConvertPage();
    QWidget* buildVideoPage();
    void loadSettings();
    void storeSettings();
    void log(bool automatic, const QString& text);
    void addSavedRow(const QString& path, const QSize& size, qint64 bytes);
    QString selectedFile() const;
    void automaticChanged();
    void grabFrame();
    QRect captureArea() const;
    QString bufferFolder() const;
    void updateBufferWarning();
    bool rectangleNumbersValid();
    QString hotKeyText() const;
    void showStartCaption();
    QString recordingText() const;

    QStackedWidget* m_pages = nullptr;
    // page 0
    QRadioButton* m_sourceClipboard = nullptr;
    QRadioButton* m_sourceBrowser = nullptr;
    PageSnapshot* m_pageSource = nullptr;
    QComboBox* m_folder = nullptr;
    QLineEdit* m_prefix = nullptr;
    QLineEdit* m_index = nullptr;
    QGroupBox* m_gif = nullptr;
    QGroupBox* m_png = nullptr;
    QGroupBox* m_jpg = nullptr;
    QCheckBox* m_gifResize = nullptr;
    QCheckBox* m_pngResize = nullptr;
    QCheckBox* m_jpgResize = nullptr;
    QLineEdit* m_sizes[6] = {};
    QComboBox* m_colours = nullptr;
    QLineEdit* m_quality = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_last = nullptr;
    QCheckBox* m_onlyIfBigger = nullptr;
    QCheckBox* m_automatic = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QTimer* m_autoTimer = nullptr;
    QImage m_lastCapture;
    QString m_lastLoggedFolder;
    // page 1 and 2
    QRadioButton* m_areaActive = nullptr;
    QRadioButton* m_areaScreen = nullptr;
    QRadioButton* m_areaRect = nullptr;
    QLineEdit* m_rect[4] = {};
    QLineEdit* m_ffmpeg = nullptr;
    QLineEdit* m_output = nullptr;
    QLineEdit* m_command = nullptr;
    QLineEdit* m_buffer = nullptr;
    QCheckBox* m_askForSave = nullptr;
    QCheckBox* m_deletePrevious = nullptr;
    QCheckBox* m_autoVideo = nullptr;
    QCheckBox* m_showLog = nullptr;
    QCheckBox* m_openFolder = nullptr;
    QCheckBox* m_deleteFrames = nullptr;
    QCheckBox* m_cursor = nullptr;
    QCheckBox* m_runVideo = nullptr;
    QCheckBox* m_logKeypress = nullptr;
    QPointer<QDialog> m_videoLog; // the converter's log of the last video made
    QPushButton* m_startStop = nullptr;
    QPushButton* m_info = nullptr;
    QLabel* m_bufferWarning = nullptr;
    QTimer* m_frameTimer = nullptr;
    QRect m_recordArea;
    QProcess* m_ffmpegRun = nullptr;
    QString m_ffmpegOutput;
    bool m_directRecording = false;
    QKeySequenceEdit* m_hotKeyEdit = nullptr;
    GlobalHotKey* m_hotKey = nullptr;
    QString m_hotKeyProblem;
};
