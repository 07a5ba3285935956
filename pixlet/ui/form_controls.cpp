/*
 * Small factories that create a control, name it, place it and colour it in one call. Each new
 * widget belongs to the parent passed in, which deletes it, so callers may keep the plain pointer.
 * Colours arrive as 0x00BBGGRR numbers and go through fromBgr. Frames and buttons are coloured by
 * palette, outlines and cells by style sheet.
 */
#include "form_controls.h"

#include "window_look.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>

namespace pixlet {

// Works on a copy of the widget's palette, so its other roles keep their colours.
void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QFrame* makeFrame(QWidget* parent, const char* name, const QRect& geometry, bool bordered) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    if (bordered) {
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    }
    setColour(frame, QPalette::Window, fromBgr(FormBackColour));
    // Without this the frame would not paint its Window colour and the parent would show through.
    frame->setAutoFillBackground(true);
    return frame;
}

QPushButton* makeCommand(QWidget* parent, const char* name, const QRect& geometry, const QString& caption,
                         unsigned backColour) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFont(captionFont(LargeFontPixels, true));
    setColour(button, QPalette::Button, fromBgr(backColour));
    return button;
}

QFrame* makeOutline(QWidget* parent, const char* name, const QRect& rectangle, unsigned colour, int width) {
    auto* outline = new QFrame(parent);
    outline->setObjectName(name);
    // A style sheet border is drawn inside the widget, so the widget grows by half the border on
    // each side: width 4 gives 2 pixels outside and 2 inside. An odd width puts the spare pixel
    // inside, 3 giving 1 and 2.
    const int outside = width / 2;
    outline->setGeometry(rectangle.adjusted(-outside, -outside, outside, outside));
    outline->setStyleSheet(QStringLiteral("QFrame { border: %1px solid %2; background: transparent; }")
                               .arg(width)
                               .arg(fromBgr(colour).name()));
    return outline;
}

// The colours are the system's own, taken from the application palette rather than the form's. The
// focused cell's border widens by a pixel, inside the cell's own square, so that nothing moves.
QString cellStyle() {
    const QPalette system = QGuiApplication::palette();
    // Border colours run top, right, bottom, left: light above and left looks raised, and the
    // checked rule swaps the two to look pressed. The focus rule must stay last, as it is equally
    // specific and has to win on a cell that is also checked.
    return QStringLiteral(
               "QPushButton { background-color: %1; color: %2; border-width: 2px; border-style: solid;"
               " border-color: %3 %4 %4 %3; }"
               "QPushButton:checked { background-color: black; border-color: %4 %3 %3 %4; }"
               "QPushButton:focus { border-width: 3px; border-color: %5; }")
        .arg(system.color(QPalette::Base).name(), system.color(QPalette::Window).name(),
             system.color(QPalette::Light).name(), system.color(QPalette::Dark).name(),
             system.color(QPalette::Highlight).name());
}

} // namespace pixlet
