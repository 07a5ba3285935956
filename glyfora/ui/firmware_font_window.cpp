/*
 * Builds a window where the settings of a bitmap font are chosen, makes that font on a worker
 * thread, and draws a line of text with it beside the text engine's rendering. A changed setting
 * goes through SettingsChanged, which parses it into wanted_ and wantedArguments_ and starts
 * StartBuild if no worker runs; BuildFinished then stores the result and ShowFont and redraw bring
 * it to the screen. The font held may be older than the settings, so fontArguments_ records what
 * it was made from and is compared with wantedArguments_ wherever that matters. Changes of the
 * text or display size only redraw, without making a font. Controls are filled before their
 * signals are connected, and the constructor then starts the first build itself.
 */
#include "firmware_font_window.h"

#include "display_view.h"
#include "window_icon.h"

#include "export/argument_text.h"
#include "export/output_target.h"
#include "raster/font_families.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

namespace glyfora {
namespace {

// Captions hold UTF-8 (the multiplication sign), so they are read with fromUtf8, not fromLatin1.
struct DisplaySizeChoice {
    const char* caption;
    int width;
    int height;
};

// The displays of common modules, and one of the user's own (width 0).
constexpr DisplaySizeChoice kDisplaySizes[] = {
    {"128 × 32", 128, 32},   {"128 × 64", 128, 64}, {"160 × 128", 160, 128},
    {"240 × 135", 240, 135}, {"Custom", 0, 0},
};
// An index into kDisplaySizes: 1 is the 128 × 64 row. Moving rows means changing this too, and it
// must not point at the row of width 0, because the size fields take their first values from it.
constexpr int kDefaultDisplaySize = 1;
constexpr int kDefaultZoom = 3;

// The options of other firmware features the window offers as a choice where the command line
// has them: the option, the values it takes.
struct ChoiceOption {
    // With its two dashes, as the command line spells it. It is the key in choices_, and the part
    // after the dashes names the control: "--bpp" gives "bpp".
    const char* option;
    const char* caption;
    const char* unset;  // the item that leaves the option out
    QStringList values; // none: the installed families
};

// Built on the first call and kept for the life of the program, so the reference stays valid.
const std::vector<ChoiceOption>& ChoiceOptions() {
    static const std::vector<ChoiceOption> options{
        {"--bpp", "Bits a pixel:", "default", {"1", "2", "4", "8"}},
        {"--latin-font", "Latin face:", "none", {}},
        {"--script", "Script:", "default", {"persian", "arabic", "urdu"}},
    };
    return options;
}

// The English locale is fixed so that the figures read the same on every system: 12345 becomes
// "12,345".
QString Number(std::size_t n) {
    return QLocale(QLocale::English).toString(qulonglong(n));
}

// Returns the control it was given, with its own type, so that a control can be made, named and
// stored in one expression.
template <class Control> Control* Named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The label is made without a parent; the layout it is added to gives it one, and with that an
// owner.
QLabel* WrappingLabel(const char* name) {
    auto* label = Named(new QLabel, name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The installed families by their names. Once a face file of an installed family is loaded, the
// font database tells the two apart by their foundries ("Nazli [farsiweb]"); the face chosen by
// its name stays that family.
QStringList FamilyNames() {
    QStringList names;
    // Each name is a copy, because it may be cut: in "Nazli [farsiweb]" the " [" stands at 5,
    // which leaves "Nazli".
    for (QString family : QFontDatabase::families()) {
        const qsizetype foundry = family.indexOf(QStringLiteral(" ["));
        if (foundry > 0 && family.endsWith(']'))
            family.truncate(foundry);
        // Two foundries of one family end as the same name after the cut, so a name is added only
        // once. The order of the font database is kept.
        if (!names.contains(family))
            names << family;
    }
    return names;
}

} // namespace

// The first line is also the text the window opens with, so the list must not become empty.
const QStringList& FirmwareFontWindow::SampleLines() {
    static const QStringList lines{
        QStringLiteral("سلام دنیا"),
        QStringLiteral("ساعت ۱۰:۳۰، دمای هوا ۲۳ درجه"),
        QStringLiteral("کتاب‌های فارسی را می‌خوانم."),
        QStringLiteral("لطفاً ساعت 10:30 بیایید!"),
        QStringLiteral("«لاله» و «بلال» در باغ (۱۴۰۳)"),
        QStringLiteral("باتری: ۸۵٪، شارژ کامل"),
        QStringLiteral("نسخهٔ Qt 6 آماده است"),
    };
    return lines;
}

// The save dialog and the error box are held as callables, and the saving code goes through them
// alone. A cancelled dialog gives an empty name, which becomes nullopt here, so callers test for a
// path and not for an empty string.
FirmwareFontWindow::FirmwareFontWindow(const FirmwareFontSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), output_(settings.output), others_(settings.others),
      chooseSaveName_([this](const QString& caption, const QString& suggested, const QString& filter) {
          const QString name = QFileDialog::getSaveFileName(this, caption, suggested, filter);
          return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
      }),
      reportError_([this](const QString& message) { QMessageBox::critical(this, windowTitle(), message); }) {
    setObjectName(QStringLiteral("FirmwareFontWindow"));
    setWindowTitle(QStringLiteral("Firmware font"));
    setWindowIcon(GlyforaIcon());
    // Closing only hides the window. The object with its settings and its font stays until its
    // owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Has to come first: the steps below use the controls it makes.
    BuildControls(settings);
    SetTabOrder();
    text_->setFocus();
    // The controls got their values before their signals were connected, so nothing has asked for
    // a font yet; this call does.
    SettingsChanged();
    // With no font yet this sets blank pictures of the chosen size, so the views have their extent
    // before the worker ends.
    redraw();
}

FirmwareFontWindow::~FirmwareFontWindow() {
    if (worker_) { // the font cannot be stopped half made; it is left to end
        // Blocks until the build ends, because Qt aborts the program when a QThread is destroyed
        // while it runs.
        worker_->wait();
        delete worker_;
    }
}

// The order matters. BuildDisplayColumn lays out controls that BuildDisplayControls makes, and the
// connections come last because SettingsChanged reads controls from several boxes through
// settings() and would meet missing ones if a signal came earlier.
void FirmwareFontWindow::BuildControls(const FirmwareFontSettings& s) {
    QGroupBox* settingsBox = BuildSettingsBox(s);
    QGroupBox* figuresBox = BuildFiguresBox();
    QGroupBox* commandBox = BuildCommandBox();

    auto* left = new QVBoxLayout;
    left->addWidget(settingsBox);
    left->addWidget(figuresBox);
    left->addStretch(1);

    BuildDisplayControls();
    QVBoxLayout* right = BuildDisplayColumn(commandBox);

    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left);
    columns->addLayout(right, 1);

    ConnectSettings(s);
    ConnectDisplay();
}

// Settings, each the command line's option of the same name.
QGroupBox* FirmwareFontWindow::BuildSettingsBox(const FirmwareFontSettings& s) {
    auto* settingsBox = new QGroupBox(QStringLiteral("Settings"));
    auto* form = new QFormLayout(settingsBox);
    AddFaceRows(form, s);
    // An option that is not in this list gets no row. strings_, keepDefaults_ and entries of
    // choices_ can therefore be missing, and later code must test for them before use.
    const QStringList optionNames = ExportOptionNames();
    AddChoiceRows(form, s, optionNames);
    AddLetterRows(form, s, optionNames);
    AddOutputRows(form, s);
    return settingsBox;
}

void FirmwareFontWindow::AddFaceRows(QFormLayout* form, const FirmwareFontSettings& s) {
    face_ = Named(new QComboBox, "face");
    QStringList faces = PersianCapableFamilies();
    // setCurrentText selects only an item that exists in a combo box that cannot be edited, so a
    // family outside the list is added first to be selectable. With an empty family nothing
    // matches and the first face stays chosen.
    if (!s.family.isEmpty() && !faces.contains(s.family))
        faces.prepend(s.family);
    face_->addItems(faces);
    face_->setCurrentText(s.family);
    face_->setToolTip(QStringLiteral("--font: the installed face"));
    form->addRow(QStringLiteral("&Face:"), face_);
    fontFile_ = Named(new QLineEdit(s.fontFile), "fontFile");
    fontFile_->setPlaceholderText(QStringLiteral("or a TrueType or OpenType file"));
    fontFile_->setToolTip(QStringLiteral("--font-file: a face file, in place of the installed face"));
    fontFileButton_ = Named(new QPushButton(QStringLiteral("File…")), "fontFileButton");
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fontFile_);
    fileRow->addWidget(fontFileButton_);
    // The row holds a layout and not a single field, so the form cannot tie the label to the field
    // itself. The buddy makes the label's access key reach the line edit.
    auto* fileLabel = new QLabel(QStringLiteral("Font fi&le:"));
    fileLabel->setBuddy(fontFile_);
    form->addRow(fileLabel, fileRow);
    pixelSize_ = Named(new QSpinBox, "pixelSize");
    // The spin box holds values to this range, so a size of 80 in the settings shows as 64, and
    // settings() then gives 64.
    pixelSize_->setRange(6, 64);
    pixelSize_->setValue(s.pixelSize);
    pixelSize_->setSuffix(QStringLiteral(" px"));
    pixelSize_->setToolTip(QStringLiteral("--px: the face's size in pixels"));
    form->addRow(QStringLiteral("Pi&xel size:"), pixelSize_);
    bold_ = Named(new QCheckBox(QStringLiteral("&Bold")), "bold");
    bold_->setChecked(s.bold);
    bold_->setToolTip(QStringLiteral("--bold"));
    form->addRow(QString(), bold_);
}

// Adds a combo box for each choice the exporter knows. The caption is for the user; the value that
// goes to the command line is the item's data.
void FirmwareFontWindow::AddChoiceRows(QFormLayout* form, const FirmwareFontSettings& s,
                                       const QStringList& optionNames) {
    for (const ChoiceOption& choice : ChoiceOptions()) {
        const QString option = QString::fromLatin1(choice.option);
        if (!optionNames.contains(option))
            continue;
        auto* combo = new QComboBox;
        combo->setObjectName(option.mid(2));
        // Empty data stands for an option that is left out, whatever the caption says.
        combo->addItem(QString::fromLatin1(choice.unset), QString());
        for (const QString& value : choice.values.isEmpty() ? FamilyNames() : choice.values)
            combo->addItem(value, value);
        const auto given = s.choices.find(option);
        if (given != s.choices.end() && !given->second.isEmpty()) {
            // A value that came with the settings but is not in the list, such as a face that is
            // not installed, gets an item of its own. Otherwise findData would give -1 and the
            // value would be dropped.
            if (combo->findData(given->second) < 0)
                combo->addItem(given->second, given->second);
            combo->setCurrentIndex(combo->findData(given->second));
        }
        combo->setToolTip(option);
        form->addRow(QString::fromUtf8(choice.caption), combo);
        choices_[option] = combo;
    }
}

void FirmwareFontWindow::AddLetterRows(QFormLayout* form, const FirmwareFontSettings& s,
                                       const QStringList& optionNames) {
    prefix_ = Named(new QLineEdit(s.prefix), "prefix");
    prefix_->setToolTip(QStringLiteral("--prefix: the prefix of every routine and macro, a C identifier"));
    form->addRow(QStringLiteral("&Prefix:"), prefix_);
    letters_ = Named(new QLineEdit(s.letters), "letters");
    letters_->setToolTip(QStringLiteral("--letters: characters to add to the font"));
    form->addRow(QStringLiteral("Lette&rs to add:"), letters_);
    if (optionNames.contains(QStringLiteral("--strings"))) {
        strings_ = Named(new QLineEdit, "strings");
        // The strings file has no member of its own in the settings; it travels in the choices map
        // under its option name, and settings() puts it back there.
        const auto given = s.choices.find(QStringLiteral("--strings"));
        if (given != s.choices.end())
            strings_->setText(given->second);
        strings_->setPlaceholderText(QStringLiteral("none"));
        strings_->setToolTip(
            QStringLiteral("--strings: hold exactly the characters the strings of this file use"));
        stringsButton_ = Named(new QPushButton(QStringLiteral("File…")), "stringsButton");
        auto* stringsRow = new QHBoxLayout;
        stringsRow->addWidget(strings_);
        stringsRow->addWidget(stringsButton_);
        auto* stringsLabel = new QLabel(QStringLiteral("&Strings file:"));
        stringsLabel->setBuddy(strings_);
        form->addRow(stringsLabel, stringsRow);
    }
    if (optionNames.contains(QStringLiteral("--keep-default-letters"))) {
        keepDefaults_ = Named(new QCheckBox(QStringLiteral("&Keep the default letters too")), "keepDefaults");
        keepDefaults_->setChecked(s.keepDefaultLetters);
        keepDefaults_->setToolTip(QStringLiteral("--keep-default-letters: with a strings file"));
        form->addRow(QString(), keepDefaults_);
    }
    onlyLetters_ = Named(new QCheckBox(QStringLiteral("&Only these letters (and space)")), "onlyLetters");
    onlyLetters_->setChecked(s.onlyLetters);
    onlyLetters_->setToolTip(QStringLiteral("--no-default-letters"));
    form->addRow(QString(), onlyLetters_);
}

void FirmwareFontWindow::AddOutputRows(QFormLayout* form, const FirmwareFontSettings& s) {
    yeh_ = Named(new QComboBox, "yeh");
    // The item's data answers "is it the Arabic yeh", which is what settings() reads. The index
    // chosen below relies on this order: 0 Persian, 1 Arabic.
    yeh_->addItem(QStringLiteral("Persian \u06CC"), false);
    yeh_->addItem(QStringLiteral("Arabic \u064A"), true);
    yeh_->setCurrentIndex(s.arabicYeh ? 1 : 0);
    yeh_->setToolTip(QStringLiteral("--yeh: how byte 0xED and U+064A are drawn"));
    form->addRow(QStringLiteral("&Yeh:"), yeh_);
    packing_ = Named(new QComboBox, "packing");
    packing_->addItem(QStringLiteral("dense (default)"), QString());
    // The length is passed along with the data, so the name need not end in a zero byte.
    for (const PackingRow& row : Packings()) {
        const QString name = QString::fromUtf8(row.name.data(), qsizetype(row.name.size()));
        packing_->addItem(name, name);
    }
    // findData gives -1 for a packing that is not known, and max turns that into 0, the default
    // row.
    packing_->setCurrentIndex(std::max(0, packing_->findData(s.packing)));
    packing_->setToolTip(QStringLiteral("--pack: how the bitmaps are packed in the header"));
    form->addRow(QStringLiteral("P&acking:"), packing_);
    settingsMessage_ = WrappingLabel("settingsMessage");
    // One label carries both the refusals of SettingsChanged and the failures of a build, so it
    // has the warning colour all the time and is emptied when there is nothing to say.
    QPalette warning = settingsMessage_->palette();
    warning.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x20));
    settingsMessage_->setPalette(warning);
    form->addRow(settingsMessage_);
}

