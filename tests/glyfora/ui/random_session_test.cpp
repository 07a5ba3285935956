// Random sessions on the real window, from a fixed start of the random generator so that a
// failure repeats: typing, deleting, undoing and pasting in the five fields, font acceptances
// and "Go". After every step the fields hold what a run can use, no handler is left half-run but
// by a conversion error, every error names the text of its own field, and after a "Go" that went
// through the memos hold the data texts of the run, byte for byte, as a user copies them.

#include "main_window_fixture.h"

#include "extract/glyph_data_text.h"
#include "extract/integer_conversion.h"
#include "raster/qt_text_drawer.h"
#include "text/persian_letters.h"
#include "ui/font_dialog.h"

#include <array>
#include <random>

namespace glyfora {
namespace {

// What one key of a Persian or Latin keyboard, or a pasted snippet, can bring: Persian letters
// with Persian yeh and the tatweel; digits, signs and prefixes of integers, hexadecimal digits;
// blanks; characters without a Windows-1256 byte.
const char* const kTyped[] = {"ه", "ب", "ر", "س", "ی", "گ", "آ",      "م",  "ژ", "ـ",
                              "0", "1", "2", "3", "5", "6", "9",      "$",  "x", "X",
                              "-", "+", "a", "E", "F", " ", "\u00A0", "中", "😀", "ж"};
// Pastes bring control characters too.
const char* const kPastedOnly[] = {"\t", "\n", "\r"};

const char* const kFields[] = {"Edit1", "myasc", "top", "bottom", "cal"};
constexpr std::size_t kCode = 1;        // myasc
constexpr std::size_t kCalibration = 4; // cal
const char* const kFaces[] = {"Nazli", "DejaVu Sans", "DejaVu Serif"};

class RandomSessionTest : public MainWindowTest, public testing::WithParamInterface<unsigned> {
  protected:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    template <class T, std::size_t N> const T& pickFrom(const T (&items)[N]) {
        return items[pick(static_cast<int>(N))];
    }

    QString randomPaste() {
        QString pasted;
        const int length = pick(6);
        for (int i = 0; i < length; ++i) {
            if (pick(8) == 0)
                pasted += Utf8(pickFrom(kPastedOnly));
            else if (pick(12) == 0)
                pasted += QChar(u'\0');
            else
                pasted += Utf8(pickFrom(kTyped));
        }
        return pasted;
    }

    // Puts the cursor somewhere in the field, or selects all of it.
    void placeCursor(QLineEdit* edit) {
        if (pick(3) == 0)
            edit->selectAll();
        else
            edit->setCursorPosition(pick(static_cast<int>(edit->text().size()) + 1));
    }

    struct Step {
        std::string done;
        bool go = false;
        std::optional<std::size_t> converted; // the field whose text is converted to an integer
    };

    Step randomStep() {
        const int action = pick(20);
        const std::size_t index = std::size_t(pick(int(std::size(kFields))));
        const char* name = kFields[index];
        QLineEdit* edit = field(name);
        std::optional<std::size_t> converted;
        if (index == kCode || index == kCalibration)
            converted = index;
        std::string done;
        if (action < 9) {
            placeCursor(edit);
            const QString key = Utf8(pickFrom(kTyped));
            done = "type '" + key.toStdString() + "' into " + name;
            // A key enters its character at once, an emoji with both its halves.
            if (key.size() == 1 && key.front().unicode() < 0x80)
                QTest::keyClick(edit, static_cast<char>(key.front().unicode()));
            else
                edit->insert(key);
            return {done, false, converted};
        }
        if (action < 11) {
            placeCursor(edit);
            done = std::string("backspace in ") + name;
            QTest::keyClick(edit, Qt::Key_Backspace);
            return {done, false, converted};
        }
        if (action < 12) {
            done = std::string("select all and delete in ") + name;
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            return {done, false, converted};
        }
        if (action < 13) {
            const bool redo = pick(3) == 0;
            done = std::string(redo ? "redo in " : "undo in ") + name;
            QTest::keyClick(edit, redo ? Qt::Key_Y : Qt::Key_Z, Qt::ControlModifier);
            return {done, false, converted};
        }
        if (action < 15) {
            const QString pasted = randomPaste();
            done = "paste '" + pasted.toStdString() + "' into " + name;
            placeCursor(edit);
            QApplication::clipboard()->setText(pasted);
            edit->paste();
            return {done, false, converted};
        }
        if (action < 16) {
            FontSpec font{pickFrom(kFaces), 1 + pick(kLargestFontSize)};
            font.bold = pick(2) == 0;
            font.italic = pick(3) == 0;
            font.underline = pick(5) == 0;
            done = "accept " + font.family + " " + std::to_string(font.pointSize) +
                   (font.bold ? " bold" : "") + (font.italic ? " italic" : "") +
                   (font.underline ? " underline" : "");
            accept(font);
            // What the window makes of it: italic taken off unless underline keeps the style as chosen.
            if (!font.underline)
                font.italic = false;
            currentFont = font;
            return {done, false, std::nullopt};
        }
        go();
        return {"Go", true, currentFont ? std::optional(kCalibration) : std::nullopt};
    }

    QString memoTexts() {
        QString all;
        for (const char* memo : {"Memo1", "Memo2", "Memo3", "Memo4"})
            all += control<QPlainTextEdit>(memo)->toPlainText() + QChar(u'|');
        return all;
    }
    QString sizeCaptions() { return caption("w1") + caption("w2") + caption("w3") + caption("w4"); }

