/*
 * Saves pictures from the clipboard or the browser page as GIF, PNG and JPG, and records the
 * screen into a video. The window has three pages: 0 converts pictures, 1 sets up the video, 2 is
 * one large button shown while recording. toggleRecording() starts and stops: a timer writes
 * numbered JPEG frames into the buffer folder, and makeVideo() passes them to ffmpeg.
 * recordDirect() lets ffmpeg film the screen itself instead. The widgets hold the working state;
 * loadSettings() fills them once and closeEvent() writes them back.
 */
#include "tools/screen/ImageConvertWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImageWriter>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QPainter>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/widgets/KeyCombinationEdit.h"
#include "core/capabilities/PageSnapshot.h"
#include "core/messages/DisplayTextRules.h"
#include "core/messages/Messages.h"
#include "documents/filesystem/BackgroundDeletion.h"
#include "core/settings/Settings.h"
#include "platform/DesktopLauncher.h"
#include "platform/GlobalHotKey.h"
#include "tools/screen/CaptureRectangleWindow.h"
#include "tools/screen/ImageOutputs.h"
#include "tools/screen/ScreenPixels.h"
#include "tools/screen/ScreenVideo.h"

namespace {
// A width of 0 leaves the box free to grow. The object names matter here: automaticChanged() and
// the video log find widgets by them.
QLineEdit* edit(QWidget* parent, const char* name, int width = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (width > 0)
        e->setMaximumWidth(width);
    return e;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QString dataFolder()
{
    QString d = ProgramFolders::dataDir();
    // The closing slash lets callers append a relative path directly.
    return d.endsWith(QLatin1Char('/')) ? d : d + QLatin1Char('/');
}

QString ffmpegOnPath()
{
    // Gives an empty string when no such program is on the PATH; the callers test for that.
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}
} // namespace

ImageConvertWindow::ImageConvertWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmimageconvert"));
    // The order in which pages are added fixes their numbers, and the rest of the class uses 0, 1
    // and 2 as literals.
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("page"));
    m_pages->addWidget(buildConvertPage());
    m_pages->addWidget(buildVideoPage());
    // The recording page is itself a button, so a click anywhere on it stops the recording.
    m_info = new QPushButton(this);
    m_info->setObjectName(QStringLiteral("btninfo1"));
    m_info->setMinimumHeight(200);
    connect(m_info, &QPushButton::clicked, this, &ImageConvertWindow::toggleRecording);
    m_pages->addWidget(m_info);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    m_autoTimer = new QTimer(this);
    m_autoTimer->setInterval(100);
    // Ten times a second the clipboard is looked at. The first tick that finds the window hidden
    // ends the timer, so nothing is saved unseen.
    connect(m_autoTimer, &QTimer::timeout, this, [this] {
        if (isVisible())
            saveImage(true);
        else
            m_autoTimer->stop();
    });
    m_frameTimer = new QTimer(this);
    // At 15 ms there are at most about 66 frames a second. Grabbing and saving run in the same
    // thread, so a slow disk or a large area gives fewer.
    m_frameTimer->setInterval(15);
    connect(m_frameTimer, &QTimer::timeout, this, &ImageConvertWindow::grabFrame);
    m_hotKey = new GlobalHotKey(this);
    connect(m_hotKey, &GlobalHotKey::pressed, this, &ImageConvertWindow::toggleRecording);
    // Comes last because it fills widgets that both page builders must have created.
    loadSettings();
}

ImageConvertWindow::~ImageConvertWindow()
{
    // Covers the direct recording only. The process is a child object of the window, so it is
    // ended here first, with a wait of at most two seconds.
    if (m_ffmpegRun && m_ffmpegRun->state() != QProcess::NotRunning) {
        m_ffmpegRun->kill();
        m_ffmpegRun->waitForFinished(2000);
    }
}