// Figures of the font, made with it.
QGroupBox* FirmwareFontWindow::BuildFiguresBox() {
    auto* figuresBox = new QGroupBox(QStringLiteral("The font"));
    auto* figures = new QVBoxLayout(figuresBox);
    characters_ = WrappingLabel("characters");
    tableBytes_ = WrappingLabel("tableBytes");
    avrProgram_ = WrappingLabel("avrProgram");
    lineHeight_ = WrappingLabel("lineHeight");
    widestGlyph_ = WrappingLabel("widestGlyph");
    buildState_ = WrappingLabel("buildState");
    for (QLabel* label : {characters_, tableBytes_, avrProgram_, lineHeight_, widestGlyph_, buildState_})
        figures->addWidget(label);
    return figuresBox;
}

QGroupBox* FirmwareFontWindow::BuildCommandBox() {
    auto* commandBox = new QGroupBox(QStringLiteral("The same font from a build script"));
    auto* commandRow = new QHBoxLayout(commandBox);
    commandLine_ = Named(new QLineEdit, "commandLine");
    commandLine_->setReadOnly(true);
    // Keeps the command in its own reading order when the application's layout runs right to left.
    commandLine_->setLayoutDirection(Qt::LeftToRight);
    copyCommand_ = Named(new QPushButton(QStringLiteral("&Copy")), "copyCommand");
    commandRow->addWidget(commandLine_);
    commandRow->addWidget(copyCommand_);
    return commandBox;
}