    // After a "Go" that went through: the run is the run of the fields' texts in the accepted
    // font, its labels read width*height and its memos hold its data texts.
    void expectTheRunOfTheFields(char letter) {
        const ExtractionState& state = window.extractionState();
        ASSERT_EQ(state.CurrentFont, currentFont);
        ExtractionState expected;
        expected.CurrentFont = currentFont;
        GlyphRasters rasters;
        QtTextDrawer drawer;
        RunExtraction(expected, rasters, drawer,
                      RunInputs{letter, bytes("top"), bytes("bottom"), bytes("cal")});
        ASSERT_EQ(state.BandTop, expected.BandTop);
        ASSERT_EQ(state.BandBottom, expected.BandBottom);
        ASSERT_EQ(state.JoinWidth, expected.JoinWidth);
        ASSERT_EQ(state.FormWidth, expected.FormWidth);

        const auto texts = ExportGlyphData(state, window.glyphRasters(), bytes("Edit1"));
        ASSERT_EQ(texts, ExportGlyphData(expected, rasters, bytes("Edit1")));
        for (int k = 1; k <= kFormCount; ++k) {
            const std::size_t i = std::size_t(k - 1);
            ASSERT_EQ(caption(("w" + std::to_string(k)).c_str()),
                      QStringLiteral("%1*%2").arg(state.FormWidth[i]).arg(state.BandHeight()))
                << k;
            ASSERT_EQ(memoBytes(k), texts[i]) << "Memo" << k;
        }
        const bool allForms = IsPersianLetter(letter);
        for (const char* name : {"Img1", "Img2", "Img4", "Memo1", "Memo2", "Memo4", "w1", "w2", "w4"})
            ASSERT_EQ(!control(name)->isHidden(), allForms) << name;
    }

    std::mt19937 random{GetParam()};
    std::optional<FontSpec> currentFont;
    // The text of cal when a conversion error last named it.
    std::optional<std::string> refusedCalibration;
};

bool IsIntegerText(const std::string& text) {
    return TryTextToInteger(text).has_value();
}

QString Shown(const std::string& bytes) {
    return QString::fromStdU16String(Windows1256ToUtf16(bytes));
}

TEST_P(RandomSessionTest, FieldsStayUsableAndEveryRunGivesItsDataTexts) {
    for (int step = 0; step < 250; ++step) {
        std::array<QString, std::size(kFields)> textsBefore;
        for (std::size_t i = 0; i < std::size(kFields); ++i)
            textsBefore[i] = text(kFields[i]);
        const QString memosBefore = memoTexts();
        const QString sizesBefore = sizeCaptions();
        const qsizetype errorsBefore = errors.size();

        const Step done = randomStep();
        SCOPED_TRACE("step " + std::to_string(step) + ": " + done.done);

        ASSERT_EQ(window.handlerRunner().depth(), 0);

        // The fields: one letter, its code when the code is a number, one top letter, up to three
        // bottom letters, one calibration digit within the range or the text an error refused.
        const std::string letter = bytes("Edit1");
        for (const char* name : kFields)
            ASSERT_TRUE(Utf16ToWindows1256(text(name).toStdU16String()).ok()) << name;
        ASSERT_EQ(letter.size(), 1u);
        const std::string code = bytes("myasc");
        if (code.empty() || IsIntegerText(code)) {
            const std::int32_t n = code.empty() ? 229 : TextToInteger(code);
            ASSERT_EQ(static_cast<unsigned char>(letter.front()), static_cast<std::uint8_t>(n));
        }
        ASSERT_EQ(bytes("top").size(), 1u);
        ASSERT_LE(bytes("bottom").size(), 3u);

        // An error names the text of the code or calibration field that the step changed, and
        // comes exactly when that text is not an integer; "Go" converts the calibration.
        std::optional<std::string> refused;
        if (const auto i = done.converted) {
            const std::string now = bytes(kFields[*i]);
            const bool changed = done.go || text(kFields[*i]) != textsBefore[*i];
            if (changed && !now.empty() && !IsIntegerText(now))
                refused = now;
        }
        const std::string newErrors = errors.mid(errorsBefore).join(u'\n').toStdString();
        if (refused) {
            ASSERT_EQ(newErrors, Shown(NotAnIntegerMessage(*refused)).toStdString());
            if (done.converted == kCalibration)
                refusedCalibration = refused;
        } else {
            ASSERT_EQ(newErrors, "");
        }

        const std::string calibration = bytes("cal");
        ASSERT_EQ(calibration.size(), 1u);
        if (IsIntegerText(calibration)) {
            const int size = currentFont ? currentFont->pointSize : 8;
            ASSERT_LE(TextToInteger(calibration), size / 8);
        } else {
            ASSERT_EQ(calibration, refusedCalibration);
        }

        if (done.go && currentFont && !refused) {
            expectTheRunOfTheFields(letter.front());
        } else {
            // Nothing else touches the results of the last run.
            ASSERT_EQ(memoTexts(), memosBefore);
            ASSERT_EQ(sizeCaptions(), sizesBefore);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, RandomSessionTest, testing::Values(1u, 2u, 3u, 4u));

} // namespace
} // namespace glyfora
