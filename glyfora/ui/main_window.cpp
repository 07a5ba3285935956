#include "main_window.h"

#include "field_text.h"
#include "firmware_font_window.h"
#include "font_dialog.h"
#include "memo_box.h"
#include "message_text.h"
#include "raster_view.h"
#include "window_icon.h"

#include "raster/font_families.h"

#include "extract/glyph_data_text.h"
#include "extract/integer_conversion.h"
#include "text/persian_letters.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStringList>

#include <algorithm>
#include <cstdint>

namespace glyfora {
namespace {

constexpr char kDefaultLetter = '\xE5'; // heh
constexpr std::int32_t kDefaultCode = 229;
constexpr std::string_view kDefaultTop = "\xC2";    // alef with madda above
constexpr std::string_view kDefaultBottom = "\xE3"; // meem
constexpr std::string_view kDefaultCalibration = "0";

// The window's client area: the status bar along its bottom closes it.
constexpr int kClientWidth = 699;
constexpr int kClientHeight = 504;

const QString kMemoHint =
    QStringLiteral("داده اول بيانگر تعداد سطر و داده دوم برابر تعداد سطون و بقيه اطلاعات به صورت سطري است");

// A control's name, and where the window places it.
template <class Control>
Control* Place(Control* control, const char* name, int left, int y, int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, y, width, height);
    return control;
}

// "MS Sans Serif" 8 point, 11 pixels high. The face the system puts in its place where it is
// missing is usually wider; it is narrowed until the widest caption beside the fields fits the
// 80 pixels the window gives it before them.
QFont WindowFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    for (int stretch = 100; stretch > 70; stretch -= 5) {
        font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(QStringLiteral("Caliberate Font:")) < 80)
            break;
    }
    return font;
}

// Every font style matches one of four captions; italic, which the tool does not draw, is taken
// off the font first. A font with underline or strike-out matches none and gets no caption.
std::optional<QString> CancelItalic(FontSpec& font) {
    if (font.underline || font.strikeOut)
        return std::nullopt;
    if (!font.italic)
        return font.bold ? QStringLiteral("Font Style: Bold") : QStringLiteral("Font Style: Regular");
    font.italic = false;
    return font.bold ? QStringLiteral("Font Style: Bold   (Italic Cancel)")
                     : QStringLiteral("Font Style: Regular   (Italic Cancel)");
}

// A status message in Persian and English. Each half is an isolate of its own direction, so
// that the letters at the end of either stay with it and two messages in one line stand one
// after the other.
QString Bilingual(const QString& persian, const QString& english) {
    return QStringLiteral("\u2067") + persian + QStringLiteral("\u2069 — \u2066") + english +
           QStringLiteral("\u2069");
}

// What the status bar says when the font cannot draw some of the letters a run draws, so that
// nobody copies the data of empty boxes unawares.
QString MissingGlyphsMessage(std::string_view missing) {
    QStringList letters;
    for (char byte : missing)
        letters << ToQString(std::string_view(&byte, 1));
    const QString persian = letters.size() == 1
                                ? QStringLiteral("این فونت حرف «%1» را ندارد")
                                : QStringLiteral("این فونت حرف‌های «%1» را ندارد");
    const QString english = letters.size() == 1 ? QStringLiteral("the font has no glyph for %1")
                                                : QStringLiteral("the font has no glyphs for %1");
    return Bilingual(persian.arg(letters.join(QStringLiteral("، "))),
                     english.arg(letters.join(QStringLiteral(", "))));
}

// What the status bar says when the letter's drawings hold no ink at all, as with white ink or a
// size too small to draw: every form is then empty.
QString NoInkMessage() {
    return Bilingual(QStringLiteral("حرف در این فونت هیچ جوهری ندارد"),
                     QStringLiteral("the letter left no ink in this font"));
}

// What the status bar says when a paste or a key was cut off at the memo's limit.
QString TextCutMessage(qsizetype given, qsizetype kept) {
    if (kept == 0)
        return Bilingual(
            QStringLiteral("یادداشت پر است: بیش از %1 نویسه نمی‌گیرد")
                .arg(MemoBox::kMemoCharacterLimit),
            QStringLiteral("the memo is full: it holds at most %1 characters")
                .arg(MemoBox::kMemoCharacterLimit));
    return Bilingual(QStringLiteral("فقط %1 نویسه از %2 نویسهٔ چسبانده جا شد").arg(kept).arg(given),
                     QStringLiteral("only %1 of the %2 pasted characters fit").arg(kept).arg(given));
}

