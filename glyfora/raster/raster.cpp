/*
 * Creates the image and whitens it, since QImage leaves new pixels uninitialised.
 */
#include "raster.h"

namespace glyfora {

Raster::Raster(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    fillWhite();
}

void Raster::fillWhite() {
    image_.fill(ToArgb(kWhite));
}

} // namespace glyfora
