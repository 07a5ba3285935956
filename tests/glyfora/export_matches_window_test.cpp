// What glyfora-export writes for a letter is what the window's memos hold after "Go" on the
// same font and fields: the same run and the same data text, whichever program a user takes.

#include "text/windows1256.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace glyfora {
namespace {

// The BASIC output split into the forms' data texts, by label ("glyph_E5_1").
std::map<std::string, std::string> FormsOfBasicOutput(const std::string& text) {
    std::map<std::string, std::string> forms;
    std::size_t pos = 0;
    while ((pos = text.find("glyph_", pos)) != std::string::npos) {
        const std::size_t colon = text.find(":\r\n", pos);
        const std::size_t dataLine = text.find("\r\ndata ", colon + 3);
        const std::size_t end = text.find("\r\n", dataLine + 2);
        forms[text.substr(pos, colon - pos)] = text.substr(colon + 3, end - colon - 3);
        pos = end;
    }
    return forms;
}

std::string MemoBytes(TForm1& window, int form) {
    auto* memo = window.findChild<QPlainTextEdit*>(QString("Memo%1").arg(form));
    const QString shown = memo->toPlainText().replace('\n', QStringLiteral("\r\n"));
    return Utf16ToWindows1256(shown.toStdU16String()).bytes;
}

TEST(ExportMatchesWindow, SameFontAndFieldsGiveTheSameDataTexts) {
    const FontSpec font{"Nazli", 24, /*bold=*/true};
    const std::string letters = "\xE5\xD1\xDA\x90"
                                "5"; // heh, reh, ain, gaf and a digit

    QProcess exporter;
    exporter.start(GLYFORA_EXPORT_PROGRAM, {"--font", "nazli", "--size", "24", "--bold", "--cal", "2",
                                            "--bottom", QString::fromUtf8("مج"), "--letters",
                                            QString::fromStdU16String(Windows1256ToUtf16(letters))});
    ASSERT_TRUE(exporter.waitForFinished(30000));
    ASSERT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
    const auto exported = FormsOfBasicOutput(exporter.readAllStandardOutput().toStdString());
    ASSERT_EQ(exported.size(), 4u * 4u + 1u); // four Persian letters and the digit's form 3

    TForm1 window;
    window.setFontChooser([&](const FontSpec&) { return font; });
    window.setErrorReporter([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    window.findChild<QPushButton*>("Button3")->click();
    window.findChild<QLineEdit*>("cal")->setText("2");
    window.findChild<QLineEdit*>("bottom")->setText(QString::fromUtf8("مج"));
    for (char letter : letters) {
        SCOPED_TRACE(int(static_cast<unsigned char>(letter)));
        window.findChild<QLineEdit*>("Edit1")->setText(QString::fromStdU16String(Windows1256ToUtf16(letter)));
        window.findChild<QPushButton*>("Button2")->click();
        const bool allForms = letter != '5';
        for (int k = 1; k <= 4; ++k) {
            char name[16];
            std::snprintf(name, sizeof name, "glyph_%02X_%d", unsigned(static_cast<unsigned char>(letter)),
                          k);
            const auto it = exported.find(name);
            if (!allForms && k != 3) {
                EXPECT_EQ(it, exported.end()) << name;
                continue;
            }
            ASSERT_NE(it, exported.end()) << name;
            EXPECT_EQ(it->second, MemoBytes(window, k)) << name;
        }
    }
}

} // namespace
} // namespace glyfora
