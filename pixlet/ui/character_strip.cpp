/*
 * Builds the strip's controls at fixed pixel positions and keeps the slot buttons and the display
 * preview showing the same cells. The character set itself stays with the owner: showSet and
 * showSlot push cells in, and clicks go out as signals. The codes field is the one source of the
 * preview's text, so a click on the preview edits that field and the field's textChanged passes
 * the result on. The slot a preview click writes is `current`, which changes through setCurrent
 * alone.
 */
#include "character_strip.h"

#include "display_preview.h"
#include "form_controls.h"
#include "slot_button.h"
#include "window_look.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace pixlet {
namespace {

// Slot buttons are 40 pixels wide, so this pitch leaves 4 between neighbours; eight slots end at 8
// * 44 = 352, leaving 458 - 352 = 106 for the side controls.
constexpr int SlotPitch = 44;
constexpr int SideLeft = SlotCount * SlotPitch; // the format choice and "Copy all" stand right of the slots

} // namespace

CharacterStrip::CharacterStrip(QWidget* parent) : QFrame(parent) {
    setObjectName("strip");
    setColour(this, QPalette::Window, fromBgr(FormBackColour));
    setAutoFillBackground(true);
    buildSlots();
    buildFormatChoice();
    buildPreview();
    setCurrent(0);
}

void CharacterStrip::buildSlots() {
    slotGroup = new QButtonGroup(this);
    slotGroup->setExclusive(true);
    for (int slot = 0; slot < SlotCount; ++slot) {
        auto* button = new SlotButton(slot, this);
        button->setGeometry(slot * SlotPitch, 0, 40, 56);
        slotGroup->addButton(button, slot);
        slotButtons[static_cast<std::size_t>(slot)] = button;
    }
    // The group's ids are the slot numbers, so the signal passes straight on. A click moves the
    // check mark but not `current`; until the owner answers with setCurrent, preview clicks still
    // write the former slot's code.
    connect(slotGroup, &QButtonGroup::idClicked, this, &CharacterStrip::slotChosen);
}

void CharacterStrip::buildFormatChoice() {
    formats = new QComboBox(this);
    formats->setObjectName("formats");
    formats->setFont(arabicFont({"DejaVu Sans"}, SmallFontPixels, false));
    formats->setGeometry(SideLeft, 0, 458 - SideLeft, 26);
    formats->addItem(QStringLiteral("flash char"), static_cast<int>(CodeFormat::Line));
    formats->addItem(QStringLiteral("Arduino"), static_cast<int>(CodeFormat::Arduino));
    formats->addItem(QStringLiteral("C uint8_t"), static_cast<int>(CodeFormat::C));
    formats->addItem(QStringLiteral("BASIC data"), static_cast<int>(CodeFormat::Basic));
    formats->setToolTip(QStringLiteral("قالب کد\ncode format"));
    // Connected after the items are added, because the first addItem moves the index from -1 to 0
    // and would emit formatChosen.
    connect(formats, &QComboBox::currentIndexChanged, this, [this] { emit formatChosen(format()); });

    copyAll = makeCommand(this, "copyAll", QRect(SideLeft, 30, 458 - SideLeft, 26), QStringLiteral("کپی همه"),
                          0x0080FF80);
    copyAll->setFont(captionFont(14, true));
    copyAll->setToolTip(QStringLiteral("کد همهٔ کاراکترها (Ctrl+Shift+C)\nthe code of every character "
                                       "(Ctrl+Shift+C)"));
    connect(copyAll, &QPushButton::clicked, this, &CharacterStrip::copyAllClicked);
}

void CharacterStrip::buildPreview() {
    preview = new DisplayPreview(this);
    const QSize size = preview->sizeHint();
    preview->setGeometry((458 - size.width()) / 2, 62, size.width(), size.height());
    connect(preview, &DisplayPreview::placeClicked, this, &CharacterStrip::putCurrentCodeAt);

    codes = new QLineEdit(this);
    codes->setObjectName("previewCodes");
    codes->setGeometry(preview->x(), preview->geometry().bottom() + 5, size.width(), 24);
    codes->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    codes->setMaxLength(DisplayPreview::Columns * DisplayPreview::Lines);
    codes->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-7 ]*")), codes));
    codes->setPlaceholderText(QStringLiteral("0–7"));
    codes->setToolTip(QStringLiteral(
        "کدهای 0 تا 7 برای نمایش؛ شانزده‌تای اول در سطر بالا\n"
        "codes 0 to 7 to show; the first sixteen on the top line"));
    // Connected before the first text is set, so that the preview receives it too.
    connect(codes, &QLineEdit::textChanged, preview, &DisplayPreview::setCodes);
    codes->setText(QStringLiteral("01234567"));
    // QRect::bottom() is the last row inside the rectangle, so the height needs one more.
    setFixedSize(458, codes->geometry().bottom() + 1);
}

// Pads with blanks up to the place, then overwrites it; longer text keeps its length. With
// "01234567", place 10 and slot 3, the text grows to 11 characters and becomes "01234567  3".
void CharacterStrip::putCurrentCodeAt(int place) {
    QString text = codes->text().leftJustified(place + 1, u' ');
    text[place] = QChar(u'0' + current);
    codes->setText(text);
}

void CharacterStrip::showSet(const CharacterSet& set) {
    for (int slot = 0; slot < SlotCount; ++slot) {
        slotButtons[static_cast<std::size_t>(slot)]->showCells(set[static_cast<std::size_t>(slot)].cells);
    }
    preview->showSet(set);
}

void CharacterStrip::showSlot(int slot, const CellGrid& cells) {
    slotButtons[static_cast<std::size_t>(slot)]->showCells(cells);
    preview->showSlot(slot, cells);
}

// Checking a button from code does not emit idClicked, so this can answer slotChosen without a
// loop.
void CharacterStrip::setCurrent(int slot) {
    current = slot;
    slotButtons[static_cast<std::size_t>(slot)]->setChecked(true);
}

// Finds the item by its stored enum value, not its position. A real change of index emits
// formatChosen, just as a user's choice does.
void CharacterStrip::setFormat(CodeFormat chosen) {
    formats->setCurrentIndex(formats->findData(static_cast<int>(chosen)));
}

CodeFormat CharacterStrip::format() const {
    return static_cast<CodeFormat>(formats->currentData().toInt());
}

} // namespace pixlet
