/*
 * Builds the window's messages as strings of two lines, Persian then English. A function given an
 * error picks the wording by its kind, fills in the values, and hands both halves to bilingual(),
 * which marks their directions and joins them. fileErrorText() also builds on lineErrorText(): for
 * a bad declaration it takes the two halves apart again and sets each in a sentence that names the
 * file and the line. Nothing here keeps state, so the functions can be called in any order.
 */
#include "line_error_text.h"

#include <QStringList>

namespace pixlet {
namespace {

// A mark of each line's direction at both of its ends: a neutral such as a closing quote at the end
// of the English line then stays on the English side whatever the direction of the whole text.
QString bilingual(const QString& persian, const QString& english) {
    // The joined text has one mark at each end of both halves and one added line break between
    // them. fileErrorText() cuts the halves apart by exactly this shape, so a second mark or
    // another separator here needs the same change there.
    const QChar rightToLeft(0x200F);
    const QChar leftToRight(0x200E);
    return rightToLeft + persian + rightToLeft + QLatin1Char('\n') + leftToRight + english + leftToRight;
}

// A value as written, or its start when it is long.
QString quoted(const QString& text) {
    // The ellipsis counts towards the limit: with QuotedLength at 20, a text of 20 characters
    // stays whole, and one of 21 becomes its first 19 and the ellipsis, again 20.
    return text.size() <= QuotedLength ? text : text.left(QuotedLength - 1) + QChar(0x2026);
}

} // namespace

QString loadHint() {
    return bilingual(
        QStringLiteral("هشت مقدار سطرها را اينجا بنويسيد يا بچسبانيد و Enter را بزنيد تا در جدول بنشيند"),
        QStringLiteral("Type or paste the eight row values here and press Enter to load them into the grid"));
}

QString lineErrorText(const LineError& error) {
    using Kind = LineError::Kind;
    const QString position = QString::number(error.position);
    const QString text = quoted(error.text);
    const QString count = QString::number(error.count);
    switch (error.kind) {
    case Kind::UnclosedBrace:
        return bilingual(QStringLiteral("آکولاد «{» بسته نشده است"),
                         QStringLiteral("the “{” is not closed by a “}”"));
    case Kind::SecondBraces:
        return bilingual(QStringLiteral("خط بيش از يک جفت آکولاد دارد؛ هر بار يک کاراکتر را بچسبانيد"),
                         QStringLiteral("the line holds more than one { }: load one character at a time"));
    case Kind::MissingValue:
        return bilingual(
            QStringLiteral("مقدار %1 خالي است: دو ويرگول پشت سر هم، يا ويرگولي پيش از همه").arg(position),
            QStringLiteral("value %1 is missing: two commas in a row, or a comma first").arg(position));
    case Kind::NotANumber:
        return bilingual(QStringLiteral("مقدار %1، «%2»، عدد نيست").arg(position, text),
                         QStringLiteral("value %1, “%2”, is not a number").arg(position, text));
    case Kind::Negative:
        return bilingual(
            QStringLiteral("مقدار %1، «%2»، منفي است؛ مقدار هر سطر از 0 تا 31 است").arg(position, text),
            QStringLiteral("value %1, “%2”, is negative: a row value runs from 0 to 31").arg(position, text));
    // In C, 010 is 8 and not 10, so the message offers the two spellings that leave no doubt: the
    // number without its zero, or hex after 0x.
    case Kind::LeadingZero:
        return bilingual(QStringLiteral("مقدار %1، «%2»، با صفر شروع مي‌شود"
                                        " و C آن را در مبناي هشت مي‌خواند؛"
                                        " آن را بي صفر يا با 0x بنويسيد")
                             .arg(position, text),
                         QStringLiteral("value %1, “%2”, starts with 0, which C reads as octal:"
                                        " write it without the 0, or as 0x hex")
                             .arg(position, text));
    // A row's five cells are five bits, so the largest value is 16 + 8 + 4 + 2 + 1 = 31; 32 would
    // need a sixth cell.
    case Kind::AboveLimit:
        return bilingual(
            QStringLiteral("مقدار %1، «%2»، از 31 بيشتر است؛ هر سطر فقط پنج خانه دارد").arg(position, text),
            QStringLiteral("value %1, “%2”, is above 31: a row has only five cells").arg(position, text));
    case Kind::TooFewValues:
        // An empty line has its own sentence, since the general one would tell the user that the
        // line "holds 0".
        if (error.count == 0) {
            return bilingual(QStringLiteral("خط هيچ مقداري ندارد؛ کاراکتر 8 سطر دارد"),
                             QStringLiteral("the line holds no values; a character has 8 rows"));
        }
        return bilingual(
            QStringLiteral("مقدارها کم است: خط %1 مقدار دارد و کاراکتر 8 سطر").arg(count),
            QStringLiteral("too few values: the line holds %1, a character has 8 rows").arg(count));
    case Kind::TooManyValues:
        return bilingual(
            QStringLiteral("مقدارها زياد است: خط %1 مقدار دارد و کاراکتر 8 سطر").arg(count),
            QStringLiteral("too many values: the line holds %1, a character has 8 rows").arg(count));
    }
    // Reached by a kind that no case names, and gives a null string. With no default in the
    // switch, a compiler can warn when a new kind has no message yet.
    return {};
}

// `limit` is the length the text was cut to, not the length of what was pasted, which the message
// leaves unsaid.
QString lineTooLongText(int limit) {
    return bilingual(
        QStringLiteral(
            "متن چسبانده از %1 نویسه بیشتر بود و بریده شد؛ کاراکترها را از پرونده باز کنید (Ctrl+O)")
            .arg(limit),
        QStringLiteral("the pasted text was longer than %1 characters and was cut; open the characters from "
                       "a file (Ctrl+O)")
            .arg(limit));
}

// Kinds that concern the file itself return from the first switch. Unreadable breaks out of it,
// because its reason lies in error.set, which the second switch reads. Paths go in at full length,
// not through quoted(), so that the user can tell which file is meant.
QString fileErrorText(const FileError& error, const QString& path) {
    using Kind = FileError::Kind;
    switch (error.kind) {
    // Both strings go into one arg() call, which fills the markers in a single pass. With chained
    // calls, a path that itself holds "%2" would have the detail written into it.
    case Kind::CannotRead:
        return bilingual(QStringLiteral("پروندهٔ «%1» خوانده نشد: %2").arg(path, error.detail),
                         QStringLiteral("could not read “%1”: %2").arg(path, error.detail));
    case Kind::TooLarge:
        return bilingual(
            QStringLiteral("پروندهٔ «%1» بزرگ‌تر از آن است که پروندهٔ "
                           "کاراکترها "
                           "باشد")
                .arg(path),
            QStringLiteral("“%1” is too large to be a file of characters (at most %2 bytes)")
                .arg(path)
                .arg(MaxSetFileBytes));
    case Kind::CannotWrite:
        return bilingual(QStringLiteral("پروندهٔ «%1» نوشته نشد: %2").arg(path, error.detail),
                         QStringLiteral("could not write “%1”: %2").arg(path, error.detail));
    case Kind::Unreadable:
        break;
    }
    const SetError& set = error.set;
    switch (set.kind) {
    case SetError::Kind::NoDeclarations:
        return bilingual(QStringLiteral("در «%1» هیچ کاراکتری تعریف نشده است").arg(path),
                         QStringLiteral("“%1” declares no characters").arg(path));
    case SetError::Kind::TooManyDeclarations:
        return bilingual(
            QStringLiteral("«%1» %2 کاراکتر دارد و نمایشگر فقط 8 تا").arg(path).arg(set.count),
            QStringLiteral("“%1” declares %2 characters; the display holds 8").arg(path).arg(set.count));
    case SetError::Kind::BadDeclaration:
        break;
    }
    const QStringList why = lineErrorText(set.error).split(QLatin1Char('\n'));
    return bilingual(QStringLiteral("کاراکتر %1 در «%2»، سطر %3: %4")
                         .arg(set.declaration)
                         .arg(path)
                         .arg(set.line)
                         .arg(why.front().mid(1, why.front().size() - 2)),
                     QStringLiteral("character %1 in “%2”, line %3: %4")
                         .arg(set.declaration)
                         .arg(path)
                         .arg(set.line)
                         .arg(why.back().mid(1, why.back().size() - 2)));
}

QString unsavedChangesText() {
    return bilingual(
        QStringLiteral(
            "تغییرهای کاراکترها ذخیره نشده‌اند. ذخیره شوند؟"),
        QStringLiteral("The characters have unsaved changes. Save them?"));
}

// writeTo() asks this with Save and Cancel as the answers, so the wording has to stay a question
// to which Save means overwriting.
QString changedOnDiskText(const QString& path) {
    const QString persian =
        QStringLiteral("«%1» از زمان باز کردن یا آخرین ذخیره") + QStringLiteral(" روی دیسک تغییر کرده است،") +
        QStringLiteral(" شاید در برنامه‌ای دیگر.") + QStringLiteral(" روی آن نوشته شود؟");
    return bilingual(persian.arg(path), QStringLiteral("“%1” changed on disk since it was opened or saved, "
                                                       "perhaps in another program. Overwrite it?")
                                            .arg(path));
}

QString badNameText(const QString& name) {
    const QString shown = quoted(name);
    // Expects a name that was already refused. One that is an identifier all the same can then
    // only be a reserved word, so a usable name passed here would be called reserved too. The test
    // takes the full name, because the shortened one may end in an ellipsis that the user did not
    // type.
    if (isIdentifier(name.toStdString())) {
        const QString persian = QStringLiteral("«%1» واژه‌ای است که C یا C++") +
                                QStringLiteral(" برای خود نگه داشته؛") + QStringLiteral(" نام دیگری بنویسید");
        return bilingual(
            persian.arg(shown),
            QStringLiteral("“%1” is a word C or C++ keeps for itself: choose another name").arg(shown));
    }
    const QString persian = QStringLiteral("«%1» نام درستی در C نیست:") +
                            QStringLiteral(" فقط حرف‌های a تا z، رقم و _،") +
                            QStringLiteral(" و نه رقم در آغاز");
    return bilingual(
        persian.arg(shown),
        QStringLiteral("“%1” is not a C name: letters a-z, digits and _, not a digit first").arg(shown));
}

// Lists the pairs as the user's name, an arrow and the written name: a written as b and c written
// as d give "a → b, c → d". An empty list would leave the sentence ending at its colon, so
// writeTo() calls this only when there is a renaming to tell.
QString renamedText(const std::vector<Renaming>& renamed) {
    QStringList pairs;
    for (const Renaming& renaming : renamed) {
        pairs << QStringLiteral("%1 → %2").arg(QString::fromStdString(renaming.own),
                                               QString::fromStdString(renaming.written));
    }
    const QString list = pairs.join(QStringLiteral(", "));
    const QString persian = QStringLiteral("نام‌هایی که در C نمی‌آیند") +
                            QStringLiteral(" یا دو بار آمده‌اند عوض شد: %1");
    return bilingual(persian.arg(list),
                     QStringLiteral("written under other names, as C needs: %1").arg(list));
}

} // namespace pixlet
