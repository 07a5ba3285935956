// What the tests that run programs on simulated chips share: starting a program, and the rows of
// the text art it printed.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace chip_run {

inline bool Found(const char* program) {
    return QString(program).size() > 0 && !QString(program).endsWith("NOTFOUND");
}

// A program's exit code (-1 when it crashed or timed out), standard output and standard error.
struct Ran {
    int code = -1;
    QByteArray out, err;
};

inline Ran RunProgram(const QString& program, const QStringList& arguments, int milliseconds = 120000) {
    QProcess process;
    process.start(program, arguments);
    Ran ran;
    if (!process.waitForFinished(milliseconds)) {
        process.kill();
        process.waitForFinished();
        ran.err = "timed out";
        return ran;
    }
    ran.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    ran.out = process.readAllStandardOutput();
    ran.err = process.readAllStandardError();
    return ran;
}

// The rows of the picture, "|...|" lines, from what a program printed (simavr prints the UART's
// lines on its standard error, in colour).
inline QStringList PictureRows(const QByteArray& printed) {
    QString text = QString::fromLatin1(printed);
    text.remove(QRegularExpression("\x1b\\[[0-9;]*m"));
    QStringList rows;
    const QRegularExpression row("^\\|([.#]+)\\|");
    for (const QString& line : text.split('\n')) {
        const QRegularExpressionMatch m = row.match(line);
        if (m.hasMatch())
            rows << m.captured(1);
    }
    return rows;
}

} // namespace chip_run
