#pragma once

#include <QPalette>
#include <QRect>
#include <QString>

class QColor;
class QFrame;
class QPushButton;
class QWidget;

// The kinds of control the cell grid window is made of, each in the window's look.
namespace pixlet {

inline constexpr unsigned FormBackColour = 0x00FFFF80;

// Fonts of 8.25 and 14.25 points are 11 and 19 pixels at the 96 pixels per inch that the twips assume.
inline constexpr int SmallFontPixels = 11;
inline constexpr int LargeFontPixels = 19;

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

// A frame in the form's back colour, with a sunken box border when `bordered`.
QFrame* makeFrame(QWidget* parent, const char* name, const QRect& geometry, bool bordered);

// A command button in the large caption font and the given back colour (0x00BBGGRR).
QPushButton* makeCommand(QWidget* parent, const char* name, const QRect& geometry, const QString& caption,
                         unsigned backColour);

// A rectangle outline whose border is centred on the rectangle's edge, half outside and half inside.
QFrame* makeOutline(QWidget* parent, const char* name, const QRect& rectangle, unsigned colour, int width);

// The style sheet of the cells: raised when clear, pressed in and black when set, the focused one with a
// wider border in the system's highlight colour.
QString cellStyle();

} // namespace pixlet
