// The firmware font window on Qt's offscreen platform, driven by its controls' names: opened from
// the main window, its settings checked as the command line checks them, the font made in the
// background, and the header and the picture saved through a stand-in for the file dialog.

#include "ui/display_view.h"
#include "ui/firmware_font_window.h"
#include "ui/main_window.h"

#include "export/firmware_font.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace glyfora {
namespace {

bool HasNazli() {
    return QFontDatabase::families().contains(QStringLiteral("Nazli"));
}

// Sets the family alone: the 16 pixels of the name are the settings' own default, which the
// command lines expected below show as --px 16.
FirmwareFontSettings Nazli16() {
    FirmwareFontSettings settings;
    settings.family = QStringLiteral("Nazli");
    return settings;
}

// Gives each test a shown window whose first font is already made. The save dialog and the error
// box are replaced by callbacks that write to the members below, so a test sets answer before it
// saves and reads asked and errors afterwards.
class FirmwareFontWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp leaves out the test body as well, so no test works with a window that
        // was never created.
        if (!HasNazli())
            GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
        window = std::make_unique<FirmwareFontWindow>(Nazli16());
        window->setSaveNameChooser([this](const QString& caption, const QString& suggested, const QString&) {
            asked << caption + ": " + suggested;
            return answer;
        });
        window->setErrorReporter([this](const QString& message) { errors << message; });
        window->show();
        waitForFont();
    }

    // Finds a control by object name and type. The ASSERT macros cannot stand in a function that
    // returns a value, so a missing or differently typed control is reported by name through
    // EXPECT_NE and comes back as null.
    template <class Control = QWidget> Control* control(const char* name) {
        auto* found = window->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString label(const char* name) { return control<QLabel>(name)->text(); }
    // Until the font the settings ask for is made and shown.
    void waitForFont() {
        // Waits at most 200 times 20 ms, about 4 seconds. qWait runs the event loop, which the
        // result from the other thread needs in order to reach the window. Both conditions count:
        // the build must be over and a font must be there.
        for (int i = 0; i < 200 && (window->building() || !window->currentFont()); ++i)
            QTest::qWait(20);
        // ASSERT returns from this function only. A caller that goes on to use the font checks
        // currentFont() itself.
        ASSERT_FALSE(window->building());
    }

    std::unique_ptr<FirmwareFontWindow> window;
    std::optional<QString> answer;
    // One entry for each time a name was asked for, as caption and suggested name joined by a
    // colon.
    QStringList asked;
    QStringList errors;
};

