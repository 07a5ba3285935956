/*
 * Takes each requested letter apart into its numbered forms and returns their data, together with
 * counts of the ink that fell outside the band. ExportLetters sends the letters one by one through
 * a single runner, whose state and rasters carry over, so the band is measured only before the
 * first. Each form's data leaves the extraction as text, which ReadFormData parses back into
 * numbers. BandCutWarnings turns the ink counts into sentences.
 */
#include "letter_export.h"

#include "extract/exact_forms.h"
#include "extract/extraction.h"
#include "extract/glyph_data_text.h"
#include "raster/ink_scans.h"
#include "text/persian_letters.h"
#include "text/windows1256.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace glyfora {

namespace {

// One extraction after another on one drawer and one set of rasters, as the window's "Go" runs.
class LetterRunner {
  public:
    LetterRunner(const ExportOptions& options, TextDrawer& drawer, FormMethod method)
        : drawer_(drawer), exact_(method == FormMethod::Exact) {
        state_.CurrentFont = options.font;
        in_.top = options.top;
        in_.bottom = options.bottom;
        in_.calibration = std::to_string(options.calibration);
    }

    ExportedLetter run(char c) {
        in_.letter = c;
        // The band and the joining letter's width are the same for every letter of the run.
        if (!measured_) {
            MeasureBand(state_, rasters_, drawer_, in_.top, in_.bottom);
            if (!exact_)
                MeasureJoinWidth(state_, rasters_, drawer_, in_.calibration);
            measured_ = true;
        }
        // Indexed by the number of the drawn form, minus one. An empty slot means not measured
        // yet, which differs from a measured {0, 0}; measureCut fills a slot that is still empty
        // when it is needed.
        std::array<std::optional<std::pair<int, int>>, kFormCount> cuts;
        if (exact_)
            // The forms drawn alone are the drawings the band cuts are measured on.
            CutExactForms(state_, rasters_, drawer_, c,
                          [&](int k, const Raster& scratch) { cuts[std::size_t(k - 1)] = cutOf(scratch); });
        else
            CutForms(state_, rasters_, drawer_, c);
        // The data is taken from the rasters here, before measureCut below clears and redraws the
        // scratch one.
        const auto texts = ExportGlyphData(state_, rasters_, std::string_view(&c, 1));
        ExportedLetter letter{c, {}};
        // A character that is not a Persian letter gets form 3 alone, so a form's index in the
        // list need not be its number minus one.
        for (int k = 1; k <= kFormCount; ++k)
            if (k == 3 || IsPersianLetter(c))
                letter.forms.push_back({k, texts[std::size_t(k - 1)], ReadFormData(texts[std::size_t(k - 1)]),
                                        exact_ ? DrawnForm(c, k) : k});
        // A letter without forms joined after it draws forms 1 and 2 as 4 and 3: each drawing once.
        for (ExportedForm& form : letter.forms) {
            if (form.drawnAs != form.number)
                continue;
            // The slot is a reference, so a new measurement stays for later forms. In a cut run
            // every form counts as its own drawing, yet where form 1 is drawn as 4 both look in
            // slot 3, and the second reuses the first's count.
            auto& cut = cuts[std::size_t(DrawnForm(c, form.number) - 1)];
            if (!cut)
                cut = measureCut(c, DrawnForm(c, form.number));
            std::tie(form.cutAbove, form.cutBelow) = *cut;
        }
        return letter;
    }

  private:
    // How much ink of the form, drawn alone as the engine shapes it, lies above and below the band.
    std::pair<int, int> measureCut(char c, int drawnForm) {
        Raster& scratch = rasters_.scratch;
        // Ink left from an earlier drawing would be counted along with this form's.
        ClearScratch(scratch);
        drawer_.DrawString(scratch, FormContext(c, drawnForm));
        return cutOf(scratch);
    }

    // The ink of a drawing above and below the band.
    std::pair<int, int> cutOf(const Raster& scratch) const {
        std::pair<int, int> cut{0, 0};
        for (int y = 0; y < scratch.height(); ++y) {
            // The band includes both its edge rows: for a band from 10 to 30, rows 0 to 9 count as
            // above and rows from 31 on as below.
            if (y >= state_.BandTop && y <= state_.BandBottom)
                continue;
            (y < state_.BandTop ? cut.first : cut.second) += InkPixelsInRow(scratch, y);
        }
        return cut;
    }

    TextDrawer& drawer_;
    bool exact_;
    bool measured_ = false;
    ExtractionState state_;
    GlyphRasters rasters_;
    RunInputs in_;
};

} // namespace