QWidget* ImageConvertWindow::buildConvertPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pg1"));
    auto* source = new QGroupBox(QStringLiteral("Kép forrása és elkészítése"), page);
    source->setObjectName(QStringLiteral("grp_screen3"));
    m_sourceClipboard = new QRadioButton(QStringLiteral("Vágólap"), source);
    m_sourceClipboard->setObjectName(QStringLiteral("chk_screen3"));
    m_sourceClipboard->setChecked(true);
    m_sourceBrowser = new QRadioButton(QStringLiteral("Aktuális böngészőablakról képernyőkép"), source);
    m_sourceBrowser->setObjectName(QStringLiteral("chk_screen17"));
    // Only a loaded page can be pictured; without one the clipboard stays the source.
    connect(m_sourceBrowser, &QRadioButton::clicked, this, [this] {
        if (!pageReady()) {
            nrv::messages().showBox(nrv::texts().message(131));
            m_sourceClipboard->setChecked(true);
        }
    });
    // Shown but disabled, so it can never be the chosen source.
    auto* files = new QRadioButton(QStringLiteral("Állományok (fejlesztés)"), source);
    files->setObjectName(QStringLiteral("chk_screen4"));
    files->setEnabled(false);
    auto* sourceLayout = new QVBoxLayout(source);
    sourceLayout->addWidget(m_sourceClipboard);
    sourceLayout->addWidget(m_sourceBrowser);
    sourceLayout->addWidget(files);

    auto* place = new QGroupBox(QStringLiteral("Mentés helye és fájlneve"), page);
    place->setObjectName(QStringLiteral("grp_screen1"));
    m_folder = new QComboBox(place);
    m_folder->setObjectName(QStringLiteral("edtdir"));
    m_folder->setEditable(true);
    m_prefix = edit(place, "edt_screen1", 120);
    m_index = edit(place, "edt_screen2", 60);
    auto* openFolder = new QPushButton(QStringLiteral("..."), place);
    openFolder->setObjectName(QStringLiteral("btnscreen1"));
    openFolder->setToolTip(nrv::texts().word(7));
    connect(openFolder, &QPushButton::clicked, this,
            [this] { nrv::launcher().showInFileManager(imageOutputs::normalisedFolder(m_folder->currentText()), true); });
    auto* placeLayout = new QHBoxLayout(place);
    placeLayout->addWidget(m_folder, 1);
    placeLayout->addWidget(openFolder);
    placeLayout->addWidget(m_prefix);
    placeLayout->addWidget(m_index);

    // The tick of each group box is the switch of its format: saveCapture() reads it to decide
    // whether that file is written, and Qt disables the fields inside an unticked box.
    auto formatBox = [page](const char* name, const QString& caption) {
        auto* box = new QGroupBox(caption, page);
        box->setObjectName(QString::fromLatin1(name));
        box->setCheckable(true);
        return box;
    };
    m_gif = formatBox("grp_screen2", QStringLiteral("GIF kép beállítások"));
    m_png = formatBox("grp_screen4", QStringLiteral("PNG kép beállítások"));
    m_jpg = formatBox("grp_screen12", QStringLiteral("JPG kép beállítások"));
    const QString resizeCaption = QStringLiteral("Magasság * szélesség");
    m_gifResize = check(m_gif, "chk_screen2", resizeCaption);
    m_pngResize = check(m_png, "chkscreen5", resizeCaption);
    m_jpgResize = check(m_jpg, "chkscreen12", resizeCaption);
    // The position in the array counts, not the number in the name. The pairs follow GIF, PNG,
    // JPG, each as width then height, in the order loadSettings() and saveCapture() use.
    const char* sizeNames[6] = {"edtscreen1", "edtscreen2", "edtscreen3", "edtscreen4", "edtscreen12", "edtscreen11"};
    QGroupBox* owners[3] = {m_gif, m_png, m_jpg};
    QCheckBox* resizes[3] = {m_gifResize, m_pngResize, m_jpgResize};
    for (int f = 0; f < 3; ++f) {
        auto* row = new QHBoxLayout(owners[f]);
        row->addWidget(resizes[f]);
        for (int k = 0; k < 2; ++k) {
            // For format f and field k the place is f * 2 + k: the PNG height, with f = 1 and k =
            // 1, is field 3.
            m_sizes[f * 2 + k] = edit(owners[f], sizeNames[f * 2 + k], 60);
            row->addWidget(m_sizes[f * 2 + k]);
        }
        if (f == 0) {
            auto* label = new QLabel(QStringLiteral("Konvertálás"), m_gif);
            label->setObjectName(QStringLiteral("lbl_screen1"));
            m_colours = new QComboBox(m_gif);
            m_colours->setObjectName(QStringLiteral("lstcolors"));
            m_colours->addItems(imageOutputs::reductionNames());
            m_colours->setToolTip(label->text());
            row->addWidget(label);
            row->addWidget(m_colours, 1);
        } else if (f == 2) {
            row->addWidget(new QLabel(QStringLiteral("Minőség (0..99)"), m_jpg));
            m_quality = edit(m_jpg, "edtjpg1", 40);
            // Two characters keep typed values within 0 to 99.
            m_quality->setMaxLength(2);
            row->addWidget(m_quality);
        }
        row->addStretch();
    }

    auto* results = new QGroupBox(QStringLiteral("Elkészült fájlok és az utolsó fájl képe (Átméretezés: Kattints a képre)"), page);
    results->setObjectName(QStringLiteral("grp_screen5"));
    // Row 0 is a header made of ordinary cells, and row 1 starts empty. addSavedRow() fills that
    // empty row before it adds new ones, and selectedFile() refuses row 0.
    m_grid = new QTableWidget(2, 5, results);
    m_grid->setObjectName(QStringLiteral("sg"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->hide();
    const QStringList header{nrv::texts().word(27), nrv::texts().word(138), nrv::texts().word(139), QString(),
                             nrv::texts().word(12) + QStringLiteral("(b)")};
    for (int c = 0; c < 5; ++c)
        m_grid->setItem(0, c, new QTableWidgetItem(header.at(c)));
    m_grid->setColumnWidth(1, 45);
    m_grid->setColumnWidth(2, 45);
    // The hidden column holds the folder of each file, so selectedFile() can build the full path
    // even after the folder box has changed.
    m_grid->setColumnHidden(3, true);
    m_grid->setColumnWidth(4, 65);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* scroll = new QScrollArea(results);
    scroll->setObjectName(QStringLiteral("imgscrollbox"));
    m_last = new QLabel(scroll);
    m_last->setObjectName(QStringLiteral("imglast"));
    // The label scales its picture to its own size; saveCapture() resizes it to the image, so it
    // is first shown at full size.
    m_last->setScaledContents(true);
    scroll->setWidget(m_last);
    scroll->setMinimumSize(200, 150);
    auto* resultButtons = new QVBoxLayout;
    auto addButton = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, results);
        b->setObjectName(QString::fromLatin1(name));
        resultButtons->addWidget(b);
        return b;
    };
    connect(addButton("btn_screen2", QStringLiteral("Megnyitás")), &QPushButton::clicked, this, [this] {
        if (const QString f = selectedFile(); !f.isEmpty())
            nrv::launcher().openUrl(QUrl::fromLocalFile(f));
    });
    connect(addButton("btn_screen3", QStringLiteral("Kijelölés")), &QPushButton::clicked, this, [this] {
        if (const QString f = selectedFile(); !f.isEmpty())
            nrv::launcher().showInFileManager(f, false);
    });
    connect(addButton("btn_screen4", QStringLiteral("Ürítés")), &QPushButton::clicked, this, [this] {
        // Going down to one row drops the results and keeps the header; going back to two restores
        // the empty row addSavedRow() expects.
        m_grid->setRowCount(1);
        m_grid->setRowCount(2);
    });
    resultButtons->addStretch();
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (const QString f = selectedFile(); !f.isEmpty())
            nrv::launcher().openUrl(QUrl::fromLocalFile(f));
    });
    auto* resultsLayout = new QHBoxLayout(results);
    resultsLayout->addWidget(m_grid, 2);
    resultsLayout->addWidget(scroll, 1);
    resultsLayout->addLayout(resultButtons);

    auto* save = new QPushButton(QStringLiteral("Mentés"), page);
    save->setObjectName(QStringLiteral("btn_screen1"));
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, [this] { saveImage(false); });
    auto* close = new QPushButton(nrv::texts().word(2), page);
    close->setObjectName(QStringLiteral("btncancel1"));
    // Goes through close() and so through closeEvent(), where the settings are stored and the hot
    // key is released.
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* options = new QGroupBox(nrv::texts().word(28), page);
    options->setObjectName(QStringLiteral("grpscreen1"));
    m_onlyIfBigger = check(options, "chk_screen6", QStringLiteral("Átméretezés csak ha nagyobb"));
    m_automatic = check(options, "chk_screen1", QStringLiteral("Automatikus mentés"));
    // Connected to toggled() and not clicked(), so changes made from code, as in closeEvent() and
    // selectBrowserSource(), also start or stop the timer.
    connect(m_automatic, &QCheckBox::toggled, this, &ImageConvertWindow::automaticChanged);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(m_onlyIfBigger);
    optionsLayout->addWidget(m_automatic);
    m_log = new QPlainTextEdit(page);
    m_log->setObjectName(QStringLiteral("mlog"));
    m_log->setReadOnly(true);
    m_log->setMaximumHeight(80);

    auto* top = new QHBoxLayout;
    top->addWidget(source);
    top->addWidget(place, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(options);
    bottom->addWidget(m_log, 1);
    auto* bottomButtons = new QVBoxLayout;
    bottomButtons->addWidget(save);
    bottomButtons->addWidget(close);
    bottom->addLayout(bottomButtons);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(m_gif);
    layout->addWidget(m_png);
    layout->addWidget(m_jpg);
    layout->addWidget(results, 1);
    layout->addLayout(bottom);
    return page;
}