TEST(FirmwareFontButton, OpensTheWindowOnTheChosenFontFromItsButtonAndCtrlE) {
    if (!HasNazli())
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
    TForm1 main;
    main.show();
    // Keyboard focus and shortcuts work only in the active window, so the key press below has to
    // wait for the activation.
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto* button = main.findChild<QPushButton*>(QStringLiteral("Button4"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Firmware font…"));
    EXPECT_EQ(button->geometry(), QRect(16, 296, 97, 25));
    // Nothing of the window stands where the new button does.
    for (QWidget* other : main.findChildren<QWidget*>()) {
        // findChildren goes down the whole tree, but geometry is relative to the parent. Only
        // direct children of the main window share the button's coordinates and can be compared
        // with it.
        if (other != button && other->isVisible() && other->parentWidget() == &main) {
            EXPECT_FALSE(other->geometry().intersects(button->geometry()))
                << other->objectName().toStdString();
        }
    }
    // Null until it is first asked for, which shows that the key press below creates the window.
    EXPECT_EQ(main.firmwareFontWindow(), nullptr);

    // Ctrl+E in a text field, which would otherwise take it as the end of its line.
    auto* letter = main.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    letter->setFocus();
    QTest::keyClick(letter, Qt::Key_E, Qt::ControlModifier);
    ASSERT_NE(main.firmwareFontWindow(), nullptr);
    FirmwareFontWindow* opened = main.firmwareFontWindow();
    EXPECT_TRUE(opened->isVisible());
    // The window opens with the focus in its text field, ready for typing.
    EXPECT_EQ(opened->focusWidget(), opened->findChild<QLineEdit*>(QStringLiteral("text")));
    EXPECT_EQ(opened->settings().family, QStringLiteral("Nazli"));
    EXPECT_EQ(opened->settings().pixelSize, 16);
    // Closing only hides the window: the pointer stays valid, and the button below has to bring
    // back the same object.
    opened->close();
    button->click();
    EXPECT_EQ(main.firmwareFontWindow(), opened); // one window, shown again
    EXPECT_TRUE(opened->isVisible());
}

TEST_F(FirmwareFontWindowTest, FiguresOfTheFontMadeInTheBackground) {
    const FirmwareFontPreview* font = window->currentFont();
    ASSERT_NE(font, nullptr);
    // The expected text is built from the font's own figures, so the test holds whatever line
    // height the installed face gives.
    EXPECT_EQ(label("lineHeight"), QStringLiteral("line height %1 px").arg(font->figures.lineHeight));
    EXPECT_TRUE(label("tableBytes").endsWith(" bytes of tables"));
    EXPECT_TRUE(label("avrProgram").contains("ATmega328P"));
    EXPECT_TRUE(label("characters").startsWith(QString::number(font->figures.characters) + " characters"));

    const int lineHeight16 = font->figures.lineHeight; // the font is let go once another is made

    // A new size is made on another thread: the window answers at once and shows it when done.
    QSignalSpy shown(window.get(), &FirmwareFontWindow::fontShown);
    // The spy is already connected here, so the signal cannot be missed however fast the font is
    // made. Right after the change the old font is gone and the new one is not there yet, hence
    // building() is true and currentFont() null.
    control<QSpinBox>("pixelSize")->setValue(24);
    EXPECT_TRUE(window->building());
    EXPECT_EQ(window->currentFont(), nullptr);
    // wait runs the event loop until the signal arrives and gives false after 20 seconds.
    EXPECT_TRUE(shown.wait(20000));
    waitForFont();
    ASSERT_NE(window->currentFont(), nullptr);
    EXPECT_EQ(window->currentFont()->options.pixelSize, 24);
    EXPECT_GT(window->currentFont()->figures.lineHeight, lineHeight16);
    EXPECT_EQ(label("lineHeight"),
              QStringLiteral("line height %1 px").arg(window->currentFont()->figures.lineHeight));
}

TEST_F(FirmwareFontWindowTest, PrefixCheckedAsTypedWithTheCommandLinesMessage) {
    auto* prefix = control<QLineEdit>("prefix");
    prefix->setFocus();
    // Puts the cursor before the default prefix without selecting it, so the typed 9 gives 9glyph,
    // which is no C identifier because it starts with a digit.
    prefix->home(false);
    QTest::keyClicks(prefix, "9");
    EXPECT_TRUE(label("settingsMessage").startsWith("--prefix must be a C identifier"))
        << label("settingsMessage").toStdString();
    EXPECT_FALSE(control<QPushButton>("saveHeader")->isEnabled());
    // Backspace takes away the 9 just typed, and n16 then goes in at the same place, which makes
    // n16glyph.
    QTest::keyClick(prefix, Qt::Key_Backspace);
    QTest::keyClicks(prefix, "n16");
    EXPECT_EQ(prefix->text(), QStringLiteral("n16glyph"));
    EXPECT_EQ(label("settingsMessage"), QString());
    EXPECT_TRUE(control<QPushButton>("saveHeader")->isEnabled());
    // A prefix other than the default is written out as an option and also names the output file.
    // With the default prefix the option is left out, as the header test below expects.
    EXPECT_EQ(window->commandLine(),
              QStringLiteral("glyfora-export --font Nazli --px 16 --prefix n16glyph -o n16glyph.h"));
    // A letter the face lacks is the command line's error too, once the font is made.
    control<QLineEdit>("letters")->setText(QStringLiteral("\u2603"));
    // waitForFont would not do here, since it also waits for a font to exist and this build ends
    // without one. The loop waits for the end of the build alone, at most 500 times 20 ms.
    for (int i = 0; i < 500 && window->building(); ++i)
        QTest::qWait(20);
    EXPECT_EQ(window->currentFont(), nullptr);
    EXPECT_TRUE(label("settingsMessage").contains("cannot draw")) << label("settingsMessage").toStdString();
}

TEST_F(FirmwareFontWindowTest, HeaderSavedIsTheCommandLinesHeader) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Neither setting is waited for before saving, so the saved header has to match the new
    // settings and not the font shown before them.
    control<QComboBox>("packing")->setCurrentText(QStringLiteral("pages-lsb"));
    control<QComboBox>("yeh")->setCurrentIndex(1);
    answer = dir.filePath("nazli.h");
    // The shortcut is sent to the text field, so it has to work while the focus is in an editing
    // control.
    QTest::keyClick(control<QLineEdit>("text"), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(asked, QStringList{"Save header: glyph.h"});
    QFile saved(*answer);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The expected header comes from the command line's own path: the arguments are parsed into
    // options, the options give the glyph model and the model gives the text. The window's file
    // has to equal it byte for byte.
    const ParseResult parsed = ParseExportArguments(
        {"glyfora-export", "--font", "Nazli", "--px", "16", "--yeh", "arabic", "--pack", "pages-lsb"},
        QFontDatabase::families());
    const ExportOptions& options = std::get<ParsedArguments>(parsed).options;
    auto model = FirmwareGlyphs(options);
    ASSERT_TRUE(std::holds_alternative<GlyphModel>(model));
    auto header = FirmwareFontText(std::get<GlyphModel>(model), options);
    ASSERT_TRUE(std::holds_alternative<std::string>(header));
    // Compared inside EXPECT_TRUE, so a mismatch gives a plain failure and does not print two
    // whole headers.
    EXPECT_TRUE(saved.readAll() == QByteArray::fromStdString(std::get<std::string>(header)));
    // The command line shown now writes that file.
    EXPECT_EQ(window->commandLine(),
              "glyfora-export --font Nazli --px 16 --yeh arabic --pack pages-lsb -o " + *answer);

    // A cancelled dialog writes nothing; a folder that cannot be written is said so.
    answer.reset();
    // With no answer the save ends quietly. The single error counted below belongs to the second
    // save, whose folder does not exist, so the cancelled one added none.
    window->saveHeader();
    answer = dir.filePath("missing/nazli.h");
    window->saveHeader();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("missing/nazli.h")) << errors[0].toStdString();
}

TEST_F(FirmwareFontWindowTest, PictureIsTheDisplayOnePixelForEachInBlackOnWhite) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto* text = control<QLineEdit>("text");
    text->setText(QStringLiteral("سلام، ساعت ۱۰:۳۰ لطفاً بیایید"));
    QTest::keyClick(text, Qt::Key_Return);
    struct Size {
        QString caption;
        int width, height;
    } sizes[] = {{"128 × 32", 128, 32},
                 {"128 × 64", 128, 64},
                 {"160 × 128", 160, 128},
                 {"240 × 135", 240, 135},
                 {"Custom", 100, 40}};
    auto* size = control<QComboBox>("displaySize");
    for (const Size& s : sizes) {
        // The entries are searched for one that contains the caption, so they may hold more text
        // than the size itself.
        size->setCurrentIndex(size->findText(s.caption, Qt::MatchContains));
        // The custom entry has no size of its own and takes it from the two spin boxes, which are
        // set after it is chosen.
        if (s.caption == "Custom") {
            control<QSpinBox>("customWidth")->setValue(s.width);
            control<QSpinBox>("customHeight")->setValue(s.height);
        }
        const DisplayPicture& shown = window->display();
        ASSERT_EQ(shown.width, s.width);
        ASSERT_EQ(shown.height, s.height);
        // Drawn by the font's routines; the engine's drawing beside it.
        ASSERT_NE(window->currentFont(), nullptr);
        // The picture on show has to equal a fresh drawing of the same text with the same font and
        // size, pixel by pixel.
        EXPECT_EQ(shown.pixels,
                  DrawOnDisplay(*window->currentFont(), text->text(), s.width, s.height).pixels);
        EXPECT_EQ(window->engineDisplay().width, s.width);
        // The name carries only the width, so 128 × 64 overwrites the file of 128 × 32. The size
        // check below would notice if the older picture were still there.
        answer = dir.filePath(QStringLiteral("display-%1.png").arg(s.width));
        QTest::keyClick(text, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        const QImage picture(*answer);
        ASSERT_EQ(picture.size(), QSize(s.width, s.height)) << s.caption.toStdString();
        long lit = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                // The mask drops the alpha byte, so only red, green and blue count: 0 for a lit
                // pixel and 0xFFFFFF for an unlit one.
                EXPECT_EQ(pixel & 0xFFFFFF, shown.ink(x, y) ? 0u : 0xFFFFFFu) << x << "," << y;
                lit += shown.ink(x, y);
            }
        // A blank display would agree with a blank picture, so enough lit pixels are required as
        // well.
        EXPECT_GT(lit, 100) << s.caption.toStdString();
    }
    // Read after the loop, so it belongs to the last size, 100 × 40. The text has to begin with
    // 0.9, so 0.93 passes and 0.89 does not.
    EXPECT_TRUE(label("iou").startsWith("Line IoU against the engine: 0.9")) << label("iou").toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // A character the font lacks is named in a sentence.
    text->setText(QStringLiteral("سلام \u2603"));
    EXPECT_EQ(label("missing"),
              QStringLiteral("The font does not hold «☃» (U+2603): it is drawn as a hollow box."));
}

