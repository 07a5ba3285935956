/*
 * Drives the main window through its own controls and compares what it shows with the state behind
 * it. The usual path is accept(), which answers the font dialog and enables "Go", then edits to
 * the fields, then go(), which measures the letter and fills the images, size captions and memos.
 * Expected memo texts come from ExportGlyphData() run on the window's own state and rasters, so
 * those checks cover the display and the copying, not the export itself. Tables of cases feed the
 * parameterized tests, and each case gets a fresh window.
 */
#include "main_window_fixture.h"

#include "ui/font_dialog.h"
#include "ui/raster_view.h"

#include "extract/glyph_data_text.h"
#include "raster/qt_text_drawer.h"
#include "text/windows1256.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace glyfora {
namespace {

const QString kMemoHint =
    QStringLiteral("داده اول بيانگر تعداد سطر و داده دوم برابر تعداد سطون و بقيه اطلاعات به صورت سطري است");

// At 24 points the calibration runs from 0 to 3 and starts at 1, which rows in the tables below
// rely on.
const FontSpec kNazli24{"Nazli", 24};

TEST_F(MainWindowTest, StartsWithEveryControlInPlace) {
    EXPECT_EQ(window.objectName(), "Form1");
    EXPECT_STREQ(window.metaObject()->className(), "glyfora::TForm1");
    EXPECT_EQ(window.windowTitle(), ".:Glyfora:.");
    // Equal minimum and maximum sizes keep the window from being resized, so the fixed positions
    // below hold.
    EXPECT_EQ(window.minimumSize(), QSize(699, 504));
    EXPECT_EQ(window.maximumSize(), QSize(699, 504));
    EXPECT_FALSE(window.windowIcon().isNull());

    struct Control {
        const char* name;
        QRect geometry; // a label may be wider than this, to fit its caption
        const char* text;
        QString hint;
    };
    // The name is the object name that control() looks up, and the hint must equal the tooltip
    // character for character.
    const Control controls[] = {
        {"Img1", {592, 216, 100, 100}, "", QStringLiteral("محل نمايش کاراکتر 1")},
        {"Img2", {488, 216, 100, 100}, "", QStringLiteral("محل نمايش کارکتر 2")},
        {"Img3", {384, 216, 100, 100}, "", QStringLiteral("محل نمايش کارکتر 3")},
        {"Img4", {280, 216, 100, 100}, "", QStringLiteral("محل نمايش کارکتر 4")},
        {"w1", {640, 200, 14, 13}, "w1", {}},
        {"w2", {528, 200, 14, 13}, "w2", {}},
        {"w3", {424, 200, 14, 13}, "w3", {}},
        {"w4", {328, 200, 14, 13}, "w4", {}},
        {"Button3", {8, 48, 75, 25}, "Font", {}},
        {"fname", {96, 16, 81, 13}, "Font Name:None", QStringLiteral("نوع فونت")},
        {"fsize", {96, 40, 73, 13}, "Font Size:None", QStringLiteral("سايز فونت")},
        {"fstyle", {96, 64, 76, 13}, "Font Style:None", QStringLiteral("شيوه فونت")},
        {"sample", {312, 40, 289, 97}, "", QStringLiteral("نمونه فونت")},
        {"Label1", {16, 96, 49, 13}, "Character:", {}},
        {"Edit1", {96, 88, 49, 21}, "ه", {}},
        {"Label2", {16, 120, 30, 13}, "ASCII:", {}},
        {"myasc", {96, 112, 49, 21}, "229", {}},
        {"StaticText1", {152, 120, 35, 17}, "0~255", {}},
        {"Label5", {16, 144, 74, 13}, "Caliberate Font:", QStringLiteral("کاليبره کردن فونت ")},
        {"cal", {96, 136, 49, 21}, "0", {}},
        {"caltop", {152, 136, 23, 17}, "0~1", {}},
        {"Label3", {16, 168, 43, 13}, "Top Font", QStringLiteral("حرفي که نسبت به خط از همه بالا تر است")},
        {"top", {96, 160, 49, 21}, "آ", {}},
        {"Label4",
         {16, 192, 57, 13},
         "Bottom Font",
         QStringLiteral("حرفي که نسبت به خط از همه پايين تر است")},
        {"bottom", {96, 184, 49, 21}, "م", {}},
        {"Button2", {16, 232, 73, 25}, "Go", {}},
        {"Memo1", {592, 320, 97, 161}, "", kMemoHint},
        {"Memo2", {488, 320, 97, 161}, "", kMemoHint},
        {"Memo3", {384, 320, 97, 161}, "", kMemoHint},
        {"Memo4", {280, 320, 97, 161}, "", kMemoHint},
        {"StatusBar1", {0, 485, 699, 19}, "", {}},
    };
    // A child widget counts as visible only once its window is shown, so this comes before the
    // isVisible() checks.
    window.show();
    const QPalette& system = QApplication::palette();
    EXPECT_EQ(window.palette().color(QPalette::Window), system.color(QPalette::Midlight));
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* widget = control(c.name);
        // control() only records a failure when it finds nothing and still returns null, so the
        // loop has to stop here before using the pointer.
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible());
        // For a widget of none of the kinds below this stays null, and a null QString equals the
        // table's empty text.
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            shown = label->text();
            EXPECT_EQ(widget->pos(), c.geometry.topLeft());
            EXPECT_EQ(widget->height(), c.geometry.height());
            EXPECT_GE(widget->width(), c.geometry.width());
        } else {
            EXPECT_EQ(widget->geometry(), c.geometry);
            if (auto* edit = qobject_cast<QLineEdit*>(widget))
                shown = edit->text();
            else if (auto* button = qobject_cast<QPushButton*>(widget))
                shown = button->text();
            else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
                shown = memo->toPlainText();
        }
        EXPECT_EQ(shown, Utf8(c.text));
        EXPECT_EQ(widget->toolTip(), c.hint);
        if (!c.hint.isEmpty()) {
            // The hint shows when the pointer rests on the control.
            const QPoint centre = widget->geometry().center();
            // childAt() gives the innermost widget under the point; in a memo that is its
            // viewport, which has no tooltip of its own. Qt passes an unhandled tooltip event up
            // to the parent, so the hint still has to appear.
            QWidget* under = window.childAt(centre);
            ASSERT_NE(under, nullptr);
            QHelpEvent rest(QEvent::ToolTip, under->mapFrom(&window, centre), window.mapToGlobal(centre));
            QApplication::sendEvent(under, &rest);
            EXPECT_EQ(QToolTip::text(), c.hint);
            QToolTip::hideText();
        }
    }
    for (const char* name : {"w1", "Label1", "Label5", "fname"})
        EXPECT_EQ(control(name)->palette().color(QPalette::WindowText), system.color(QPalette::Shadow))
            << name;

    EXPECT_NE(window.findChild<FontDialog*>("FontDialog1"), nullptr);
    // These controls exist, since control() must find them, but they stay hidden even while the
    // window is shown.
    for (const char* hidden : {"Image1", "Exit", "Image2"})
        EXPECT_FALSE(control(hidden)->isVisible()) << hidden;
    // No font has been accepted yet, and "Go" has nothing to draw with until one is.
    EXPECT_FALSE(control("Button2")->isEnabled());
    EXPECT_TRUE(control("Button3")->font().bold());
    EXPECT_EQ(field("Edit1")->maxLength(), 1);
    // The length limit alone does not settle this field: three characters may be entered, yet the
    // row "a second top letter" below shows that only one is kept.
    EXPECT_EQ(field("top")->maxLength(), 3);
    EXPECT_EQ(field("bottom")->maxLength(), 3);
    EXPECT_TRUE(control<QStatusBar>("StatusBar1")->currentMessage().isEmpty());

    // The "Exit" control is hidden and cannot be clicked, so its handler is called directly.
    window.ExitClick();
    EXPECT_FALSE(window.isVisible());
}

