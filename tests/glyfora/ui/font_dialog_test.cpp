/*
 * Checks the font dialog through its controls, found by object name, and through the FontSpec that
 * goes in with setSelectedFont and comes out with selectedFont. A font set from code has to return
 * unchanged, and a change to a control has to show both in the returned font and in the preview.
 * The face list is checked against PersianCapableFamilies, which decides what it holds until all
 * faces are asked for. Each test has a new dialog, but within a test its state carries on from
 * step to step.
 */
#include "ui/font_dialog.h"
#include "ui/raster_view.h"

#include "raster/font_families.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace glyfora {
namespace {

class FontDialogTest : public testing::Test {
  protected:
    template <class Control> Control* control(const char* name) {
        auto* found = dialog.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The names in the order of the rows, so that an index in this list is also a row of the
    // control.
    QStringList faces() {
        QStringList names;
        auto* list = control<QListWidget>("face");
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text();
        return names;
    }
    // Searches the raster behind the preview and not the painted widget, so zoom and frame play no
    // part.
    bool PreviewHasInk() {
        const Raster* raster = control<RasterView>("preview")->raster();
        for (int y = 0; y < raster->height(); ++y)
            for (int x = 0; x < raster->width(); ++x)
                if (raster->isInk(x, y))
                    return true;
        return false;
    }

    FontDialog dialog;
};

TEST_F(FontDialogTest, ShowsAndGivesBackEveryPartOfAFont) {
    const FontSpec fonts[] = {
        {"Nazli", 24, true, true, true, false, 0x000080},
        {"DejaVu Sans", 48, false, false, false, true, 0xFFFFFF},
        {"Nazli", 8, false, true, false, false, 0x808000},
        {"DejaVu Sans", 13, true, false, true, true, 0x000000},
        // Faces that cannot write Persian, and one that is not installed at all.
        {"OpenSymbol", 1, false, false, false, false, 0x000000},
        {"Glyfora Absent Face", 24, true, false, false, false, 0x0000FF},
    };
    for (const FontSpec& font : fonts) {
        SCOPED_TRACE(font.family + " " + std::to_string(font.pointSize));
        dialog.setSelectedFont(font);
        // One dialog takes all the fonts in turn, so each has to replace every part of the one
        // before it. The strike-out of the second, for example, must be gone in the third. The
        // whole FontSpec is compared, the absent family's name included.
        EXPECT_EQ(dialog.selectedFont(), font);
    }
}

TEST_F(FontDialogTest, TheControlsMakeTheFont) {
    dialog.setSelectedFont(FontSpec{"Nazli", 12});
    // Row 3 stands for bold and italic together, as the checks below expect.
    control<QListWidget>("style")->setCurrentRow(3);
    // A spin box pulls a value beyond its range back to the limit, so 60 becomes 48.
    control<QSpinBox>("size")->setValue(60);
    control<QCheckBox>("strikeOut")->setChecked(true);
    control<QComboBox>("colour")->setCurrentIndex(4);
    auto* face = control<QListWidget>("face");
    // The row of a face depends on what is installed, so it is looked up by name.
    face->setCurrentRow(static_cast<int>(faces().indexOf("DejaVu Sans")));

    const FontSpec font = dialog.selectedFont();
    EXPECT_EQ(font.family, "DejaVu Sans");
    EXPECT_TRUE(font.bold);
    EXPECT_TRUE(font.italic);
    EXPECT_EQ(font.pointSize, 48); // the largest size offered
    EXPECT_FALSE(font.underline);
    EXPECT_TRUE(font.strikeOut);
    EXPECT_EQ(font.colour, 0x800000u); // navy, as 0x00BBGGRR
}

// The order matters as well as the values, since the other tests choose colours by row: 4 is navy
// and 15 is white. The lowest byte is red, so 0x000080 is maroon and 0x800000 navy.
TEST_F(FontDialogTest, OffersTheSixteenClassicColours) {
    struct {
        const char* name;
        Colour value;
    } const expected[] = {
        {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
        {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
        {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
        {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
    };
    auto* colours = control<QComboBox>("colour");
    // More than sixteen entries are allowed, but fewer would make the loop below read rows that do
    // not exist.
    ASSERT_GE(colours->count(), 16);
    for (int row = 0; row < 16; ++row) {
        SCOPED_TRACE(expected[row].name);
        EXPECT_EQ(colours->itemText(row), expected[row].name);
        EXPECT_EQ(colours->itemData(row).value<Colour>(), expected[row].value);
    }
}

TEST_F(FontDialogTest, ListsThePersianFacesFirstAndTheOthersOnRequest) {
    dialog.setSelectedFont(FontSpec{"Nazli", 12});
    const QStringList persian = PersianCapableFamilies();
    ASSERT_TRUE(persian.contains("Nazli"));
    // If this face could write Persian it would be listed from the start, and the check that it
    // appears only on request would prove nothing.
    ASSERT_FALSE(persian.contains("DejaVu Serif")) << "a face without Persian letters is needed";

    EXPECT_FALSE(control<QCheckBox>("showAllFaces")->isChecked());
    EXPECT_EQ(faces(), persian);

    control<QCheckBox>("showAllFaces")->setChecked(true);
    const QStringList all = faces();
    // The Persian faces keep their places at the top when the others are added.
    EXPECT_EQ(all.mid(0, persian.size()), persian);
    EXPECT_TRUE(all.contains("DejaVu Serif"));
    // Filling the list again must not lose the chosen face.
    EXPECT_EQ(dialog.selectedFont().family, "Nazli");
}

TEST_F(FontDialogTest, AFaceThatCannotWritePersianIsShownAmongAll) {
    dialog.setSelectedFont(FontSpec{"DejaVu Serif", 12});
    // The short list does not hold this face, so choosing it has to switch to the full list by
    // itself.
    EXPECT_TRUE(control<QCheckBox>("showAllFaces")->isChecked());
    EXPECT_EQ(dialog.selectedFont().family, "DejaVu Serif");
}

TEST_F(FontDialogTest, PreviewFollowsTheControls) {
    dialog.setSelectedFont(FontSpec{"Nazli", 24});
    // Ink has to be there first; otherwise the empty preview below could simply mean that nothing
    // is ever drawn.
    EXPECT_TRUE(PreviewHasInk());
    // White ink leaves nothing, as in every drawing of the tool.
    control<QComboBox>("colour")->setCurrentIndex(15);
    EXPECT_FALSE(PreviewHasInk());
}

} // namespace
} // namespace glyfora
