#pragma once

#include "handler_runner.h"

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
    void FormCreate();
    void Button2Click();
    void Button3Click();
    void Edit1Change();
    void myascChange();
    void topChange();
    void calChange();
    void ExitClick();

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
    QPushButton* Exit;
    RasterView* Image1;
    QStatusBar* StatusBar1;
    QWidget* Image2;
    QPushButton* Button2;
    QLineEdit* Edit1;
    QLineEdit* myasc;
    FontDialog* FontDialog1;
    QPushButton* Button3;
    RasterView* Img1;
    RasterView* Img2;
    RasterView* Img3;
    RasterView* Img4;
    QLabel* w1;
    QLabel* w2;
    QLabel* w3;
    QLabel* w4;
    QPlainTextEdit* Memo1;
    QLabel* Label1;
    QLabel* Label2;
    QPlainTextEdit* Memo2;
    QPlainTextEdit* Memo3;
    QPlainTextEdit* Memo4;
    QLineEdit* top;
    QLineEdit* bottom;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* cal;
    QLabel* Label5;
    QLabel* fname;
    QLabel* fsize;
    QLabel* fstyle;
    RasterView* sample;
    QLabel* caltop;
    QLabel* StaticText1;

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

    FontChooser chooseFont_;
    ErrorReporter reportError_;
    HandlerRunner handlers_;
};

} // namespace glyfora
