/*
 * Collects pictures in a grid and inserts image code for its rows. The grid's columns come from
 * the image code template, so cell() and setCell() find a column by its heading instead of a fixed
 * position. addPictureFiles() reads sizes and fills rows, the user may edit them, and rows() turns
 * the grid back into values for accept(), which can embed the files' contents as data URLs.
 * prepareToShow() keeps a grid whose first row has a picture and otherwise starts with a file
 * choice.
 */
#include "html/tagdialogs/ImagePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/TextTables.h"
#include "editor/lang/LangDefinitions.h"
#include "core/panels/OptionsUi.h"
#include "core/settings/CodeTemplates.h"
#include "core/Services.h"
#include "core/widgets/CellEditors.h"

namespace {
constexpr int kImageTemplate = 19;
} // namespace

ImagePanel::ImagePanel(InputPanelHost& host, const TagDialogContext& context, LangDefinitions* definitions)
    : TagPanel(host, context, QStringLiteral("pInsertHTML"), QStringLiteral("btninsert02")), m_definitions(definitions)
{
    auto* layout = new QVBoxLayout(this);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("sgimg"));
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    layout->addWidget(m_grid, 1);

    auto* options = new QGridLayout;
    const char* names[] = {"chk_inserthtml1", "chk_inserthtml2", "chk_inserthtml3", "chk_inserthtml4"};
    const char* captions[] = {"Név=Állománynév", "Title=Állománynév", "Alt=Állománynév", "Beágyazott (Base64)"};
    for (int i = 0; i < 4; ++i) {
        m_boxes[i] = new QCheckBox(QString::fromUtf8(captions[i]), this);
        m_boxes[i]->setObjectName(QString::fromLatin1(names[i]));
        options->addWidget(m_boxes[i], i / 2, i % 2);
    }
    m_boxes[3]->setToolTip(QStringLiteral("Csatolás helyett a kép Base64 kódolású szövegláncának használata (Image Data URL). "
                                          "Módosítás: HTML nyelv > \"Image_Base64_DataURLPrefix\" beállítás"));
    layout->addLayout(options);

    auto* row = new QHBoxLayout;
    m_folders = new QComboBox(this);
    m_folders->setObjectName(QStringLiteral("lstinserthtmlpath"));
    m_folders->setEditable(true);
    auto* add = new QPushButton(QStringLiteral("Beszúrás"), this);
    add->setObjectName(QStringLiteral("btn_inserthtml1"));
    auto* clear = new QPushButton(QStringLiteral("Ürítés"), this);
    clear->setObjectName(QStringLiteral("btn_inserthtml2"));
    auto* copy = new QPushButton(QStringLiteral("Másolás"), this);
    copy->setObjectName(QStringLiteral("btn_inserthtml3"));
    row->addWidget(m_folders, 1);
    row->addWidget(add);
    row->addWidget(clear);
    row->addWidget(copy);
    layout->addLayout(row);
    addButtons(layout);
    connect(add, &QPushButton::clicked, this, [this] { addPictures(); });
    connect(clear, &QPushButton::clicked, this, [this] { clearRows(); });
    connect(copy, &QPushButton::clicked, this, [this] { copyCellDown(); });
    clearRows();
}

void ImagePanel::buildColumns()
{
    // Asked for anew by clearRows(), so a changed template shows up after the grid is emptied.
    const QStringList columns = tagCode::imageColumns(nrv::codeTemplates().templateBody(kImageTemplate));
    m_grid->setColumnCount(int(columns.size()));
    m_grid->setHorizontalHeaderLabels(columns);
    sizeColumns();
}

void ImagePanel::sizeColumns()
{
    const int count = m_grid->columnCount();
    if (count <= 0)
        return;
    const int total = m_grid->viewport()->width() > 0 ? m_grid->viewport()->width() : width();
    // The 2 pixels taken off keep the sum below the total: 700 pixels and 7 columns give 98 each,
    // 686 together.
    for (int c = 0; c < count; ++c)
        m_grid->setColumnWidth(c, total / count - 2);
}

void ImagePanel::resizeEvent(QResizeEvent* event)
{
    TagPanel::resizeEvent(event);
    sizeColumns();
}

void ImagePanel::clearRows()
{
    // clear() removes the headings along with the cells, so buildColumns() has to follow. The one
    // row left is the place for the first picture.
    m_grid->clear();
    m_grid->setRowCount(1);
    buildColumns();
}

// A column the template lacks and a cell without an item both read as an empty text.
QString ImagePanel::cell(const QString& column, int row) const
{
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        const QTableWidgetItem* header = m_grid->horizontalHeaderItem(c);
        if (header && header->text() == column) {
            const QTableWidgetItem* item = m_grid->item(row, c);
            return item ? item->text() : QString();
        }
    }
    return {};
}

// Does nothing when the template has no such column, so callers can offer values for attributes
// the template leaves out. The grid owns the new item and deletes the one it replaces.
void ImagePanel::setCell(const QString& column, int row, const QString& value)
{
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        const QTableWidgetItem* header = m_grid->horizontalHeaderItem(c);
        if (header && header->text() == column) {
            m_grid->setItem(row, c, new QTableWidgetItem(value));
            return;
        }
    }
}