// Follows the focus chain from the text field the way the Tab key would and collects the object
// names met. Every listed name has to be among them; further names do no harm.
TEST_F(FirmwareFontWindowTest, TabReachesEveryControlAndEscapeCloses) {
    const QString names[] = {"text",        "samples",        "displaySize", "zoom",    "face",
                             "fontFile",    "fontFileButton", "pixelSize",   "bold",    "prefix",
                             "letters",     "onlyLetters",    "yeh",         "packing", "commandLine",
                             "copyCommand", "saveHeader",     "savePicture", "close"};
    auto* text = control<QLineEdit>("text");
    QApplication::setActiveWindow(window.get());
    text->setFocus();
    std::set<QString> reached;
    QWidget* at = text;
    // The chain is a ring and normally ends at the text field again. The limit of 60 steps ends
    // the loop if it never comes back there.
    for (int i = 0; i < 60; ++i) {
        reached.insert(at->objectName());
        at = at->nextInFocusChain();
        // Passes over the widgets that Tab passes over: those without tab focus, the disabled and
        // the hidden ones. The ring always holds the text field, which meets all three conditions,
        // so this inner loop ends.
        while (!(at->focusPolicy() & Qt::TabFocus) || !at->isEnabled() || !at->isVisible())
            at = at->nextInFocusChain();
        if (at == text)
            break;
    }
    for (const QString& name : names)
        EXPECT_TRUE(reached.count(name)) << name.toStdString();
    // Sample lines fill the text field.
    auto* samples = control<QComboBox>("samples");
    samples->setCurrentIndex(2);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the test emits it itself.
    emit samples->activated(2);
    EXPECT_EQ(text->text(), FirmwareFontWindow::SampleLines()[2]);

    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(FirmwareFontWindowTest, RightToLeftLayoutKeepsTheDisplayAsItIs) {
    window->setLayoutDirection(Qt::RightToLeft);
    // Lets the event loop lay the window out again before any position is read.
    QTest::qWait(50);
    auto* display = control<DisplayView>("display");
    auto* face = control<QComboBox>("face");
    // The settings stand at the right, the display at the left; the display itself is not mirrored.
    EXPECT_GT(face->mapTo(window.get(), QPoint()).x(), display->mapTo(window.get(), QPoint()).x());
    EXPECT_EQ(display->layoutDirection(), Qt::LeftToRight);
    // The widget is grabbed as it is painted, so the test compares real screen pixels with the
    // display's data.
    const QImage shown = display->grab().toImage();
    const DisplayPicture& picture = window->display();
    // The right end of the text stands at the right of the panel as it does on the display.
    int rightmost = -1;
    // Finds the last column with ink in any row. It stays -1 for an empty picture, which the next
    // check refuses.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.ink(x, y))
                rightmost = std::max(rightmost, x);
    // The text is right-aligned, so its end has to lie in the right half. A mirrored drawing would
    // put that column on the other side.
    ASSERT_GT(rightmost, picture.width / 2);
    const int zoom = display->zoom();
    // Each display pixel is a square of zoom screen pixels behind a frame of kFrame. At zoom 3,
    // column 100 starts at kFrame + 300, and adding zoom / 2 samples kFrame + 301, its middle,
    // away from the edges.
    const QPoint cell(DisplayView::kFrame + rightmost * zoom, DisplayView::kFrame);
    bool dark = false;
    // One dark sample among the lit pixels of that column is enough.
    for (int y = 0; y < picture.height; ++y)
        if (picture.ink(rightmost, y))
            dark = dark ||
                   qGray(shown.pixel(cell.x() + zoom / 2, DisplayView::kFrame + y * zoom + zoom / 2)) < 100;
    EXPECT_TRUE(dark);
}

} // namespace
} // namespace glyfora

namespace glyfora {
namespace {

TEST(FirmwareFontWindowCommandLine, KeepsTheOptionsItHasNoControlFor) {
    if (!HasNazli())
        GTEST_SKIP() << "Nazli is not installed (scripts/setup.sh installs fonts-farsiweb)";
    FirmwareFontSettings settings = Nazli16();
    // These options have no control in the window, so they have to pass through it unchanged and
    // in order, to the command line and back into the settings.
    settings.others = {"--arduino-library", "Nazli16", "--strict"};
    const FirmwareFontWindow window(settings);
    // The library folder stands in place of -o.
    EXPECT_EQ(window.commandLine(),
              QStringLiteral("glyfora-export --font Nazli --px 16 --arduino-library Nazli16 --strict"));
    EXPECT_EQ(window.settings().others, settings.others);
}

} // namespace
} // namespace glyfora
