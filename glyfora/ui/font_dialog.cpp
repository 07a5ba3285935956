/*
 * Implements a modal picker that turns a FontSpec into control states and the controls back into a
 * FontSpec, with a drawn sample. Choose loads the given font through ShowFont, runs the dialog and
 * reads the answer with selectedFont. A change in a control leads to UpdatePreview, which reads
 * the whole font back through selectedFont, so the controls hold the current choice and font_ only
 * backs them up. The list of Persian-capable faces is looked up once and kept. Code that changes
 * the face list silences its signals and redraws the sample once afterwards.
 */
#include "font_dialog.h"

#include "raster_view.h"

#include "raster/font_families.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace glyfora {
namespace {

// Rows of the style list: bold is the low bit, italic the high one.
const char* const kStyleNames[] = {"Regular", "Bold", "Italic", "Bold Italic"};

QColor ToQColor(Colour c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

QIcon Swatch(Colour c) {
    QPixmap pixmap(14, 14);
    pixmap.fill(ToQColor(c));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel beyond the given width and height, so 13 by 13 frames
    // the 14 by 14 pixmap exactly.
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

} // namespace

FontDialog::FontDialog(QWidget* parent) : QDialog(parent), previewRaster_(kSampleWidth, kSampleHeight) {
    setWindowTitle(tr("Font"));

    CreateControls();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    LayOutControls(buttons);
    ConnectControls(buttons);

    // The faces are looked up when the dialog is first used: asking every face takes a while,
    // and the window makes its dialog at start.
    ShowFont(StartingFont(), false);
}

void FontDialog::CreateControls() {
    face_ = new QListWidget(this);
    face_->setObjectName("face");
    showAllFaces_ = new QCheckBox(tr("Show all faces, also those that cannot write Persian"), this);
    showAllFaces_->setObjectName("showAllFaces");

    style_ = new QListWidget(this);
    style_->setObjectName("style");
    // The row order matters: ShowFont and selectedFont treat the row number as the two style bits.
    for (const char* name : kStyleNames)
        style_->addItem(tr(name));

    size_ = new QSpinBox(this);
    size_->setObjectName("size");
    size_->setRange(1, kLargestFontSize);
    size_->setSuffix(tr(" pt"));

    underline_ = new QCheckBox(tr("Underline"), this);
    underline_->setObjectName("underline");
    strikeOut_ = new QCheckBox(tr("Strikeout"), this);
    strikeOut_->setObjectName("strikeOut");
    colour_ = new QComboBox(this);
    colour_->setObjectName("colour");
    // Each row carries its colour as item data. Lookups use that data, so the captions can be
    // translated freely.
    for (const NamedColour& c : kClassicColours)
        colour_->addItem(Swatch(c.value), tr(c.name), QVariant::fromValue(c.value));

    preview_ = new RasterView(&previewRaster_, this);
    preview_->setObjectName("preview");
    preview_->setFixedSize(previewRaster_.width(), previewRaster_.height());
}

void FontDialog::LayOutControls(QDialogButtonBox* buttons) {
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(tr("Face:"), this), 0, 0);
    lists->addWidget(new QLabel(tr("Style:"), this), 0, 1);
    lists->addWidget(new QLabel(tr("Size:"), this), 0, 2);
    lists->addWidget(face_, 1, 0);
    lists->addWidget(style_, 1, 1, Qt::AlignTop);
    lists->addWidget(size_, 1, 2, Qt::AlignTop);
    lists->addWidget(showAllFaces_, 2, 0, 1, 3);
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 2);
    // Room for four rows, the frame at top and bottom and 4 spare pixels: rows of 17 with a frame
    // of 1 give 68 + 2 + 4 = 74. The row height is measured from row 0, so the styles must already
    // be in the list.
    style_->setMaximumHeight(style_->sizeHintForRow(0) * 4 + 2 * style_->frameWidth() + 4);

    auto* effects = new QGroupBox(tr("Effects"), this);
    auto* effectsLayout = new QHBoxLayout(effects);
    effectsLayout->addWidget(underline_);
    effectsLayout->addWidget(strikeOut_);
    effectsLayout->addSpacing(12);
    effectsLayout->addWidget(new QLabel(tr("Colour:"), effects));
    effectsLayout->addWidget(colour_);
    effectsLayout->addStretch();

    auto* sample = new QGroupBox(tr("Sample"), this);
    auto* sampleLayout = new QHBoxLayout(sample);
    sampleLayout->addWidget(preview_, 0, Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(effects);
    layout->addWidget(sample);
    layout->addWidget(buttons);
}

void FontDialog::ConnectControls(QDialogButtonBox* buttons) {
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The chosen face is read before the list is rebuilt, so it stays selected even when the
    // shorter list would leave it out. FillFaces silences the list, hence the explicit redraw.
    connect(showAllFaces_, &QCheckBox::toggled, this, [this] {
        FillFaces(QString::fromStdString(selectedFont().family));
        UpdatePreview();
    });
    connect(face_, &QListWidget::currentRowChanged, this, &FontDialog::UpdatePreview);
    connect(style_, &QListWidget::currentRowChanged, this, &FontDialog::UpdatePreview);
    connect(size_, &QSpinBox::valueChanged, this, &FontDialog::UpdatePreview);
    connect(underline_, &QCheckBox::toggled, this, &FontDialog::UpdatePreview);
    connect(strikeOut_, &QCheckBox::toggled, this, &FontDialog::UpdatePreview);
    connect(colour_, &QComboBox::currentIndexChanged, this, &FontDialog::UpdatePreview);
}

FontSpec FontDialog::StartingFont() {
    FontSpec font;
    // QFontInfo reports the face the system really uses, not the one requested. This and the
    // palette need the application object to exist.
    font.family = QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family().toStdString();
    font.pointSize = 8;
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    font.colour = MakeColour(std::uint8_t(text.red()), std::uint8_t(text.green()), std::uint8_t(text.blue()));
    return font;
}

void FontDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QListWidgetItem* item = face_->currentItem())
        face_->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

