#pragma once

#include "text_drawer.h"

#include <QFont>

#include <optional>

class QString;

namespace glyfora {

// Qt's font engine and text layout: it shapes Arabic script into its joined forms and orders it
// right to left inside a left-to-right line, as a plain text-out call lays a string on screen.
// A QGuiApplication must exist.
class QtTextDrawer final : public TextDrawer {
  public:
    void DrawString(Raster& raster, std::string_view bytes) override;
    std::string MissingCharacters(const Raster& raster, std::string_view bytes) override;

    // The QFont a font description becomes: pixel height fixed at 96 pixels per inch, no
    // antialiasing (the target displays are one bit deep) and no merging, so that a letter the
    // face lacks is not silently drawn from another face.
    static QFont ToQFont(const FontSpec& fontSpec);

  private:
    const QFont& FontFor(const FontSpec& fontSpec);

    std::optional<FontSpec> cachedSpec_;
    QFont cachedFont_;
};

} // namespace glyfora