QWidget* ImageConvertWindow::buildVideoPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pg2"));
    auto* area = new QGroupBox(QStringLiteral("Fotózási terület"), page);
    area->setObjectName(QStringLiteral("grp_screen7"));
    m_areaActive = new QRadioButton(QStringLiteral("Aktív ablak"), area);
    m_areaActive->setObjectName(QStringLiteral("chk_screen8"));
    m_areaScreen = new QRadioButton(QStringLiteral("Teljes képernyő"), area);
    m_areaScreen->setObjectName(QStringLiteral("chk_screen10"));
    m_areaRect = new QRadioButton(QStringLiteral("Megadott terület"), area);
    m_areaRect->setObjectName(QStringLiteral("chk_screen9"));
    m_areaRect->setToolTip(QStringLiteral("Ablak bal felső sarka - Ablak szélessége, magassága"));
    auto* areaLayout = new QHBoxLayout(area);
    areaLayout->addWidget(m_areaActive);
    areaLayout->addWidget(m_areaScreen);
    areaLayout->addWidget(m_areaRect);
    // The four boxes are left, top, width and height, in the order in which QRect takes them.
    const char* rectNames[4] = {"edtscreen5", "edtscreen6", "edtscreen7", "edtscreen8"};
    for (int i = 0; i < 4; ++i) {
        m_rect[i] = edit(area, rectNames[i], 60);
        areaLayout->addWidget(m_rect[i]);
    }
    auto* pickRect = new QPushButton(QStringLiteral("..."), area);
    pickRect->setObjectName(QStringLiteral("btn_setCustomSize"));
    pickRect->setMaximumWidth(32);
    connect(pickRect, &QPushButton::clicked, this, &ImageConvertWindow::pickRectangle);
    areaLayout->addWidget(pickRect);

    auto* making = new QGroupBox(QStringLiteral("Videókészítés"), page);
    making->setObjectName(QStringLiteral("grp_screen9"));
    m_ffmpeg = edit(making, "edtscreen9");
    m_output = edit(making, "edtscreen10");
    m_command = edit(making, "edtcommandline");
    m_buffer = edit(making, "edtpath");
    m_askForSave = check(making, "chk_screen13", QStringLiteral("Hely megadása mentéskor"));
    m_deletePrevious = check(making, "chk_screen19", QStringLiteral("Előző állomány törlése"));
    auto* form = new QFormLayout(making);
    // The command line comes first; the rows below it say what each of its placeholders stands for.
    form->addRow(QStringLiteral("Parancssor:"), m_command);
    form->addRow(new QLabel(QStringLiteral("ahol:"), making));
    form->addRow(QStringLiteral("%FFMPEGEXEPATH% = az FFmpeg program:"), m_ffmpeg);
    form->addRow(QStringLiteral("%OUTPUTVIDEOPATH% = a készülő videó:"), m_output);
    form->addRow(QStringLiteral("%IMAGEFILESPATH% = a képkockák mappája:"), m_buffer);
    auto* makingChecks = new QHBoxLayout;
    makingChecks->addWidget(m_askForSave);
    makingChecks->addWidget(m_deletePrevious);
    form->addRow(makingChecks);

    auto* settings = new QGroupBox(nrv::texts().word(28), page);
    settings->setObjectName(QStringLiteral("grp_screen6"));
    m_autoVideo = check(settings, "chk_screen11", QStringLiteral("Felvételt követően automatikus videókészítés"));
    m_showLog = check(settings, "chk_screen14", QStringLiteral("Videókészítési napló megjelenítése (ajánlott)"));
    m_openFolder = check(settings, "chk_screen12", QStringLiteral("Elkészült videó helyének automatikus megnyitása"));
    m_deleteFrames = check(settings, "chk_screen15", QStringLiteral("Videó elkészítése után a képernyőfelvételek törlése (nem ajánlott)"));
    m_cursor = check(settings, "chk_screen16", QStringLiteral("Egérkurzor megjelenítése"));
    m_runVideo = check(settings, "chk_screen18", QStringLiteral("Elkészült videó futtatása"));
    m_logKeypress = check(settings, "chk_screen20", QStringLiteral("Napló bezárása csak gombnyomásra"));
    m_hotKeyEdit = new KeyCombinationEdit(settings);
    m_hotKeyEdit->setObjectName(QStringLiteral("hotkey"));
    m_hotKeyEdit->setToolTip(QStringLiteral("Indítás/leállítás"));
    auto* saveHotKey = new QPushButton(nrv::texts().word(9), settings);
    saveHotKey->setObjectName(QStringLiteral("btn_saveHotkey"));
    // Only this button reports a failed key with a message box; open() registers the key too, but
    // leaves the problem to the tool tip.
    connect(saveHotKey, &QPushButton::clicked, this, [this] {
        if (!registerHotKey())
            nrv::messages().showBox(m_hotKeyProblem);
    });
    auto* settingsLayout = new QVBoxLayout(settings);
    for (QCheckBox* c : {m_autoVideo, m_showLog, m_logKeypress, m_openFolder, m_deleteFrames, m_cursor, m_runVideo})
        settingsLayout->addWidget(c);
    auto* hotKeyRow = new QHBoxLayout;
    hotKeyRow->addWidget(new QLabel(QStringLiteral("Indítás/leállítás"), settings));
    hotKeyRow->addWidget(m_hotKeyEdit);
    hotKeyRow->addWidget(saveHotKey);
    hotKeyRow->addStretch();
    settingsLayout->addLayout(hotKeyRow);
    // A hidden console cannot answer an overwrite question: without the log the old file goes.
    auto couple = [this] {
        m_deletePrevious->setEnabled(m_showLog->isChecked());
        if (!m_showLog->isChecked())
            m_deletePrevious->setChecked(true);
    };
    // Without a visible log the tick for deleting the previous file is set and locked. When the
    // log is shown again the box is freed but stays ticked.
    connect(m_showLog, &QCheckBox::toggled, this, couple);

    auto* steps = new QGroupBox(QStringLiteral("Videókészítés lépései"), page);
    steps->setObjectName(QStringLiteral("grp_screen10"));
    m_startStop = new QPushButton(nrv::texts().word(41), steps);
    m_startStop->setObjectName(QStringLiteral("btn_screen5"));
    connect(m_startStop, &QPushButton::clicked, this, &ImageConvertWindow::toggleRecording);
    auto* make = new QPushButton(QStringLiteral("Videókészítés [F9]"), steps);
    make->setObjectName(QStringLiteral("btn_screen6"));
    connect(make, &QPushButton::clicked, this, &ImageConvertWindow::makeVideo);
    auto* maintenance = new QPushButton(QStringLiteral("Karbantartás"), steps);
    maintenance->setObjectName(QStringLiteral("btn_screen7"));
    connect(maintenance, &QPushButton::clicked, this, &ImageConvertWindow::deleteFrames);
    // When frames are deleted after each video, the button for clearing them by hand is not needed
    // and is disabled.
    connect(m_deleteFrames, &QCheckBox::toggled, maintenance, [maintenance](bool on) { maintenance->setEnabled(!on); });
    auto* direct = new QPushButton(QStringLiteral("Közvetlen felvétel (ffmpeg x11grab)"), steps);
    direct->setObjectName(QStringLiteral("btn_screendirect"));
    direct->setToolTip(QStringLiteral("A kijelölt területet az ffmpeg közvetlenül videóba rögzíti, képkockák nélkül."));
    connect(direct, &QPushButton::clicked, this, [this] { recordDirect(0); });
    m_bufferWarning =
        new QLabel(QStringLiteral("A pufferkönyvtár nem üres: Képkockái Karbantartás nélkül a felvétel elejére fognak kerülni!"), steps);
    m_bufferWarning->setObjectName(QStringLiteral("lbl_screen20"));
    m_bufferWarning->setStyleSheet(QStringLiteral("color: red"));
    m_bufferWarning->setWordWrap(true);
    // Hidden until updateBufferWarning() finds frames left in the buffer folder.
    m_bufferWarning->hide();
    auto* stepsLayout = new QGridLayout(steps);
    stepsLayout->addWidget(m_startStop, 0, 0);
    stepsLayout->addWidget(new QLabel(QStringLiteral(">"), steps), 0, 1);
    stepsLayout->addWidget(make, 0, 2);
    stepsLayout->addWidget(new QLabel(QStringLiteral(">"), steps), 0, 3);
    stepsLayout->addWidget(maintenance, 0, 4);
    stepsLayout->addWidget(direct, 1, 0, 1, 5);
    stepsLayout->addWidget(m_bufferWarning, 2, 0, 1, 5);
    auto* close = new QPushButton(nrv::texts().word(2), page);
    close->setObjectName(QStringLiteral("btncancel2"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(area);
    layout->addWidget(making);
    layout->addWidget(settings);
    layout->addWidget(steps);
    layout->addWidget(close, 0, Qt::AlignRight);
    return page;
}

void ImageConvertWindow::loadSettings()
{
    // Empty settings are replaced by usable defaults in the boxes only; they reach the settings
    // when storeSettings() runs.
    Settings& s = nrv::settings();
    QString folder = s.text(Setting::ImageConvertSavePath);
    m_folder->setEditText(folder.isEmpty() ? dataFolder() : folder);
    m_prefix->setText(s.text(Setting::ImageConvertFileNamePrefix));
    m_index->setText(s.text(Setting::ImageConvertFileIndex).isEmpty() ? QStringLiteral("1") : s.text(Setting::ImageConvertFileIndex));
    m_gif->setChecked(s.flag(Setting::ImageConvertGIFEnablesave));
    m_png->setChecked(s.flag(Setting::ImageConvertPNGEnablesave));
    // JPG starts ticked each time. Its tick has no setting, and storeSettings() does not write
    // one.
    m_jpg->setChecked(true);
    m_gifResize->setChecked(s.flag(Setting::ImageConvertGIFResize));
    m_pngResize->setChecked(s.flag(Setting::ImageConvertPNGResize));
    m_jpgResize->setChecked(s.flag(Setting::ImageConvertJPGResize));
    const Setting sizes[6] = {Setting::ImageConvertGIFWidth,  Setting::ImageConvertGIFHeight, Setting::ImageConvertPNGWidth,
                              Setting::ImageConvertPNGHeight, Setting::ImageConvertJPGWidth,  Setting::ImageConvertJPGHeight};
    for (int i = 0; i < 6; ++i)
        m_sizes[i]->setText(s.text(sizes[i]));
    const int colour = s.integer(Setting::ImageConvertGIFColor);
    // An index outside the list falls back to entry 7: both -1 and a number equal to the count do
    // so.
    m_colours->setCurrentIndex(colour < 0 || colour >= m_colours->count() ? 7 : colour);
    m_quality->setText(s.text(Setting::ImageConvertJPGQuality));
    m_onlyIfBigger->setChecked(s.flag(Setting::ImageConvertResizeifBigger));

    // 1 is the active window, 2 the whole screen, 3 the given rectangle. Any other number selects
    // the active window, and the setting is corrected to 1 to match. storeSettings() uses the same
    // numbers.
    const int area = s.integer(Setting::CaptureVideoWindow);
    (area == 2 ? m_areaScreen : area == 3 ? m_areaRect : m_areaActive)->setChecked(true);
    if (area < 1 || area > 3)
        s.setInteger(Setting::CaptureVideoWindow, 1);
    // The settings are named right and bottom, but the values are used as width and height, as
    // captureArea() and pickRectangle() show.
    const Setting rect[4] = {Setting::CaptureVideoCustomSizeLeft, Setting::CaptureVideoCustomSizeTop, Setting::CaptureVideoCustomSizeRight,
                             Setting::CaptureVideoCustomSizeBottom};
    for (int i = 0; i < 4; ++i)
        m_rect[i]->setText(s.text(rect[i]));
    // The stored path wins if the file exists, then the program found on the PATH. If neither is
    // there, the stored text stays visible, and only an empty one becomes "/usr/bin/ffmpeg".
    QString ffmpeg = s.text(Setting::CaptureVideoFfmpegEXE);
    if (ffmpeg.isEmpty() || !QFileInfo::exists(ffmpeg))
        ffmpeg = ffmpegOnPath().isEmpty() ? ffmpeg : ffmpegOnPath();
    m_ffmpeg->setText(ffmpeg.isEmpty() ? QStringLiteral("/usr/bin/ffmpeg") : ffmpeg);
    const QString output = s.text(Setting::CaptureVideoOutputFile);
    m_output->setText(output.isEmpty() ? dataFolder() + QStringLiteral("Modules/FFmpeg/output.mp4") : output);
    const QString command = s.text(Setting::CaptureVideoCommandLine);
    m_command->setText(command.isEmpty() ? s.defaultText(Setting::CaptureVideoCommandLine) : command);
    const QString buffer = s.text(Setting::CaptureVideoPufferDir);
    m_buffer->setText(buffer.isEmpty() ? dataFolder() + QStringLiteral("CaptureVideo/") : buffer);
    m_askForSave->setChecked(s.flag(Setting::CaptureVideoAskForSave));
    m_deletePrevious->setChecked(s.flag(Setting::CaptureVideoDeletePrev));
    m_autoVideo->setChecked(s.flag(Setting::CaptureVideoAutoVideoConvert));
    m_showLog->setChecked(s.flag(Setting::CaptureVideoShowLog));
    m_openFolder->setChecked(s.flag(Setting::CaptureVideoAutoVideoOpen));
    m_deleteFrames->setChecked(s.flag(Setting::CaptureVideoDeleteShoots));
    m_cursor->setChecked(s.flag(Setting::CaptureVideoShowCursor));
    m_runVideo->setChecked(s.flag(Setting::CaptureVideoAutoRun));
    m_logKeypress->setChecked(s.flag(Setting::CaptureVideoShowLogKeypress));
    // toggled() does not come when the loaded value equals the box's present state, so the lock is
    // set here directly.
    m_deletePrevious->setEnabled(m_showLog->isChecked());
    QString keys = s.text(Setting::CaptureVideoHotKey);
    // Read in Qt's portable key text, the form toString() writes in storeSettings(). hotKeyText()
    // gives the native form, which is for display only.
    m_hotKeyEdit->setKeySequence(QKeySequence::fromString(keys.isEmpty() ? s.defaultText(Setting::CaptureVideoHotKey) : keys));
    showStartCaption();
}

void ImageConvertWindow::storeSettings()
{
    // The order of both setting arrays must match loadSettings(), or values would change places at
    // the next start. Automatic saving is not stored, so it begins switched off.
    Settings& s = nrv::settings();
    s.setText(Setting::ImageConvertSavePath, m_folder->currentText());
    s.setText(Setting::ImageConvertFileNamePrefix, m_prefix->text());
    s.setText(Setting::ImageConvertFileIndex, m_index->text());
    s.setFlag(Setting::ImageConvertGIFEnablesave, m_gif->isChecked());
    s.setFlag(Setting::ImageConvertPNGEnablesave, m_png->isChecked());
    s.setFlag(Setting::ImageConvertGIFResize, m_gifResize->isChecked());
    s.setFlag(Setting::ImageConvertPNGResize, m_pngResize->isChecked());
    s.setFlag(Setting::ImageConvertJPGResize, m_jpgResize->isChecked());
    const Setting sizes[6] = {Setting::ImageConvertGIFWidth,  Setting::ImageConvertGIFHeight, Setting::ImageConvertPNGWidth,
                              Setting::ImageConvertPNGHeight, Setting::ImageConvertJPGWidth,  Setting::ImageConvertJPGHeight};
    for (int i = 0; i < 6; ++i)
        s.setText(sizes[i], m_sizes[i]->text());
    s.setInteger(Setting::ImageConvertGIFColor, m_colours->currentIndex());
    s.setText(Setting::ImageConvertJPGQuality, m_quality->text());
    s.setFlag(Setting::ImageConvertResizeifBigger, m_onlyIfBigger->isChecked());
    // The rectangle is tested first, then the screen; what remains is the active window, stored as
    // 1.
    s.setInteger(Setting::CaptureVideoWindow, m_areaRect->isChecked() ? 3 : m_areaScreen->isChecked() ? 2 : 1);
    const Setting rect[4] = {Setting::CaptureVideoCustomSizeLeft, Setting::CaptureVideoCustomSizeTop, Setting::CaptureVideoCustomSizeRight,
                             Setting::CaptureVideoCustomSizeBottom};
    for (int i = 0; i < 4; ++i)
        s.setText(rect[i], m_rect[i]->text());
    s.setText(Setting::CaptureVideoFfmpegEXE, m_ffmpeg->text());
    s.setText(Setting::CaptureVideoOutputFile, m_output->text());
    s.setText(Setting::CaptureVideoCommandLine, m_command->text());
    s.setText(Setting::CaptureVideoPufferDir, m_buffer->text());
    s.setFlag(Setting::CaptureVideoAskForSave, m_askForSave->isChecked());
    s.setFlag(Setting::CaptureVideoDeletePrev, m_deletePrevious->isChecked());
    s.setFlag(Setting::CaptureVideoAutoVideoConvert, m_autoVideo->isChecked());
    s.setFlag(Setting::CaptureVideoShowLog, m_showLog->isChecked());
    s.setFlag(Setting::CaptureVideoAutoVideoOpen, m_openFolder->isChecked());
    s.setFlag(Setting::CaptureVideoDeleteShoots, m_deleteFrames->isChecked());
    s.setFlag(Setting::CaptureVideoShowCursor, m_cursor->isChecked());
    s.setFlag(Setting::CaptureVideoAutoRun, m_runVideo->isChecked());
    s.setFlag(Setting::CaptureVideoShowLogKeypress, m_logKeypress->isChecked());
    s.setText(Setting::CaptureVideoHotKey, m_hotKeyEdit->keySequence().toString());
}

void ImageConvertWindow::open(int page, const QString& caption)
{
    // During a recording the window stays on page 2 whichever page was asked for, so the stop
    // button remains in reach.
    if (m_pages->currentIndex() != 2)
        m_pages->setCurrentIndex(page);
    setWindowTitle(caption);
    // The size follows the page really shown, which may differ from the argument while recording.
    resize(m_pages->currentIndex() == 0 ? QSize(715, 530) : QSize(600, 545));
    updateBufferWarning();
    // closeEvent() gives the key back, so each opening has to take it again. A failure does not
    // keep the window from opening.
    registerHotKey();
    show();
    raise();
    activateWindow();
}

QString ImageConvertWindow::hotKeyText() const
{
    return m_hotKeyEdit->keySequence().toString(QKeySequence::NativeText);
}

void ImageConvertWindow::showStartCaption()
{
    const QString keys = hotKeyText();
    // Without a key the caption is the plain word; with one, the key follows in square brackets.
    m_startStop->setText(keys.isEmpty() ? nrv::texts().word(41) : nrv::texts().word(41) + QStringLiteral(" [") + keys + QLatin1Char(']'));
}

bool ImageConvertWindow::registerHotKey()
{
    // The old key is released first. Otherwise a changed key would leave the former one held, and
    // taking the same key again could fail against our own grab.
    m_hotKey->release();
    showStartCaption();
    // m_hotKeyProblem is set anew on each call and is empty on success. An empty key sequence
    // grabs nothing and counts as success, which is how the user goes without a hot key.
    m_hotKeyProblem = GlobalHotKey::unavailableReason();
    if (m_hotKeyProblem.isEmpty() && !m_hotKeyEdit->keySequence().isEmpty() && !m_hotKey->grab(m_hotKeyEdit->keySequence()))
        m_hotKeyProblem = QStringLiteral("A(z) %1 gyorsbillentyű nem foglalható le: egy másik program már használja, "
                                         "vagy a billentyűzeten nincs ilyen billentyű.")
                              .arg(hotKeyText());
    m_hotKeyEdit->setToolTip(m_hotKeyProblem.isEmpty() ? QStringLiteral("Indítás/leállítás") : m_hotKeyProblem);
    return m_hotKeyProblem.isEmpty();
}

bool ImageConvertWindow::hotKeyActive() const
{
    // Asks the grab itself and not the edit box, which may hold a key that was never registered.
    return m_hotKey->grabbed();
}

bool ImageConvertWindow::rectangleNumbersValid()
{
    // Each of the four boxes must hold a whole number; an empty one fails too. toggleRecording()
    // asks this for every kind of area, because its test for a width or height of 0 reads the same
    // boxes. The first bad box ends the check, so there is one message at most.
    for (QLineEdit* e : m_rect) {
        bool ok = false;
        e->text().toInt(&ok);
        if (!ok) {
            nrv::messages().showBox(nrv::texts().message(92) + QLatin1Char('\n') + QStringLiteral("Megadott terület"));
            return false;
        }
    }
    return true;
}

void ImageConvertWindow::pickRectangle()
{
    if (!rectangleNumbersValid())
        return;
    // The present numbers place the frame, so the user adjusts the last rectangle instead of
    // starting over.
    const QRect start(m_rect[0]->text().toInt(), m_rect[1]->text().toInt(), m_rect[2]->text().toInt(), m_rect[3]->text().toInt());
    CaptureRectangleWindow border(start, this);
    // This window steps aside so that it does not cover the area to be marked. It comes back after
    // either answer.
    hide();
    if (border.exec() == QDialog::Accepted) {
        // The outer frame is read after exec() has returned, while the dialog object still exists
        // on the stack.
        const QRect r = border.frameGeometry();
        const int values[4] = {r.x(), r.y(), r.width(), r.height()};
        for (int i = 0; i < 4; ++i)
            m_rect[i]->setText(QString::number(values[i]));
        // Choosing a rectangle also selects that kind of area; cancelling leaves both the numbers
        // and the choice alone.
        m_areaRect->setChecked(true);
    }
    show();
    raise();
    activateWindow();
}

int ImageConvertWindow::currentPage() const
{
    return m_pages->currentIndex();
}

void ImageConvertWindow::log(bool automatic, const QString& text)
{
    // Automatic saving comes by ten times a second, so a text equal to the last line is not added
    // again: a missing folder name is logged once, not six hundred times a minute. A call by hand
    // is always logged and also shown in a message box.
    const QStringList lines = m_log->toPlainText().split(QLatin1Char('\n'));
    if (automatic && !lines.isEmpty() && lines.last() == text)
        return;
    m_log->appendPlainText(text);
    if (!automatic)
        nrv::messages().showBox(text);
}

bool ImageConvertWindow::pageReady() const
{
    // The page source may be unset; then there is no page, and the browser source is refused.
    return m_pageSource && m_pageSource->pageReady();
}

bool ImageConvertWindow::selectBrowserSource()
{
    // Repeats the test of the radio button's handler, since clicked() is not sent when the choice
    // is made from code. On false nothing has been changed.
    if (!pageReady())
        return false;
    m_sourceBrowser->setChecked(true);
    // Automatic saving does nothing with the browser source, so it is switched off rather than
    // left ticked without effect.
    m_automatic->setChecked(false);
    return true;
}

void ImageConvertWindow::saveImage(bool automatic)
{
    if (m_sourceBrowser->isChecked()) {
        // The page is pictured on request only: automatic saving follows the clipboard.
        if (automatic)
            return;
        if (!pageReady()) {
            log(false, nrv::texts().message(131));
            return;
        }
        const bool wholePage = nrv::messages().confirm(nrv::texts().message(132), true);
        // The picture arrives through a callback, possibly after the window is gone. The guarded
        // pointer turns null then, and the picture is dropped.
        QPointer<ImageConvertWindow> self = this;
        m_pageSource->snapshot(wholePage, [self](const QImage& picture) {
            if (!self)
                return;
            if (picture.isNull())
                self->log(false, nrv::texts().message(23) + QLatin1Char('\n') + nrv::texts().message(131));
            else
                self->saveCapture(picture, false);
        });
        return;
    }
    // Both the clipboard and its data may be missing. A clipboard without an image is normal
    // between two captures, so no error is logged.
    const QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasImage()) {
        nrv::messages().showPanelText(3, QString());
        return;
    }
    saveCapture(qvariant_cast<QImage>(data->imageData()), automatic);
}

