// The firmware font window's font made from a face file, again and again as the window makes it
// after each change of a setting: the file is given to the font database once, and every header
// is the one glyfora-export writes. A program of its own: a face file of an installed family
// renames that family in the font database ("Nazli [foundry]") for the rest of the process.

#include "c_program.h"

#include "export/export_options.h"
#include "export/firmware_preview.h"

#include <QFile>
#include <QFontDatabase>

#include <gtest/gtest.h>

namespace glyfora {
namespace {

TEST(FirmwarePreviewFaceFile, MadeAgainGivesTheCommandLinesBytes) {
    const QString file = QStringLiteral("/usr/share/fonts/truetype/farsiweb/nazlib.ttf");
    if (!QFile::exists(file))
        GTEST_SKIP() << file.toStdString() << " is not installed (scripts/setup.sh installs fonts-farsiweb)";
    const QStringList arguments{"--font-file", file, "--px", "16"};
    const QByteArray written = RunToEnd(GLYFORA_EXPORT_PROGRAM, arguments + QStringList{"-o", "-"});
    ASSERT_FALSE(written.isEmpty());
    const ParseResult parsed =
        ParseExportArguments(QStringList{"glyfora-export"} + arguments, QFontDatabase::families());
    ASSERT_TRUE(std::holds_alternative<ParsedArguments>(parsed));
    const ExportOptions& options = std::get<ParsedArguments>(parsed).options;
    QStringList familiesAfterFirst;
    for (int time = 0; time < 3; ++time) {
        auto made = MakeFirmwareFontPreview(options);
        ASSERT_TRUE(std::holds_alternative<FirmwareFontPreview>(made))
            << std::get<QString>(made).toStdString();
        EXPECT_TRUE(QByteArray::fromStdString(std::get<FirmwareFontPreview>(made).header) == written) << time;
        if (time == 0)
            familiesAfterFirst = QFontDatabase::families();
        else
            EXPECT_EQ(QFontDatabase::families(), familiesAfterFirst); // nothing added again
    }
}

} // namespace
} // namespace glyfora
