#pragma once
// The image-map editor "pImageMap": the picture with the areas drawn over it, the control panel
// with the active area's fields, the area buttons and the picture fields, and the preview page.
// The areas and the drawing rules are ImageMapEditor's; the code is ImageMapCode's.
#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

#include "core/panels/InputPanel.h"
#include "html/imagemap/ImageMapCode.h"
#include "html/imagemap/ImageMapEditor.h"

class ActiveDocument;
class BackgroundHttpGet;
class MarkupInsertion;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QProgressDialog;
class QScrollArea;
class QStackedWidget;
class QTimer;
class ImageMapCanvas;
class FileMover;
class PendingDeletions;
class WebView;

class ImageMapPanel : public InputPanel
{
    Q_OBJECT
public:
    struct Services
    {
        ActiveDocument& document;
        MarkupInsertion& markup;
        ImageMapEditor& editor;                     // the areas, kept for the whole run
        PendingDeletions* temporaryFiles = nullptr; // deleted at the latest when the program ends
        FileMover* files = nullptr;                 // moves the saved picture in the background
    };
    ImageMapPanel(InputPanelHost& host, Services services);
    ~ImageMapPanel() override;

    void prepareToShow() override;
    void closing() override;
    bool keyPressed(QKeyEvent* event) override;
    PanelCommand enterCommand(Qt::KeyboardModifiers) const override { return {}; }
    bool readsSelectedTag() const override { return false; }

    // Fills the panel from selected code: the picture fields, the picture, and the map's areas
    // when the code holds one (else the areas of the last use stay).
    void openWith(const imageMapCode::ReadMap& read);
    // The shown dialog becomes resizable (at least 400 × 200) and opens at the size it had the
    // last time in this run; the panel follows it.
    void fitDialog(QDialog* dialog);
    QSize rememberedSize() const { return m_dialogSize; }

    // "rendben": the code goes into the document and the dialog closes; false when nothing went in.
    bool insertCode();
    // "elonezet": the preview page, or back to the picture from it.
    void togglePreview();
    // A change asks for the preview again 2.8 seconds after the last one (while it shows).
    void requestPreview();
    bool previewShown() const;
    // The picture named by "Kép URL-je": from the web (in the background, with a progress
    // dialog that stops it), or a local file.
    void loadPicture();
    // A picture from the web is still coming.
    bool downloading() const;
    // The whole download may take this many times the program's time-out (which only counts a
    // server's silence).
    static constexpr int kDeadlineFactor = 4;
    QString picturePath() const { return m_picturePath; }
    QString pictureInfo() const { return m_info; }
    // The active area into the fields (its links, coordinates and the counter).
    void refreshFields();
    // The command's caption; the mouse position follows it in the dialog's caption.
    void setCaption(const QString& caption) { m_caption = caption; }
    void applyColours();

    ImageMapEditor& editor() const { return m_editor; }
    QWidget* canvas() const;
    QComboBox* field(const char* name) const;
    QMenu* menu() const { return m_menu; }
    QAction* command(const char* name) const;

private:
    friend class ImageMapCanvas;
    void buildControls();
    void buildMenu();
    QComboBox* combo(const char* name);
    imageMapCode::Picture pictureFields() const;
    QString generatedCode(bool required);
    void writePreview();
    void leavePreview();
    void areaFieldsChanged();
    bool loadLocal(const QString& path);
    void startDownload(const QString& address);
    void stopDownload();
    void closeProgress();
    void downloadEnded(const QString& address, int deadlineSeconds);
    // A source relative to a saved working copy, fetched through its site's open connection
    // and loaded when it arrives; false when the document's site has no open connection.
    bool loadFromDocumentSite(const QString& source);
    // After a failed load: the source box shows the picture last loaded, the size boxes their texts.
    void restorePictureFields();
    void afterLoad(const QString& headers);
    void forgetDownloaded();
    void savePicture();
    void showInfo();
    void createArea(ImageMapArea::Shape shape);
    void selectStep(int step);
    void deleteArea();
    void vertexCommand(const char* name);
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseReleased();
    void react(const ImageMapEditor::Reaction& r, QPoint at);
    void paintAreas(QPainter& painter) const;
    void updateMenu();

    ActiveDocument& m_document;
    MarkupInsertion& m_markup;
    ImageMapEditor& m_editor;
    PendingDeletions* m_temporaryFiles;
    FileMover* m_files;
    QStackedWidget* m_pages = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_picture = nullptr;
    ImageMapCanvas* m_canvas = nullptr;
    QWidget* m_controls = nullptr;
    QLabel* m_counter = nullptr;
    QWidget* m_previewPage = nullptr;
    WebView* m_preview = nullptr;
    QTimer* m_timer = nullptr;
    QMenu* m_menu = nullptr;
    ImageMapEditor::Colours m_colours;
    int m_countdown = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool m_filling = false;
    QSize m_dialogSize; // the dialog's size when last seen, for its next opening
    QDialog* m_dialog = nullptr;
    std::unique_ptr<BackgroundHttpGet> m_download; // the picture coming from the web
    QPointer<QProgressDialog> m_progress;          // its progress and "Mégse"
    QString m_picturePath;                         // the picture file last loaded
    bool m_downloaded = false;                     // that file was fetched into the program's folder (it goes at close)
    QString m_info;
    QString m_saveExtension; // of a downloaded picture, for saving it
    QString m_previewFile;
    QString m_caption;
    QHash<QString, QAction*> m_commands; // the menu's items, by object name
};
