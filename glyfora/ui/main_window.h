#pragma once

#include "handler_runner.h"

#include "export/firmware_preview.h"

#include "extract/extraction.h"
#include "raster/font_spec.h"
#include "raster/qt_text_drawer.h"
#include "raster/raster.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace glyfora {

class FirmwareFontWindow;
class FontDialog;
class RasterView;

// Asks the user for a font, the dialog showing the font it holds: the font accepted, or nothing
// when the user cancels.
using FontChooser = std::function<std::optional<FontSpec>(const FontSpec& dialogFont)>;
// Shows the message of an error that ended a handler.
using ErrorReporter = std::function<void(const QString& message)>;

// The main window, Form1. Every control carries its name as its object name; each handler is a
// slot of the same name that runs the logic of the extraction core.
class TForm1 final : public QWidget {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // By default "Font" opens FontDialog1 and errors go to a modal error box.
    void setFontChooser(FontChooser chooser) { chooseFont_ = std::move(chooser); }
    void setErrorReporter(ErrorReporter reporter) { reportError_ = std::move(reporter); }

    // What the last run left behind, and the surfaces it drew on.
    const ExtractionState& extractionState() const { return state_; }
    const GlyphRasters& glyphRasters() const { return rasters_; }
    const Raster& sampleRaster() const { return sampleRaster_; }
    // The handlers running at the moment: none once an event has been handled.
    const HandlerRunner& handlerRunner() const { return handlers_; }

  public slots:
    void FormCreate();   // the window's creation handler: empties the four memos
    void Button2Click(); // "Go": runs the extraction and fills the images, sizes and memos
    void Button3Click(); // "Font": asks for a font and shows it in the labels and the sample
    void Edit1Change();  // the letter typed: myasc follows with its code
    void myascChange();  // the code typed: Edit1 follows with its letter
    void topChange();    // the top letter typed: back to its default unless one character
    void calChange();    // the calibration typed: one digit, within its range
    void ExitClick();    // the hidden "Exit" button: closes the window
    void Button4Click(); // "Firmware font…" (Ctrl+E): opens the firmware font window

  public:
    // The firmware font window, once opened; it opens on the settings given, or, when it is
    // opened by its button, on the chosen font.
    FirmwareFontWindow* firmwareFontWindow() const { return firmwareFont_; }
    void openFirmwareFont(const FirmwareFontSettings& settings);
    // The settings the window opens on: the chosen face at its size in pixels, bold as chosen; a
    // face that writes Persian at 16 px before any is chosen.
    FirmwareFontSettings firmwareFontSettings() const;

  private:
    // The builders the constructor calls, each for one kind of control, and the wiring.
    void SetUpWindow();
    void CreateButtons();
    void CreateFields();
    void CreateImages();
    void CreateLabels();
    void CreateMemos();
    void CreateStatusBar();
    void SetTabOrder();
    void ConnectHandlers();
    // A message in the status bar, in a font that shows every letter of it.
    void ShowStatus(const QString& message);
    // Runs the field's change handler whenever its text changes to another.
    void ConnectChange(QLineEdit* field, void (TForm1::*handler)());
    // Sets a field's text, which runs its handler nested in this one when the text changes; when
    // that handler fails, the calling handler ends here too.
    void SetText(QLineEdit* field, std::string_view bytes);
    void SetCaption(QLabel* label, const QString& caption);
    void ShowMissingGlyphs(char letter);
    // After a run: adds to the status bar that the letter left no ink, when it left none.
    void ShowNoInk();

    // The controls, in the order the window declares them.
    QPushButton* Exit;       // a hidden button that closes the window
    RasterView* Image1;      // the hidden scratch raster, where letters are drawn and measured
    QStatusBar* StatusBar1;  // the status bar: missing letters of the face, forms without ink
    QWidget* Image2;         // a hidden empty image with no role
    QPushButton* Button2;    // the "Go" button
    QLineEdit* Edit1;        // the character field, "Character:": the letter, one byte
    QLineEdit* myasc;        // the code field, "ASCII:": the letter's Windows-1256 code
    FontDialog* FontDialog1; // the font dialog, which holds the chosen font
    QPushButton* Button3;    // the "Font" button
    RasterView* Img1;        // form 1 (initial) as cut, 100 x 100
    RasterView* Img2;        // form 2 (medial)
    RasterView* Img3;        // form 3 (final)
    RasterView* Img4;        // form 4 (isolated)
    QLabel* w1;              // width*height of form 1, above Img1
    QLabel* w2;              // width*height of form 2
    QLabel* w3;              // width*height of form 3
    QLabel* w4;              // width*height of form 4
    QPlainTextEdit* Memo1;   // the BASIC data text of form 1, below Img1
    QLabel* Label1;          // the caption "Character:" of Edit1
    QLabel* Label2;          // the caption "ASCII:" of myasc
    QPlainTextEdit* Memo2;   // the data text of form 2
    QPlainTextEdit* Memo3;   // the data text of form 3
    QPlainTextEdit* Memo4;   // the data text of form 4
    QLineEdit* top;          // the letter that reaches highest, one character
    QLineEdit* bottom;       // the letters that reach lowest, up to three
    QLabel* Label3;          // the caption "Top Font" of top
    QLabel* Label4;          // the caption "Bottom Font" of bottom
    QLineEdit* cal;          // the calibration: pixels added to the measured width of reh
    QLabel* Label5;          // the caption "Caliberate Font:" of cal, spelt as the window always had it
    QLabel* fname;           // "Font Name:" and the chosen face
    QLabel* fsize;           // "Font Size:" and its size
    QLabel* fstyle;          // "Font Style:" and its style
    RasterView* sample;      // the chosen font's sample drawing
    QLabel* caltop;          // the calibration's range, "0~1" and so on
    QLabel* StaticText1;     // the code's range, "0~255"
    QPushButton* Button4;    // "Firmware font…", which opens the firmware font window

    // Form k's image, size label and memo, form 1 first.
    std::array<RasterView*, kFormCount> formImages_{};
    std::array<QLabel*, kFormCount> sizeLabels_{};
    std::array<QPlainTextEdit*, kFormCount> memos_{};

    // The font FontDialog1 holds; CurrentFont is this font from its first acceptance on.
    FontSpec dialogFont_;
    ExtractionState state_;
    GlyphRasters rasters_;
    Raster sampleRaster_;
    QtTextDrawer drawer_;

    FirmwareFontWindow* firmwareFont_ = nullptr;

    FontChooser chooseFont_;
    ErrorReporter reportError_;
    HandlerRunner handlers_;
};

} // namespace glyfora
