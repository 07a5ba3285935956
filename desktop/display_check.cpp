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

void StartupHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(stderr, "%s: cannot open a display (%s)\n", programName,
                     display.isEmpty() ? "DISPLAY is not set" : ("DISPLAY=" + display).constData());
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