// Keystrokes into the fields, and what the fields settle on.
struct Step {
    // TypeOver and Append send one change per character, so the handlers also see the half-typed
    // values; Paste makes a single change. AcceptNazli24 uses neither field nor keys.
    enum Kind { TypeOver, Append, Paste, Empty, AcceptNazli24 } kind;
    const char* field = nullptr;
    const char* keys = "";
};

struct Settling {
    // Also becomes the test's name once spaces and punctuation are dropped, so two rows must still
    // differ after that; GoogleTest requires unique names.
    const char* what;
    std::vector<Step> steps;
    std::string letter; // Edit1, as bytes
    const char* code;   // myasc
    const char* topLetter;
    const char* calibration;
    std::vector<const char*> errors;
};

// Printed by its name, so that the test names CTest lists stay the same from run to run.
void PrintTo(const Settling& c, std::ostream* out) {
    *out << c.what;
}

// Rows start from heh, code 229, top letter آ and calibration 0. Codes wrap at 256, and each
// keystroke counts: "300" passes through 3 and 30 before 300 - 256 = 44, a comma, while "-1" first
// reports the lone "-" and then settles on 255. A changed letter writes its code back in decimal,
// so "$C8" becomes 200. "$E5" is 229, the heh that already stands, so nothing changes and the
// pasted text remains.
const Settling kSettlings[] = {
    {"300 in the code wraps to byte 44", {{Step::TypeOver, "myasc", "300"}}, ",", "44", "آ", "0", {}},
    {"-1 in the code is byte 255",
     {{Step::TypeOver, "myasc", "-1"}},
     "\xFF",
     "255",
     "آ",
     "0",
     {"'-' is not a valid integer value"}},
    {"emptying the code brings back heh",
     {{Step::TypeOver, "Edit1", "ب"}, {Step::Empty, "myasc"}},
     "\xE5",
     "229",
     "آ",
     "0",
     {}},
    {"emptying the code while heh stands changes nothing else",
     {{Step::Empty, "myasc"}},
     "\xE5",
     "",
     "آ",
     "0",
     {}},
    {"emptying the letter refills it with heh",
     {{Step::TypeOver, "Edit1", "ب"}, {Step::Empty, "Edit1"}},
     "\xE5",
     "229",
     "آ",
     "0",
     {}},
    {"beh typed over the letter", {{Step::TypeOver, "Edit1", "ب"}}, "\xC8", "200", "آ", "0", {}},
    {"Persian yeh is the code page's yeh", {{Step::TypeOver, "Edit1", "ی"}}, "\xED", "237", "آ", "0", {}},
    {"a letter without a byte is refused", {{Step::TypeOver, "Edit1", "ж"}}, "\xE5", "229", "آ", "0", {}},
    {"a in the code",
     {{Step::TypeOver, "myasc", "a"}},
     "\xE5",
     "a",
     "آ",
     "0",
     {"'a' is not a valid integer value"}},
    {"$E5 pasted while heh stands", {{Step::Paste, "myasc", "$E5"}}, "\xE5", "$E5", "آ", "0", {}},
    {"$C8 pasted", {{Step::Paste, "myasc", "$C8"}}, "\xC8", "200", "آ", "0", {}},
    {"a typed over itself in the code",
     {{Step::TypeOver, "myasc", "a"}, {Step::TypeOver, "myasc", "a"}},
     "\xE5",
     "a",
     "آ",
     "0",
     {"'a' is not a valid integer value"}},
    {"a refused character after an invalid code",
     {{Step::TypeOver, "myasc", "a"}, {Step::Append, "myasc", "中"}},
     "\xE5",
     "a",
     "آ",
     "0",
     {"'a' is not a valid integer value"}},
    {"heh typed over heh keeps a pasted code",
     {{Step::Paste, "myasc", "$E5"}, {Step::TypeOver, "Edit1", "ه"}},
     "\xE5",
     "$E5",
     "آ",
     "0",
     {}},
    {"a second top letter", {{Step::Append, "top", "ب"}}, "\xE5", "229", "آ", "0", {}},
    {"another top letter", {{Step::TypeOver, "top", "ب"}}, "\xE5", "229", "ب", "0", {}},
    {"emptying the top letter", {{Step::Empty, "top"}}, "\xE5", "229", "آ", "0", {}},
    {"calibration 1 before any font", {{Step::TypeOver, "cal", "1"}}, "\xE5", "229", "آ", "1", {}},
    {"calibration 2 before any font", {{Step::TypeOver, "cal", "2"}}, "\xE5", "229", "آ", "0", {}},
    {"a in the calibration",
     {{Step::TypeOver, "cal", "a"}},
     "\xE5",
     "229",
     "آ",
     "a",
     {"'a' is not a valid integer value"}},
    {"a second calibration digit", {{Step::Append, "cal", "1"}}, "\xE5", "229", "آ", "0", {}},
    {"calibration 5 with 24 points",
     {{Step::AcceptNazli24}, {Step::TypeOver, "cal", "5"}},
     "\xE5",
     "229",
     "آ",
     "0",
     {}},
    {"calibration 3 with 24 points",
     {{Step::AcceptNazli24}, {Step::TypeOver, "cal", "3"}},
     "\xE5",
     "229",
     "آ",
     "3",
     {}},
};

