#pragma once

// Compiling the C output with the system's C compiler and running what it makes.

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace glyfora {

// Runs a program to its end and gives its standard output; a failure is reported with its
// standard error and gives an empty output.
inline QByteArray RunToEnd(const QString& program, const QStringList& arguments,
                           const QByteArray& input = {}) {
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString() << " failed:\n"
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

// gcc where it is installed, else cc; empty when there is neither.
inline QString CCompiler() {
    const QString gcc = QStandardPaths::findExecutable("gcc");
    return gcc.isEmpty() ? QStandardPaths::findExecutable("cc") : gcc;
}

} // namespace glyfora
