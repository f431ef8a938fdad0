/*
 * Runs the dialog panel where the user loads a picture, draws link areas over it and has the HTML
 * image-map code inserted into the document. Mouse events pass from the canvas through the panel
 * into m_editor, whose Reaction comes back to react(); typed text goes the other way through
 * areaFieldsChanged. m_filling marks fills made by code, so that they do not count as typing. The
 * picture comes from the web, the document's remote site or the disk, and m_downloaded says that
 * its file is a fetched copy for the panel to delete. The preview shows the generated code from a
 * temporary file.
 */
#include "html/imagemap/ImageMapPanel.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QImageReader>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressDialog>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "core/PendingDeletions.h"
#include "core/capabilities/FileMover.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/MarkupInsertion.h"
#include "core/capabilities/RemoteSites.h"
#include "core/messages/Messages.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanelHost.h"
#include "core/settings/CodeTemplates.h"
#include "core/settings/Settings.h"
#include "documents/save/RemoteCopies.h"
#include "html/imagemap/PictureDownload.h"
#include "html/panels/TagPanelRoutines.h"
#include "platform/HttpRequests.h"
#include "platform/InputAndClipboard.h"
#include "platform/web/WebView.h"

// The transparent box over the picture that takes the mouse and paints the areas.
class ImageMapCanvas : public QWidget
{
public:
    // The canvas draws and decides nothing itself: it hands its events to the panel, which asks
    // m_editor. It lies on the same sheet as the picture label, and afterLoad gives both the same
    // size, so a canvas coordinate is a picture pixel.
    explicit ImageMapCanvas(ImageMapPanel* panel, QWidget* parent) : QWidget(parent), m_panel(panel)
    {
        setObjectName(QStringLiteral("boxim"));
        // Without tracking, Qt reports moves only while a button is held; a rectangle or circle is
        // drawn between two clicks, with no button down, and the title shows the coordinates all
        // along.
        setMouseTracking(true);
        // No background of its own, so the picture label beneath stays visible between the painted
        // areas.
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override { m_panel->mousePressed(e); }
    void mouseMoveEvent(QMouseEvent* e) override { m_panel->mouseMoved(e); }
    void mouseReleaseEvent(QMouseEvent*) override { m_panel->mouseReleased(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_panel->paintAreas(painter);
    }

private:
    // Not owned: the canvas is a descendant of the panel in the widget tree.
    ImageMapPanel* m_panel;
};

namespace {
// The order must match vertexTexts in buildMenu, which pairs the two arrays by index and counts to
// 8. vertexCommand compares these names and takes the axis from their last letter, so a new name
// ending in "x" would mean the X axis.
const char* const kVertexCommands[] = {"mi_imprevx",  "mi_imprevy",  "mi_imnextx",    "mi_imnexty",
                                       "mi_imcoordx", "mi_imcoordy", "mi_imnewcoord", "mi_imdelcoord"};

// The user's template, else the built-in one (a template file without the entry).
QString templateBody(int number)
{
    const QString body = nrv::codeTemplates().templateBody(number);
    return body.isEmpty() ? CodeTemplates::entryBody(CodeTemplates::builtinTemplates(), number) : body;
}

bool hasWebPrefix(const QString& address)
{
    QString list = nrv::settings().text(Setting::EditorHyperLinkBrowserPrefixes).trimmed();
    // A blank setting falls back to the default list; otherwise no address would count as a web
    // one and loadPicture would look for it on the document's site or the disk.
    if (list.isEmpty())
        list = nrv::settings().defaultText(Setting::EditorHyperLinkBrowserPrefixes);
    for (const QString& prefix : list.split(u' ', Qt::SkipEmptyParts))
        if (address.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

// The build order matters: buildControls takes its button texts from the actions made by
// buildMenu, and applyColours needs both the dark-background action and the canvas.
// m_temporaryFiles and m_files may be null and are tested before use.
ImageMapPanel::ImageMapPanel(InputPanelHost& host, Services services)
    : InputPanel(host),
      m_document(services.document),
      m_markup(services.markup),
      m_editor(services.editor),
      m_temporaryFiles(services.temporaryFiles),
      m_files(services.files)
{
    setObjectName(QStringLiteral("pImageMap"));
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("timer_imagemap"));
    m_timer->setInterval(400);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // The countdown turns a 400 ms tick into a longer delay: requestPreview sets it to 7, six
        // ticks return here and the seventh writes the preview, 2.8 seconds after the last edit.
        if (--m_countdown > 0)
            return;
        m_timer->stop();
        // The user may have gone back to the picture in the meantime; writing then would switch
        // the page to the preview uninvited.
        if (previewShown())
            writePreview();
    });
    buildMenu();
    buildControls();
    applyColours();
}

ImageMapPanel::~ImageMapPanel()
{
    // The child widgets still exist while this body runs, so the web view can be blanked and the
    // temporary file removed here.
    leavePreview();
}

// Sets the shared dialog's limits for this panel and brings back the size it last had here. The
// minimum wins on each axis by itself: a remembered 380 x 600 becomes 400 x 600. With no
// remembered size the dialog keeps the one it has.
void ImageMapPanel::fitDialog(QDialog* dialog)
{
    const QSize least(400, 200);
    dialog->setMinimumSize(least);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (m_dialogSize.isValid())
        dialog->resize(m_dialogSize.expandedTo(least));
    resize(dialog->size());
    // The filter goes on once for a given dialog; eventFilter compares the sender with m_dialog,
    // so the two must change together.
    if (m_dialog != dialog) {
        m_dialog = dialog;
        dialog->installEventFilter(this);
    }
}

bool ImageMapPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog is shared by every panel: only its sizes while this one shows are ours.
    if (watched == m_dialog && event->type() == QEvent::Resize && m_dialog->isVisible() && !isHidden()) {
        m_dialogSize = m_dialog->size();
        resize(m_dialogSize);
    }
    // The resize is only observed, not consumed: the dialog still has to handle it.
    return InputPanel::eventFilter(watched, event);
}

// Makes an editable box that can be found again by its object name. NoInsert keeps Enter from
// adding the text to the list; entries come from rememberInList, or from addItems for the fixed
// targets.
QComboBox* ImageMapPanel::combo(const char* name)
{
    auto* box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// Looks the box up by name among all descendants, so it is found although the layout has moved it
// under m_controls. An unknown name gives null, and the callers use the result unchecked: a name
// here must be one that buildControls passed to combo().
QComboBox* ImageMapPanel::field(const char* name) const
{
    return findChild<QComboBox*>(QLatin1String(name));
}

// Gives null for a name that buildMenu has not added; callers do not test for it.
QAction* ImageMapPanel::command(const char* name) const
{
    return m_commands.value(QLatin1String(name));
}

QWidget* ImageMapPanel::canvas() const
{
    return m_canvas;
}

// Creates every command as a named action in m_commands, then puts the shape and vertex commands
// into the popup menu. "<", ">" and delete are left out of the menu and are triggered by the
// buttons of buildControls.
void ImageMapPanel::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pgImagemap"));
    const auto add = [this](const char* name, const QString& text, std::function<void()> run, bool checkable = false) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(checkable);
        m_commands.insert(a->objectName(), a);
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    QAction* panel = add(
        "mi_impanelshow", QStringLiteral("Kezelőfelület megjelenítése"),
        [this] {
            m_controls->setVisible(command("mi_impanelshow")->isChecked());
            m_canvas->update();
        },
        true);
    // setChecked does not emit triggered, so the handler above stays quiet; it would use
    // m_controls and m_canvas, which are not built yet.
    panel->setChecked(true);
    add(
        "mi_immodcolor", QStringLiteral("Sötét háttér"),
        [this] {
            // The choice is stored first, because applyColours reads it back from the settings.
            nrv::settings().setFlag(Setting::ImagemapDarkColor, command("mi_immodcolor")->isChecked());
            applyColours();
        },
        true);
    add("mi_imcircle", QStringLiteral("Kör"), [this] { createArea(ImageMapArea::Circle); });
    add("mi_imrect", QStringLiteral("Téglalap"), [this] { createArea(ImageMapArea::Rect); });
    add("mi_impoly", QStringLiteral("Alakzat"), [this] {
        createArea(ImageMapArea::Poly);
    })->setStatusTip(QStringLiteral("A rajzolás befejezéséhez kattints JOBB egérgombbal!"));
    const QString vertexTexts[] = {QStringLiteral("X = Előző csúcs X értéke"),     QStringLiteral("Y = Előző csúcs Y értéke"),
                                   QStringLiteral("X = Következő csúcs X értéke"), QStringLiteral("Y = Következő csúcs Y értéke"),
                                   QStringLiteral("X = Megadott csúcs X értéke"),  QStringLiteral("Y = Megadott csúcs Y értéke"),
                                   QStringLiteral("Új csúcspont ez elé"),          QStringLiteral("Csúcspont törlése")};
    // Capturing the bare name pointer is enough, as it points to a string literal that lives as
    // long as the program.
    for (int i = 0; i < 8; ++i)
        add(kVertexCommands[i], vertexTexts[i], [this, name = kVertexCommands[i]] { vertexCommand(name); });
    add("mi_imselprev", QStringLiteral("<"), [this] { selectStep(-1); });
    add("mi_imselnext", QStringLiteral(">"), [this] { selectStep(1); });
    add("mi_imdel", QStringLiteral("Törlés"), [this] { deleteArea(); });
    for (const char* name : {"mi_impanelshow", "mi_immodcolor", "mi_imcircle", "mi_imrect", "mi_impoly"})
        m_menu->addAction(command(name));
    m_menu->addSeparator();
    for (const char* name : kVertexCommands)
        m_menu->addAction(command(name));
    // Menus show tooltips, not status tips, at the pointer, so the hint about ending a polygon
    // with the right button is copied over.
    for (QAction* a : m_menu->actions())
        if (!a->statusTip().isEmpty())
            a->setToolTip(a->statusTip());
    m_menu->setToolTipsVisible(true);
}

// Builds two columns: on the left the page stack, with the picture as page 0 and the preview as
// page 1, on the right the fixed-width controls. previewShown and keyPressed rely on these page
// numbers. The boxes' object names are the keys for field(), so renaming one means changing its
// uses too.
void ImageMapPanel::buildControls()
{
    auto* layout = new QHBoxLayout(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pgim"));
    m_scroll = new QScrollArea(m_pages);
    m_scroll->setObjectName(QStringLiteral("scrim"));
    auto* sheet = new QWidget;
    m_picture = new QLabel(sheet);
    m_picture->setObjectName(QStringLiteral("imgim"));
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Created after the picture label on the same parent, so it lies above it and gets the mouse.
    // Both it and the sheet start at 400 x 300, which leaves room to draw before a picture is
    // loaded; afterLoad then fits them to the picture.
    m_canvas = new ImageMapCanvas(this, sheet);
    m_canvas->resize(400, 300);
    sheet->resize(400, 300);
    m_scroll->setWidget(sheet);
    m_pages->addWidget(m_scroll);
    m_previewPage = new QWidget(m_pages);
    // The page gets its layout now, its web view only when writePreview first needs one.
    new QVBoxLayout(m_previewPage);
    m_pages->addWidget(m_previewPage);
    layout->addWidget(m_pages, 1);

    m_controls = new QWidget(this);
    m_controls->setObjectName(QStringLiteral("pnlimpanel"));
    m_controls->setFixedWidth(350); // the shape row shows its captions whole
    auto* form = new QVBoxLayout(m_controls);
    form->setContentsMargins(0, 0, 0, 0);
    const auto labelled = [this, form](const QString& caption, QWidget* w) {
        auto* label = new QLabel(caption, m_controls);
        label->setBuddy(w);
        form->addWidget(label);
        form->addWidget(w);
    };
    const auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, m_controls);
        b->setObjectName(QLatin1String(name));
        // In a dialog, Enter presses an auto-default button. Here it must not, since keyPressed
        // uses Enter in the picture address to load the picture.
        b->setAutoDefault(false);
        return b;
    };
    auto* areaButtons = new QHBoxLayout;
    const std::pair<const char*, const char*> areaCommands[] = {{"btnim1", "mi_imcircle"},  {"btnim2", "mi_imrect"},
                                                                {"btnim3", "mi_impoly"},    {"btnim4", "mi_imselprev"},
                                                                {"btnim5", "mi_imselnext"}, {"btnim7", "mi_imdel"}};
    for (const auto& [name, action] : areaCommands) {
        QAction* a = command(action);
        auto* b = button(a->text(), name);
        b->setToolTip(a->statusTip());
        b->setMinimumWidth(20);
        // The button triggers the menu's action, so both ways run the same handler.
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        areaButtons->addWidget(b);
        // The counter goes in right after the third shape button, which places it before "<" and
        // ">".
        if (QLatin1String(name) == QLatin1String("btnim3")) {
            m_counter = new QLabel(m_controls);
            m_counter->setObjectName(QStringLiteral("lblshapecount"));
            areaButtons->addWidget(m_counter);
        }
    }
    form->addLayout(areaButtons);
    labelled(QStringLiteral("Cél (hivatkozás)"), combo("lstim1"));
    labelled(QStringLiteral("Cél helye"), combo("lstim2"));
    field("lstim2")->addItems({QStringLiteral("_blank"), QStringLiteral("_self"), QStringLiteral("_parent"), QStringLiteral("_top")});
    // Adding items to an empty box selects the first one; without this reset the target would
    // start as "_blank" instead of empty.
    field("lstim2")->setCurrentIndex(-1);
    labelled(QStringLiteral("Gyorstipp"), combo("lstim3"));
    labelled(QStringLiteral("Csúcspontok"), combo("lstim4"));
    form->addSpacing(8);
    labelled(QStringLiteral("Azonosító"), combo("lstim8"));
    auto* source = combo("lstim5");
    labelled(QStringLiteral("Kép URL-je"), source);
    auto* pictureButtons = new QHBoxLayout;
    auto* load = button(QStringLiteral("Betöltés"), "btnim6");
    auto* info = button(nrv::texts().word(6), "btnim9");
    auto* save = button(nrv::texts().word(9), "btnim11");
    save->setToolTip(QStringLiteral("A letöltött kép mentése"));
    for (QPushButton* b : {load, info, save})
        pictureButtons->addWidget(b);
    form->addLayout(pictureButtons);
    auto* sizes = new QGridLayout;
    sizes->addWidget(new QLabel(QStringLiteral("Szélesség"), m_controls), 0, 0);
    sizes->addWidget(new QLabel(QStringLiteral("Magasság"), m_controls), 0, 1);
    sizes->addWidget(combo("lstim6"), 1, 0);
    sizes->addWidget(combo("lstim7"), 1, 1);
    form->addLayout(sizes);
    labelled(QStringLiteral("Gyorstipp"), combo("lstim9"));
    form->addStretch(1);
    auto* foot = new QHBoxLayout;
    auto* ok = button(QStringLiteral("Rendben"), "btnok19");
    auto* preview = button(nrv::texts().word(43), "btnim10");
    auto* cancel = button(nrv::texts().word(2), "btncancel57");
    for (QPushButton* b : {ok, preview, cancel})
        foot->addWidget(b);
    form->addLayout(foot);
    layout->addWidget(m_controls);