// The result follows the order of options.letters, and a letter named twice is exported twice.
std::vector<ExportedLetter> ExportLetters(const ExportOptions& options, TextDrawer& drawer,
                                          FormMethod method) {
    LetterRunner runner(options, drawer, method);
    std::vector<ExportedLetter> letters;
    letters.reserve(options.letters.size());
    for (char c : options.letters)
        letters.push_back(runner.run(c));
    return letters;
}

std::vector<ExportedLetter> ExportLetters(const ExportOptions& options, TextDrawer& drawer) {
    return ExportLetters(options, drawer,
                         options.forms == FormMethod::Exact ? FormMethod::Exact : FormMethod::Cut);
}

std::vector<std::string> BandCutWarnings(const std::vector<ExportedLetter>& letters) {
    std::vector<std::string> warnings;
    for (const ExportedLetter& letter : letters)
        for (const ExportedForm& form : letter.forms) {
            // The runner measures no ink for a form drawn as another; that drawing is reported
            // once, under the other number.
            if (form.drawnAs != form.number || (form.cutAbove == 0 && form.cutBelow == 0))
                continue;
            std::string where;
            if (form.cutAbove > 0)
                where = std::to_string(form.cutAbove) + " above it";
            if (form.cutBelow > 0)
                where += (where.empty() ? "" : " and ") + std::to_string(form.cutBelow) + " below it";
            warnings.push_back(FormLabel(letter.letter, form.number) + " (" + FormName(form.number) +
                               " form of " + Windows1256ToUtf8(std::string_view(&letter.letter, 1)) +
                               "): the band of --top and --bottom cuts off ink, " + where +
                               " (pixels); a letter reaching further, or --px for a firmware font, keeps it");
        }
    return warnings;
}

std::string FormLabel(char letter, int formNumber) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed. The form
    // number must be a single digit, since it is added to '0'.
    std::string label = "glyph_" + Hex2(static_cast<unsigned char>(letter));
    label += '_';
    label += char('0' + formNumber);
    return label;
}

const char* FormName(int formNumber) {
    static const char* const names[] = {"initial", "medial", "final", "isolated"};
    return formNumber >= 1 && formNumber <= kFormCount ? names[formNumber - 1] : "unknown";
}

bool FormData::ink(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || bytesPerRow < 1)
        return false;
    // The lowest bit of a byte is the pixel with the smallest x: with two bytes a row, x = 10 and
    // y = 2 read byte 2 * 2 + 1 = 5 and there bit 2.
    const std::uint8_t byte = rows[std::size_t(y) * std::size_t(bytesPerRow) + std::size_t(x / 8)];
    return (byte >> (x % 8) & 1) != 0;
}

FormData ReadFormData(std::string_view dataText) {
    const std::size_t lineStart = dataText.find("\r\ndata ");
    if (lineStart == std::string_view::npos)
        throw std::invalid_argument("a form's text has no data line");
    // Seven characters are skipped: the two of the line break and the five of "data ".
    std::string_view rest = dataText.substr(lineStart + 7);

    // Values are "&" and hexadecimal digits, separated by commas. A form without bytes leaves
    // only the commas between its rows, which hold no value.
    std::vector<std::uint32_t> values;
    for (;;) {
        const std::size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        if (!piece.empty()) {
            std::uint32_t value = 0;
            const char* last = piece.data() + piece.size();
            // Parsing starts after the first character and must end exactly where the piece does,
            // so a trailing line break, a lone & or a value over 32 bits is refused.
            const auto [end, error] = std::from_chars(piece.data() + 1, last, value, 16);
            if (piece.front() != '&' || error != std::errc() || end != last || piece.size() < 2)
                throw std::invalid_argument("a value of a data line is not & and hexadecimal digits");
            values.push_back(value);
        }
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    if (values.size() < 2)
        throw std::invalid_argument("a data line lacks the width or the height");

    FormData data;
    // The text holds 32-bit patterns, so a negative size survives it: &FFFFFFFE becomes -2.
    data.width = static_cast<std::int32_t>(values[0]);
    data.height = static_cast<std::int32_t>(values[1]);
    data.bytesPerRow = BytesPerRow(data.width);
    // A negative count cast to size_t would become huge, so it is tested first; a form without
    // area must come with no bytes at all.
    const std::size_t expected = data.height >= 1 && data.bytesPerRow >= 1
                                     ? std::size_t(data.height) * std::size_t(data.bytesPerRow)
                                     : 0;
    if (values.size() - 2 != expected)
        throw std::invalid_argument("a data line holds more or fewer bytes than its width and height");
    for (std::size_t i = 2; i < values.size(); ++i) {
        if (values[i] > 0xFF)
            throw std::invalid_argument("a data byte is larger than FF");
        data.rows.push_back(static_cast<std::uint8_t>(values[i]));
    }
    return data;
}

} // namespace glyfora