// The display.
void FirmwareFontWindow::BuildDisplayControls() {
    text_ = Named(new QLineEdit(SampleLines().first()), "text");
    text_->setToolTip(QStringLiteral("The text drawn on the display; Enter draws it again"));
    samples_ = Named(new QComboBox, "samples");
    samples_->setPlaceholderText(QStringLiteral("Sample lines"));
    samples_->addItems(SampleLines());
    // No sample is current at the start, so the box shows its placeholder.
    samples_->setCurrentIndex(-1);
    displaySize_ = Named(new QComboBox, "displaySize");
    for (const DisplaySizeChoice& size : kDisplaySizes) // width first also in a right-to-left layout
        displaySize_->addItem(QStringLiteral("\u2066") + QString::fromUtf8(size.caption) +
                              QStringLiteral("\u2069"));
    displaySize_->setCurrentIndex(kDefaultDisplaySize);
    customWidth_ = Named(new QSpinBox, "customWidth");
    customHeight_ = Named(new QSpinBox, "customHeight");
    // The ranges must be set before the values: a spin box stops at 99 by default, so a width of
    // 128 set first would become 99.
    customWidth_->setRange(8, 1024);
    customHeight_->setRange(8, 1024);
    customWidth_->setValue(kDisplaySizes[kDefaultDisplaySize].width);
    customHeight_->setValue(kDisplaySizes[kDefaultDisplaySize].height);
    // Disabled but still in use: the two fields hold the size for the named displays too, and
    // DisplaySize reads it from them.
    customWidth_->setEnabled(false);
    customHeight_->setEnabled(false);
    zoom_ = Named(new QSpinBox, "zoom");
    zoom_->setRange(1, 12);
    zoom_->setValue(kDefaultZoom);
    zoom_->setSuffix(QStringLiteral(" ×"));
    display_ = Named(new DisplayView, "display");
    engine_ = Named(new DisplayView, "engine");
    // The zoom field is not connected yet, so both views are given the starting zoom directly.
    display_->setZoom(kDefaultZoom);
    engine_->setZoom(kDefaultZoom);
    iou_ = WrappingLabel("iou");
    missing_ = WrappingLabel("missing");
}