void ImageConvertWindow::saveCapture(const QImage& image, bool automatic)
{
    // The checks run from cheap to costly: a folder name, the folder on disk, a chosen format, a
    // real image, and then the comparison with the last picture. Nothing is saved or counted up
    // until all have passed.
    if (m_folder->currentText().trimmed().isEmpty()) {
        log(automatic, nrv::texts().message(105) + QLatin1Char(' ') + QStringLiteral("Mentés helye és fájlneve"));
        return;
    }
    const QString folder = imageOutputs::normalisedFolder(m_folder->currentText().trimmed());
    // Only an existing folder is added to the list, once, ignoring case. One that is created
    // further down joins it at the next save.
    if (QFileInfo(folder).isDir() && m_folder->findText(folder, Qt::MatchFixedString) < 0)
        m_folder->insertItem(0, folder);
    const int index = imageOutputs::numberOr(m_index->text(), 1);
    // The number actually used is written back, so the box shows what goes into the file name; the
    // size boxes are treated the same way.
    m_index->setText(QString::number(index));
    int sizes[6];
    for (int i = 0; i < 6; ++i) {
        sizes[i] = imageOutputs::numberOr(m_sizes[i]->text(), 100);
        m_sizes[i]->setText(QString::number(sizes[i]));
    }
    if (!QDir().mkpath(folder)) {
        log(automatic, nrv::texts().message(71) + QLatin1Char(' ') + folder);
        return;
    }
    if (!m_gif->isChecked() && !m_png->isChecked() && !m_jpg->isChecked()) {
        log(automatic, nrv::texts().general(294));
        return;
    }
    if (image.isNull())
        return;
    // Automatic saving sees the same clipboard again and again, so an unchanged picture is
    // skipped. The quick size test comes first, and both sides are brought to RGB32 so that a
    // different pixel format does not count as a change. A save by hand skips this test and may
    // write the same picture twice.
    if (automatic && m_lastCapture.size() == image.size() && !m_lastCapture.isNull()
        && m_lastCapture.convertToFormat(QImage::Format_RGB32) == image.convertToFormat(QImage::Format_RGB32))
        return;
    const QString base = imageOutputs::baseName(m_prefix->text(), index);
    // The folder is logged only when it differs from the last one, not before every file.
    if (folder != m_lastLoggedFolder) {
        QString shown = folder;
        shown.chop(1);
        log(true, nrv::texts().word(14) + QStringLiteral(": ") + shown);
        m_lastLoggedFolder = folder;
    }
    log(true, QStringLiteral("Mentés: ") + base + QStringLiteral("..."));
    // Remembered before the files are written. If a write fails, automatic saving does not try the
    // same picture again at the next tick.
    m_lastCapture = image;
    m_last->setPixmap(QPixmap::fromImage(image));
    m_last->resize(image.size());

    // The request is a full set of values taken from the widgets, so imageOutputs::save() needs
    // nothing of the window.
    imageOutputs::SaveRequest request;
    request.folder = folder;
    request.prefix = m_prefix->text();
    request.index = index;
    // Fields 0 and 1 belong to GIF, 2 and 3 to PNG, 4 and 5 to JPG, each pair as width and height.
    request.gif = {m_gif->isChecked(), m_gifResize->isChecked(), QSize(sizes[0], sizes[1])};
    request.png = {m_png->isChecked(), m_pngResize->isChecked(), QSize(sizes[2], sizes[3])};
    request.jpg = {m_jpg->isChecked(), m_jpgResize->isChecked(), QSize(sizes[4], sizes[5])};
    request.gifReduction = m_colours->currentIndex();
    request.jpgQuality = imageOutputs::jpegQuality(m_quality->text());
    m_quality->setText(QString::number(request.jpgQuality));
    request.onlyIfBigger = m_onlyIfBigger->isChecked();
    const imageOutputs::SaveResult result = imageOutputs::save(image, request);
    // One picture can give up to three rows, one per format. Formats that failed are reported one
    // by one and do not undo those that succeeded.
    for (const imageOutputs::SavedFile& f : result.saved)
        addSavedRow(f.path, f.size, f.bytes);
    for (const QString& failed : result.failed)
        log(automatic, nrv::texts().message(23) + QLatin1Char('\n') + failed);
    log(true, nrv::texts().word(117) + QStringLiteral(": ") + base);
    // The number goes up once per picture, not per file, so the formats of one picture share it:
    // after 7 the box shows 8. It also goes up when a format failed.
    m_index->setText(QString::number(index + 1));
    nrv::messages().showPanelText(3, QString());
}