// Enter and Return press the focused button, as Space does.
class EnterPressesButton final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || (key != Qt::Key_Return && key != Qt::Key_Enter) ||
            static_cast<QKeyEvent*>(event)->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (button->isEnabled())
            button->click();
        return true;
    }
};

// Ctrl+E opens the firmware font window from any control: the text fields would otherwise take
// it as the end of the line (End still is), and the window's shortcut would never fire.
class WindowShortcutOverFields final : public QObject {
  public:
    explicit WindowShortcutOverFields(QKeySequence key, QObject* parent)
        : QObject(parent), key_(std::move(key)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (QKeySequence(keyEvent->keyCombination()) != key_)
            return false;
        event->ignore();
        return true;
    }

  private:
    QKeySequence key_;
};

// Whether any pixel of the raster is ink.
bool HoldsInk(const Raster& raster) {
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            if (raster.isInk(x, y))
                return true;
    return false;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), dialogFont_(FontDialog::StartingFont()), sampleRaster_(kSampleWidth, kSampleHeight),
      chooseFont_([this](const FontSpec& font) { return FontDialog1->Choose(font); }),
      reportError_([this](const QString& message) {
          QMessageBox::critical(this, QGuiApplication::applicationDisplayName(), ErrorBoxText(message));
      }),
      handlers_([this](const std::string& message) { reportError_(ToQString(message)); }) {
    SetUpWindow();
    CreateButtons();
    CreateFields();
    CreateImages();
    CreateLabels();
    CreateMemos();
    CreateStatusBar();
    FontDialog1 = new FontDialog(this);
    FontDialog1->setObjectName(QStringLiteral("FontDialog1"));
    SetTabOrder();
    ConnectHandlers();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::SetUpWindow() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral(".:Glyfora:."));
    setWindowIcon(GlyforaIcon());
    setFixedSize(kClientWidth, kClientHeight);
    move(272, 141);
    setFont(WindowFont());
    // The light face of three-dimensional elements.
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, windowPalette.color(QPalette::Midlight));
    setPalette(windowPalette);
    setAutoFillBackground(true);
}

void TForm1::CreateButtons() {
    auto* enterPresses = new EnterPressesButton(this);
    auto button = [&](const char* name, int left, int y, int width, const QString& caption) {
        auto* b = Place(new QPushButton(caption, this), name, left, y, width, 25);
        b->installEventFilter(enterPresses);
        return b;
    };
    Exit = button("Exit", 16, 264, 73, QStringLiteral("Exit"));
    Exit->hide();
    Button2 = button("Button2", 16, 232, 73, QStringLiteral("Go"));
    Button2->setEnabled(false);
    Button3 = button("Button3", 8, 48, 75, QStringLiteral("Font"));
    QFont bold = Button3->font();
    bold.setBold(true);
    Button3->setFont(bold);
    // Below the place of the hidden "Exit", where the window has nothing else.
    Button4 = button("Button4", 16, 296, 97, QStringLiteral("Firmware font…"));
    Button4->setToolTip(QStringLiteral("Ctrl+E: make a firmware font and see it on a display"));
}

void TForm1::CreateFields() {
    auto* validator = new Windows1256Validator(this);
    auto field = [&](const char* name, int left, int y, std::string_view text, int maxLength) {
        auto* edit = Place(new QLineEdit(this), name, left, y, 49, 21);
        edit->setValidator(validator);
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        edit->setText(ToQString(text));
        return edit;
    };
    Edit1 = field("Edit1", 96, 88, std::string_view(&kDefaultLetter, 1), 1);
    myasc = field("myasc", 96, 112, std::to_string(kDefaultCode), 0);
    top = field("top", 96, 160, kDefaultTop, 3);
    bottom = field("bottom", 96, 184, kDefaultBottom, 3);
    cal = field("cal", 96, 136, kDefaultCalibration, 0);
}

