#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QStringList>

// Units, colours, faces and the icon of the cell grid window.
namespace pixlet {

// The window's measures are kept in twips, 15 to a pixel at 96 pixels per inch.
constexpr int fromTwips(int twips) {
    return twips / 15;
}

constexpr QRect twipsRect(int left, int top, int width, int height) {
    return {fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height)};
}

// A colour written 0x00BBGGRR: blue in the third byte, red in the lowest.
inline QColor fromBgr(unsigned value) {
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

// The first of `families` that is installed and can write Arabic script, or an empty string.
QString firstArabicFamily(const QStringList& families);

// A font of the first of `families` that is installed and can write Arabic script, of the default face
// where none is.
QFont arabicFont(const QStringList& families, int pixelSize, bool bold);

// A font of one of `families`, in bold when `bold`, in which every one of `lines` is at most `width`
// pixels wide: the largest pixel size from `largestPixels` down to `smallestPixels` at which one of
// them fits, the earlier family at the same size; the smallest size when none fits.
QFont fittingFont(const QStringList& families, int largestPixels, int smallestPixels, bool bold,
                  const QStringList& lines, int width);

// The font of the captions: "Traffic" where installed, otherwise an installed face that writes Persian.
QFont captionFont(int pixelSize, bool bold);

// A 5 x 8 character drawn in cells, the letter peh, in the window's colours.
QIcon drawWindowIcon();

} // namespace pixlet