QVBoxLayout* FirmwareFontWindow::BuildDisplayColumn(QGroupBox* commandBox) {
    auto* textRow = new QHBoxLayout;
    auto* textLabel = new QLabel(QStringLiteral("&Text:"));
    textLabel->setBuddy(text_);
    textRow->addWidget(textLabel);
    textRow->addWidget(text_, 1);
    textRow->addWidget(samples_);
    auto* sizeRow = new QHBoxLayout;
    auto* sizeLabel = new QLabel(QStringLiteral("&Display:"));
    sizeLabel->setBuddy(displaySize_);
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(displaySize_);
    sizeRow->addWidget(customWidth_);
    sizeRow->addWidget(new QLabel(QStringLiteral("×")));
    sizeRow->addWidget(customHeight_);
    auto* zoomLabel = new QLabel(QStringLiteral("&Zoom:"));
    zoomLabel->setBuddy(zoom_);
    sizeRow->addSpacing(12);
    sizeRow->addWidget(zoomLabel);
    sizeRow->addWidget(zoom_);
    sizeRow->addStretch(1);
    // Puts a view in a scroll area and remembers the area in viewAreas_, where FitViews finds it.
    // The view is not resized with the area, so a display larger than the area scrolls instead of
    // being squeezed. Without focus, the areas do not become stops of the Tab key.
    auto scrolled = [this](QWidget* view) {
        auto* area = new QScrollArea;
        viewAreas_.push_back(area);
        area->setWidget(view);
        area->setWidgetResizable(false);
        area->setAlignment(Qt::AlignCenter);
        area->setMinimumHeight(140);
        area->setFocusPolicy(Qt::NoFocus);
        return area;
    };
    saveHeader_ = Named(new QPushButton(QStringLiteral("Save &header…")), "saveHeader");
    savePicture_ = Named(new QPushButton(QStringLiteral("Save p&icture…")), "savePicture");
    close_ = Named(new QPushButton(QStringLiteral("Close")), "close");
    saveHeader_->setToolTip(QStringLiteral("Ctrl+S: the header glyfora-export writes for these settings"));
    savePicture_->setToolTip(QStringLiteral("Ctrl+Shift+S: the display as a PNG, a pixel for each pixel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveHeader_);
    buttons->addWidget(savePicture_);
    buttons->addStretch(1);
    buttons->addWidget(close_);

    auto* right = new QVBoxLayout;
    right->addLayout(textRow);
    right->addLayout(sizeRow);
    right->addWidget(new QLabel(QStringLiteral("As the font's routines draw it on the display:")));
    right->addWidget(scrolled(display_), 1);
    right->addWidget(new QLabel(QStringLiteral("As the text engine draws the same text at the same size:")));
    right->addWidget(scrolled(engine_), 1);
    right->addWidget(iou_);
    right->addWidget(missing_);
    right->addWidget(commandBox);
    right->addLayout(buttons);
    return right;
}

// Every change of a setting makes the font anew.
void FirmwareFontWindow::ConnectSettings(const FirmwareFontSettings& s) {
    connect(face_, &QComboBox::currentTextChanged, this, &FirmwareFontWindow::SettingsChanged);
    // A font file replaces the installed face, so the face list is disabled while a file is named.
    // It comes back as soon as the field is emptied.
    connect(fontFile_, &QLineEdit::textChanged, this, [this](const QString& file) {
        face_->setEnabled(file.isEmpty());
        SettingsChanged();
    });
    connect(fontFileButton_, &QPushButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getOpenFileName(this, QStringLiteral("Font file"), fontFile_->text(),
                                         QStringLiteral("Fonts (*.ttf *.otf *.ttc);;All files (*)"));
        // A cancelled dialog gives an empty name and leaves the field as it was. A chosen file
        // goes through setText, whose textChanged signal starts the update above.
        if (!file.isEmpty())
            fontFile_->setText(file);
    });
    // The text the field was made with sent no signal to the connection above, so the first state
    // of the face list is set by hand.
    face_->setEnabled(s.fontFile.isEmpty());
    if (strings_) {
        connect(strings_, &QLineEdit::textChanged, this, &FirmwareFontWindow::SettingsChanged);
        connect(stringsButton_, &QPushButton::clicked, this, [this] {
            const QString file =
                QFileDialog::getOpenFileName(this, QStringLiteral("Strings file"), strings_->text());
            if (!file.isEmpty())
                strings_->setText(file);
        });
    }
    connect(pixelSize_, &QSpinBox::valueChanged, this, &FirmwareFontWindow::SettingsChanged);
    for (QCheckBox* box : {bold_, onlyLetters_})
        connect(box, &QCheckBox::toggled, this, &FirmwareFontWindow::SettingsChanged);
    if (keepDefaults_)
        connect(keepDefaults_, &QCheckBox::toggled, this, &FirmwareFontWindow::SettingsChanged);
    for (QLineEdit* field : {prefix_, letters_})
        connect(field, &QLineEdit::textChanged, this, &FirmwareFontWindow::SettingsChanged);
    for (QComboBox* combo : {yeh_, packing_})
        connect(combo, &QComboBox::currentIndexChanged, this, &FirmwareFontWindow::SettingsChanged);
    for (const auto& [option, combo] : choices_)
        connect(combo, &QComboBox::currentIndexChanged, this, &FirmwareFontWindow::SettingsChanged);
}

// Every change of the text or the display draws it again.
void FirmwareFontWindow::ConnectDisplay() {
    connect(text_, &QLineEdit::textChanged, this, &FirmwareFontWindow::redraw);
    connect(text_, &QLineEdit::returnPressed, this, &FirmwareFontWindow::redraw);
    // activated comes only from the user's choice, and also when the same item is picked again, so
    // a sample can be restored after its text was edited. setText leads to redraw through
    // textChanged.
    connect(samples_, &QComboBox::activated, this, [this](int index) {
        text_->setText(samples_->itemText(index));
        text_->setFocus();
    });
    connect(displaySize_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The items were added in the order of kDisplaySizes, so the index serves for both. An
        // item added to only one of them, or an emptied combo box (index -1), would break this
        // lookup.
        const bool custom = kDisplaySizes[index].width == 0;
        customWidth_->setEnabled(custom);
        customHeight_->setEnabled(custom);
        // Choosing Custom keeps the numbers already there, so after 160 × 128 the user starts from
        // that size. For a named size each setValue that changes a number redraws too: from 128 ×
        // 64 to 240 × 135 the display passes through 240 × 64.
        if (!custom) {
            customWidth_->setValue(kDisplaySizes[index].width);
            customHeight_->setValue(kDisplaySizes[index].height);
        }
        redraw();
    });
    for (QSpinBox* spin : {customWidth_, customHeight_})
        connect(spin, &QSpinBox::valueChanged, this, &FirmwareFontWindow::redraw);
    // A new zoom leaves the pictures as they are, so the text is not drawn again; only the views
    // and their areas change size.
    connect(zoom_, &QSpinBox::valueChanged, this, [this](int zoom) {
        display_->setZoom(zoom);
        engine_->setZoom(zoom);
        FitViews();
    });
    connect(copyCommand_, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(commandLine_->text()); });
    connect(saveHeader_, &QPushButton::clicked, this, &FirmwareFontWindow::saveHeader);
    connect(savePicture_, &QPushButton::clicked, this, &FirmwareFontWindow::savePicture);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    // The shortcut does not pass through the button, so it also works while the button is disabled
    // for refused settings. FontNow then reports the reason.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, this, &FirmwareFontWindow::saveHeader);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this, this,
                  &FirmwareFontWindow::savePicture);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
}