void TForm1::CreateImages() {
    auto image = [&](const char* name, int left, int y, const Raster& raster, const QString& hint) {
        auto* view = Place(new RasterView(&raster, this), name, left, y, raster.width(), raster.height());
        view->setToolTip(hint);
        return view;
    };
    Image1 =
        Place(new RasterView(&rasters_.scratch, this), "Image1", 192, 216, kScratchWidth, kScratchHeight);
    Image1->hide();
    Image2 = Place(new QWidget(this), "Image2", 16, 360, 96, 96); // an empty image with no role
    Image2->hide();
    Img1 = image("Img1", 592, 216, rasters_.forms[0], QStringLiteral("محل نمايش کاراکتر 1"));
    Img2 = image("Img2", 488, 216, rasters_.forms[1], QStringLiteral("محل نمايش کارکتر 2"));
    Img3 = image("Img3", 384, 216, rasters_.forms[2], QStringLiteral("محل نمايش کارکتر 3"));
    Img4 = image("Img4", 280, 216, rasters_.forms[3], QStringLiteral("محل نمايش کارکتر 4"));
    sample = image("sample", 312, 40, sampleRaster_, QStringLiteral("نمونه فونت"));
    formImages_ = {Img1, Img2, Img3, Img4};
}

void TForm1::CreateLabels() {
    // Labels in the dark shadow colour; each grows to fit its caption, as the window lays them out.
    QPalette labelPalette = palette();
    labelPalette.setColor(QPalette::WindowText, labelPalette.color(QPalette::Shadow));
    auto label = [&](const char* name, int left, int y, int width, const QString& caption) {
        auto* l = Place(new QLabel(this), name, left, y, width, 13);
        l->setPalette(labelPalette);
        SetCaption(l, caption);
        return l;
    };
    auto staticText = [&](const char* name, int left, int y, int width, const QString& caption) {
        auto* l = Place(new QLabel(this), name, left, y, width, 17);
        SetCaption(l, caption);
        return l;
    };
    w1 = label("w1", 640, 200, 14, QStringLiteral("w1"));
    w2 = label("w2", 528, 200, 14, QStringLiteral("w2"));
    w3 = label("w3", 424, 200, 14, QStringLiteral("w3"));
    w4 = label("w4", 328, 200, 14, QStringLiteral("w4"));
    Label1 = label("Label1", 16, 96, 49, QStringLiteral("Character:"));
    Label2 = label("Label2", 16, 120, 30, QStringLiteral("ASCII:"));
    Label3 = label("Label3", 16, 168, 43, QStringLiteral("Top Font"));
    Label3->setToolTip(QStringLiteral("حرفي که نسبت به خط از همه بالا تر است"));
    Label4 = label("Label4", 16, 192, 57, QStringLiteral("Bottom Font"));
    Label4->setToolTip(QStringLiteral("حرفي که نسبت به خط از همه پايين تر است"));
    Label5 = label("Label5", 16, 144, 74, QStringLiteral("Caliberate Font:"));
    Label5->setToolTip(QStringLiteral("کاليبره کردن فونت "));
    fname = label("fname", 96, 16, 81, QStringLiteral("Font Name:None"));
    fname->setToolTip(QStringLiteral("نوع فونت"));
    fsize = label("fsize", 96, 40, 73, QStringLiteral("Font Size:None"));
    fsize->setToolTip(QStringLiteral("سايز فونت"));
    fstyle = label("fstyle", 96, 64, 76, QStringLiteral("Font Style:None"));
    fstyle->setToolTip(QStringLiteral("شيوه فونت"));
    caltop = staticText("caltop", 152, 136, 23, QStringLiteral("0~1"));
    StaticText1 = staticText("StaticText1", 152, 120, 35, QStringLiteral("0~255"));
    sizeLabels_ = {w1, w2, w3, w4};
}

void TForm1::CreateMemos() {
    auto memo = [&](const char* name, int left, const QString& text) {
        auto* m = Place(new MemoBox(text, this), name, left, 320, 97, 161);
        m->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m->setToolTip(kMemoHint);
        connect(m, &MemoBox::textCut, this,
                [this](qsizetype given, qsizetype kept) { ShowStatus(TextCutMessage(given, kept)); });
        return m;
    };
    Memo1 = memo("Memo1", 592, QStringLiteral("Memo1"));
    Memo2 = memo("Memo2", 488, QStringLiteral("Memo2"));
    Memo3 = memo("Memo3", 384, QStringLiteral("Memo3"));
    Memo4 = memo("Memo4", 280, QStringLiteral("Memo4"));
    memos_ = {Memo1, Memo2, Memo3, Memo4};
}

