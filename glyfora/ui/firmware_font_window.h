#pragma once

#include "export/firmware_preview.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QThread;
class QVBoxLayout;

namespace glyfora {

class DisplayView;

// Asks for the name of a file to save, starting from a suggested one: the name, or nothing when
// the user cancels. The caption names what is saved.
using SaveNameChooser = std::function<std::optional<QString>(const QString& caption, const QString& suggested,
                                                             const QString& filter)>;

// The "Firmware font" window: the settings of a firmware font (each one of glyfora-export's
// options, checked by its parser), the display drawn by the font's own routines beside the
// engine's drawing, the figures of the font, and the header and the display saved. The font is
// made on a thread of its own whenever a setting changes; the window never waits for it.
class FirmwareFontWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit FirmwareFontWindow(const FirmwareFontSettings& settings, QWidget* parent = nullptr);
    ~FirmwareFontWindow() override;

    // By default a file dialog asks; errors go to a message box.
    void setSaveNameChooser(SaveNameChooser chooser) { chooseSaveName_ = std::move(chooser); }
    void setErrorReporter(std::function<void(const QString&)> reporter) {
        reportError_ = std::move(reporter);
    }

    // The settings as the controls hold them, and the command line they stand for.
    FirmwareFontSettings settings() const;
    QString commandLine() const;
    // The font last made, when it is the one the settings ask for now.
    const FirmwareFontPreview* currentFont() const;
    // Whether a font is being made.
    bool building() const { return worker_ != nullptr; }
    // The display as the routines drew it, and the engine's drawing.
    const DisplayPicture& display() const;
    const DisplayPicture& engineDisplay() const;

    // The sample lines the text field offers.
    static const QStringList& SampleLines();

  public slots:
    void saveHeader();  // Ctrl+S
    void savePicture(); // Ctrl+Shift+S
    void redraw();      // Enter in the text field

  signals:
    // A font was made and shown (or its error shown).
    void fontShown();

  private:
    void BuildControls(const FirmwareFontSettings& settings);
    QGroupBox* BuildSettingsBox(const FirmwareFontSettings& settings);
    void AddFaceRows(QFormLayout* form, const FirmwareFontSettings& settings);
    void AddChoiceRows(QFormLayout* form, const FirmwareFontSettings& settings,
                       const QStringList& optionNames);
    void AddLetterRows(QFormLayout* form, const FirmwareFontSettings& settings,
                       const QStringList& optionNames);
    void AddOutputRows(QFormLayout* form, const FirmwareFontSettings& settings);
    QGroupBox* BuildFiguresBox();
    QGroupBox* BuildCommandBox();
    void BuildDisplayControls();
    QVBoxLayout* BuildDisplayColumn(QGroupBox* commandBox);
    void ConnectSettings(const FirmwareFontSettings& settings);
    void ConnectDisplay();
    void SetTabOrder();
    void SettingsChanged();
    void StartBuild();
    void BuildFinished();
    void ShowFont();
    void ShowMessage(const QString& message);
    QSize DisplaySize() const;
    void FitViews();
    // The font of the current settings, made here and now when the last one made is another.
    const FirmwareFontPreview* FontNow();
    bool Save(const QByteArray& bytes, const QString& path);

    // Settings.
    QComboBox* face_;
    QLineEdit* fontFile_;
    QPushButton* fontFileButton_;
    QSpinBox* pixelSize_;
    QCheckBox* bold_;
    QLineEdit* prefix_;
    QLineEdit* letters_;
    QLineEdit* strings_ = nullptr; // where the command line has --strings
    QPushButton* stringsButton_ = nullptr;
    QCheckBox* keepDefaults_ = nullptr; // where the command line has --keep-default-letters
    QCheckBox* onlyLetters_;
    QComboBox* yeh_;
    QComboBox* packing_;
    std::map<QString, QComboBox*> choices_; // the options of other features, where the command line has them
    QLabel* settingsMessage_;
    // Figures.
    QLabel* characters_;
    QLabel* tableBytes_;
    QLabel* avrProgram_;
    QLabel* lineHeight_;
    QLabel* widestGlyph_;
    QLabel* buildState_;
    // The command line.
    QLineEdit* commandLine_;
    QPushButton* copyCommand_;
    // The display.
    QLineEdit* text_;
    QComboBox* samples_;
    QComboBox* displaySize_;
    QSpinBox* customWidth_;
    QSpinBox* customHeight_;
    QSpinBox* zoom_;
    DisplayView* display_;
    DisplayView* engine_;
    QLabel* iou_;
    QLabel* missing_;
    QPushButton* saveHeader_;
    QPushButton* savePicture_;
    QPushButton* close_;
    std::vector<QScrollArea*> viewAreas_;

    QString output_;     // -o: where the header was last saved, or the command line's
    QStringList others_; // the rest of the command line the window was opened with

    // The options of the settings, when the parser takes them.
    std::optional<ExportOptions> wanted_;
    QStringList wantedArguments_;
    // The font last made and the arguments it was made for; its error instead.
    std::shared_ptr<const FirmwareFontPreview> font_;
    QStringList fontArguments_;
    QString fontError_;
    // The font being made.
    QThread* worker_ = nullptr;
    QStringList workerArguments_;
    std::shared_ptr<std::variant<FirmwareFontPreview, QString>> workerResult_;

    SaveNameChooser chooseSaveName_;
    std::function<void(const QString&)> reportError_;
};

} // namespace glyfora