class FieldSettlingTest : public MainWindowTest, public testing::WithParamInterface<Settling> {};

TEST_P(FieldSettlingTest, SettlesAsTheHandlersSay) {
    const Settling& s = GetParam();
    for (const Step& step : s.steps) {
        switch (step.kind) {
        case Step::TypeOver:
            typeOver(step.field, Utf8(step.keys));
            break;
        case Step::Append:
            // Moves the cursor to the end without selecting, so the keys add to the text instead
            // of replacing it or landing inside it.
            field(step.field)->end(false);
            type(step.field, Utf8(step.keys));
            break;
        case Step::Paste:
            paste(step.field, Utf8(step.keys));
            break;
        case Step::Empty:
            empty(step.field);
            break;
        case Step::AcceptNazli24:
            // This sets the field to 1 and the range to 0~3. A 3 typed afterwards stands, while a
            // 5 lies outside the range and settles on 0, not back on 1.
            accept(kNazli24);
            break;
        }
    }
    EXPECT_EQ(bytes("Edit1"), s.letter);
    // The byte alone is not enough: Persian yeh and the code page's own yeh both convert to 0xED.
    // This check makes sure the field was rewritten with the character that the byte stands for.
    EXPECT_EQ(text("Edit1"), QString::fromStdU16String(Windows1256ToUtf16(s.letter)));
    EXPECT_EQ(text("myasc"), Utf8(s.code));
    EXPECT_EQ(text("top"), Utf8(s.topLetter));
    EXPECT_EQ(text("cal"), Utf8(s.calibration));
    QStringList expectedErrors;
    for (const char* e : s.errors)
        expectedErrors << Utf8(e);
    // Comparing whole lists also catches a repeated message. Typing "a" over an "a" that is
    // already there must report it once, not twice.
    EXPECT_EQ(errors, expectedErrors);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldSettlingTest, testing::ValuesIn(kSettlings),
                         [](const testing::TestParamInfo<Settling>& info) {
                             // "a in the code" is named AInTheCode.
                             std::string name;
                             // Each word gets a capital and all other characters are dropped,
                             // because GoogleTest does not accept spaces or punctuation in names.
                             // "$C8 pasted" becomes C8Pasted, and "-1 in the code is byte 255"
                             // becomes 1InTheCodeIsByte255.
                             bool wordStart = true;
                             for (const char* c = info.param.what; *c != '\0'; ++c) {
                                 // std::isalnum() and std::toupper() are undefined for negative
                                 // values, which a plain char may hold.
                                 const auto ch = static_cast<unsigned char>(*c);
                                 if (std::isalnum(ch))
                                     name += static_cast<char>(wordStart ? std::toupper(ch) : ch);
                                 wordStart = !std::isalnum(ch);
                             }
                             return name;
                         });