void TForm1::CreateStatusBar() {
    StatusBar1 = Place(new QStatusBar(this), "StatusBar1", 0, 485, kClientWidth, 19);
    StatusBar1->setSizeGripEnabled(false);
}

void TForm1::SetTabOrder() {
    QWidget* tabOrder[] = {Exit,  Edit1, myasc, top,   bottom, Button2, Button3,
                           Memo1, Memo2, Memo3, Memo4, cal,    Button4};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    Edit1->setFocus();
}

void TForm1::ConnectHandlers() {
    connect(Exit, &QPushButton::clicked, this, &TForm1::ExitClick);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    const QKeySequence firmwareFontKey(Qt::CTRL | Qt::Key_E);
    new QShortcut(firmwareFontKey, this, this, &TForm1::Button4Click);
    auto* overFields = new WindowShortcutOverFields(firmwareFontKey, this);
    for (QWidget* field :
         std::initializer_list<QWidget*>{Edit1, myasc, top, bottom, cal, Memo1, Memo2, Memo3, Memo4})
        field->installEventFilter(overFields);
    ConnectChange(Edit1, &TForm1::Edit1Change);
    ConnectChange(myasc, &TForm1::myascChange);
    ConnectChange(top, &TForm1::topChange);
    ConnectChange(cal, &TForm1::calChange);
}

void TForm1::ShowStatus(const QString& message) {
    // The window's face may lack the Persian letters; the message must show them all the same.
    StatusBar1->setFont(ReadableFont(font(), message));
    StatusBar1->showMessage(message);
}

void TForm1::ConnectChange(QLineEdit* field, void (TForm1::*handler)()) {
    // A line edit reports every edit as a change, also a letter typed over the same letter; the
    // handler runs only when the text is really another.
    connect(field, &QLineEdit::textChanged, this,
            [this, handler, shown = field->text()](const QString& text) mutable {
                if (text == shown)
                    return;
                shown = text;
                (this->*handler)();
            });
}

void TForm1::SetText(QLineEdit* field, std::string_view bytes) {
    field->setText(ToQString(bytes));
    handlers_.StopIfNestedFailed();
}

void TForm1::SetCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
}

void TForm1::ShowMissingGlyphs(char letter) {
    std::string drawn(1, letter);
    drawn += ToBytes(top->text());
    drawn += ToBytes(bottom->text());
    drawn += JoiningLetter;
    // The sample is drawn in the current font.
    const std::string missing = drawer_.MissingCharacters(sampleRaster_, drawn);
    if (missing.empty())
        StatusBar1->clearMessage();
    else
        ShowStatus(MissingGlyphsMessage(missing));
}

void TForm1::ShowNoInk() {
    // The scratch raster holds the run's last drawing, reh and the letter: when that left no ink,
    // neither did any drawing of the letter before it.
    if (HoldsInk(rasters_.scratch))
        return;
    const QString shown = StatusBar1->currentMessage();
    ShowStatus(shown.isEmpty() ? NoInkMessage() : shown + QStringLiteral("  |  ") + NoInkMessage());
}

void TForm1::FormCreate() {
    for (QPlainTextEdit* memo : memos_)
        memo->clear();
}

void TForm1::Button2Click() {
    handlers_.Run([this] {
        const std::string letterText = ToBytes(Edit1->text());
        const char c = letterText.empty() ? '\0' : letterText.front();
        const bool isLetter = IsPersianLetter(c);
        for (QWidget* control :
             std::initializer_list<QWidget*>{Img1, Img2, Img4, Memo1, Memo2, Memo4, w1, w2, w4})
            control->setVisible(isLetter);

        ShowMissingGlyphs(c);
        RunExtraction(state_, rasters_, drawer_,
                      RunInputs{c, ToBytes(top->text()), ToBytes(bottom->text()), ToBytes(cal->text())});
        ShowNoInk();
        for (std::size_t k = 0; k < kFormCount; ++k) {
            SetCaption(sizeLabels_[k],
                       QStringLiteral("%1*%2").arg(state_.FormWidth[k]).arg(state_.BandHeight()));
            formImages_[k]->update();
        }

        const auto texts = ExportGlyphData(state_, rasters_, letterText);
        for (std::size_t k = 0; k < kFormCount; ++k)
            memos_[k]->setPlainText(MemoText(texts[k]));
    });
}