// Collects the controls that exist in one list and links each to the next. Optional controls are
// added only when they were made, since a null pointer cannot stand in the chain.
void FirmwareFontWindow::SetTabOrder() {
    // As the controls stand: the text and the display, then the settings from the top, the
    // command line and the buttons.
    std::vector<QWidget*> order{text_, samples_,  displaySize_,    customWidth_, customHeight_, zoom_,
                                face_, fontFile_, fontFileButton_, pixelSize_,   bold_};
    for (const auto& [option, combo] : choices_)
        order.push_back(combo);
    order.push_back(prefix_);
    order.push_back(letters_);
    if (strings_) {
        order.push_back(strings_);
        order.push_back(stringsButton_);
    }
    if (keepDefaults_)
        order.push_back(keepDefaults_);
    // The element type is spelled out because the controls have different classes, from which no
    // common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{onlyLetters_, yeh_, packing_, commandLine_,
                                                      copyCommand_, saveHeader_, savePicture_, close_})
        order.push_back(w);
    // Starts at 1 because each step links a pair, the control before and the control at i.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Reads the controls back into the form the window was opened with. Combo boxes give their item
// data, not their captions, except the face list, whose items have only text.
FirmwareFontSettings FirmwareFontWindow::settings() const {
    FirmwareFontSettings s;
    s.family = face_->currentText();
    s.fontFile = fontFile_->text();
    // A named file wins over the face: the family is cleared although the list still shows one.
    if (!s.fontFile.isEmpty())
        s.family.clear();
    s.pixelSize = pixelSize_->value();
    s.bold = bold_->isChecked();
    s.prefix = prefix_->text();
    s.letters = letters_->text();
    s.onlyLetters = onlyLetters_->isChecked();
    s.arabicYeh = yeh_->currentData().toBool();
    s.packing = packing_->currentData().toString();
    // A choice left at its first item is stored as an empty string, so the entry exists but has no
    // value. Code that reads the map has to treat empty as not given.
    for (const auto& [option, combo] : choices_)
        s.choices[option] = combo->currentData().toString();
    if (strings_)
        s.choices[QStringLiteral("--strings")] = strings_->text();
    s.keepDefaultLetters = keepDefaults_ && keepDefaults_->isChecked();
    // No control shows these two. They are carried through from the settings the window was opened
    // with, except that a saved header changes output_.
    s.output = output_;
    s.others = others_;
    return s;
}