TEST_F(MainWindowTest, BottomTakesAnyThreeLettersAndRefusesOthers) {
    empty("bottom");
    // Unlike the top letter, which comes back as آ when emptied, this field may stay empty.
    EXPECT_EQ(text("bottom"), "");
    // The first three letters fill the field to its limit of three, so the "e" finds no room.
    type("bottom", Utf8("مگژe"));
    EXPECT_EQ(text("bottom"), Utf8("مگژ"));
    // typeOver() selects everything first, so a refused character must also leave the selected
    // text in place. The refusal is silent: no error is reported.
    typeOver("bottom", Utf8("中"));
    EXPECT_EQ(text("bottom"), Utf8("مگژ"));
    EXPECT_TRUE(errors.isEmpty());
}

// "Go" on a letter of the Persian set shows all four forms; on anything else only form 3.
struct GoCase {
    const char* letter;
    bool allForms;
    const char* name;
};

// Printed by its name, so that the test names CTest lists stay the same from run to run.
void PrintTo(const GoCase& c, std::ostream* out) {
    *out << c.name;
}

class GoTest : public MainWindowTest, public testing::WithParamInterface<GoCase> {};

TEST_P(GoTest, ShowsTheFormsWithTheirSizesAndDataTexts) {
    accept(kNazli24);
    typeOver("Edit1", Utf8(GetParam().letter));
    // Read back from the field, so that the expected texts are built from the letter the window
    // settled on.
    const std::string letter = bytes("Edit1");
    go();

    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // isHidden() tells what the window set on each control. isVisible() would be false for all of
    // them, because this window is never shown.
    for (const char* name : {"Img1", "Img2", "Img4", "Memo1", "Memo2", "Memo4", "w1", "w2", "w4"})
        EXPECT_EQ(!control(name)->isHidden(), GetParam().allForms) << name;
    for (const char* name : {"Img3", "Memo3", "w3"})
        EXPECT_FALSE(control(name)->isHidden()) << name;

    const ExtractionState& state = window.extractionState();
    // Without a measured band, the captions and texts below could agree on empty results.
    ASSERT_GT(state.BandHeight(), 1);
    const auto texts = ExportGlyphData(state, window.glyphRasters(), letter);
    // All four forms are compared even when only form 3 is on view: the hidden memos and captions
    // are filled as well.
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const std::size_t i = std::size_t(k - 1);
        EXPECT_EQ(caption(("w" + std::to_string(k)).c_str()),
                  QStringLiteral("%1*%2").arg(state.FormWidth[i]).arg(state.BandHeight()));
        EXPECT_EQ(memoBytes(k), texts[i]);
        // The ten bytes are six for "'char=", one for the form's number, one for the letter and
        // two for the line end.
        EXPECT_EQ(memoBytes(k).substr(0, 10), "'char=" + std::to_string(k) + letter + "\r\n");
    }
    // Only a letter that shows all four forms has to give each of them a width.
    if (GetParam().allForms) {
        for (std::int32_t width : state.FormWidth)
            EXPECT_GT(width, 0);
    }
    EXPECT_TRUE(control<QStatusBar>("StatusBar1")->currentMessage().isEmpty());
}