void TForm1::Button3Click() {
    handlers_.Run([this] {
        const std::optional<FontSpec> chosen = chooseFont_(dialogFont_);
        if (!chosen)
            return;
        dialogFont_ = *chosen;
        const int size = dialogFont_.pointSize;
        SetCaption(fsize, QStringLiteral("Font Size:") + QString::number(size));
        SetCaption(fname, QStringLiteral("Font Name:") + QString::fromStdString(dialogFont_.family));
        if (const std::optional<QString> style = CancelItalic(dialogFont_))
            SetCaption(fstyle, *style);
        Button2->setEnabled(true);
        state_.CurrentFont = dialogFont_;
        sampleRaster_.setDrawingFont(*state_.CurrentFont);
        sampleRaster_.fillWhite();
        SetCaption(caltop, QStringLiteral("0~") + QString::number(size / 8));
        SetText(cal, std::to_string(size / 16));
        drawer_.DrawString(sampleRaster_, kSampleText);
        sample->update();
    });
}

void TForm1::Edit1Change() {
    handlers_.Run([this] {
        const std::string letter = ToBytes(Edit1->text());
        if (letter.size() == 1)
            SetText(myasc, std::to_string(static_cast<unsigned char>(letter.front())));
        else
            SetText(Edit1, std::string_view(&kDefaultLetter, 1));
    });
}

void TForm1::myascChange() {
    handlers_.Run([this] {
        const std::string code = ToBytes(myasc->text());
        const std::int32_t n = code.empty() ? kDefaultCode : TextToInteger(code);
        // The low eight bits of the 32-bit value: 300 gives 44, -1 gives 255.
        const char letter = static_cast<char>(static_cast<std::uint8_t>(n));
        SetText(Edit1, std::string_view(&letter, 1));
    });
}

void TForm1::topChange() {
    handlers_.Run([this] {
        if (ToBytes(top->text()).size() != 1)
            SetText(top, kDefaultTop);
    });
}

void TForm1::calChange() {
    handlers_.Run([this] {
        if (ToBytes(cal->text()).size() != 1)
            SetText(cal, kDefaultCalibration); // its own handler runs first and goes on from here
        const std::int32_t n = TextToInteger(ToBytes(cal->text()));
        // The calibration may not exceed the font size div 8; before any font is accepted the
        // dialog's starting size, 8 points, stands for it, as the starting range "0~1" says.
        if (dialogFont_.pointSize / 8 < n)
            SetText(cal, kDefaultCalibration);
    });
}

void TForm1::ExitClick() {
    close();
}

FirmwareFontSettings TForm1::firmwareFontSettings() const {
    FirmwareFontSettings settings;
    if (state_.CurrentFont) {
        settings.family = QString::fromStdString(state_.CurrentFont->family);
        settings.pixelSize = std::clamp(PixelHeightForPoints(state_.CurrentFont->pointSize), 6, 64);
        settings.bold = state_.CurrentFont->bold;
    } else {
        const QStringList faces = PersianCapableFamilies();
        settings.family = faces.contains(QStringLiteral("Nazli")) ? QStringLiteral("Nazli")
                          : faces.isEmpty()                       ? QString()
                                                                  : faces.first();
    }
    return settings;
}

void TForm1::openFirmwareFont(const FirmwareFontSettings& settings) {
    if (!firmwareFont_) {
        firmwareFont_ = new FirmwareFontWindow(settings, this);
        firmwareFont_->setLayoutDirection(layoutDirection());
    }
    firmwareFont_->show();
    firmwareFont_->raise();
    firmwareFont_->activateWindow();
}

void TForm1::Button4Click() {
    openFirmwareFont(firmwareFontSettings());
}

} // namespace glyfora
