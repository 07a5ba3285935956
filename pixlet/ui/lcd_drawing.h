#pragma once

#include "character_code.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>

class QPainter;

// How a character LCD draws its characters: the measures of a common 16 x 2 module in millimetres,
// and its colours.
namespace pixlet::lcd {

inline constexpr double DotWidth = 0.55;
inline constexpr double DotHeight = 0.65;
inline constexpr double DotPitchX = 0.60; // from one dot to the next, the gap included
inline constexpr double DotPitchY = 0.70;
inline constexpr double CharacterWidth = (ColumnCount - 1) * DotPitchX + DotWidth; // 2.95
inline constexpr double CharacterHeight = (RowCount - 1) * DotPitchY + DotHeight;  // 5.55
inline constexpr double CharacterPitchX = 3.55; // from one character to the next, the gap included
inline constexpr double CharacterPitchY = 5.95;

// Pixels to the millimetre on screen, for the preview and the slots alike.
inline constexpr double PixelsPerMillimetre = 7.0;

inline const QColor Backlight{0xA8, 0xC6, 0x4E};
inline const QColor ClearDot{0x98, 0xB5, 0x45};
inline const QColor SetDot{0x1E, 0x2B, 0x12};

// The size of one character on screen.
QSizeF characterSize();

// Draws the character with its top left corner at `at`, in pixels, its clear dots faint and its set
// dots dark as on the display.
void drawCharacter(QPainter& painter, const QPointF& at, const CellGrid& cells);

} // namespace pixlet::lcd