    // Connected after the boxes are filled, so building them sends nothing. These four describe
    // the active area and are written into it; the five below belong to the picture and merely ask
    // for a new preview.
    for (const char* name : {"lstim1", "lstim2", "lstim3", "lstim4"})
        connect(field(name), &QComboBox::editTextChanged, this, [this] { areaFieldsChanged(); });
    for (const char* name : {"lstim5", "lstim6", "lstim7", "lstim8", "lstim9"})
        connect(field(name), &QComboBox::editTextChanged, this, [this] { requestPreview(); });
    connect(load, &QPushButton::clicked, this, [this] { loadPicture(); });
    connect(info, &QPushButton::clicked, this, [this] { showInfo(); });
    connect(save, &QPushButton::clicked, this, [this] { savePicture(); });
    // While the preview shows, this button only leads back to the picture; a second press inserts
    // the code.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (previewShown())
            leavePreview();
        else
            insertCode();
    });
    connect(preview, &QPushButton::clicked, this, [this] { togglePreview(); });
    connect(cancel, &QPushButton::clicked, this, [this] { host().dialog()->reject(); });
}

// Reads the setting and brings the menu tick, the pens and the canvas in line with it. setChecked
// does not emit triggered, so the setting is not written again from here.
void ImageMapPanel::applyColours()
{
    const bool dark = nrv::settings().text(Setting::ImagemapDarkColor).trimmed() == QLatin1String("1");
    command("mi_immodcolor")->setChecked(dark);
    m_colours = ImageMapEditor::colours(dark);
    m_canvas->update();
}