// The command is made from the current controls, whether or not their settings are accepted. With
// the prefix "fa" and no output name it ends in "-o fa.h".
QString FirmwareFontWindow::commandLine() const {
    const FirmwareFontSettings s = settings();
    QStringList arguments = QStringList{"glyfora-export"} + FirmwareFontArguments(s);
    // An Arduino library folder stands in place of -o.
    if (!s.others.contains(QStringLiteral("--arduino-library")))
        arguments << "-o" << (s.output.isEmpty() ? s.prefix + QStringLiteral(".h") : s.output);
    return ShellCommandLine(arguments);
}

// Gives null while the font held is not the one the settings ask for: during a build, after
// refused settings, and after a failed build, which leaves no font.
const FirmwareFontPreview* FirmwareFontWindow::currentFont() const {
    return font_ && wanted_ && fontArguments_ == wantedArguments_ ? font_.get() : nullptr;
}

const DisplayPicture& FirmwareFontWindow::display() const {
    return display_->picture();
}

const DisplayPicture& FirmwareFontWindow::engineDisplay() const {
    return engine_->picture();
}

// Decides what a change needs: a message for refused settings, nothing but a repaint when the held
// font already fits, or a build. It runs on each change, even each typed letter, so it does not
// make the font itself.
void FirmwareFontWindow::SettingsChanged() {
    const FirmwareFontSettings s = settings();
    // Set before the settings are checked, so the command follows the controls even when they are
    // refused. The cursor goes to the start because a long command would otherwise show its end.
    commandLine_->setText(commandLine());
    commandLine_->setCursorPosition(0);
    wantedArguments_ = FirmwareFontArguments(s);
    ParseResult parsed = ParseFirmwareFontSettings(s, FamilyNames());
    // Replaces the parser's answer, since a lone "-" means standard input to the command line and
    // a window has none to read.
    if (strings_ && strings_->text() == QLatin1String("-"))
        parsed = UsageError{QStringLiteral("--strings -: the window reads no standard input; name the file")};
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        // An empty wanted_ marks the settings as refused. A build already running goes on to its
        // end, but BuildFinished then starts no other.
        wanted_.reset();
        settingsMessage_->setText(error->message);
        saveHeader_->setEnabled(false);
        return;
    }
    settingsMessage_->clear();
    saveHeader_->setEnabled(true);
    wanted_ = std::get<ParsedArguments>(parsed).options;
    // Happens when a setting is changed and set back while the old font is still held. font_ is
    // tested as well because after a failure the arguments may match with no font there; such
    // settings are built again.
    if (font_ && fontArguments_ == wantedArguments_) {
        ShowFont();
        return;
    }
    // At most one worker runs at a time. During a build, changes only replace wanted_; if the size
    // goes from 16 to 20 in steps while 16 is being made, 17 to 19 are skipped and 20 is made
    // next.
    if (!worker_)
        StartBuild();
    buildState_->setText(QStringLiteral("Making the font…"));
}

