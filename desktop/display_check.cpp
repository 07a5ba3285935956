#include "display_check.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace desktop {
namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

const char* programName = "";
QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> heldMessages;

// The first text in double quotes of a message, or an empty text.
QByteArray FirstQuoted(const QString& text) {
    const qsizetype open = text.indexOf(QChar('"'));
    const qsizetype close = open < 0 ? -1 : text.indexOf(QChar('"'), open + 1);
    return close < 0 ? QByteArray() : text.mid(open + 1, close - open - 1).toLocal8Bit();
}

// One line for the real cause, from what the platform said before it gave up: a display that
// could not be reached, or a platform plugin that is not installed or cannot be loaded.
QByteArray Cause() {
    const QByteArray display = qgetenv("DISPLAY");
    for (const HeldMessage& m : heldMessages)
        if (m.text.contains(QLatin1String("could not connect to display"), Qt::CaseInsensitive) ||
            m.text.contains(QLatin1String("Failed to create wl_display"), Qt::CaseInsensitive))
            return "cannot open a display (" +
                   (display.isEmpty() ? QByteArray("DISPLAY is not set") : "DISPLAY=" + display) + ")";
    for (const HeldMessage& m : heldMessages) {
        if (m.text.startsWith(QLatin1String("Could not find the Qt platform plugin")))
            return "the Qt platform plugin \"" + FirstQuoted(m.text) +
                   "\" is not installed (QT_QPA_PLATFORM names the platform; the package qt6-qpa-plugins "
                   "holds the usual ones)";
        if (m.text.startsWith(QLatin1String("Could not load the Qt platform plugin")))
            return "the Qt platform plugin \"" + FirstQuoted(m.text) +
                   "\" is installed but cannot be loaded (a library it needs is missing)";
    }
    return "cannot open a display (" +
           (display.isEmpty() ? QByteArray("DISPLAY is not set") : "DISPLAY=" + display) + ")";
}

void StartupHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: %s\n", programName, Cause().constData());
        std::exit(1);
    }
    // The platform's own complaints are held back: on failure the line above says it all.
    heldMessages.append({type, context.category ? QByteArray(context.category) : QByteArray(), text});
}

} // namespace

void StartDisplayCheck(const char* program) {
    programName = program;
    previousHandler = qInstallMessageHandler(StartupHandler);
}

void FinishDisplayCheck() {
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& m : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         m.category.isEmpty() ? nullptr : m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    heldMessages.clear();
}

} // namespace desktop