void ImageMapPanel::prepareToShow()
{
    // The panel outlives a single showing, so the colour setting is read afresh each time.
    applyColours();
    if (QDialog* d = host().dialog())
        d->setSizeGripEnabled(true);
}

// Ends everything that could go on without the dialog: the download, the pending preview and its
// file. The picture's file is deleted only if it was fetched; one opened from the disk, or saved
// by the user, stays.
void ImageMapPanel::closing()
{
    stopDownload();
    m_timer->stop();
    leavePreview();
    if (m_downloaded)
        forgetDownloaded();
}

// True means the key is used up. Enter counts only in the address field; Ctrl with a key goes to
// moveImageMapAreaByKey only on the picture page, and an unhandled key returns false.
bool ImageMapPanel::keyPressed(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && field("lstim5")->hasFocus()) {
        loadPicture();
        return true;
    }
    if ((event->modifiers() & Qt::ControlModifier) && m_pages->currentIndex() == 0 && moveImageMapAreaByKey(m_editor.active(), this, key)) {
        requestPreview();
        return true;
    }
    return false;
}

// Fills the panel from code already read. The picture fields must be filled before loadPicture,
// which takes the address from its field. A web picture arrives later through downloadEnded, so
// the areas are set without waiting for it.
void ImageMapPanel::openWith(const imageMapCode::ReadMap& read)
{
    const std::pair<const char*, QString> fields[] = {{"lstim5", read.picture.src},
                                                      {"lstim6", read.picture.width},
                                                      {"lstim7", read.picture.height},
                                                      {"lstim8", read.picture.name},
                                                      {"lstim9", read.picture.title}};
    // Each setEditText would otherwise call requestPreview through editTextChanged.
    m_filling = true;
    for (const auto& [name, text] : fields)
        field(name)->setEditText(text);
    m_filling = false;
    m_saveExtension.clear();
    command("mi_impanelshow")->setChecked(true);
    m_controls->setVisible(true);
    loadPicture();
    leavePreview();
    m_timer->stop();
    // Without a map in the code, the areas of the previous use stay in the list.
    if (read.hasMap) {
        m_editor.clear();
        for (const imageMapCode::ReadArea& a : read.areas)
            m_editor.addReadArea(a.shape, a.coords, a.href, a.target, a.title);
    }
    // Makes the last area active: index 2 for three areas, and -1, which means none, for an empty
    // list.
    m_editor.setActive(m_editor.count() - 1);
    if (ImageMapArea* last = m_editor.active()) {
        // An area kept from earlier may have been left half drawn. Marked as finished, it does not
        // block newArea, and the next mouse move does not go on drawing it.
        last->complete = true;
        last->activeVertex = -1;
        last->drawing = false;
    }
    m_canvas->unsetCursor();
    refreshFields();
    m_canvas->update();
}

