/*
 * Finds the character declarations in a text and fills a set from them, slot by slot in the order
 * they stand. readCharacterSet blanks the comments, then walks the text from brace to brace:
 * groups that declare something are collected there, and the stretches between groups go to
 * readLines, which collects data lines and bare rows of values. Both add to one list, so its order
 * is that of the text. Cells are built only once the whole text has been collected, and the first
 * declaration that fails discards the set.
 */
#include "set_reading.h"

#include <QRegularExpression>
#include <QString>

#include <string>
#include <vector>

namespace pixlet {
namespace {

// The text with every comment made blanks, so that places and line numbers stay.
QString withoutComments(QStringView text) {
    QString plain = text.toString();
    const auto blank = [&plain](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            if (plain[i] != u'\n') {
                plain[i] = u' ';
            }
        }
    };
    // REM counts only as a whole word, so a line that starts with "remote" is kept.
    const auto isRem = [](QStringView rest) {
        return rest.startsWith(u"rem", Qt::CaseInsensitive) && (rest.size() == 3 || rest[3].isSpace());
    };
    bool lineStart = true;
    qsizetype i = 0;
    while (i < plain.size()) {
        const QChar c = plain[i];
        const QStringView rest = QStringView(plain).mid(i);
        qsizetype end = -1;
        if (rest.startsWith(u"//") || c == u'\'' || (lineStart && isRem(rest))) {
            // The newline itself stays outside the blanked range, so the next turn meets it and
            // sets lineStart again.
            end = plain.indexOf(u'\n', i);
        } else if (rest.startsWith(u"/*")) {
            end = plain.indexOf(u"*/", i + 2);
            end = end < 0 ? plain.size() : end + 2;
        } else {
            if (c == u'\n') {
                lineStart = true;
            } else if (!c.isSpace()) {
                // Spaces leave lineStart as it is, so an indented REM is still a comment, while
                // one after code is not.
                lineStart = false;
            }
            ++i;
            continue;
        }
        end = end < 0 ? plain.size() : end;
        blank(i, end);
        i = end;
    }
    return plain;
}

// For a line, values and written are the same; for a group, written also holds the head, where a
// word such as "byte" stands.
struct Declaration {
    QString values;                  // what readRowValues reads
    QString written;                 // the whole declaration, for its format
    std::optional<std::string> name; // as declaredName gives it
    qsizetype at;                    // where it starts in the text
};

// Counting in the blanked text gives the original's line numbers, because blanking keeps every
// newline and the length.
int lineOf(QStringView text, qsizetype at) {
    return static_cast<int>(text.first(at).count(u'\n')) + 1;
}

bool startsWithData(QStringView line) {
    const QStringView word = line.trimmed();
    return word.startsWith(u"data", Qt::CaseInsensitive) && (word.size() == 4 || word[4].isSpace());
}

// The lines outside braces between `from` and `to`, in order.
void readLines(QStringView text, qsizetype from, qsizetype to, std::vector<Declaration>& found) {
    static const QRegularExpression label(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*:\\s*$"));
    std::optional<std::string> pendingLabel;
    qsizetype start = from;
    while (start < to) {
        qsizetype end = text.indexOf(u'\n', start);
        // The range can end in the middle of a line, where the head of a group begins; that head
        // must not be read as a line.
        end = end < 0 || end > to ? to : end;
        const QStringView line = text.mid(start, end - start);
        if (const QRegularExpressionMatch match = label.match(line.toString()); match.hasMatch()) {
            pendingLabel = match.captured(1).toStdString();
        } else if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(u'#')) {
            // A data line is kept even when its values do not read, so that it is reported later
            // as a bad declaration; any other line must read to count.
            if (startsWithData(line) || std::holds_alternative<RowValues>(readRowValues(line))) {
                found.push_back({line.toString(), line.toString(),
                                 pendingLabel ? pendingLabel : declaredName(line), start});
            }
            // A label names only the next line that has content: blank lines and # lines between
            // them keep it, anything else uses it up.
            pendingLabel.reset();
        }
        start = end + 1;
    }
}

} // namespace