// Must be called only when worker_ is null, because it overwrites the pointer.
void FirmwareFontWindow::StartBuild() {
    if (!wanted_)
        return;
    // Remembers which arguments this build answers to, because wantedArguments_ may change before
    // it ends.
    workerArguments_ = wantedArguments_;
    workerResult_ = std::make_shared<std::variant<FirmwareFontPreview, QString>>(QString());
    // The thread gets a copy of the options and a share of the result, and does not touch the
    // window. The window may thus change wanted_ freely, and it reads the result only after the
    // thread has ended.
    worker_ = QThread::create(
        [options = *wanted_, result = workerResult_] { *result = MakeFirmwareFontPreview(options); });
    // Connected before the start so that a quick build cannot finish unnoticed. The window belongs
    // to the main thread, so the slot runs there and may touch the controls.
    connect(worker_, &QThread::finished, this, &FirmwareFontWindow::BuildFinished);
    worker_->start();
}

void FirmwareFontWindow::BuildFinished() {
    if (!worker_)
        return;
    // The finished signal is sent shortly before the thread has really ended. Waiting makes sure
    // of the end before the thread object is given up and the result read.
    worker_->wait();
    worker_->deleteLater();
    worker_ = nullptr;
    if (auto* made = std::get_if<FirmwareFontPreview>(workerResult_.get())) {
        // The preview is moved out of the shared result, which is dropped a few lines below, so a
        // large font is not copied.
        font_ = std::make_shared<const FirmwareFontPreview>(std::move(*made));
        fontError_.clear();
    } else {
        font_.reset();
        fontError_ = std::get<QString>(*workerResult_);
    }
    // Set after a failure too, so that ShowFont can tell whether the error belongs to the current
    // settings.
    fontArguments_ = workerArguments_;
    workerResult_.reset();
    // The settings changed meanwhile: the font they ask for now.
    if (wanted_ && fontArguments_ != wantedArguments_)
        StartBuild();
    // Comes after a possible new start, so that worker_ is set again and the state line says a
    // font is being made. The font just finished is shown meanwhile, even if it is already out of
    // date.
    ShowFont();
}

void FirmwareFontWindow::ShowFont() {
    // Equal arguments are not enough: wantedArguments_ is also updated for refused settings, and
    // only wanted_ tells that they were accepted.
    const bool current = fontArguments_ == wantedArguments_ && wanted_;
    if (!fontError_.isEmpty()) {
        for (QLabel* label : {characters_, tableBytes_, avrProgram_, lineHeight_, widestGlyph_})
            label->clear();
        // An error from an older build must not cover the message that belongs to the settings now
        // in the controls.
        if (current)
            settingsMessage_->setText(fontError_);
    } else if (font_) {
        const FirmwareFigures& f = font_->figures;
        characters_->setText(QStringLiteral("%1 characters in %2 glyphs (the hollow box among them)")
                                 .arg(f.characters)
                                 .arg(f.glyphs));
        tableBytes_->setText(QStringLiteral("%1 bytes of tables").arg(Number(f.tableBytes)));
        avrProgram_->setText(
            QStringLiteral("about %1 bytes of flash for a whole ATmega328P program that draws a line")
                .arg(Number(f.avrProgram)) +
            (font_->options.bpp > 1
                 ? QStringLiteral(" (with the one-bit routines; the antialiased ones take more)")
                 : QString()));
        lineHeight_->setText(QStringLiteral("line height %1 px").arg(f.lineHeight));
        // The text is filled in last, so a percent sign with a digit in it cannot be taken for a
        // place still to be filled.
        widestGlyph_->setText(QStringLiteral("widest glyph %1 px: \u00AB%2\u00BB")
                                  .arg(f.widestGlyph)
                                  .arg(QString::fromStdU32String(f.widestText)));
    }
    // Up to three notes share this label, a line break between them: the running build, the remark
    // on antialiased fonts, and the font's warnings.
    QString state = worker_ ? QStringLiteral("Making the font…") : QString();
    if (font_ && font_->options.bpp > 1)
        state += (state.isEmpty() ? QString() : QStringLiteral("\n")) +
                 QStringLiteral("The display shows the one-bit glyphs of this antialiased font.");
    if (font_ && !font_->warnings.isEmpty())
        state += (state.isEmpty() ? QString() : QStringLiteral("\n")) + font_->warnings.join('\n');
    buildState_->setText(state);
    redraw();
    // Sent last, when the labels and both pictures already show the new state, so a listener can
    // read them at once. It is sent after a failed build as well.
    emit fontShown();
}