// Shows the active area in the four area fields, or empties them when there is none.
void ImageMapPanel::refreshFields()
{
    const ImageMapArea* a = m_editor.active();
    // Without the flag the first setEditText would run areaFieldsChanged, which would store the
    // previous area's target, title and points in the newly active one.
    m_filling = true;
    field("lstim1")->setEditText(a ? a->href : QString());
    field("lstim2")->setEditText(a ? a->target : QString());
    field("lstim3")->setEditText(a ? a->title : QString());
    showImageMapAreaCoords(a, this);
    if (!a)
        field("lstim4")->setEditText(QString());
    m_filling = false;
    m_counter->setText(m_editor.counterText());
}

// Any change in one of the four fields writes all four into the active area. Fills by code and
// text typed without an active area are ignored.
void ImageMapPanel::areaFieldsChanged()
{
    ImageMapArea* a = m_editor.active();
    if (m_filling || !a)
        return;
    a->href = field("lstim1")->currentText();
    a->target = field("lstim2")->currentText();
    a->title = field("lstim3")->currentText();
    m_counter->setText(m_editor.counterText());
    // The result is left unused on purpose of the flow: while coordinates are half typed, such as
    // "10,20,30" for a rectangle, the call refuses them and the last valid points stay on the
    // picture.
    m_editor.setActiveCoords(field("lstim4")->currentText());
    m_canvas->update();
    requestPreview();
}

imageMapCode::Picture ImageMapPanel::pictureFields() const
{
    return {field("lstim5")->currentText(), field("lstim6")->currentText(), field("lstim7")->currentText(), field("lstim8")->currentText(),
            field("lstim9")->currentText()};
}

// Returns the map's code, or an empty string when the picture's address or its identifier is
// blank. With `required` the first blank field is named in a dialog; without it the refusal is
// silent, which suits a refresh while the user is typing.
QString ImageMapPanel::generatedCode(bool required)
{
    const imageMapCode::Picture picture = pictureFields();
    const std::pair<QString, QString> needed[] = {{picture.src, QStringLiteral("Kép URL-je")}, {picture.name, QStringLiteral("Azonosító")}};
    for (const auto& [value, caption] : needed)
        if (value.trimmed().isEmpty()) {
            if (required)
                nrv::messages().showInfo(nrv::texts().message(105) + u'\n' + caption, MessageLevel::Warning, {.asDialog = true});
            return {};
        }
    return imageMapCode::mapCode(m_editor.areas(), picture, templateBody(76), templateBody(77));
}

// An empty code means a missing field that generatedCode has already reported; the dialog then
// stays open. Otherwise the picture fields enter their drop-down lists, and the code goes into the
// document before the dialog closes.
bool ImageMapPanel::insertCode()
{
    const QString code = generatedCode(true);
    if (code.isEmpty())
        return false;
    for (const char* name : {"lstim5", "lstim6", "lstim7", "lstim8", "lstim9"})
        controls::rememberInList(field(name), field(name)->currentText().trimmed());
    m_markup.insertMarkup({code});
    host().dialog()->accept();
    return true;
}

bool ImageMapPanel::previewShown() const
{
    return m_pages->currentIndex() == 1;
}

void ImageMapPanel::togglePreview()
{
    if (previewShown())
        leavePreview();
    else
        writePreview();
}

