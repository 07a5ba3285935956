#pragma once

#include "raster/colour.h"
#include "raster/font_spec.h"
#include "raster/qt_text_drawer.h"
#include "raster/raster.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <optional>
#include <string_view>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QListWidget;
class QSpinBox;

namespace glyfora {

class RasterView;

// The text the window draws to show a font, and the dialog to preview it: "Sample " and the
// Persian word for sample.
inline constexpr std::string_view kSampleText = "Sample \xE4\xE3\xE6\xE4\xE5";
// The size of the surface the sample is drawn on, in the window and in the dialog.
inline constexpr int kSampleWidth = 289;
inline constexpr int kSampleHeight = 97;

// The largest size the dialog offers, in points.
inline constexpr int kLargestFontSize = 48;

struct NamedColour {
    const char* name;
    Colour value;
};

// The sixteen classic colours a font can be drawn in.
inline constexpr std::array<NamedColour, 16> kClassicColours{{
    {"Black", MakeColour(0x00, 0x00, 0x00)},
    {"Maroon", MakeColour(0x80, 0x00, 0x00)},
    {"Green", MakeColour(0x00, 0x80, 0x00)},
    {"Olive", MakeColour(0x80, 0x80, 0x00)},
    {"Navy", MakeColour(0x00, 0x00, 0x80)},
    {"Purple", MakeColour(0x80, 0x00, 0x80)},
    {"Teal", MakeColour(0x00, 0x80, 0x80)},
    {"Gray", MakeColour(0x80, 0x80, 0x80)},
    {"Silver", MakeColour(0xC0, 0xC0, 0xC0)},
    {"Red", MakeColour(0xFF, 0x00, 0x00)},
    {"Lime", MakeColour(0x00, 0xFF, 0x00)},
    {"Yellow", MakeColour(0xFF, 0xFF, 0x00)},
    {"Blue", MakeColour(0x00, 0x00, 0xFF)},
    {"Fuchsia", MakeColour(0xFF, 0x00, 0xFF)},
    {"Aqua", MakeColour(0x00, 0xFF, 0xFF)},
    {"White", MakeColour(0xFF, 0xFF, 0xFF)},
}};

// The font dialog: face, style, size up to 48 points, underline and strike-out, colour, and a
// preview drawn exactly as the window draws its sample. The faces that can write Persian come
// first; the others only when "Show all faces" is on.
class FontDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit FontDialog(QWidget* parent = nullptr);

    // "MS Sans Serif" 8 points, or the face the system puts in its place where it is missing, in
    // the window text colour, with no style.
    static FontSpec StartingFont();

    // Shows the dialog modally on the given font: the font accepted, or nothing when cancelled.
    std::optional<FontSpec> Choose(const FontSpec& font);

    void setSelectedFont(const FontSpec& font);
    FontSpec selectedFont() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void CreateControls();
    void LayOutControls(QDialogButtonBox* buttons);
    void ConnectControls(QDialogButtonBox* buttons);
    // Sets the controls to the font; the faces are looked up only when asked for.
    void ShowFont(const FontSpec& font, bool withFaces);
    const QStringList& PersianFaces();
    void FillFaces(const QString& selected);
    void UpdatePreview();

    QListWidget* face_;
    QCheckBox* showAllFaces_;
    QListWidget* style_;
    QSpinBox* size_;
    QCheckBox* underline_;
    QCheckBox* strikeOut_;
    QComboBox* colour_;
    RasterView* preview_;

    std::optional<QStringList> persianFaces_; // looked up on first use: asking every face takes a while
    FontSpec font_;
    Raster previewRaster_;
    QtTextDrawer drawer_;
};

} // namespace glyfora
