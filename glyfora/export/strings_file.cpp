/*
 * Turns a strings file or standard input into UTF-32 strings. ReadStringsFile gets the bytes
 * through ReadAll and hands them to StringsOfText, which checks and splits them. A failure at
 * either step comes back as a message in place of the strings, and the first fault ends the work,
 * so no partial list is returned.
 */
#include "strings_file.h"

#include "argument_text.h"
#include "output_target.h"

#include "text/character_name.h"

#include <QByteArrayList>
#include <QStringDecoder>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace glyfora {
namespace {

// In bytes; the message shifts it back by 20 to show 16.
constexpr qint64 kLargestStringsFile = qint64(16) << 20;

// A control character, or a line or paragraph separator: none of them belongs inside a line.
bool IsControl(char32_t c) {
    return IsControlCharacter(c) || c == 0x2028 || c == 0x2029;
}

// The whole of a stream, or the system's reason it could not be read.
std::variant<QByteArray, QString> ReadAll(std::FILE* file) {
    QByteArray bytes;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, qsizetype(n));
        // Checked after each block, so that a stream without an end stops at most one buffer past
        // the limit.
        if (bytes.size() > kLargestStringsFile)
            return QString("larger than %1 MiB, more than any firmware's strings")
                .arg(kLargestStringsFile >> 20);
    }
    // fread gives 0 both at the end and on an error; only ferror tells them apart.
    if (std::ferror(file))
        return QString::fromLocal8Bit(std::strerror(errno));
    return bytes;
}

} // namespace

StringsResult StringsOfText(const QByteArray& text, const QString& named) {
    std::vector<std::u32string> strings;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        // Taken off before the tests below, so that a first line with the mark and then # is still
        // a comment.
        if (i == 0 && line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3);
        if (line.endsWith('\r'))
            line.chop(1);
        // Nothing is trimmed: a line of blanks, or one with a blank before the #, is a string. The
        // empty piece after a final line feed is passed over here.
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QString where = named + ", line " + QString::number(i + 1) + ": ";
        // Without state between calls, a sequence cut off at the line's end is an error rather
        // than the start of the next input.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoding runs when the result becomes a QString, so hasError means something only
        // after this line.
        const QString decoded = decoder.decode(line);
        if (decoder.hasError())
            return where + "not UTF-8 text";
        const std::u32string string = decoded.toStdU32String();
        for (char32_t c : string)
            if (IsControl(c))
                return where + QString::fromStdString(CodePointName(c)) +
                       " is a control character; a string is one line of text";
        strings.push_back(string);
    }
    if (strings.empty())
        return named + " holds no strings, only comments and empty lines";
    return strings;
}

StringsResult ReadStringsFile(const QString& option, const QString& path) {
    const QByteArray bytes = ArgumentBytes(path);
    const QString named = option + " \"" + (path == "-" ? QString("-") : PathForMessage(bytes)) + "\"";
    std::variant<QByteArray, QString> read;
    if (path == "-") {
        read = ReadAll(stdin);
    } else {
        struct stat standing {};
        // Tested before opening, as fopen can open a folder for reading and fail only at the first
        // read.
        if (::stat(bytes.constData(), &standing) != 0)
            return named + ": " + QString::fromLocal8Bit(std::strerror(errno));
        if (S_ISDIR(standing.st_mode))
            return named + ": a folder, not a file of strings";
        std::FILE* file = std::fopen(bytes.constData(), "rb");
        if (!file)
            return named + ": " + QString::fromLocal8Bit(std::strerror(errno));
        read = ReadAll(file);
        // ReadAll has already turned errno into text, so closing cannot change the reason told.
        std::fclose(file);
    }
    if (const auto* error = std::get_if<QString>(&read))
        return named + ": " + *error;
    return StringsOfText(std::get<QByteArray>(read), named);
}

} // namespace glyfora