// Every request sets the full countdown again and restarts the timer, so a run of quick edits ends
// in one rewrite. Nothing is scheduled while the picture page shows, because opening the preview
// writes it anyway.
void ImageMapPanel::requestPreview()
{
    if (m_filling || !previewShown())
        return;
    m_countdown = 7;
    m_timer->start();
}

// Generates the code, writes it to the temporary file and shows that file on page 1. Any failure
// before the page switch returns with the current page unchanged.
void ImageMapPanel::writePreview()
{
    // Opening the preview may report a missing field; a refresh of one already open must not
    // interrupt typing with a dialog.
    QString code = generatedCode(!previewShown());
    if (code.isEmpty())
        return;
    // The preview file lies apart from the document: the picture is named by its own file.
    if (!m_picturePath.isEmpty() && QFileInfo::exists(m_picturePath)) {
        imageMapCode::Picture picture = pictureFields();
        picture.src = QUrl::fromLocalFile(m_picturePath).toString();
        code = imageMapCode::mapCode(m_editor.areas(), picture, templateBody(76), templateBody(77));
    }
    // One file serves all refreshes until leavePreview removes it and clears the name.
    if (m_previewFile.isEmpty()) {
        QTemporaryFile file(QDir::temp().filePath(QStringLiteral("norvane-imagemap-XXXXXX.html")));
        // The QTemporaryFile object ends with this block; auto-removal would take the file along
        // with it, while only its unique name is wanted here.
        file.setAutoRemove(false);
        if (!file.open()) {
            nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Warning);
            return;
        }
        m_previewFile = file.fileName();
        if (m_temporaryFiles)
            m_temporaryFiles->add(m_previewFile);
    }
    QFile out(m_previewFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(code.toUtf8()) < 0) {
        nrv::messages().showInfo(nrv::texts().message(2) + u'\n' + out.errorString(), MessageLevel::Warning);
        return;
    }
    out.close();
    if (!m_preview) {
        m_preview = new WebView(m_previewPage);
        m_preview->setObjectName(QStringLiteral("wbimagemap"));
        m_preview->setMenuRole(WebView::MenuRole::None);
        m_previewPage->layout()->addWidget(m_preview);
    }
    m_pages->setCurrentIndex(1);
    // On a refresh the address is the same but the content is new, so the page has to be reloaded
    // rather than opened.
    if (m_preview->url() == QUrl::fromLocalFile(m_previewFile))
        m_preview->reloadFresh();
    else
        m_preview->open(QUrl::fromLocalFile(m_previewFile));
}

// Goes back to the picture page and removes the preview file. It also runs when no preview was
// ever opened, hence the tests for the view and the file name.
void ImageMapPanel::leavePreview()
{
    if (m_preview && m_preview->isLoading())
        m_preview->stop();
    if (!m_previewFile.isEmpty()) {
        // The page lets go of the file before it is deleted.
        if (m_preview)
            m_preview->blank();
        QFile::remove(m_previewFile);
        m_previewFile.clear();
    }
    if (m_pages)
        m_pages->setCurrentIndex(0);
}

// Tries the sources in order: a web prefix starts a download, then the site of a remote working
// copy, then the disk. The first two finish later, in downloadEnded or in the transfer's callback;
// a local file is shown at once.
void ImageMapPanel::loadPicture()
{
    QComboBox* source = field("lstim5");
    const QString address = source->currentText().trimmed();
    if (address.isEmpty())
        return;
    // The extension belongs to a downloaded picture and enables savePicture; it is set again only
    // when another download succeeds.
    m_saveExtension.clear();
    if (hasWebPrefix(address)) {
        controls::rememberInList(source, address);
        startDownload(address);
        return;
    }
    if (loadFromDocumentSite(address))
        return;
    QString path = address;
    // A "file:" address becomes a plain path. "C:/a.png" parses as a URL with the scheme "c", is
    // not a local-file URL and so stays as typed.
    if (QUrl url(address); url.isLocalFile())
        path = url.toLocalFile();
    // A relative path counts from the document's folder: "img/a.png" in /site/index.html means
    // /site/img/a.png. For an unnamed document it stays relative to the program's working
    // directory.
    if (QFileInfo(path).isRelative() && m_document.editor() && !m_document.fileName().isEmpty())
        path = QFileInfo(m_document.fileName()).absoluteDir().filePath(path);
    if (QFileInfo(path).isFile()) {
        if (m_downloaded)
            forgetDownloaded();
        if (loadLocal(path)) {
            m_info = QStringLiteral("Path: ") + path;
            afterLoad({});
        } else {
            nrv::messages().showInfo(QStringLiteral("A kép nem olvasható: %1").arg(path), MessageLevel::Warning);
        }
    }
    controls::rememberInList(source, source->currentText().trimmed());
}