// Reh never joins the letter after it, yet it must show four forms like heh. The digit and the
// Latin letter stand for characters outside the Persian set, which show form 3 alone.
INSTANTIATE_TEST_SUITE_P(Letters, GoTest,
                         testing::Values(GoCase{"ه", true, "Heh"}, GoCase{"5", false, "Digit5"},
                                         GoCase{"A", false, "LatinA"}, GoCase{"ر", true, "Reh"}),
                         [](const testing::TestParamInfo<GoCase>& info) { return info.param.name; });

TEST_F(MainWindowTest, FormImagesShowTheirRastersOverTheWindowColour) {
    accept(kNazli24);
    go();
    window.show();
    const QRgb background = window.palette().color(QPalette::Window).rgb();
    // On a white window, paper painted white could not be told from paper left transparent, and
    // the pixel check would prove nothing.
    ASSERT_NE(background, qRgb(255, 255, 255));
    const Raster& form = window.glyphRasters().forms[0];
    const QImage shot = window.grab(control("Img1")->geometry()).toImage();
    // A size other than 100 by 100, as on a scaled display, would break the match between screen
    // and raster pixels.
    ASSERT_EQ(shot.size(), QSize(100, 100));
    int ink = 0;
    int wrong = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool isInk = form.isInk(x, y);
            ink += isInk;
            // Each pixel must be pure black or exactly the window colour, so a smoothed edge
            // counts as wrong.
            wrong += shot.pixel(x, y) != (isInk ? qRgb(0, 0, 0) : background);
        }
    // Guards against an empty raster, which would match a blank image with no wrong pixels.
    EXPECT_GT(ink, 20);
    EXPECT_EQ(wrong, 0);
}

// Accepting a font: its captions, the italic taken off, the calibration range and default.
struct Acceptance {
    const char* name;
    FontSpec chosen;
    const char* styleCaption;
    const char* range;
    const char* calibration;
};

// Printed by its name, so that the test names CTest lists stay the same from run to run.
void PrintTo(const Acceptance& c, std::ostream* out) {
    *out << c.name;
}

