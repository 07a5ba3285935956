// The least any Qt program that draws text pays: it starts a QGuiApplication (offscreen when
// there is no display, as glyfora-export does), opens a font and draws one Persian string.
// bench/export_timing.sh times it beside glyfora-export.
//
// Usage: qt_text_floor FAMILY POINTS
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    QFont font(QString::fromUtf8(argv[1]));
    font.setPixelSize((std::atoi(argv[2]) * 96 + 36) / 72);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    QImage image(500, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(0, 80, QString::fromUtf8("\u0647\u0647\u0631"));
    painter.end();
    // Reading a pixel keeps the drawing from being optimised away.
    return image.pixel(0, 0) == 0xFF000000u ? 1 : 0;
}