// Fetches the picture in the background under a modal progress dialog. The dialog reports a cancel
// to stopDownload, and the end of the request arrives in downloadEnded with the address and the
// deadline in seconds.
void ImageMapPanel::startDownload(const QString& address)
{
    // A new address takes the place of one still coming.
    m_download.reset();
    closeProgress();
    const QString caption = QString(nrv::texts().general(198)).replace(QLatin1String("%s"), address);
    nrv::messages().showInfo(caption);
    int timeout = nrv::settings().integer(Setting::ProgramTimeOut);
    // The setting counts seconds; zero or less becomes 15, that is 15000 ms for the request. The
    // transfer as a whole gets that time multiplied by kDeadlineFactor.
    if (timeout <= 0)
        timeout = 15;
    m_download = std::make_unique<BackgroundHttpGet>(pictureAddress(address), timeout * 1000);
    // The dialog's own window answers all along: the progress, "Mégse" (Esc) and closing it
    // end the request at once.
    QWidget* over = host().dialog() ? static_cast<QWidget*>(host().dialog()) : this;
    // The range 0 to 0 shows a busy bar until the server tells the size.
    auto* progress = new QProgressDialog(caption, nrv::texts().word(2), 0, 0, over);
    progress->setObjectName(QStringLiteral("pictureDownload"));
    progress->setWindowModality(Qt::WindowModal);
    // Reaching the maximum must not reset or hide the dialog: the picture still has to be checked,
    // and closeProgress ends the dialog.
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    progress->setMinimumDuration(0);
    m_progress = progress;
    connect(progress, &QProgressDialog::canceled, this, [this] { stopDownload(); });
    // Cancelling may send both signals; the second finds no running request, and stopDownload then
    // does nothing.
    connect(progress, &QDialog::finished, this, [this] { stopDownload(); });
    connect(m_download.get(), &BackgroundHttpGet::progress, progress, [progress, caption](qint64 received, qint64 total) {
        // Setting the value of a modal progress dialog lets pending events through; the next
        // report among them waits for this one.
        static bool reporting = false;
        if (reporting)
            return;
        reporting = true;
        progress->setLabelText(caption + u'\n' + QStringLiteral("%1 bájt").arg(received));
        // The bar takes int values, so an unknown or larger total leaves it in the busy state. The
        // value is capped at the total, in case more bytes are reported than were announced.
        if (total > 0 && total <= std::numeric_limits<int>::max()) {
            progress->setMaximum(int(total));
            progress->setValue(int(std::min(received, total)));
        }
        reporting = false;
    });
    connect(m_download.get(), &BackgroundHttpGet::finished, this,
            [this, address, seconds = timeout * kDeadlineFactor] { downloadEnded(address, seconds); });
    // Started after the connections are made, so that no signal is missed.
    m_download->start(timeout * 1000 * kDeadlineFactor);
    progress->open();
}

// Only asks the request to stop; the message and the clean-up are downloadEnded's work.
void ImageMapPanel::stopDownload()
{
    if (m_download && m_download->isRunning())
        m_download->stop();
}

// The pointer is cleared and the signals to the panel are cut before close(), which would
// otherwise report back as a cancel. Deletion waits for the event loop, as this may run while the
// dialog is handling an event.
void ImageMapPanel::closeProgress()
{
    if (QProgressDialog* progress = m_progress.data()) {
        m_progress = nullptr;
        progress->disconnect(this);
        progress->close();
        progress->deleteLater();
    }
}

bool ImageMapPanel::downloading() const
{
    return m_download && m_download->isRunning();
}

// Handles each end of a request: stopped, out of time, or with an answer to be checked. Only an
// accepted picture replaces the one shown; m_download is already empty by then and free for
// another download.
void ImageMapPanel::downloadEnded(const QString& address, int deadlineSeconds)
{
    // Taken over first: a box below lets events through, among them the start of another
    // download. It goes later, never inside one of its own signals.
    BackgroundHttpGet* download = m_download.release();
    if (!download)
        return;
    download->deleteLater();
    closeProgress();
    // Empties the message that announced the download.
    nrv::messages().showInfo(QString());
    bool loaded = false;
    if (download->end() == BackgroundHttpGet::End::Stopped) {
        nrv::messages().showInfo(address + QStringLiteral(": ") + nrv::texts().word(112));
    } else if (download->end() == BackgroundHttpGet::End::DeadlinePassed) {
        nrv::messages().showInfo(QStringLiteral("A kép letöltése %1 másodperc alatt sem fejeződött be, ezért leállítottam: %2\n"
                                                "A kiszolgáló túl lassan válaszol, vagy nem küldi a képet.")
                                     .arg(deadlineSeconds)
                                     .arg(address),
                                 MessageLevel::Warning, {.asDialog = true});
    } else {
        // Fetched under another name first, so that a refused answer leaves the shown picture.
        const QString folder = RemoteCopies::folder() + QStringLiteral("imagemap-download");
        const PictureDownload d = takePicture(download->result(), folder);
        if (d.ok) {
            // The old copy goes before the new one takes its place: both can have the same name,
            // and forgetDownloaded deletes whatever m_picturePath names.
            if (m_downloaded)
                forgetDownloaded();
            const QString path = RemoteCopies::folder() + QStringLiteral("imagemap.") + d.extension;
            // QFile::rename does not overwrite, so a leftover file of that name has to go first. A
            // "png" picture ends up as imagemap.png.
            QFile::remove(path);
            if (QFile::rename(d.path, path) && loadLocal(path)) {
                // Set after forgetDownloaded, which clears both members.
                m_saveExtension = d.extension;
                m_downloaded = true;
                if (m_temporaryFiles)
                    m_temporaryFiles->add(path);
                // afterLoad appends the size and the headers to m_info, so the text has to be
                // started before that call.
                m_info = d.info + QStringLiteral("\nPath: ") + path;
                afterLoad(d.headers);
                loaded = true;
            } else {
                QFile::remove(path);
            }
        } else {
            nrv::messages().showInfo(QStringLiteral("A kép nem tölthető le (%1): %2").arg(address, d.error), MessageLevel::Warning);
        }
        QDir(folder).removeRecursively();
    }
    // The address field goes back to the picture still shown, so that the generated code does not
    // name one that failed to load.
    if (!loaded && !m_picturePath.isEmpty())
        field("lstim5")->setEditText(m_picturePath);
}