class FontAcceptanceTest : public MainWindowTest, public testing::WithParamInterface<Acceptance> {};

TEST_P(FontAcceptanceTest, ShowsTheFontAndSetsTheCalibration) {
    const Acceptance& a = GetParam();
    accept(a.chosen);

    // The font the window should keep: italic is removed unless underline or strike-out is set, in
    // which case the font stays as chosen.
    FontSpec upright = a.chosen;
    if (!upright.underline && !upright.strikeOut)
        upright.italic = false;
    EXPECT_EQ(caption("fname"), QString::fromStdString("Font Name:" + a.chosen.family));
    EXPECT_EQ(caption("fsize"), QStringLiteral("Font Size:%1").arg(a.chosen.pointSize));
    EXPECT_EQ(caption("fstyle"), a.styleCaption);
    EXPECT_EQ(caption("caltop"), a.range);
    EXPECT_EQ(text("cal"), a.calibration);
    EXPECT_TRUE(control("Button2")->isEnabled());
    EXPECT_EQ(window.extractionState().CurrentFont, upright);
    EXPECT_TRUE(errors.isEmpty());

    // The sample is drawn upright in the font, on white.
    Raster expected(kSampleWidth, kSampleHeight);
    // The expected picture is drawn here with the same drawer and text, so the images must match
    // pixel for pixel.
    expected.setDrawingFont(upright);
    QtTextDrawer().DrawString(expected, kSampleText);
    EXPECT_EQ(window.sampleRaster().image(), expected.image());
    // Shows that the check above can tell the two apart: if italic made no difference to the
    // picture, a sample left slanted would pass too.
    if (a.chosen.italic && !upright.italic) {
        Raster slanted(kSampleWidth, kSampleHeight);
        slanted.setDrawingFont(a.chosen);
        QtTextDrawer().DrawString(slanted, kSampleText);
        EXPECT_NE(window.sampleRaster().image(), slanted.image());
    }

    // The dialog itself holds the upright font from now on.
    answer.reset();
    control<QPushButton>("Button3")->click();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[1], upright);
}

// The ranges fit whole-number division of the size by 8, and the defaults half of that, rounded
// down: 48 points give 6 and 3, 24 give 3 and 1, 12 give 1 and 0, and 6 give 0 and 0. The flags
// after the size are bold, italic, underline and strike-out.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FontAcceptanceTest,
    testing::Values(
        Acceptance{
            "NazliBoldItalic", {"Nazli", 24, true, true}, "Font Style: Bold   (Italic Cancel)", "0~3", "1"},
        Acceptance{"DejaVuSansBoldItalic",
                   {"DejaVu Sans", 24, true, true},
                   "Font Style: Bold   (Italic Cancel)",
                   "0~3",
                   "1"},
        Acceptance{
            "NazliItalic48", {"Nazli", 48, false, true}, "Font Style: Regular   (Italic Cancel)", "0~6", "3"},
        Acceptance{"NazliBold16", {"Nazli", 16, true}, "Font Style: Bold", "0~2", "1"},
        Acceptance{"Nazli12", {"Nazli", 12}, "Font Style: Regular", "0~1", "0"},
        Acceptance{"Nazli6", {"Nazli", 6}, "Font Style: Regular", "0~0", "0"},
        // Underline or strike-out match none of the four styles: the caption stays, italic too.
        Acceptance{"NazliItalicUnderline", {"Nazli", 24, false, true, true}, "Font Style:None", "0~3", "1"},
        Acceptance{
            "NazliBoldStrikeOut", {"Nazli", 24, true, false, false, true}, "Font Style:None", "0~3", "1"}),
    [](const testing::TestParamInfo<Acceptance>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, CancellingTheDialogChangesNothing) {
    // answer is still empty, so the dialog counts as cancelled.
    control<QPushButton>("Button3")->click();
    ASSERT_EQ(offered.size(), 1u);
    // The dialog starts on "MS Sans Serif" 8 points, or what stands in for it, in the window text
    // colour and no style.
    const FontSpec& start = offered[0];
    // QFontInfo reports the family actually used, so the check also holds where "MS Sans Serif" is
    // not installed.
    EXPECT_EQ(start.family, QFontInfo(QFont("MS Sans Serif")).family().toStdString());
    EXPECT_EQ(start.pointSize, 8);
    const QColor windowText = QApplication::palette().color(QPalette::WindowText);
    EXPECT_EQ(start.colour, MakeColour(std::uint8_t(windowText.red()), std::uint8_t(windowText.green()),
                                       std::uint8_t(windowText.blue())));
    EXPECT_FALSE(start.bold || start.italic || start.underline || start.strikeOut);

    EXPECT_FALSE(control("Button2")->isEnabled());
    EXPECT_EQ(caption("fname"), "Font Name:None");
    EXPECT_EQ(caption("fsize"), "Font Size:None");
    EXPECT_EQ(caption("fstyle"), "Font Style:None");
    EXPECT_FALSE(window.extractionState().CurrentFont);

    // Cancelling must also keep a font accepted earlier, not only the initial state.
    accept(kNazli24);
    answer.reset();
    control<QPushButton>("Button3")->click();
    EXPECT_EQ(caption("fname"), "Font Name:Nazli");
    EXPECT_EQ(window.extractionState().CurrentFont, kNazli24);
}

