#pragma once

#include <QIcon>

namespace glyfora {

// The program's icon, drawn here so that it needs no image file: the initial form of heh as the
// dots of a small display.
QIcon GlyforaIcon();

} // namespace glyfora