// True means that a transfer has begun and its callback will finish the job; false lets
// loadPicture go on to the local path.
bool ImageMapPanel::loadFromDocumentSite(const QString& source)
{
    // Only a saved working copy whose site has an open connection fetches its pictures there.
    const QString document = m_document.fileName();
    RemoteSites* sites = nrv::remoteSites();
    if (!sites || document.isEmpty() || !RemoteCopies::isWorkingCopy(document))
        return false;
    const RemoteCopies::Site site = RemoteCopies::siteOf(document);
    const QString siteFolder = RemoteCopies::folder() + site.user + QLatin1Char('@') + site.host;
    // Cutting the site folder off the working copy's path leaves the path on the server. For
    // /www/a/index.html, "img/x.png" becomes /www/a/img/x.png, "../x.png" becomes /www/x.png, and
    // "/x.png" is taken from the server's root.
    const QString documentPath = document.mid(siteFolder.size());
    const QString remotePath = QDir::cleanPath(
        source.startsWith(QLatin1Char('/')) ? source : documentPath.left(documentPath.lastIndexOf(QLatin1Char('/')) + 1) + source);
    // Fetched into a folder of its own, so that a failed transfer leaves the shown picture.
    const QString folder = RemoteCopies::folder() + QStringLiteral("imagemap-remote");
    // The transfer can end after the panel is gone; the guarded pointer is then null and the
    // callback returns.
    QPointer<ImageMapPanel> self(this);
    nrv::messages().showInfo(QString(nrv::texts().general(198)).replace(QLatin1String("%s"), remotePath));
    controls::rememberInList(field("lstim5"), source);
    const bool started = sites->downloadIntoFolder(
        site.user + QLatin1Char('@') + site.host + QLatin1Char(':') + remotePath, folder, [self, remotePath](const QString& file) {
            if (!self)
                return;
            nrv::messages().showInfo(QString());
            // What is no picture never takes the place of the one shown.
            if (file.isEmpty() || QImageReader::imageFormat(file).isEmpty()) {
                // The transfer may have used the path of the picture now shown; that file is not
                // deleted here.
                if (!file.isEmpty() && file != self->m_picturePath)
                    QFile::remove(file);
                nrv::messages().showInfo(QStringLiteral("A kép nem tölthető le (%1)").arg(remotePath), MessageLevel::Warning);
                self->restorePictureFields();
                return;
            }
            // With the same path, forgetDownloaded would delete the file that has just arrived.
            if (self->m_downloaded && self->m_picturePath != file)
                self->forgetDownloaded();
            if (!self->loadLocal(file))
                return;
            self->m_downloaded = true;
            if (self->m_temporaryFiles)
                self->m_temporaryFiles->add(file);
            self->m_info = QStringLiteral("Path: ") + file;
            self->afterLoad({});
        });
    if (!started)
        nrv::messages().showInfo(QString());
    return started;
}

void ImageMapPanel::restorePictureFields()
{
    if (!m_picturePath.isEmpty())
        field("lstim5")->setEditText(m_picturePath);
    for (const char* name : {"lstim6", "lstim7"})
        field(name)->setEditText(field(name)->currentText());
}

// Shows the picture and records its path, or changes nothing when it cannot be read. m_downloaded
// is left to the caller, who knows where the file came from.
bool ImageMapPanel::loadLocal(const QString& path)
{
    QPixmap pixmap;
    if (!pixmap.load(path))
        return false;
    m_picture->setPixmap(pixmap);
    m_picturePath = path;
    return true;
}

// Fits the label, the canvas and the sheet to the picture, and writes its real size over the width
// and height fields, also over values read from code. For a 640 x 480 picture m_info gains "Width
// * Height: 640 * 480".
void ImageMapPanel::afterLoad(const QString& headers)
{
    const QSize size = m_picture->pixmap().size();
    m_picture->resize(size);
    m_canvas->resize(size);
    m_picture->parentWidget()->resize(size);
    m_filling = true;
    field("lstim6")->setEditText(QString::number(size.width()));
    field("lstim7")->setEditText(QString::number(size.height()));
    m_filling = false;
    m_info += QStringLiteral("\nWidth * Height: %1 * %2").arg(size.width()).arg(size.height());
    if (!headers.isEmpty())
        m_info += QStringLiteral("\n\n") + headers;
    m_canvas->update();
}

// Deletes the file behind m_picturePath, so it may be called only while m_downloaded is set;
// otherwise it would remove the user's own picture. Each caller tests that first.
void ImageMapPanel::forgetDownloaded()
{
    QFile::remove(m_picturePath);
    m_picturePath.clear();
    m_downloaded = false;
    m_saveExtension.clear();
    m_picture->clear();
}

void ImageMapPanel::showInfo()
{
    QMessageBox box(QMessageBox::Information, nrv::texts().word(6), m_info, QMessageBox::Ok, host().dialog());
    box.exec();
}

// Moves a downloaded picture to a place the user chooses. m_saveExtension is set only by
// downloadEnded, so for local pictures and those from the document's site nothing happens.
void ImageMapPanel::savePicture()
{
    if (m_saveExtension.isEmpty() || !QFileInfo::exists(m_picturePath))
        return;
    const QString folder = m_document.fileName().isEmpty() ? QString() : QFileInfo(m_document.fileName()).absolutePath();
    QString target = QFileDialog::getSaveFileName(host().dialog(), QString(), folder, QStringLiteral("*.") + m_saveExtension);
    if (target.isEmpty())
        return;
    // The content is not converted, so the name must carry the real extension: for a PNG, "photo"
    // becomes "photo.png" and "photo.jpg" becomes "photo.jpg.png".
    if (!target.endsWith(u'.' + m_saveExtension, Qt::CaseInsensitive))
        target += u'.' + m_saveExtension;
    // The old file of that name goes only once the picture is safely in its place.
    const QString picture = m_picturePath;
    QPointer<ImageMapPanel> self(this);
    // Runs when the move ends, possibly after the panel is gone. On failure the members stay as
    // they were, and the copy still belongs to the panel.
    const auto moved = [self, target](bool ok) {
        if (!self || !ok)
            return;
        // The saved picture is the user's now: closing the editor leaves it alone.
        self->m_picturePath = target;
        self->m_downloaded = false;
        self->m_saveExtension.clear();
        if (self->isVisible())
            self->field("lstim5")->setEditText(target);
    };
    if (m_files)
        m_files->moveInBackground(picture, target, moved);
    else
        nrv::messages().showInfo(nrv::texts().message(2) + u'\n' + target, MessageLevel::Error);
}

