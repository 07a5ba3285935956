#pragma once

#include "line_reading.h"

#include <QString>

// What the code line's tooltip says: how to load a line, and why a line did not load.
namespace pixlet {

// The tooltip of Text1 while it holds no error.
QString loadHint();

// Why a line gives no character, in Persian on the first line and English on the second, naming
// the value by its place and as the line writes it.
QString lineErrorText(const LineError& error);

} // namespace pixlet