// Cancelling does not restore the controls; the next call sets them again from its own argument.
std::optional<FontSpec> FontDialog::Choose(const FontSpec& font) {
    setSelectedFont(font);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return selectedFont();
}

void FontDialog::setSelectedFont(const FontSpec& font) {
    ShowFont(font, true);
}

void FontDialog::ShowFont(const FontSpec& font, bool withFaces) {
    // Kept as the base for selectedFont, which takes the family from here while the face list is
    // still empty.
    font_ = font;
    {
        // Setting the controls one by one must not redraw the preview for each.
        const QSignalBlocker blockShowAll(showAllFaces_);
        const QSignalBlocker blockStyle(style_);
        const QSignalBlocker blockSize(size_);
        const QSignalBlocker blockUnderline(underline_);
        const QSignalBlocker blockStrikeOut(strikeOut_);
        const QSignalBlocker blockColour(colour_);

        // False on the constructor's call, which leaves the face list empty and avoids the slow
        // lookup.
        if (withFaces || persianFaces_) {
            const QString family = QString::fromStdString(font.family);
            // A face outside the Persian list needs the full list around it. The box is only ever
            // ticked here, not cleared, and FillFaces reads its state next.
            if (!PersianFaces().contains(family))
                showAllFaces_->setChecked(true);
            FillFaces(family);
        }

        // Bold italic gives 1 + 2 = row 3.
        style_->setCurrentRow((font.bold ? 1 : 0) + (font.italic ? 2 : 0));
        // A size outside the range is changed, not refused: 72 becomes 48, and selectedFont then
        // returns 48.
        size_->setValue(std::clamp(font.pointSize, 1, kLargestFontSize));
        underline_->setChecked(font.underline);
        strikeOut_->setChecked(font.strikeOut);

        int colourRow = colour_->findData(QVariant::fromValue(font.colour));
        if (colourRow < 0) {
            // A colour of the system's own, such as the window text colour, keeps a row of its own.
            colour_->addItem(Swatch(font.colour), tr("Custom"), QVariant::fromValue(font.colour));
            colourRow = colour_->count() - 1;
        }
        colour_->setCurrentIndex(colourRow);
    }
    // The blockers have ended with the block above, so the whole change costs one redraw.
    UpdatePreview();
}

FontSpec FontDialog::selectedFont() const {
    FontSpec font = font_;
    if (const QListWidgetItem* item = face_->currentItem())
        font.family = item->text().toStdString();
    font.pointSize = size_->value();
    // With no current row, currentRow is -1, which counts as Regular. Row 2 has only the high bit
    // set: italic, not bold.
    const int style = std::max(style_->currentRow(), 0);
    font.bold = (style & 1) != 0;
    font.italic = (style & 2) != 0;
    font.underline = underline_->isChecked();
    font.strikeOut = strikeOut_->isChecked();
    font.colour = colour_->currentData().value<Colour>();
    return font;
}

const QStringList& FontDialog::PersianFaces() {
    // The optional tells "not looked up yet" from "looked up, none found", so an empty result is
    // not searched for again.
    if (!persianFaces_)
        persianFaces_ = PersianCapableFamilies();
    return *persianFaces_;
}

void FontDialog::FillFaces(const QString& selected) {
    // Clearing and refilling would otherwise redraw the sample with passing selections. Callers
    // must call UpdatePreview themselves.
    const QSignalBlocker block(face_);
    // A copy, so that the additions below stay out of the cached list.
    QStringList faces = PersianFaces();
    if (showAllFaces_->isChecked()) {
        for (const QString& family : QFontDatabase::families())
            if (!QFontDatabase::isPrivateFamily(family) && !faces.contains(family))
                faces << family;
    }
    // Guarantees that the selection below finds a row: a face missing from the list goes in at row
    // 0.
    if (!faces.contains(selected))
        faces.prepend(selected);
    face_->clear();
    face_->addItems(faces);
    face_->setCurrentRow(static_cast<int>(faces.indexOf(selected)));
}

void FontDialog::UpdatePreview() {
    previewRaster_.setDrawingFont(selectedFont());
    // The surface still holds the previous sample, so it is cleared before the new one is drawn.
    previewRaster_.fillWhite();
    drawer_.DrawString(previewRaster_, kSampleText);
    preview_->update();
}

} // namespace glyfora