// Does nothing under the preview, where the canvas is hidden, or when newArea refuses because the
// active area is unfinished.
void ImageMapPanel::createArea(ImageMapArea::Shape shape)
{
    if (previewShown())
        return;
    // Must be read before newArea, which makes the new area active. With a former active area the
    // counter shows "3/3" for the third one, otherwise the bare count; this replaces the text set
    // by refreshFields.
    const bool hadActive = m_editor.active() != nullptr;
    if (!m_editor.newArea(shape))
        return;
    refreshFields();
    m_counter->setText(hadActive ? QStringLiteral("%1/%1").arg(m_editor.count()) : QString::number(m_editor.count()));
    m_canvas->setCursor(Qt::CrossCursor);
}

void ImageMapPanel::selectStep(int step)
{
    if (m_controls->isVisible())
        field("lstim1")->setFocus();
    m_editor.selectStep(step);
    refreshFields();
    m_canvas->update();
    requestPreview();
}

void ImageMapPanel::deleteArea()
{
    if (!m_editor.deleteActive())
        return;
    refreshFields();
    m_canvas->update();
    requestPreview();
}

// Runs one menu command on the chosen vertex of the active polygon and returns early without one.
// Names that do not end in "x" give the Y axis, which the insert and delete commands do not use.
void ImageMapPanel::vertexCommand(const char* name)
{
    const QString n = QLatin1String(name);
    const auto axis = n.endsWith(u'x') ? ImageMapEditor::Axis::X : ImageMapEditor::Axis::Y;
    ImageMapArea* a = m_editor.active();
    if (!a || a->shape != ImageMapArea::Poly || a->activeVertex < 0)
        return;
    bool keepVertex = false;
    if (n == QLatin1String("mi_imprevx") || n == QLatin1String("mi_imprevy")) {
        m_editor.copyNeighbour(true, axis);
    } else if (n == QLatin1String("mi_imnextx") || n == QLatin1String("mi_imnexty")) {
        m_editor.copyNeighbour(false, axis);
    } else if (n == QLatin1String("mi_imcoordx") || n == QLatin1String("mi_imcoordy")) {
        a->showNumbers = true;
        // repaint() draws at once; the vertex numbers must be visible before the question opens,
        // because the user answers with one of them.
        m_canvas->repaint();
        bool ok = false;
        const QPoint at = QCursor::pos();
        const QString text =
            askForText(controls::cleanCaption(command(name)->text()), nrv::texts().general(297), QStringLiteral("1"), ok, at.x(), at.y());
        // Text that is no number turns into 0, and copyVertex, counting from 1, refuses it.
        if (ok)
            m_editor.copyVertex(text.trimmed().toInt(), axis);
    } else if (n == QLatin1String("mi_imnewcoord")) {
        keepVertex = m_editor.insertVertexBefore();
    } else {
        m_editor.deleteVertex();
    }
    // Also runs after a cancelled question, since the numbers have to be hidden again. The vertex
    // stays chosen only after a successful insertion.
    m_editor.endVertexCommand(keepVertex);
    m_canvas->update();
    refreshFields();
    requestPreview();
}

// An active polygon gets the vertex commands, any other state the three shapes; the two view
// commands stay in both cases.
void ImageMapPanel::updateMenu()
{
    const ImageMapArea* a = m_editor.active();
    const bool poly = a && a->shape == ImageMapArea::Poly;
    for (const char* name : {"mi_imcircle", "mi_imrect", "mi_impoly"})
        command(name)->setVisible(!poly);
    for (const char* name : kVertexCommands)
        command(name)->setVisible(poly);
}

// Carries out what the editor asked for. The fields, the cursor and the canvas come first, because
// the message and the menu hold this function up until they are closed.
void ImageMapPanel::react(const ImageMapEditor::Reaction& r, QPoint at)
{
    using Cursor = ImageMapEditor::Reaction::Cursor;
    if (r.cursor == Cursor::Default)
        m_canvas->unsetCursor();
    else if (r.cursor == Cursor::Cross)
        m_canvas->setCursor(Qt::CrossCursor);
    else if (r.cursor == Cursor::Drag)
        m_canvas->setCursor(Qt::SizeAllCursor);
    if (r.areaChanged) {
        refreshFields();
        requestPreview();
    }
    m_canvas->update();
    if (r.noActiveArea)
        nrv::messages().showInfo(QStringLiteral("Nincs aktív elem."), MessageLevel::Plain, {.asDialog = true});
    if (r.popup && host().dialog() && host().dialog()->isVisible()) {
        updateMenu();
        // The position is in canvas coordinates, while the menu wants screen coordinates.
        m_menu->exec(m_canvas->mapToGlobal(at));
    }
}

void ImageMapPanel::mousePressed(QMouseEvent* event)
{
    if (host().dialog() && host().dialog()->isVisible() && m_controls->isVisible())
        field("lstim1")->setFocus();
    const QPoint at = event->position().toPoint();
    react(m_editor.mouseDown(at, event->button()), at);
}

void ImageMapPanel::mouseMoved(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The title is rebuilt from the stored caption on each move, so coordinates do not pile up:
    // "Caption (X=12, Y=30)".
    if (QDialog* d = host().dialog(); d && !m_caption.isEmpty())
        d->setWindowTitle(QStringLiteral("%1 (X=%2, Y=%3)").arg(m_caption).arg(at.x()).arg(at.y()));
    react(m_editor.mouseMove(at, event->buttons(), event->modifiers()), at);
}

void ImageMapPanel::mouseReleased()
{
    react(m_editor.mouseUp(), {});
}

void ImageMapPanel::paintAreas(QPainter& painter) const
{
    m_editor.paint(painter, m_colours);
}