void FirmwareFontWindow::FitViews() {
    // Each view's area as large as its display, up to a size that leaves the window on a small
    // screen; a larger display scrolls.
    const QSize hint = display_->sizeHint();
    // Adds the frame on both sides and two pixels to spare: with a hint of 384 × 192 and a frame
    // of 1 the minimum is 388 × 196. Beyond 800 × 260 the minimum stops growing.
    for (QScrollArea* area : viewAreas_)
        area->setMinimumSize(std::min(hint.width() + 2 * area->frameWidth() + 2, 800),
                             std::min(hint.height() + 2 * area->frameWidth() + 2, 260));
}

// The fields hold the size for named displays as well, because choosing one writes its numbers
// into them.
QSize FirmwareFontWindow::DisplaySize() const {
    return {customWidth_->value(), customHeight_->value()};
}

void FirmwareFontWindow::redraw() {
    const QSize size = DisplaySize();
    // Without a font, before the first build or after a failed one, both views show blank displays
    // of the chosen size, so the layout does not jump, and the sentences about the text are
    // cleared.
    if (!font_) {
        display_->setPicture(DisplayPicture(size.width(), size.height()));
        engine_->setPicture(DisplayPicture(size.width(), size.height()));
        FitViews();
        iou_->clear();
        missing_->clear();
        return;
    }
    const QString text = text_->text();
    display_->setPicture(DrawOnDisplay(*font_, text, size.width(), size.height()));
    engine_->setPicture(EngineOnDisplay(*font_, text, size.width(), size.height()));
    FitViews();
    // Compares the two pictures just set, so it has to follow both setPicture calls. The value is
    // shown with three decimals.
    iou_->setText(QStringLiteral("Line IoU against the engine: %1")
                      .arg(QString::number(InkIoU(display_->picture(), engine_->picture()), 'f', 3)));
    missing_->setText(MissingCharactersSentence(MissingCharacters(*font_, text)));
}

// Gets the font for the current settings at the moment of saving. Refused settings and a failed
// build are reported here, so callers only stop on null.
const FirmwareFontPreview* FirmwareFontWindow::FontNow() {
    if (!wanted_) {
        reportError_(settingsMessage_->text());
        return nullptr;
    }
    if (font_ && fontArguments_ == wantedArguments_)
        return fontError_.isEmpty() ? font_.get() : nullptr;
    // Made on the calling thread, so the window stands still until it is done. A worker may be
    // making an older font at the same time; this call does not wait for it, so making a preview
    // must bear two runs at once.
    auto made = MakeFirmwareFontPreview(*wanted_);
    if (auto* error = std::get_if<QString>(&made)) {
        reportError_(*error);
        return nullptr;
    }
    font_ = std::make_shared<const FirmwareFontPreview>(std::move(std::get<FirmwareFontPreview>(made)));
    fontError_.clear();
    fontArguments_ = wantedArguments_;
    ShowFont();
    return font_.get();
}

bool FirmwareFontWindow::Save(const QByteArray& bytes, const QString& path) {
    OutputTarget target(QFile::encodeName(path));
    // The steps run in this order and stop at the first that fails, so a file that was not fully
    // written is never committed. The target's error is then reported.
    if (target.open() && target.write(bytes) && target.commit())
        return true;
    reportError_(target.error());
    return false;
}

void FirmwareFontWindow::saveHeader() {
    const FirmwareFontPreview* font = FontNow();
    if (!font)
        return;
    // The same name the command line shows after -o when no output is set, so the dialog and the
    // command agree.
    const QString suggested = output_.isEmpty() ? prefix_->text() + QStringLiteral(".h") : output_;
    const std::optional<QString> path = chooseSaveName_(QStringLiteral("Save header"), suggested,
                                                        QStringLiteral("C headers (*.h);;All files (*)"));
    // A cancelled dialog or a failed save ends here, and the output name stays what it was.
    if (!path || !Save(QByteArray::fromStdString(font->header), *path))
        return;
    // From now on the command names the file just written. No control changed, so no signal
    // refreshes the command field; that is done here.
    output_ = *path;
    commandLine_->setText(commandLine());
    commandLine_->setCursorPosition(0);
}

void FirmwareFontWindow::savePicture() {
    if (!FontNow())
        return;
    redraw();
    const QSize size = DisplaySize();
    // With the prefix "fa" and a display of 128 × 64 this suggests "fa-128x64.png".
    const QString suggested =
        prefix_->text() + QStringLiteral("-%1x%2.png").arg(size.width()).arg(size.height());
    const std::optional<QString> path =
        chooseSaveName_(QStringLiteral("Save picture"), suggested, QStringLiteral("PNG pictures (*.png)"));
    if (!path)
        return;
    // The PNG is made in memory first, so that the picture goes to disk by the same route as the
    // header, with the same error report.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    PictureImage(display_->picture()).save(&buffer, "PNG");
    Save(png, *path);
}

} // namespace glyfora