TEST_F(MainWindowTest, GoWithAnInvalidCalibrationStopsOnceTheBandIsMeasured) {
    accept(kNazli24);
    // A digit shows form 3 alone, so the first run leaves Img1 hidden; the later check on Img1
    // depends on that.
    typeOver("Edit1", "5");
    go();
    // Copies, because the second run changes the window's own state and rasters.
    const ExtractionState before = window.extractionState();
    const GlyphRasters formsBefore = window.glyphRasters();
    const QString sizeBefore = caption("w3");
    const std::string memoBefore = memoBytes(3);

    typeOver("Edit1", Utf8("ه"));
    typeOver("top", Utf8("ب")); // a lower top letter moves the band's top
    typeOver("cal", "a");
    // Typing "a" has already reported an error. Clearing the list leaves only the one raised by
    // "Go" itself.
    errors.clear();
    go();

    EXPECT_EQ(errors, QStringList{"'a' is not a valid integer value"});
    const ExtractionState& after = window.extractionState();
    // Shows how far "Go" gets before it reads the calibration: the forms are shown and the band is
    // measured, with y growing downwards. The widths, captions, memos and rasters stay as the
    // first run left them.
    EXPECT_GT(after.BandTop, before.BandTop);
    EXPECT_FALSE(control("Img1")->isHidden()); // the letter's forms are already shown
    EXPECT_EQ(caption("w3"), sizeBefore);
    EXPECT_EQ(memoBytes(3), memoBefore);
    EXPECT_EQ(after.FormWidth, before.FormWidth);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(window.glyphRasters().forms[k].image(), formsBefore.forms[k].image()) << k + 1;
}

} // namespace
} // namespace glyfora

namespace glyfora {
namespace {

TEST_F(MainWindowTest, CopyingAMemoGivesItsDataTextByteForByte) {
    accept(kNazli24);
    // The letter stands in the comment line: a line feed, a carriage return, a no-break space or
    // a NUL there must come back as itself, and the memo still shows two lines.
    for (const char* code : {"229", "10", "13", "160", "0"}) {
        SCOPED_TRACE(code);
        // Setting the code sets the letter too, which is how control characters that cannot be
        // typed as a letter get into "Character:".
        typeOver("myasc", code);
        go();
        const std::string letter = bytes("Edit1");
        // Built with an explicit length, because a NUL would end a C string and leave nothing to
        // compare.
        ASSERT_EQ(letter, std::string(1, char(std::stoi(code))));
        const auto texts = ExportGlyphData(window.extractionState(), window.glyphRasters(), letter);
        for (int k = 1; k <= 4; ++k) {
            // memoBytes() goes through the clipboard, not toPlainText(), which turns a no-break
            // space into an ordinary one.
            EXPECT_EQ(memoBytes(k), texts[std::size_t(k - 1)]) << "Memo" << k;
            // One block for the comment line and one for the data. A line feed or carriage return
            // inserted as it is would start a third.
            EXPECT_EQ(control<QPlainTextEdit>(("Memo" + std::to_string(k)).c_str())->blockCount(), 2);
        }
    }
}

} // namespace
} // namespace glyfora