void ImagePanel::copyCellDown()
{
    const int column = m_grid->currentColumn();
    const int row = m_grid->currentRow();
    if (column < 0 || row < 0)
        return;
    const QTableWidgetItem* item = m_grid->item(row, column);
    // Copied out before the loop, which runs over the rows above and below as well as the current
    // one and so deletes the item read here.
    const QString value = item ? item->text() : QString();
    for (int r = 0; r < m_grid->rowCount(); ++r)
        m_grid->setItem(r, column, new QTableWidgetItem(value));
}

void ImagePanel::addPictures()
{
    QString start = m_folders->currentText();
    // "/home/pics//" becomes "/home/pics"; a lone "/" is kept, since removing it would leave no
    // folder.
    while (start.size() > 1 && (start.endsWith(u'/') || start.endsWith(u'\\')))
        start.chop(1);
    addPictureFiles(userInput::pickPictures(nrv::texts().word(7), start));
}

void ImagePanel::addPictureFiles(const QStringList& files)
{
    if (files.isEmpty())
        return;
    // The first file's folder stands for the whole choice and is listed once, with a slash at the
    // end.
    const QString folder = QFileInfo(files.first()).absolutePath();
    if (!folder.isEmpty() && m_folders->findText(folder + u'/') < 0)
        m_folders->insertItem(0, folder + u'/');
    m_folders->setCurrentIndex(qMax(0, m_folders->findText(folder + u'/')));
    const tagCode::PictureNaming naming{m_boxes[0]->isChecked(), m_boxes[1]->isChecked(), m_boxes[2]->isChecked()};
    for (const QString& file : files) {
        QImageReader reader(file);
        const QSize size = reader.size();
        // Some formats do not tell their size in advance; canRead() then decides whether the file
        // counts as a picture.
        if (!size.isValid() && !reader.canRead())
            continue; // not a picture
        // An empty first row is used before rows are added: three pictures in a fresh grid with a
        // "src" column need three rows, not four.
        if (!cell(QStringLiteral("src"), 0).isEmpty())
            m_grid->setRowCount(m_grid->rowCount() + 1);
        const int row = m_grid->rowCount() - 1;
        const tagCode::ImageRow r = tagCode::pictureRow(m_context.relativeToDocument(QFileInfo(file).absoluteFilePath()), size.width(),
                                                        size.height(), file, naming);
        setCell(QStringLiteral("src"), row, r.src);
        setCell(QStringLiteral("width"), row, r.width);
        setCell(QStringLiteral("height"), row, r.height);
        // An unticked box leaves the cell as it is instead of writing an empty text.
        if (naming.name)
            setCell(QStringLiteral("name"), row, r.name);
        if (naming.title)
            setCell(QStringLiteral("title"), row, r.title);
        if (naming.alt)
            setCell(QStringLiteral("alt"), row, r.alt);
    }
    sizeColumns();
}

// Attributes without a column come back empty; rows without a picture are included.
QList<tagCode::ImageRow> ImagePanel::rows() const
{
    QList<tagCode::ImageRow> rows;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        tagCode::ImageRow row;
        row.name = cell(QStringLiteral("name"), r);
        row.src = cell(QStringLiteral("src"), r);
        row.width = cell(QStringLiteral("width"), r);
        row.height = cell(QStringLiteral("height"), r);
        row.border = cell(QStringLiteral("border"), r);
        row.title = cell(QStringLiteral("title"), r);
        row.alt = cell(QStringLiteral("alt"), r);
        rows << row;
    }
    return rows;
}

void ImagePanel::prepareToShow()
{
    if (m_folders->currentText().isEmpty()) {
        const QString folder = m_context.documentFolder();
        m_folders->setEditText(folder.isEmpty() ? QDir::homePath() + u'/' : folder + u'/');
    }
    if (cell(QStringLiteral("src"), 0).isEmpty()) {
        clearRows();
        // The file choice starts from the event loop, after this method has returned, so it does
        // not hold up the showing of the panel.
        QTimer::singleShot(0, this, [this] { addPictures(); });
    }
}

void ImagePanel::open(const QString& caption)
{
    showError(QString());
    runDialog(caption, QString());
}

void ImagePanel::accept()
{
    // A cell still being typed in counts as the grid shows it.
    cellEditors::commit(m_grid);
    QList<tagCode::ImageRow> list = rows();
    if (m_boxes[3]->isChecked()) {
        const QString prefix = m_definitions
            ? m_definitions->languageDefinitionValue(QStringLiteral("global"), QStringLiteral("Image_Base64_DataURLPrefix"))
            : QString();
        const QString folder = m_context.documentFolder();
        // Works on the copy from rows(), so the data URLs do not show up in the grid. A file that
        // cannot be opened ends the whole step before anything is inserted, and the dialog stays
        // open with the error.
        for (tagCode::ImageRow& r : list) {
            if (r.src.isEmpty())
                continue;
            // A relative path is taken from the document's folder: "img/a.png" with "/site" gives
            // "/site/img/a.png". Without a document folder it is used as it stands.
            const QString path = QFileInfo(r.src).isAbsolute() || folder.isEmpty() ? r.src : folder + u'/' + r.src;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                showError(nrv::texts().message(35) + QStringLiteral(" (\"") + r.src + QStringLiteral("\")"));
                return;
            }
            r.dataUrl = tagCode::imageDataUrl(prefix.isEmpty() ? QStringLiteral("data:image/%s;base64,") : prefix, path, f.readAll());
        }
    }
    const tagCode::Code code = tagCode::imageCode(list, TagDialogContext::templates());
    m_context.insert(code);
    closeDialog();
}