void ImageConvertWindow::addSavedRow(const QString& path, const QSize& size, qint64 bytes)
{
    int row = 1;
    // Row 1 is reused while its name is empty, that is at the start and after the list was
    // cleared; later files are added at the end.
    if (m_grid->item(1, 0) && !m_grid->item(1, 0)->text().isEmpty()) {
        row = m_grid->rowCount();
        m_grid->insertRow(row);
    }
    const QFileInfo info(path);
    // Five cells in the order of the header. The folder gets a slash because selectedFile() joins
    // it directly to the name, and a negative byte count is shown as "?".
    const QStringList cells{info.fileName(), QString::number(size.width()), QString::number(size.height()), info.path() + QLatin1Char('/'),
                            bytes < 0 ? QStringLiteral("?") : frame::groupThousands(QString::number(bytes))};
    for (int c = 0; c < 5; ++c)
        m_grid->setItem(row, c, new QTableWidgetItem(cells.at(c)));
    // Makes the newest file the target of the open and show buttons.
    m_grid->selectRow(row);
}

QString ImageConvertWindow::selectedFile() const
{
    const int row = m_grid->currentRow();
    // The header row, no selection (-1) and the empty first row all give an empty path, which the
    // callers take as nothing to do.
    if (row < 1 || !m_grid->item(row, 0) || m_grid->item(row, 0)->text().isEmpty())
        return {};
    return m_grid->item(row, 3)->text() + m_grid->item(row, 0)->text();
}

