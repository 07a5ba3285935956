#pragma once
// The real program run by its bytes, as a shell runs it: arguments that need not be UTF-8,
// standard output and error caught whole, the environment changed for the run alone.

#include <QByteArray>
#include <QList>
#include <QPair>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace glyfora::test {

struct ExportRun {
    int exitCode = -1; // -1: killed by a signal or not finished in time
    QByteArray out;
    QByteArray err;
};

// Variables to set for the run; an empty value takes the variable out.
using Environment = QList<QPair<QByteArray, QByteArray>>;

inline QByteArray ReadWhole(int fd) {
    QByteArray bytes;
    lseek(fd, 0, SEEK_SET);
    char buffer[65536];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    return bytes;
}

// Runs glyfora-export with the given arguments, without DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM unless the environment sets them; ended after a minute.
inline ExportRun RunExportBytes(const QList<QByteArray>& arguments, const Environment& environment = {},
                                const QByteArray& workingFolder = {}) {
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    ExportRun run;
    const pid_t child = fork();
    if (child == 0) {
        dup2(fileno(out), STDOUT_FILENO);
        dup2(fileno(err), STDERR_FILENO);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            unsetenv(name);
        for (const auto& [name, value] : environment) {
            if (value.isEmpty())
                unsetenv(name.constData());
            else
                setenv(name.constData(), value.constData(), 1);
        }
        if (!workingFolder.isEmpty() && chdir(workingFolder.constData()) != 0)
            _exit(126);
        std::vector<char*> argv{const_cast<char*>(GLYFORA_EXPORT_PROGRAM)};
        for (const QByteArray& argument : arguments)
            argv.push_back(const_cast<char*>(argument.constData()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.out = ReadWhole(fileno(out));
    run.err = ReadWhole(fileno(err));
    std::fclose(out);
    std::fclose(err);
    return run;
}

inline ExportRun RunExportBytes(std::initializer_list<const char*> arguments,
                                const Environment& environment = {}, const QByteArray& workingFolder = {}) {
    QList<QByteArray> bytes;
    for (const char* a : arguments)
        bytes << QByteArray(a);
    return RunExportBytes(bytes, environment, workingFolder);
}

} // namespace glyfora::test
