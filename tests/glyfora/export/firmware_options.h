#pragma once

// The options of a firmware font of a face at a pixel size, as the command line makes them.

#include "export/export_options.h"

namespace glyfora {

inline ExportOptions FirmwareFontOptions(const char* family, int pixelSize) {
    ExportOptions options;
    options.font.family = family;
    options.pixelSize = pixelSize;
    options.format = ExportFormat::C;
    options.forms = FormMethod::Exact;
    return options;
}

} // namespace glyfora