CodeFormat writtenFormat(QStringView declaration) {
    static const QRegularExpression flash(QStringLiteral("\\bflash\\b"));
    static const QRegularExpression arduino(QStringLiteral("\\bbyte\\b|(^|[{,\\s])B[01]+\\b"));
    const QString text = declaration.toString();
    // The order decides mixed cases: a data line is BASIC whatever else it holds, and "flash" wins
    // over "byte".
    if (startsWithData(declaration)) {
        return CodeFormat::Basic;
    }
    if (flash.match(text).hasMatch()) {
        return CodeFormat::Line;
    }
    return arduino.match(text).hasMatch() ? CodeFormat::Arduino : CodeFormat::C;
}

SetReading readCharacterSet(QStringView original, CodeFormat* format) {
    const QString text = withoutComments(original);
    std::vector<Declaration> found;

    qsizetype done = 0;      // everything before has been read
    qsizetype statement = 0; // where the statement that a "{" belongs to begins
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only a "}" without a partner is met here, since the loop jumps over whole groups.
        if (c == u';' || c == u'}') {
            statement = i + 1;
            continue;
        }
        if (c != u'{') {
            continue;
        }
        // The group runs to its matching "}"; braces inside it are the reading's to report.
        qsizetype close = i + 1;
        int depth = 1;
        // Without a matching "}" the group runs to the end of the text.
        while (close < text.size() && depth > 0) {
            depth += text[close] == u'{' ? 1 : text[close] == u'}' ? -1 : 0;
            ++close;
        }
        // The head is the last part of the statement, after any line that stands alone before it.
        // Each line is looked at once, so that a long statement costs no more than its length.
        qsizetype headStart = statement;
        qsizetype lineStart = statement;
        for (qsizetype k = statement; k < i; ++k) {
            if (text[k] == u'\n') {
                const QStringView line = QStringView(text).mid(lineStart, k - lineStart).trimmed();
                if (line.startsWith(u'#') || line.endsWith(u':') || startsWithData(line) ||
                    (!line.isEmpty() && std::holds_alternative<RowValues>(readRowValues(line)))) {
                    // For "#include <x>" followed by "byte a[8] = {", the head starts at "byte";
                    // the include goes to readLines.
                    headStart = k + 1;
                }
                lineStart = k + 1;
            }
        }
        // This must come before the group is added, or the lines above it would land in later
        // slots.
        readLines(text, done, headStart, found);
        const QStringView head = QStringView(text).mid(headStart, i - headStart);
        const QStringView group = QStringView(text).mid(i, close - i);
        if (head.trimmed().isEmpty() || head.contains(u'=')) {
            qsizetype at = headStart;
            // After "a;" and a line break, headStart is still on the first line; skipping the
            // space makes an error name the second.
            while (text[at].isSpace()) {
                ++at; // stops at the "{" at the latest
            }
            found.push_back({group.toString(), head.toString() + group.toString(), declaredName(head), at});
        }
        // Set for groups passed over too, so the lines of a function body are never read as
        // values.
        done = close;
        statement = close;
        i = close - 1;
    }
    readLines(text, done, text.size(), found);

    if (found.empty()) {
        return SetError{SetError::Kind::NoDeclarations};
    }
    // This check also keeps the slot index below within the set.
    if (found.size() > SlotCount) {
        SetError error{SetError::Kind::TooManyDeclarations};
        error.count = static_cast<int>(found.size());
        return error;
    }
    // The format is given before the values are read, so the caller receives it even when a
    // declaration turns out bad.
    if (format != nullptr) {
        *format = writtenFormat(found.front().written);
    }
    CharacterSet set{};
    for (std::size_t slot = 0; slot < found.size(); ++slot) {
        const Declaration& declaration = found[slot];
        LineReading reading = readRowValues(declaration.values);
        if (const auto* lineError = std::get_if<LineError>(&reading)) {
            return SetError{SetError::Kind::BadDeclaration, static_cast<int>(slot) + 1,
                            lineOf(text, declaration.at), *lineError, 0};
        }
        CharacterSlot& character = set[slot];
        character.cells = gridFromRowValues(std::get<RowValues>(reading));
        const std::string name = declaration.name.value_or(std::string());
        // "char0" in slot 0 leaves the name empty, but "char3" in slot 0 is kept as a name.
        if (name != "char" + std::to_string(slot)) {
            character.name = name;
        }
    }
    return set;
}

} // namespace pixlet
