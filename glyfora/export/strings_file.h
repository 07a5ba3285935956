#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <variant>
#include <vector>

namespace glyfora {

// The strings of a strings file: UTF-8, one string a line (LF or CR LF), a line that starts
// with # a comment, empty lines passed over, a byte order mark at the start passed over. The
// message names the option, the file and the line of the first fault: a line that is not UTF-8
// or holds a control character, or a file without any string.
using StringsResult = std::variant<std::vector<std::u32string>, QString>;
StringsResult StringsOfText(const QByteArray& text, const QString& named);

// The strings of the file an option names ("--strings"), its path as ArgumentText gives it; "-"
// reads standard input to its end.
StringsResult ReadStringsFile(const QString& option, const QString& path);

} // namespace glyfora