void ImageConvertWindow::automaticChanged()
{
    const bool on = m_automatic->isChecked();
    if (on)
        m_autoTimer->start();
    else
        m_autoTimer->stop();
    // While the timer runs, the source, the place and the formats are locked, so pictures do not
    // change their target halfway. The widgets are looked up by object name; a name changed in
    // buildConvertPage() must be changed here too, since a failed lookup is passed over silently.
    for (const char* name : {"grp_screen1", "grp_screen3", "grp_screen2", "grp_screen4", "grp_screen12"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setEnabled(!on);
    // Logged as automatic, so no message box appears, and only when the window is on screen.
    if (isVisible())
        log(true, nrv::texts().general(181));
}

QString ImageConvertWindow::bufferFolder() const
{
    // Every user of the buffer goes through here, so recording, converting and clearing agree on
    // the same form of the folder.
    return imageOutputs::normalisedFolder(m_buffer->text().trimmed());
}

void ImageConvertWindow::updateBufferWarning()
{
    m_bufferWarning->setVisible(screenVideo::hasFrames(bufferFolder()));
}

QRect ImageConvertWindow::captureArea() const
{
    // The given rectangle is used as typed. When the active window has no frame to offer, the
    // whole desktop takes its place, so that choice still records something.
    if (m_areaRect->isChecked())
        return QRect(m_rect[0]->text().toInt(), m_rect[1]->text().toInt(), m_rect[2]->text().toInt(), m_rect[3]->text().toInt());
    if (m_areaActive->isChecked()) {
        const QRect frame = screenPixels::activeWindowFrame();
        if (!frame.isNull())
            return frame;
    }
    return screenPixels::desktopGeometry();
}

bool ImageConvertWindow::recording() const
{
    // The two ways of recording exclude the other's mark: frames run on the timer, a direct
    // recording has only its flag.
    return m_frameTimer->isActive() || m_directRecording;
}

void ImageConvertWindow::toggleRecording()
{
    // The start button, the hot key, the large button, Esc and closing the window all come here,
    // so the present state decides what the call does. A direct recording is tested first; its
    // page changes back only when ffmpeg has really ended, in the handler set by recordDirect().
    if (m_directRecording) {
        // ffmpeg ends its file cleanly on "q".
        if (m_ffmpegRun)
            m_ffmpegRun->write("q");
        return;
    }
    if (m_frameTimer->isActive()) {
        // The timer stops before anything else, so no frame is added while the video is being made
        // from the folder.
        m_frameTimer->stop();
        showStartCaption();
        m_pages->setCurrentIndex(1);
        updateBufferWarning();
        if (m_autoVideo->isChecked())
            makeVideo();
        return;
    }
    // Everything that can refuse a recording comes before the timer starts, so a refusal leaves
    // page 1 as it was.
    if (const QString reason = screenPixels::unavailableReason(); !reason.isEmpty()) {
        nrv::messages().showBox(reason);
        return;
    }
    const QString folder = bufferFolder();
    // The cleaned-up form is shown in the box, so the user sees which folder is really filled.
    m_buffer->setText(folder);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        nrv::messages().showBox(nrv::texts().message(71) + QLatin1Char('\n') + folder);
        return;
    }
    // Frames from an earlier recording would come first in the new video. If the user keeps them,
    // numbering goes on after them through nextFreeFrame().
    if (screenVideo::hasFrames(folder)) {
        QString question = nrv::texts().message(179);
        question.replace(QStringLiteral("%s"), QStringLiteral("\n\n"));
        if (nrv::messages().confirm(question, true))
            screenVideo::deleteFrames(folder);
    }
    if (!rectangleNumbersValid())
        return;
    // A width or height of 0 in the boxes records nothing, whatever the area.
    m_recordArea = m_rect[2]->text().toInt() == 0 || m_rect[3]->text().toInt() == 0 ? QRect() : captureArea();
    // The captions are set before the page changes and the timer starts, so the first frames do
    // not show an outdated text.
    m_startStop->setText(nrv::texts().word(58));
    m_info->setText(recordingText());
    m_pages->setCurrentIndex(2);
    m_frameTimer->start();
}

QString ImageConvertWindow::recordingText() const
{
    // If no hot key could be taken, the text names the ways that still work, a click or Esc. The
    // chosen follow-up steps are then added with ">" between them.
    const QString stop = hotKeyActive() ? hotKeyText() : QStringLiteral("kattintás vagy Esc");
    QString text = nrv::texts().general(77).replace(QStringLiteral("%s"), stop);
    // The steps that follow the recording, in the order they run.
    if (m_autoVideo->isChecked())
        text += QStringLiteral(" > Videókészítés");
    if (m_runVideo->isChecked())
        text += QStringLiteral(" > ") + nrv::texts().word(63);
    if (m_deleteFrames->isChecked())
        text += QStringLiteral(" > Karbantartás");
    return text;
}

void ImageConvertWindow::grabFrame()
{
    // A width or height of 0 records nothing.
    if (m_recordArea.width() <= 0 || m_recordArea.height() <= 0)
        return;
    // The active window is followed from frame to frame, as the user switches between programs.
    if (m_areaActive->isChecked())
        m_recordArea = captureArea();
    // Grabs the area in its present place. An empty image means this tick gives no frame, and the
    // next one tries again.
    QImage frame = screenPixels::grab(m_recordArea);
    if (frame.isNull())
        return;
    if (m_cursor->isChecked()) {
        // The pointer's screen position is moved into the frame: at (250, 140) with the area
        // starting at (200, 100) it is drawn at (50, 40). Outside the area the arrow falls beyond
        // the image and is clipped.
        const QPoint at = QCursor::pos() - m_recordArea.topLeft();
        QPainter p(&frame);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        // The pointer is drawn as a seven-point arrow whose tip is the exact position, about 12
        // wide and 19 high. The painter ends with this block, before the image is written.
        const QPolygon arrow(
            {at, at + QPoint(0, 16), at + QPoint(4, 12), at + QPoint(8, 19), at + QPoint(10, 18), at + QPoint(7, 11), at + QPoint(12, 11)});
        p.drawPolygon(arrow);
    }
    const QString folder = bufferFolder();
    // The next number is looked up in the folder for each frame, and no counter is kept. That is
    // why a new recording can continue an old one.
    QImageWriter writer(folder + screenVideo::frameName(screenVideo::nextFreeFrame(folder)), "jpeg");
    writer.setQuality(80);
    writer.write(frame); // a frame that cannot be saved is skipped
}

void ImageConvertWindow::makeVideo()
{
    const QString ffmpeg = m_ffmpeg->text().trimmed();
    // The program is tested first, before any dialog opens or an old video is removed.
    if (!QFileInfo(ffmpeg).isExecutable()) {
        nrv::messages().showBox(nrv::texts().message(26) + QLatin1Char('\n') + ffmpeg + QLatin1Char('\n')
                                + QStringLiteral("Az ffmpeg program nincs telepítve (Debian: apt install ffmpeg)."));
        return;
    }
    QString output = m_output->text().trimmed();
    if (m_askForSave->isChecked()) {
        // The dialog opens in the folder of the preset output. Its answer holds for this run only;
        // the output box is not changed, and cancelling ends the whole action.
        output = QFileDialog::getSaveFileName(this, QString(), QFileInfo(output).path(),
                                              nrv::texts().general(131).replace(QStringLiteral("%s"), QStringLiteral(" (*.*)")));
        if (output.isEmpty())
            return;
    }
    if (m_deletePrevious->isChecked())
        QFile::remove(output);
    // The target folder is created here, since ffmpeg does not make missing folders itself.
    QDir().mkpath(QFileInfo(output).path());
    QStringList args = screenVideo::templateArguments(m_command->text(), ffmpeg, screenVideo::framePattern(bufferFolder()), output);
    // Without arguments there is no program to take from the list below.
    if (args.isEmpty())
        return;
    // The first word of the template is the program to run; only the rest goes to it as arguments.
    // "-y" is put in front of those, so it must be added after this line.
    const QString program = args.takeFirst();
    // Without a log the run must not stop on an overwrite question.
    if (!m_showLog->isChecked() || m_deletePrevious->isChecked())
        args.prepend(QStringLiteral("-y"));
    auto* run = new QProcess(this);
    // ffmpeg reports its progress and its errors on the error channel; merging puts them into the
    // same log.
    run->setProcessChannelMode(QProcess::MergedChannels);
    // These choices are read now and copied into the handler. The conversion may take long, and
    // ticking a box meanwhile must not change what happens to this video.
    const QString frames = bufferFolder();
    const bool deleteAfter = m_deleteFrames->isChecked();
    const bool reveal = m_openFolder->isChecked();
    const bool play = m_runVideo->isChecked();
    const bool waitForClose = m_showLog->isChecked() && m_logKeypress->isChecked();
    if (m_showLog->isChecked()) {
        // There is one log window at a time. Deleting the old one also ends the connections to its
        // text box, so an earlier run cannot write into it.
        delete m_videoLog;
        m_videoLog = new QDialog(this);
        m_videoLog->setObjectName(QStringLiteral("frmvideolog"));
        m_videoLog->setAttribute(Qt::WA_DeleteOnClose);
        m_videoLog->setWindowTitle(QStringLiteral("Videókészítési napló"));
        m_videoLog->resize(640, 360);
        auto* logText = new QPlainTextEdit(m_videoLog);
        logText->setObjectName(QStringLiteral("mvideolog"));
        logText->setReadOnly(true);
        // Joined with spaces for reading only. The process gets the arguments as a list, so a path
        // with spaces needs no quotes.
        logText->appendPlainText(program + QLatin1Char(' ') + args.join(QLatin1Char(' ')));
        auto* close = new QPushButton(nrv::texts().word(91), m_videoLog);
        close->setObjectName(QStringLiteral("btnlogclose"));
        connect(close, &QPushButton::clicked, m_videoLog, &QDialog::close);
        auto* logLayout = new QVBoxLayout(m_videoLog);
        logLayout->addWidget(logText);
        logLayout->addWidget(close, 0, Qt::AlignRight);
        // The text box is the context object, so the connection ends with it when the user closes
        // the log early, and the conversion goes on.
        connect(run, &QProcess::readyRead, logText,
                [run, logText] { logText->appendPlainText(QString::fromLocal8Bit(run->readAll()).trimmed()); });
        m_videoLog->show();
    }
    // The log deletes itself when closed, so the handler holds a guarded pointer and tests it
    // before use.
    QPointer<QDialog> logWindow = m_videoLog;
    connect(run, &QProcess::finished, this,
            [this, run, output, frames, deleteAfter, reveal, play, waitForClose, logWindow](int code, QProcess::ExitStatus status) {
                const QString text = QString::fromLocal8Bit(run->readAll());
                run->deleteLater();
                // Success needs a normal end, the code 0 and an existing file. The file test alone
                // would accept a half-written video, and the code alone a missing one.
                const bool ok = status == QProcess::NormalExit && code == 0 && QFileInfo::exists(output);
                if (logWindow) {
                    auto* shown = logWindow->findChild<QPlainTextEdit*>(QStringLiteral("mvideolog"));
                    if (!text.trimmed().isEmpty())
                        shown->appendPlainText(text.trimmed());
                    shown->appendPlainText(ok ? nrv::texts().word(117) + QStringLiteral(": ") + output
                                              : nrv::texts().message(23) + QLatin1Char(' ') + output);
                    // The log closes by itself unless it is to wait for the user; a failure always waits.
                    if (!waitForClose && ok)
                        logWindow->close();
                }
                // A failure stops here, so the frames are kept and the video can be tried again.
                // With no log open, the box shows the last 600 characters of the output, where the
                // cause usually stands.
                if (!ok) {
                    if (!logWindow)
                        nrv::messages().showBox(nrv::texts().message(23) + QLatin1Char('\n') + output + QLatin1Char('\n')
                                                + text.right(600));
                    return;
                }
                if (deleteAfter)
                    screenVideo::deleteFrames(frames);
                updateBufferWarning();
                if (reveal)
                    nrv::launcher().showInFileManager(output, false);
                if (play)
                    nrv::launcher().openUrl(QUrl::fromLocalFile(output));
            });
    // The handler is connected before the start, so even a very short run is noticed. The write
    // channel is closed after it because it belongs to the started process.
    run->start(program, args);
    // An overwrite question of the converter finds no answer and is taken as "no".
    run->closeWriteChannel();
}

void ImageConvertWindow::recordDirect(int seconds)
{
    // x11grab reads an X11 screen, and "xcb" is Qt's platform name for X11; under any other
    // platform the direct way is refused.
    if (const QString reason = screenPixels::unavailableReason();
        !reason.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb")) {
        nrv::messages().showBox(reason.isEmpty() ? QStringLiteral("A közvetlen felvétel csak X11 munkamenetben érhető el.") : reason);
        return;
    }
    // An unusable path in the box is not an error here: the program on the PATH takes its place.
    // makeVideo() is stricter and accepts only the box.
    const QString ffmpeg = QFileInfo(m_ffmpeg->text().trimmed()).isExecutable() ? m_ffmpeg->text().trimmed() : ffmpegOnPath();
    if (ffmpeg.isEmpty()) {
        nrv::messages().showBox(QStringLiteral("Az ffmpeg program nem található. Telepítsd (Debian: apt install ffmpeg), "
                                               "vagy add meg a helyét a %FFMPEGEXEPATH% mezőben."));
        return;
    }
    const QString output = m_output->text().trimmed();
    QDir().mkpath(QFileInfo(output).path());
    // The area is worked out once at the start. A direct recording therefore keeps its place,
    // while grabFrame() follows the active window.
    const QStringList args =
        screenVideo::x11grabArguments(qEnvironmentVariable("DISPLAY"), captureArea(), seconds, m_cursor->isChecked(), output);
    // Kept in a member because toggleRecording() has to write to the running process to stop it.
    m_ffmpegRun = new QProcess(this);
    m_ffmpegRun->setProcessChannelMode(QProcess::MergedChannels);
    connect(m_ffmpegRun, &QProcess::finished, this, [this, output](int code, QProcess::ExitStatus) {
        // The output is read before the process is given up for deletion. deleteLater() is used
        // because the handler runs inside a signal of that same object.
        const QString text = QString::fromLocal8Bit(m_ffmpegRun->readAll());
        m_ffmpegRun->deleteLater();
        m_ffmpegRun = nullptr;
        m_directRecording = false;
        m_pages->setCurrentIndex(1);
        // An exit code other than 0 counts as a failure only when there is no file; a recording
        // that was written is still shown to the user.
        if (code != 0 && !QFileInfo::exists(output))
            nrv::messages().showBox(nrv::texts().message(23) + QLatin1Char('\n') + output + QLatin1Char('\n') + text.right(600));
        else if (m_openFolder->isChecked())
            nrv::launcher().showInFileManager(output, false);
    });
    // Set before the start, so a stop request is led to ffmpeg and not to the frame timer. The
    // handler above clears it.
    m_directRecording = true;
    m_info->setText(recordingText());
    m_pages->setCurrentIndex(2);
    m_ffmpegRun->start(ffmpeg, args);
}

void ImageConvertWindow::deleteFrames()
{
    // A full buffer holds many frames: they go in the background, and the warning follows.
    deleteFolderFilesInBackground(bufferFolder(), QStringLiteral("*.jpg"), this, [this] { updateBufferWarning(); });
}

void ImageConvertWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc would otherwise close the dialog, as QDialog does by default. On the recording page it
    // stops the recording and the window stays.
    if (event->key() == Qt::Key_Escape && m_pages->currentIndex() == 2) {
        toggleRecording();
        return;
    }
    // F9 makes the video from whichever page is shown.
    if (event->key() == Qt::Key_F9) {
        makeVideo();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ImageConvertWindow::closeEvent(QCloseEvent* event)
{
    // A recording is ended first, by the same way as with the button, so the steps chosen to
    // follow it also start from here.
    if (m_pages->currentIndex() == 2)
        toggleRecording();
    m_autoTimer->stop();
    // Unticking runs automaticChanged(), which unlocks the groups again, so the next opening
    // starts with all fields usable.
    m_automatic->setChecked(false);
    // The key is taken system-wide, so it is given back to other programs while the window is
    // closed; open() takes it again.
    m_hotKey->release();
    // Stored after the recording has stopped, so the settings get the final contents of the boxes,
    // such as the next file number and the cleaned-up buffer folder.
    storeSettings();
    QDialog::closeEvent(event);
}
